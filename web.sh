#!/usr/bin/env bash
# The game in the browser.
#
#   ./web.sh build        builds the static site into build-web/site/
#   ./web.sh [--port N]   builds it and serves it at http://127.0.0.1:8080/ (or port N)
#
# HLTAVEC_BUILD names the native build whose tools generate the texts and the
# strip's letters (build), HLTAVEC_WEB_BUILD the page's build (build-web).
set -euo pipefail
cd "$(dirname "$0")"
usage="usage: ./web.sh [build | --port N]"
port=8080
serve=1
case "${1:-}" in
  build) serve=0 ;;
  --port) port=${2:?$usage} ;;
  "") ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac

native=$(realpath -m "${HLTAVEC_BUILD:-build}")
web=${HLTAVEC_WEB_BUILD:-build-web}
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$native" -j2 --target hltavec_picture hltavec_view packed_waves
# Debian's emscripten finds acorn only there under a Node of its own.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHLTAVEC_WEB=ON \
  -DHLTAVEC_GENERATED="$native/generated" >/dev/null
cmake --build "$web" -j2
echo "The site: $web/site/"
[ "$serve" = 1 ] || exit 0
echo "Serving http://127.0.0.1:$port/ (Ctrl+C ends)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$web/site" "$port"
