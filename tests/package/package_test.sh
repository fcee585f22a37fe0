#!/usr/bin/env bash
# The Debian package, one check at a time: package_test.sh CHECK BUILD SCRATCH VERSION FIXTURES.
# "build" makes the package from BUILD into SCRATCH; the other checks read what it made: its
# file list, its control fields, the game unpacked from it playing the reference streams,
# lintian, and the service unit under systemd-analyze. 77 means the tool a check needs is absent.
set -euo pipefail

check="$1" build=$(realpath "$2") scratch=$(realpath -m "$3") version="$4" fixtures=$(realpath "$5")
skip=77

need() {
  command -v "$1" >/dev/null || { echo "$1 is not installed"; exit $skip; }
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

package() {
  need dpkg
  local deb
  deb="$scratch/torvanex_${version}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || fail "no package $deb"
  echo "$deb"
}

has_server() { [ -x "$build/torvanex-web" ]; }

check_build() {
  need dpkg-deb
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack could not make the package"; }
  package >/dev/null
  [ "$(find "$scratch" -maxdepth 1 -name '*.deb' | wc -l)" -eq 1 ] || fail "more than one package"
}

# Every file of the package and nothing else, owned by root, with the modes Debian wants.
check_files() {
  need dpkg-deb
  local listing expected actual
  listing=$(dpkg-deb -c "$(package)")
  expected="./usr/games/torvanex
./usr/share/doc/torvanex/README.md
./usr/share/doc/torvanex/changelog.gz
./usr/share/doc/torvanex/copyright
./usr/share/lintian/overrides/torvanex
./usr/share/man/man6/torvanex.6.gz"
  if has_server; then
    expected+="
./usr/games/torvanex-web
./usr/lib/systemd/system/torvanex-web.service
./usr/share/man/man6/torvanex-web.6.gz
./usr/share/torvanex/web/addon-webgl.js
./usr/share/torvanex/web/app.js
./usr/share/torvanex/web/index.html
./usr/share/torvanex/web/style.css
./usr/share/torvanex/web/xterm.css
./usr/share/torvanex/web/xterm.js"
  fi
  actual=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
  diff <(sort <<<"$expected") <(echo "$actual") || fail "the package holds other files"
  awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' <<<"$listing" ||
    fail "files not owned by root"
  awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print; bad = 1 } END { exit bad }' <<<"$listing" ||
    fail "folders not 0755"
  grep -q '^-rwxr-xr-x .* \./usr/games/torvanex$' <<<"$listing" || fail "the game is not 0755"
  if has_server; then
    grep -q '^-rwxr-xr-x .* \./usr/games/torvanex-web$' <<<"$listing" ||
      fail "the server is not 0755"
  fi
}

