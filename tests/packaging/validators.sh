#!/usr/bin/env bash
# The desktop entry and the AppStream data pass the freedesktop validators
# without a single remark.
#   validators.sh DESKTOP-ENTRY METAINFO
set -euo pipefail
. "$(dirname "$0")/common.sh"
entry=$1 metainfo=$2

remarks=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $remarks"
[[ -z $remarks ]] || fail "desktop-file-validate: $remarks"
remarks=$(appstream-util validate-relax --nonet "$metainfo" 2>&1) ||
  fail "appstream-util validate-relax: $remarks"
[[ $remarks == "$metainfo: OK" ]] || fail "appstream-util validate-relax: $remarks"
remarks=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $remarks"
[[ $remarks == *"Validation was successful." ]] || fail "appstreamcli validate: $remarks"

# What a file manager needs to offer Vantrel for a master.
grep -qx 'MimeType=text/csv;' "$entry" || fail "the entry does not open CSV files"
grep -qx 'Exec=Vantrel %f' "$entry" || fail "the entry does not pass the file to Vantrel"
grep -q '^Name\[ja\]=' "$entry" || fail "the entry has no Japanese name"
echo "validators ok"
