#!/usr/bin/env bash
# Click to frame: seeks in a 1080p50 H.264 match-like video, timed from the
# seek to the first frame at the target on screen, in the desktop program
# (local video server, stand-in object store, nginx) and in Chromium. The video
# is made once with ffmpeg and kept under build/bench/; needs `make build`.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
out="$top/build/bench/click-to-frame"
video="$out/seek-1080p50.mp4"
seconds=150

for tool in ffmpeg nginx xvfb-run; do
  command -v "$tool" >/dev/null 2>&1 || { echo "click-to-frame bench: $tool is missing (make deps)" >&2; exit 1; }
done
[ -x "$top/build/host/rallyscope" ] || { echo "click-to-frame bench: build/host/rallyscope is missing (make build)" >&2; exit 1; }
mkdir -p "$out"

# Moving content at a realistic bit rate (the test pattern sweeps and counts),
# a burnt-in clock and frame number, a keyframe every 2 s and none elsewhere,
# the index at the front as an uploaded match video has it.
if [ ! -s "$video" ]; then
  font=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  clock="drawtext=fontfile=$font:text='%{pts\\:hms}  frame %{n}':x=40:y=40:fontsize=64:fontcolor=white:box=1:boxcolor=black@0.6"
  began=$(date +%s.%N)
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=size=1920x1080:rate=50,$clock" -t "$seconds" \
    -c:v libx264 -preset veryfast -g 100 -keyint_min 100 -sc_threshold 0 -pix_fmt yuv420p -movflags +faststart -f mp4 \
    "$video.part"
  mv "$video.part" "$video"
  ended=$(date +%s.%N)
  awk -v a="$began" -v b="$ended" 'BEGIN { printf "%.1f\n", b - a }' >"$video.seconds"
  echo "generated $(basename "$video") in $(cat "$video.seconds") s"
else
  echo "using the cached $(basename "$video") (generated in $(cat "$video.seconds" 2>/dev/null || echo '?') s)"
fi
printf '%s: %s MiB, %s\n' "$(basename "$video")" "$(($(stat -c %s "$video") / 1048576))" \
  "$(ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height,r_frame_rate,bit_rate \
       -of default=nw=1:nk=0 "$video" | paste -sd' ')"
# Every server reads from a warm page cache.
cat "$video" >/dev/null

xvfb-run -a -s "-screen 0 1600x1000x24" node "$top/bench/click-to-frame/bench.mjs" "$video"
