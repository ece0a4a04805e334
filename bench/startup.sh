#!/usr/bin/env bash
# Runs inside a virtual display: time from process start to the window being shown.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"
hyperfine --warmup 1 --runs "${RS_BENCH_RUNS:-10}" --export-json "$2" -N \
  "bash $here/startup-once.sh $bin" >/dev/null
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).results[0];
const ms = (s) => Math.round(s * 1000);
console.log(`start to window shown: median ${ms(r.median)} ms (min ${ms(r.min)}, max ${ms(r.max)}, ${r.times.length} runs)`);
' "$2"
