#!/usr/bin/env bash
# Runs every fuzzer of a build folder for a few seconds on its seed corpus.
set -euo pipefail
build="$1" sources="$2" seconds="$3"
shopt -s nullglob
for bin in "$build"/*_fuzz; do
  name="$(basename "$bin")"
  corpus="$(mktemp -d)"
  seeds="$sources/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "fuzzing $name for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1; then
    tail -40 "$corpus.log"
    echo "$name found a failure" >&2
    exit 1
  fi
  rm -rf "$corpus" "$corpus.log"
done
