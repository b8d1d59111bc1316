#!/usr/bin/env bash
# Starts the window probe under Wine on the test display, types into it with
# real key events, takes a screen shot, and checks what the probe wrote: the
# typed text and the fonts the editors rely on.
set -euo pipefail
probe="$1"
work="$2"
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run the tests through scripts/test.sh"; exit 1; }
mkdir -p "$work"
report="$work/probe_report.txt"
shot="$work/probe_screen.png"
rm -f "$report" "$shot"

wine "$probe" "$(winepath -w "$report")" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

window=$(timeout 60 xdotool search --sync --name "ryx display probe" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
xdotool type --delay 50 "HELLO ryx"
sleep 0.3
import -window root "$shot"
xdotool key Return
for _ in $(seq 100); do
  [ -s "$report" ] && break
  sleep 0.1
done
wait $pid || true

fail=0
check() { tr -d '\r' <"$report" | grep -qxF "$1" || { echo "missing: $1"; fail=1; }; }
cat "$report"
check "typed=HELLO ryx"
check "font Courier=Courier"
check "font Fixedsys=Fixedsys"
check "font System=System"
check "font MS Sans Serif=MS Sans Serif"
check "font Terminal=Terminal"
[ -s "$shot" ] || { echo "no screen shot"; fail=1; }
exit $fail
