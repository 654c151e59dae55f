#!/usr/bin/env bash
# Records the replays of tests/session/replay/recorded/ with a build of the
# game: two games in its window, two on its page, and for each the end its
# runner comes to (NAME.end.json: the dump before the window's Quit, without
# its log, world.Passable and world.MapFile). Where the page's game stands when
# its replay was kept, the runner's hero and robots must stand too.
#
#   record_fixtures.sh NATIVE_BUILD_DIR WEB_BUILD_DIR OUT
#
# Run it with the build from before a change that must keep the game's
# behaviour, and copy OUT/*.replay and OUT/*.end.json into the fixtures.
set -euo pipefail
native=$(realpath "${1:?usage: record_fixtures.sh NATIVE_BUILD_DIR WEB_BUILD_DIR OUT}")
web=$(realpath "${2:?usage: record_fixtures.sh NATIVE_BUILD_DIR WEB_BUILD_DIR OUT}")
mkdir -p "${3:?usage: record_fixtures.sh NATIVE_BUILD_DIR WEB_BUILD_DIR OUT}"
out=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
"$here/record_window.sh" "$native/game" "$out"
node "$here/record_page.js" "$web/site" "$root/data" "$out"

run=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-fixtures.XXXXXX")
trap 'rm -rf "$run"' EXIT
for replay in "$out"/*.replay; do
  name=$(basename "$replay" .replay)
  rm -rf "${run:?}"/* && cp -r "$native"/game/{images,maps,sounds,sources} "$run/"
  python3 - "$replay" "$run/played.replay" <<'PY'
import sys
text = open(sys.argv[1], encoding="latin1").read()
quit = text.find("\nmenu Konec1\n")
open(sys.argv[2], "w", encoding="latin1").write((text[:quit + 1] if quit >= 0 else text) + "dump\n")
PY
  (cd "$run" && "$native/game/hltavec-headless" --exe-dir . played.replay) >"$run/dump.json"
  python3 - "$run/dump.json" "$out/$name.end.json" "$out/$name.state.json" <<'PY'
import json, os, sys
dump = json.loads(open(sys.argv[1]).read().splitlines()[-1])
end = {key: dump[key] for key in ("time", "world", "hero", "robots", "window", "table", "modal") if key in dump}
for key in ("Passable", "MapFile"):
    end["world"].pop(key, None)
open(sys.argv[2], "w").write(json.dumps(end, ensure_ascii=False, separators=(",", ":")) + "\n")
if os.path.exists(sys.argv[3]):
    page = json.load(open(sys.argv[3]))
    for key in ("hero", "robots"):
        if page[key] != dump[key]:
            sys.exit(f"{sys.argv[2]}: the runner's {key} is not the page's")
PY
  echo "$name: $(wc -l <"$replay") lines"
done
