#!/usr/bin/env bash
# What the README tells a user: install the GUI option from the built
# distribution folder, then start the installed ryxgui on a file. Checked
# by its window showing the file under the test display, in a throwaway
# Wine prefix.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run the tests through scripts/test.sh"; exit 1; }
# One window test on the display at a time (see program_test_lib.sh).
exec 9>"$build/.display-tests.lock"
flock -w 900 9 || { echo "the display stayed busy for 15 minutes"; exit 1; }

new_prefix run
run_console "$work/install.out" '\nGUI\n\nY\n\n' "$dist/install.exe"
[ "$status" -eq 0 ] || { fail "install: exit status $status: $(tail -5 "$work/install.out")"; finish; }

installed="$drive_c/Program Files/VURED40-GUI"
mkdir -p "$drive_c/Work"
printf 'HELLO FROM THE INSTALLED EDITOR\r\nsecond line\r\n' > "$drive_c/Work/sample.txt"
(cd "$drive_c/Work" && exec wine 'C:\Program Files\VURED40-GUI\bin\ryxgui.exe' 'C:\Work\sample.txt') \
  > /dev/null 2>&1 &
pid=$!
found=""
for _ in $(seq 300); do
  found="$(xdotool search --all --pid "$pid" --name '^sample\.txt \(C:\\Work\)$' 2>/dev/null | head -1 || true)"
  [ -n "$found" ] && break
  sleep 0.2
done
[ -n "$found" ] || fail "the installed ryxgui shows no window for C:\\Work\\sample.txt"
kill "$pid" 2>/dev/null || true
stop_prefix
wait "$pid" 2>/dev/null || true
finish
