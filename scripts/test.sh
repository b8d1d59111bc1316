#!/usr/bin/env bash
# Builds everything and runs every test under Wine. Each test runs in a
# sandbox of its own (a Wine prefix, a Wine server and an X display: see
# tests/support/wine_sandbox.sh), so this works without a display and the
# tests run side by side. Arguments go to CTest (-R REGEX runs some).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RYX_BUILD_DIR:-$here/build}"

. "$here/scripts/steps.sh"
step_prefix=test

step "build" bash "$here/scripts/build.sh"

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# Much of a window test's time is spent waiting for the program under test:
# half as many tests again as there are cores run at once.
jobs=$(( ($(nproc) * 3 + 1) / 2 ))
[ "$jobs" -ge 3 ] || jobs=3

cd "$build"
started=$SECONDS
status=0
ctest --output-on-failure -j "$jobs" "$@" || status=$?
echo "tests took $((SECONDS - started)) s"
[ "$status" -eq 0 ] || echo "test: step 'run the tests' failed (status $status): see the failed tests above" >&2
exit "$status"
