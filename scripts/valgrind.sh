#!/usr/bin/env bash
# Runs the test suite's programs under valgrind's memcheck, the processes they start included,
# and reports how long that took. Any error, or any memory definitely lost, fails the run.
# Left out: kill_test, which kills its children within milliseconds of their start, long before a
# program under valgrind gets anywhere. QUORLAN_WERROR=ON makes warnings errors, as CI has them.
#   scripts/valgrind.sh [BUILD_DIR]     (default build-valgrind)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build tests panel remote browser reliability
dir=${1:-build-valgrind}
jobs=$(nproc)
start=$SECONDS

logs=$(realpath -m "$dir")/valgrind-logs
# CTest puts the emulator in front of every test program, and the demonstration and package
# tests in front of the programs they run.
emulator="valgrind;--error-exitcode=1;--leak-check=full;--errors-for-leak-kinds=definite"
# No gdbserver: its files in /tmp, made before a child becomes another user, would stop it.
emulator+=";--trace-children=yes;--child-silent-after-fork=yes;--vgdb=no;--log-file=$logs/%p.log"
cmake --preset valgrind -B "$dir" "-DCMAKE_CROSSCOMPILING_EMULATOR=$emulator" \
  -DQUORLAN_WERROR="${QUORLAN_WERROR:-OFF}"
cmake --build "$dir" -j "$jobs"
built=$SECONDS

rm -rf "$logs"
mkdir -p "$logs"
# Some children run as an unprivileged user; their logs go here too.
chmod 1777 "$logs"

status=0
ctest --test-dir "$dir" --output-on-failure -j "$jobs" -E '^kill_test$' || status=$?
# A child's errors make only that child fail, which not every test looks at: read every log.
failed=$(grep -l -E 'ERROR SUMMARY: [1-9]' "$logs"/*.log || true)
if [ -n "$failed" ]; then
  for log in $failed; do
    echo "== $log"
    cat "$log"
  done
  status=1
fi
echo "valgrind.sh: $(ls "$logs" | wc -l) processes checked; build $((built - start)) s," \
     "tests $((SECONDS - built)) s; exit $status"
exit $status
