#!/usr/bin/env bash
# Lines selected with the mouse in the real window travel through the
# Windows clipboard: a drag down the prefix area selects two whole lines,
# Ctrl+C copies them, a click puts the cursor on another line, Ctrl+V pastes
# them above it, and SAVE writes the file. SAVEAS then writes a second file
# and editing goes on under its name: a later SAVE leaves the first file as
# it was.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/lines.txt"
for n in $(seq -w 1 30); do printf 'line%s\r\n' "$n"; done >"$file"
caption="lines.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
xdotool windowsize --sync "$main" 900 700 2>/dev/null || xdotool windowsize "$main" 900 700
sleep 2

read -r ex ey _ _ <<<"$(pane_rect "$caption" 1004)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"
prefixX=$((ox + ex + 8))
dataX=$((ox + ex + 200))

# The record number of the cursor line, from the status pane ("L n").
status_line() {
  pane_text "$caption" 1017 | sed -n 's/^ *L \([0-9][0-9]*\).*/\1/p'
}
click_at() {
  xdotool mousemove --sync "$1" "$2" click 1
  sleep 0.5
}

# The height of a row: two clicks far apart and the lines they land on. The
# top-of-file line takes the first row, so record n stands in row n + 1.
y1=$((oy + ey + 40))
# The second one stays within the 32 lines of the file.
y2=$((oy + ey + 300))
click_at "$dataX" "$y1"
l1=$(status_line)
click_at "$dataX" "$y2"
l2=$(status_line)
[ -n "$l1" ] && [ -n "$l2" ] && [ "$l2" -gt "$l1" ] || { fail "clicks gave lines '$l1' and '$l2'"; finish; }
top=$((oy + ey))
row_y() { # the screen y of the middle of row $1
  echo $((top + ((2 * $1 - 1) * (y2 - y1)) / (2 * (l2 - l1))))
}
click_at "$dataX" "$(row_y 6)"
[ "$(status_line)" = 5 ] || fail "a click on row 6 put the cursor on line '$(status_line)', not 5"

# Drag down the prefix area from line02 to line04: the lines from the
# first row up to the row the drag ends in are selected (line02, line03).
# Then Ctrl+C.
xdotool mousemove --sync "$prefixX" "$(row_y 3)" mousedown 1
sleep 0.3
xdotool mousemove --sync "$prefixX" "$(row_y 4)"
sleep 0.3
xdotool mousemove --sync "$prefixX" "$(row_y 5)"
sleep 0.3
xdotool mouseup 1
sleep 0.5
keys_to "$main" ctrl+c
sleep 0.5
click_at "$dataX" "$(row_y 11)"
[ "$(status_line)" = 10 ] || fail "the cursor is on line '$(status_line)', not 10"
keys_to "$main" ctrl+v
sleep 1

keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
sleep 1
expected=""
for n in 01 02 03 04 05 06 07 08 09 02 03 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30; do
  expected="${expected}line${n}"$'\r\n'
done
[ "$(cat "$file")" = "$(printf '%s' "$expected")" ] ||
  fail "the file after copy, paste and SAVE: $(tr '\r\n' ' |' <"$file")"
cp "$file" "$work/after_paste.txt"

# SAVEAS to a new name: both files hold the text, the caption follows.
keys_to "$main" Home
type_to "$main" "saveas copy.txt"
keys_to "$main" Return
copyCaption="copy.txt ($(winpath "$work"))"
main=$(wait_window "$pid" "$(regex_quote "$copyCaption")") || fail "the caption did not follow SAVEAS"
cmp -s "$work/copy.txt" "$file" || fail "copy.txt differs from lines.txt after SAVEAS"

# Editing goes on in copy.txt: the first file stays as it was.
keys_to "$main" Home
type_to "$main" "c line30 last30"
keys_to "$main" Return
keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
sleep 1
grep -q 'last30' "$work/copy.txt" || fail "SAVE after SAVEAS did not write copy.txt"
cmp -s "$work/after_paste.txt" "$file" || fail "SAVE after SAVEAS changed lines.txt"

# SAVEAS to another file type is refused; the target stays untouched.
printf 'keep me\r\n' >"$work/other.c"
keys_to "$main" Home
type_to "$main" "saveas other.c"
keys_to "$main" Return
if box=$(wait_window "$pid" "RYX/QF" 20); then
  inspect "RYX/QF" | grep -q 'Not allowed to specify different file type, use rename.' ||
    fail "box text: $(inspect "RYX/QF" | tr '\n' '|')"
  keys_to "$box" Return
else
  fail "no message box for SAVEAS to another type"
fi
sleep 0.5
[ "$(cat "$work/other.c")" = "$(printf 'keep me\r\n')" ] || fail "SAVEAS to another type changed other.c"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
