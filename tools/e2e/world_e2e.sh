#!/usr/bin/env bash
# The world table from the real window: each player's hltavec under a private
# Xvfb of its own with --world, against real hltavec-server processes on
# SQLite. The one-time question is answered as a player answers it, each game
# is played to its end in the window, and the line under the picture is read
# from a picture of it. The players play at once, so the run takes about one
# game:
#   ranked   a game on the shipped levels is sent and its place shown;
#   waiting  with its server stopped the game waits in the outbox; the window
#            closed, the server started, the window started again: sent once
#            and ranked;
#   refused  a server that takes no replay that large refuses it, and the line
#            says why;
#   editor   a map played from the editor's Play counts for that map's board.
#
#   world_e2e.sh GAME_DIR
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/tally.sh"
game_dir=${1:?usage: world_e2e.sh GAME_DIR}
for tool in Xvfb xdotool import convert tesseract curl sha256sum python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done
[ -x "$game_dir/hltavec-server" ] || { echo "no hltavec-server in $game_dir" >&2; exit 1; }

xs_begin work world
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  [ -n "${WORLD_E2E_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
export XS_LANGUAGE=en SDL_AUDIODRIVER=dummy
started=$(xs_now_ms)

check_failed() {
  local log
  for log in "$work"/*/game.log "$work"/*/server.err; do
    [ -s "$log" ] && { echo "--- $log ---"; tail -20 "$log"; }
  done
  return 0
}

# start_server NAME [ARGS...]: hltavec-server on its own SQLite file; sets
# PORT_NAME once it listens (on a free port unless ARGS say --listen).
start_server() {
  local name=$1 folder=$work/$1
  shift
  mkdir -p "$folder"
  local listen=(--listen 127.0.0.1:0)
  [[ " $* " == *" --listen "* ]] && listen=()
  "$game_dir/hltavec-server" --db "sqlite:$folder/world.db" "${listen[@]}" "$@" \
    >"$folder/server.out" 2>"$folder/server.err" &
  local pid=$!
  pids+=("$pid")
  printf -v "SERVER_$name" %s "$pid"
  listening() { grep -q 'listening on .*:[0-9]*$' "$folder/server.out"; }
  xs_poll 20000 listening || { echo "server $name did not start" >&2; return 1; }
  printf -v "PORT_$name" %s "$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$folder/server.out")"
}
stop_server() {
  local -n pid=SERVER_$1
  kill "$pid" && wait "$pid"
}
board_json() { curl -s --max-time 10 "http://127.0.0.1:$1/api/v1/boards/$2"; }
# The board's total and its names in order: "1 Eva".
board() {
  board_json "$1" "$2" | python3 -c '
import json, sys
b = json.load(sys.stdin)
print(b["total"], *[e["name"] for e in b["entries"]])'
}

