#!/usr/bin/env bash
# Starts a throwaway PostgreSQL 15 in a fresh temporary folder, run by an
# unprivileged user (PostgreSQL refuses root), on a free port of 127.0.0.1,
# with one database; prints its URL and keeps the URL and the folder in STATE.
#
#   tools/pg/pg_start.sh STATE_DIR      stop it with tools/pg/pg_stop.sh STATE_DIR
#
# STATE_DIR/url holds postgresql://hltavec@127.0.0.1:PORT/hltavec. Exits 77 with
# a message when PostgreSQL's programs are not installed (tools/setup.sh test
# installs them), so ctest reports the tests that need it as skipped.
set -euo pipefail
state=${1:?usage: pg_start.sh STATE_DIR}
bin=${HLTAVEC_PG_BIN:-/usr/lib/postgresql/15/bin}
if [ ! -x "$bin/postgres" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL 15 is not installed (no $bin/postgres): skipping what needs it" >&2
  exit 77
fi

# Root runs it as a user of its own, made once; anyone else as themselves.
as_owner=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=${HLTAVEC_PG_USER:-hltavec-pg}
  id -u "$owner" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$owner"
  as_owner=(runuser -u "$owner" --)
fi

mkdir -p "$state"
state=$(realpath "$state")
if [ -f "$state/dir" ] && [ -d "$(cat "$state/dir")" ]; then
  # A cluster left by a run that never stopped it.
  "$(dirname "$0")/pg_stop.sh" "$state" || true
  mkdir -p "$state"
fi
rm -f "$state/url"
dir=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-pg.XXXXXX")
echo "$dir" >"$state/dir"
chmod 755 "$dir"
[ ${#as_owner[@]} -eq 0 ] || chown "$owner" "$dir"

"${as_owner[@]}" "$bin/initdb" -D "$dir/data" -U hltavec --auth=trust --encoding=UTF8 --locale=C.UTF-8 \
  >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Another program may take the port between asking and binding: try again then.
for attempt in 1 2 3 4 5; do
  port=$(free_port)
  if "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start \
    -o "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories=$dir \
        -c max_connections=${HLTAVEC_PG_MAX_CONNECTIONS:-300} -c shared_buffers=64MB \
        -c log_min_messages=warning" >"$dir/pg_ctl.log" 2>&1; then
    break
  fi
  if [ "$attempt" -eq 5 ]; then
    cat "$dir/pg_ctl.log" "$dir/server.log" >&2 2>/dev/null
    exit 1
  fi
done

"${as_owner[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U hltavec hltavec
url="postgresql://hltavec@127.0.0.1:$port/hltavec"
echo "$url" >"$state/url"
echo "$url"