# Every program under the unpacked root $1 is linked statically, judged by file(1).
all_static() {
  local root="$1" program
  for program in "$root"/usr/games/*; do
    grep -q 'statically linked' <<<"$(file -L "$program")" || return 1
  done
}

# The copyright notice $1 names the bundled xterm.js files and carries their MIT (Expat) text.
xterm_notice() {
  awk '/^Files: .*usr\/share\/torvanex\/web\/xterm\.js/ { files = 1 }
       /^$/ { files = licence = 0 }
       files && /^License: Expat$/ { licence = 1 }
       licence && /Permission is hereby granted, free of charge/ { text = 1 }
       END { exit !text }' "$1"
}

check_control() {
  need dpkg-deb
  need file
  local deb field root="$scratch/control"
  deb=$(package)
  rm -rf "$root"
  dpkg-deb -x "$deb" "$root"
  for field in "Package torvanex" "Version $version" "Section games" "Priority optional" \
    "Architecture $(dpkg --print-architecture)"; do
    [ "$(dpkg-deb -f "$deb" "${field%% *}")" = "${field#* }" ] || fail "${field%% *} is not ${field#* }"
  done
  # Each field is read whole before it is looked at: a reader that stops early would end
  # dpkg-deb by SIGPIPE, which pipefail takes for a failure.
  grep -q '^[^<]\+ <[^@>]\+@[^>]\+>$' <<<"$(dpkg-deb -f "$deb" Maintainer)" || fail "no maintainer"
  [ -n "$(dpkg-deb -f "$deb" Description | sed -n 1p)" ] || fail "no description"
  [ "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2 ] || fail "no long description"
  grep -qF "torvanex ($version) " <<<"$(gzip -dc "$root/usr/share/doc/torvanex/changelog.gz" | sed -n 1p)" ||
    fail "the changelog's last entry is not $version"
  if has_server; then
    xterm_notice "$root/usr/share/doc/torvanex/copyright" ||
      fail "the copyright notice does not give xterm.js its MIT licence"
  fi
  if all_static "$root"; then
    [ -z "$(dpkg-deb -f "$deb" Depends)" ] || fail "static programs with Depends"
  else
    grep -q 'libc6' <<<"$(dpkg-deb -f "$deb" Depends)" || fail "dynamic programs without Depends"
  fi
}

# The unpacked game plays every reference stream byte for byte and names its version.
check_plays() {
  need dpkg-deb
  local root="$scratch/plays" game keys name
  rm -rf "$root"
  dpkg-deb -x "$(package)" "$root"
  game="$root/usr/games/torvanex"
  [ "$("$game" --version)" = "torvanex $version" ] || fail "--version says $("$game" --version)"
  for keys in "$fixtures"/*.keys; do
    name=${keys%.keys}
    (cd "$root" && "$game" --seed "$(cat "$name.seed")" <"$keys" >"$root/stream" 2>/dev/null) || true
    cmp "$root/stream" "$name.out" || fail "${name##*/} differs from its reference stream"
  done
  grep -q '^\.TH TORVANEX 6' <<<"$(gzip -dc "$root/usr/share/man/man6/torvanex.6.gz")" ||
    fail "the manual page does not unpack"
}

check_lintian() {
  need lintian
  local out
  out=$(lintian --fail-on error "$(package)" 2>&1) || { echo "$out"; fail "lintian found errors"; }
  echo "$out"
}

# The unit as the package installs it, in a scratch root that holds the units it is ordered
# against and a stand-in for the server when this build has none: systemd reads it without a
# word, and its sandbox lets no more through than it does today.
check_unit() {
  need systemd-analyze
  local root="$scratch/unit" units out unit
  units="$root/lib/systemd/system"
  rm -rf "$root"
  mkdir -p "$units" "$root/usr/games"
  sed 's|@TORVANEX_GAMES_PATH@|/usr/games|' "$(dirname "$0")/../../packaging/torvanex-web.service" \
    >"$units/torvanex-web.service"
  if has_server; then
    dpkg-deb -x "$(package)" "$root/package"
    unit="$root/package/usr/lib/systemd/system/torvanex-web.service"
    cmp "$unit" "$units/torvanex-web.service" || fail "the package's unit is not the one checked"
    cp "$root/package/usr/games/torvanex-web" "$root/usr/games/"
  else
    printf '#!/bin/sh\nexit 0\n' >"$root/usr/games/torvanex-web"
    chmod 755 "$root/usr/games/torvanex-web"
  fi
  for target in sysinit.target basic.target shutdown.target network.target multi-user.target; do
    cp /lib/systemd/system/$target "$units/"
  done
  out=$(systemd-analyze verify --man=no --root="$root" torvanex-web.service 2>&1) ||
    { echo "$out"; fail "systemd-analyze verify failed"; }
  [ -z "$out" ] || { echo "$out"; fail "systemd-analyze verify warns"; }
  # The sandbox as a whole: its exposure, as systemd rates it from 0 to 10, stays where the
  # unit's settings put it (7.2).
  out=$(systemd-analyze security --offline=true --root="$root" --threshold=72 \
    torvanex-web.service 2>&1) || { echo "$out"; fail "the sandbox lets more through"; }
}

"check_$check"
