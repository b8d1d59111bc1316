#!/usr/bin/env bash
# Builds everything and starts the editor on a file:
#   scripts/run.sh [file]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"

bash "$here/scripts/build.sh"

program="$build/stage/ryxgui/bin/ryxgui.exe"
if [ ! -f "$program" ]; then
  echo "Built the core library, its tests and the staged installation trees in $build/stage."
  echo "The editor program ryxgui is not part of this build yet, so there is nothing to start."
  exit 0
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
