#!/usr/bin/env bash
# Plays the real window under a private Xvfb: the first frame against the
# headless runner's picture, steering, pause, an open menu holding play, the
# About box, saving, quitting, the language kept across a restart, the window
# at 2× and 3× (a click at 3×, the About box on its middle) and full screen.
#
#   run_e2e.sh GAME_DIR             plays a copy of the game folder GAME_DIR
#   run_e2e.sh --install BUILD_DIR  installs BUILD_DIR into a temporary prefix,
#                                   checks what was installed, and plays the
#                                   installed game through its launcher
#   run_e2e.sh --system PLAYER HEADLESS
#                                   plays the installed package's /usr/games/hltavec
#                                   as the user PLAYER (root switches to them),
#                                   then loads the saved game and enters a record;
#                                   HEADLESS is a hltavec-headless to compare with
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"

for tool in Xvfb xdotool import compare convert python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done

xs_begin work e2e
# The game's settings file goes into the run's own folder, never the caller's.
export XDG_CONFIG_HOME=$work/config

source "$here/tally.sh"
# A failed check shows what the game said (a sanitizer's report included)
# before the run's folder is removed.
check_failed() {
  if [ -s "$work/game.log" ]; then
    echo "--- the game's output ---"
    cat "$work/game.log"
    echo "---"
  fi
  # A game that loses its X server ends with exit code 1 and no word.
  if [ -n "$XS_XVFB_PID" ] && ! kill -0 "$XS_XVFB_PID" 2>/dev/null; then
    echo "--- the X server has ended; it said ---"
    cat "$work/xvfb.log"
    echo "---"
  fi
}
# Nothing more can be checked: the rest counts as one failure.
give_up() {
  echo "$1" >&2
  echo "$passed passed, $((failed + 1)) failed"
  exit 1
}

# Both ways give a game folder of our own, so nothing here touches the build's
# high-score table or saves.
if [ "${1:-}" = --install ]; then
  build_dir=${2:?usage: run_e2e.sh --install BUILD_DIR}
  prefix=$work/prefix
  game=$prefix/share/hltavec
  launcher=(env -C "$work" "$prefix/bin/hltavec")  # the launcher finds its folder itself

  installed() {
    "${CMAKE:-cmake}" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || {
      cat "$work/install.log" >&2
      return 1
    }
    local file size
    for file in bin/hltavec share/hltavec/hltavec share/hltavec/hltavec-headless; do
      [ -x "$prefix/$file" ] || { echo "not executable: $file" >&2; return 1; }
    done
    for file in images/Life.bmp images/cursor.cur maps/level_1.map sounds/Ham.wav \
      sources/HiScore.dat; do
      [ -f "$game/$file" ] || { echo "missing: $file" >&2; return 1; }
    done
    for size in 16 32 48 64 128 256; do
      file=share/icons/hicolor/${size}x${size}/apps/hltavec.png
      [ -f "$prefix/$file" ] || { echo "missing: $file" >&2; return 1; }
    done
    local entry=$prefix/share/applications/org.example.hltavec.desktop line
    for line in "Name=Hltavec" "Exec=$prefix/bin/hltavec" "Icon=hltavec" \
      "Categories=Game;ArcadeGame;" "Terminal=false"; do
      grep -qxF "$line" "$entry" || { echo "the desktop entry lacks $line" >&2; return 1; }
    done
    # The metainfo, and that it names the entry installed beside it.
    [ -f "$prefix/share/metainfo/org.example.hltavec.metainfo.xml" ] ||
      { echo "missing: share/metainfo/org.example.hltavec.metainfo.xml" >&2; return 1; }
    if command -v appstreamcli >/dev/null; then
      appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 ||
        { cat "$work/appstream.log" >&2; return 1; }
    fi
  }
  check "installs into a fresh prefix" installed

  # A player's own table, which installing again must leave alone; the window
  # checks below then show it came from the installed folder.
  printf 'Hráč\r\n4321\r\n' | iconv -f UTF-8 -t CP1250 >"$work/scores.dat"
  keeps_scores() {
    cp "$work/scores.dat" "$game/sources/HiScore.dat" &&
      "${CMAKE:-cmake}" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 &&
      cmp -s "$work/scores.dat" "$game/sources/HiScore.dat"
  }
  check "installing again keeps the high-score table" keeps_scores