# A player: a copy of the game, its own settings and its own X server.
new_player() {
  local folder=$work/$1
  mkdir -p "$folder"
  xs_copy_game "$game_dir" "$folder/game" || return 1
  xs_start_xvfb "$folder" || return 1
  pids+=("$XS_XVFB_PID")
  printf -v "DISPLAY_$1" %s "$DISPLAY"
}
# on NAME COMMAND...: runs COMMAND on the player's X server.
on() {
  local -n display=DISPLAY_$1
  shift
  DISPLAY=$display "$@"
}
# play NAME ARGS...: starts hltavec ARGS in the player's copy; sets GAME_NAME.
play() {
  local name=$1 folder=$work/$1
  shift
  (cd "$folder/game" && XDG_CONFIG_HOME=$folder/config on "$name" exec ./hltavec "$@") \
    >>"$folder/game.log" 2>&1 &
  pids+=("$!")
  printf -v "GAME_$name" %s "$!"
}
# The player's visible windows; the newest last.
windows() { on "$1" xdotool search --all --onlyvisible --name '.' 2>/dev/null; }
# The main window (titled Hltavec) of the player's X server; sets WIN_NAME.
main_window() {
  local name=$1
  found() {
    printf -v "WIN_$name" %s "$(on "$name" xdotool search --onlyvisible --name '^Hltavec$' | head -1)"
    local -n win=WIN_$name
    [ -n "$win" ]
  }
  xs_poll 20000 found || return 1
  local -n win=WIN_$name
  on "$name" xdotool windowfocus --sync "$win" 2>/dev/null
  # The picture is painted before keys count.
  painted() { [ -n "$(line "$name")" ]; }
  xs_poll 10000 painted
}
# What the line under the picture of the player's main window says, read from a picture of it.
line() {
  local -n win=WIN_$1
  local WIDTH HEIGHT X Y SCREEN WINDOW shot=$work/$1/line.png
  eval "$(on "$1" xdotool getwindowgeometry --shell "$win" 2>/dev/null)" || return 1
  on "$1" import -window "$win" -crop "${WIDTH}x${XS_LINE_H}+0+$((HEIGHT - XS_LINE_H))" +repage \
    -colorspace Gray -resize 400% "$shot" 2>/dev/null || return 1
  tesseract "$shot" - --psm 7 2>/dev/null | tr -s ' \n' '  ' | sed 's/ *$//'
}
# line_says NAME PATTERN [MS]: waits until the line matches PATTERN (grep -E).
line_says() {
  local name=$1 pattern=$2
  says() { line "$name" | tee "$work/$name/said" | grep -Eq "$pattern"; }
  xs_poll "${3:-20000}" says || { echo "$name's line said: $(cat "$work/$name/said")" >&2; return 1; }
}
# answer_yes NAME PLAYER_NAME MS SHOWN: the player answers the question that
# the end of the game asks, a window more than the SHOWN ones: yes, and a name.
answer_yes() {
  local name=$1 player_name=$2 shown=$4
  asked() { [ "$(windows "$name" | wc -l)" -gt "$shown" ]; }
  xs_poll "$3" asked || { echo "$name was never asked" >&2; return 1; }
  on "$name" xdotool windowfocus --sync "$(windows "$name" | tail -1)" 2>/dev/null
  on "$name" xdotool key alt+y
  # The name's box follows the question's.
  local question
  question=$(windows "$name" | tail -1)
  gone() { ! windows "$name" | grep -qx "$question"; }
  xs_poll 5000 gone || return 1
  xs_poll 5000 asked || return 1
  on "$name" xdotool windowfocus --sync "$(windows "$name" | tail -1)" 2>/dev/null
  on "$name" xdotool type --delay 20 "$player_name"
  on "$name" xdotool key Return
}
# Steers the hero left, into the robots, every half second until the game's
# end asks its question: a whole game in about half a minute.
steer_until_asked() {
  local name=$1
  local deadline=$(($(xs_now_ms) + 90000))
  while [ "$(windows "$name" | wc -l)" -lt 2 ]; do
    [ "$(xs_now_ms)" -ge "$deadline" ] && return 1
    on "$name" xdotool key Left
    sleep 0.5
  done
}
files_in() { find "$1" -maxdepth 1 -type f -name "*$2" 2>/dev/null | wc -l; }

# The map for the editor: the first level, its four robots beside the hero.
map_beside_hero() {
  python3 - "$game_dir/maps/level_1.map" "$1" <<'PY'
import sys
cells = bytearray(open(sys.argv[1], "rb").read())
cells = cells.replace(b"R", b"D")
for row, col in ((9, 10), (8, 10), (10, 10), (9, 9)):
    cells[row * 24 + col] = ord("R")
open(sys.argv[2], "wb").write(cells)
PY
}

start_server main || exit 1
start_server capped --max-replay-bytes 1024 || exit 1
# The waiting player's server: its port learnt, then stopped until later.
start_server later || exit 1
stop_server later
for player in ranked waiting refused editor; do new_player "$player" || exit 1; done
url_main=http://127.0.0.1:$PORT_main

