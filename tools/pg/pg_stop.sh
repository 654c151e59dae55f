#!/usr/bin/env bash
# Stops the PostgreSQL that tools/pg/pg_start.sh STATE_DIR started and removes
# its folder and STATE_DIR's notes of it. Stopping one that is not running is
# not an error.
set -uo pipefail
state=${1:?usage: pg_stop.sh STATE_DIR}
bin=${HLTAVEC_PG_BIN:-/usr/lib/postgresql/15/bin}
[ -f "$state/dir" ] || exit 0
dir=$(cat "$state/dir")
case "$dir" in
  */hltavec-pg.*) ;;
  *) echo "not a folder of pg_start.sh: $dir" >&2; exit 1 ;;
esac
if [ -f "$dir/data/postmaster.pid" ]; then
  as_owner=()
  if [ "$(id -u)" -eq 0 ]; then as_owner=(runuser -u "$(stat -c %U "$dir/data")" --); fi
  "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 60 stop >/dev/null ||
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null
fi
rm -rf "$dir"
rm -f "$state/dir" "$state/url"
