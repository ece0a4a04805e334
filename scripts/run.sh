#!/usr/bin/env bash
# Opens the desktop program, or, without a display, serves the same web UI to a
# browser and prints the address.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$top/build/host/rallyscope"
fi

port="${RS_WEB_PORT:-5173}"
echo "No display found: serving the web UI at http://127.0.0.1:${port}/ (Ctrl+C to stop)"
exec npm --prefix web exec -- vite preview --host 127.0.0.1 --port "$port" --strictPort
