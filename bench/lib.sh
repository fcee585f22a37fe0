# Shared by the benchmarks: builds the game, runs it in a private tmux server, and reads what
# the kernel counts for it. Source it; it sets $game (and $base when BASE is given).

set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The reference streams the tests compare against, from this checkout (FIXTURES=dir for others).
fixtures=${FIXTURES:-$here/tests/fixtures/scripted}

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

panes=0
server="torvanex-bench-$$-$panes"
tmux_() { tmux -L "$server" -f /dev/null "$@"; }
# Kills the server of the last pane and removes the sockets of every server this run made.
clean_up_tmux() {
  tmux_ kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/torvanex-bench-$$-"*
}
trap clean_up_tmux EXIT

# Starts `command` in a fresh 80 x 24 UTF-8 pane, on a private server of its own (a server
# being killed cannot take a new session); sets $pid.
start_pane() {
  tmux_ kill-server 2>/dev/null || true
  panes=$((panes + 1))
  server="torvanex-bench-$$-$BASHPID-$panes"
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

# From the start of a pane to the name entry: a new game without instructions.
reach_name_entry() {
  wait_for "If you wish to load a previously saved game"
  tmux_ send-keys -t 0 Space
  wait_for "If you need instructions type"
  tmux_ send-keys -t 0 Space
  wait_for "PLEASE ENTER YOUR NAME"
}

# From the name entry to the first year's country profile, at its space-bar wait.
reach_country_profile() {
  tmux_ send-keys -t 0 -l Chancellor
  tmux_ send-keys -t 0 Enter
  wait_for "WHICH PARTY DO YOU WISH TO REPRESENT"
  tmux_ send-keys -t 0 -l 1y
  wait_for "SPACE BAR"
}
