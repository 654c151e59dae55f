#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 60) on
# its corpus, which starts from the seeds and grows in tools/fuzz/corpus-NAME/.
# A crash is kept as build-fuzz/artifacts/NAME/crash-*; the run then fails.
#   tools/fuzz/run_fuzzers.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz
fuzz=$root/tools/fuzz
names=(map saved_game hiscores script cursor picture wave replay replay_play submission judge)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHLTAVEC_FUZZ=ON -DHLTAVEC_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "${names[@]/#/fuzz_}" hltavec-headless game_data

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Seeds: the shipped maps, table, cursor and sounds, example scripts and waves
# of every encoding, and a real saves file that the headless runner writes in a
# working directory of its own.
seeds=$build/seeds
rm -rf "$seeds"
for name in "${names[@]}"; do mkdir -p "$seeds/$name"; done
cp "$root"/data/maps/*.map "$seeds/map/"
cp "$root/data/sources/HiScore.dat" "$seeds/hiscores/"
cp "$root/data/images/cursor.cur" "$seeds/cursor/"
cp "$root/data/images/Dot.bmp" "$root/data/images/Life.bmp" "$seeds/picture/"
cp "$root"/data/sounds/*.wav "$fuzz"/seeds/wave/* "$seeds/wave/"
cp "$fuzz"/seeds/script/* "$seeds/script/"
cp "$fuzz"/seeds/saved_game/* "$seeds/saved_game/"
cp "$fuzz"/seeds/replay/* "$seeds/replay/"
cp "$fuzz"/seeds/replay_play/* "$seeds/replay_play/"
cp "$fuzz"/seeds/submission/* "$seeds/submission/"
# The judge's: its table of small replays and the corpus's short games.
cp "$root"/tests/server/judge/replays/*.replay "$root"/tests/server/corpus/bot_two_minutes.replay \
  "$seeds/judge/"
play=$(mktemp -d)
trap 'rm -rf "$play"' EXIT
mkdir -p "$play/sources"
cp -r "$build/game/images" "$play/"
cat >"$play/script" <<'SCRIPT'
key RIGHT
wait 3000
menu Hra11
key DOWN
wait 2000
menu Hra21
key LEFT
wait 1500
menu Hra31
wait 4000
menu Hra41
SCRIPT
(cd "$play" && "$build/game/hltavec-headless" --exe-dir "$build/game" script >/dev/null)
cp "$play/sources/saves.sav" "$seeds/saved_game/fresh.sav"
# Past findings go first, so that a fault come back shows at once.
for name in "${names[@]}"; do
  fixtures=$root/tests/fuzz_regressions/$name
  if [ -d "$fixtures" ]; then cp "$fixtures"/* "$seeds/$name/"; fi
done

# One fuzzer for each core at a time: each still gets its whole SECONDS.
fuzz_one() {
  local name=$1
  local corpus=$fuzz/corpus-$name artifacts=$build/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
                 -artifact_prefix="$artifacts/")
  case $name in
    map) options+=(-max_len=1024 -len_control=0 -dict="$fuzz/map.dict") ;;
    saved_game) options+=(-max_len=8192 -len_control=0) ;;
    picture) options+=(-max_len=4096) ;;
    wave) options+=(-max_len=4096) ;;
    script) options+=(-dict="$fuzz/script.dict") ;;
    replay_play) options+=(-max_len=16384 -dict="$fuzz/replay.dict") ;;
    judge) options+=(-max_len=16384 -dict="$fuzz/replay.dict") ;;
    submission) options+=(-max_len=8192 -dict="$fuzz/submission.dict") ;;
  esac
  "$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$seeds/$name" >"$build/artifacts/$name.log" 2>&1
  echo $? >"$build/artifacts/$name.status"
}
export -f fuzz_one
export build fuzz seeds seconds
mkdir -p "$build/artifacts"
rm -f "$build"/artifacts/*.status
printf '%s\n' "${names[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzz_one {}'

# Reported in the order of names, whatever order they ended in.
failed=()
for name in "${names[@]}"; do
  log=$build/artifacts/$name.log
  artifacts=$build/artifacts/$name
  echo "fuzz_$name: $seconds s"
  if [ "$(cat "$build/artifacts/$name.status" 2>/dev/null)" = 0 ]; then
    grep -E '^stat::number_of_executed_units|cov:' "$log" | tail -n 2 || true
  else
    tail -n 60 "$log"
    echo "fuzz_$name FAILED: the input is in $artifacts/; make it a fixture in tests/fuzz_regressions/$name/"
    failed+=("$name")
  fi
done
echo "fuzz: $((${#names[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzers that found a fault: ${failed[*]}"
  exit 1
fi
