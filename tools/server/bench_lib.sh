# What the world table's benchmarks share (sourced by tools/server/bench_*.sh
# from the repo's folder).

# bench_arguments [BUILD_DIR] [GAMES] [CLIENTS]: the programs, the load, and
# the replays it sends (the judge's corpus of real replays, tests/server/corpus,
# when there is one, else the random games of tests/server/load).
bench_arguments() {
  source=$PWD
  build=$(realpath "${1:-build}")
  games=${2:-2000}
  clients=${3:-50}
  server=$build/game/hltavec-server
  loadgen=$build/tools/server/hltavec-loadgen
  # HLTAVEC_BENCH_REPLAYS: another folder of replays with "# final score" lines.
  replays=${HLTAVEC_BENCH_REPLAYS:-$source/tests/server/load}
  if [ -z "${HLTAVEC_BENCH_REPLAYS:-}" ] && compgen -G "$source/tests/server/corpus/*.replay" >/dev/null; then
    replays=$source/tests/server/corpus
  fi
  # The hostile kinds sent (hltavec-loadgen --hostile-kinds); all by default.
  kinds=${HLTAVEC_BENCH_HOSTILE_KINDS:-bad-signature,damaged,shot,raised-claim}
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# await SECONDS WHAT COMMAND...: polls until COMMAND succeeds.
await() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || { echo "$what not within ${seconds}s" >&2; return 1; }
    sleep 0.02
  done
}

# start_server LOG ARGS...: hltavec-server in the background, returned once it
# listens (or at once with --listen none); its pid in $started.
start_server() {
  local log=$1
  shift
  "$server" "$@" >"$log" 2>&1 &
  started=$!
  case " $* " in *" --listen none "*) return 0 ;; esac
  await 30 "$log: listening on" grep -q "^listening on" "$log"
}

# median A B C
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }

# field JSON NAME: a number of the load generator's summary.
field() { python3 -c 'import json, sys; print(json.loads(sys.argv[1])[sys.argv[2]])' "$1" "$2"; }
