#!/usr/bin/env bash
# The page in headless chromium, all on 127.0.0.1: GET / to the game's first frame, and
# key-to-paint against a bare WebSocket echo page (bench/page_timing.mjs).
# Usage: [LOADS=20] [KEYS=40] bench/page_timing.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target torvanex torvanex-web >/dev/null
browser=$(command -v chromium || true)
if [ -z "$browser" ] || [ ! -d "$here/web/node_modules/puppeteer-core" ]; then
  echo "no chromium or puppeteer-core here (make deps installs them): the page is not measured"
  exit 0
fi
exec node "$here/bench/page_timing.mjs" "$build/torvanex-web" "$build/torvanex" "$browser"
