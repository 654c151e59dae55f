#!/usr/bin/env bash
# Full screen in the real window under a private Xvfb, on a 1366 x 768 and a
# 1920 x 1080 screen: the picture's size and place, Alt's menu bar over the
# picture without moving it, and the window back where it was afterwards;
# without a window manager, and with openbox where it is installed (a window
# manager takes the frame away for full screen and gives it back after).
#
#   screen_e2e.sh GAME_DIR [SHOT_DIR]   SHOT_DIR: pictures of each screen
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/tally.sh"

game_dir=${1:?usage: screen_e2e.sh GAME_DIR [SHOT_DIR]}
shots=${2:-}
for tool in Xvfb xdotool import convert compare; do
  command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh test installs it)" >&2; exit 1; }
done

xs_begin work screen
xs_copy_game "$game_dir" "$work/game" || exit 1
export SDL_AUDIODRIVER=dummy
check_failed() { [ -s "$work/game.log" ] && cat "$work/game.log"; }

# Prints "X Y WIDTH HEIGHT" of window WIN's client area.
geometry() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
root_shot() { import -window root "$1" 2>/dev/null; }
# The bounding box ("WxH+X+Y") of what is not black in REGION of picture IN.
drawn_box() { convert "$1" -crop "$2" +repage -bordercolor black -border 1 -trim -format '%wx%h%X%Y' info:; }

# SCREEN ("1366x768") and the picture expected there ("WxH+X+Y", the
# border of trim's one pixel counted in X and Y).
screen_case() {
  # line: the state line's zoom, the screen's largest whole factor.
  local screen=$1 picture=$2 line=$3 width=${1%x*} height=${1#*x}
  local above=$((height - line * XS_LINE_H)) before after tag=$1${wm:+ with $(basename "$wm")}
  xs_stop "$XS_GAME_PID" "${XS_WM_PID:-}" "$XS_XVFB_PID"
  XS_GAME_PID=""
  xs_start_xvfb "$work" "$screen" || { check "an X server of $screen" false; return; }
  if [ -n "$wm" ]; then
    "$wm" >"$work/wm.log" 2>&1 &
    XS_WM_PID=$!
    # The work area comes last in its start; a window mapped before may stay unmanaged.
    managed() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= "; }
    xs_poll 5000 managed || { check "$wm manages the screen" false; return; }
  fi
  # A first run: the screen chooses the size and how full screen shows.
  export XDG_CONFIG_HOME=$work/config-$screen${wm:+-wm}
  (cd "$work/game" && exec ./hltavec) >"$work/game.log" 2>&1 &
  XS_GAME_PID=$!
  xs_wait_main_window 10000 || { check "the window opens on $tag" false; return; }
  xdotool windowmove --sync "$XS_WIN" 37 29 2>/dev/null
  xdotool windowfocus --sync "$XS_WIN" 2>/dev/null
  painted() { root_shot "$work/window.png" && [ "$(drawn_box "$work/window.png" "${screen}+0+0")" != "" ]; }
  xs_poll 5000 painted
  before=$(geometry "$XS_WIN")

  # Paused, so that nothing but the window changes the picture.
  xdotool key F3
  xdotool key F11
  full() { [ "$(geometry "$XS_WIN")" = "0 0 $width $height" ]; }
  check "$tag: F11 covers the screen" xs_poll 5000 full
  placed() {
    root_shot "$work/full.png" && [ "$(drawn_box "$work/full.png" "${width}x$above+0+0")" = "$picture" ]
  }
  check "$tag: the picture is $picture above the line" xs_poll 5000 placed
  # The line's text starts under the picture, not in the screen's corner.
  local text_box picture_x=${picture#*+}
  picture_x=${picture_x%+*}
  text_box=$(drawn_box "$work/full.png" "${width}x$((line * XS_LINE_H))+0+$above")
  text_box=${text_box#*+}
  check "$tag: the line's text starts under the picture (x ${text_box%+*} >= $picture_x)" \
    test "${text_box%+*}" -ge "$picture_x"
  [ -n "$shots" ] && cp "$work/full.png" "$shots/full-$screen${wm:+-wm}.png"

  # Alt calls up the menu bar with its first menu open, over the picture.
  xdotool key alt
  menu_open() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -ge 2 ]; }
  check "$tag: Alt opens the menu" xs_poll 3000 menu_open
  sleep 0.3  # the bar's own paint; nothing is waited for by the game
  root_shot "$work/alt.png"
  [ -n "$shots" ] && cp "$work/alt.png" "$shots/alt-$screen${wm:+-wm}.png"
  local bar=40 first_menu_w=300 first_menu_h=240
  # Below the bar and right of the open menu, not one pixel of the picture moved.
  check "$tag: Alt's menu bar moves none of the picture" test \
    "$(xs_diff "$work/full.png" "$work/alt.png" "$((width - first_menu_w))x$((above - bar))+${first_menu_w}+$bar")" = 0
  check "$tag: the menu bar is shown" test \
    "$(xs_diff "$work/full.png" "$work/alt.png" "${width}x$bar+0+0")" != 0
  xdotool key Escape
  gone() { [ "$(xs_windows "$XS_GAME_PID" | wc -l)" -eq 1 ]; }
  xs_poll 3000 gone
  back() { root_shot "$work/again.png" && [ "$(xs_diff "$work/full.png" "$work/again.png" "${width}x$above+0+0")" = 0 ]; }
  check "$tag: the bar goes with the menu, the picture as before" xs_poll 3000 back

  xdotool key Escape
  after_full() { after=$(geometry "$XS_WIN") && [ "$after" = "$before" ]; }
  check "$tag: Esc gives the window back its place and size ($before)" xs_poll 5000 after_full
  [ "$after" = "$before" ] || echo "  the window is at $after" >&2
  xdotool key ctrl+q
  xs_poll 5000 eval '! kill -0 "$XS_GAME_PID" 2>/dev/null'
  xs_stop "$XS_GAME_PID"
  XS_GAME_PID=""
}

wm=""
for wm in "" $(command -v openbox); do
  # 2× does not fit 768 lines: the picture fills the height above the line.
  screen_case 1366x768 "1017x746+175+1" 1
  # 2× fits 1080 lines: the whole factor, in the middle of the black above
  # the line, which is twice as high.
  screen_case 1920x1080 "1200x880+361+79" 2
done
xs_stop "${XS_WM_PID:-}"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
