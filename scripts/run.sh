#!/usr/bin/env bash
# Builds the programs and starts the editor ryxgui on a file (a name that does
# not exist yet opens a new, empty file); with --3270 first, the character-
# screen editor ryx3270 instead:
#   scripts/run.sh [file]
#   scripts/run.sh --3270 [file]
set -euo pipefail

name=ryxgui
if [ "${1:-}" = "--3270" ]; then
  name=ryx3270
  shift
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"

. "$here/scripts/steps.sh"
step_prefix=run

step "build the programs" bash "$here/scripts/build.sh" --programs

program="$build/stage/$name/bin/$name.exe"
if [ ! -f "$program" ]; then
  echo "The build made no $program: see the build's messages above." >&2
  exit 1
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "$name opens a window and needs an X display: set DISPLAY (for example" >&2
  echo "start 'Xvfb :1 &' and run 'DISPLAY=:1 scripts/run.sh FILE')." >&2
  exit 1
fi
if [ $# -gt 0 ] && [ ! -d "$(dirname "$(realpath -m "$1")")" ]; then
  echo "No folder $(dirname "$(realpath -m "$1")") for the file $1." >&2
  exit 1
fi

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
args=()
if [ $# -gt 0 ]; then
  args+=("$(winepath -w "$(realpath -m "$1")")")
fi
exec wine "$program" "${args[@]}"
