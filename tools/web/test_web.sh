#!/usr/bin/env bash
# The page built with Emscripten and played in headless Chromium: against the
# runner of a native build (tools/web/test_page.js), as a player has it
# (tools/web/test_player.js), on every screen and by the keyboard alone
# (tools/web/test_screens.js), its replays against the runner
# (tools/web/test_replays.js), kept for play offline (tools/web/test_offline.js),
# its world table against a real hltavec-server (tools/web/test_world.js),
# the player's key as the window's recovery codes and the board of the map
# played (tools/web/test_world_key.js), and the ghost raced (tools/web/test_ghost.js),
# the world's best too (tools/web/test_ghost_world.js).
#
#   test_web.sh NATIVE_BUILD_DIR [SCREENSHOT]
#
# Skipped (exit 77) when emcc, Chromium or npm is missing; ./test.sh installs them.
set -euo pipefail
native=$(realpath "${1:?usage: test_web.sh NATIVE_BUILD_DIR [SCREENSHOT]}")
cd "$(dirname "$0")/../.."
for tool in emcmake chromium npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (tools/setup.sh test installs it)"
    exit 77
  fi
done
# The test's packages as the lock file has them, fetched again only when it changed.
[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund
HLTAVEC_BUILD=$native HLTAVEC_WEB_BUILD=$native-web ./web.sh build
status=0
node tools/web/test_page.js "$native-web/site" "$native/game/hltavec-headless" data \
  tools/dumps/scripts "${2:-}" || status=1
node tools/web/test_player.js "$native-web/site" data || status=1
node tools/web/test_screens.js "$native-web/site" || status=1
node tools/web/test_replays.js "$native-web/site" "$native/game/hltavec-headless" data \
  tools/dumps/scripts || status=1
node tools/web/test_offline.js "$native-web/site" || status=1
node tools/web/test_world.js "$native-web/site" "$native/game/hltavec-server" "$native/game/hltavec-headless" \
  data || status=1
node tools/web/test_world_key.js "$native-web/site" "$native/game/hltavec-server" "$native/tests/hltavec_world_code" \
  data || status=1
node tools/web/test_ghost.js "$native-web/site" data || status=1
node tools/web/test_ghost_world.js "$native-web/site" "$native/game/hltavec-server" "$native/game/hltavec-headless" \
  data || status=1
exit $status
