#!/usr/bin/env bash
# RULER ON typed in the command field shows the ruler pane at once, above
# an edit area that moves down to make room for it; RULER OFF takes it away
# again. No resize of the window is needed for either.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

file="$work/lines.txt"
for i in $(seq -w 1 30); do printf 'line %s text\r\n' "$i"; done >"$file"
caption="lines.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

read -r _ editTop _ _ <<<"$(pane_rect "$caption" 1004)"
keys_to "$main" Home
type_to "$main" "ruler on"
keys_to "$main" Return
sleep 1
read -r _ rulerTop _ rulerHeight <<<"$(pane_rect "$caption" 1005)"
read -r _ editTopRuler _ _ <<<"$(pane_rect "$caption" 1004)"
[ "${rulerHeight:-0}" -ge 8 ] || fail "RULER ON shows no ruler pane (height ${rulerHeight:-none})"
[ "${editTopRuler:-0}" -gt "${editTop:-0}" ] || fail "the edit area stayed at $editTopRuler under the ruler"
if [ "${rulerHeight:-0}" -ge 8 ]; then
  pane_shot "$caption" 1005 "$work/ruler.png"
  # The ruler's light grey, with the digits of the columns on it.
  grey=$(colour_pixels "$work/ruler.png" 'rgb(192,192,192)')
  total=$(convert "$work/ruler.png" -format '%[fx:w*h]' info:)
  [ "$grey" -gt $((total / 3)) ] && [ "$grey" -lt "$total" ] ||
    fail "the ruler pane is not drawn ($grey of $total pixels light grey)"
fi

keys_to "$main" Home
type_to "$main" "ruler off"
keys_to "$main" Return
sleep 1
read -r _ _ _ rulerHeight <<<"$(pane_rect "$caption" 1005)"
read -r _ editTopOff _ _ <<<"$(pane_rect "$caption" 1004)"
[ "${rulerHeight:-1}" -eq 0 ] || fail "RULER OFF leaves the ruler pane ${rulerHeight:-none} high"
[ "${editTopOff:-0}" -eq "${editTop:-0}" ] || fail "after RULER OFF the edit area is at $editTopOff, not $editTop"

keys_to "$main" Home
type_to "$main" "cancel"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after CANCEL"

finish
