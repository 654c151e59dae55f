#!/usr/bin/env bash
# Lighthouse as an outside judge of the page: the built site on a local server
# that sends gzip and cache headers as a host would (tools/web/host.js), in
# Debian's Chromium, mobile (the default) and desktop; the median of RUNS runs
# of each. Not a test: the figures go into docs/cost.md, "The page".
#
#   tools/web/lighthouse.sh [SITE [RUNS]]   SITE defaults to build-web/site, RUNS to 3
set -euo pipefail
cd "$(dirname "$0")/../.."
site=${1:-build-web/site}
[ -f "$site/index.html" ] || {
  echo "no site in $site: ./web.sh build makes it" >&2
  exit 2
}
[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund
export CHROME_PATH=${CHROMIUM:-/usr/bin/chromium}
exec node tools/web/lighthouse.js "$site" "${2:-3}"
