#!/usr/bin/env bash
# Plays two games to their game over in the real window of GAME_DIR under a
# private Xvfb and keeps the replays it wrote in OUT, for the judge's corpus
# (tests/server/corpus): a turn and then nothing till the robots end it; and
# one on a table of low scores, so that its end is a record, a name typed and
# the table shown. About three minutes of real time.
#
#   record_window_corpus.sh GAME_DIR OUT
set -uo pipefail
here=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$here/xsession.sh"
xs_begin work corpus
export XDG_CONFIG_HOME=$work/config
game=$work/game
xs_copy_game "$1" "$game" || exit 1
xs_start_xvfb "$work" || exit 1
mkdir -p "$2"
out=$(realpath "$2")
shown() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -eq "$1" ]; }
start_game() {
  rm -rf "$game/replays"
  (cd "$game" && exec ./hltavec) >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || return 1
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
}
quit_and_keep() {
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  xdotool key ctrl+q
  ended() { ! kill -0 "$XS_GAME_PID" 2>/dev/null; }
  xs_poll 20000 ended || return 1
  wait "$XS_GAME_PID"
  cp "$game"/replays/*.replay "$out/$1.replay"
}
# The game over comes within a minute of standing still.
start_game || exit 1
sleep 6
xdotool key Right
sleep 70
quit_and_keep window_game_over || exit 1
# A table of low scores: the end is a record.
for place in 1 2 3 4 5 6 7 8 9 10; do printf 'Bob\r\n%d\r\n' $((11 - place)); done \
  >"$game/sources/HiScore.dat"
start_game || exit 1
sleep 6
xdotool key Left
named() { shown 2; }
xs_poll 90000 named || exit 1
sleep 0.5
xdotool type --delay 50 "Okno"
xdotool key Return
sleep 1
xdotool key Return
xs_poll 5000 shown 1 || exit 1
sleep 1
quit_and_keep window_record || exit 1
echo recorded
