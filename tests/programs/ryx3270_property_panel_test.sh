#!/usr/bin/env bash
# ryx3270's file information panel with real keys:
#  - OPEN of a temporary folder shows its file-list panel;
#  - I typed in a file's line-command field and the 3270 ENTER (right Ctrl)
#    show the PROPERTY panel, which stays when the window changes size;
#  - a mark in its Read-only field and the 3270 ENTER make the file
#    read-only and bring the list back;
#  - END leaves the list, END on the first file ends the program.
# The installation gets a drive of its own (R:, the test's output folder).
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

drive="${WINEPREFIX:?}/dosdevices/r:"
rm -f "$drive"
ln -s "$work" "$drive"
# The read-only file must be removable again by whoever cleans up.
remove_drive() { chmod -R u+w "$work/list" 2>/dev/null; rm -f "$drive"; }
trap 'remove_drive; cleanup' EXIT
mkdir -p "$work/TEMP" "$work/list"
# Wine keeps a read-only file without its write permission; the test may run
# as root, for whom -w answers yes regardless.
writable() { [ "$(stat -c %A "$1" | cut -c3)" = "w" ]; }

printf 'first file\r\n' >"$work/list/a.txt"
printf 'second file\r\n' >"$work/list/b.txt"
printf 'notes\r\n' >"$work/notes.txt"

(cd "$work" && exec wine 'R:\ryx3270\bin\ryx3270.exe' 'R:\notes.txt') &
started_pid=$!
started+=("$started_pid")
main=$(wait_window "$started_pid" 'notes\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
bring_to_front "$main"
sleep 2

keys_slow Home
type_text 'open R:\list'
keys_slow Control_R
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || { fail "OPEN showed no file-list panel"; finish; }

# I on a.txt, the first row.
keys_slow Home Tab
type_text "i"
keys_slow Control_R
wait_window "$started_pid" 'File information' 30 >/dev/null || { fail "I showed no PROPERTY panel"; finish; }
import -window root "$work/property_panel.png" 2>/dev/null || true
writable "$work/list/a.txt" || fail "the panel changed the file before its ENTER"
# A new window size redraws the screen: the panel stays on it.
xdotool windowsize "$main" 900 640 >/dev/null 2>&1 || true
sleep 2
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
wait_window "$started_pid" 'File information' 10 >/dev/null || fail "a redraw took the PROPERTY panel away"
import -window root "$work/property_panel_resized.png" 2>/dev/null || true

# The fields: Name, then Read-only.
keys_slow Home Tab Tab
type_text "X"
keys_slow Control_R
for _ in $(seq 50); do
  writable "$work/list/a.txt" || break
  sleep 0.2
done
writable "$work/list/a.txt" && fail "the Read-only mark did not make the file read-only"
writable "$work/list/b.txt" || fail "another file became read-only"
wait_window "$started_pid" 'File List \(R:\\list\)' 30 >/dev/null || fail "the list did not come back after the panel"
import -window root "$work/after_property.png" 2>/dev/null || true

end_list_and_program 'notes\.txt.*'

finish