elif [ "${1:-}" = --system ]; then
  player=${2:?usage: run_e2e.sh --system PLAYER HEADLESS}
  headless=${3:?usage: run_e2e.sh --system PLAYER HEADLESS}
  data=/usr/share/games/hltavec
  home=$(getent passwd "$player" | cut -d: -f6)
  [ -d "$home" ] || give_up "no home for $player"
  # The player's own folder, as the game finds it without XDG_DATA_HOME.
  game=$home/.local/share/hltavec
  as_player=()
  [ "$(id -un)" = "$player" ] ||
    as_player=(setpriv --reuid="$player" --regid="$(id -g "$player")" --init-groups)
  # The player's session only: nothing of the caller's folders leaks in.
  launcher=(env -C "$home" -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME
    -u XDG_RUNTIME_DIR HOME="$home" USER="$player" LOGNAME="$player"
    "${as_player[@]}" /usr/games/hltavec)
  # The headless runner reads the shipped data only; it writes nothing here.
  run_headless=(env -C "$data" "$headless" --exe-dir "$data")
  exe=/usr/games/hltavec
  data_listing() {
    (cd "$data" && find . -printf '%p %m %U %s\n' | sort && find . -type f -exec md5sum {} + | sort)
  }
  data_listing >"$work/data-before" || give_up "cannot read $data"
else
  source_dir=$(cd "${1:?usage: run_e2e.sh GAME_DIR | --install BUILD_DIR | --system PLAYER HEADLESS}" && pwd)
  game=$work/game
  xs_copy_game "$source_dir" "$game" || give_up "cannot copy $source_dir"
  launcher=(env -C "$game" ./hltavec)
fi
[ -n "${exe:-}" ] || exe=$game/hltavec
[ -n "${run_headless:-}" ] || run_headless=(env -C "$game" ./hltavec-headless)
[ -x "$exe" ] || give_up "no game at $exe"

# The picture and the hero's place at time 0, from the headless runner.
printf 'shot %s\ndump\n' "$work/headless.png" |
  "${run_headless[@]}" - >"$work/dump.json" || give_up "hltavec-headless failed"
read -r hero_left hero_top < <(python3 -c '
import json, sys
hero = json.loads(sys.stdin.readline())["hero"]
print(hero["Left"], hero["Top"])' <"$work/dump.json")
cell=25
board="${XS_CANVAS_W}x$((XS_CANVAS_H - XS_STRIP_H))+0+${XS_STRIP_H}"
strip="${XS_CANVAS_W}x${XS_STRIP_H}+0+0"
record_half="$((XS_CANVAS_W / 2))x${XS_STRIP_H}+0+0"
hero_cell="${cell}x${cell}+${hero_left}+${hero_top}"
left_cell="${cell}x${cell}+$((hero_left - cell))+${hero_top}"

xs_start_xvfb "$work" || give_up "no X server"
"${launcher[@]}" >"$work/game.log" 2>&1 &
XS_GAME_PID=$!

xs_wait_main_window 10000 || give_up "no window appeared; the game said: $(cat "$work/game.log")"
# Without a window manager the keyboard goes where the X focus is.
xdotool windowfocus --sync "$XS_WIN" 2>/dev/null

n=0
zoom=1
# shot VAR: a new picture of the client area (at the window's zoom), its file
# name put in VAR.
shot() {
  n=$((n + 1))
  xs_canvas_shot "$XS_WIN" "$work/s$n.png" "$zoom" && printf -v "$1" %s "$work/s$n.png"
}
# Menus and submenus are windows of their own.
shown() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -eq "$1" ]; }
same() { [ "$(xs_diff "$1" "$2" "${3:-$board}")" = 0 ]; }
differs() { ! same "$@"; }

# Nothing moves during the get-ready wait, so the first painted frame must be
# the runner's picture of time 0. Polled: the window may map before it paints.
first_frame_matches() { shot first && same "$first" "$work/headless.png"; }
check "first frame's board equals the headless picture" xs_poll 4000 first_frame_matches
# The strip shows the record holder from the table and the life icons read from
# the working directory.
check "status strip equals the headless picture" same "$first" "$work/headless.png" "$strip"

