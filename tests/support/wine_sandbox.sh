#!/usr/bin/env bash
# Runs one test in a sandbox of its own, so that tests run side by side
# without seeing each other:
#   wine_sandbox.sh --dir DIR --timeout SECONDS -- COMMAND [ARGS...]
#
# - a Wine prefix of its own in DIR/prefix, made from the prepared prefix
#   that WINEPREFIX names (which the test may read as RYX_BASE_PREFIX), with
#   a Wine server of its own;
# - an X display of its own (a fresh Xvfb), so keyboard focus and the
#   foreground window belong to this test alone;
# - Wine's background processes started first under a keep-alive program
#   whose output goes nowhere: they never hold the test's output open;
# - the test's output goes to DIR/output.log and is printed when it ends;
# - a test still running after SECONDS is stopped, and what it was doing is
#   printed: the last lines of its output, the windows on its display and a
#   screen shot.
# The exit status is the test's, or 124 after a time-out.
set -uo pipefail

dir=""
limit=600
while [ $# -gt 0 ]; do
  case "$1" in
  --dir) dir="$2"; shift 2 ;;
  --timeout) limit="$2"; shift 2 ;;
  --) shift; break ;;
  *) echo "wine_sandbox: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -n "$dir" ] && [ $# -gt 0 ] || { echo "usage: wine_sandbox.sh --dir DIR [--timeout S] -- COMMAND..." >&2; exit 2; }

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/wine_prefix.sh"

base="${WINEPREFIX:?the prepared Wine prefix}"
[ -f "$base/system.reg" ] || { echo "wine_sandbox: no Wine prefix at $base" >&2; exit 2; }
keepalive="${RYX_WINE_KEEPALIVE:?the keep-alive program}"

mkdir -p "$dir"
log="$dir/output.log"
: >"$log"
xvfb_pid=""
test_pid=""
keep_pid=""

stop_all() {
  if [ -n "$test_pid" ] && kill -0 "$test_pid" 2>/dev/null; then
    kill -- "-$test_pid" 2>/dev/null || kill "$test_pid" 2>/dev/null || true
  fi
  WINEPREFIX="$dir/prefix" wineserver -k >/dev/null 2>&1 || true
  [ -z "$keep_pid" ] || wait "$keep_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
}
trap stop_all EXIT

light_prefix "$base" "$dir/prefix"
export RYX_BASE_PREFIX="$base"
export WINEPREFIX="$dir/prefix"

# A display of its own: Xvfb picks a free number and writes it to us.
display_file="$dir/display"
rm -f "$display_file"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$display_file" ] || { echo "wine_sandbox: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"

# Wine's background processes, under the keep-alive program, away from any
# output of the test; the empty cmd run waits until they are up.
wine "$keepalive" </dev/null >/dev/null 2>&1 &
keep_pid=$!
timeout 300 wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true

started=$SECONDS
setsid "$@" >"$log" 2>&1 </dev/null &
test_pid=$!
status=""
while kill -0 "$test_pid" 2>/dev/null; do
  if [ $((SECONDS - started)) -ge "$limit" ]; then
    status=124
    break
  fi
  sleep 0.5
done
if [ -z "$status" ]; then
  wait "$test_pid"
  status=$?
  test_pid=""
fi

cat "$log"
# A test that stops on an error of its own says nothing itself.
if [ "$status" != 0 ] && [ "$status" != 124 ] && ! grep -q . "$log"; then
  echo "wine_sandbox: the test ended with exit code $status and printed nothing: $*"
fi
if [ "$status" = 124 ] && [ -n "$test_pid" ]; then
  shot="$dir/timeout_screen.png"
  import -display "$DISPLAY" -window root "$shot" >/dev/null 2>&1 || shot="(no screen shot)"
  echo "TIMEOUT: still running after ${limit} s: $*"
  echo "  its last output lines are above; its output is in $log"
  echo "  windows on its display $DISPLAY:"
  xdotool search --name '.' 2>/dev/null | while read -r w; do
    name=$(xdotool getwindowname "$w" 2>/dev/null) && [ -n "$name" ] && echo "    $w \"$name\""
  done
  echo "  screen shot: $shot"
fi
exit "$status"
