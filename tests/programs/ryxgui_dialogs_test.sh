#!/usr/bin/env bash
# The dialogs of the edit commands as a user meets them in ryxgui:
#   - FIND without operands opens the Find dialog; a word typed into it and
#     Enter find the word (the status pane shows the cursor on it);
#   - the dialog remembers the last search: opened again it shows the word,
#     and ESC leaves without searching;
#   - Search, Find... from the menu bar opens the same dialog, F3 leaves it;
#   - DIALOG LOCATE opens the Locate dialog, whose line and column put the
#     cursor there;
#   - DIALOG IMPORT opens the Import dialog and F3 leaves it;
#   - CHANGE without operands opens the Change dialog, which changes a word
#     of the file; SAVE writes it.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/words.txt"
for i in $(seq -w 1 40); do
  if [ "$i" = 25 ]; then printf 'line %s has a needle here\r\n' "$i"; else printf 'line %s text\r\n' "$i"; fi
done >"$file"
caption="words.txt ($(winpath "$work"))"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# FIND without operands: the dialog, a word and Enter.
command_in_field "find" "Find"
if dialog=$(new_dialog "Find"); then
  import -window root "$work/find_dialog.png" 2>/dev/null || true
  type_to "$dialog" "needle"
  keys_to "$dialog" Return
  dialog_closes "Find" || fail "Enter did not close the Find dialog"
  wait_pane "$caption" 1017 "L 25  C 15" || fail "the word typed into the Find dialog was not found"
else
  fail "FIND without operands opened no Find dialog"
fi

# Again: the field shows the last search; ESC leaves without a search.
command_in_field "top" "none"
command_in_field "find" "Find"
if dialog=$(new_dialog "Find"); then
  field=$(inspect "Find" | awk '$3 == "Edit" { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; exit }')
  [ "$field" = "needle" ] || fail "the Find dialog shows '$field', not the last search"
  keys_to "$dialog" Escape
  dialog_closes "Find" || fail "ESC did not close the Find dialog"
  kill -0 "$pid" 2>/dev/null || fail "ESC in the dialog ended the program"
else
  fail "FIND opened no Find dialog the second time"
fi

# Search, Find... from the menu bar; F3 leaves the dialog.
read -r ox oy <<<"$(client_origin "$main" "$caption")"
before_ids=$(dialog_ids "Find")
xdotool mousemove --sync $((ox + 85)) $((oy - 10)) click 1
sleep 0.5
xdotool key Down Return
if dialog=$(new_dialog "Find"); then
  keys_to "$dialog" F3
  dialog_closes "Find" || fail "F3 did not close the Find dialog opened from the menu"
else
  fail "Search, Find... opened no Find dialog"
fi

# DIALOG LOCATE: line 7, column 4.
command_in_field "dialog locate" "Locate"
if dialog=$(new_dialog "Locate"); then
  type_to "$dialog" "7 4"
  keys_to "$dialog" Return
  dialog_closes "Locate" || fail "Enter did not close the Locate dialog"
  wait_pane "$caption" 1017 "L 7  C 4" || fail "the Locate dialog did not put the cursor on line 7, column 4"
else
  fail "DIALOG LOCATE opened no Locate dialog"
fi

# DIALOG IMPORT opens its dialog; F3 leaves it.
command_in_field "dialog import" "Import"
if dialog=$(new_dialog "Import"); then
  keys_to "$dialog" F3
  dialog_closes "Import" || fail "F3 did not close the Import dialog"
else
  fail "DIALOG IMPORT opened no Import dialog"
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended"

# CHANGE without operands: the word, Tab, its replacement and Enter; SAVE
# writes the changed line.
command_in_field "change" "Change"
if dialog=$(new_dialog "Change"); then
  type_to "$dialog" "needle"
  keys_to "$dialog" Tab
  type_to "$dialog" "pin"
  keys_to "$dialog" Return
  dialog_closes "Change" || fail "Enter did not close the Change dialog"
  command_in_field "save" "none"
  sleep 1
  expected=$(for i in $(seq -w 1 40); do
    if [ "$i" = 25 ]; then printf 'line %s has a pin here\r\n' "$i"; else printf 'line %s text\r\n' "$i"; fi
  done | od -An -tx1 | tr -d ' \n')
  [ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$expected" ] ||
    fail "the saved file does not hold the change: $(sed -n 25p "$file")"
else
  fail "CHANGE without operands opened no Change dialog"
fi

import -window root "$work/last_screen.png" 2>/dev/null || true
finish
