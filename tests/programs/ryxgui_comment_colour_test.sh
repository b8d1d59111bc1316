#!/usr/bin/env bash
# Colours follow where a line stands in a C source: a line inserted inside
# a /* */ comment shows in the comment colour as soon as it is entered, and
# a copy of a comment line put after the comment shows plain.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

file="$work/sample.c"
printf 'int a;\r\n/* first\r\n   second\r\n   third */\r\nint b;\r\n' >"$file"
caption="sample.c ($(winpath "$work"))"
green='rgb(0,128,0)' # the comment colour of the shipped C colourisation

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

read -r ex ey ew eh <<<"$(pane_rect "$caption" 1004)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"
# The height of a row: the grey band of the top-of-file line at the top of
# the edit area (inside its one-pixel border and the pixel above row 1).
pane_shot "$caption" 1004 "$work/start.png"
rowHeight=$(convert "$work/start.png" -crop "1x$((eh / 2))+$((ew / 2))+2" +repage txt:- |
  awk 'NR > 1 && $3 != "#C0C0C0" && !found { print NR - 2; found = 1 }')
[ "${rowHeight:-0}" -ge 8 ] || { fail "no top-of-file row found (${rowHeight:-none})"; finish; }
# A line command typed into the prefix area of the row showing data line n.
line_command() {
  xdotool mousemove --sync $((ox + ex + 6)) $((oy + ey + $1 * rowHeight + rowHeight / 2)) click 1
  sleep 0.3
  type_to "$main" "$2"
}
# The green pixels of the edit area, with the cursor in the command field.
green_now() {
  keys_to "$main" Home
  sleep 0.5
  pane_shot "$caption" 1004 "$work/$1.png"
  colour_pixels "$work/$1.png" "$green"
}

before=$(green_now before)
[ "$before" -gt 100 ] || fail "the comment is not green ($before pixels)"

# I on line 3 ("   second"): the new line comes below it, inside the comment.
line_command 3 i
keys_to "$main" Return
sleep 0.5
type_to "$main" "inserted"
# Enter opens one more empty line below it; Enter on that ends the insertion.
keys_to "$main" Return
sleep 0.5
keys_to "$main" Return
sleep 1
inserted=$(green_now inserted)
[ "$inserted" -gt $((before + 60)) ] || fail "the line inserted in the comment is not green ($before, then $inserted pixels)"

# C on line 3 ("   second"), A on line 6 ("int b;" after the insertion):
# the copy lands after the comment.
line_command 3 c
line_command 6 a
keys_to "$main" Return
sleep 1
copied=$(green_now copied)
[ "$copied" -le $((inserted + 20)) ] || fail "the copy after the comment is green ($inserted, then $copied pixels)"

keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"
# The inserted line starts under the text of the line above it.
expected=$(printf 'int a;\r\n/* first\r\n   second\r\n   inserted\r\n   third */\r\nint b;\r\n   second\r\n')
[ "$(cat "$file")" = "$expected" ] || fail "the saved file: $(tr '\r\n' '  ' <"$file")"

finish
