#!/usr/bin/env bash
# Installs what building, playing and testing need. On Debian or Ubuntu the missing packages
# come from apt-get (through sudo when not root); elsewhere it names what is missing and stops.
set -euo pipefail

# python3 plays the soak; groff checks the manual page; Boost builds the web server, and
# chromium with node runs the browser test of its page.
packages=(g++ cmake ninja-build make pkg-config libncurses-dev libgtest-dev tmux python3 groff-base
  libboost-dev chromium)
# Debian's node and npm, unless node and npm are here already (from elsewhere).
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
# make fuzz also needs clang and its fuzzing runtime.
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-14-dev)
commands=(g++ cmake ninja make tmux python3 node npm)

# The page's packages (xterm.js, and puppeteer-core for the test), exactly as the lock file
# says, whenever web/node_modules is missing or older than the lock file.
install_page_packages() {
  local web
  web="$(dirname "$0")/../web"
  if [ ! -f "$web/node_modules/.package-lock.json" ] ||
    [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
    echo "Installing the page's packages (npm ci in web/)"
    (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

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
  echo "Missing: ${missing[*]} (and the ncursesw and GoogleTest development files)." >&2
  echo "Install them with your system's package manager, then run make again." >&2
  exit 1
fi
install_page_packages
