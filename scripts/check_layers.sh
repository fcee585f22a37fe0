#!/usr/bin/env bash
# Checks that every folder of the game's sources includes only from the layers below it:
# terminal < state < screens < economy, budget, election (siblings: none includes another)
# < game < frontends < main.cpp and web (siblings). Names the file and line of every include
# that runs upward or sideways, or that reaches outside the game's own folders, and fails if
# there is one. An include in angle brackets is checked too when it names one of the game's
# folders or the tests' support, so neither <state/game_state.hpp> nor <support/...> slips past.
# Usage: check_layers.sh [source folder, src by default]
set -euo pipefail

src="${1:-src}"

# The layer of a folder of the sources; the empty text for a folder that is not a layer.
layer_of() {
  case "$1" in
    terminal) echo 0 ;;
    state) echo 1 ;;
    screens) echo 2 ;;
    economy | budget | election) echo 3 ;;
    game) echo 4 ;;
    frontends) echo 5 ;;
    main.cpp | web) echo 6 ;;
    *) echo "" ;;
  esac
}

faults=0
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder="${relative%%/*}"
  own_layer="$(layer_of "$folder")"
  if [ -z "$own_layer" ]; then
    echo "$relative: not in a layer of the game (terminal, state, screens, economy, budget, election, game, frontends, web)"
    faults=$((faults + 1))
    continue
  fi
  while IFS=: read -r line included; do
    target="${included%%/*}"
    target_layer="$(layer_of "$target")"
    if [ "$target" = "$included" ] || [ -z "$target_layer" ]; then
      echo "$relative:$line: includes \"$included\", which is in no layer of the game"
      faults=$((faults + 1))
    elif [ "$target" != "$folder" ] && [ "$target_layer" -ge "$own_layer" ]; then
      echo "$relative:$line: includes \"$included\": $folder may include only from the layers below it"
      faults=$((faults + 1))
    fi
  done < <(
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
      sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" |
      sed 's/^\([0-9]*\):[^<]*<\([^>]*\)>.*/\1:\2/' | while IFS=: read -r line included; do
      top="${included%%/*}"
      # A game folder, or the tests' support, which no game file may reach either way.
      { [ -n "$(layer_of "$top")" ] || [ "$top" = support ]; } && [ "$top" != "$included" ] &&
        echo "$line:$included"
    done || true
  )
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) out of layer"
  exit 1
fi
echo "every include of $src runs downward"
