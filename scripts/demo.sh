#!/usr/bin/env bash
# Sets up, builds and runs the demonstration: a value set in one run of quorlan-demo is there
# again in the next. The values are kept in $XDG_CONFIG_HOME/quorlan-demo (else
# ~/.config/quorlan-demo) unless NOXUserSettingPath names another directory. Installs only the
# build group (scripts/setup.sh); the build in build/ leaves the tests and the panel out and holds
# everything that `cmake --install build` installs.
#   scripts/demo.sh                the runs below
#   scripts/demo.sh --serve [PORT] the same build with the web panel (the remote group too), then
#                                  quorlan-demo --serve: open the URL that it prints
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
[ "${1:-}" = --serve ] && serve=1
if [ $serve = 1 ]; then bash scripts/setup.sh build remote; else bash scripts/setup.sh build; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLAN_TESTS=OFF \
  -DQUORLAN_PANEL=OFF >/dev/null
cmake --build build -j "$(nproc)" --target quorlan-demo quorlan-vars
demo=build/bin/quorlan-demo
[ $serve = 1 ] && exec "$demo" --serve "${2:-0}"
run() { echo "\$ quorlan-demo $*"; "$demo" "$@"; echo; }
run
run set Demo.Solver.MaxIterations 250
run set Demo.Output.DumpDirectory "results of today"
echo "# A new process reads the stored values back:"
run
run reset --all
