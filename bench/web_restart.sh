#!/usr/bin/env bash
# Games across a restart, all on 127.0.0.1: PLAYERS players (default 100) each type their name a
# letter every half second on one server; the server is drained (SIGTERM) and started again on
# the same port and data folder, then killed (SIGKILL, its games with it) and started again. Each
# page comes back by itself as the real one does; printed: the time from the lost connection to
# the resumed screen (median and p99) and the keys lost, for the drain and for the kill.
# Usage: [PLAYERS=100] bench/web_restart.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
players=${PLAYERS:-100}
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target torvanex torvanex-web torvanex-web-restart >/dev/null
work=$(mktemp -d)
server=""
client=""
trap '[ -z "$server" ] || kill -9 $server 2>/dev/null; [ -z "$client" ] || kill $client 2>/dev/null; rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

serve() {
  "$build/torvanex-web" --listen "127.0.0.1:$port" --data "$work/data" --max-games 1000 \
    --max-per-ip 1000 --new-players-per-minute 1000 2>>"$work/server.log" >"$work/server.out" &
  server=$!
  for _ in $(seq 200); do grep -q Serving "$work/server.out" 2>/dev/null && return; sleep 0.05; done
  echo "the server did not start" >&2
  exit 1
}
# Waits until every player that lost its connection at the last stop is back (or 20 s pass).
wait_for_comebacks() {
  for _ in $(seq 400); do
    [ "$(grep -c '^back' "$work/client.out")" -ge "$1" ] && return
    sleep 0.05
  done
}

serve
"$build/torvanex-web-restart" "$port" "$players" 60 >"$work/client.out" 2>"$work/client.err" &
client=$!
for _ in $(seq 600); do grep -q '^ready' "$work/client.out" && break; sleep 0.1; done
sleep 3
kill -TERM "$server"; wait "$server" || true
serve
wait_for_comebacks "$players"
sleep 2
kill -KILL "$server"; pkill -KILL -P "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true
serve
wait_for_comebacks $((2 * players))
kill "$client" 2>/dev/null || true
python3 - "$work/client.out" "$players" <<'PY'
import sys
backs = [line.split() for line in open(sys.argv[1]) if line.startswith("back")]
players = int(sys.argv[2])
for name, part in (("drain (SIGTERM)", backs[:players]), ("kill (SIGKILL)", backs[players:])):
    times = sorted(float(b[1]) for b in part)
    lost = sum(int(b[2]) for b in part)
    if not times:
        print(f"{name}: no player came back")
        continue
    p50, p99 = times[len(times) // 2], times[min(len(times) - 1, int(0.99 * len(times)))]
    print(f"{name}: {len(times)} of {players} players back, reconnect median {p50:.0f} ms, "
          f"p99 {p99:.0f} ms, keys lost {lost}  (bench/web_restart.sh)")
PY
