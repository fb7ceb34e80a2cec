#!/usr/bin/env bash
# run_browser_test.sh APP BUILD_DIR: installs the pinned puppeteer-core with npm ci into the
# build directory when the lock file changed, and runs the browser test with the system's
# Chromium. Nothing is downloaded but the npm packages: puppeteer-core brings no browser.
set -euo pipefail
app=$1
work=$2/browser-test
here=$(cd "$(dirname "$0")" && pwd)

if [ "${QUORLAN_BROWSER:-1}" = 0 ]; then
  echo "remote_browser: skipped: QUORLAN_BROWSER=0"
  exit 77
fi
chromium=${QUORLAN_CHROMIUM:-/usr/bin/chromium}
for tool in node npm "$chromium"; do
  if ! command -v "$tool" >/dev/null; then
    echo "remote_browser: $tool is missing: run 'bash scripts/setup.sh browser'," \
      "or set QUORLAN_BROWSER=0 to skip this test" >&2
    exit 1
  fi
done

mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/installed-lock.json" ||
  [ ! -d "$work/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund \
    --loglevel=error)
  cp "$here/package-lock.json" "$work/installed-lock.json"
fi
NODE_PATH="$work/node_modules" exec node "$here/browser_test.js" "$app" "$chromium" "$work"
