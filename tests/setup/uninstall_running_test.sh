#!/usr/bin/env bash
# uninstall while the installed ryxgui runs: the running program cannot be
# deleted, so uninstall names it, keeps its list and ends non-zero; once
# ryxgui has ended, the same uninstall runs again and finishes the job.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run the tests through scripts/test.sh"; exit 1; }

new_prefix running
dir="$drive_c/Program Files/VURED40-GUI"
run_console "$work/install.out" '\nGUI\n\nY\n\n' "$dist/install.exe"
[ "$status" -eq 0 ] || { fail "install: exit status $status: $(tail -5 "$work/install.out")"; finish; }

mkdir -p "$drive_c/Work"
printf 'a line\r\n' > "$drive_c/Work/open.txt"
(cd "$drive_c/Work" && exec wine 'C:\Program Files\VURED40-GUI\bin\ryxgui.exe' 'C:\Work\open.txt') \
  > /dev/null 2>&1 &
pid=$!
found=""
for _ in $(seq 300); do
  found="$(xdotool search --all --pid "$pid" --name '^open\.txt \(C:\\Work\)$' 2>/dev/null | head -1 || true)"
  [ -n "$found" ] && break
  sleep 0.2
done
[ -n "$found" ] || { fail "the installed ryxgui shows no window"; kill "$pid" 2>/dev/null || true; finish; }

run_console "$work/busy.out" '\n' "$dir/uninstall.exe"
out="$work/busy.out"
[ "$status" -ne 0 ] || fail "busy: exit status 0 while ryxgui runs"
expect_text "$out" "Unable to remove 'C:\\Program Files\\VURED40-GUI\\bin\\ryxgui.exe'"
expect_text "$out" "uninstall incomplete"
expect_no_text "$out" "uninstall complete"
expect_text "$out" "Press ENTER to exit"
[ -f "$dir/uninstall.txt" ] || fail "busy: the list went, uninstall cannot run again"
[ -f "$dir/bin/ryxgui.exe" ] || fail "busy: ryxgui.exe went while it ran"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
# The program's process is gone for Wine too before the retry.
for _ in $(seq 100); do
  xdotool search --all --pid "$pid" --name . >/dev/null 2>&1 || break
  sleep 0.1
done

run_console "$work/again.out" '\n' "$dir/uninstall.exe"
out="$work/again.out"
[ "$status" -eq 0 ] || fail "again: exit status $status: $(tail -5 "$out")"
expect_text "$out" "RYX/Quillframe 4.0 uninstall complete"
expect_no_text "$out" "Unable to remove"
left="$(tree_listing "$dir" | grep -v '^uninstall.exe$' || true)"
[ -z "$left" ] || fail "again: left in the folder: $left"
finish
