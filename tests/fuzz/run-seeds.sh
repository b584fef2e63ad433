#!/bin/sh
# Runs one libFuzzer target over its checked-in seeds, then over a fixed
# number of new inputs from a fixed random seed, so that every run of the
# tests tries the same inputs. Exits non-zero on a crash or a failed check;
# the input that caused it is kept in WORK (crash-*, with its stack above).
#   run-seeds.sh FUZZER SEEDS WORK RUNS [DICTIONARY]
set -eu
fuzzer=$1 seeds=$2 work=$3 runs=$4 dictionary=${5:-}

if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
  echo "no seeds in $seeds" >&2
  exit 1
fi
# New inputs go to a folder of the build, never into the checked-in seeds.
rm -rf "$work"
mkdir -p "$work/corpus"
set -- -runs="$runs" -seed=1 -artifact_prefix="$work/" -print_final_stats=1
if [ -n "$dictionary" ]; then set -- "$@" -dict="$dictionary"; fi
exec "$fuzzer" "$@" "$work/corpus" "$seeds"