# A key that does not steer ends the wait and the robots set off while the hero
# stays; then Left takes the hero out of its cell into the one beside it. The
# key is ě, from a Czech keyboard's number row, which Qt names by its letter.
steer() {
  local before now
  xdotool key ecaron
  robots_moved() { shot now && differs "$now" "$first"; }
  xs_poll 3000 robots_moved || return 1
  same "$now" "$first" "$hero_cell" || return 1
  before=$now
  xdotool key Left
  hero_left_cell() {
    shot now && differs "$now" "$before" "$hero_cell" && differs "$now" "$before" "$left_cell"
  }
  xs_poll 3000 hero_left_cell
}
check "Left moves the hero" steer

# Robots move on every tick (60 ms), so a second of unchanged pictures means the
# game stands. TOGGLE (F3 by default) again sets it going.
press_f3() { xdotool key F3; }
pause() {
  local previous now still until toggle=${1:-press_f3}
  "$toggle"
  shot previous
  stands() { shot now && same "$now" "$previous" || { previous=$now; return 1; }; }
  xs_poll 3000 stands || return 1
  still=$now
  until=$(($(xs_now_ms) + 1000))
  while [ "$(xs_now_ms)" -lt "$until" ]; do
    shot now && same "$now" "$still" || return 1
  done
  "$toggle"
  moves_again() { shot now && differs "$now" "$still"; }
  xs_poll 3000 moves_again
}
check "F3 pauses and resumes" pause

# An open menu holds play: the lower right of the board, away from the menu,
# stands for a second while Hra is open, and moves again once Esc closed it.
menu_holds() {
  local previous now still until away=300x200+300+240
  xdotool key alt+h
  xs_poll 3000 shown 2 || return 1
  shot previous
  stands() { shot now && same "$now" "$previous" "$away" || { previous=$now; return 1; }; }
  xs_poll 3000 stands || return 1
  still=$now
  until=$(($(xs_now_ms) + 1000))
  while [ "$(xs_now_ms)" -lt "$until" ]; do
    shot now && same "$now" "$still" "$away" || return 1
  done
  xdotool key Escape
  xs_poll 3000 shown 1 || return 1
  moves_again() { shot now && differs "$now" "$still" "$away"; }
  xs_poll 3000 moves_again
}
check "an open menu holds play, and play goes on after it closes" menu_holds

# The About box has the main window's title; its size tells it apart.
about() {
  xdotool key alt+i
  xs_poll 3000 shown 2 || return 1
  xdotool key o
  about_open() { xs_window_sized "$XS_GAME_PID" 300x154 >/dev/null; }
  xs_poll 5000 about_open || return 1
  xdotool key Return
  about_closed() { ! about_open; }
  xs_poll 5000 about_closed || return 1
  # A window manager would hand the focus back to the main window; here nobody does.
  xdotool windowfocus --sync "$XS_WIN"
}
check "About box opens with Alt+I, O and closes with Enter" about

# Saves go to sources/saves.sav under the working directory, which must be the
# game folder whichever way the game was started; installed as a package, under
# the player's own folder.
save() {
  local saves=$game/sources/saves.sav
  rm -f "$saves"
  if [ -n "${player:-}" ]; then
    # Paused, so that loading it later can be told by the picture.
    xdotool key F3
    stands() { shot saved && shot now && same "$now" "$saved"; }
    xs_poll 3000 stands || return 1
  fi
  xdotool key alt+h
  xs_poll 3000 shown 2 || return 1
  xdotool key u
  xs_poll 3000 shown 3 || return 1
  xdotool key 1
  saved() { [ -s "$saves" ]; }
  xs_poll 5000 saved
}
where="the game folder"
[ -n "${player:-}" ] && where="the player's folder"
check "Hra, Uložit, Hra 1 writes the saves into $where" save

quit() {
  xdotool key ctrl+q
  ended() { ! kill -0 "$XS_GAME_PID" 2>/dev/null; }
  # Under the sanitizers on a busy machine the leak check at exit takes seconds.
  xs_poll 20000 ended || { echo "still running 20 s after Ctrl+Q" >&2; return 1; }
  wait "$XS_GAME_PID"
  local status=$?
  XS_GAME_PID=""
  [ "$status" -eq 0 ] || { echo "exit code $status" >&2; return 1; }
}
check "Ctrl+Q ends the game with exit code 0" quit

