#!/usr/bin/env bash
# Replays of the real window: games played under a private Xvfb with xdotool,
# at odd moments, then left with Ctrl+Q. The runner, playing the replay the
# window wrote up to then, must end on the window's last picture pixel for
# pixel: a plain game with turns and a pause, a save and a load, a window left
# in play, a map opened with F4, the English interface. Then a damaged replay and a foreign file are
# refused.
#
#   replay_e2e.sh GAME_DIR
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/tally.sh"
for tool in Xvfb xdotool xwininfo import convert python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done
xs_begin work replay
export XDG_CONFIG_HOME=$work/config
game=$work/game
xs_copy_game "${1:?usage: replay_e2e.sh GAME_DIR}" "$game" || { echo "cannot copy $1" >&2; exit 1; }
xs_start_xvfb "$work" || exit 1

check_failed() {
  [ -s "$work/game.log" ] && { echo "--- the game said ---"; cat "$work/game.log"; }
  [ -s "$work/runner.log" ] && { echo "--- the runner said ---"; cat "$work/runner.log"; }
  return 0
}

n=0
shot() {
  n=$((n + 1))
  xs_canvas_shot "$XS_WIN" "$work/s$n.png" && printf -v "$1" %s "$work/s$n.png"
}
same() { [ "$(xs_diff "$1" "$2" "${XS_CANVAS_W}x${XS_CANVAS_H}+0+0")" = 0 ]; }
shown() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -eq "$1" ]; }

start_game() {
  rm -rf "$game/replays"
  (cd "$game" && exec ./hltavec) >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || return 1
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  # The first frame is painted before keys count.
  local first
  painted() { shot first && [ "$(convert "$first" -format '%[fx:mean]' info:)" != 0 ]; }
  xs_poll 5000 painted
}

# Pauses, waits until the picture stands, keeps it as LAST, and quits.
pause_and_quit() {
  xdotool key F3
  stand_and_quit
}

# Waits until the picture stands, keeps it as LAST, and quits.
stand_and_quit() {
  local previous now
  shot previous
  stands() { shot now && same "$now" "$previous" || { previous=$now; return 1; }; }
  xs_poll 5000 stands || return 1
  last=$now
  xdotool key ctrl+q
  ended() { ! kill -0 "$XS_GAME_PID" 2>/dev/null; }
  xs_poll 20000 ended || return 1
  wait "$XS_GAME_PID"
  XS_GAME_PID=""
}

