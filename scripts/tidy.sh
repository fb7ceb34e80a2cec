#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on the library's own sources: src/, framework/ and
# xmlparser/, with the headers of public/ that they include. Any finding fails the run. Only the
# build's configuration is needed, for its compile_commands.json; nothing is compiled. The
# Windows files are left out: this build does not compile them.
#   scripts/tidy.sh [BUILD_DIR]     (default build-tidy)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build reliability
dir=${1:-build-tidy}
start=$SECONDS
cmake --preset tidy -B "$dir" >/dev/null
files=$(git ls-files 'src/*.cpp' 'framework/*.cpp' 'xmlparser/*.cpp' | grep -v '_windows\.cpp$')
status=0
log=$dir/tidy.log
printf '%s\n' $files | xargs -P "$(nproc)" -n 1 clang-tidy-14 -p "$dir" --quiet >"$log" 2>&1 ||
  status=1
# clang-tidy counts the warnings it suppressed outside our files; only findings are shown.
grep -v '^[0-9]* warnings\? generated\.$' "$log" || true
echo "tidy.sh: $(echo "$files" | wc -l) files, $((SECONDS - start)) s, exit $status"
exit $status
