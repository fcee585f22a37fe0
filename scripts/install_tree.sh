#!/usr/bin/env bash
# make install / make uninstall. install BUILD DESTDIR PREFIX installs the build's programs and
# files and keeps, in PREFIX/share/torvanex/installed, the files it put in place and the
# folders it had to make; uninstall DESTDIR PREFIX takes exactly those away again, the folders
# only when they are empty.
set -euo pipefail

record_path="share/torvanex/installed"

# Every folder under the installed prefix, and the prefix's own parents, that exists now.
existing_folders() {
  local root="$1" prefix="$2" parent
  if [ -d "$root$prefix" ]; then
    find "$root$prefix" -type d -print | while read -r path; do echo "${path#"$root"}"; done
  fi
  parent="$prefix"
  while [ "$parent" != "/" ] && [ -n "$parent" ]; do
    parent=$(dirname "$parent")
    [ -d "$root$parent" ] && echo "$parent"
  done
  return 0
}

# Installs again over an earlier install keep the folders that the first one made. A folder
# that cmake names as installed (a whole folder of files) is recorded as a folder only.
install_tree() {
  local build="$1" root="$2" prefix="$3" record="$2$3/$record_path" before after made files
  before=$(existing_folders "$root" "$prefix" | sort -u)
  made=$([ -f "$record" ] && sed -n 's/^folder //p' "$record" || true)
  files=$(DESTDIR="$root" cmake --install "$build" --prefix "$prefix" |
    sed -n 's/^-- \(Installing\|Up-to-date\): //p' |
    while read -r path; do [ -d "$path" ] || echo "${path#"$root"}"; done)
  mkdir -p "$(dirname "$record")"
  after=$(existing_folders "$root" "$prefix" | sort -u)
  {
    sed 's/^/file /' <<<"$files"
    { comm -13 <(echo "$before") <(echo "$after"); echo "$made"; } | sed '/^$/d' | sort -u |
      sed 's/^/folder /'
  } >"$record"
}

# A path the record may name: under the prefix, or one of its parents, and with no "..".
allowed() {
  local path="$1" prefix="$2"
  case "/$path/" in */../*) return 1 ;; esac
  case "$path" in "$prefix"/* | "$prefix") return 0 ;; esac
  case "$prefix" in "$path"/*) return 0 ;; esac
  return 1
}

uninstall_tree() {
  local root="$1" prefix="$2" record="$1$2/$record_path" kind path folders
  [ -f "$record" ] || return 0
  folders=$(sed -n 's/^folder //p' "$record")
  while read -r kind path; do
    [ "$kind" = file ] && allowed "$path" "$prefix" && rm -f "$root$path"
  done <"$record"
  rm -f "$record"
  # Deepest first, so that a folder is empty by the time its parent's turn comes.
  awk '{ print length($0), $0 }' <<<"$folders" | sort -rn | cut -d' ' -f2- |
    while read -r path; do
      [ -n "$path" ] && allowed "$path" "$prefix" && rmdir "$root$path" 2>/dev/null || true
    done
}

# PREFIX as an absolute path with single slashes and none at its end.
clean_prefix() {
  case "$1" in /*) ;; *) echo "PREFIX must be an absolute path, not '$1'" >&2; exit 2 ;; esac
  local path
  path=$(sed 's|//*|/|g; s|\(.\)/$|\1|' <<<"$1")
  echo "$path"
}

case "${1:-}" in
  install)
    prefix=$(clean_prefix "$4")
    install_tree "$2" "$3" "$prefix"
    ;;
  uninstall)
    prefix=$(clean_prefix "$3")
    uninstall_tree "$2" "$prefix"
    ;;
  *) echo "usage: $0 install BUILD DESTDIR PREFIX | uninstall DESTDIR PREFIX" >&2; exit 2 ;;
esac
