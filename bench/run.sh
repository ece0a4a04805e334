#!/usr/bin/env bash
# Benchmarks of the desktop program, printed side by side.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
bin="$top/build/host/rallyscope"
out="$top/build/bench"
mkdir -p "$out"

echo "== Program size"
web_raw=$(du -sb "$top/web/dist" | cut -f1)
cp "$bin" "$out/rallyscope.stripped" && strip "$out/rallyscope.stripped"
printf '%-34s %10s bytes\n' "web UI build output (raw)" "$web_raw"
printf '%-34s %10s bytes\n' "binary (with debug info)" "$(stat -c %s "$bin")"
printf '%-34s %10s bytes\n' "binary (stripped)" "$(stat -c %s "$out/rallyscope.stripped")"

echo "== Start-up against Chromium --app"
xvfb-run -a -s "-screen 0 1600x1000x24" node "$top/bench/startup.mjs" "$bin"

echo "== Local video server against nginx"
bash "$top/bench/video_server/run.sh"

echo "== download_video against curl -o"
bash "$top/bench/downloads/run.sh"

echo "== Upload slices through the bridge"
bash "$top/bench/slices/run.sh"

echo "== Click to frame: seeks in the program and in Chromium"
bash "$top/bench/click-to-frame/run.sh"

echo "== Data panel: the program's web view against Chromium"
bash "$top/bench/data-panel/run.sh"

echo "== Workspace: the explorer tree on the large catalogue, and switching analysis tabs"
bash "$top/bench/workspace/run.sh"

echo "== Video upload from a dropped path against curl PUTs"
bash "$top/bench/uploads/run.sh"

echo "== Analytics: the full-season edition on the stand-in, and the leaderboard in the program's web view"
bash "$top/bench/analytics/run.sh"
