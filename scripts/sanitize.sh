#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer and runs it.
# Libraries, test programs, the programs that tests start and the packaged consumer are all
# instrumented. Every report fails the run, also one from a child process whose exit status no
# test looks at: reports go to files, and any file left there is a failure. QUORLAN_WERROR=ON
# makes warnings errors, as CI has them.
#   scripts/sanitize.sh [BUILD_DIR]     (default build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build tests panel remote browser
dir=${1:-build-asan}
jobs=$(nproc)
start=$SECONDS

# The flags are the preset's (CMakePresets.json).
cmake --preset sanitize -B "$dir" -DQUORLAN_WERROR="${QUORLAN_WERROR:-OFF}"
cmake --build "$dir" -j "$jobs"
# The package test configures a build of its own; a fresh CMake build takes these as defaults.
CXXFLAGS=$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "$dir/CMakeCache.txt")
LDFLAGS=$(sed -n 's/^CMAKE_EXE_LINKER_FLAGS:STRING=//p' "$dir/CMakeCache.txt")
export CXXFLAGS LDFLAGS

reports=$PWD/$dir/sanitizer-reports
rm -rf "$reports"
mkdir -p "$reports"
# Some children run as an unprivileged user; they must be able to leave a report too.
chmod 1777 "$reports"
# Not strict_init_order: variables are, as a rule, static objects of other modules, and reach the
# library's registry from their initialisers once the library is initialised.
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1"

status=0
ctest --test-dir "$dir" --output-on-failure -j "$jobs" || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:"
  for report in "$reports"/*; do
    echo "== $report"
    cat "$report"
  done
  status=1
fi
echo "sanitize.sh: $((SECONDS - start)) s, exit $status"
exit $status
