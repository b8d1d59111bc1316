#!/usr/bin/env bash
# A user command and a function key as a user sets them up in ryxgui:
#   - USERCMD opens the list of user commands; the letter n on the list
#     opens the editor, where a name, a description and a command line are
#     typed and Macro chosen as the mode; OK writes the command's file into
#     the user folder and the list comes back; ESC leaves the list;
#   - "usercmd <name>" typed into the command field runs the command: its
#     EDIT opens the second file;
#   - DIALOG KEYSBASE opens the F1 to F12 dialog; a new command typed for F5
#     and OK store it; F5 pressed in the edit window runs it.
# Every wait is bounded; a dialog that does not go away ends the test.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

first="$work/first.txt"
second="$work/second.txt"
third="$work/third.txt"
printf 'first file\r\n' >"$first"
printf 'second file\r\n' >"$second"
printf 'third file\r\n' >"$third"
first_caption="first.txt ($(winpath "$work"))"
second_caption="second.txt ($(winpath "$work"))"
third_caption="third.txt ($(winpath "$work"))"


start_ryxgui "$(winpath "$first")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$first_caption")") || { fail "no window"; finish; }
sleep 1

# The user command, defined in its dialogs.
command_in_field "usercmd" "User Commands"
if list=$(new_dialog "User Commands"); then
  before_ids=$(dialog_ids "User Command")
  type_to "$list" "n"
  if editor=$(new_dialog "User Command"); then
    type_to "$editor" "opensec"
    keys_to "$editor" Tab
    type_to "$editor" "Open the second file"
    keys_to "$editor" Tab
    type_to "$editor" "EDIT $(winpath "$second")"
    keys_to "$editor" Tab Down
    import -window root "$work/usercmd_editor.png" 2>/dev/null || true
    before_ids=$(dialog_ids "User Commands")
    keys_to "$editor" Return
    must_close "User Command"
    ucmd="$work/ryxgui/user/OPENSEC.ucmd"
    end=$((SECONDS + 5))
    while [ ! -f "$ucmd" ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
    if [ -f "$ucmd" ]; then
      tr -d '\r' <"$ucmd" | grep -qx 'Name=OPENSEC' || fail "the file holds no name line: $(cat "$ucmd")"
      tr -d '\r' <"$ucmd" | grep -qx 'Mode=Macro' || fail "the mode was not stored as Macro: $(cat "$ucmd")"
      grep -q '^Command=EDIT ' "$ucmd" || fail "the command line was not stored: $(cat "$ucmd")"
    else
      fail "OK in the editor wrote no OPENSEC.ucmd"
    fi
    if list=$(new_dialog "User Commands"); then
      import -window root "$work/usercmd_list_again.png" 2>/dev/null || true
      keys_to "$list" Escape
      must_close "User Commands"
    else
      fail "the list did not come back after OK"
    fi
  else
    fail "n on the list opened no editor"
    keys_to "$list" Escape
    must_close "User Commands"
  fi
else
  fail "USERCMD opened no list"
fi

# Run from the command field: the second file opens.
command_in_field "usercmd opensec" "none"
wait_window "$pid" "$(regex_quote "$second_caption")" 20 >/dev/null ||
  fail "usercmd opensec did not open the second file"
kill -0 "$pid" 2>/dev/null || { fail "the program ended"; finish; }

# F5 mapped in its dialog and pressed.
for w in $(xdotool search --all --pid "$pid" --name "^$(regex_quote "$second_caption")\$" 2>/dev/null); do main=$w; done
command_in_field "dialog keysbase" "F1 to F12"
if keys=$(new_dialog "F1 to F12"); then
  # F5's command field is the ninth field (a command and a label per key):
  # the dialog is given the keyboard once, then the keys go to its focus.
  # (Home in a dialog goes to its first field: the old text is taken away
  # from its end.)
  keys_to "$keys" Tab
  xdotool key --delay 150 Tab Tab Tab Tab Tab Tab Tab End
  for _ in $(seq 1 40); do xdotool key BackSpace; done
  xdotool type --delay 40 "EDIT $(winpath "$third")"
  sleep 0.3
  import -window root "$work/keys_dialog.png" 2>/dev/null || true
  keys_to "$keys" Return
  must_close "F1 to F12"
  keys_to "$main" F5
  wait_window "$pid" "$(regex_quote "$third_caption")" 20 >/dev/null || fail "F5 did not run its new command"
else
  fail "DIALOG KEYSBASE opened no dialog"
fi

import -window root "$work/last_screen.png" 2>/dev/null || true
finish
