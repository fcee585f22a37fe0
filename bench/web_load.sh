#!/usr/bin/env bash
# The web server under load, all on 127.0.0.1. GAMES games (default 1000, up to 10000) arrive at
# once (the first screen's median and p99, the server's CPU for the burst), then, in MODE=all
# (the default):
# - each presses a key a second for SECONDS_PLAYED (default 60): errors, key-to-reply median and
#   p99, the server's memory (and per game), each game's proportional memory (PSS) and the CPU
#   of the server and its games;
# - idle at the load-or-new prompt, at the name prompt and at a space-bar wait (a page of the
#   instructions), over IDLE_SECONDS (default 10): the CPU, the wake-ups of the server (its
#   context switches, per connection and minute) and of the games, and the server's memory per
#   game. (At the load-or-new prompt a game moves on by itself at times: its output wakes the
#   server.)
# MODE=idle runs only the burst and the space-bar wait. PING_INTERVAL passes
# --ping-interval to the server (300 s by default, so that a short idle phase sees no ping).
# It raises no limit: when the machine's pseudo-terminals, descriptors or tasks cannot hold
# GAMES games it says which and the command that would raise it, and stops.
# Usage: [GAMES=1000] [MODE=all|idle] [SECONDS_PLAYED=60] [IDLE_SECONDS=10] bench/web_load.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
games=${GAMES:-1000}
mode=${MODE:-all}
play_seconds=${SECONDS_PLAYED:-${SECONDS_EACH:-60}}
idle_seconds=${IDLE_SECONDS:-10}
ping_interval=${PING_INTERVAL:-}
hz=$(getconf CLK_TCK)
build="$here/build/release"
most_games=10000

if ! [ "$games" -ge 1 ] 2>/dev/null || [ "$games" -gt "$most_games" ]; then
  echo "GAMES must be a whole number from 1 to $most_games, not '$games'" >&2
  exit 2
fi
case "$mode" in all | idle) ;; *)
  echo "MODE must be all or idle, not '$mode'" >&2
  exit 2
  ;;
esac

# The limits this machine puts on GAMES games, each checked before anything starts: the
# server holds a pseudo-terminal and two descriptors a game, the client one descriptor, and
# every game is a task. Nothing is raised here.
check_limits() {
  local stops=0 max nr left needed hard pid_max tasks
  max=$(cat /proc/sys/kernel/pty/max)
  nr=$(cat /proc/sys/kernel/pty/nr)
  left=$((max - nr))
  if [ "$left" -lt $((games + 16)) ]; then
    echo "kernel.pty.max stops it: $left pseudo-terminals left of $max for $games games." >&2
    echo "  to raise it (as root): sysctl kernel.pty.max=$((nr + games + 100))" >&2
    stops=1
  fi
  hard=$(ulimit -Hn)
  needed=$((2 * games + 200))
  if [ "$hard" != unlimited ] && [ "$hard" -lt "$needed" ]; then
    echo "the open-files limit (ulimit -Hn $hard) stops it: the server needs $needed for $games games." >&2
    echo "  to raise it (as root, in this shell): ulimit -Hn $needed" >&2
    stops=1
  fi
  pid_max=$(cat /proc/sys/kernel/pid_max)
  tasks=$(ls /proc | grep -c '^[0-9]')
  if [ $((pid_max - tasks)) -lt $((games + 100)) ]; then
    echo "kernel.pid_max stops it: $tasks tasks of $pid_max for $games more." >&2
    echo "  to raise it (as root): sysctl kernel.pid_max=$((tasks + games + 1000))" >&2
    stops=1
  fi
  if [ "$(id -u)" != 0 ] && [ "$(ulimit -u)" != unlimited ] && [ "$(ulimit -u)" -lt $((games + 100)) ]; then
    echo "the process limit (ulimit -u $(ulimit -u)) stops it." >&2
    echo "  to raise it (as root, in this shell): ulimit -Hu $((games + 1000))" >&2
    stops=1
  fi
  [ "$stops" = 0 ] || exit 1
}
check_limits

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

# The server on a port of its own, with room for every game from this one address; sets
# $server_pid, $port and the server's memory before any game ($rss_before, KiB).
start_server() {
  local ping=()
  [ -n "$ping_interval" ] && ping=(--ping-interval "$ping_interval")
  "$build/torvanex-web" --listen 127.0.0.1:0 --data "$work/data" --max-games $((games + 10)) \
    --max-per-ip $((games + 10)) --new-players-per-minute $((games + 10)) --idle-timeout 3600 "${ping[@]}" >"$work/server.out" 2>"$work/server.log" &
  server_pid=$!
  for _ in $(seq 100); do
    grep -q 'Serving' "$work/server.out" 2>/dev/null && break
    sleep 0.1
  done
  if ! grep -q 'Serving' "$work/server.out"; then
    sed 's/^/  server: /' "$work/server.log" >&2
    exit 1
  fi
  port=$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$work/server.out")
  rss_before=$(awk '/VmRSS/ { print $2 }' "/proc/$server_pid/status")
}

