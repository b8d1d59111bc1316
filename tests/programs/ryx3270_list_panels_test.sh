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

use_output_drive

printf 'alpha line\r\n' >"$work/notes.txt"
printf 'other line\r\n' >"$work/other.txt"

start_on_output_drive 'notes\.txt.*' 'R:\notes.txt'

# command_row TEXT PATTERN: the command typed on the command row of whatever
# panel is shown (the row emptied first) and the 3270 ENTER, until a window
# whose caption matches PATTERN shows; three tries, as a key typed while the
# machine is busy may be lost. False when none came.
command_row() {
  local text="$1" pattern="$2"
  for _ in 1 2 3; do
    keys_slow Home ctrl+Delete
    type_text "$text"
    keys_slow Control_R
    wait_window "$started_pid" "$pattern" 10 >/dev/null && return 0
  done
  return 1
}

# back_to_file: END until the file's task is shown again (bounded).
back_to_file() {
  for _ in 1 2 3 4 5; do
    wait_window "$started_pid" "$1" 3 >/dev/null && return 0
    keys_slow F3
    sleep 1
  done
  return 1
}

# The first file under the installation tree with that name, waited for.
written_file() {
  local found=""
  for _ in $(seq 25); do
    found=$(find "$work/ryx3270" -iname "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && break
    sleep 0.2
  done
  echo "$found"
}

# --- A print style made in its sheet ---
# One try: the new style's sheet, E on its Name row (the first line-command
# field), the name typed over the "?" of the text editor and ENTER.
make_style() {
  command_row "dialog pstlnew" 'Print Style Options' || return 1
  import -window root "$work/style_sheet.png" 2>/dev/null || true
  keys_slow Home Tab
  type_text "e"
  keys_slow Control_R
  wait_window "$started_pid" 'Edit property' 10 >/dev/null || return 1
  keys_slow Home Tab ctrl+Delete
  type_text "mystyle"
  keys_slow Control_R
  [ -n "$(written_file MYSTYLE.pstl)" ]
}
make_style || make_style || fail "the print-style sheet wrote no MYSTYLE.pstl"
import -window root "$work/after_style.png" 2>/dev/null || true
style=$(written_file MYSTYLE.pstl)
if [ -n "$style" ]; then
  text=$(tr -d '\r' <"$style")
  grep -qx 'Name=MYSTYLE' <<<"$text" || fail "the style file's name line: $(head -3 <<<"$text")"
  grep -qx 'FormFeed=TRUE' <<<"$text" || fail "the style file lacks the default form feed: $text"
  [ "$(wc -l <<<"$text")" -eq 25 ] || fail "the style file does not hold 25 lines: $text"
fi
# END leaves the sheet; the task comes back.
back_to_file 'notes\.txt.*' || fail "END on the sheet did not bring the file back"

# --- A user command defined and run ---
# One try: the new command's editor, its name, description and command
# line, the mode Macro (choice 2) and ENTER.
make_command() {
  command_row "dialog ucmdnew" 'User Command' || return 1
  keys_slow Home Tab ctrl+Delete
  type_text "openother"
  keys_slow Tab ctrl+Delete
  type_text "opens the other file"
  keys_slow Tab ctrl+Delete
  type_text 'EDIT R:\other.txt'
  keys_slow Tab ctrl+Delete
  type_text "2"
  import -window root "$work/ucmd_editor.png" 2>/dev/null || true
  keys_slow Control_R
  [ -n "$(written_file OPENOTHER.ucmd)" ]
}
make_command || { back_to_file 'notes\.txt.*'; make_command; } || fail "the user-command editor wrote no OPENOTHER.ucmd"
ucmd=$(written_file OPENOTHER.ucmd)
if [ -n "$ucmd" ]; then
  text=$(tr -d '\r' <"$ucmd")
  grep -qx 'Command=EDIT R:\\other.txt' <<<"$text" || fail "the command's line: $text"
  grep -qx 'Mode=Macro' <<<"$text" || fail "the command's mode: $text"
  grep -qx 'Stop=TRUE' <<<"$text" || fail "a new command does not start with Stop set: $text"
fi
back_to_file 'notes\.txt.*' || fail "the editor did not go back to the file"

command_row "usercmd" 'User Commands' || fail "USERCMD showed no list"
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

keys_slow Home ctrl+Delete
type_text "exit"
keys_slow Control_R
wait_exit "$started_pid" 60
[ "$exit_code" -ne 124 ] || fail "EXIT did not end the program"

finish
