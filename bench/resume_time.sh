#!/usr/bin/env bash
# How long a journaled game takes to resume, and what journaling costs a key. The journal is the
# game of bench/four_terms.keys (seed 86, four terms, twenty years) played scripted with
# --resume; resuming it plays every event again unseen, paints the last screen and waits for a
# key (stdin is /dev/null, so it stops there): the time from exec to exit, median and worst of
# RUNS. Then the same game scripted with and without its journal, each the median of RUNS: the
# difference over its keys is the cost of journaling one key (one write; an fdatasync at most
# once a second).
# Usage: [RUNS=50] bench/resume_time.sh
source "$(dirname "$0")/lib.sh"
build_game
runs=${RUNS:-50}
work=$(mktemp -d)
trap 'clean_up_tmux; rm -rf "$work"' EXIT
keys="$here/bench/four_terms.keys"
"$game" --seed 86 --resume "$work/four_terms.journal" <"$keys" >/dev/null || true
key_count=$(grep -c '^key ' "$work/four_terms.journal")

# Prints the median and the worst of the microseconds the program takes from its start to its
# end, RUNS times, with standard input from the file IN (or /dev/null); REMOVE is taken away
# before each run, outside the time.
time_runs() {
  python3 - "$runs" "${IN:-/dev/null}" "${REMOVE:-}" "$@" <<'PY'
import os, subprocess, sys, time
runs, stdin, remove, command = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
times = []
for _ in range(runs):
    if remove and os.path.exists(remove):
        os.remove(remove)
    with open(stdin, "rb") as keys:
        start = time.perf_counter()
        subprocess.run(command, stdin=keys, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1e6)
times.sort()
print(f"{times[len(times) // 2]:.0f} {times[-1]:.0f}")
PY
}

# Each resume stops at the wait for a key: it adds nothing to the journal.
cp "$work/four_terms.journal" "$work/resumed.journal"
read -r median worst < <(time_runs "$game" --resume "$work/resumed.journal")
echo "resume of four terms ($key_count keys): median $((median / 1000)).$(printf '%03d' $((median % 1000))) ms, worst $((worst / 1000)).$(printf '%03d' $((worst % 1000))) ms  (bench/resume_time.sh)"
[ "$median" -lt 10000 ] || { echo "resuming takes longer than 10 ms" >&2; exit 1; }

read -r plain _ < <(IN=$keys time_runs "$game" --seed 86)
read -r journaled _ < <(IN=$keys REMOVE=$work/j time_runs "$game" --seed 86 --resume "$work/j")
python3 -c "import sys; p, j, k = map(float, sys.argv[1:]); print(f'journaling a key: {(j - p) / k:.2f} µs ({k:.0f} keys: {p/1000:.2f} ms plain, {j/1000:.2f} ms journaled)  (bench/resume_time.sh)')" "$plain" "$journaled" "$key_count"
