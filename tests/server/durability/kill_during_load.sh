#!/usr/bin/env bash
# Nothing acknowledged is lost: hltavec-server is killed with SIGKILL in the
# middle of a load (submissions answered, games in playback, jobs queued),
# started again on the same database, and every game it had answered 201 for
# ends judged once, as its replay deserves, and is the same game when sent again.
# On PostgreSQL a process that only plays back is killed with it and not
# started again: the jobs it held are taken by the others once their lease ends.
#
#   kill_during_load.sh sqlite|postgresql SERVER LOADGEN REPLAYS_DIR [HOSTILE_KINDS]
#
# HOSTILE_KINDS: hltavec-loadgen's --hostile-kinds for the tenth that is hostile.
#
# PostgreSQL: the one the tests share (HLTAVEC_PG_URL_FILE); exit 77 without it.
set -uo pipefail
store=$1 server=$2 loadgen=$3 replays=$4 kinds=${5:-bad-signature,damaged,shot,raised-claim}
work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-kill.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; tail -5 "$log" >&2; done
  exit 1
}

case $store in
  sqlite) db="sqlite:$work/world.db" ;;
  postgresql)
    url_file=${HLTAVEC_PG_URL_FILE:-}
    [ -n "$url_file" ] && [ -s "$url_file" ] || { echo "no PostgreSQL for the tests" >&2; exit 77; }
    base=$(cat "$url_file")
    name="kill_$$"
    PGOPTIONS=--client-min-messages=warning psql -q "$base" -c "DROP DATABASE IF EXISTS $name WITH (FORCE)" \
      -c "CREATE DATABASE $name" || fail "no database"
    db="${base%/*}/$name"
    ;;
  *) echo "usage: kill_during_load.sh sqlite|postgresql SERVER LOADGEN REPLAYS_DIR" >&2; exit 2 ;;
esac
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# Polls until the condition holds; the deadline is only against a hang.
await() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what not within ${seconds}s"
    sleep 0.02
  done
}
start_server() {
  # A short lease: the jobs the killed server held come back within a second.
  "$server" --db "$db" --listen "127.0.0.1:$port" --workers 2 --lease-seconds 1 \
    --key-limit 1000000 --address-limit 1000000 >"$work/server$1.log" 2>&1 &
  server_pid=$!
  pids+=("$server_pid")
  await 30 "the server's 'listening on'" listening "$1"
}
listening() {
  kill -0 "$server_pid" 2>/dev/null || fail "the server ended: $(cat "$work/server$1.log")"
  grep -q "^listening on" "$work/server$1.log"
}
acked() { [ -f "$work/acked" ] && wc -l <"$work/acked" || echo 0; }
enough_acked() { [ "$(acked)" -ge "$1" ]; }

start_server 1
if [ "$store" = postgresql ]; then
  "$server" --db "$db" --listen none --workers 1 --lease-seconds 1 >"$work/worker.log" 2>&1 &
  worker_pid=$!
  pids+=("$worker_pid")
  await 30 "the worker's start" grep -q "working without a listener" "$work/worker.log"
fi
"$loadgen" --server "http://127.0.0.1:$port" --replays "$replays" --clients 12 --games 240 --hostile 10 \
  --hostile-kinds "$kinds" --acked "$work/acked" --timeout-s 120 >"$work/load.json" 2>"$work/load.log" &
load_pid=$!
pids+=("$load_pid")

await 60 "80 acknowledged submissions" enough_acked 80
kill -0 "$load_pid" 2>/dev/null || fail "the load ended before the kill"
kill -9 "$server_pid" ${worker_pid:+"$worker_pid"}
wait "$server_pid" ${worker_pid:+"$worker_pid"} 2>/dev/null
at_kill=$(acked)
start_server 2

wait "$load_pid"
load_status=$?
[ "$load_status" -eq 0 ] || fail "the load saw answers it did not expect: $(cat "$work/load.json")"
[ "$at_kill" -lt "$(acked)" ] || fail "nothing was acknowledged after the restart"

"$loadgen" --server "http://127.0.0.1:$port" --replays "$replays" --clients 12 --hostile 10 \
  --hostile-kinds "$kinds" --check "$work/acked" --timeout-s 60 >"$work/check.json" 2>"$work/check.log" ||
  fail "an acknowledged game is missing, judged wrong or not the same game again: $(cat "$work/check.json")"

# And in the database itself: no game left queued, no job left over, each replay once.
case $store in
  sqlite) query() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$work/world.db" "$1"; } ;;
  postgresql) query() { psql -Atq "$db" -c "$1"; } ;;
esac
[ "$(query "SELECT count(*) FROM jobs")" = 0 ] || fail "jobs left in the queue"
[ "$(query "SELECT count(*) FROM games WHERE status = 'queued'")" = 0 ] || fail "games left queued"
[ "$(query "SELECT count(*) - count(DISTINCT replay_sha256) FROM games")" = 0 ] || fail "a replay stored twice"
acknowledged=$(awk '{ print $2 }' "$work/acked" | sort -u | wc -l)
stored=$(query "SELECT count(*) FROM games")
[ "$stored" -ge "$acknowledged" ] || fail "$acknowledged acknowledged but $stored stored"
echo "killed at $at_kill acknowledged; $acknowledged acknowledged in all, $stored stored, all judged once"
[ "$store" = sqlite ] || psql -q "$base" -c "DROP DATABASE IF EXISTS $name WITH (FORCE)"
