#!/usr/bin/env bash
# The PostgreSQL the tests share answers on its URL and is run by a user that
# is not root; a second one started and stopped leaves no process and no folder.
set -uo pipefail
tools=$(dirname "$0")/../../../tools/pg
url_file=${HLTAVEC_PG_URL_FILE:-}
if [ -z "$url_file" ] || [ ! -s "$url_file" ]; then
  echo "no PostgreSQL for the tests (its start was skipped or failed)" >&2
  exit 77
fi
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

url=$(cat "$url_file")
[ "$(psql "$url" -Atc 'select 1')" = 1 ] || fail "psql cannot query $url"
dir=$(cat "$(dirname "$url_file")/dir")
pid=$(head -1 "$dir/data/postmaster.pid")
owner=$(ps -o user= -p "$pid")
[ -n "$owner" ] && [ "$owner" != root ] || fail "the postmaster $pid runs as '${owner}'"

state=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-pg-test.XXXXXX")
trap 'rm -rf "$state"' EXIT
second=$("$tools/pg_start.sh" "$state") || fail "a second cluster did not start"
[ "$second" != "$url" ] || fail "the second cluster took the first one's URL"
[ "$(psql "$second" -Atc 'select current_database()')" = hltavec ] || fail "no database hltavec on $second"
second_dir=$(cat "$state/dir")
second_pid=$(head -1 "$second_dir/data/postmaster.pid")
"$tools/pg_stop.sh" "$state" || fail "pg_stop.sh failed"
[ ! -e "$second_dir" ] || fail "pg_stop.sh left $second_dir"
# pg_ctl returns once the pid file is gone; the process may take a moment more to end.
alive() { [ -e "/proc/$1" ] && [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" != Z ]; }
deadline=$((SECONDS + 10))
while alive "$second_pid" && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
! alive "$second_pid" || fail "the postmaster $second_pid still runs"
"$tools/pg_stop.sh" "$state" || fail "stopping a stopped cluster is an error"
[ "$(psql "$url" -Atc 'select 1')" = 1 ] || fail "stopping the second cluster touched the first"
exit $failed
