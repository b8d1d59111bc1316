#!/usr/bin/env bash
# The FONT dialog of ryxgui as a user meets it (Options, Font, Print): a
# change of face in its face list presses Sync, as its title says: the
# dialog comes back at once for the new face, nothing applied; ESC then
# leaves it with the font it started with, shown so when it is opened again.
# Every wait is bounded; a box left open fails its check and the program is
# stopped when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

title="Select PRINT Font  ('Sync' is automatically pressed when face changes.)"
file="$work/notes.txt"
printf 'a note\r\n' >"$file"
caption="notes.txt ($(winpath "$work"))"

# The dialog's first line, "Current PRINT font: face,size".
current_font() {
  inspect "Select PRINT Font" | grep -o '"Current PRINT font: [^"]*"' | head -1 | tr -d '"'
}

# Options (the fifth title of the menu bar), Font, Print.
open_font_dialog() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$main")"
  before_ids=$(dialog_ids "$title")
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool mousemove --sync $((X + 177)) $((Y + 10)) click 1
  sleep 0.6
  for key in n p; do
    xdotool key "$key"
    sleep 0.2
  done
}

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

open_font_dialog
dialog=$(new_dialog "$title") || { fail "Options, Font, Print opened no FONT dialog"; finish; }
first=$(current_font)
[ -n "$first" ] || fail "the FONT dialog shows no current font"

# Down in the face list (it has the focus) chooses the next face.
before_ids=$(dialog_ids "$title")
keys_to "$dialog" Down
if dialog=$(new_dialog "$title" 15); then
  now=$(current_font)
  [ -n "$now" ] && [ "$now" != "$first" ] || fail "the dialog shown again says '$now', not the new face (before: '$first')"
  keys_to "$dialog" Escape
  must_close "$title"
else
  fail "a change of face did not show the FONT dialog again"
fi

# Opened again: the font it started with.
kill -0 "$pid" 2>/dev/null || { fail "the program ended"; finish; }
open_font_dialog
if dialog=$(new_dialog "$title"); then
  again=$(current_font)
  [ "$again" = "$first" ] || fail "after ESC the font is '$again', not '$first'"
  keys_to "$dialog" Escape
  must_close "$title"
else
  fail "Options, Font, Print opened no FONT dialog the second time"
fi

close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
finish
