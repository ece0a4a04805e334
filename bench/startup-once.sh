#!/usr/bin/env bash
# One start of the program: from process start until its window is visible.
set -euo pipefail
bin="$1"
tmp="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
XDG_CONFIG_HOME="$tmp/c" XDG_DATA_HOME="$tmp/d" XDG_RUNTIME_DIR="$tmp" "$bin" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 2000); do
  if xdotool search --onlyvisible --name '^Rallyscope$' >/dev/null 2>&1; then exit 0; fi
  sleep 0.005
done
echo "window never appeared" >&2
exit 1
