#!/usr/bin/env bash
# Installs what building, playing and testing need. On Debian or Ubuntu the missing packages
# come from apt-get (through sudo when not root); elsewhere it names what is missing and stops.
# Usage: install_deps.sh [--game-only | --web | --fuzz]  (--game-only: what building the game
# needs, for make play and make install; --web: and what serving it in a browser needs, for
# make web; no option: the tests' needs too; --fuzz: and clang's)
set -euo pipefail
mode="${1:-}"

# The game needs only a compiler, CMake, Ninja and ncursesw.
packages=(g++ cmake ninja-build make pkg-config libncurses-dev)
commands=(g++ cmake ninja make)
what="the ncursesw development files"
if [ "$mode" = "--web" ]; then
  # Serving: Boost builds the web server, node and npm fetch the page's packages.
  packages+=(libboost-dev)
  commands+=(node npm)
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
  what="$what and Boost"
elif [ "$mode" != "--game-only" ]; then
  # The tests: GoogleTest, tmux for the terminal tests, python3 plays the soak, groff checks the
  # manual page; dpkg-dev and file make and check the Debian package (lintian and
  # systemd-analyze check it too when they are there).
  packages+=(libgtest-dev tmux python3 groff-base dpkg-dev file)
  commands+=(tmux python3)
  what="the ncursesw and GoogleTest development files"
  # Boost builds the web server; chromium, firefox-esr and node run the browser tests of its page
  # (Debian's node and npm, unless node and npm are here already).
  packages+=(libboost-dev chromium firefox-esr)
  # HAProxy puts several servers behind one address: make cluster, and its test.
  packages+=(haproxy)
  commands+=(haproxy)
  commands+=(node npm)
  command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
  what="$what, Boost, chromium, firefox-esr, haproxy"
fi

# The page's packages, exactly as the lock file says: for serving, xterm.js and its WebGL
# renderer only; for the tests, puppeteer-core for the browser test as well. Installed whenever
# web/node_modules is missing, older than the lock file, or without what the mode needs.
install_page_packages() {
  [ "$mode" = "--game-only" ] && return 0
  local web
  web="$(dirname "$0")/../web"
  local omit=() needed="$web/node_modules/puppeteer-core"
  if [ "$mode" = "--web" ]; then
    omit=(--omit=dev)
    needed="$web/node_modules/@xterm/xterm"
  fi
  if [ ! -f "$web/node_modules/.package-lock.json" ] || [ ! -d "$needed" ] ||
    [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
    echo "Installing the page's packages (npm ci ${omit[*]} in web/)"
    (cd "$web" && npm ci "${omit[@]}" --no-audit --no-fund --loglevel=error)
  fi
}
# make fuzz also needs clang and its fuzzing runtime.
[ "$mode" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)

if command -v dpkg-query >/dev/null 2>&1 && command -v apt-get >/dev/null 2>&1; then
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  install_page_packages
  exit 0
fi

missing=()
for c in "${commands[@]}"; do command -v "$c" >/dev/null 2>&1 || missing+=("$c"); done
if [ ${#missing[@]} -ne 0 ]; then
  echo "Missing: ${missing[*]} (and $what)." >&2
  echo "Install them with your system's package manager, then run make again." >&2
  exit 1
fi
install_page_packages
