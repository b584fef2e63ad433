#!/usr/bin/env bash
# The bash completion of vantrel-cli offers its subcommands, their options,
# the values an option takes (paths, formats, the parameter names) and nothing
# where a value is free text.
#   completion.sh COMPLETION-SCRIPT VANTREL-CLI
# No `set -e`: completion functions run in an interactive shell, where a
# failing compopt (here outside of real completion) is no error.
set -uo pipefail
. "$(dirname "$0")/common.sh"
script=$1 cli=$2
make_work_dir
cd "$work"
mkdir devroot
touch data.csv

# shellcheck source=/dev/null
. "$script"
[[ $(complete -p vantrel-cli) == *"-F _vantrel_cli"* ]] || fail "vantrel-cli has no completion"

# The listing behind the completion is no option a user is shown.
"$cli" --help | grep -q -- --bash-completion && fail "--help shows --bash-completion"

# The words offered for the command line WORDS..., whose last word is the one
# being completed, sorted on one line.
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _vantrel_cli
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

# The parameter names as the program's help lists them, each with its "=".
param_words=$("$cli" allocate --help |
  sed -n '/^Parameters for --param/,$p' | awk 'NR > 1 && NF { print $1 "=" }' | LC_ALL=C sort | paste -sd' ')
[[ -n $param_words ]] || fail "allocate --help lists no parameters"

# Command line (the words, '' for an empty last word) | what is offered.
cases=(
  "vantrel-cli ''|allocate check device serve setup"
  "vantrel-cli a|allocate"
  "vantrel-cli --|--help --version"
  "vantrel-cli device ''|init"
  "vantrel-cli device init d|devroot"
  "vantrel-cli check ''|data.csv devroot"
  "vantrel-cli allocate --no|--no-division --no-rotation"
  "vantrel-cli setup --re|--rebuild-store --replace-program --reset-settings"
  "vantrel-cli setup --no|--no-check"
  "vantrel-cli allocate --format ''|csv json table xlsx"
  "vantrel-cli allocate --format = j|json"
  "vantrel-cli allocate --param k|kerf="
  "vantrel-cli allocate --param machineMax|machineMaxHeight= machineMaxLength= machineMaxMass= machineMaxWidth="
  "vantrel-cli allocate --param ''|$param_words"
  "vantrel-cli allocate --param = ''|$param_words"
  "vantrel-cli allocate --master d|data.csv devroot"
  "vantrel-cli allocate --device-root ''|devroot"
  "vantrel-cli setup --builds ''|devroot"
  "vantrel-cli allocate --grade ''|"
  "vantrel-cli allocate --thickness 2|"
  "vantrel-cli allocate --to|--top"
  "vantrel-cli serve --tls|--tls-cert --tls-key"
  "vantrel-cli serve --device-root ''|devroot"
  "vantrel-cli serve --tls-cert d|data.csv devroot"
  "vantrel-cli allocate --top ''|"
  # An option's value is no subcommand: "device" here is a grade.
  "vantrel-cli allocate --grade device --no-r|--no-rotation"
  "vantrel-cli allocate --param kerf = 2 --for|--format"
)
for entry in "${cases[@]}"; do
  line=${entry%%|*}
  expected=${entry#*|}
  eval "words=($line)"
  found=$(offered "${words[@]}")
  [[ $found == "$expected" ]] || fail "$line: offered '$found', expected '$expected'"
done
echo "completion ok"
