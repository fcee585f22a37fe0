#!/usr/bin/env bash
# Key-to-paint latency in tmux: at the name entry, 25 letters then 25 Backspaces, each of which
# changes the screen; for each, the time from sending the key (tmux's send-keys, whose own start
# is included) to the first byte of the new paint reaching tmux (through pipe-pane). Median and
# worst of the 50 keys.
# Usage: [BASE=path/to/older/torvanex] bench/key_latency.sh
source "$(dirname "$0")/lib.sh"
build_game
work=$(mktemp -d)
trap 'clean_up_tmux; rm -rf "$work"' EXIT

# Prints "median-ms worst-ms" for one game.
latency() {
  start_pane "exec '$1' --seed 2"
  reach_name_entry
  settle
  rm -f "$work/fifo"
  mkfifo "$work/fifo"
  SERVER="$server" FIFO="$work/fifo" python3 - <<'PY'
import os, select, statistics, subprocess, time
server, fifo = os.environ["SERVER"], os.environ["FIFO"]
tmux = ["tmux", "-L", server, "-f", "/dev/null"]
subprocess.run(tmux + ["pipe-pane", "-o", "-t", "0", f"cat > '{fifo}'"], check=True)
fd = os.open(fifo, os.O_RDONLY)
def drain(timeout):
    got = False
    while select.select([fd], [], [], timeout)[0]:
        if not os.read(fd, 65536):
            break
        got, timeout = True, 0.02
    return got
keys = [["-l", c] for c in "abcdefghijklmnopqrstuvwxy"] + [["BSpace"]] * 25
times, sending = [], []
for key in keys:
    drain(0.05)
    start = time.monotonic()
    subprocess.run(tmux + ["send-keys", "-t", "0"] + key, check=True)
    sending.append((time.monotonic() - start) * 1000)
    if not select.select([fd], [], [], 5)[0]:
        raise SystemExit("no paint came for a key")
    times.append((time.monotonic() - start) * 1000)
    os.read(fd, 65536)
print(f"{statistics.median(times):.2f} {max(times):.2f} {statistics.median(sending):.2f}")
PY
  tmux_ kill-server 2>/dev/null || true
}

printf '%-8s %12s %12s %26s\n' game "median ms" "worst ms" "(send-keys alone, median)"
for which in base game; do
  binary=${!which}
  [ -n "$binary" ] || continue
  read -r median worst sending < <(latency "$binary")
  printf '%-8s %12s %12s %26s\n' "$which" "$median" "$worst" "$sending"
done
echo "reproduce: BASE=${base:-<older torvanex>} bench/key_latency.sh"
