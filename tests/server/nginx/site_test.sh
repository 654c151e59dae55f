#!/usr/bin/env bash
# The repo's nginx site in front of two real hltavec-servers on one SQLite
# file: the API and the page answer on one origin, a body over nginx's cap is
# 413 from nginx, a client cannot choose its address for the limits, and with
# one server killed every request still reaches the other.
#
#   site_test.sh SERVER        (exit 77 when nginx is not installed)
set -uo pipefail
server=$1
source=$(realpath "$(dirname "$0")/../../..")
command -v nginx >/dev/null || { echo "nginx is not installed: skipped" >&2; exit 77; }
source "$source/tools/server/local_nginx.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-nginx.XXXXXX")
chmod 755 "$work"
pids=()
cleanup() {
  stop_local_nginx "$work/nginx"
  for pid in "${pids[@]}"; do
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
await() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.02
  done
}

ports=()
for n in 1 2; do
  port=$(free_port)
  "$server" --db "sqlite:$work/world.db" --listen "127.0.0.1:$port" --workers 1 --trust-proxy \
    --address-limit 2 --key-limit 1000 >"$work/server$n.log" 2>&1 &
  pids+=($!)
  ports+=("$port")
  await 30 grep -q "^listening on" "$work/server$n.log" || { cat "$work/server$n.log" >&2; exit 1; }
done
front=$(free_port)
start_local_nginx "$work/nginx" "$front" "${ports[@]}" || { echo "nginx did not start" >&2; exit 1; }
echo "<title>Hltavec</title>" >"$work/nginx/site/index.html"
url="http://127.0.0.1:$front"
await 10 curl -sf -o /dev/null "$url/api/v1/health" || { cat "$work/nginx/logs/error.log" >&2; exit 1; }

[ "$(curl -s "$url/api/v1/health" | python3 -c 'import json, sys; print(json.load(sys.stdin)["ok"])')" = True ] ||
  fail "health through nginx"
curl -s "$url/" | grep -q "<title>Hltavec</title>" || fail "the page is not served at /"
[ "$(curl -s -o /dev/null -w '%{http_code}' "$url/metrics")" = 200 ] || fail "/metrics from this machine"

# Over nginx's cap: nginx answers, the servers never see it.
big=$(curl -s -o /dev/null -w '%{http_code}' -H 'Content-Type: application/json' \
  --data-binary @<(head -c 5000000 /dev/zero | tr '\0' 'x') "$url/api/v1/games")
[ "$big" = 413 ] || fail "a 5 MB body answered $big, not 413"

# Limits per address count the address nginx saw: a client that sends its own
# X-Forwarded-For does not become another address (the site replaces it).
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
key=$(openssl pkey -in "$work/key.pem" -pubout -outform DER | tail -c 32 | base64 -w0)
submit() {
  local replay="# Hltavec replay 1
# date: 2027-01-01 00:00:0$1
wait 1000
"
  printf '%s' "$replay" >"$work/replay"
  local sig
  sig=$(openssl pkeyutl -sign -inkey "$work/key.pem" -rawin -in "$work/replay" | base64 -w0)
  python3 -c 'import json, sys; print(json.dumps({"replay": open(sys.argv[1]).read(), "name": "A", "key": sys.argv[2], "sig": sys.argv[3]}))' \
    "$work/replay" "$key" "$sig" >"$work/body"
  curl -s -o /dev/null -w '%{http_code}' -H "X-Forwarded-For: 192.0.2.$1" -H 'Content-Type: application/json' \
    --data-binary @"$work/body" "$url/api/v1/games"
}
codes="$(submit 1) $(submit 2) $(submit 3)"
[ "$codes" = "201 201 429" ] || fail "three submissions that each claimed another address answered $codes, not 201 201 429"

# One server gone: nginx passes its requests on to the other.
kill -9 "${pids[0]}"
wait "${pids[0]}" 2>/dev/null
bad=0
for i in $(seq 1 10); do
  [ "$(curl -s -o /dev/null -w '%{http_code}' "$url/api/v1/boards/main")" = 200 ] || bad=$((bad + 1))
  # Sent again, a stored game is answered whatever the limits say.
  [ "$(submit 1)" = 201 ] || bad=$((bad + 1))
done
[ "$bad" = 0 ] || fail "$bad of 20 requests failed with one server killed"
exit $failed
