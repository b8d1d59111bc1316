#!/usr/bin/env bash
# Builds everything and prints the figures of the benchmarks: the in-process
# ones (core services, loading and saving, FIND and EXCLUDE beside a byte
# search, moving the view) and the whole-process comparison of ryxgui with
# THE and Vim (bench/whole_process.sh), for which this script installs the
# Debian packages the, vim-nox and time itself. Set RYX_BENCH_SKIP_WHOLE=1 to
# leave the whole-process comparison out.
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
wine "$build/bench/filelist_bench.exe"
wine "$build/bench/filelist_delete_bench.exe"
wine "$build/bench/fuzz_bench.exe" 2000

[ -z "${RYX_BENCH_SKIP_WHOLE:-}" ] || exit 0

missing=()
command -v the >/dev/null 2>&1 || missing+=(the)
command -v vim.nox >/dev/null 2>&1 || missing+=(vim-nox)
[ -x /usr/bin/time ] || missing+=(time)
if [ "${#missing[@]}" -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" >/dev/null 2>&1 || true
}
trap cleanup EXIT
# A display of our own for ryxgui's window: the first free number from 140 up.
for n in $(seq 140 180); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  fi
done
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
  sleep 0.1
done
bash "$here/bench/whole_process.sh" "$build"
