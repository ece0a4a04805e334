#!/usr/bin/env bash
# A video of just over 2 GiB dropped on a match in the desktop program,
# uploaded from its path in 20 MiB parts, against curl PUTting the same parts
# to the same stand-in; and the program's peak memory growth meanwhile. The
# stand-in takes its default port, as the built UI expects, so no end-to-end
# suite may run at the same time; needs `make build`. The big file lives in a
# temporary folder and is removed afterwards.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"

for tool in xvfb-run xdotool curl cc pkg-config; do
  command -v "$tool" >/dev/null 2>&1 || { echo "uploads bench: $tool is missing (make deps)" >&2; exit 1; }
done
for built in "$top/build/host/rallyscope" "$top/web/dist/index.html"; do
  [ -e "$built" ] || { echo "uploads bench: $built is missing (make build)" >&2; exit 1; }
done

xvfb-run -a -s "-screen 0 1600x1000x24" node "$top/bench/uploads/bench.mjs" "$@"
