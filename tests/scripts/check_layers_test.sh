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

plant system/whole_file.hpp '// Whole files.' '#pragma once' '#include <string>'
plant seam/output.hpp '// Output.' '#pragma once' '#include "system/whole_file.hpp"'
plant state/game_state.hpp '// State.' '#include "seam/output.hpp"'
plant shared_screens/panel.hpp '// Panel.' '#include "state/game_state.hpp"'
plant economy/model.cpp '// Model.' '#include "economy/model.hpp"' '#include "shared_screens/panel.hpp"'
plant game/driver.cpp '// Driver.' '#include "economy/model.hpp"' '#include "seam/output.hpp"'
plant frontends/tty.cpp '// Tty.' '#include <curses.h>' '#include "seam/output.hpp"' \
  '#include "state/game_state.hpp"' '#include "system/whole_file.hpp"'
plant app/command_line.cpp '// Command line.' '#include "game/driver.hpp"' '#include "frontends/tty.hpp"'
plant main.cpp '// Main.' '#include "app/command_line.hpp"' '#include "frontends/tty.hpp"'
said="$(bash "$check" "$tree/src")" || fail "a downward tree was refused" "$said"

plant seam/output.cpp '// Output.' '' '#include "seam/output.hpp"' '#include "state/game_state.hpp"'
plant system/limit.cpp '// Limit.' '#include "seam/output.hpp"'
plant budget/budget_day.cpp '// Budget.' '  #  include "economy/model.hpp"'
plant shared_screens/panel.cpp '// Panel.' '#include "support/test_terminal.hpp"'
plant seam/console.cpp '// Console.' '#include <vector>' '#include <state/game_state.hpp>'
plant game/start_up.cpp '// Start-up.' '#include "frontends/tty.hpp"'
plant frontends/replay.cpp '// Replay.' '#include "game/driver.hpp"' '#include "shared_screens/panel.hpp"'
plant web/server.cpp '// Server.' '#include "app/command_line.hpp"'
plant election/count.cpp '// Count.' '#include <sys/types.h>' '#include <support/chosen_draws.hpp>'
if said="$(bash "$check" "$tree/src")"; then fail "upward includes were let through" "$said"; fi
for expected in 'seam/output.cpp:4: includes "state/game_state.hpp"' \
  'system/limit.cpp:2: includes "seam/output.hpp"' \
  'budget/budget_day.cpp:2: includes "economy/model.hpp"' \
  'shared_screens/panel.cpp:2: includes "support/test_terminal.hpp"' \
  'seam/console.cpp:3: includes "state/game_state.hpp"' \
  'game/start_up.cpp:2: includes "frontends/tty.hpp"' \
  'frontends/replay.cpp:2: includes "game/driver.hpp"' \
  'frontends/replay.cpp:3: includes "shared_screens/panel.hpp"' \
  'web/server.cpp:2: includes "app/command_line.hpp"' \
  'election/count.cpp:3: includes "support/chosen_draws.hpp"' '10 include(s) out of layer'; do
  grep -qF "$expected" <<<"$said" || fail "the check did not say: $expected" "$said"
done
echo "the layer check passes a downward tree and names every include out of layer"
