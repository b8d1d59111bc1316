#!/usr/bin/env bash
# What one file said stays with it: a file opened from the File menu's
# Individual... over a file whose message line holds a message shows an empty
# message line, not the other file's message. And UNDO of a CHANGE gives
# the lines back their line numbers in the prefix area instead of the
# ==CHG> marks.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

for name in first second; do
  for i in $(seq -w 1 20); do printf '%s line %s\r\n' "$name" "$i"; done >"$work/$name.txt"
done
caption="first.txt ($(winpath "$work"))"
second="second.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$work/first.txt")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

keys_to "$main" Home
type_to "$main" "find nothere"
keys_to "$main" Return
wait_pane "$caption" 1015 "'nothere' not found" || fail "FIND's answer is not in the message line"
# File, Individual... (the menu bar is the top row of the window): its
# box offers the folder of the current file, the name is typed.
eval "$(xdotool getwindowgeometry --shell "$main")"
before_ids=$(dialog_ids "Open File")
xdotool mousemove --sync $((X + 15)) $((Y + 10)) click 1
sleep 0.7
xdotool mousemove --sync $((X + 40)) $((Y + 132)) click 1
box=$(new_dialog "Open File") || { fail "File, Individual... shows no box"; finish; }
type_to "$box" "second.txt"
keys_to "$box" Return
wait_window "$pid" "$(regex_quote "$second")" 20 >/dev/null || fail "EDIT did not show second.txt"
sleep 1
text=$(pane_text "$second" 1015)
case "$text" in
  *nothere* | *'not found'*) fail "second.txt shows the message of first.txt: '$text'" ;;
esac

# The rest of this run would go through the box's frame; the program is
# stopped and started again on second.txt alone.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
start_ryxgui "$(winpath "$work/second.txt")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$second")") || { fail "no window for second.txt"; finish; }
sleep 1

# The prefix area (its first columns) before a CHANGE and after its UNDO.
prefix_shot() {
  pane_shot "$second" 1004 "$work/area.png"
  convert "$work/area.png" -crop 40x10000+0+0 +repage "$1"
}
prefix_shot "$work/prefix_before.png"
keys_to "$main" Home
type_to "$main" "change line LINE all"
keys_to "$main" Return
sleep 1
prefix_shot "$work/prefix_changed.png"
changed=$(pixels_differ "$work/prefix_before.png" "$work/prefix_changed.png")
[ "${changed:-0}" -gt 200 ] || fail "CHANGE shows no ==CHG> marks ($changed pixels changed)"
keys_to "$main" Home
type_to "$main" "undo"
keys_to "$main" Return
sleep 1
prefix_shot "$work/prefix_undone.png"
left=$(pixels_differ "$work/prefix_before.png" "$work/prefix_undone.png")
[ "${left:-999999}" -lt 20 ] || fail "after UNDO the prefix area differs in $left pixels from before the CHANGE"

keys_to "$main" Home
type_to "$main" "cancel"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"

finish