if [ -n "${player:-}" ]; then
  owned() {
    local file
    for file in "$game/sources/HiScore.dat" "$game/sources/saves.sav"; do
      [ "$(stat -c %U "$file")" = "$player" ] || { echo "not $player's: $file" >&2; return 1; }
    done
  }
  check "the first run started the player's table from the shipped one" \
    cmp "$data/sources/HiScore.dat" "$game/sources/HiScore.dat"
  check "the player's files belong to $player" owned

  # A table any score beats, so that the next game over asks for a name.
  for place in 1 2 3 4 5 6 7 8 9 10; do printf 'Hrac%d\r\n0\r\n' "$place"; done \
    >"$game/sources/HiScore.dat"
  "${launcher[@]}" >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || give_up "no window the second time; the game said: $(cat "$work/game.log")"
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  painted() { shot first && same "$first" "$work/headless.png"; }
  xs_poll 4000 painted || give_up "the second start did not paint its board"

  # The points and the lives in the strip are those of the saved game, and the
  # hero is no longer at its start.
  score_box="$((XS_CANVAS_W / 2))x${XS_STRIP_H}+$((XS_CANVAS_W / 2))+0"
  load() {
    xdotool key alt+h
    xs_poll 3000 shown 2 || return 1
    xdotool key a
    xs_poll 3000 shown 3 || return 1
    xdotool key 1
    loaded() {
      shot now && same "$now" "$saved" "$score_box" && differs "$now" "$first" "$hero_cell"
    }
    xs_poll 5000 loaded
  }
  check "Hra, Načíst, Hra 1 loads the game saved in the first run" load

  # A new game is ranked. Walking left into the robots and ending each life's
  # wait at once, the hero loses its five lives in about half a minute.
  record() {
    local table=$game/sources/HiScore.dat
    xdotool key F2
    asks_name() { xdotool key Left && [ -n "$(xs_windows "$XS_GAME_PID" "Nový rekord")" ]; }
    xs_poll 90000 asks_name || return 1
    xdotool type --delay 50 Tester
    xdotool key Return
    table_open() { [ -n "$(xs_windows "$XS_GAME_PID" "Tabulka nej...")" ]; }
    xs_poll 5000 table_open || return 1
    xdotool key Return
    table_closed() { ! table_open; }
    xs_poll 5000 table_closed || return 1
    xdotool windowfocus --sync "$XS_WIN"
    grep -q "^Tester" "$table" || { echo "no Tester in $table" >&2; return 1; }
  }
  check "a record entered through the name entry goes into the player's table" record
  check "Ctrl+Q ends the second game with exit code 0" quit
  check "the player's files belong to $player" owned
  unchanged() {
    data_listing >"$work/data-after" && diff "$work/data-before" "$work/data-after" >&2
  }
  check "nothing under $data changed" unchanged
fi

# The pictures below are compared with the runner's, made with the shipped table;
# the player's record above changed theirs (written in place: the file stays theirs).
[ -n "${player:-}" ] && cat "$data/sources/HiScore.dat" >"$game/sources/HiScore.dat"

# Zoomed, on a screen where 3× fits: the runner's picture with each pixel a
# block, and a click on a board cell pauses as at 1×.
start() {
  "${launcher[@]}" "$@" >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || return 1
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  return 0
}
# A click in row 8, column 10 of the board.
click_cell() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$XS_WIN")"
  xdotool mousemove --window "$XS_WIN" $(((9 * cell + 12) * zoom)) \
    $(($(xs_canvas_top "$HEIGHT" "$zoom") + (XS_STRIP_H + 7 * cell + 12) * zoom)) click 1
}
# The language chosen in the menu holds at the next start, on a desktop that
# speaks another: the menu bar is told apart by its picture.
bar_shot() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$XS_WIN")"
  n=$((n + 1))
  import -window "$XS_WIN" -crop "${WIDTH}x$(xs_canvas_top "$HEIGHT" 1)+0+0" +repage \
    "$work/s$n.png" 2>/dev/null && printf -v "$1" %s "$work/s$n.png"
}
bar_same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
language_kept() {
  local czech english now
  # The Czech menu bar as a Czech desktop shows it, before anything is chosen.
  LANGUAGE=cs start || return 1
  bars_drawn() { shot now && same "$now" "$work/headless.png"; }
  xs_poll 4000 bars_drawn || return 1
  bar_shot czech && quit || return 1
  LANGUAGE=en start || return 1
  xs_poll 4000 bars_drawn || return 1
  bar_shot english || return 1
  ! bar_same "$english" "$czech" || { echo "Czech on an English desktop" >&2; return 1; }
  # Settings, Language (Jazyk), and the first of the two: Čeština.
  xdotool key alt+s
  xs_poll 3000 shown 2 || return 1
  xdotool key l
  xs_poll 3000 shown 3 || return 1
  xdotool key Return
  in_czech() { shown 1 && bar_shot now && bar_same "$now" "$czech"; }
  xs_poll 3000 in_czech || { echo "the choice did not change the menu bar" >&2; return 1; }
  quit || return 1
  LANGUAGE=en start || return 1
  xs_poll 4000 bars_drawn || return 1
  xs_poll 3000 in_czech || { echo "the second start speaks English again" >&2; return 1; }
  quit
}
# A game left running by a failed step is ended before the next starts.
language_check() { language_kept || { xs_stop "$XS_GAME_PID" && XS_GAME_PID="" && false; }; }
check "Čeština chosen on an English desktop is spoken at the next start" language_check

