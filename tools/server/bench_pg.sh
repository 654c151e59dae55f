#!/usr/bin/env bash
# The world table on PostgreSQL, run as on several machines: two servers that
# only answer and three worker processes that only play back, behind one nginx
# address (data/server/nginx-hltavec-server.conf).
#
# 1. The load (2,000 submissions from 50 players, a tenth hostile) with one
#    server and one worker killed by SIGKILL a third of the way in: every 201
#    must end judged once, as its replay deserves (hltavec-loadgen --check).
# 2. Throughput: a queue of GAMES submissions drained by one worker process
#    and by three (one playback thread each); the ratio of games a second.
# Three runs of each; prints the runs and the medians.
#
#   tools/server/bench_pg.sh [BUILD_DIR] [GAMES] [CLIENTS]    (build, 2000, 50)
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/server/bench_lib.sh
bench_arguments "$@"
source tools/server/local_nginx.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-bench-pg.XXXXXX")
chmod 755 "$work"
processes=()
stop_all() {
  for pid in "${processes[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  stop_local_nginx "$work/nginx"
  processes=()
}
trap 'stop_all; tools/pg/pg_stop.sh "$work/pg"; rm -rf "$work"' EXIT
base=$(HLTAVEC_PG_MAX_CONNECTIONS=400 tools/pg/pg_start.sh "$work/pg")
lease=2
limits=(--key-limit 1000000000 --address-limit 1000000000)

fresh_db() {
  PGOPTIONS=--client-min-messages=warning psql -q "$base" -c "DROP DATABASE IF EXISTS $1 WITH (FORCE)" \
    -c "CREATE DATABASE $1"
  echo "${base%/*}/$1"
}
queue_depth() { psql -Atq "$1" -c "SELECT count(*) FROM jobs"; }

echo "== two servers, three workers, one of each killed"
p99s=() rates=()
for run in 1 2 3; do
  db=$(fresh_db "load$run")
  s1=$(free_port) s2=$(free_port) front=$(free_port)
  start_server "$work/s1.log" --db "$db" --listen "127.0.0.1:$s1" --workers 0 "${limits[@]}"
  server1=$started processes+=("$started")
  start_server "$work/s2.log" --db "$db" --listen "127.0.0.1:$s2" --workers 0 "${limits[@]}"
  processes+=("$started")
  workers=()
  for w in 1 2 3; do
    start_server "$work/w$w.log" --db "$db" --listen none --workers 1 --lease-seconds $lease
    workers+=("$started") processes+=("$started")
  done
  start_local_nginx "$work/nginx" "$front" "$s1" "$s2"
  await 10 "nginx on $front" curl -sf -o /dev/null "http://127.0.0.1:$front/api/v1/health"
  rm -f "$work/acked"
  "$loadgen" --server "http://127.0.0.1:$front" --replays "$replays" --clients "$clients" --games "$games" \
    --hostile 10 --hostile-kinds "$kinds" --run "$run" --acked "$work/acked" >"$work/load.json" &
  load=$!
  third() { [ -f "$work/acked" ] && [ "$(wc -l <"$work/acked")" -ge $((games / 3)) ]; }
  await 600 "a third of the load acknowledged" third
  kill -9 "$server1" "${workers[0]}"
  wait "$server1" "${workers[0]}" 2>/dev/null || true
  at_kill=$(wc -l <"$work/acked")
  wait "$load" || { echo "run $run: unexpected answers: $(cat "$work/load.json")" >&2; exit 1; }
  check=$("$loadgen" --server "http://127.0.0.1:$front" --replays "$replays" --clients "$clients" --hostile 10 \
    --hostile-kinds "$kinds" --run "$run" --check "$work/acked") || { echo "run $run: check failed: $check" >&2; exit 1; }
  left=$(queue_depth "$db")
  [ "$left" = 0 ] || { echo "run $run: $left jobs left" >&2; exit 1; }
  echo "run $run: killed at $at_kill acknowledged; load $(cat "$work/load.json")"
  echo "run $run: check $check"
  p99s+=("$(field "$(cat "$work/load.json")" verified_p99_ms)")
  rates+=("$(field "$(cat "$work/load.json")" judged_per_second)")
  stop_all
done
echo "PostgreSQL, 2 servers + 3 workers, one of each killed: every 201 judged once;" \
  "submit->verified p99 $(median "${p99s[@]}") ms; $(median "${rates[@]}") games judged a second (medians of three)"

echo "== a full queue drained by 1 worker and by 3"
drain() {
  local count=$1 run=$2
  local db
  db=$(fresh_db "drain${count}_$run")
  local port
  port=$(free_port)
  start_server "$work/fill.log" --db "$db" --listen "127.0.0.1:$port" --workers 0 "${limits[@]}"
  processes+=("$started")
  "$loadgen" --server "http://127.0.0.1:$port" --replays "$replays" --clients "$clients" --games "$games" \
    --hostile 0 --run "$run" --no-wait >/dev/null
  [ "$(queue_depth "$db")" = "$games" ] || { echo "the queue holds $(queue_depth "$db"), not $games" >&2; exit 1; }
  local start=$EPOCHREALTIME
  for ((w = 1; w <= count; w++)); do
    start_server "$work/drain$w.log" --db "$db" --listen none --workers 1
    processes+=("$started")
  done
  empty() { [ "$(queue_depth "$db")" = 0 ]; }
  await 600 "the queue drained" empty
  python3 -c "import sys; print(round(int(sys.argv[1]) / (float(sys.argv[3]) - float(sys.argv[2])), 1))" \
    "$games" "$start" "$EPOCHREALTIME"
  stop_all
}
ones=() threes=()
for run in 1 2 3; do
  ones+=("$(drain 1 "$run")")
  threes+=("$(drain 3 "$run")")
  echo "run $run: 1 worker ${ones[-1]} games/s, 3 workers ${threes[-1]} games/s"
done
one=$(median "${ones[@]}") three=$(median "${threes[@]}")
echo "throughput: 1 worker $one games/s, 3 workers $three games/s:" \
  "$(python3 -c "import sys; print(round(float(sys.argv[2]) / float(sys.argv[1]), 2))" "$one" "$three")x (medians of three)"
echo "replays: $replays"
