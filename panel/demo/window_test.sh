#!/usr/bin/env bash
# Runs quorlan-panel-demo in the X display that xvfb-run made, clicks the checkbox of
# Demo.Mesh.ShowEdges with real X input, and checks that the change reached the stored-value file
# and that the screenshot shows the panel.
#   window_test.sh DEMO CHECK_SCREENSHOT WORK_DIR
set -euo pipefail
demo=$1 check=$2 work=$3
name=Demo.Mesh.ShowEdges
rm -rf "$work"
mkdir -p "$work/settings"
export NOXUserSettingPath=$work/settings NOXDevelopmentStage=1 LIBGL_ALWAYS_SOFTWARE=1
file=$work/settings/VEKUtDebugVariables.xml
# Under the sanitizers, no leak check: Mesa's driver leaves a few blocks behind, and it is unloaded
# before the check, so its frames cannot be told apart. Memory errors are still reported.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"

"$demo" --screenshot "$work/panel.png" --report "$name" --until-changed "$name" --timeout 30 \
  >"$work/demo.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 200); do
  grep -q '^item ' "$work/demo.out" && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
read -r _ _ x y < <(grep '^item ' "$work/demo.out") || { cat "$work/demo.out"; exit 1; }
window=$(xdotool search --sync --name '^quorlan-panel-demo$' | head -1)
xdotool mousemove --window "$window" "$x" "$y"
sleep 0.3
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1
status=0
wait $pid || status=$?
cat "$work/demo.out"
[ $status = 0 ] || { echo "the demo ended with status $status"; exit 1; }
grep -q "Name=\"$name\"[^>]* Value=\"true\"" "$file" ||
  { echo "$file does not hold the click:"; cat "$file" 2>/dev/null; exit 1; }
"$check" "$work/panel.png"
