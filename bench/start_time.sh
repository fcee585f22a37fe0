#!/usr/bin/env bash
# Time from exec to the first byte of the scripted stream, against a trivial C program (one
# write of one byte, built with the system's usual dynamic linking) in the same run: the
# median and the worst of many starts, taken in turn so that both see the same machine.
# Usage: [BASE=path/to/older/torvanex] [STARTS=300] bench/start_time.sh
source "$(dirname "$0")/lib.sh"
build_game
starts=${STARTS:-300}
work=$(mktemp -d)
trap 'clean_up_tmux; rm -rf "$work"' EXIT

cat >"$work/trivial.c" <<'C'
#include <unistd.h>
int main(void) { return write(1, "x", 1) == 1 ? 0 : 1; }
C
# Starts the program given once per round and prints, per program, the microseconds from
# fork to its first byte on a pipe (stdin is /dev/null, so the game stops after its first wait).
cat >"$work/first_byte.c" <<'C'
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static double now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}
int main(int argc, char** argv) {
  int rounds = atoi(argv[1]);
  for (int r = 0; r < rounds; ++r)
    for (int p = 2; p < argc; ++p) {
      int fds[2];
      if (pipe(fds) != 0) return 1;
      double start = now_us();
      pid_t pid = fork();
      if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(fds[1], 1);
        close(fds[0]);
        execl(argv[p], argv[p], (char*)0);
        _exit(127);
      }
      close(fds[1]);
      char byte;
      if (read(fds[0], &byte, 1) != 1) return 1;
      double took = now_us() - start;
      close(fds[0]);
      waitpid(pid, 0, 0);
      printf("%d %.1f\n", p - 2, took);
    }
  return 0;
}
C
cc -O2 -o "$work/trivial" "$work/trivial.c"
cc -O2 -o "$work/first_byte" "$work/first_byte.c"
programs=("$work/trivial" "$game")
names=(trivial game)
if [ -n "$base" ]; then
  programs+=("$base")
  names+=(base)
fi
taskset -c 0 "$work/first_byte" "$starts" "${programs[@]}" >"$work/times"
printf '%-8s %12s %12s %14s\n' program "median µs" "worst µs" "× trivial"
trivial_median=""
for i in "${!programs[@]}"; do
  read -r median worst < <(awk -v p="$i" '$1 == p { print $2 }' "$work/times" | sort -n |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[NR] }')
  [ -n "$trivial_median" ] || trivial_median=$median
  awk -v n="${names[$i]}" -v m="$median" -v w="$worst" -v t="$trivial_median" \
    'BEGIN { printf "%-8s %12.0f %12.0f %14.2f\n", n, m, w, m / t }'
done
if ldd "$game" >/dev/null 2>&1; then
  echo "game linked with: $(ldd "$game" | awk '{ print $1 }' | tr '\n' ' ')"
else
  echo "game linked statically"
fi
echo "reproduce: BASE=${base:-<older torvanex>} STARTS=$starts bench/start_time.sh"
