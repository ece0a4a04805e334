#!/usr/bin/env bash
# Our video download against `curl -o`: the same 1 GiB file from nginx over
# loopback, written to the same disk, runs interleaved; then our peak memory growth
# while downloading 2 GiB. Starts and stops everything it uses; about a minute.
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${RS_BENCH_BUILD:-$top/build/host}"
runs="${RS_BENCH_RUNS:-5}"

for tool in nginx curl /usr/bin/time; do
  command -v "$tool" >/dev/null 2>&1 || { echo "downloads bench: $tool is missing (make deps)" >&2; exit 1; }
done
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top/host" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRS_BUILD_APP=OFF >/dev/null
fi
cmake --build "$build" --target download_once >/dev/null
ours="$build/download_once"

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

mkdir -p "$work/www" "$work/out" "$work/nginx/tmp"
gib=$((1024 * 1024 * 1024))
head -c "$gib" /dev/urandom >"$work/www/big.bin"
truncate -s $((2 * gib)) "$work/www/huge.bin"  # only its size matters for memory
printf x >"$work/www/tiny.bin"
cat "$work/www/big.bin" >/dev/null  # served from a warm page cache for both
chmod -R a+rX "$work/www"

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
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 64; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  default_type application/octet-stream;
  client_body_temp_path $work/nginx/tmp/body;
  proxy_temp_path $work/nginx/tmp/proxy;
  fastcgi_temp_path $work/nginx/tmp/fastcgi;
  uwsgi_temp_path $work/nginx/tmp/uwsgi;
  scgi_temp_path $work/nginx/tmp/scgi;
  server {
    listen 127.0.0.1:$port;
    root $work/www;
  }
}
CONF
    nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" -e "$work/nginx/error.log" &
    local pid=$!
    for _ in $(seq 50); do
      if curl -sf -o /dev/null "http://127.0.0.1:$port/tiny.bin"; then
        pids+=("$pid")
        base="http://127.0.0.1:$port"
        return
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "nginx did not start:" >&2
  cat "$work/nginx/error.log" >&2
  exit 1
}
start_nginx

measure() {  # command...: runs it, prints its wall-clock and CPU (user + system) seconds
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null
  awk '{printf "%s %.2f\n", $1, $2 + $3}' "$work/time"
}
median() {  # column: the median of that column of the input
  awk -v c="$1" '{print $c}' | sort -g | awk '{v[NR]=$1} END{print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'
}

# Both write a fresh file each run, starting with no dirty pages waiting for the
# disk, and the runs alternate so neither side gets the quieter moments of the
# machine.
: >"$work/curl.times"
: >"$work/ours.times"
for _ in $(seq "$runs"); do
  sync
  measure curl -sf -o "$work/out/curl.bin" "$base/big.bin" >>"$work/curl.times"
  rm -f "$work/out/curl.bin"
  sync
  measure "$ours" "$base/big.bin" "$work/out" ours.bin >>"$work/ours.times"
  cmp -s "$work/out/ours.bin" "$work/www/big.bin" || { echo "our download differs from the served file" >&2; exit 1; }
  rm -f "$work/out/ours.bin"
done

# Peak resident memory of a 2 GiB download over that of a one-byte one: what the
# body itself costs, with the program's fixed start-up cost taken out.
peak_kib() {  # url
  /usr/bin/time -f %M -o "$work/peak" "$ours" "$1" "$work/out" peak.bin >/dev/null
  rm -f "$work/out/peak.bin"
  cat "$work/peak"
}
base_kib=$(peak_kib "$base/tiny.bin")
huge_kib=$(peak_kib "$base/huge.bin")

curl_s=$(median 1 <"$work/curl.times")
ours_s=$(median 1 <"$work/ours.times")
curl_cpu=$(median 2 <"$work/curl.times")
ours_cpu=$(median 2 <"$work/ours.times")
mb=$(awk -v b="$gib" 'BEGIN{print b / 1e6}')
echo "== Video download vs curl -o $(curl -V | head -1 | cut -d' ' -f2), nginx $(nginx -v 2>&1 | sed 's/.*\///') (1 GiB over loopback, median of $runs)"
printf '%-40s %10s %10s %8s\n' "" "ours" "curl -o" "ratio"
awk -v o="$ours_s" -v c="$curl_s" -v mb="$mb" \
  'BEGIN{printf "%-40s %10.0f %10.0f %8.2f  (goal >= 0.90)\n", "throughput, MB/s", mb / o, mb / c, c / o}'
awk -v o="$ours_cpu" -v c="$curl_cpu" \
  'BEGIN{printf "%-40s %10.2f %10.2f %8.2f\n", "CPU seconds (user + system)", o, c, (c > 0) ? o / c : 0}'
awk -v a="$base_kib" -v b="$huge_kib" \
  'BEGIN{printf "%-40s %10.1f MiB  (goal < 16; peak %.1f MiB, one-byte download %.1f MiB)\n", "peak RSS growth over a 2 GiB download", (b - a) / 1024, b / 1024, a / 1024}'
