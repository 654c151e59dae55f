#!/usr/bin/env bash
# Fails when a source of the Qt-free layers includes a header (or declares a
# class ahead) that it does not use, as include-what-you-use sees it.
#
#   check_includes.sh BUILD_DIR
#
# BUILD_DIR is a native build's folder (it has compile_commands.json). Only
# removals count: what the tool would add is a matter of taste, and its
# advice on Qt's headers and on GoogleTest's is wrong too often to keep at
# zero (and with Qt's table of headers it takes ten times as long), so
# window/, tests/ and every source that includes Qt are left out; web/ is
# built by em++ and not in the native build's list.
set -euo pipefail
build=$(realpath "${1:?usage: check_includes.sh BUILD_DIR}")
cd "$(dirname "$0")/../.."
root=$PWD
[ -f "$build/compile_commands.json" ] || {
  echo "no $build/compile_commands.json: configure the build first" >&2
  exit 2
}
mapfile -t sources < <(python3 - "$build/compile_commands.json" "$root" <<'PY'
import json, sys
root = sys.argv[2] + "/"
layers = ("core/", "app/", "view/", "picture/", "session/", "runner/", "frontend/", "tools/check_maps/", "tools/fuzz/")
files = {e["file"] for e in json.load(open(sys.argv[1]))}
for f in sorted(files):
    if f.startswith(root) and f[len(root):].startswith(layers):
        if "#include <Q" not in open(f, encoding="utf-8").read():
            print(f)
PY
)
report=$(iwyu_tool -p "$build" -j "$(nproc)" "${sources[@]}" -- -Xiwyu --no_fwd_decls 2>&1) || true
unused=$(printf '%s\n' "$report" | awk -v root="$root/" '
  / should remove these lines:$/ { file = $1; sub(root, "", file); removing = 1; next }
  removing && /^- / { sub(/^- /, ""); print file ": " $0; next }
  { removing = 0 }')
if printf '%s\n' "$report" | grep -q "error:"; then
  printf '%s\n' "$report" | grep -A3 "error:" >&2
  echo "include-what-you-use could not read every source" >&2
  exit 1
fi
if [ -n "$unused" ]; then
  printf 'Includes that nothing uses:\n%s\n' "$unused" >&2
  exit 1
fi
echo "No unused include in ${#sources[@]} sources"
