#!/usr/bin/env bash
# The layer check on small source trees of its own: it passes a tree whose includes all run
# downward, and fails on an upward, a sideways and a stray include, naming each file and line.
# Usage: check_layers_test.sh <path of check_layers.sh>
set -euo pipefail

check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# A file of the tree with the given lines.
plant() {
  local path="$1"
  shift
  mkdir -p "$(dirname "$tree/src/$path")"
  printf '%s\n' "$@" >"$tree/src/$path"
}

# Fails the test with what the check said.
fail() {
  echo "FAILED: $1"
  echo "$2"
  exit 1
}

plant terminal/output.hpp '// Output.' '#pragma once' '#include <string>'
plant state/game_state.hpp '// State.' '#include "terminal/output.hpp"'
plant economy/model.cpp '// Model.' '#include "economy/model.hpp"' '#include "state/game_state.hpp"'
plant game/driver.cpp '// Driver.' '#include "economy/model.hpp"' '#include "terminal/output.hpp"'
plant frontends/tty.cpp '// Tty.' '#include <curses.h>' '#include "terminal/output.hpp"'
plant main.cpp '// Main.' '#include "game/driver.hpp"' '#include "frontends/tty.hpp"'
said="$(bash "$check" "$tree/src")" || fail "a downward tree was refused" "$said"

plant terminal/output.cpp '// Output.' '' '#include "terminal/output.hpp"' '#include "state/game_state.hpp"'
plant budget/budget_day.cpp '// Budget.' '  #  include "economy/model.hpp"'
plant screens/panel.cpp '// Panel.' '#include "support/test_terminal.hpp"'
plant terminal/console.cpp '// Console.' '#include <vector>' '#include <state/game_state.hpp>'
plant game/start_up.cpp '// Start-up.' '#include "frontends/tty.hpp"'
plant election/count.cpp '// Count.' '#include <sys/types.h>' '#include <support/chosen_draws.hpp>'
if said="$(bash "$check" "$tree/src")"; then fail "upward includes were let through" "$said"; fi
for expected in 'terminal/output.cpp:4: includes "state/game_state.hpp"' \
  'budget/budget_day.cpp:2: includes "economy/model.hpp"' \
  'screens/panel.cpp:2: includes "support/test_terminal.hpp"' \
  'terminal/console.cpp:3: includes "state/game_state.hpp"' \
  'game/start_up.cpp:2: includes "frontends/tty.hpp"' \
  'election/count.cpp:3: includes "support/chosen_draws.hpp"' '6 include(s) out of layer'; do
  grep -qF "$expected" <<<"$said" || fail "the check did not say: $expected" "$said"
done
echo "the layer check passes a downward tree and names every include out of layer"
