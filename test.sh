#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test.
#
#   ./test.sh         everything, as CI runs it
#   ./test.sh quick   the build and its tests, for the edit–test loop: no
#                     package, no sanitizer build, no fuzzing
set -euo pipefail
cd "$(dirname "$0")"
case "${1:-}" in
  "" | quick) ;;
  *)
    echo "usage: ./test.sh [quick]" >&2
    exit 2
    ;;
esac
tools/setup.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHLTAVEC_TESTS=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# No include that nothing uses, in the layers without Qt.
tools/includes/check_includes.sh build
[ "${1:-}" = quick ] && exit 0

# The Debian package built, checked with lintian, installed, played by a fresh
# user and removed again.
tools/package/test_package.sh build-deb

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer: any
# report fails the run. Leaks are suppressed only in system libraries.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHLTAVEC_SANITIZE=ON -DHLTAVEC_TESTS=ON
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$PWD/tools/fuzz/lsan.supp \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

# Each reader of outside input fuzzed for a minute (clang, libFuzzer).
tools/fuzz/run_fuzzers.sh 60
