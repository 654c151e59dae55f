#!/usr/bin/env bash
# What playing costs: start-up time to the first shown frame, CPU while playing
# and while paused, peak memory. Runs the real window on a private Xvfb from a
# copy of the game folder and prints a short report (also written to REPORT).
#
#   tools/measure_cost.sh [--zoom N] [--card] [GAME_DIR [REPORT]]   GAME_DIR defaults to build/game
#
# --zoom N plays the window at N× (hltavec --zoom N) on a screen where it fits.
# --card plays the sound into SDL's disk driver, standing in for a sound card
# on a machine without one, and checks that the eat sound is in what it wrote.
# The sound's latency comes from build/tests/hltavec_sound_latency when built,
# and what a bare Qt window costs here from build/tests/hltavec_qt_floor.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/e2e/xsession.sh"
usage_text="usage: measure_cost.sh [--zoom N] [--card] [GAME_DIR [REPORT]]"
zoom=1
card=""
while [ $# -gt 0 ]; do
  case $1 in
    --zoom) zoom=${2:?$usage_text}; shift 2 ;;
    --card) card=yes; shift ;;
    *) break ;;
  esac
done
source_dir=$(cd "${1:-$root/build/game}" && pwd)
report=${2:-}
play_seconds=20
pause_seconds=10

xs_begin work cost

game=$work/game
xs_copy_game "$source_dir" "$game" || exit 1
(cd "$game" && echo "shot $work/first.png" | ./hltavec-headless - >/dev/null) || exit 1
xs_enlarge "$work/first.png" "$zoom" "$work/first.png" || exit 1

# CPU time of a process (all its threads) in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Context switches of each of its threads, "TID NAME COUNT" a line, then "--".
thread_switches() {
  awk 'FNR == 1 {split(FILENAME, p, "/"); tid = p[5]} /^Name:/ {name[tid] = $2}
    /^(voluntary|nonvoluntary)_ctxt_switches/ {n[tid] += $2}
    END {for (t in n) print t, name[t], n[t]; print "--"}' /proc/"$1"/task/*/status 2>/dev/null
}
# Samples them every tenth of a second until stopped: a thread that ends (the
# audio thread does when the sound card closes) takes its count with it, so
# counting only at the start and the end would miss it.
sample_switches() {
  while kill -0 "$1" 2>/dev/null; do
    thread_switches "$1"
    sleep 0.1
  done
}
# The wake-ups a second over MS milliseconds from those samples: all, and by thread name.
sum_switches() {
  awk -v ms="$2" '$1 == "--" {samples++; next}
    { if (!($1 in first)) first[$1] = samples ? 0 : $3; last[$1] = $3; name[$1] = $2 }
    END {
      for (t in last) { d = last[t] - first[t]; all += d; by[name[t]] += d }
      printf "%.0f", all / (ms / 1000)
      for (k in by) printf " %s:%.0f", k, by[k] / (ms / 1000)
      print ""
    }' "$1"
}
hz=$(getconf CLK_TCK)

# usage PID SECONDS CMD...: runs CMD for SECONDS, then prints the CPU share of
# PID in percent of one core, its wake-ups a second and them by thread.
usage() {
  local pid=$1 seconds=$2
  shift 2
  local t0 c0 t1 c1 sampler
  t0=$(xs_now_ms); c0=$(ticks "$pid")
  sample_switches "$pid" >"$work/switches" &
  sampler=$!
  "$@" "$seconds"
  t1=$(xs_now_ms); c1=$(ticks "$pid")
  thread_switches "$pid" >>"$work/switches"
  kill "$sampler" 2>/dev/null
  wait "$sampler" 2>/dev/null
  local rest
  rest=$(sum_switches "$work/switches" $((t1 - t0)))
  awk -v c=$((c1 - c0)) -v ms=$((t1 - t0)) -v hz="$hz" \
    'BEGIN {printf "%.1f ", 100 * c / hz / (ms / 1000)}'
  echo "$rest"
}

# Walks the hero round the maze: a turn every half second.
walk() {
  local until=$(($(xs_now_ms) + $1 * 1000)) keys=(Right Down Left Up) i=0
  while [ "$(xs_now_ms)" -lt "$until" ]; do
    xdotool key "${keys[i % 4]}"
    i=$((i + 1))
    sleep 0.5
  done
}
idle() { sleep "$1"; }

# The game's settings stay in the run's own folder.
export XDG_CONFIG_HOME=$work/config
# One screen for 1× to 3×, so that their figures compare.
screen=1920x1440
[ "$zoom" -gt 3 ] && screen=2560x1920
if [ -n "$card" ]; then
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/card.raw
fi
# The game prints when it has painted its first frame; the picture is checked too.
export HLTAVEC_REPORT_FIRST_FRAME=1
xs_start_xvfb "$work" "$screen" || exit 1
started=$(xs_now_ms)
(cd "$game" && exec ./hltavec --zoom "$zoom") >"$work/game.log" 2>&1 &
XS_GAME_PID=$!