# The About box opens on the middle of the game window (WIN), within a pixel.
about_centred() {
  local about WIDTH HEIGHT X Y SCREEN WINDOW
  xdotool key alt+i
  xs_poll 3000 shown 2 || return 1
  xdotool key o
  about_open() { about=$(xs_window_sized "$XS_GAME_PID" 300x154); }
  xs_poll 5000 about_open || return 1
  eval "$(xdotool getwindowgeometry --shell "$XS_WIN")"
  local across=$((X + WIDTH / 2)) down=$((Y + HEIGHT / 2))
  eval "$(xdotool getwindowgeometry --shell "$about")"
  across=$((X + WIDTH / 2 - across))
  down=$((Y + HEIGHT / 2 - down))
  xdotool key Return
  xs_poll 5000 eval '! about_open' || return 1
  xdotool windowfocus --sync "$XS_WIN"
  [ "${across#-}" -le 1 ] && [ "${down#-}" -le 1 ] ||
    { echo "the About box stands ${across},${down} off the middle" >&2; return 1; }
}

xs_stop "$XS_XVFB_PID"
xs_start_xvfb "$work" 1920x1440 || give_up "no X server for the zoomed window"
for zoom in 2 3; do
  board="$((XS_CANVAS_W * zoom))x$((XS_CANVAS_H * zoom))+0+0"
  xs_enlarge "$work/headless.png" "$zoom" "$work/headless-$zoom.png"
  start --zoom "$zoom" || give_up "no window at ${zoom}×; the game said: $(cat "$work/game.log")"
  zoomed_frame() { shot first && same "$first" "$work/headless-$zoom.png"; }
  check "at ${zoom}× the first frame is the headless picture, each pixel ${zoom}×${zoom}" \
    xs_poll 4000 zoomed_frame
  check "at ${zoom}× the About box opens on the middle of the window" about_centred
  if [ "$zoom" = 3 ]; then
    xdotool key space
    check "a click on a cell at 3× pauses and resumes" pause click_cell
  fi
  check "Ctrl+Q ends the ${zoom}× game" quit
done
zoom=1

# Full screen on 1920 x 1080: 2× is the largest that fits, in the middle of the
# black above the state line.
xs_stop "$XS_XVFB_PID"
xs_start_xvfb "$work" 1920x1080 || give_up "no X server for full screen"
above_line=$((1080 - 2 * XS_LINE_H))
convert -size "1920x$above_line" xc:black "$work/headless-2.png" \
  -geometry "+360+$(((above_line - 2 * XS_CANVAS_H) / 2))" -composite "$work/full-expected.png"
start --fullscreen || give_up "no full-screen window; the game said: $(cat "$work/game.log")"
full_screen() {
  import -window root "$work/root.png" 2>/dev/null &&
    same "$work/root.png" "$work/full-expected.png" "1920x$above_line+0+0"
}
check "--fullscreen shows the 2× picture in the middle of a black screen" xs_poll 5000 full_screen
leaves() {
  xdotool key Escape
  # 1× is the size this screen gives a window.
  # Polled whole: on a busy machine the window takes its size a moment before
  # it is painted at that size. Only the record holder's half of the strip is
  # compared: by now the get-ready wait may have ended and the hero eaten.
  windowed() {
    [ "$(xs_size "$XS_WIN" | cut -dx -f1)" = "$XS_CANVAS_W" ] &&
      shot first && same "$first" "$work/headless.png" "$record_half"
  }
  xs_poll 5000 windowed
}
check "Esc leaves full screen for the window" leaves
check "Ctrl+Q ends the full-screen game" quit

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
