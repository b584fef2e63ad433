#!/usr/bin/env bash
# Checks the naming rule (.clang-tidy) over every source file of ours a build
# compiles:
#   scripts/check-naming.sh BUILD_DIR [FUZZ_BUILD_DIR]
# The fuzz build adds the fuzz targets, which only it compiles. Each folder
# needs its compile_commands.json (CMake writes it) and a finished build, since
# the windows' sources include what Qt's moc generates. Fails, naming the file,
# the line and the name, when one breaks the rule.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14) ||
  { echo "run-clang-tidy not found (Debian package clang-tidy)" >&2; exit 1; }

check() {  # BUILD_DIR SOURCES-REGEX
  local log="$1/naming-check.log"
  "$tidy" -quiet -j "$(nproc)" -p "$1" "$2" >"$log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "(warning|error):" | sort -u >&2
    echo "naming check failed over $1 (full output: $log)" >&2
    exit 1
  }
}

# Our own sources only, not what the build generates.
check "$1" "^$root/(allocation|base|bench|cli|desktop|device|engine|exchange|framework|handheld|master|platform|print|tests)/"
[[ $# -lt 2 ]] || check "$2" "^$root/tests/fuzz/"
echo "naming check passed"
