#!/usr/bin/env bash
# Plays scripts with two builds of the runner and compares what they print and
# the pictures they take, so that a change meant to keep the game's behaviour
# can show that it did.
#
#   compare.sh [--lang cs|en] [--added KEY]... OLD_GAME_DIR NEW_GAME_DIR [SCRIPT...]
#
# --added KEY: a key the new build's dump has by addition (PausedOnLeave, say),
# with a plain value: it is left out of the new build's dumps before comparing.
#
# Without scripts it plays scripts/*.script. A dump is added after every 40th
# line, so the games are compared all along. A line "# remove: FILE" in a script
# deletes FILE from the game folder before it runs. Pictures are compared pixel
# by pixel (ImageMagick's compare), not byte by byte: two PNG writers may pack
# the same pixels differently. A replay played from a script is staged in a
# folder named after the process ("hltavec-replay-PID-XXXXXX"): the dumps name
# it alike in both. Ends with "N passed, M failed".
set -uo pipefail
usage="usage: compare.sh [--lang cs|en] [--added KEY]... OLD_GAME_DIR NEW_GAME_DIR [SCRIPT...]"
lang=cs
added=()
while [ "${1:-}" = --lang ] || [ "${1:-}" = --added ]; do
  if [ "$1" = --lang ]; then lang=${2:?$usage}; else added+=("${2:?$usage}"); fi
  shift 2
done
old=$(cd "${1:?$usage}" && pwd)
new=$(cd "${2:?$usage}" && pwd)
shift 2
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$(dirname "$0")"/scripts/*.script)

work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Plays SCRIPT with the runner of GAME in $work/run (the same path for both
# builds, so the map paths in the dumps agree); keeps the output in OUT.
play() {
  local game=$1 script=$2 out=$3
  rm -rf "$work/run" && mkdir "$work/run" &&
    cp -r "$game"/images "$game"/maps "$game"/sounds "$game"/sources "$work/run/" || return 1
  grep '^# remove: ' "$script" | cut -d' ' -f3- | while read -r file; do
    rm -rf "${work:?}/run/$file"
  done
  awk '{ print } NR % 40 == 0 { print "dump" }' "$script" >"$work/script"
  (cd "$work/run" && "$game/hltavec-headless" --exe-dir . --lang "$lang" "$work/script" >"$out/raw" 2>"$out/err")
  echo "exit $?" >>"$out/raw"
  sed -E 's#hltavec-replay-[0-9]+-[A-Za-z0-9]{6}#hltavec-replay-STAGED#g' "$out/raw" >"$out/dumps"
  mkdir -p "$out/shots"
  find "$work/run" -maxdepth 1 -name '*.png' -exec mv {} "$out/shots/" \;
}

# Whether two folders hold the same pictures under the same names, pixel for pixel.
same_shots() {
  local old=$1 new=$2 file
  [ "$(ls "$old")" = "$(ls "$new")" ] || return 1
  for file in "$old"/*; do
    [ -e "$file" ] || continue
    cmp -s "$file" "$new/$(basename "$file")" && continue
    [ "$(compare -metric AE "$file" "$new/$(basename "$file")" null: 2>&1)" = 0 ] || return 1
  done
}

passed=0
failed=0
for script in "${scripts[@]}"; do
  name=$(basename "$script")
  rm -rf "$work/old" "$work/new" && mkdir "$work/old" "$work/new"
  play "$old" "$script" "$work/old" && play "$new" "$script" "$work/new"
  for key in "${added[@]}"; do
    sed -Ei "s/,\"$key\":(true|false|-?[0-9]+|\"[^\"]*\")//g" "$work/new/dumps"
  done
  if cmp -s "$work/old/dumps" "$work/new/dumps" && cmp -s "$work/old/err" "$work/new/err" &&
    same_shots "$work/old/shots" "$work/new/shots"; then
    echo "SAME $name ($(grep -c '^{' "$work/new/dumps") dumps)"
    passed=$((passed + 1))
  else
    echo "DIFFERENT $name"
    diff <(head -c 100000 "$work/old/dumps") <(head -c 100000 "$work/new/dumps") | head -c 3000
    diff "$work/old/err" "$work/new/err" | head -20
    diff -r "$work/old/shots" "$work/new/shots" | head -5
    failed=$((failed + 1))
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
