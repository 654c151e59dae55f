#!/usr/bin/env bash
# The judge's playback throughput against the runner's, in the same run,
# medians of three: hour-long games per core-second (processor time, user and
# system), the runner playing the game as a replay once per process as it
# does for a player, the judge judging it again and again as a worker does.
# Then the judge's peak memory after 100 and after 10,000 short games.
#
#   bench_judge.sh [BUILD_DIR] [HOUR_LONG_REPLAY]
#
# Without a replay, the bot (tests/server/judge) records an hour of play.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game=$build/game
judge=$build/server/judge/hltavec-judge
bot=$build/tests/server/judge/hltavec_bot
work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-bench-judge.XXXXXX")
trap 'rm -rf "$work"' EXIT

hour=${2:-}
if [ -z "$hour" ]; then
  hour=$work/hour.replay
  "$bot" "$game" 1 60 "$hour" >/dev/null
fi
hour=$(realpath "$hour")
short=$work/short.replay
"$bot" "$game" 2 2 "$short" >/dev/null
"$judge" "$hour" | grep -q '"verdict":"verified"' || { echo "the hour-long game is not verified" >&2; exit 1; }

median() { sort -n | sed -n 2p; }
# Games per core-second of COUNT games taking the processor time that /usr/bin/time wrote to FILE.
rate() { awk -v n="$1" '{ printf "%.1f\n", n / ($1 + $2) }' "$2"; }

runs=30
runner_rate() {
  rm -rf "$work/run" && mkdir "$work/run" && cp -r "$game"/images "$game"/maps "$game"/sounds "$game"/sources "$work/run/"
  (cd "$work/run" && /usr/bin/time -o "$work/time" -f "%U %S" bash -c \
    "for i in \$(seq $runs); do '$game/hltavec-headless' --exe-dir . '$hour' >/dev/null; done")
  rate $runs "$work/time"
}
judged=300
judge_rate() {
  /usr/bin/time -o "$work/time" -f "%U %S" "$judge" --repeat $judged "$hour" >/dev/null
  rate $judged "$work/time"
}

runner=$(for _ in 1 2 3; do runner_rate; done | median)
judge_now=$(for _ in 1 2 3; do judge_rate; done | median)
echo "runner: $runner hour-long games per core-second (median of 3, $runs games each)"
echo "judge:  $judge_now hour-long games per core-second (median of 3, $judged games each)"

peak() {
  /usr/bin/time -o "$work/time" -f "%M" "$judge" --repeat "$1" "$short" >/dev/null
  cat "$work/time"
}
few=$(for _ in 1 2 3; do peak 100; done | median)
many=$(for _ in 1 2 3; do peak 10000; done | median)
echo "judge's peak memory: $((few / 1024)) MB after 100 games, $((many / 1024)) MB after 10,000 (median of 3)"
