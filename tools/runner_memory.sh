#!/usr/bin/env bash
# The runner's peak memory with two builds, in the same run, medians of three:
# a script of 30,000 dumps, and a long game with no dump (LONG_SCRIPT, e.g. the
# soak's: HLTAVEC_SOAK_TICKS=1000000 HLTAVEC_SOAK_SCRIPT=long.script
# build/tests/hltavec_soak --gtest_filter=Soak.MillionTicks*, its last line, a
# dump, taken away). With --instructions, also the instructions of the long game
# (valgrind's callgrind; slow).
#
#   runner_memory.sh [--instructions] OLD_GAME_DIR NEW_GAME_DIR LONG_SCRIPT
set -euo pipefail
usage="usage: runner_memory.sh [--instructions] OLD_GAME_DIR NEW_GAME_DIR LONG_SCRIPT"
instructions=false
if [ "${1:-}" = --instructions ]; then
  instructions=true
  shift
fi
old=$(cd "${1:?$usage}" && pwd)
new=$(cd "${2:?$usage}" && pwd)
long=$(realpath "${3:?$usage}")

work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
{
  echo "wait 5000"
  for _ in $(seq 30000); do printf 'key RIGHT\nwait 60\ndump\n'; done
} >"$work/dumps.script"

median() { sort -n | sed -n 2p; }

# A fresh copy of GAME's folder in $work/run, as the soak's script expects it.
fresh() {
  rm -rf "$work/run" && mkdir "$work/run" &&
    cp -r "$1"/images "$1"/maps "$1"/sounds "$1"/sources "$work/run/" &&
    rm -f "$work/run/sources/saves.sav"
}

# Peak resident memory in KB of GAME's runner playing SCRIPT, its output thrown away.
peak() {
  fresh "$1"
  (cd "$work/run" && /usr/bin/time -o "$work/time" -f %M "$1/hltavec-headless" --exe-dir . "$2" >/dev/null) ||
    { echo "$2 failed with $1" >&2; exit 1; }
  cat "$work/time"
}

# Instructions of GAME's runner playing SCRIPT.
instructions_of() {
  fresh "$1"
  (cd "$work/run" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$1/hltavec-headless" --exe-dir . "$2" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p')
}

for what in dumps long; do
  script=$work/dumps.script
  [ $what = long ] && script=$long
  for build in old new; do
    game=$old
    [ $build = new ] && game=$new
    kb=$(for _ in 1 2 3; do peak "$game" "$script"; done | median)
    echo "$what, $build build: peak $((kb / 1024)) MB"
    if $instructions && [ $what = long ]; then
      ir=$(for _ in 1 2 3; do instructions_of "$game" "$script"; done | median)
      echo "$what, $build build: $ir instructions"
    fi
  done
done
