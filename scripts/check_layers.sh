#!/usr/bin/env bash
# Checks that every folder of the game's sources includes only from the layers below it:
#   system < seam < state < shared_screens < economy, budget, election (siblings: none includes
#   another) < game; frontends stand beside the game and use only system, seam and state;
#   app (main's pieces: the command line, the terminal to play on) and web are on top and may
#   use any of them; main.cpp uses app too.
# Names the file and line of every include that runs upward or sideways, or that reaches outside
# the game's own folders, and fails if there is one. An include in angle brackets is checked too
# when it names one of the game's folders or the tests' support, so neither
# <state/game_state.hpp> nor <support/...> slips past.
# Usage: check_layers.sh [source folder, src by default]
set -euo pipefail

src="${1:-src}"

# The folders, besides its own, that a folder of the sources may include from; "none" for a
# folder at the bottom, and the empty text for a folder that is not a layer.
below() {
  case "$1" in
    system) echo "none" ;;
    seam) echo "system" ;;
    state) echo "system seam" ;;
    shared_screens) echo "system seam state" ;;
    economy | budget | election) echo "system seam state shared_screens" ;;
    game) echo "system seam state shared_screens economy budget election" ;;
    frontends) echo "system seam state" ;;
    app | web) echo "system seam state shared_screens economy budget election game frontends" ;;
    main.cpp) echo "system seam state shared_screens economy budget election game frontends app" ;;
    *) echo "" ;;
  esac
}

# Whether `folder` is among the folders `allowed`.
among() {
  local folder="$1" allowed="$2"
  [[ " $allowed " == *" $folder "* ]]
}

faults=0
while IFS= read -r -d '' file; do
  relative="${file#"$src"/}"
  folder="${relative%%/*}"
  allowed="$(below "$folder")"
  if [ -z "$allowed" ]; then
    echo "$relative: not in a layer of the game (system, seam, state, shared_screens, economy, budget, election, game, frontends, app, web)"
    faults=$((faults + 1))
    continue
  fi
  while IFS=: read -r line included; do
    target="${included%%/*}"
    if [ "$target" = "$included" ] || [ -z "$(below "$target")" ]; then
      echo "$relative:$line: includes \"$included\", which is in no layer of the game"
      faults=$((faults + 1))
    elif [ "$target" != "$folder" ] && ! among "$target" "$allowed"; then
      echo "$relative:$line: includes \"$included\": $folder may include only from the layers below it ($allowed)"
      faults=$((faults + 1))
    fi
  done < <(
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
      sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$file" |
      sed 's/^\([0-9]*\):[^<]*<\([^>]*\)>.*/\1:\2/' | while IFS=: read -r line included; do
      top="${included%%/*}"
      # A game folder, or the tests' support, which no game file may reach either way.
      { [ -n "$(below "$top")" ] || [ "$top" = support ]; } && [ "$top" != "$included" ] &&
        echo "$line:$included"
    done || true
  )
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
  echo "$faults include(s) out of layer"
  exit 1
fi
echo "every include of $src runs downward"