stop_server() {
  kill -TERM "$server_pid"
  wait "$server_pid" || true
  server_pid=
}

# Every thread of the server lists the games it started.
games_of_server() { cat "/proc/$server_pid"/task/*/children 2>/dev/null || true; }

server_ticks() { awk '{ print $14 + $15 }' "/proc/$server_pid/stat"; }

# The files of /proc named `$1` of every game, for one awk to read (one process a game would
# take longer than the idle phase itself with thousands of games).
files_of_games() {
  local pid
  for pid in $(games_of_server); do echo "/proc/$pid/$1"; done
}

# User + system ticks of the server and every game.
all_ticks() {
  # shellcheck disable=SC2046
  awk '{ n += $14 + $15 } END { print n + 0 }' "/proc/$server_pid/stat" $(files_of_games stat) 2>/dev/null || true
}

# Context switches (wake-ups) of one process, and of every game.
switches_of() { awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' "/proc/$1/status" 2>/dev/null || echo 0; }
all_switches() {
  # shellcheck disable=SC2046
  awk '/ctxt_switches/ { n += $2 } END { print n + 0 }' $(files_of_games status) 2>/dev/null || true
}

# The server's resident memory (in all and per game, over what it held with none) and the
# games' mean PSS.
memory() {
  local rss
  rss=$(awk '/VmRSS/ { print $2 }' "/proc/$server_pid/status")
  # shellcheck disable=SC2046
  awk -v r="$rss" -v b="$rss_before" '/^Pss:/ { p += $2; n++ } END {
    printf "server %.1f MiB (%.2f KiB a game), %d games, %.2f MiB PSS each\n",
      r / 1024, (r - b) / (n ? n : 1), n, p / 1024 / (n ? n : 1) }' $(files_of_games smaps_rollup) 2>/dev/null || true
}

# Starts the client in MODE for HOLD seconds and waits until it says every game is ready;
# prints what it said, and the server's CPU for the burst of arrivals.
start_client() {
  local t0
  t0=$(server_ticks)
  "$build/torvanex-web-load" "$port" "$games" "$1" "$2" >"$work/client.out" 2>"$work/client.err" &
  client_pid=$!
  for _ in $(seq 1500); do
    grep -q '^ready' "$work/client.out" 2>/dev/null && break
    sleep 0.1
  done
  sed -n 's/^/  /; /^  ready/p' "$work/client.out"
  awk -v t=$(($(server_ticks) - t0)) -v hz="$hz" -v n="$games" \
    'BEGIN { printf "  server CPU for the arrivals: %.0f ms, %.2f ms a player\n", 1000 * t / hz, 1000 * t / hz / n }'
  if ! grep -q '^ready' "$work/client.out"; then
    head -5 "$work/client.err" | sed 's/^/  client: /'
    sed -n '/room for\|cannot start/p' "$work/server.log" | head -3 | sed 's/^/  server: /'
  fi
}

idle_phase() {
  local phase=$1 t0 s0 w0 t1 s1 w1
  local where=${phase#idle-}
  [ "$where" = load ] && where="load-or-new prompt"
  [ "$where" = name ] && where="name prompt"
  [ "$where" = space ] && where="space-bar wait (a page of the instructions)"
  echo "== $games games idle at the $where for $idle_seconds s"
  start_server
  start_client "$phase" $((idle_seconds + 300))
  sleep 2
  t0=$(all_ticks)
  s0=$(all_switches)
  w0=$(switches_of "$server_pid")
  sleep "$idle_seconds"
  t1=$(all_ticks)
  s1=$(all_switches)
  w1=$(switches_of "$server_pid")
  awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v w=$((w1 - w0)) -v hz="$hz" -v n="$idle_seconds" -v g="$games" \
    'BEGIN { printf "  CPU %.2f %% of one core; wake-ups/s: games %.0f, server %.2f (%.4f a connection a minute)\n",
      100 * t / hz / n, s / n, w / n, w / n * 60 / g }'
  echo "  $(memory)"
  kill "$client_pid" 2>/dev/null || true
  wait "$client_pid" 2>/dev/null || true
  client_pid=
  stop_server
}

if [ "$mode" = all ]; then
  echo "== $games games arrive at once, then press a key a second each for $play_seconds s"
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
  idle_phase idle-load
  idle_phase idle-name
  idle_phase idle-space
else
  idle_phase idle-space
fi
