# Shared by run_e2e.sh and measure_cost.sh: a private X server, the game's window
# in it, and pictures of the window's 600 x 440 client area. Source it; nothing
# runs until a function is called.

XS_CANVAS_W=600
XS_CANVAS_H=440
XS_STRIP_H=40
# The state line under the picture: the game keeps it this high at 1× wherever
# its font fits, and as many times higher as the picture is zoomed.
XS_LINE_H=22

xs_now_ms() { date +%s%3N; }

# Makes the scratch folder WORK_VAR (a variable name) and, at exit, stops the
# game (XS_GAME_PID) and the X server if they still run and removes the folder.
xs_begin() {
  local -n folder=$1
  folder=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-$2.XXXXXX")
  XS_GAME_PID=""
  XS_XVFB_PID=""
  XS_WORK=$folder
  trap 'xs_stop "$XS_GAME_PID" "$XS_XVFB_PID"; rm -rf "$XS_WORK"' EXIT
  trap 'exit 1' INT TERM
}

# Copies the programs and data of the game folder FROM into the new folder TO,
# without saved games.
xs_copy_game() {
  mkdir "$2" &&
    cp -r "$1"/hltavec "$1"/hltavec-headless "$1"/images "$1"/maps "$1"/sounds "$1"/sources "$2/" &&
    rm -f "$2/sources/saves.sav"
}

# Runs "$@" every tenth of a second until it succeeds; fails after MS milliseconds.
xs_poll() {
  local deadline=$(($(xs_now_ms) + $1))
  shift
  until "$@"; do
    [ "$(xs_now_ms)" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# Starts Xvfb on a display number it picks itself, so that parallel runs and a
# real desktop never collide. Sets DISPLAY and XS_XVFB_PID; WORK holds its files.
# SIZE ("1920x1080") is the screen's, 1280x1024 by default.
xs_start_xvfb() {
  local work=$1 size=${2:-1280x1024}
  : >"$work/display"
  # -noreset: by default the server resets when its last client leaves, and
  # refuses new ones meanwhile; a game started just as an xdotool left then
  # finds no display.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  XS_XVFB_PID=$!
  # The number is written once the server accepts clients.
  if ! xs_poll 10000 grep -q '[0-9]' "$work/display"; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  # A Czech desktop, so that the game speaks Czech as the pictures it is
  # compared with; XS_LANGUAGE=en gives an English one.
  export LANGUAGE=${XS_LANGUAGE:-cs}
}

xs_stop() {
  local pid
  for pid in "$@"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  return 0
}

# The visible top-level windows of process PID, one a line; with TITLE, only
# those titled exactly that. (Qt's menus carry only _NET_WM_NAME, which a title
# search does not see, so count them without one.)
xs_windows() {
  if [ -n "${2:-}" ]; then
    xdotool search --all --pid "$1" --onlyvisible --name "^$2\$" 2>/dev/null
  else
    xdotool search --all --pid "$1" --onlyvisible 2>/dev/null
  fi
}

# Waits up to MS milliseconds for the game's (XS_GAME_PID) main window, the
# first it shows, and sets XS_WIN to it.
xs_wait_main_window() {
  xs_main_window() { XS_WIN=$(xs_windows "$XS_GAME_PID" Hltavec | head -1) && [ -n "$XS_WIN" ]; }
  xs_poll "$1" xs_main_window
}

# Prints "WIDTHxHEIGHT" of window WIN.
xs_size() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "${WIDTH}x${HEIGHT}"
}

# Prints the visible window of process PID that has size SIZE ("300x154"), or fails.
xs_window_sized() {
  local win
  for win in $(xs_windows "$1"); do
    [ "$(xs_size "$win")" = "$2" ] && { echo "$win"; return 0; }
  done
  return 1
}

# Writes the client area of the main window WIN as OUT (a PNG), the window
# zoomed ZOOM times (1 by default). The menu bar is above the canvas and the
# state line below it, so the canvas is the ZOOM x (600 x 440) just above the line.
xs_canvas_top() { echo $(($1 - (XS_LINE_H + XS_CANVAS_H) * $2)); }
xs_canvas_shot() {
  local WIDTH HEIGHT X Y SCREEN WINDOW zoom=${3:-1}
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window "$1" \
    -crop "$((XS_CANVAS_W * zoom))x$((XS_CANVAS_H * zoom))+0+$(xs_canvas_top "$HEIGHT" "$zoom")" \
    +repage "$2" 2>/dev/null
}

# Writes IN enlarged ZOOM times as OUT, each pixel a ZOOM x ZOOM block.
xs_enlarge() { convert "$1" -sample "$((100 * $2))%" "$3"; }

# Number of pixels that differ between two pictures, within REGION ("WxH+X+Y")
# of both; the metric is compare's AE.
xs_diff() {
  convert "$1" "$2" -crop "$3" +repage -metric AE -compare -format '%[distortion]' info:
}
