#!/usr/bin/env bash
# ryx3270's colour schemes with real keys, checked in screen shots:
#  - DIALOG NEWSCHEME with the name green1 and the 3270 ENTER (right Ctrl)
#    saves the present colours as the scheme GREEN1 and shows the COLORS
#    panel;
#  - the panel-label background typed there as 4 (the palette's dark
#    green) and ENTER write GREEN1.cs, and the panel comes back dark green;
#  - COLORS opens the scheme list; S before 3270BLUE takes the dark green
#    off the screen, S before GREEN1 brings it back;
#  - the chosen scheme is kept in the main profile when the program ends.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

printf 'alpha line\r\nbeta line\r\n' >"$work/notes.txt"

start_ryx3270 "$(winpath "$work/notes.txt")"
pid=$started_pid
main=$(wait_window "$pid" 'notes\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
sleep 2

# Another program's window on the display (a Wine prefix being made by a
# test beside this one) may take the foreground: the main window is made
# the foreground window again before every group of keys.
refocus_main() {
  timeout 5 xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  timeout 5 xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
}

# The main window on the screen, and the share of its pixels in the dark
# green of the palette (0,128,0), in thousandths.
shot() {
  local X=0 Y=0 WIDTH=800 HEIGHT=600
  eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$1" 2>/dev/null || true
}
green_share() {
  convert "$1" -fill black +opaque 'rgb(0,128,0)' -fill white -opaque 'rgb(0,128,0)' \
    -format '%[fx:round(mean*1000)]' info: 2>/dev/null || echo 0
}
# line_command N LETTER: the letter in the line-command field of list
# entry N (the N-th input field from the command row) and ENTER.
line_command() {
  local tabs=() i
  for ((i = 0; i < $1; i++)); do tabs+=(Tab); done
  keys_slow Home "${tabs[@]}"
  type_text "$2"
  keys_slow Control_R
  sleep 1.5
}

shot "$work/file_before.png"
before=$(green_share "$work/file_before.png")
[ "$before" -le 2 ] || fail "the 3270BLUE screen already shows $before/1000 dark green"

run_command "dialog newscheme"
sleep 1
wait_window "$pid" 'New colour scheme' 20 >/dev/null || fail "DIALOG NEWSCHEME showed no New colour scheme panel"
keys_slow Home Tab
type_text "green1"
keys_slow Control_R
wait_window "$pid" 'Screen colours' 20 >/dev/null || fail "the new scheme did not go on to the COLORS panel"
scheme=$(find "$work/$program" -iname 'GREEN1.cs' | head -1)
[ -n "$scheme" ] || fail "NEWSCHEME wrote no GREEN1.cs"

# The fields go by screen rows, two elements a row: rows 5 to 10 hold 24
# fields, and the 28th is the background of the panel labels (row 11).
tabs=()
for _ in $(seq 28); do tabs+=(Tab); done
keys_slow Home "${tabs[@]}"
type_text "4"
keys_slow Control_R
sleep 2
shot "$work/colors_green.png"
green=$(green_share "$work/colors_green.png")
[ "$green" -ge 300 ] || fail "the COLORS panel is not dark green after ENTER ($green/1000 of its pixels)"
[ -n "$scheme" ] && { tr -d '\r' <"$scheme" | grep -qx 'DialogLabel=6,4' || fail "GREEN1.cs holds: $(tr -d '\r' <"$scheme" | grep Dialog)"; }

# END twice: the COLORS panel, then the NEWSCHEME panel below it.
keys_slow F3
sleep 1
keys_slow F3
wait_window "$pid" 'notes\.txt.*' 20 >/dev/null || fail "END did not lead back to the file"

run_command "colors"
sleep 1
wait_window "$pid" 'Colour schemes' 20 >/dev/null || fail "COLORS showed no scheme list"
shot "$work/list_green1.png"
# The list: <In: USER>, GREEN1, <In: PROFILES>, 3270BLUE.
line_command 4 s
shot "$work/list_blue.png"
blue=$(green_share "$work/list_blue.png")
[ "$blue" -le 2 ] || fail "S before 3270BLUE left $blue/1000 dark green on the screen"
line_command 2 s
shot "$work/list_green.png"
again=$(green_share "$work/list_green.png")
[ "$again" -ge 300 ] || fail "S before GREEN1 did not bring the dark green back ($again/1000)"

# END leaves the list, END closes the unchanged file and the program.
keys_slow F3
sleep 1
keys_slow F3
wait_exit "$pid" 60
[ "$exit_code" -ne 124 ] || fail "the program did not end on END"
prf=$(find "$work/$program" -iname 'RYX3270.PRF' | head -1)
[ -n "$prf" ] && tr -d '\r' <"$prf" | grep -qi 'ZCOLORSCHEME.*GREEN1' || fail "the main profile does not keep GREEN1"

finish
