#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Safe to run again: packages already present are skipped, and nothing is
# fetched when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-dev clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  # Qt's CMake files look for it; without it every configure reports it missing.
  libxkbcommon-dev
  libsqlite3-dev
  libcli11-dev nlohmann-json3-dev libxlsxwriter-dev
  libcpp-httplib-dev libssl-dev openssl libqrencode-dev
  chromium chromium-driver python3-selenium
  fonts-ipafont-gothic
  libzint-dev poppler-utils zbar-tools
  qt6-translations-l10n
  dpkg-dev file help2man librsvg2-bin desktop-file-utils appstream-util appstream lintian
  python3
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    run_as_root=(sudo)
  else
    echo "These packages are missing: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
else
  run_as_root=()
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -q
"${run_as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
