#!/usr/bin/env bash
# The local video server against nginx (sendfile on), serving the same 1 GiB file
# over loopback in one run: sequential downloads, random 1 MiB ranges, 50
# concurrent clients, and the server's memory growth while it serves 2 GiB.
# Every request closes its connection on both sides, since ours answers one
# request per connection. Starts and stops everything it uses; about a minute.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
here="$top/bench/video_server"
build="${RS_BENCH_BUILD:-$top/build/host}"
runs="${RS_BENCH_RUNS:-5}"

for tool in nginx wrk curl hyperfine jq; do
  command -v "$tool" >/dev/null 2>&1 || { echo "video server bench: $tool is missing (make deps)" >&2; exit 1; }
done
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top/host" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRS_BUILD_APP=OFF >/dev/null
fi
cmake --build "$build" --target serve_videos >/dev/null
serve="$build/serve_videos"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$work/videos" "$work/nginx/tmp"
file="$work/videos/big.mp4"
size=$((1024 * 1024 * 1024))
head -c "$size" /dev/urandom >"$file"
cat "$file" >/dev/null  # both servers read from a warm page cache

# Starts serve_videos; sets the named variables to its pid and port.
start_ours() {
  local -n pid_out=$1 port_out=$2
  "$serve" "$work/videos" >"$work/ours.port" &
  pid_out=$!
  pids+=("$pid_out")
  for _ in $(seq 100); do
    [ -s "$work/ours.port" ] && break
    sleep 0.05
  done
  port_out="$(cat "$work/ours.port")"
  [ -n "$port_out" ] || { echo "serve_videos did not start" >&2; exit 1; }
}

# nginx cannot take a port from the system, so try free-looking ones until one binds.
start_nginx() {
  local user_line=""
  [ "$(id -u)" -eq 0 ] && user_line="user $(id -un);"
  for _ in $(seq 20); do
    local port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    cat >"$work/nginx/nginx.conf" <<CONF
$user_line
daemon off;
worker_processes 2;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  types { video/mp4 mp4; }
  client_body_temp_path $work/nginx/tmp/body;
  proxy_temp_path $work/nginx/tmp/proxy;
  fastcgi_temp_path $work/nginx/tmp/fastcgi;
  uwsgi_temp_path $work/nginx/tmp/uwsgi;
  scgi_temp_path $work/nginx/tmp/scgi;
  server {
    listen 127.0.0.1:$port;
    root $work/videos;
  }
}
CONF
    nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
    local pid=$!
    for _ in $(seq 50); do
      if curl -sf -o /dev/null -r 0-0 "http://127.0.0.1:$port/big.mp4"; then
        pids+=("$pid")
        nginx_port=$port
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "nginx did not start:" >&2
  cat "$work/nginx/error.log" >&2
  exit 1
}

start_ours ours_pid ours_port
start_nginx
ours="http://127.0.0.1:$ours_port/big.mp4"
theirs="http://127.0.0.1:$nginx_port/big.mp4"

# Both must send the same bytes before their speeds mean anything.
for r in 0-99 123456789-124456789 1073741000-; do
  cmp -s <(curl -sf -r "$r" "$ours") <(curl -sf -r "$r" "$theirs") ||
    { echo "ours and nginx differ for range $r" >&2; exit 1; }
done

# (a) sequential full downloads
hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/full.json" \
  -n ours "curl -sf -o /dev/null -H 'Connection: close' $ours" \
  -n nginx "curl -sf -o /dev/null -H 'Connection: close' $theirs" >/dev/null

# (b) 200 random 1 MiB ranges, one after another, the same offsets for both
for name in ours theirs; do : >"$work/$name.ranges"; done
for i in $(seq 200); do
  first=$(( (RANDOM * 32768 + RANDOM) % (size - 1048576) ))
  last=$((first + 1048575))
  for pair in "ours:$ours" "theirs:$theirs"; do
    # "next" separates entries; a trailing one would be an entry without a URL.
    [ "$i" -gt 1 ] && echo next >>"$work/${pair%%:*}.ranges"
    printf 'url = "%s"\nrange = "%s-%s"\noutput = "/dev/null"\nheader = "Connection: close"\nfail\n' \
      "${pair#*:}" "$first" "$last" >>"$work/${pair%%:*}.ranges"
  done
done
hyperfine -N --style none --warmup 1 --runs "$runs" --export-json "$work/ranges.json" \
  -n ours "curl -s -K $work/ours.ranges" -n nginx "curl -s -K $work/theirs.ranges" >/dev/null

# (c) 50 concurrent clients asking for random 1 MiB ranges; the servers take
# turns, twice each, so a passing load on the machine hits both alike.
concurrent() {  # name, url, round
  local out="$work/wrk.$1.$3"
  wrk -t2 -c50 -d5s --latency -s "$here/ranges.lua" "$2" >"$out"
  if grep -qE 'Non-2xx|Socket errors' "$out"; then
    echo "wrk against $1 saw errors:" >&2
    grep -E 'Non-2xx|Socket errors' "$out" >&2
  fi
}
for round in 1 2; do
  concurrent ours "$ours" $round
  concurrent nginx "$theirs" $round
done
mean_rps() { awk '/^Requests\/sec/ {s += $2; n++} END {print s / n}' "$work"/wrk."$1".*; }
p99() { awk '$1 == "99%" {print $2}' "$work"/wrk."$1".* | paste -sd/; }

median() { jq -r ".results[] | select(.command == \"$2\") | .median" "$work/$1.json"; }
row() {  # label, ours, nginx
  awk -v l="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%-44s %10.1f %10.1f %8.2f\n", l, a, b, a / b }'
}
mib=$((size / 1048576))
echo "== Local video server vs nginx $(nginx -v 2>&1 | sed 's/.*\///') (1 GiB file, loopback, Connection: close)"
printf '%-44s %10s %10s %8s\n' "" "ours" "nginx" "ratio"
row "sequential GET, MiB/s (median of $runs)" \
  "$(awk -v s="$(median full ours)" -v m=$mib 'BEGIN{print m/s}')" \
  "$(awk -v s="$(median full nginx)" -v m=$mib 'BEGIN{print m/s}')"
row "200 random 1 MiB ranges, ranges/s" \
  "$(awk -v s="$(median ranges ours)" 'BEGIN{print 200/s}')" \
  "$(awk -v s="$(median ranges nginx)" 'BEGIN{print 200/s}')"
row "50 clients, random 1 MiB ranges, req/s" "$(mean_rps ours)" "$(mean_rps nginx)"
printf '%-44s %s | %s\n' "  99th percentile latency per round" "ours $(p99 ours)" "nginx $(p99 nginx)"

# Memory: a fresh server, so the high-water mark covers only this.
kill "$ours_pid"
wait "$ours_pid" 2>/dev/null || true
start_ours ours_pid ours_port
hwm() { awk '/^VmHWM/ {print $2}' "/proc/$ours_pid/status"; }
curl -sf -o /dev/null -r 0-0 "http://127.0.0.1:$ours_port/big.mp4"  # threads and first allocations
before=$(hwm)
curl -sf -o /dev/null "http://127.0.0.1:$ours_port/big.mp4" &
one=$!
curl -sf -o /dev/null "http://127.0.0.1:$ours_port/big.mp4"
wait "$one"
after=$(hwm)
awk -v b="$before" -v a="$after" 'BEGIN {
  printf "%-44s %7.1f MiB -> %.1f MiB, growth %.2f MiB (goal < 16 MiB)\n",
         "our peak RSS serving 2 GiB (2 clients)", b / 1024, a / 1024, (a - b) / 1024 }'
