#!/usr/bin/env bash
# Scripted game-years per second to /dev/null on one core, for a long game of many terms, and
# the peak memory of the scripted and the interactive game. The keys: seed 1, "Chancellor",
# Labour, then for every year eight spaces (the year's screens and Budget Day without a change;
# a space too many is ignored at the review), "N" at the review and "1", which continues at
# the end-of-term menu and is ignored at the next year's first space-bar wait. Also checks
# that the two builds write the same stream.
# Usage: [BASE=path/to/older/torvanex] [YEARS=50000] bench/years_per_second.sh
source "$(dirname "$0")/lib.sh"
build_game
units=${YEARS:-50000}
keys=$(mktemp)
out=$(mktemp)
trap 'clean_up_tmux; rm -f "$keys" "$out" "$out.base"' EXIT
python3 -c "import sys; sys.stdout.buffer.write(b'  Chancellor\r1y' + (b' ' * 8 + b'N1') * $units)" >"$keys"
years=$("$game" --seed 1 <"$keys" | grep -ac 'SHOPPING BASKET PRICES' || true)

# One run on core 0: "seconds peak-KiB".
run() {
  { /usr/bin/time -f '%e %M' taskset -c 0 "$1" --seed 1 <"$keys" >/dev/null || true; } 2>&1 | tail -1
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

echo "a game of $years years ($(wc -c <"$keys") keys), scripted to /dev/null on core 0, best of 5"
printf '%-8s %9s %13s %22s %24s\n' game seconds "years/s" "peak memory scripted" "peak memory interactive"
for which in base game; do
  binary=${!which}
  [ -n "$binary" ] || continue
  best="best_$which"
  read -r secs kib <<<"${!best}"
  ikib=$(interactive_peak "$binary")
  awk -v g="$which" -v s="$secs" -v y="$years" -v k="$kib" -v i="$ikib" \
    'BEGIN { printf "%-8s %9.2f %13.0f %18.2f MiB %20.2f MiB\n", g, s, y / s, k / 1024, i / 1024 }'
done
[ -z "$base" ] || awk -v g="${best_game% *}" -v b="${best_base% *}" \
  'BEGIN { printf "game against base: %.2f x the years per second\n", b / g }'
if [ -n "$base" ]; then
  "$game" --seed 1 <"$keys" >"$out" || true
  "$base" --seed 1 <"$keys" >"$out.base" || true
  cmp -s "$out" "$out.base" && echo "streams: identical ($(wc -c <"$out") bytes)" || echo "streams: DIFFER"
fi
echo "reproduce: BASE=${base:-<older torvanex>} YEARS=$units bench/years_per_second.sh"
