#!/usr/bin/env bash
# Workspace: the explorer tree at a realistic size (the stand-in's large
# catalogue) and switching between two analysis tabs, in the desktop
# program's web view. The stand-in takes its default port, as the built UI
# expects, so no end-to-end suite may run at the same time; needs `make build`.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"

command -v xvfb-run >/dev/null 2>&1 || { echo "workspace bench: xvfb-run is missing (make deps)" >&2; exit 1; }
for built in "$top/build/host/rallyscope" "$top/web/dist/index.html"; do
  [ -e "$built" ] || { echo "workspace bench: $built is missing (make build)" >&2; exit 1; }
done

xvfb-run -a -s "-screen 0 1600x1000x24" node "$top/bench/workspace/bench.mjs" "$@"
