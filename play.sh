#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHLTAVEC_TESTS=OFF
cmake --build build --target hltavec hltavec-headless
# The game finds its life icon and cursor, and keeps its saves, in the working directory.
cd build/game
exec ./hltavec
