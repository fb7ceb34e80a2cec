#!/usr/bin/env bash
# Measures Quorlan against gflags and Abseil flags and writes docs/benchmarks.md, with its chart
# docs/benchmarks.svg.
#
#   scripts/bench.sh           the full comparison, N = 100, 1,000, 10,000 and 100,000
#   scripts/bench.sh --smoke   builds the benchmarks and runs every one once, briefly, for N = 100;
#                              the report goes to the build directory and no timing is judged
#
# The build lives in build-bench/ (QUORLAN_BENCH_BUILD to change it). Missing Debian packages
# are installed first, through scripts/setup.sh. QUORLAN_WERROR=ON makes warnings errors, as CI
# has them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=full
if [ "${1:-}" = --smoke ]; then
  mode=smoke
elif [ $# -gt 0 ]; then
  echo "usage: $0 [--smoke]" >&2
  exit 2
fi

QUORLAN_WINDOWS=0 QUORLAN_RELIABILITY=0 bash scripts/setup.sh \
  libbenchmark-dev libgflags-dev libabsl-dev python3 gnuplot-nox

build=${QUORLAN_BENCH_BUILD:-$root/build-bench}
if [ $mode = full ]; then
  sizes=(100 1000 10000 100000)
  results=$build/bench-results
  markdown=$root/docs/benchmarks.md
  svg=$root/docs/benchmarks.svg
  # Five repetitions of each benchmark, shuffled among the others so that a passing load on the
  # machine falls on all systems alike; the median is reported.
  bench_args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
              --benchmark_enable_random_interleaving=true --benchmark_min_time=0.2)
  # A save at N = 100,000 takes a fifth of a second and waits for the disk: a second per
  # repetition gives its median a few iterations to stand on.
  save_args=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true
             --benchmark_enable_random_interleaving=true --benchmark_min_time=1)
  # Start-up rounds: many where the start-up read per value is a small difference of two
  # processes, fewer where one gflags run takes seconds.
  rounds_for() { case $1 in 100|1000) echo 61 ;; 10000) echo 21 ;; *) echo 7 ;; esac; }
  # The web panel: three runs of each, and 300 edits timed in each.
  remote_runs=3
  remote_args=(--edits=300 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
               --benchmark_min_time=0.5)
else
  sizes=(100)
  results=$build/bench-smoke
  markdown=$results/benchmarks.md
  svg=$results/benchmarks.svg
  bench_args=(--benchmark_min_time=0.01)
  save_args=("${bench_args[@]}")
  rounds_for() { echo 1; }
  remote_runs=1
  remote_args=(--edits=20 --benchmark_min_time=0.01)
fi
command="scripts/bench.sh${1:+ $1}"

start=$(date +%s)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLAN_BENCHMARKS=ON \
  -DQUORLAN_WERROR="${QUORLAN_WERROR:-OFF}" \
  -DQUORLAN_TESTS=OFF -DQUORLAN_EXAMPLES=OFF -DQUORLAN_TOOLS=OFF \
  "-DQUORLAN_BENCH_SIZES=$(IFS=';'; echo "${sizes[*]}")" >/dev/null
targets=(bench_heap bench_startup startup_empty)
for n in "${sizes[@]}"; do
  targets+=("bench_operations_$n" "startup_quorlan_$n" "startup_gflags_$n" "startup_absl_$n")
done
# The Dear ImGui panel's frame times, a section of their own, when the panel is built.
panel=no
if cmake --build "$build" --target help | grep -c '\bbench_panel\b' >/dev/null; then
  panel=yes
  targets+=(bench_panel)
fi
# The web panel's requests and edit latency, a section of their own, when the web panel is built.
remote=no
if cmake --build "$build" --target help | grep -c '\bbench_remote\b' >/dev/null; then
  remote=yes
  targets+=(bench_remote)
fi
# QUORLAN_BENCH_JOBS caps the build's parallel jobs on a shared machine.
cmake --build "$build" -j "${QUORLAN_BENCH_JOBS:-$(nproc)}" --target "${targets[@]}"
built=$(date +%s)

