#!/usr/bin/env bash
# Builds everything and prints the figures of the benchmarks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"
bash "$here/scripts/build.sh"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
wine "$build/bench/core_bench.exe"
wine "$build/bench/load_bench.exe"
wine "$build/bench/find_bench.exe"
wine "$build/bench/view_bench.exe"
wine "$build/bench/change_sort_bench.exe"
