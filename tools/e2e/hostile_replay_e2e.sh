#!/usr/bin/env bash
# Hostile replays (tests/hostile_replays/cases.tsv, and one over the size cap)
# watched in the real window under a private Xvfb with `hltavec --replay FILE`:
# each the runner refuses opens the game with a box that says why, and once it
# is closed and the game quit, no file of the game folder, the player's home or
# the temporary folder has changed. (The one the runner plays is played by the
# runner's tests; in the window it would take its own time.) Then the staging
# folder a dead window left is removed by the next.
#
#   hostile_replay_e2e.sh GAME_DIR [SHOT_DIR]
#
# With SHOT_DIR, the first refusal's box is kept there as refused-box.png.
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cases=$here/../../tests/hostile_replays
source "$here/xsession.sh"
source "$here/tally.sh"
for tool in Xvfb xdotool import sha256sum; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done
xs_begin work hostile
game=$work/game
xs_copy_game "${1:?usage: hostile_replay_e2e.sh GAME_DIR [SHOT_DIR]}" "$game" ||
  { echo "cannot copy $1" >&2; exit 1; }
shots=${2:-}
mkdir -p "$work/home" "$work/tmp" "$work/replays"
echo "the player's own" >"$work/home/mine.txt"
# A replay of the player's own, which must survive.
mkdir -p "$game/replays"
cp "$cases/../../tools/fuzz/seeds/replay_play/saves.replay" "$game/replays/2020-01-01_00-00-00.replay"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"
xs_start_xvfb "$work" || exit 1

# Every folder and file under the game folder, the home and the temporary folder,
# each file with its hash; the sound system's own files aside, and the window's
# recording of its own run (own_recordings checks those).
snapshot() {
  (cd "$work" && find game home tmp -type d | grep -v pulse | sort &&
    find game home tmp -type f -print0 | sort -z | xargs -0 -r sha256sum | grep -v pulse) |
    grep -v "game/replays/$(date +%Y-)"
}

# The replays the window wrote of its run hold only what the test did in it:
# the sound it starts with, the pause of watching, the refusal's box taking the
# focus from the window, the Ctrl of Ctrl+Q, the Quit.
own_recordings() {
  ! grep -hvE '^(#.*|wait [0-9]+|menu (SoundBlaster1|Pause1|Konec1)|key 17|leave)$' \
    "$game"/replays/"$(date +%Y-)"*.replay 2>/dev/null
}

check_failed() { [ -s "$work/game.log" ] && { echo "--- the game said ---"; cat "$work/game.log"; }; return 0; }

refused_in_window() {
  local file=$1 before box
  before=$(snapshot)
  (cd "$game" && exec ./hltavec --replay "$file") >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || { echo "no window" >&2; return 1; }
  # The box is the one window beside the main one.
  boxed() { box=$(xs_windows "$XS_GAME_PID" | grep -vx "$XS_WIN" | head -1) && [ -n "$box" ]; }
  xs_poll 10000 boxed || { echo "no box says why" >&2; return 1; }
  if [ -n "$shots" ] && [ ! -e "$shots/refused-box.png" ]; then
    sleep 0.3  # painted
    import -window "$box" "$shots/refused-box.png" 2>/dev/null
  fi
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
  closed() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -eq 1 ]; }
  xs_poll 5000 closed || { echo "the box stays" >&2; return 1; }
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  xdotool key ctrl+q
  ended() { ! kill -0 "$XS_GAME_PID" 2>/dev/null; }
  xs_poll 10000 ended || { echo "the game does not end" >&2; return 1; }
  wait "$XS_GAME_PID"
  XS_GAME_PID=""
  # The window keeps its settings; anything else changed is a fault.
  diff <(echo "$before") <(snapshot | grep -v '/\.config/Hltavec/') || {
    echo "files changed" >&2
    return 1
  }
  own_recordings || { echo "the window recorded what it did not play" >&2; return 1; }
}

while IFS=$'\t' read -r file exit line says; do
  [ "${file:0:1}" = "#" ] || [ "$exit" != 2 ] && continue
  check "window: $file is refused in a box, nothing changes" refused_in_window "$cases/$file"
done <"$cases/cases.tsv"

huge=$work/replays/huge.replay
printf '# Hltavec replay 1\n# language: cs\n' >"$huge"
truncate -s $((64 * 1024 * 1024 + 1)) "$huge"
check "window: a replay over 64 MB is refused in a box, nothing changes" refused_in_window "$huge"

# A window killed while it played a replay left its folder; the next one removes
# it as it starts, and keeps that of a process still alive.
stale_folders() {
  # Each its own process, which no trap of this script's follows.
  (exec sleep 30) &
  local dead=$! alive
  kill -KILL "$dead" && wait "$dead" 2>/dev/null
  (exec sleep 30) &
  alive=$!
  mkdir -p "$TMPDIR/hltavec-replay-$dead-AbC123/sources" "$TMPDIR/hltavec-replay-$alive-XyZ789"
  (cd "$game" && exec ./hltavec) >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || { kill -KILL "$alive"; return 1; }
  gone() { [ ! -e "$TMPDIR/hltavec-replay-$dead-AbC123" ]; }
  xs_poll 5000 gone || { echo "the dead one's folder stays" >&2; kill -KILL "$alive"; return 1; }
  [ -d "$TMPDIR/hltavec-replay-$alive-XyZ789" ] || { echo "a live one's folder went" >&2; return 1; }
  kill -KILL "$alive" && wait "$alive" 2>/dev/null
  rm -rf "$TMPDIR/hltavec-replay-$alive-XyZ789"
  xs_stop "$XS_GAME_PID"
  XS_GAME_PID=""
}
check "window: the folders of replays whose player died are removed at start" stale_folders

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
