#!/usr/bin/env bash
# make cluster: three torvanex-web servers at 127.0.0.1:8081-8083 that share one data folder
# (web-data/: one secret, the players' folders and their games' journals), behind HAProxy at
# 127.0.0.1:8080 with packaging/haproxy.cfg. Ctrl-C drains the servers and stops HAProxy.
# Usage: scripts/cluster.sh BUILD_FOLDER [options for every server...]
set -euo pipefail
build=$1
shift
cd "$(dirname "$0")/.."
pids=()
stop() {
  trap - EXIT INT TERM
  [ ${#pids[@]} -eq 0 ] || kill -TERM "${pids[@]}" 2>/dev/null || true
  wait || true
}
trap stop EXIT INT TERM

# Waits (10 s at most) until something listens on 127.0.0.1:$1.
wait_for_port() {
  for _ in $(seq 200); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.05
  done
  echo "nothing listens on 127.0.0.1:$1" >&2
  exit 1
}

# One after another: the first makes the secret that the others read. Every player reaches the
# servers from HAProxy's address, so the cap per address is the cap in all.
for port in 8081 8082 8083; do
  "$build/torvanex-web" --listen "127.0.0.1:$port" --data web-data --max-per-ip 200 "$@" &
  pids+=($!)
  wait_for_port "$port"
done
"${HAPROXY:-$(command -v haproxy || echo /usr/sbin/haproxy)}" -f packaging/haproxy.cfg -db &
pids+=($!)
wait_for_port 8080
echo "TORVANEX behind HAProxy at http://127.0.0.1:8080/ (servers at 127.0.0.1:8081-8083)"
wait -n "${pids[@]}" || true
