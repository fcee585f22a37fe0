#!/usr/bin/env bash
# Scripted game-years per second to /dev/null on one core, for long games of many terms, and
# the peak memory of the scripted and the interactive game. The keys (bench/four_terms.keys,
# with seed 86): the keys of the election-win reference stream to its first win, "1" to go on,
# then three more terms of a steady policy (the tobacco tax cut a little every year, benefits
# raised 5 % a year, 800 on each reform): re-elected twice more, lost at the fourth election,
# 20 years in all. "A" then plays the same game again, GAMES times in all, and "E" ends the
# last. The two builds must write the same stream for their figures to compare.
# Usage: [BASE=path/to/older/torvanex] [GAMES=1000] bench/years_per_second.sh
source "$(dirname "$0")/lib.sh"
build_game
games=${GAMES:-1000}
seed=86
keys=$(mktemp)
trap 'clean_up_tmux; rm -f "$keys"' EXIT
python3 - "$here/bench/four_terms.keys" "$games" >"$keys" <<'PY'
import sys
game = open(sys.argv[1], "rb").read()
sys.stdout.buffer.write((game + b"A") * (int(sys.argv[2]) - 1) + game + b"E")
PY
# The stream of one build ("|| true": a finished game may hand over with any status).
stream() { "$1" --seed $seed <"$keys" || true; }
years=$(stream "$game" | grep -ac 'SHOPPING BASKET PRICES' || true)
# Every game must play its four terms, or the figure would divide by a few short games.
years_per_game=20
if [ "$years" != $((games * years_per_game)) ]; then
  echo "the keys played $years years, not $years_per_game in each of $games games" >&2
  exit 1
fi
if [ -n "$base" ]; then
  if cmp -s <(stream "$game") <(stream "$base"); then
    echo "streams: identical ($(stream "$game" | wc -c) bytes)"
  else
    echo "streams: DIFFER, so the figures do not compare" >&2
    exit 1
  fi
fi

# One run on core 0: "seconds peak-KiB", the seconds to the microsecond (time's own %e stops at
# hundredths, which a short run rounds to nothing).
run() {
  local start end peak
  start=$(date +%s%N)
  peak=$({ /usr/bin/time -f '%M' taskset -c 0 "$1" --seed $seed <"$keys" >/dev/null || true; } 2>&1 | tail -1)
  end=$(date +%s%N)
  awk -v ns=$((end - start)) -v kib="$peak" 'BEGIN { printf "%.6f %s\n", ns / 1e9, kib }'
}

# Keeps the faster of two "seconds peak-KiB" figures.
faster() {
  if [ -z "$1" ] || awk -v a="${2% *}" -v b="${1% *}" 'BEGIN { exit !(a < b) }'; then echo "$2"; else echo "$1"; fi
}

# Peak memory of the interactive game once it has shown a year's country profile in tmux.
interactive_peak() {
  start_pane "exec '$1' --seed 2"
  reach_name_entry
  reach_country_profile
  awk '/VmHWM/ { print $2 }' "/proc/$pid/status"
  tmux_ kill-server 2>/dev/null || true
}

# The builds take turns, five runs each, so that both meet the same load on the machine.
best_game=""
best_base=""
for _ in 1 2 3 4 5; do
  best_game=$(faster "$best_game" "$(run "$game")")
  [ -z "$base" ] || best_base=$(faster "$best_base" "$(run "$base")")
done

echo "$games games of four terms, $years years ($(wc -c <"$keys") keys), scripted to /dev/null on core 0, best of 5"
printf '%-8s %9s %13s %22s %24s\n' game seconds "years/s" "peak memory scripted" "peak memory interactive"
for which in base game; do
  binary=${!which}
  [ -n "$binary" ] || continue
  best="best_$which"
  read -r secs kib <<<"${!best}"
  ikib=$(interactive_peak "$binary")
  awk -v g="$which" -v s="$secs" -v y="$years" -v k="$kib" -v i="$ikib" \
    'BEGIN { printf "%-8s %9.3f %13.0f %18.2f MiB %20.2f MiB\n", g, s, y / s, k / 1024, i / 1024 }'
done
[ -z "$base" ] || awk -v g="${best_game% *}" -v b="${best_base% *}" \
  'BEGIN { printf "game against base: %.2f x the years per second\n", b / g }'
echo "reproduce: BASE=${base:-<older torvanex>} GAMES=$games bench/years_per_second.sh"