# The replay without its last line (the Quit), and its end picture: the window's last one.
replay_matches() {
  local replay
  replay=$(ls "$game"/replays/*.replay 2>/dev/null | head -1)
  [ -n "$replay" ] || { echo "no replay written" >&2; return 1; }
  grep -q '^menu Konec1$' "$replay" || { echo "the replay does not end with the Quit" >&2; return 1; }
  python3 - "$replay" "$work/replay.script" <<'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
quit = max(i for i, line in enumerate(lines) if line == "menu Konec1")
open(sys.argv[2], "w", encoding="utf-8").write("\n".join(lines[:quit]) + "\n")
PY
  cp "$replay" "$work/last.replay"
  (cd "$game" && ./hltavec-headless --shot "$work/runner.png" "$work/replay.script") \
    >"$work/runner.log" 2>&1 || return 1
  # The strip's record holder goes by a neutral name in a replay: the table's
  # names are not the player's to share.
  local holder="rectangle 6,6 120,30"
  convert "$work/runner.png" -fill black -draw "$holder" "$work/runner-holder.png"
  convert "$last" -fill black -draw "$holder" "$work/last-holder.png"
  same "$work/runner-holder.png" "$work/last-holder.png" || {
    echo "differs in $(xs_diff "$work/runner.png" "$last" "${XS_CANVAS_W}x${XS_CANVAS_H}+0+0") pixels" >&2
    [ -n "${REPLAY_KEEP:-}" ] && cp "$work/runner.png" "$last" "$work/replay.script" "$REPLAY_KEEP/"
    return 1
  }
}

# Turns at odd moments: any key ends the get-ready wait, then the hero walks.
turns() {
  start_game || return 1
  xdotool key Right; sleep 0.37
  xdotool key Down; sleep 0.61
  xdotool key Left; sleep 0.23
  xdotool key Up; sleep 0.9
  xdotool key F3; sleep 0.31  # a pause and on again
  xdotool key F3; sleep 0.45
  xdotool key Right; sleep 0.2
  pause_and_quit && replay_matches
}
check "a game with turns and a pause replays to the window's last picture" turns

save_and_load() {
  start_game || return 1
  xdotool key Right; sleep 0.8
  xdotool key Down; sleep 0.4
  xdotool key alt+h && xs_poll 3000 shown 2 && xdotool key u && xs_poll 3000 shown 3 &&
    xdotool key 1 || return 1
  saved() { [ -s "$game/sources/saves.sav" ]; }
  xs_poll 5000 saved || return 1
  sleep 0.7
  xdotool key alt+h && xs_poll 3000 shown 2 && xdotool key a && xs_poll 3000 shown 3 &&
    xdotool key 1 || return 1
  sleep 0.5
  xdotool key Left; sleep 0.3
  pause_and_quit && replay_matches
}
check "a save and a load replay to the window's last picture" save_and_load

# The player turns to another window in the middle of play (the X focus goes to
# the root window) and comes back: the game paused on leaving, the replay says
# leave where it happened, and the runner ends paused on leaving as well.
left_window() {
  start_game || return 1
  xdotool key Right; sleep 0.45
  xdotool key Down; sleep 0.3
  xdotool windowfocus --sync "$(xwininfo -root | awk '/Window id:/ {print $4}')" 2>/dev/null
  sleep 0.4
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  sleep 0.2
  stand_and_quit || return 1
  grep -q '^leave$' "$game"/replays/*.replay || { echo "no leave in the replay" >&2; return 1; }
  replay_matches || return 1
  { cat "$work/replay.script"; echo dump; } >"$work/dump.script"
  (cd "$game" && ./hltavec-headless "$work/dump.script") >"$work/dump.json" 2>"$work/runner.log" ||
    return 1
  grep -q '"PausedOnLeave":true' "$work/dump.json" || { echo "not paused on leaving" >&2; return 1; }
}
check "a window left in play replays paused on leaving" left_window

# A game loaded from the last one's save, then a map of our own from another
# folder, opened with F4 and typed into the dialog.
opened_map() {
  mkdir -p "$work/elsewhere"
  cp "$game/maps/level_2.map" "$work/elsewhere/mine.map"
  start_game || return 1
  # The game saved in the previous one, loaded: the replay carries the saves.
  xdotool key alt+h && xs_poll 3000 shown 2 && xdotool key a && xs_poll 3000 shown 3 &&
    xdotool key 1 || return 1
  sleep 0.4
  xdotool key Right; sleep 0.3
  xdotool key F4
  dialog() { shown 2; }
  xs_poll 5000 dialog || return 1
  sleep 0.3
  xdotool type --delay 20 "$work/elsewhere/mine.map"
  xdotool key Return
  xs_poll 5000 shown 1 || return 1
  # The replay carries the map and the saves: it plays the same once they have gone.
  rm "$work/elsewhere/mine.map" "$game/sources/saves.sav"
  xdotool key Left; sleep 0.55
  xdotool key Down; sleep 0.3
  pause_and_quit && replay_matches
}
check "a load and a map opened with F4 replay from what the replay carries" opened_map

english() {
  mkdir -p "$XDG_CONFIG_HOME/Hltavec"
  printf '[game]\nlanguage=en\n' >"$XDG_CONFIG_HOME/Hltavec/hltavec.conf"
  start_game || return 1
  xdotool key Left; sleep 0.5
  xdotool key Up; sleep 0.3
  pause_and_quit || return 1
  grep -q '^# language: en$' "$game"/replays/*.replay || return 1
  replay_matches
}
check "a game in English replays in English" english

# A game that ends at once on a map of robots beside the hero, with an empty
# table: the record goes in under a Czech name, and the table's index names
# the replay it was played in.
record() {
  cp "$game/maps/level_1.map" "$work/level_1.map"
  python3 - "$game/maps/level_1.map" <<'PY'
import sys
rows = ["1" * 24] * 16
rows[1] = "1PDDDR" + "1" * 18
rows[14] = "1R1R1R" + "1" * 18
open(sys.argv[1], "w").write("".join(rows))
PY
  cp "$game/sources/HiScore.dat" "$work/HiScore.dat"
  : >"$game/sources/HiScore.dat"
  start_game || return 1
  local life
  for life in 1 2 3 4 5; do
    xdotool key Right
    sleep 0.7
  done
  asked() { xs_windows "$XS_GAME_PID" | grep -qv "^$XS_WIN\$"; }
  # Five lives at most five get-ready waits of 5 s, if a key came too soon.
  xs_poll 40000 asked || { echo "no name entry" >&2; return 1; }
  sleep 0.3
  xdotool type --delay 40 "Šárka"
  xdotool key Return
  written() { grep -q "Šárka" <(iconv -f cp1250 -t utf-8 "$game/sources/HiScore.dat" 2>/dev/null); }
  xs_poll 5000 written || { echo "no record in the table" >&2; return 1; }
  # The table shows the entry (the name entry closed before the write); Enter closes it.
  xs_poll 5000 shown 2 || { echo "no table after the record" >&2; return 1; }
  sleep 0.2
  xdotool key Return
  xs_poll 5000 shown 1 || return 1
  pause_and_quit || return 1
  local replay
  replay=$(basename "$(ls "$game"/replays/*.replay | head -1)")
  grep -q "^type Šárka\$" "$game/replays/$replay" || { echo "no name in the replay" >&2; return 1; }
  grep -Eq "	Šárka	$replay	[0-9]+\$" "$game/sources/replays.idx" || {
    echo "the index does not name $replay" >&2
    cat "$game/sources/replays.idx" >&2
    return 1
  }
  replay_matches
}
check "a record under a Czech name replays, and the table's index names its replay" record
cp "$work/level_1.map" "$game/maps/level_1.map"
cp "$work/HiScore.dat" "$game/sources/HiScore.dat"

# What is no replay of ours is refused with a message, and nothing is played.
refused() {
  local replay=$work/last.replay
  sed 's/^# table: .*/# table: !!!/' "$replay" >"$work/damaged.replay"
  printf '# Hltavec replay 1\n# language: xx\nkey LEFT\n' >"$work/foreign.replay"
  local file
  for file in damaged foreign; do
    (cd "$game" && ./hltavec-headless "$work/$file.replay") >"$work/runner.log" 2>&1
    [ $? -eq 2 ] || { echo "$file: not refused" >&2; return 1; }
    grep -q "cannot play the replay" "$work/runner.log" || return 1
  done
}
check "a damaged or foreign replay is refused" refused

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
