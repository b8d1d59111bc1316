#!/usr/bin/env bash
# A COBOL source in the real window: the COLS ruler above the text, the
# sequence numbers in the prefix area and the colourised words; a verb
# typed into a line is coloured as it is typed, UNDO takes it back and the
# saved file is the original. A screen shot of the window is kept in the
# test's output folder.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

data="$(dirname "${BASH_SOURCE[0]}")/../data/programs"
file="$work/linecnt.cbl"
cp "$data/linecnt.cbl" "$file"
original=$(od -An -tx1 "$file" | tr -d ' \n')
caption="linecnt.cbl ($(winpath "$work"))"

start_ryxgui "/S'RULER ON'" "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
xdotool windowsize --sync "$main" 900 640 2>/dev/null || xdotool windowsize "$main" 900 640
sleep 2

read -r _ _ _ rulerHeight <<<"$(pane_rect "$caption" 1005)"
[ "${rulerHeight:-0}" -ge 8 ] || fail "RULER ON shows no ruler pane"

# The edit area on the screen, for the colour counts.
read -r ex ey ew eh <<<"$(pane_rect "$caption" 1004)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"
shot() { import -window root -crop "${ew}x${eh}+$((ox + ex))+$((oy + ey))" "$1" 2>/dev/null; }
# Pixels of one colour (the palette's blue, the colour of the verbs).
blue_pixels() {
  convert "$1" -fill black +opaque 'rgb(0,0,255)' -fill white -opaque 'rgb(0,0,255)' -format '%[fx:round(mean*w*h)]' info:
}
import -window root "$work/cobol_window.png"
shot "$work/edit_before.png"
colours=$(convert "$work/edit_before.png" -unique-colors txt:- | grep -c '^[0-9]')
[ "$colours" -ge 5 ] || fail "the edit area shows only $colours colours"
before=$(blue_pixels "$work/edit_before.png")

# MAIN-PARA. is line 18; "MOVE " typed in front of it is a verb. The
# profile shows the text from column 7 on (the sequence numbers scrolled
# off): Down from the command field puts the cursor on the tenth screen
# column, data column 9, one right of the M.
keys_to "$main" Home
type_to "$main" "locate 18"
keys_to "$main" Return
keys_to "$main" Down Left
type_to "$main" "MOVE "
sleep 1
shot "$work/edit_typed.png"
typed=$(blue_pixels "$work/edit_typed.png")
[ "$typed" -gt "$before" ] || fail "the typed verb is not coloured ($before blue pixels before, $typed after)"

keys_to "$main" Home
type_to "$main" "undo"
keys_to "$main" Return
sleep 1
shot "$work/edit_undone.png"
undone=$(blue_pixels "$work/edit_undone.png")
[ "$undone" -eq "$before" ] || fail "UNDO left $undone blue pixels, $before before typing"

type_to "$main" "save"
keys_to "$main" Return
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$original" ] || fail "the file after UNDO and SAVE is not the original"

finish
