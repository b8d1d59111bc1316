#!/usr/bin/env bash
# ryx3270's list panels with real keys:
#  - DIALOG PSTLNEW shows a new print style as its property sheet; E before
#    the Name row opens the text editor of that property, and a name typed
#    there and the 3270 ENTER (right Ctrl) write the style at once: its
#    .pstl file holds the upper-cased name and the defaults;
#  - DIALOG UCMDNEW shows the user-command editor; a name, a description
#    and a command line of the program (mode Macro) and ENTER write the
#    .ucmd file; USERCMD shows the list, and S before the command and ENTER
#    run it: its EDIT opens the other file, the list comes back over it, and
#    END on the list shows that file, whose name the caption shows.
# Every wait is bounded; the program is ended with EXIT.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

drive="${WINEPREFIX:?}/dosdevices/r:"
rm -f "$drive"
ln -s "$work" "$drive"
remove_drive() { rm -f "$drive"; }
trap 'remove_drive; cleanup' EXIT

printf 'alpha line\r\n' >"$work/notes.txt"
printf 'other line\r\n' >"$work/other.txt"

(cd "$work" && exec wine 'R:\ryx3270\bin\ryx3270.exe' 'R:\notes.txt') &
started_pid=$!
started+=("$started_pid")
main=$(wait_window "$started_pid" 'notes\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
sleep 2

# A command typed on the command row of whatever panel is shown.
command_row() {
  keys_slow Home
  type_text "$1"
  keys_slow Control_R
  sleep 1
}

# --- A print style made in its sheet ---
command_row "dialog pstlnew"
wait_window "$started_pid" 'Print Style Options' 20 >/dev/null || fail "PSTLNEW showed no print-style sheet"
import -window root "$work/style_sheet.png" 2>/dev/null || true
# The first line-command field is the Name row's.
keys_slow Home Tab
type_text "e"
keys_slow Control_R
sleep 1
wait_window "$started_pid" 'Edit property' 20 >/dev/null || fail "E on the Name row opened no editor"
keys_slow Home Tab Delete
type_text "mystyle"
keys_slow Control_R
style=""
for _ in $(seq 50); do
  style=$(find "$work/ryx3270" -iname 'MYSTYLE.pstl' 2>/dev/null | head -1)
  [ -n "$style" ] && break
  sleep 0.2
done
import -window root "$work/after_style.png" 2>/dev/null || true
if [ -n "$style" ]; then
  text=$(tr -d '\r' <"$style")
  grep -qx 'Name=MYSTYLE' <<<"$text" || fail "the style file's name line: $(head -3 <<<"$text")"
  grep -qx 'FormFeed=TRUE' <<<"$text" || fail "the style file lacks the default form feed: $text"
  [ "$(wc -l <<<"$text")" -eq 25 ] || fail "the style file does not hold 25 lines: $text"
else
  fail "no MYSTYLE.pstl was written"
fi
# END leaves the sheet; the task comes back.
keys_slow F3
sleep 1
wait_window "$started_pid" 'notes\.txt.*' 20 >/dev/null || fail "END on the sheet did not bring the file back"

# --- A user command defined and run ---
command_row "dialog ucmdnew"
wait_window "$started_pid" 'User Command' 20 >/dev/null || fail "UCMDNEW showed no user-command editor"
keys_slow Home Tab
type_text "openother"
keys_slow Tab
type_text "opens the other file"
keys_slow Tab
type_text 'EDIT R:\other.txt'
keys_slow Tab Delete
type_text "2"
import -window root "$work/ucmd_editor.png" 2>/dev/null || true
keys_slow Control_R
sleep 1
ucmd=""
for _ in $(seq 50); do
  ucmd=$(find "$work/ryx3270" -iname 'OPENOTHER.ucmd' 2>/dev/null | head -1)
  [ -n "$ucmd" ] && break
  sleep 0.2
done
if [ -n "$ucmd" ]; then
  text=$(tr -d '\r' <"$ucmd")
  grep -qx 'Mode=Macro' <<<"$text" || fail "the command's mode: $text"
  grep -qx 'Stop=TRUE' <<<"$text" || fail "a new command does not start with Stop set: $text"
else
  fail "no OPENOTHER.ucmd was written"
fi
wait_window "$started_pid" 'notes\.txt.*' 20 >/dev/null || fail "the editor did not go back to the file"

command_row "usercmd"
wait_window "$started_pid" 'User Commands' 20 >/dev/null || fail "USERCMD showed no list"
import -window root "$work/ucmd_list.png" 2>/dev/null || true
# The list has a heading row per folder of the path: the command is the
# second row.
keys_slow Home Tab Tab
type_text "s"
keys_slow Control_R
sleep 2
import -window root "$work/after_run.png" 2>/dev/null || true
# The command ran first, then the list came back over what it opened: END
# leaves the list and shows the other file.
keys_slow F3
wait_window "$started_pid" 'other\.txt.*' 30 >/dev/null || fail "S on the user command did not open the other file"

command_row "exit"
wait_exit "$started_pid" 60
[ "$exit_code" -ne 124 ] || fail "EXIT did not end the program"

finish
