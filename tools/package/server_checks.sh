# The server's package, hltavec-server_VERSION_amd64.deb, built by the same
# cpack -G DEB as the game's: sourced by tools/package/test_package.sh after the
# game's checks (it needs $build, $log, $source, $as_root and check from there).
server_deb=$(echo "$build"/hltavec-server_*_amd64.deb)

server_built() { [ -f "$server_deb" ] || { echo "no hltavec-server_VERSION_amd64.deb in $build" >&2; return 1; }; }
check "cpack -G DEB makes hltavec-server_VERSION_amd64.deb beside the game's" server_built || return 0

server_contents() {
  dpkg-deb -c "$server_deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$log/server-contents"
  local path
  for path in /usr/bin/hltavec-server /usr/bin/hltavec-judge /lib/systemd/system/hltavec-server.service \
    /etc/default/hltavec-server /etc/nginx/sites-available/hltavec-server \
    /usr/share/man/man8/hltavec-server.8.gz /usr/share/man/man8/hltavec-judge.8.gz \
    /usr/share/doc/hltavec-server/copyright \
    /usr/share/doc/hltavec-server/changelog.gz /usr/share/doc/hltavec-server/world-table-operations.md; do
    grep -qxF "$path" "$log/server-contents" || { echo "the server's package lacks $path" >&2; return 1; }
  done
  if grep -e '/usr/games' -e '/usr/share/games' "$log/server-contents" >&2; then
    echo "the game's files in the server's package" >&2
    return 1
  fi
  # What dpkg keeps of the administrator's edits.
  dpkg-deb --ctrl-tarfile "$server_deb" | tar -xO ./conffiles >"$log/conffiles" &&
    grep -qxF /etc/default/hltavec-server "$log/conffiles" &&
    grep -qxF /etc/nginx/sites-available/hltavec-server "$log/conffiles"
}
check "the server's package holds the server, its judge, unit, settings, nginx site, manual; settings and site are conffiles" server_contents

# Nothing of Qt or SDL: the server is built without them.
server_depends() {
  local line
  line=$(dpkg-deb -f "$server_deb" Depends)
  echo "$line" | grep -q 'libsodium' && echo "$line" | grep -q 'libpqxx' &&
    ! echo "$line" | grep -qi -e 'qt' -e 'sdl' || { echo "Depends: $line" >&2; return 1; }
}
check "the server's package depends on libsodium and libpqxx, nothing of Qt or SDL" server_depends

server_lintian() {
  lintian --fail-on error "$server_deb" >"$log/server-lintian.log" 2>&1 || { cat "$log/server-lintian.log" >&2; return 1; }
}
check "lintian reports no errors on the server's package" server_lintian

dpkg-query -W hltavec-server >/dev/null 2>&1 && "${as_root[@]}" apt-get purge -y -q hltavec-server >/dev/null
server_installs() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "$server_deb" >"$log/apt-server.log" 2>&1 ||
    { cat "$log/apt-server.log" >&2; return 1; }
  [ -x /usr/bin/hltavec-server ] && [ -x /usr/bin/hltavec-judge ] && [ -f /etc/default/hltavec-server ]
}
check "apt-get install ./hltavec-server_*.deb installs it" server_installs || return 0

# systemd checks the unit as installed (the machine need not run systemd).
unit_valid() {
  systemd-analyze verify /lib/systemd/system/hltavec-server.service >"$log/unit.log" 2>&1 ||
    { cat "$log/unit.log" >&2; return 1; }
}
check "systemd-analyze verifies the installed unit" unit_valid

# The installed server as an unprivileged user, with the unit's options:
# it judges games with the installed judge.
installed_server_judges() {
  local folder port pid ok=0
  folder=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-server-package.XXXXXX")
  chmod 777 "$folder"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "${as_root[@]}" runuser -u nobody -- /usr/bin/hltavec-server --db "sqlite:$folder/world.db" \
    --listen "127.0.0.1:$port" --workers 2 --key-limit 1000 --address-limit 1000 >"$folder/server.log" 2>&1 &
  pid=$!
  local deadline=$((SECONDS + 30))
  until grep -q "^listening on" "$folder/server.log"; do
    [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  "$build/tools/server/hltavec-loadgen" --server "http://127.0.0.1:$port" --replays "$source/tests/server/load" \
    --clients 4 --games 40 --timeout-s 60 >"$folder/load.json" && ok=1
  "${as_root[@]}" pkill -TERM -P "$pid" 2>/dev/null
  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$ok" = 1 ] || cat "$folder/server.log" "$folder/load.json" >&2
  "${as_root[@]}" rm -rf "$folder"
  [ "$ok" = 1 ]
}
check "the installed server, run by nobody, judges a load of 40 games (a tenth hostile) as expected" installed_server_judges

server_purges() {
  "${as_root[@]}" apt-get purge -y -q hltavec-server >"$log/apt-server.log" 2>&1 ||
    { cat "$log/apt-server.log" >&2; return 1; }
  local path left=0
  while read -r path; do
    case $path in */hltavec-server* | */hltavec-judge) [ -e "$path" ] && { echo "left behind: $path" >&2; left=1; } ;; esac
  done <"$log/server-contents"
  [ "$left" -eq 0 ] && ! dpkg-query -W hltavec-server >/dev/null 2>&1
}
check "apt-get purge hltavec-server removes its files, conffiles included" server_purges
