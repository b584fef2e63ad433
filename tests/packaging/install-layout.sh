#!/usr/bin/env bash
# `cmake --install` puts every file where a Debian desktop program keeps it,
# and nothing else: the programs, the help page and samples, the desktop
# entry with its icon in every size, the AppStream data, the manual pages and
# the shell completion.
#   install-layout.sh BUILD-DIR WITH-HANDHELD(0|1)
set -euo pipefail
. "$(dirname "$0")/common.sh"
build=$1 with_handheld=$2
make_work_dir

cmake --install "$build" --prefix "$work/usr" >/dev/null
same_files "$(expected_files "$with_handheld")" "$(files_under "$work")" "cmake --install"

# Each PNG is the size its folder names (width and height from the PNG header).
for png in "$work"/usr/share/icons/hicolor/*x*/apps/vantrel.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [[ "${width}x${height}" == "$size" ]] || fail "$png is ${width}x${height}, not $size"
done

# The programs are executable; the data is not.
for program in usr/bin/Vantrel usr/bin/vantrel-cli; do
  [[ -x $work/$program ]] || fail "$program is not executable"
done
[[ ! -x $work/usr/share/vantrel/Vantrel.html ]] || fail "the help page is executable"

# The manual page of vantrel-cli carries every subcommand's help, the
# parameter table included.
page=$(zcat "$work/usr/share/man/man1/vantrel-cli.1.gz")
for text in '.TH VANTREL-CLI "1"' '.SS "vantrel-cli allocate"' '.SS "vantrel-cli check"' \
            '.SS "vantrel-cli device init"' '.SS "vantrel-cli setup"' \
            '.SS "vantrel-cli serve"' 'machineMaxWidth' '鋼種'; do
  [[ $page == *"$text"* ]] || fail "vantrel-cli.1 lacks: $text"
done
page=$(zcat "$work/usr/share/man/man1/Vantrel.1.gz")
[[ $page == *'.TH VANTREL "1"'* && $page == *'\-\-version'* ]] || fail "Vantrel.1 is not its manual page"
echo "install layout ok"
