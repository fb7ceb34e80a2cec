#!/usr/bin/env bash
# Sets up, builds and runs the demonstration: a value set in one run of quorlan-demo is there
# again in the next. The values are kept in $XDG_CONFIG_HOME/quorlan (else ~/.config/quorlan)
# unless NOXUserSettingPath names another directory.
set -euo pipefail
cd "$(dirname "$0")/.."
QUORLAN_WINDOWS=0 bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quorlan-demo
demo=build/bin/quorlan-demo
run() { echo "\$ quorlan-demo $*"; "$demo" "$@"; echo; }
run
run set Demo.Solver.MaxIterations 250
run set Demo.Output.DumpDirectory "results of today"
echo "# A new process reads the stored values back:"
run
run reset --all
