#!/usr/bin/env bash
# A selection is drawn as it is made: text selected by dragging the mouse,
# and by a click and a Shift+click, shows in the selection colours at once,
# just as a repaint of the whole area (F8 and F7) then shows it.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

file="$work/lines.txt"
for i in $(seq -w 1 90); do printf 'line %s with enough words to fill the width of the window\r\n' "$i"; done >"$file"
caption="lines.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

read -r ex ey ew eh <<<"$(pane_rect "$caption" 1004)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"
# A point of the edit area's text, in per cent of its width and height.
at() { echo "$((ox + ex + ew * $1 / 100)) $((oy + ey + eh * $2 / 100))"; }

# The rows of text: the edit area less its scroll bar and its status row,
# which tell where the cursor is.
text_shot() {
  pane_shot "$caption" 1004 "$work/area.png"
  convert "$work/area.png" -crop "$((ew - 24))x$((eh - 24))+0+0" +repage "$1"
}

# check NAME: the area as drawn now against the same area after F8 and F7
# (a page down and up again, which draws every row anew) and against the
# picture before the selection was made.
check() {
  local name="$1" drawn repainted
  text_shot "$work/${name}_drawn.png"
  keys_to "$main" F8
  keys_to "$main" F7
  sleep 1
  text_shot "$work/${name}_repainted.png"
  drawn=$(pixels_differ "$work/${name}_drawn.png" "$work/${name}_repainted.png")
  made=$(pixels_differ "$work/${name}_before.png" "$work/${name}_repainted.png")
  [ "${made:-0}" -gt 2000 ] || fail "$name: the repainted area shows no selection ($made pixels changed)"
  # The caret may blink between the two pictures.
  [ "${drawn:-999999}" -lt 200 ] || fail "$name: $drawn pixels were drawn only by the repaint"
}

text_shot "$work/drag_before.png"
read -r x1 y1 <<<"$(at 15 30)"
read -r x2 y2 <<<"$(at 40 55)"
xdotool mousemove --sync "$x1" "$y1" mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --sync $((x1 + (x2 - x1) * step / 4)) $((y1 + (y2 - y1) * step / 4))
  sleep 0.2
done
xdotool mouseup 1
sleep 1
check drag

# A plain click ends that selection; Shift+click lower down makes a new one.
read -r x1 y1 <<<"$(at 20 65)"
read -r x2 y2 <<<"$(at 45 80)"
xdotool mousemove --sync "$x1" "$y1" click 1
sleep 1
text_shot "$work/shift_before.png"
xdotool mousemove --sync "$x2" "$y2" keydown shift click 1 keyup shift
sleep 1
check shift

keys_to "$main" Home
type_to "$main" "cancel"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"

finish
