# Shared by the benchmarks: builds the game, runs it in a private tmux server, and reads what
# the kernel counts for it. Source it; it sets $game (and $base when BASE is given).

set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fixtures=${FIXTURES:-/work/shared/fixtures/scripted}
[ -d "$fixtures" ] || fixtures="$here/tests/fixtures/scripted"

# Builds the release game of this checkout (quietly) and names it $game; BASE=path names a
# game to compare with.
build_game() {
  cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$here/build/release" --target torvanex >/dev/null
  game="$here/build/release/torvanex"
  base="${BASE:-}"
  if [ -n "$base" ]; then
    base=$(realpath "$base")
    [ -x "$base" ] || { echo "no game at BASE=$base" >&2; exit 1; }
  fi
}

server="torvanex-bench-$$"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true' EXIT

# Starts `command` in a fresh 80 x 24 UTF-8 pane of the private server; sets $pid.
start_pane() {
  tmux_ kill-server 2>/dev/null || true
  tmux_ new-session -d -x 80 -y 24 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=tmux-256color "$1"
  pid=$(tmux_ display-message -p -t 0 '#{pane_pid}')
}

# Polls the pane until it shows the text, for 15 seconds at most.
wait_for() {
  for _ in $(seq 3000); do
    tmux_ capture-pane -p -t 0 | grep -qF -- "$1" && return 0
    sleep 0.005
  done
  echo "the game never showed: $1" >&2
  exit 1
}

# Figures the kernel keeps for $pid.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$pid/status"; }
write_calls() { awk '/^syscw/ { print $2 }' "/proc/$pid/io"; }

# Waits until the game has written nothing for 100 ms (it is waiting for a key again).
settle() {
  local last now quiet=0
  last=$(write_calls)
  while [ $quiet -lt 20 ]; do
    sleep 0.005
    now=$(write_calls)
    if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last=$now; fi
  done
}

# Sends one key byte as tmux would get it from a keyboard.
send_byte() {
  local byte=$1
  case "$byte" in
    $'\r') tmux_ send-keys -t 0 Enter ;;
    ' ') tmux_ send-keys -t 0 Space ;;
    $'\b') tmux_ send-keys -t 0 BSpace ;;
    *) tmux_ send-keys -t 0 -l -- "$byte" ;;
  esac
}
