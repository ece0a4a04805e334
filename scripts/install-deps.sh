#!/usr/bin/env bash
# Installs whatever the project needs that is missing on a Debian 12 machine:
# the packages listed in debian-packages.txt, Node.js if absent, and the npm
# dependencies from the committed lockfiles.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
top="$(dirname "$here")"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

wanted=()
while read -r pkg; do
  case "$pkg" in ''|\#*) continue ;; esac
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    wanted+=("$pkg")
  fi
done < "$here/debian-packages.txt"
if ! command -v node >/dev/null 2>&1; then wanted+=(nodejs npm); fi

if [ "${#wanted[@]}" -gt 0 ]; then
  echo "Installing Debian packages: ${wanted[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${wanted[@]}"
fi

# npm ci only when the lockfile changed since the last install.
for dir in web e2e devserver devserver/tools/import-graph; do
  [ -f "$top/$dir/package-lock.json" ] || continue
  stamp="$top/$dir/node_modules/.rs-lock-stamp"
  if [ ! -f "$stamp" ] || ! cmp -s "$top/$dir/package-lock.json" "$stamp"; then
    echo "npm ci in $dir"
    (cd "$top/$dir" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$top/$dir/package-lock.json" "$stamp"
  fi
done
