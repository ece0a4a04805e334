#!/usr/bin/env bash
# Upload slices through the bridge: read_file_chunk over a 1 GiB file in 64 MiB
# slices, through the real dispatcher and wire framing, and the peak resident
# memory it costs above the idle program. Three fresh runs; the median is printed.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${RS_BENCH_BUILD:-$top/build/host}"
runs="${RS_BENCH_RUNS:-3}"
slice=$((64 * 1024 * 1024))

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top/host" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRS_BUILD_APP=OFF >/dev/null
fi
cmake --build "$build" --target read_slices >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
file="$work/upload.mp4"
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$file"

for _ in $(seq "$runs"); do
  "$build/read_slices" "$file" "$slice" >>"$work/runs"
done
# One line a run: slices=16 bytes=... growth_mib=64.2 slice_multiple=1.00
median() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$work/runs" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
echo "== Upload slices through the bridge (1 GiB file, 64 MiB slices, median of $runs runs)"
printf '%-44s %7.1f MiB = %.2f x the slice (goal < 2 x)\n' "peak RSS growth over the idle program" \
  "$(median growth_mib)" "$(median slice_multiple)"
