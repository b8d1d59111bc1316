#!/usr/bin/env bash
# Configures and builds with the MinGW-w64 cross compiler into the build
# folder:
#   scripts/build.sh              everything: the programs, the staged
#                                 installation trees, the distribution
#                                 folder, the benchmarks and the tests
#   scripts/build.sh --programs   only the programs and their staged
#                                 installation trees (what run.sh starts)
set -euo pipefail

targets=()
if [ "${1:-}" = "--programs" ]; then
  targets=(--target programs)
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"

. "$here/scripts/steps.sh"
step_prefix=build

step "set-up (packages and the Wine prefix)" bash "$here/scripts/setup.sh"

# A compiler cache, when the machine has one, lets several checkouts of the
# same sources share their objects (paths are taken relative to the parent).
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$here")}"
  export CCACHE_NOHASHDIR=1
fi

# Ninja: its check of a tree with nothing to do takes a moment. A build
# folder made earlier with make keeps its generator.
if [ ! -f "$build/CMakeCache.txt" ]; then
  step "configure the build folder $build" \
    cmake -S "$here" -B "$build" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
quiet=()
if grep -q '^CMAKE_GENERATOR:INTERNAL=Unix Makefiles$' "$build/CMakeCache.txt"; then
  quiet=(-- --no-print-directory -s)
else
  quiet=(-- --quiet)
fi
step "compile and link" cmake --build "$build" -j "$(nproc)" "${targets[@]}" "${quiet[@]}"
