#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over the seed corpus in
# fuzz/corpus, then prints the executions per target. What a run adds to the corpus stays in the
# build directory; a crash stops the run, leaves its input in BUILD_DIR/crashes and fails it.
# QUORLAN_WERROR=ON makes warnings errors, as CI has them; QUORLAN_FUZZ_JOBS caps the build's
# parallel jobs on a shared machine.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [BUILD_DIR]     (default 60, build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build reliability remote
seconds=${1:-60}
dir=${2:-build-fuzz}
targets=(fuzz_stored_file fuzz_value_text)

# The library's code gets coverage and the sanitizers; the targets add libFuzzer's main.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# The shared library that the web panel's target loads leaves the sanitizers' functions to the
# program's runtime, which clang links into programs alone: its own "no undefined symbols" is
# lifted here, as these flags come after the library's.
shared_flags=-Wl,-z,undefs
# clang++-14: the reliability group installs clang-14, which has no plain clang++.
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$shared_flags" -DQUORLAN_FUZZ=ON \
  -DQUORLAN_WERROR="${QUORLAN_WERROR:-OFF}" \
  -DQUORLAN_TESTS=OFF -DQUORLAN_EXAMPLES=OFF -DQUORLAN_TOOLS=OFF
# The web panel's request handler, when the web panel is built.
if cmake --build "$dir" --target help | grep -c '\bfuzz_remote_request\b' >/dev/null; then
  targets+=(fuzz_remote_request)
fi
cmake --build "$dir" -j "${QUORLAN_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p "$dir/crashes"
summary=()
status=0
for target in "${targets[@]}"; do
  seeds=fuzz/corpus/${target#fuzz_}
  work=$dir/corpus/${target#fuzz_}
  mkdir -p "$work"
  log=$dir/$target.log
  dictionary=()
  [ -f "fuzz/${target#fuzz_}.dict" ] && dictionary=(-dict="fuzz/${target#fuzz_}.dict")
  # New inputs go to the first directory only: the seed corpus is read, never written.
  if "$dir/bin/$target" -max_total_time="$seconds" -print_final_stats=1 "${dictionary[@]}" \
       -artifact_prefix="$dir/crashes/$target-" "$work" "$seeds" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$target: ${runs:-?} executions in $seconds s, $result")
done
printf '%s\n' "${summary[@]}"
exit $status
