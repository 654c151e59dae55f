#!/usr/bin/env bash
# The map editor in the real window under a private Xvfb: hltavec --edit on a
# new file, a whole map typed row by row with xdotool, Ctrl+S, and the file must
# hold exactly that map. Then a shipped map opened and saved comes back unchanged.
#
#   editor_e2e.sh GAME_DIR [SHOT.png]   SHOT: a picture of the editor at the end
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/tally.sh"

game_dir=${1:?usage: editor_e2e.sh GAME_DIR [SHOT.png]}
shot=${2:-}
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done

xs_begin work editor
xs_copy_game "$game_dir" "$work/game" || exit 1
xs_start_xvfb "$work" || exit 1
export SDL_AUDIODRIVER=dummy

# Waits for the editor's window titled for FILE and sets XS_WIN to it.
editor_window() {
  local title="Editor map – $1"
  found() { XS_WIN=$(xs_windows "$XS_GAME_PID" "$title" | head -1) && [ -n "$XS_WIN" ]; }
  xs_poll 20000 found
}

# Starts hltavec --edit FILE in the game folder and waits for its editor.
edit() {
  (cd "$work/game" && exec ./hltavec --edit "$1") >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  editor_window "$(basename "$1")" || { cat "$work/game.log" >&2; return 1; }
  xdotool windowactivate --sync "$XS_WIN" 2>/dev/null || xdotool windowfocus --sync "$XS_WIN"
}

# The map typed: the first shipped level's cells, typed as 16 rows of 24.
map=$(head -c 384 "$game_dir/maps/level_1.map")
if edit "$work/typed.map"; then
  for row in $(seq 0 15); do
    xdotool type --delay 2 "${map:$((row * 24)):24}"
  done
  xdotool key ctrl+s
  saved() { [ -f "$work/typed.map" ]; }
  xs_poll 5000 saved
  expected=$(printf '%s\r\n' "$map" | od -An -c)
  check "typing a map row by row and Ctrl+S writes exactly that map" \
    test "$(od -An -c <"$work/typed.map" 2>/dev/null)" = "$expected"
  [ -n "$shot" ] && import -window root "$shot"
  xdotool key ctrl+w
  xs_poll 5000 eval '! kill -0 "$XS_GAME_PID" 2>/dev/null'
  check "closing the saved map's editor ends the program" eval '! kill -0 "$XS_GAME_PID" 2>/dev/null'
  xs_stop "$XS_GAME_PID"
else
  check "the editor opens on a new file" false
fi

cp "$game_dir/maps/level_3.map" "$work/shipped.map"
if edit "$work/shipped.map"; then
  # Saving puts a new file in the old one's place: a new inode.
  before=$(stat -c %i "$work/shipped.map")
  xdotool key ctrl+s
  rewritten() { [ "$(stat -c %i "$work/shipped.map")" != "$before" ]; }
  xs_poll 5000 rewritten
  check "a shipped map is written again on Ctrl+S" rewritten
  check "and comes back byte for byte" cmp -s "$game_dir/maps/level_3.map" "$work/shipped.map"
  xs_stop "$XS_GAME_PID"
else
  check "the editor opens a shipped map" false
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
