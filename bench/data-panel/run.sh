#!/usr/bin/env bash
# Data panel: filter, statistics and players compute on the stand-in's long
# demo match, opening a set tab, expanding all its points and scrolling them,
# in the desktop program and in Chromium side by side. The stand-in takes its
# default port, as the built UI expects, so no end-to-end suite may run at the
# same time; needs `make build`.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"

command -v xvfb-run >/dev/null 2>&1 || { echo "data-panel bench: xvfb-run is missing (make deps)" >&2; exit 1; }
for built in "$top/build/host/rallyscope" "$top/web/dist/index.html"; do
  [ -e "$built" ] || { echo "data-panel bench: $built is missing (make build)" >&2; exit 1; }
done

xvfb-run -a -s "-screen 0 1600x1000x24" node "$top/bench/data-panel/bench.mjs" "$@"
