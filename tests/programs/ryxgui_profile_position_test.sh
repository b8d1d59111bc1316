#!/usr/bin/env bash
# At exit ryxgui writes its main profile and, as the last session, the
# window position file; the next start reads both: the window comes back
# where it was moved to.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

start_ryxgui
pid=$started_pid
window=$(wait_window "$pid" "GUI") || fail "no GUI window"
xdotool windowmove --sync "$window" 120 90 2>/dev/null || xdotool windowmove "$window" 120 90
sleep 1
moved=$(xdotool getwindowgeometry "$window" | grep -E 'Position|Geometry' | sed 's/ (screen.*//' | tr -s ' ')
close_window "$window"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"

[ -f "$profile" ] || fail "no main profile written"
for key in ZFONT.DIALOG ZPROMPTONEXIT ZPATH.FILEPROFILES ZALIAS.CMD.1; do
  grep -q "^$key," "$profile" || fail "main profile lacks $key"
done
[ -f "$posfile" ] || fail "no position file written"
for key in X_POS Y_POS X_EXTENT Y_EXTENT; do
  grep -qE "^$key=-?[0-9]+\$" <(tr -d '\r' <"$posfile") || fail "position file lacks $key: $(cat "$posfile")"
done
grep -qE '^MAXIMIZED=FALSE$' <(tr -d '\r' <"$posfile") || fail "position file lacks MAXIMIZED=FALSE"

start_ryxgui
pid=$started_pid
if window=$(wait_window "$pid" "GUI"); then
  again=$(xdotool getwindowgeometry "$window" | grep -E 'Position|Geometry' | sed 's/ (screen.*//' | tr -s ' ')
  [ "$again" = "$moved" ] || fail "window at '$again' after the restart, was '$moved'"
  close_window "$window"
else
  fail "no GUI window at the restart"
fi
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code at the second exit"

finish
