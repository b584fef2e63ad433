# Shared by the packaging tests: what an installation holds, and how a test
# reports a fault.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A fresh folder for one test, removed when the test ends.
make_work_dir() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-packaging-XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

# Every file an installation holds, relative to its root (usr/...), sorted.
# $1: 1 when the build has the handheld program.
expected_files() {
  local with_handheld=$1 size
  {
    echo usr/bin/Vantrel
    echo usr/bin/vantrel-cli
    echo usr/lib/systemd/system/vantrel-serve.service
    echo usr/share/applications/vantrel.desktop
    echo usr/share/bash-completion/completions/vantrel-cli
    echo usr/share/doc/vantrel/README.md
    echo usr/share/doc/vantrel/changelog.gz
    echo usr/share/doc/vantrel/copyright
    for size in 16 22 24 32 48 64 128 256; do
      echo "usr/share/icons/hicolor/${size}x${size}/apps/vantrel.png"
    done
    echo usr/share/icons/hicolor/scalable/apps/vantrel.svg
    echo usr/share/man/man1/Vantrel.1.gz
    echo usr/share/man/man1/vantrel-cli.1.gz
    echo usr/share/lintian/overrides/vantrel
    echo usr/share/metainfo/vantrel.metainfo.xml
    echo usr/share/vantrel/Vantrel.html
    echo usr/share/vantrel/samples/jis_koushu.dat
    echo usr/share/vantrel/samples/master.csv
    echo usr/share/vantrel/serve.conf
    if [[ $with_handheld == 1 ]]; then
      echo usr/bin/VantrelCE
      echo usr/share/man/man1/VantrelCE.1.gz
      echo usr/lib/vantrel/VantrelArm.exe
      echo usr/lib/vantrel/VantrelMips.exe
    fi
  } | LC_ALL=C sort
}

# The files under folder $1, relative to it, sorted.
files_under() {
  (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | LC_ALL=C sort
}

# Fails unless the file list $2 equals the expected list $1 (both texts).
same_files() {
  if [[ $1 != "$2" ]]; then
    diff <(echo "$1") <(echo "$2") >&2 || true
    fail "$3: the files differ from the expected ones (< expected, > found)"
  fi
}