bin=$build/bin
lib=$build/lib
rm -rf "$results"
mkdir -p "$results"
scratch=$(mktemp -d /tmp/quorlan-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# Persistence is off unless a command sets these itself.
unset NOXDevelopmentStage NOXUserSettingPath
# Applications start with 50 to 100 environment variables, and every getenv walks them: the
# measured processes get at least 64, the same for every system.
padding=0
while [ "$(env | wc -l)" -lt 64 ]; do
  padding=$((padding + 1))
  export "BENCH_ENVIRONMENT_$padding=a value of ordinary length, $padding"
done

for n in "${sizes[@]}"; do
  echo "== N = $n"
  mkdir -p "$scratch/save-$n" "$scratch/store-$n" "$scratch/nostore-$n"
  # The values to read at start-up: N non-default values, written once, checked once.
  "$bin/startup_quorlan_$n" --write "$scratch/store-$n"
  "$bin/startup_gflags_$n" --write "$scratch/gflags-$n.flags"
  "$bin/startup_absl_$n" --write "$scratch/absl-$n.flags"
  store=(NOXDevelopmentStage=1 "NOXUserSettingPath=$scratch/store-$n")
  env "${store[@]}" "$bin/startup_quorlan_$n" --check
  "$bin/startup_gflags_$n" --check "$scratch/gflags-$n.flags"
  "$bin/startup_absl_$n" --check "$scratch/absl-$n.flags"

  BENCH_STORE_DIR=$scratch/store-$n "$bin/bench_operations_$n" "${bench_args[@]}" \
    --benchmark_filter='^(lookup|set_|read|list)' \
    --benchmark_out="$results/operations_$n.json" --benchmark_out_format=json
  BENCH_SAVE_DIR=$scratch/save-$n "$bin/bench_operations_$n" "${save_args[@]}" \
    --benchmark_filter='^save' \
    --benchmark_out="$results/operations_${n}_save.json" --benchmark_out_format=json
  rm -rf "$scratch/save-$n"

  for system in quorlan gflags absl; do
    "$bin/bench_heap" "$system" "$lib/libbench_vars_${system}_$n.so"
  done | tee "$results/heap_$n.jsonl"

  # With the file, in the development stage without one (the read per value is the difference),
  # and with persistence off; the peers with their flags file and with nothing to read.
  "$bin/bench_startup" "$(rounds_for "$n")" \
    empty: "$bin/startup_empty" -- \
    quorlan: "${store[@]}" "$bin/startup_quorlan_$n" -- \
    quorlan-nofile: NOXDevelopmentStage=1 "NOXUserSettingPath=$scratch/nostore-$n" \
      "$bin/startup_quorlan_$n" -- \
    quorlan-off: "$bin/startup_quorlan_$n" -- \
    gflags: "$bin/startup_gflags_$n" "$scratch/gflags-$n.flags" -- \
    gflags-off: "$bin/startup_gflags_$n" --declare-only -- \
    absl: "$bin/startup_absl_$n" "$scratch/absl-$n.flags" -- \
    absl-off: "$bin/startup_absl_$n" --declare-only | tee "$results/startup_$n.jsonl"
done
finished=$(date +%s)

python3 scripts/bench_report.py "$results" "$markdown" "$svg" "$command" \
  "$((built - start))" "$((finished - built))"
if [ $panel = yes ]; then
  panel_sizes=()
  for n in "${sizes[@]}"; do
    if [ "$n" -le 10000 ]; then panel_sizes+=("$n"); fi
  done
  { echo; "$bin/bench_panel" "$([ $mode = full ] && echo 500 || echo 10)" "${panel_sizes[@]}"; } \
    >>"$markdown"
fi
if [ $remote = yes ]; then
  remote_sizes=()
  for n in "${sizes[@]}"; do
    if [ "$n" -le 10000 ]; then remote_sizes+=("$n"); fi
  done
  "$bin/bench_remote" "${remote_args[@]}" "${remote_sizes[@]}" \
    --benchmark_out="$results/remote.json" --benchmark_out_format=json
  { echo; python3 scripts/bench_report.py --remote "$results/remote.json" "$remote_runs"; } \
    >>"$markdown"
fi
echo "Wrote $markdown and $svg (build $((built - start)) s, measurements $((finished - built)) s)"
