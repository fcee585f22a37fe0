#!/usr/bin/env bash
# How much CPU the game uses while it waits for the player: at the load-or-new prompt (which
# polls and redraws its lines the whole time) and at the name entry, 10 seconds each. Seed 2
# draws no wait limit below the count for the first 185 redraws (minutes of waiting), so the
# prompt does not take the load path by itself while it is measured.
# Usage: bench/idle_cpu.sh [path to torvanex]   (default: build/release/torvanex of this checkout)
set -euo pipefail

game=$(realpath -m "${1:-$(dirname "$0")/../build/release/torvanex}")
[ -x "$game" ] || { echo "no game at $game (build it with: make build)" >&2; exit 1; }
server="torvanex-idle-$$"
seconds=10
ticks_per_second=$(getconf CLK_TCK)

tmux_() { tmux -L "$server" -f /dev/null "$@"; }
socket=""
trap 'tmux_ kill-server 2>/dev/null || true; [ -z "$socket" ] || rm -f -- "$socket"' EXIT

# Polls the pane until it shows the text, for 15 seconds at most.
wait_for() {
  for _ in $(seq 1500); do
    tmux_ capture-pane -p -t 0 | grep -qF "$1" && return 0
    sleep 0.01
  done
  echo "the game never showed: $1" >&2
  exit 1
}

# The CPU seconds (user + system) the game has used so far.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }

# CPU use over $seconds of waiting, as seconds and as a share of one core.
measure() {
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" -v what="$1" \
    'BEGIN { printf "%-24s %6.2f s of CPU in %d s (%.2f %% of a core)\n", what, t / hz, s, 100 * t / hz / s }'
}

tmux_ new-session -d -x 80 -y 24 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "exec '$game' --seed 2"
pid=$(tmux_ display-message -p -t 0 '#{pane_pid}')
socket=$(tmux_ display-message -p -t 0 '#{socket_path}')

wait_for "If you wish to load a previously saved game"
measure "load-or-new prompt:"

tmux_ send-keys -t 0 Space
wait_for "If you need instructions type"
tmux_ send-keys -t 0 Space
wait_for "PLEASE ENTER YOUR NAME"
measure "name entry:"
