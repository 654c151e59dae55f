#!/usr/bin/env bash
# Installs what is missing, builds hltavec-server and runs the world table on
# this machine: SQLite in ~/.local/share/hltavec-server/world.db, at
# http://127.0.0.1:8090/, with the page too when ./web.sh build has made it.
# Any options go to the server (./server.sh --listen 0.0.0.0:8090).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHLTAVEC_TESTS=OFF
cmake --build build --target hltavec-server
data=${XDG_DATA_HOME:-$HOME/.local/share}/hltavec-server
mkdir -p "$data"
site=()
if [ -f build-web/site/index.html ]; then site=(--site "$PWD/build-web/site"); fi
exec build/game/hltavec-server --db "sqlite:$data/world.db" "${site[@]}" "$@"
