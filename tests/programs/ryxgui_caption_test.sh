#!/usr/bin/env bash
# ryxgui started with a file shows the file in its caption as "name
# (folder)", and without one the base caption "GUI"; the screen shot shows
# the window. The system close ends the session with exit code 0.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

mkdir -p "$work/src"
printf 'identification division.\r\nprogram-id. shown.\r\n' >"$work/src/shown.cbl"

start_ryxgui "$(winpath "$work/src/shown.cbl")"
pid=$started_pid
caption="shown.cbl ($(winpath "$work/src"))"
if window=$(wait_window "$pid" "$(regex_quote "$caption")"); then
  import -window root "$work/caption_screen.png"
  [ -s "$work/caption_screen.png" ] || fail "no screen shot"
  name=$(xdotool getwindowname "$window")
  [ "$name" = "$caption" ] || fail "caption '$name', expected '$caption'"
  close_window "$window"
else
  fail "no window with the caption '$caption'"
fi
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the file's window"

start_ryxgui
pid=$started_pid
if window=$(wait_window "$pid" "GUI"); then
  close_window "$window"
else
  fail "no window with the base caption GUI"
fi
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the empty window"

finish
