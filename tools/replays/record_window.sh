#!/usr/bin/env bash
# Plays two games in the real window of GAME_DIR under a private Xvfb and
# keeps the replays it wrote in OUT (NAME.replay), with its last picture
# (NAME.png): a save, the window left and come back to, a load; a map of the
# player's opened with F4 in English.
#
#   record_window.sh GAME_DIR OUT
set -uo pipefail
here=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$here/xsession.sh"
xs_begin work recfix
export XDG_CONFIG_HOME=$work/config
game=$work/game
xs_copy_game "$1" "$game" || exit 1
xs_start_xvfb "$work" || exit 1
out=$2
n=0
shot() { n=$((n + 1)); xs_canvas_shot "$XS_WIN" "$work/s$n.png" && printf -v "$1" %s "$work/s$n.png"; }
same() { [ "$(xs_diff "$1" "$2" "${XS_CANVAS_W}x${XS_CANVAS_H}+0+0")" = 0 ]; }
shown() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -eq "$1" ]; }
start_game() {
  rm -rf "$game/replays"
  (cd "$game" && exec ./hltavec) >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || return 1
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  local first
  painted() { shot first && [ "$(convert "$first" -format '%[fx:mean]' info:)" != 0 ]; }
  xs_poll 5000 painted
}
stand_and_quit() {
  local previous now
  shot previous
  stands() { shot now && same "$now" "$previous" || { previous=$now; return 1; }; }
  xs_poll 5000 stands || return 1
  cp "$now" "$out/$1.png"
  xdotool key ctrl+q
  ended() { ! kill -0 "$XS_GAME_PID" 2>/dev/null; }
  xs_poll 20000 ended || return 1
  wait "$XS_GAME_PID"
  cp "$game"/replays/*.replay "$out/$1.replay"
}
# Turns, a pause, a save, the window left and come back to, a load.
start_game || exit 1
xdotool key Right; sleep 0.41
xdotool key Down; sleep 0.63
xdotool key F3; sleep 0.3
xdotool key F3; sleep 0.27
xdotool key Left; sleep 0.5
xdotool key alt+h && xs_poll 3000 shown 2 && xdotool key u && xs_poll 3000 shown 3 && xdotool key 1 || exit 1
saved() { [ -s "$game/sources/saves.sav" ]; }
xs_poll 5000 saved || exit 1
sleep 0.6
xdotool key Up; sleep 0.35
xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')" 2>/dev/null
sleep 0.4
xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
sleep 0.3
xdotool key F3; sleep 0.2
xdotool key alt+h && xs_poll 3000 shown 2 && xdotool key a && xs_poll 3000 shown 3 && xdotool key 1 || exit 1
sleep 0.5
xdotool key Right; sleep 0.45
xdotool key F3
stand_and_quit window_save_leave_load || exit 1
# In English: a map of our own opened with F4, then turns.
mkdir -p "$XDG_CONFIG_HOME/Hltavec" "$work/elsewhere"
printf '[game]\nlanguage=en\n' >"$XDG_CONFIG_HOME/Hltavec/hltavec.conf"
cp "$game/maps/level_2.map" "$work/elsewhere/mine.map"
start_game || exit 1
xdotool key Left; sleep 0.33
xdotool key F4
dialog() { shown 2; }
xs_poll 5000 dialog || exit 1
sleep 0.3
xdotool type --delay 20 "$work/elsewhere/mine.map"
xdotool key Return
xs_poll 5000 shown 1 || exit 1
xdotool key Right; sleep 0.6
xdotool key Down; sleep 0.41
xdotool key Left; sleep 0.77
xdotool key F3
stand_and_quit window_english_map || exit 1
echo recorded
