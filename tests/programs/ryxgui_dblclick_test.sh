#!/usr/bin/env bash
# A double-click on a word in ryxgui's edit area, with the shipped settings
# (ZDBLCLICKMACRO TRUE, no macro DBLCLICK of the user's), selects the word:
# no message that a macro cannot be read comes, the text typed into the
# command field stays there, and CUT (Ctrl+X) takes the word and its blank
# out of the line, which SAVE then writes.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/words.txt"
printf 'alpha beta gamma\r\nsecond line\r\n' >"$file"
caption="words.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
xdotool windowsize --sync "$main" 900 700 2>/dev/null || xdotool windowsize "$main" 900 700
sleep 2

read -r ex ey _ _ <<<"$(pane_rect "$caption" 1004)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"

# The record number and column of the cursor, from the status pane.
status_text() { pane_text "$caption" 1017; }
status_line() { status_text | sed -n 's/^ *L \([0-9][0-9]*\).*/\1/p'; }

# The row of record 1 (the top-of-file line takes the first row): a click
# a little lower each time until the status pane says line 1.
dataX=$((ox + ex + 200))
y=""
for dy in 18 22 26 30 34 38; do
  xdotool mousemove --sync "$dataX" $((oy + ey + dy)) click 1
  sleep 0.5
  if [ "$(status_line)" = 1 ]; then
    y=$((oy + ey + dy))
    break
  fi
done
[ -n "$y" ] || { fail "no click reached line 1: status '$(status_text)'"; finish; }

# The x of data column c: a click at the left end of the data area and the
# column the status pane shows tell where the columns lie.
status_col() { status_text | sed -n 's/.*C \([0-9][0-9]*\).*/\1/p'; }
xdotool mousemove --sync $((ox + ex + 120)) "$y" click 1
sleep 0.5
c1=$(status_col)
xdotool mousemove --sync $((ox + ex + 200)) "$y" click 1
sleep 0.5
c2=$(status_col)
[ -n "$c1" ] && [ -n "$c2" ] && [ "$c2" -gt "$c1" ] || { fail "columns '$c1' and '$c2' from the status pane"; finish; }
col_x() { # the screen x of the middle of data column $1
  echo $((ox + ex + 120 + ((2 * ($1 - c1) + 1) * 80) / (2 * (c2 - c1))))
}

# Text waiting in the command field, then a double-click on "beta"
# (columns 7 to 10).
keys_to "$main" Home
type_to "$main" "kept"
xdotool mousemove --sync "$(col_x 8)" "$y" click --repeat 2 --delay 80 1
sleep 1.5
if box=$(wait_window "$pid" "RYX/QF" 3 2>/dev/null); then
  fail "a message box came: $(inspect "RYX/QF" | tr '\n' '|')"
  keys_to "$box" Return
fi
msg=$(pane_text "$caption" 1015)
case "$msg" in *nable*macro*) fail "message pane: $msg" ;; esac
[ "$(pane_text "$caption" 1009)" = "kept" ] || fail "the command field holds '$(pane_text "$caption" 1009)', not 'kept'"
import -window root "$work/after_dblclick.png" 2>/dev/null || true

# CUT takes the selected word; SAVE writes the line without it.
keys_to "$main" ctrl+x
sleep 0.5
keys_to "$main" Home
keys_to "$main" End BackSpace BackSpace BackSpace BackSpace
[ -z "$(pane_text "$caption" 1009)" ] || fail "the command field still holds '$(pane_text "$caption" 1009)'"
type_to "$main" "save"
keys_to "$main" Return
sleep 1
[ "$(cat "$file")" = "$(printf 'alpha gamma\r\nsecond line\r\n')" ] ||
  fail "the file after double-click, CUT and SAVE: $(tr '\r\n' ' |' <"$file")"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"
finish
