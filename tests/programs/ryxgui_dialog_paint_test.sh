#!/usr/bin/env bash
# The edit area after a dialog: while the FIND dialog is up the edit area
# is hidden (a dialog covers the task), and once the dialog is cancelled
# the area shows the text again without another key. A message box that FIND answers with behaves the same when
# it is closed.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

file="$work/lines.txt"
for i in $(seq -w 1 60); do printf 'line %s with words enough to reach the right side of the window\r\n' "$i"; done >"$file"
caption="lines.txt ($(winpath "$work"))"
# Every message in a box.
printf 'ZALLMSGPOPUP,TRUE\r\n' >"$profile"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

read -r ex ey ew eh <<<"$(pane_rect "$caption" 1004)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"
# The rows of the edit area as the screen shows them (the whole screen's
# picture: a box is a window of its own over the main window).
rows_shot() {
  import -window root -crop "$((ew - 24))x$((eh - 24))+$((ox + ex))+$((oy + ey))" +repage "$work/$1.png" 2>/dev/null
}
# The lower right quarter of a picture of the rows, where no box stands.
corner() {
  convert "$work/$1.png" -gravity SouthEast -crop 40%x40%+0+0 +repage "$work/$1_corner.png"
}
keys_to "$main" Home
sleep 0.5
rows_shot before
corner before

keys_to "$main" Home
type_to "$main" "find"
before_ids=$(dialog_ids "Find")
keys_to "$main" Return
box=$(new_dialog "Find") || { fail "FIND shows no dialog"; finish; }
sleep 1

# back NAME: true once the rows look as before again (10 seconds at most:
# Wine takes the window of a closed box away after a moment, longer on a
# loaded machine; a picture left until the next key never goes).
back() {
  local end=$((SECONDS + 10))
  while :; do
    rows_shot "$1"
    differ=$(pixels_differ "$work/before.png" "$work/$1.png")
    [ "${differ:-999999}" -lt 200 ] && return 0
    [ $SECONDS -lt $end ] || return 1
    sleep 0.3
  done
}

keys_to "$box" Escape
back dialog_gone || fail "after the dialog closed the area still differs in $differ pixels"

# A message box: FIND of a missing text, answered in a box.
keys_to "$main" Home
type_to "$main" "find nothere"
keys_to "$main" Return
boxWindow=$(wait_window "$pid" "RYX/QF" 20) || fail "FIND shows no message box"
if [ -n "${boxWindow:-}" ]; then
  sleep 1
  keys_to "$boxWindow" Return
  back box_gone || fail "after the message box closed the area still differs in $differ pixels"
fi

keys_to "$main" Home
type_to "$main" "cancel"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"

finish
