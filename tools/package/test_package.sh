#!/usr/bin/env bash
# Builds the Debian packages, checks them with lintian, installs the game's,
# plays the installed game as a fresh user under Xvfb (tools/e2e/run_e2e.sh
# --system), and removes it again; then the server's package the same way
# (tools/package/server_checks.sh). Needs root, or sudo.
#
#   tools/package/test_package.sh [BUILD_DIR]     (default build-deb)
#
# Ends with "N passed, M failed"; the exit code is 0 only when nothing failed.
set -uo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
build=$(realpath -m "${1:-build-deb}")
player=hltavec-test

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

source tools/e2e/tally.sh
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

tools/setup.sh test || { failed=$((failed + 1)); finish; }

log=$(mktemp -d "${TMPDIR:-/tmp}/hltavec-package.XXXXXX")
cleanup() {
  "${as_root[@]}" userdel -r "$player" >/dev/null 2>&1
  # Qt makes a runtime folder when the session has none.
  "${as_root[@]}" rm -rf "/tmp/runtime-$player"
  rm -rf "$log"
}
trap cleanup EXIT

built() {
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHLTAVEC_PACKAGE=ON \
    -DHLTAVEC_TESTS=OFF >"$log/build.log" 2>&1 &&
    cmake --build "$build" >>"$log/build.log" 2>&1 &&
    rm -f "$build"/hltavec_*.deb "$build"/hltavec-server_*.deb &&
    (cd "$build" && cpack -G DEB) >>"$log/build.log" 2>&1 || {
    tail -40 "$log/build.log" >&2
    return 1
  }
  deb=$(echo "$build"/hltavec_*_amd64.deb)
  [ -f "$deb" ] || { echo "no hltavec_VERSION_amd64.deb in $build" >&2; return 1; }
}
check "cpack -G DEB makes hltavec_VERSION_amd64.deb" built || finish

# Exactly these paths, nothing writable for the players in them.
contents() {
  dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' >"$log/contents"
  local path
  for path in /usr/games/hltavec /usr/share/games/hltavec/images/Life.bmp \
    /usr/share/games/hltavec/images/cursor.cur /usr/share/games/hltavec/maps/level_1.map \
    /usr/share/games/hltavec/sounds/Ham.wav /usr/share/games/hltavec/sources/HiScore.dat \
    /usr/share/applications/org.example.hltavec.desktop \
    /usr/share/metainfo/org.example.hltavec.metainfo.xml \
    /usr/share/icons/hicolor/48x48/apps/hltavec.png \
    /usr/share/man/man6/hltavec.6.gz /usr/share/doc/hltavec/copyright \
    /usr/share/doc/hltavec/changelog.gz; do
    grep -qxF "$path" "$log/contents" || { echo "the package lacks $path" >&2; return 1; }
  done
  if grep -v -e '^/usr/games' -e '^/usr/share' -e '^/usr$' -e '^/$' "$log/contents" >&2; then
    echo "files outside /usr/games and /usr/share" >&2
    return 1
  fi
  if grep -e 'saves\.sav' -e 'hltavec-headless' "$log/contents" >&2; then
    echo "files that belong to a build, not to the package" >&2
    return 1
  fi
}
check "the package holds the program, its data, the desktop entry, metainfo, icons, manual and copyright" contents

# Software centres find the game: the metainfo as the package installs it, with
# the desktop entry it names beside it (no network: the screenshots are not fetched).
appstream_valid() {
  rm -rf "$log/unpacked" && dpkg-deb -x "$deb" "$log/unpacked" &&
    appstreamcli validate-tree --no-net "$log/unpacked/usr" >"$log/appstream.log" 2>&1 ||
    { cat "$log/appstream.log" >&2; return 1; }
}
check "appstreamcli validates the metainfo and finds its desktop entry" appstream_valid

# The dependencies come from the program's libraries (dpkg-shlibdeps), with versions;
# SDL, which the game loads itself, is named by hand.
depends() {
  local line
  line=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $line"
  [[ $line == *"libqt6widgets6 (>="* && $line == *"libsdl2-2.0-0 (>="* && $line == *"libc6 (>="* ]]
}
check "Depends is computed from the program's libraries" depends
check "Section is games" [ "$(dpkg-deb -f "$deb" Section)" = games ]

# lintian refuses nothing for root, but says so; its errors fail, its warnings are listed.
lintian_clean() {
  lintian --fail-on error --display-level ">=warning" "$deb" 2>&1 | grep -v "running with root" >&2
  [ "${PIPESTATUS[0]}" -eq 0 ]
}
check "lintian reports no errors" lintian_clean

# A package left over from an earlier run would make apt keep it.
dpkg-query -W hltavec >/dev/null 2>&1 && "${as_root[@]}" apt-get remove -y -q hltavec >/dev/null
installs() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "$deb" >"$log/apt.log" 2>&1 ||
    { cat "$log/apt.log" >&2; return 1; }
  [ -x /usr/games/hltavec ] && [ -f /usr/share/games/hltavec/sources/HiScore.dat ] &&
    [ -f /usr/share/man/man6/hltavec.6.gz ] && [ -f /usr/share/doc/hltavec/copyright ]
}
check "apt-get install ./hltavec_*.deb installs it" installs || finish

# Shipped read-only: no file of the package is writable by anyone but root.
read_only() {
  local writable
  writable=$(dpkg-query -L hltavec | xargs -d '\n' sh -c \
    'find "$@" -maxdepth 0 \( ! -user root -o -perm /022 \) -print' find)
  [ -z "$writable" ] || { echo "$writable" >&2; return 1; }
}
check "the installed files are root's and read-only for the players" read_only

fresh_user() {
  "${as_root[@]}" userdel -r "$player" >/dev/null 2>&1
  "${as_root[@]}" useradd --create-home --shell /bin/sh "$player" &&
    [ ! -e "$(getent passwd "$player" | cut -d: -f6)/.local/share/hltavec" ]
}
check "a test user $player with a fresh home" fresh_user || finish

# Counted one by one into the totals.
"${as_root[@]}" "$source/tools/e2e/run_e2e.sh" --system "$player" "$build/game/hltavec-headless" |
  tee "$log/e2e.log"
read -r e2e_passed _ e2e_failed _ < <(tail -1 "$log/e2e.log")
if [[ ${e2e_passed:-x} =~ ^[0-9]+$ && ${e2e_failed:-x} =~ ^[0-9]+$ ]]; then
  passed=$((passed + e2e_passed))
  failed=$((failed + e2e_failed))
else
  echo "FAIL the end-to-end run ended without its totals"
  failed=$((failed + 1))
fi

removes() {
  "${as_root[@]}" apt-get remove -y -q hltavec >"$log/apt.log" 2>&1 || { cat "$log/apt.log" >&2; return 1; }
  local path left=0
  while read -r path; do
    case $path in /usr/games/* | /usr/share/games/hltavec* | */hltavec* | */hltavec.*) ;; *) continue ;; esac
    [ -e "$path" ] && { echo "left behind: $path" >&2; left=1; }
  done <"$log/contents"
  [ "$left" -eq 0 ] && ! dpkg-query -W hltavec >/dev/null 2>&1
}
check "apt-get remove hltavec removes every file it installed" removes


source "$source/tools/package/server_checks.sh"

finish
