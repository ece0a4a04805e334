#!/usr/bin/env bash
# Analytics: the stand-in's answers for the full-season edition over HTTP, and
# the leaderboard of every player of that season in the desktop program's web
# view and in Chromium. The stand-in takes its default port, as the built UI
# expects, so no end-to-end suite may run at the same time; needs `make build`.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"

command -v xvfb-run >/dev/null 2>&1 || { echo "analytics bench: xvfb-run is missing (make deps)" >&2; exit 1; }
for built in "$top/build/host/rallyscope" "$top/web/dist/index.html"; do
  [ -e "$built" ] || { echo "analytics bench: $built is missing (make build)" >&2; exit 1; }
done

xvfb-run -a -s "-screen 0 1600x1000x24" node "$top/bench/analytics/bench.mjs" "$@"
