# Runs nginx with the repo's site (data/server/nginx-hltavec-server.conf) in a
# folder of its own, for tests and benchmarks: only the port it listens on,
# the servers it forwards to and the page's folder differ from the installed
# site. Sourced; needs $source (the repo).
#
#   start_local_nginx DIR PORT SERVER_PORT...    then stop_local_nginx DIR
start_local_nginx() {
  local dir=$1 port=$2
  shift 2
  local upstreams="" p
  for p in "$@"; do upstreams+="    server 127.0.0.1:$p max_fails=1 fail_timeout=2s;\n"; done
  mkdir -p "$dir/site" "$dir/logs"
  sed -e "s|listen 80;|listen 127.0.0.1:$port;|; /listen \[::\]:80;/d" \
    -e "/^    server 127.0.0.1:8090 /c\\$upstreams" -e "/^    #server 127.0.0.1:8091/d" \
    -e "s|root /var/www/hltavec;|root $dir/site;|" \
    "$source/data/server/nginx-hltavec-server.conf" >"$dir/site.conf"
  cat >"$dir/nginx.conf" <<CONF
worker_processes 2;
pid $dir/nginx.pid;
error_log $dir/logs/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path $dir/body;
  proxy_temp_path $dir/proxy;
  include /etc/nginx/mime.types;
  include $dir/site.conf;
}
CONF
  nginx -t -q -p "$dir" -c "$dir/nginx.conf" && nginx -p "$dir" -c "$dir/nginx.conf"
}

stop_local_nginx() {
  [ -f "$1/nginx.pid" ] && kill "$(cat "$1/nginx.pid")" 2>/dev/null
  return 0
}
