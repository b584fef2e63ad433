#!/usr/bin/env bash
# Checks the naming rule (.clang-tidy) over every source file a build compiles:
#   scripts/check-naming.sh BUILD_DIR [BUILD_DIR...]
# Each folder needs its compile_commands.json (CMake writes it) and a finished
# build, since the windows' sources include the files Qt's moc generates.
# Fails, naming the file, the line and the name, when one breaks the rule.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14) ||
  { echo "run-clang-tidy not found (Debian package clang-tidy)" >&2; exit 1; }
# Our own sources only: not what the build generates.
sources="^$root/(allocation|base|bench|cli|desktop|device|engine|exchange|framework|handheld|master|platform|tests)/"
for build in "$@"; do
  "$tidy" -quiet -j "$(nproc)" -p "$build" "$sources" >"$build/naming-check.log" 2>&1 || {
    sed "s/\x1b\[[0-9;]*m//g" "$build/naming-check.log" | grep -E "(warning|error):" | sort -u >&2
    echo "naming check failed over $build (full output: $build/naming-check.log)" >&2
    exit 1
  }
done
echo "naming check passed"
