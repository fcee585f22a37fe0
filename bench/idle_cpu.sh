#!/usr/bin/env bash
# CPU and wake-ups per second while the game waits for the player, at each kind of wait: the
# load-or-new prompt (which counts as it sleeps), a menu key, a typed line and the space bar.
# Figures from /proc/PID/stat (user + system time) and /proc/PID/status (context switches).
# Seed 2 draws no wait limit below the prompt's count for minutes, so the prompt does not take
# the load path by itself while it is measured.
# Then GAMES games at once (default 1000), each in a pseudo-terminal of its own, idle for
# MANY_SECONDS (default 70: the load-or-new prompt sleeps a minute at most) at the load-or-new
# prompt and at the name prompt: CPU and wake-ups in all (bench/idle_games.py; GAMES=0 skips).
# Usage: [BASE=path/to/older/torvanex] [SECONDS_EACH=5] [GAMES=1000] [MANY_SECONDS=70]
#        bench/idle_cpu.sh
source "$(dirname "$0")/lib.sh"
build_game
seconds=${SECONDS_EACH:-5}
hz=$(getconf CLK_TCK)

# "CPU-seconds wake-ups" over $seconds of waiting.
measure() {
  local t0 s0 t1 s1
  t0=$(cpu_ticks)
  s0=$(switches)
  sleep "$seconds"
  t1=$(cpu_ticks)
  s1=$(switches)
  awk -v t=$((t1 - t0)) -v s=$((s1 - s0)) -v hz="$hz" -v n="$seconds" \
    'BEGIN { printf "%8.2f %% %10.1f\n", 100 * t / hz / n, s / n }'
}

printf '%-8s %-34s %10s %12s\n' game wait "CPU" "wake-ups/s"
for which in base game; do
  binary=${!which}
  [ -n "$binary" ] || continue
  start_pane "exec '$binary' --seed 2"
  wait_for "If you wish to load a previously saved game"
  printf '%-8s %-34s %s\n' "$which" "load-or-new prompt (counts)" "$(measure)"
  tmux_ send-keys -t 0 Space
  wait_for "If you need instructions type"
  printf '%-8s %-34s %s\n' "$which" "menu key (instructions?)" "$(measure)"
  tmux_ send-keys -t 0 Space
  wait_for "PLEASE ENTER YOUR NAME"
  printf '%-8s %-34s %s\n' "$which" "typed line (name)" "$(measure)"
  reach_country_profile
  printf '%-8s %-34s %s\n' "$which" "space bar (country profile)" "$(measure)"
done
games=${GAMES:-1000}
many_seconds=${MANY_SECONDS:-70}
if [ "$games" -gt 0 ]; then
  for which in base game; do
    binary=${!which}
    [ -n "$binary" ] || continue
    for at in load-or-new name; do
      printf '%-8s %s\n' "$which" \
        "$(python3 "$here/bench/idle_games.py" "$binary" --games "$games" --seconds "$many_seconds" --at "$at")"
    done
  done
fi
echo "reproduce: BASE=${base:-<older torvanex>} SECONDS_EACH=$seconds GAMES=$games" \
  "MANY_SECONDS=$many_seconds bench/idle_cpu.sh"
