# Shared steps of the tests that run the installation programs under Wine.
# CTest runs each test with two arguments: the build folder and an output
# folder of the test's own.
#
# Each test gets throwaway Wine prefixes in its output folder: each its own
# C: drive with a fresh "Program Files", Start Menu and desktop, whose
# windows folder and the rest link to the build's prefix, read only in use.
# So an install into C:\Program Files\VURED40-GUI touches nothing outside
# the test's folder, and tests may run side by side.
set -euo pipefail

build="$1"
work="$2"
dist="$build/dist"
[ -f "$dist/install.exe" ] || { echo "not built: $dist/install.exe"; exit 1; }
base_prefix="${RYX_BASE_PREFIX:-${WINEPREFIX:-$build/wineprefix}}"
[ -f "$base_prefix/system.reg" ] || { echo "no Wine prefix at $base_prefix"; exit 1; }

rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}

# new_prefix NAME: makes the throwaway prefix $work/NAME and points
# WINEPREFIX at it; $drive_c is its C: drive.
new_prefix() {
  stop_prefix
  prefix="$work/$1"
  drive_c="$prefix/drive_c"
  light_prefix "$base_prefix" "$prefix"
  export WINEPREFIX="$prefix"
}

# Ends the Wine server of the current throwaway prefix (it was started by
# this test's own programs).
stop_prefix() {
  if [ -n "${prefix:-}" ]; then
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    prefix=""
  fi
}
trap stop_prefix EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_paths.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/wine_prefix.sh"

# run_console OUTPUT ANSWERS PROGRAM [ARGS]: runs a console program with the
# answers piped in (printf escapes allowed), its output (carriage returns
# removed) into OUTPUT; the exit status is left in $status.
run_console() {
  local output="$1" answers="$2"
  shift 2
  status=0
  # The answers come from a file: its end is there from the start, as for a
  # user who closed the input, whatever the load of the machine.
  printf "$answers" > "$output.answers"
  timeout 120 wine "$@" < "$output.answers" 2>/dev/null | tr -d '\r' > "$output" || status=${PIPESTATUS[0]}
}

# expect_text FILE TEXT: the output holds TEXT (a fixed string).
expect_text() {
  grep -qF -- "$2" "$1" || fail "$(basename "$1"): no '$2'"
}

expect_no_text() {
  ! grep -qF -- "$2" "$1" || fail "$(basename "$1"): unexpected '$2'"
}

# A copy of the built distribution folder, without the files named.
dist_copy() {
  local target="$1"
  shift
  rm -rf "$target"
  cp -r "$dist" "$target"
  local name
  for name in "$@"; do
    rm -f "$target/$name"
  done
}

# The files and folders below a folder, one relative path a line, sorted.
tree_listing() {
  (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
}
