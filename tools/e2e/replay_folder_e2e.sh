#!/usr/bin/env bash
# The replays folder of the real window under a private Xvfb: two copies of the
# game started at once (a double click) both record a replay of their own.
#
#   replay_folder_e2e.sh GAME_DIR
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/tally.sh"
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done
xs_begin work replay-folder
export XDG_CONFIG_HOME=$work/config
game=$work/game
xs_copy_game "${1:?usage: replay_folder_e2e.sh GAME_DIR}" "$game" || { echo "cannot copy $1" >&2; exit 1; }
xs_start_xvfb "$work" || exit 1
second_pid=""
trap 'xs_stop "$XS_GAME_PID" "$XS_XVFB_PID"; [ -n "$second_pid" ] && kill "$second_pid" 2>/dev/null; rm -rf "$XS_WORK"' EXIT

check_failed() {
  for log in "$work"/game*.log; do [ -s "$log" ] && { echo "--- $log ---"; cat "$log"; }; done
  ls -l "$game/replays" 2>/dev/null
  return 0
}

# Waits for the window of PID, moves it to X, waits until it is painted, and
# sets the variable named VAR to it.
shown() {
  local win
  found() { win=$(xs_windows "$1" Hltavec | head -1) && [ -n "$win" ]; }
  xs_poll 10000 found "$1" || return 1
  # Side by side: a window the other covers is never painted.
  xdotool windowmove --sync "$win" "$3" 0 2>/dev/null
  painted() {
    xs_canvas_shot "$win" "$work/first.png" &&
      [ "$(convert "$work/first.png" -format '%[fx:mean]' info:)" != 0 ]
  }
  xs_poll 5000 painted || return 1
  printf -v "$2" %s "$win"
}

# Plays a key in window WIN of PID and quits it.
play_and_quit() {
  xdotool windowfocus --sync "$2" 2>/dev/null
  xdotool key Right
  sleep 0.3
  xdotool key ctrl+q
  ended() { ! kill -0 "$1" 2>/dev/null; }
  xs_poll 20000 ended "$1" || { echo "copy $1 did not end" >&2; return 1; }
}

# Both start early in one second, so that both make their replay in it.
double_click() {
  rm -rf "$game/replays"
  while [ "$(($(xs_now_ms) % 1000))" -gt 100 ]; do sleep 0.01; done
  (cd "$game" && exec ./hltavec) >"$work/game1.log" 2>&1 &
  XS_GAME_PID=$!
  (cd "$game" && exec ./hltavec) >"$work/game2.log" 2>&1 &
  second_pid=$!
  # Both are there before either takes a key: the later one may take the focus.
  local one two
  shown "$XS_GAME_PID" one 0 && shown "$second_pid" two 640 || { echo "no window" >&2; return 1; }
  play_and_quit "$XS_GAME_PID" "$one" && play_and_quit "$second_pid" "$two" || return 1
  wait "$XS_GAME_PID" "$second_pid"
  XS_GAME_PID=""
  second_pid=""
  local replays=("$game"/replays/*.replay)
  [ "${#replays[@]}" -eq 2 ] || { echo "${#replays[@]} replays" >&2; return 1; }
  local replay
  for replay in "${replays[@]}"; do
    grep -q '^key RIGHT$' "$replay" || { echo "$replay holds no game" >&2; return 1; }
  done
  # Started in the same second, the second took the next name.
  local first=${replays[0]##*/}
  if [ -e "$game/replays/${first%.replay}_2.replay" ]; then echo "both in ${first%.replay}"; fi
  return 0
}
check "two copies started at once both record" double_click

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
