#!/usr/bin/env bash
# What the page costs (tools/web/bench.js): size, first picture, renderer CPU.
# Not a test: the figures go into docs/cost.md, "The page".
#
#   tools/web/bench.sh [SITE [PLAY_SECONDS [REFERENCE]]]   SITE defaults to build-web/site;
#   REFERENCE, another build's site, is measured alongside, turn about
set -euo pipefail
cd "$(dirname "$0")/../.."
site=${1:-build-web/site}
[ -f "$site/index.html" ] || {
  echo "no site in $site: ./web.sh build makes it" >&2
  exit 2
}
[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund
exec node tools/web/bench.js "$site" "${2:-10}" ${3:+"$3"}