play ranked --world "$url_main"
play waiting --world "http://127.0.0.1:$PORT_later"
play refused --world "http://127.0.0.1:$PORT_capped"
map_beside_hero "$work/editor/quick.map"
play editor --world "$url_main" --edit "$work/editor/quick.map"
for player in ranked waiting refused; do main_window "$player"; done
# The editor's window first; F5 plays its map in the main window.
one() { [ "$(windows editor | wc -l)" -ge 1 ]; }
xs_poll 20000 one && on editor xdotool windowfocus --sync "$(windows editor | head -1)" &&
  on editor xdotool key F5 && main_window editor

# The three on the shipped levels are steered into the robots at once; the
# editor's map ends by itself.
steering=()
for player in ranked waiting refused; do
  steer_until_asked "$player" &
  steering+=("$!")
done
wait "${steering[@]}"
for player in ranked waiting refused; do answer_yes "$player" Eva 5000 1 || echo "$player: no question" >&2; done
answer_yes editor Mapa 60000 2 || echo "editor: no question" >&2

check "a ranked game in the window is sent and its place shown" \
  line_says ranked '^Sent to the world table: 1st of 1$'
check "the server's main board lists it" test "$(board "$PORT_main" main)" = "1 Eva"

check "with its server stopped the game waits to be sent" \
  line_says waiting '^World table: waiting to be sent$'
check "in the outbox" test "$(files_in "$work/waiting/game/world-outbox/pending" .json)" = 1
on waiting xdotool key ctrl+q
ended() { ! kill -0 "$GAME_waiting" 2>/dev/null; }
check "the window closes" xs_poll 20000 ended
start_server later --listen "127.0.0.1:$PORT_later" || exit 1
play waiting --world "http://127.0.0.1:$PORT_later"
main_window waiting
check "started again, it sends the game that waited and shows its place" \
  line_says waiting '^Sent to the world table: 1st of 1$'
check "ranked on the server's board" test "$(board "$PORT_later" main)" = "1 Eva"
# Each submission the server answered, by outcome: a game sent again is "again".
submissions() { curl -s --max-time 10 "http://127.0.0.1:$1/metrics" | grep '^hltavec_submissions_total'; }
check "sent once" test "$(submissions "$PORT_later")" = 'hltavec_submissions_total{outcome="accepted"} 1'

check "and the outbox nothing more" \
  test "$(files_in "$work/waiting/game/world-outbox/pending" .json)" = 0

check "a refused game says why" line_says refused '^Refused by the world table: .*(large|bytes)'
check "the refusal is kept" test "$(files_in "$work/refused/game/world-outbox/refused" .txt)" = 1
check "and the server lists nothing" test "$(board "$PORT_capped" main)" = 0

board_of_map=map-$(sha256sum "$work/editor/quick.map" | cut -d' ' -f1)
check "a map played from the editor is sent and its place shown" \
  line_says editor '^Sent to the world table: 1st of 1$'
check "it counts for that map's board" test "$(board "$PORT_main" "$board_of_map")" = "1 Mapa"
check "and not for the main board" test "$(board "$PORT_main" main)" = "1 Eva"
# Info → World table lists that map's board first, the player's place on it.
on editor xdotool windowfocus --sync "$WIN_editor" 2>/dev/null
on editor xdotool key alt+i w
table_lists() {
  local dialog
  dialog=$(on editor xdotool search --onlyvisible --name '^World table$' | head -1)
  [ -n "$dialog" ] && on editor import -window "$dialog" -colorspace Gray -resize 200% \
    "$work/editor/table.png" 2>/dev/null &&
    tesseract "$work/editor/table.png" - --psm 6 2>/dev/null >"$work/editor/table.txt" &&
    grep -q 'The map being played' "$work/editor/table.txt" &&
    grep -Eq 'of 1 . your place: 1' "$work/editor/table.txt"
}
check "Info → World table shows the board of the map played from the editor" xs_poll 20000 table_lists

[ -n "${WORLD_E2E_SHOTS:-}" ] && for player in ranked waiting refused editor; do
  on "$player" import -window root "$WORLD_E2E_SHOTS/$player.png"
done
echo "in $((($(xs_now_ms) - started) / 1000)) s"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
