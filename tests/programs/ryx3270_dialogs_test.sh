#!/usr/bin/env bash
# ryx3270's dialog panels with real keys:
#  - FIND typed without operands on the command row and the 3270 ENTER
#    (right Ctrl) show the FIND panel;
#  - PRINT typed on the panel's command row writes the screen print, which
#    holds the panel's rows;
#  - the word typed into the panel's first field and the 3270 ENTER find it:
#    back in the file, "Y" overtypes the found word's first letter;
#  - DIALOG CONVERT1 with both file names and the 3270 ENTER writes the
#    converted file next to the old one.
# The installation gets a drive of its own (R:, the test's output folder),
# so the screen print lands in the output folder.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

use_output_drive

printf 'alpha line\r\nbeta line\r\ngamma zeta line\r\n' >"$work/notes.txt"
printf 'one\r\ntwo\r\n' >"$work/crlf.txt"

start_on_output_drive 'notes\.txt.*' 'R:\notes.txt'

run_command "find"
sleep 1
# The panel's caption is its title.
wait_window "$started_pid" 'Find' 20 >/dev/null || fail "FIND without operands showed no Find panel"

print_screen find_panel &&
  expect_printed_rows 'COMMAND ===>' 'Find string  \. \. \.' 'Exact case   \(X=True\)' \
    'Direction  \. \. \. \. +[1-5] \(1=First, 2=Last, 3=Prev, 4=Next, 5=All\)'
cancel_print_box "$started_pid" "$main"

# Tab takes the cursor from the command row to the first field.
keys_slow Home Tab
type_text "zeta"
keys_slow Control_R
sleep 1
wait_window "$started_pid" 'notes\.txt.*' 20 >/dev/null || fail "the panel's commit did not return to the file"
type_text "Y"
sleep 0.5

run_command "dialog convert1"
sleep 1
keys_slow Home Tab
type_text 'R:\crlf.txt'
keys_slow Tab
type_text 'lf.txt'
keys_slow Control_R
for _ in $(seq 50); do
  [ -s "$work/lf.txt" ] && break
  sleep 0.2
done
[ "$(od -An -tx1 "$work/lf.txt" 2>/dev/null | tr -d ' \n')" = "$(printf 'one\ntwo\n' | od -An -tx1 | tr -d ' \n')" ] ||
  fail "the converted file holds: $(od -c "$work/lf.txt" 2>/dev/null | head -3)"
import -window root "$work/convert_panel.png" 2>/dev/null || true

# END leaves the panel, END on the file asks to save: Yes writes it.
keys_slow F3
sleep 1
keys_slow F3
box=""
end=$((SECONDS + 30))
while [ -z "$box" ] && [ $SECONDS -lt $end ] && kill -0 "$started_pid" 2>/dev/null; do
  box=$(other_window "$started_pid" 'RYX3270' "$main")
  [ -n "$box" ] || sleep 0.3
done
[ -n "$box" ] && keys_to "$box" Return || fail "END on the modified file showed no save prompt"
wait_exit "$started_pid" 60
grep -q 'gamma Yeta line' "$work/notes.txt" || fail "the found word was not overtyped: $(cat "$work/notes.txt")"

finish
