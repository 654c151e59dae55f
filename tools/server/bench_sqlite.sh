#!/usr/bin/env bash
# The world table on SQLite, one server: 2,000 submissions from 50 players at
# once (a tenth of them hostile), each player waiting for its game's judgement.
# Three runs on fresh databases; prints each run and the medians of the time
# from submitting to seeing the game verified (p50, p99) and of throughput.
#
#   tools/server/bench_sqlite.sh [BUILD_DIR] [GAMES] [CLIENTS]    (build, 2000, 50)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/server/bench_lib.sh
bench_arguments "$@"
work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-bench.XXXXXX")
trap 'kill -9 $started 2>/dev/null || true; rm -rf "$work"' EXIT

p50s=() p99s=() rates=()
for run in 1 2 3; do
  port=$(free_port)
  start_server "$work/server$run.log" --db "sqlite:$work/world$run.db" --listen "127.0.0.1:$port" \
    --key-limit 1000000000 --address-limit 1000000000
  summary=$("$loadgen" --server "http://127.0.0.1:$port" --replays "$replays" --clients "$clients" \
    --games "$games" --hostile 10 --hostile-kinds "$kinds" --run "$run") || { echo "run $run: unexpected answers: $summary" >&2; exit 1; }
  kill -TERM "$started" && wait "$started" || true
  echo "run $run: $summary"
  p50s+=("$(field "$summary" verified_p50_ms)")
  p99s+=("$(field "$summary" verified_p99_ms)")
  rates+=("$(field "$summary" judged_per_second)")
done
echo "replays: $replays"
echo "SQLite, $clients clients x $games submissions: submit->verified p50 $(median "${p50s[@]}") ms," \
  "p99 $(median "${p99s[@]}") ms; $(median "${rates[@]}") games judged a second (medians of three)"
