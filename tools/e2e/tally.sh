# Shared by run_e2e.sh and tools/package/test_package.sh: each check passes or
# fails, and the run ends with "N passed, M failed". Source it.

passed=0
failed=0

# check NAME COMMAND...: runs COMMAND and counts it under NAME. A failure
# runs check_failed NAME too, if the caller defined it (to show what the
# program under test said before its folder goes).
check() {
  local name=$1
  shift
  if "$@"; then
    echo "PASS $name"
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    failed=$((failed + 1))
    if declare -F check_failed >/dev/null; then check_failed "$name"; fi
  fi
}
