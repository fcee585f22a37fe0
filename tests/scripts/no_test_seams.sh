#!/usr/bin/env bash
# The game's binary holds none of the test doubles and seams of tests/support: the symbols of
# the program name no test terminal, in-memory save directory, chosen draws or string sink.
# Usage: no_test_seams.sh <program>
set -euo pipefail

program="$1"
# What only the test-support library defines.
seams='testing_support|TestTerminal|MemorySaveDirectory|ChosenDraws|StringSink|put_ahead|draws_ahead|number_in_layout'

symbols=$(nm -C "$program") || {
  echo "FAIL: nm cannot read $program" >&2
  exit 1
}
if found=$(grep -E "$seams" <<<"$symbols"); then
  echo "FAIL: $program holds test seams:" >&2
  echo "$found" >&2
  exit 1
fi
echo "$program holds no test seam"
