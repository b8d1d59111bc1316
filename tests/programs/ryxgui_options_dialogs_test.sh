#!/usr/bin/env bash
# The settings and open dialogs of ryxgui as a user meets them:
#   - File, Open: a folder and a file name typed into the dialog and Enter
#     open the file in the editor;
#   - Options, File Profiles: New makes a profile, its sheet opens, a new
#     MaxRecordLength typed into it is saved in the profile's .fp file;
#   - PROFILE in an edit task opens the sheet of the task's profile;
#   - every other dialog of the Options, File and Help menus opens from its
#     menu item and ESC closes it.
# Every wait is bounded; a dialog that does not close fails the check and
# the program is killed when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

sheet_title="File Profile Options (dbl-click on item to edit it)"

mkdir -p "$work/data"
file="$work/data/notes.txt"
printf 'first line\r\nsecond line\r\n' >"$file"
userdir="$work/ryxgui/user"

# A dialog left open would hold every later step: ESC goes to it and to
# every other window of the program but the main window, a few rounds.
force_close() {
  local w name round
  for round in 1 2 3; do
    for w in $(xdotool search --all --pid "$pid" --name '.' 2>/dev/null); do
      name=$(xdotool getwindowname "$w" 2>/dev/null || true)
      case "$name" in "" | "Default IME" | "$caption" | GUI) continue ;; esac
      keys_to "$w" Escape
    done
  done
}

# open_and_escape TITLE TOP KEYS...: the menu item opens the dialog and ESC
# closes it.
open_and_escape() {
  local title="$1" dialog
  shift
  before_ids=$(dialog_ids "$title")
  menu "$@"
  if dialog=$(new_dialog "$title"); then
    keys_to "$dialog" Escape
    if ! dialog_closes "$title"; then
      fail "ESC did not close '$title'"
      force_close "$title"
    fi
  else
    fail "the menu item did not open '$title'"
    xdotool key Escape Escape 2>/dev/null || true
    force_close
  fi
  kill -0 "$pid" 2>/dev/null || { fail "the program ended at '$title'"; finish; }
}

# Empties the focused field and types into it.
retype() {
  keys_to "$1" End
  xdotool key --repeat 80 --delay 5 BackSpace 2>/dev/null || true
  type_to "$1" "$2"
}

start_ryxgui
pid=$started_pid
caption="GUI"
main=$(wait_window "$pid" "GUI") || { fail "no window"; finish; }
sleep 1

# File, Open: folder, name, Enter.
before_ids=$(dialog_ids "Open")
menu 0 o
if dialog=$(new_dialog "Open"); then
  retype "$dialog" "$(winpath "$work/data")"
  keys_to "$dialog" Tab
  retype "$dialog" "notes.txt"
  keys_to "$dialog" Return
  dialog_closes "Open" || { fail "Enter did not close the Open dialog"; force_close "Open"; }
  if edit=$(wait_window "$pid" "$(regex_quote "notes.txt ($(winpath "$work/data"))")" 20); then
    :
  else
    fail "the file named in the Open dialog did not open"
  fi
else
  fail "File, Open opened no dialog"
fi
caption=$(xdotool getwindowname "$main")

# PROFILE in the task: the sheet of the task's profile opens; ESC leaves it.
keys_to "$main" Home
type_to "$main" "profile"
before_ids=$(dialog_ids "$sheet_title")
keys_to "$main" Return
# The profile is the open file's: the box says it can be viewed only.
if box=$(wait_window "$pid" "RYX/QF" 10); then
  keys_to "$box" Return
else
  fail "PROFILE did not say that the profile in use can only be viewed"
fi
if dialog=$(new_dialog "$sheet_title"); then
  keys_to "$dialog" Escape
  dialog_closes "$sheet_title" || { fail "ESC did not close the profile sheet"; force_close "$sheet_title"; }
else
  fail "PROFILE opened no profile sheet"
fi
caption=$(xdotool getwindowname "$main")

# Options, File Profiles; N on the list makes a new profile, whose sheet
# opens; its MaxRecordLength (the fourth row) is edited and OK saves it.
before_ids=$(dialog_ids "File profiles")
menu 4 Down Down Down Down Down Down Down Return
if dialog=$(new_dialog "File profiles"); then
  before_ids=$(dialog_ids "New file profile")
  keys_to "$dialog" n
  if dialog=$(new_dialog "New file profile"); then
    type_to "$dialog" "zzt"
    before_ids=$(dialog_ids "$sheet_title")
    keys_to "$dialog" Return
    if sheet=$(new_dialog "$sheet_title"); then
      before_ids=$(dialog_ids "Edit number")
      keys_to "$sheet" Home Down Down Down Down e
      if number=$(new_dialog "Edit number"); then
        retype "$number" "123"
        before_ids=$(dialog_ids "$sheet_title")
        keys_to "$number" Return
        dialog_closes "Edit number" || { fail "Enter did not close the number editor"; force_close "Edit number"; }
        if sheet=$(new_dialog "$sheet_title"); then
          before_ids=$(dialog_ids "File profiles")
          keys_to "$sheet" Tab space
          dialog_closes "$sheet_title" || { fail "OK did not close the sheet"; force_close "$sheet_title"; }
        else
          fail "the sheet did not come back after the number editor"
        fi
      else
        fail "E on the sheet's fourth row opened no number editor"
        force_close "$sheet_title"
      fi
    else
      fail "the new profile's sheet did not open"
    fi
  else
    fail "N on the profile list opened no New file profile dialog"
  fi
  # The list is shown again below the sheet; ESC closes it.
  if dialog=$(new_dialog "File profiles"); then
    saved="$userdir/ZZT.fp"
    if [ -f "$saved" ]; then
      grep -q "^MaxRecLen=123" "$saved" || fail "ZZT.fp does not hold the new MaxRecLen: $(grep MaxRecLen "$saved" | tr -d '\r')"
    else
      fail "no ZZT.fp in the first profile folder: $(ls "$userdir" | tr '\n' ' ')"
    fi
    keys_to "$dialog" Escape
    dialog_closes "File profiles" || { fail "ESC did not close the profile list"; force_close "File profiles"; }
  else
    fail "the profile list did not come back after the sheet"
  fi
else
  fail "Options, File Profiles opened no profile list"
fi

# Every other dialog opens from its menu item; ESC closes it.
open_and_escape "Primary command aliases" 4 c
open_and_escape "File profile aliases" 4 Down Down Return
open_and_escape "Backup paths" 4 Down Down Down Return
open_and_escape "Source colorization" 4 o s
open_and_escape "Color" 4 o c
open_and_escape "Editor Options (dbl-click on item to edit it)" 4 e
open_and_escape "Select DIALOG Font  ('Sync' is automatically pressed when face changes.)" 4 n d
open_and_escape "Select EDIT Font  ('Sync' is automatically pressed when face changes.)" 4 n e
open_and_escape "Select PRINT Font  ('Sync' is automatically pressed when face changes.)" 4 n p
open_and_escape "Drive list" 0 d
open_and_escape "Open" 0 o
open_and_escape "About RYX" 6 a

# The file is still open in the editor and the program still runs.
wait_window "$pid" "$(regex_quote "notes.txt ($(winpath "$work/data"))")" 5 >/dev/null ||
  fail "the edit task is gone after the dialogs"
import -window root "$work/last_screen.png" 2>/dev/null || true
finish
