#!/usr/bin/env bash
# A player's build: with GoogleTest out of sight, the game still configures, builds (the default
# target) and installs, and only one file is compiled with the version.
# Usage: build_without_googletest.sh <source dir> <scratch build dir> [cmake]
set -euo pipefail

source_dir="$1"
build="$2"
cmake="${3:-cmake}"
destdir="$build/destdir"
log="$build/steps.log"
rm -rf "$build"
mkdir -p "$build"
trap 'rm -rf "$build"' EXIT

# Fails the test with what was wrong.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$log" 2>&1 || { cat "$log"; fail "configure"; }
grep -q "only the game is built" "$log" || fail "configure did not say the tests are left out"
"$cmake" --build "$build" -j 4 >"$log" 2>&1 || { cat "$log"; fail "build"; }
[ ! -e "$build/torvanex_tests" ] || fail "the tests were built without GoogleTest"
"$build/torvanex" --version | grep -q "^torvanex [0-9]" || fail "the game does not give its version"
DESTDIR="$destdir" "$cmake" --install "$build" --prefix /usr >/dev/null || fail "install"
[ -n "$(find "$destdir" -type f -name torvanex)" ] || fail "install put no game in place"

# A new version recompiles one file: only its compile command carries the version.
carriers=$(grep -c 'TORVANEX_VERSION' "$build/compile_commands.json" || true)
[ "$carriers" = 1 ] || fail "$carriers files are compiled with the version, not one"
echo "the game builds and installs without GoogleTest"
