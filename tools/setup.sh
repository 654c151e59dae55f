#!/usr/bin/env bash
# Installs what building (and, with "test", testing) the game needs on Debian 12.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libsdl2-dev
          nlohmann-json3-dev libstb-dev fonts-liberation qt6-translations-l10n qt6-l10n-tools
          libsodium-dev)
# The world table server's PostgreSQL store.
packages+=(libpqxx-dev)
if [ "${1:-}" = test ]; then
  packages+=(libgtest-dev libbenchmark-dev python3 xvfb xauth xdotool imagemagick
             clang libclang-rt-14-dev dpkg-dev file lintian strace emscripten binaryen esbuild chromium
             appstream openbox x11-utils iwyu)
  # The server's tests start a PostgreSQL of their own (tools/pg/) and check its nginx site
  # (curl, and openssl to sign a submission).
  packages+=(postgresql-15 nginx-light curl openssl)
  # The world table's end-to-end test reads the line under the window's picture.
  packages+=(tesseract-ocr)
  # The page's test drives Chromium from Node; a Node from elsewhere brings its own npm.
  command -v npm >/dev/null || packages+=(nodejs npm)
fi
# hltavec-server: its HTTP layer, signatures and the SQLite store.
packages+=(libcpp-httplib-dev libsodium-dev libsqlite3-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
