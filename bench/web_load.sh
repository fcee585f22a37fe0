#!/usr/bin/env bash
# The web server under load, all on 127.0.0.1: GAMES games (default 1000) each pressing a key a
# second for SECONDS_PLAYED (default 60) — errors, key-to-reply median and p99, the server's memory,
# each game's proportional memory (PSS, from /proc/PID/smaps_rollup) and the CPU of the server
# and its games — then GAMES games idle at the load-or-new prompt and at the name prompt: CPU and
# wake-ups per second (context switches in /proc/PID/status), over IDLE_SECONDS (default 10).
# Usage: [GAMES=1000] [SECONDS_PLAYED=60] [IDLE_SECONDS=10] bench/web_load.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
games=${GAMES:-1000}
play_seconds=${SECONDS_PLAYED:-${SECONDS_EACH:-60}}
idle_seconds=${IDLE_SECONDS:-10}
hz=$(getconf CLK_TCK)
build="$here/build/release"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target torvanex torvanex-web torvanex-web-load >/dev/null
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d)
server_pid=
client_pid=
clean_up() {
  [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
  if [ -n "$server_pid" ]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap clean_up EXIT

# The server on a port of its own, with room for every game from this one address.
start_server() {
  "$build/torvanex-web" --listen 127.0.0.1:0 --data "$work/data" --max-games $((games + 10)) \
    --max-per-ip $((games + 10)) --idle-timeout 3600 >"$work/server.out" 2>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q 'Serving' "$work/server.out" 2>/dev/null && break
    sleep 0.1
  done
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$work/server.out")
}

stop_server() {
  kill -TERM "$server_pid"
  wait "$server_pid" || true
  server_pid=
}

games_of_server() { cat "/proc/$server_pid/task/$server_pid/children" 2>/dev/null || true; }

# User + system ticks of the server and every game.
all_ticks() {
  local total=0 pid
  for pid in "$server_pid" $(games_of_server); do
    total=$((total + $(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# Context switches (wake-ups) of every game.
all_switches() {
  local pid
  for pid in $(games_of_server); do
    awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' "/proc/$pid/status" 2>/dev/null || true
  done | awk '{ n += $1 } END { print n + 0 }'
}

# The server's resident memory and the games' mean PSS, in MiB.
memory() {
  local rss pss count
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$server_pid/status")
  count=0
  pss=0
  for pid in $(games_of_server); do
    pss=$((pss + $(awk '/^Pss:/ { print $2 }' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0)))
    count=$((count + 1))
  done
  awk -v r="$rss" -v p="$pss" -v n="$count" \
    'BEGIN { printf "server %.1f MiB, %d games, %.2f MiB PSS each\n", r / 1024, n, p / 1024 / (n ? n : 1) }'
}

# Starts the client in MODE for HOLD seconds and waits until it says every game is ready.
start_client() {
  "$build/torvanex-web-load" "$port" "$games" "$1" "$2" >"$work/client.out" 2>"$work/client.err" &
  client_pid=$!
  for _ in $(seq 1500); do
    grep -q '^ready' "$work/client.out" 2>/dev/null && break
    sleep 0.1
  done
  sed -n 's/^/  /; /^  ready/p' "$work/client.out"
}

echo "== $games games, a key a second each for $play_seconds s"
start_server
start_client play "$play_seconds"
sleep 2
t0=$(all_ticks)
sleep $((play_seconds / 2))
echo "  $(memory)"
sleep $((play_seconds / 2 - 4))
t1=$(all_ticks)
awk -v t=$((t1 - t0)) -v hz="$hz" -v n=$((play_seconds - 4)) \
  'BEGIN { printf "  CPU of server and games: %.1f %% of one core\n", 100 * t / hz / n }'
wait "$client_pid" || true
client_pid=
sed -n 's/^games/  games/p' "$work/client.out"
head -5 "$work/client.err" | sed 's/^/  client: /'
stop_server

for mode in idle-load idle-name; do
  echo "== $games games idle at the $([ $mode = idle-load ] && echo load-or-new || echo name) prompt for $idle_seconds s"
  start_server
  start_client "$mode" $((idle_seconds + 5))
  sleep 2
  t0=$(all_ticks)
  s0=$(all_switches)
  sleep "$idle_seconds"
  t1=$(all_ticks)
  s1=$(all_switches)
  awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v hz="$hz" -v n="$idle_seconds" \
    'BEGIN { printf "  CPU %.1f %% of one core, %.0f wake-ups/s in all\n", 100 * t / hz / n, s / n }'
  echo "  $(memory)"
  wait "$client_pid" || true
  client_pid=
  stop_server
done
