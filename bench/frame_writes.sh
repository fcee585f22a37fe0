#!/usr/bin/env bash
# Bytes and write() calls that reach the terminal while a fixture's keys are played one at a
# time in tmux, against the bytes of the raw scripted stream for the same seed and keys.
# Usage: [BASE=path/to/older/torvanex] bench/frame_writes.sh [fixture ...]  (default: startup first-year budget-year)
# Seed 2 (its prompt never takes the load path by itself within minutes) replaces the fixture's
# seed: after the prompt the game is seeded with it, so the stream is the scripted one.
source "$(dirname "$0")/lib.sh"
build_game
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(startup first-year budget-year)
capture=$(mktemp)
trap 'clean_up_tmux; rm -f "$capture"' EXIT

# One game through one fixture: "keys writes bytes".
play() {
  local binary=$1 name=$2 seed keys i before after
  seed=2
  keys=$(cat "$fixtures/$name.keys"; printf x)
  keys=${keys%x}
  : >"$capture"
  start_pane "exec '$binary' --seed $seed"
  tmux_ pipe-pane -o -t 0 "cat >>'$capture'"
  wait_for "If you wish to load a previously saved game"
  settle
  before=$(write_calls)
  for ((i = 0; i < ${#keys}; i++)); do
    send_byte "${keys:i:1}"
    settle
  done
  after=$(write_calls)
  tmux_ kill-server 2>/dev/null || true
  echo "${#keys} $((after - before)) $(stat -c %s "$capture")"
}

printf '%-10s %-8s %5s %7s %10s %8s %8s %9s\n' fixture game keys writes "per key" bytes raw "of raw"
for name in "${names[@]}"; do
  raw=$("$game" --seed 2 <"$fixtures/$name.keys" | wc -c || true)
  for which in base game; do
    binary=${!which}
    [ -n "$binary" ] || continue
    read -r k w b < <(play "$binary" "$name")
    awk -v n="$name" -v g="$which" -v k="$k" -v w="$w" -v b="$b" -v r="$raw" \
      'BEGIN { printf "%-10s %-8s %5d %7d %10.2f %8d %8d %9.2f\n", n, g, k, w, w / k, b, r, b / r }'
  done
done
echo "reproduce: BASE=${base:-<older torvanex>} bench/frame_writes.sh ${names[*]}"
