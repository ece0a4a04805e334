#!/usr/bin/env bash
# Starts the stand-in service, then opens the desktop program; without a display
# it serves the same web UI to a browser and prints the address.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"

api="http://127.0.0.1:8787/api/v1/health"
started=""
if curl -fsS "$api" >/dev/null 2>&1; then
  echo "Using the stand-in service already running at http://127.0.0.1:8787"
else
  npm --prefix devserver start -- --log-level warn &
  started=$!
  trap 'kill "$started" 2>/dev/null || true' EXIT
  for _ in $(seq 1 300); do
    curl -fsS "$api" >/dev/null 2>&1 && break
    if ! kill -0 "$started" 2>/dev/null; then echo "The stand-in service failed to start" >&2; exit 1; fi
    sleep 0.2
  done
  echo "Stand-in service at http://127.0.0.1:8787 (demo accounts: see README.md)"
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$top/build/host/rallyscope"
  exit $?
fi

port="${RS_WEB_PORT:-5173}"
echo "No display found: open http://127.0.0.1:${port}/ in a browser (Ctrl+C to stop)"
# Vite serves the folder it runs in, so it has to run inside web/ to find dist/;
# preview answers deep routes such as /app/home with the page (single-page fallback).
(cd "$top/web" && node_modules/.bin/vite preview --host 127.0.0.1 --port "$port" --strictPort)