# Only the game's own word is awaited while it starts: looking for its window
# or taking pictures of it meanwhile would take the processor from it.
reported() { grep -q '^hltavec: first frame at' "$work/game.log"; }
xs_poll 10000 reported || { echo "the game never reported its first frame" >&2; cat "$work/game.log" >&2; exit 1; }
painted=$(awk '/^hltavec: first frame at/ {print $NF; exit}' "$work/game.log")
shown=$((painted - started))
xs_wait_main_window 10000 || { echo "no window" >&2; cat "$work/game.log" >&2; exit 1; }
first_frame() {
  xs_canvas_shot "$XS_WIN" "$work/now.png" "$zoom" &&
    [ "$(xs_diff "$work/now.png" "$work/first.png" \
      "$((XS_CANVAS_W * zoom))x$((XS_CANVAS_H * zoom))+0+0")" = 0 ]
}
xs_poll 10000 first_frame || { echo "the first frame is not the runner's picture" >&2; exit 1; }
# What the game does once, after its first frame, is not the wait's own cost.
ready() { grep -q '^hltavec: sound and controllers ready at' "$work/game.log"; }
xs_poll 10000 ready || { echo "the game never readied its sound" >&2; exit 1; }
readied=$(awk '/^hltavec: sound and controllers ready at/ {print $NF; exit}' "$work/game.log")
# The rest of the five-second get-ready wait, untouched.
read -r ready_cpu ready_wakeups _ < <(usage "$XS_GAME_PID" 3 idle)
xdotool windowfocus --sync "$XS_WIN"

read -r play_cpu play_wakeups play_threads < <(usage "$XS_GAME_PID" "$play_seconds" walk)
read -r xvfb_play_cpu _ < <(usage "$XS_XVFB_PID" 5 walk)
heard=""
if [ -n "$card" ]; then
  # The card's file holds what was played since the device last opened.
  heard=$(od -An -v -tx1 "$work/card.raw" 2>/dev/null | tr -d ' \n' | tr -d 0 | wc -c)
  [ "${heard:-0}" -gt 0 ] && heard="the eat sound is in the card's output" ||
    heard="NO SOUND in the card's output"
fi
xdotool key F3
sleep 1  # let the last repaint land before counting
read -r pause_cpu pause_wakeups _ < <(usage "$XS_GAME_PID" "$pause_seconds" idle)
threads=$(ls /proc/"$XS_GAME_PID"/task | wc -l)
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$XS_GAME_PID/status")
xdotool key ctrl+q
xs_poll 5000 eval '! kill -0 "$XS_GAME_PID" 2>/dev/null'
XS_GAME_PID=""

# A game that ends at once: a robot next to the hero on a level of its own.
trap_map=$(printf '1%.0s' $(seq 24); printf '1PR'; printf '1%.0s' $(seq 21))
for _ in $(seq 14); do trap_map+=$(printf '1%.0s' $(seq 24)); done
printf '%s' "$trap_map" >"$game/maps/level_1.map"
(cd "$game" && exec ./hltavec --zoom "$zoom") >"$work/game-over.log" 2>&1 &
XS_GAME_PID=$!
xs_wait_main_window 10000 || { echo "no window for the game over" >&2; exit 1; }
# Five lives: five get-ready waits and the death pictures, then the plate.
sleep 32
read -r over_cpu over_wakeups _ < <(usage "$XS_GAME_PID" "$pause_seconds" idle)
xdotool key ctrl+q
xs_poll 5000 eval '! kill -0 "$XS_GAME_PID" 2>/dev/null'
XS_GAME_PID=""

# What Qt itself costs on this machine: a bare window redrawing five cells on
# the game's clock, as a widget and as a QWindow painting its own backing store.
floor=""
floor_tool=$source_dir/../tests/hltavec_qt_floor
if [ -x "$floor_tool" ]; then
  for kind in widget window; do
    args=() label="Qt widget window"
    [ "$kind" = window ] && args=(--window) label="QWindow"
    QT_XCB_NO_MITSHM=1 "$floor_tool" "${args[@]}" >/dev/null 2>&1 &
    XS_GAME_PID=$!
    xs_poll 10000 eval 'xs_windows "$XS_GAME_PID" "Hltavec floor" | grep -q .' || continue
    sleep 1
    read -r floor_cpu floor_wakeups _ < <(usage "$XS_GAME_PID" "$play_seconds" idle)
    floor+="
  a bare ${label} redrawing five cells 16 times a second: ${floor_cpu} % of one core, ${floor_wakeups} wake-ups/s"
    xs_stop "$XS_GAME_PID"
    XS_GAME_PID=""
  done
fi

latency=""
latency_tool=$source_dir/../tests/hltavec_sound_latency
[ -x "$latency_tool" ] && latency=$("$latency_tool" 2>/dev/null | sed 's/^/  /')

cpu_model=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
text=$(
  cat <<EOF
Cost of playing Hltavec at ${zoom}×${card:+ with the disk driver as sound card} ($(date +%F), $(nproc) cores ${cpu_model:+($cpu_model)}, Xvfb, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6))
  start-up: first frame painted ${shown} ms after launch; sound and controllers ready $((readied - painted)) ms later
  get-ready wait (3 s): ${ready_cpu} % of one core, ${ready_wakeups} wake-ups/s
  playing (${play_seconds} s, hero walking): ${play_cpu} % of one core, ${play_wakeups} wake-ups/s; Xvfb drawing it: ${xvfb_play_cpu} %
  playing, wake-ups/s by thread: ${play_threads}${heard:+
  $heard}
  paused (${pause_seconds} s): ${pause_cpu} % of one core, ${pause_wakeups} wake-ups/s (${threads} threads)
  game over (${pause_seconds} s): ${over_cpu} % of one core, ${over_wakeups} wake-ups/s
  peak memory (VmHWM): $((peak_kb / 1024)) MiB${floor}${latency:+
$latency}
EOF
)
echo "$text"
[ -n "$report" ] && echo "$text" >"$report"
exit 0
