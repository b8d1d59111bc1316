#!/usr/bin/env bash
# Help and window arrangement as a user meets them, with the installation
# in a folder whose name holds a blank (the help process is started with
# the program's quoted path and the help file quoted behind /B):
#   - HELP CHANGE opens a help window of its own, browsing help_epcmd.txt
#     with the cursor on the heading of the topic CHANGE;
#   - F1 in the Find dialog opens that dialog's help (the topic FIND) and
#     brings the dialog back;
#   - WINTILEV with two sessions places their windows side by side.
# Every window the test opens is closed by the test; every wait is bounded.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

inst="$work/Ryx Install"
mv "$work/ryxgui" "$inst"
exe="$inst/bin/ryxgui.exe"
profile="$inst/profiles/RYXGUI.PRF"

file="$work/notes.txt"
for i in $(seq -w 1 30); do printf 'note %s\r\n' "$i"; done >"$file"
caption="notes.txt ($(winpath "$work"))"
help_epcmd="$inst/help/help_epcmd.txt"

# The line number of a heading in a help file.
heading_line() {
  tr -d '\r' <"$1" | grep -nx "$2" | head -1 | cut -d: -f1
}

# wait_any_window REGEX [SECONDS]: the id of a window of any process whose
# whole name matches.
wait_any_window() {
  local regex="$1" limit="${2:-60}" w
  local end=$((SECONDS + limit))
  while [ $SECONDS -lt $end ]; do
    for w in $(xdotool search --all --onlyvisible --name "^${regex}\$" 2>/dev/null); do
      echo "$w"
      return 0
    done
    sleep 0.3
  done
  echo "no window '^${regex}\$'" >&2
  import -window root "$work/timeout_screen.png" 2>/dev/null || true
  return 1
}

# expect_heading WINDOW CAPTION LINE: the help window's start command has
# put the line above the heading on the top row and the cursor into the
# command field; Down goes to the top row and Down again to the heading,
# whose line number the status pane then shows.
expect_heading() {
  keys_to "$1" Down Down
  wait_pane "$2" 1017 "L $3 "
}

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# --- HELP CHANGE -------------------------------------------------------------------
keys_to "$main" Home
type_to "$main" "help change"
keys_to "$main" Return
help_regex='help_epcmd\.txt \(.*\)'
if help=$(wait_any_window "$help_regex"); then
  help_caption=$(xdotool getwindowname "$help")
  line=$(heading_line "$help_epcmd" "TOPIC: CHANGE")
  expect_heading "$help" "$help_caption" "$line" || fail "HELP CHANGE did not open the help at the heading of CHANGE"
  import -window root "$work/help_change_screen.png" 2>/dev/null || true
  close_help_window "$help"
else
  fail "HELP CHANGE opened no help window"
fi

# --- F1 in a dialog --------------------------------------------------------------------
before_ids=$(dialog_ids "Find")
keys_to "$main" Home
type_to "$main" "find"
keys_to "$main" Return
if dialog=$(new_dialog "Find"); then
  before_ids=$(dialog_ids "Find")
  keys_to "$dialog" F1
  if help=$(wait_any_window "$help_regex"); then
    help_caption=$(xdotool getwindowname "$help")
    line=$(heading_line "$help_epcmd" "TOPIC: FIND")
    expect_heading "$help" "$help_caption" "$line" || fail "F1 in the Find dialog did not open the topic FIND"
    close_help_window "$help"
  else
    fail "F1 in the Find dialog opened no help window"
  fi
  if dialog=$(new_dialog "Find"); then
    # The help window had the foreground: as a user would, click into the
    # dialog shown again before typing to it.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove --sync $((X + 200)) $((Y + 15)) click 1
    sleep 0.5
    keys_to "$dialog" Escape
    dialog_closes "Find" || fail "ESC did not close the Find dialog shown again after its help"
  else
    fail "the Find dialog did not come back after its help"
  fi
else
  fail "FIND without operands opened no dialog"
fi

# --- WINTILEV with two sessions ----------------------------------------------------------
# The second session opens on top of the first, at the same place; the
# command is typed into it (it is the current window of the command).
printf 'other\r\n' >"$work/other.txt"
other_caption="other.txt ($(winpath "$work"))"
start_ryxgui "$(winpath "$work/other.txt")"
second=$started_pid
second_window=$(wait_window "$second" "$(regex_quote "$other_caption")") || fail "the second session shows no window"
sleep 1
if [ -n "${second_window:-}" ]; then
  # The first session may still hold the foreground: as a user would,
  # click into the second window's command field before typing.
  xdotool mousemove --window "$second_window" --sync 300 57 click 1 2>/dev/null || true
  sleep 0.5
  keys_to "$second_window" Home
  type_to "$second_window" "wintilev"
  field=$(pane_text "$other_caption" 1009)
  [ "$field" = "wintilev" ] || fail "the command field holds '$field', not the command typed"
  keys_to "$second_window" Return
  sleep 2
fi
if [ -n "${second_window:-}" ]; then
  eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/A_/')"
  eval "$(xdotool getwindowgeometry --shell "$second_window" | sed 's/^/B_/')"
  echo "first: $A_X,$A_Y ${A_WIDTH}x$A_HEIGHT; second: $B_X,$B_Y ${B_WIDTH}x$B_HEIGHT"
  # The screen is 1280 wide: two windows of 640 at x 0 and 640 (a frame
  # drawn by the window system may shift the client by a few pixels).
  [ "$A_X" -lt 20 ] || fail "the first window is not at the left edge (x $A_X)"
  [ "$B_X" -ge 620 ] && [ "$B_X" -le 660 ] || fail "the second window is not at the middle (x $B_X)"
  [ "$A_WIDTH" -ge 600 ] && [ "$A_WIDTH" -le 645 ] || fail "the first window is not half as wide ($A_WIDTH)"
  [ "$B_WIDTH" -ge 600 ] && [ "$B_WIDTH" -le 645 ] || fail "the second window is not half as wide ($B_WIDTH)"
  [ "$A_Y" = "$B_Y" ] || fail "the windows are not at the same height ($A_Y, $B_Y)"
  import -window root "$work/wintilev_screen.png" 2>/dev/null || true
  close_window "$second_window"
  wait_exit "$second" 60
  [ "$exit_code" = 0 ] || fail "second session: exit code $exit_code"
fi

close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "first session: exit code $exit_code"
finish
