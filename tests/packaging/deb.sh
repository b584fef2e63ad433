#!/usr/bin/env bash
# `make package` builds a Debian package that holds the installation, says
# what it needs, and whose programs run from where it is unpacked, without the
# build tree: the versions, a check of the installed sample master, the desktop
# program staying up on the offscreen platform, and a handheld setup that
# finds the installed handheld builds by itself.
#   deb.sh BUILD-DIR VERSION WITH-HANDHELD(0|1)
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$1 version=$2 with_handheld=$3
make_work_dir

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/package/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made no single .deb"
deb=${debs[0]}

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == vantrel ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), not $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
description=$(field Description)
[[ $description == *"steel stockholder"* && $(wc -l <<<"$description") -gt 2 ]] ||
  fail "Description has no long text: $description"
depends=$(field Depends)
for package in libqt6widgets6 libsqlite3-0 libstdc++6 qt6-qpa-plugins xdg-utils; do
  [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

# What Debian's own check says of the package: not one error or warning.
lintian --fail-on error,warning "$deb" \
  >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log" >&2; fail "lintian"; }
grep -E '^[EW]: ' "$work/lintian.log" >&2 && fail "lintian has remarks"

# The contents: the installation under /usr, nothing else.
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)
same_files "$(expected_files "$with_handheld")" "$contents" "the package"

root=$work/root
dpkg -x "$deb" "$root"
usr=$root/usr

# Every program is stripped, the handheld builds a device gets too.
for program in "$usr"/bin/* "$usr"/lib/vantrel/*; do
  if file -b "$program" | grep -q 'not stripped'; then fail "$program is not stripped"; fi
done
zcat "$usr/share/doc/vantrel/changelog.gz" | head -1 | grep -qF "vantrel ($version)" ||
  fail "the changelog does not start with this version"
head -1 "$usr/share/doc/vantrel/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"

# No program looks for libraries in the build tree.
for program in "$usr"/bin/*; do
  if readelf -d "$program" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
    fail "$program looks for libraries in the build tree"
  fi
done

# The programs as a user's shell starts them: a plain environment, no display.
home=$work/home
mkdir -p "$home"
installed() {
  env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen "$@"
}
[[ $(installed vantrel-cli --version) == "vantrel-cli $version" ]] || fail "vantrel-cli --version"
[[ $(installed Vantrel --version) == "Vantrel $version" ]] || fail "Vantrel --version"
installed vantrel-cli check "$usr/share/vantrel/samples/master.csv" >/dev/null ||
  fail "vantrel-cli check on the installed sample master"

# The desktop program starts on the installed samples and keeps running until
# it is stopped (a failed start ends it at once).
desk=$work/desk
mkdir -p "$desk"
cp "$usr"/share/vantrel/samples/* "$desk"/
status=0
(cd "$desk" && installed timeout 3 Vantrel master.csv) >"$work/vantrel.log" 2>&1 || status=$?
[[ $status == 124 ]] || { cat "$work/vantrel.log" >&2; fail "Vantrel ended by itself with status $status"; }

# Started from the menu, in a home without a grade file: the installed sample
# becomes the user's grade file in the data folder.
status=0
(cd "$home" && installed timeout 3 Vantrel) >"$work/first-start.log" 2>&1 || status=$?
[[ $status == 124 ]] || { cat "$work/first-start.log" >&2; fail "Vantrel ended by itself at its first start"; }
cmp -s "$usr/share/vantrel/samples/jis_koushu.dat" "$home/.local/share/Vantrel/jis_koushu.dat" ||
  fail "the first start did not copy the sample grade file into the data folder"
[[ ! -e $home/jis_koushu.dat ]] || fail "the first start made a grade file in the home folder"

# Without --builds, a setup run from any folder copies the installed build
# for the device's processor (a stand-in when the build has no handheld program).
builds=$usr/lib/vantrel
if [[ $with_handheld != 1 ]]; then
  mkdir -p "$builds"
  echo "ARM build" >"$builds/VantrelArm.exe"
fi
installed vantrel-cli device init "$work/device" >/dev/null
(cd "$home" && installed vantrel-cli setup --replace-program --master "$desk/master.csv" \
  --device-root "$work/device" --wait 0) >"$work/setup.log" || { cat "$work/setup.log" >&2; fail "setup"; }
cmp -s "$builds/VantrelArm.exe" "$work/device/VantrelCE.exe" ||
  fail "the setup did not copy the installed ARM build"
echo "package ok: $(basename "$deb")"
