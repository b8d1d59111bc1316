#!/usr/bin/env bash
# The dialogs of the edit commands as a user meets them in ryxgui:
#   - FIND without operands opens the Find dialog; a word typed into it and
#     Enter find the word (the status pane shows the cursor on it);
#   - the dialog remembers the last search: opened again it shows the word,
#     and ESC leaves without searching;
#   - Search, Find... from the menu bar opens the same dialog;
#   - DIALOG LOCATE opens the Locate dialog, whose line and column put the
#     cursor there;
#   - DIALOG IMPORT opens the Import dialog and F3 leaves it.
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
type_to "$main" "find"
keys_to "$main" Return
if dialog=$(wait_window "$pid" "Find" 20); then
  import -window root "$work/find_dialog.png" 2>/dev/null || true
  keys_to "$dialog" ctrl+a
  type_to "$dialog" "needle"
  keys_to "$dialog" Return
  sleep 1
  window_gone "$pid" "Find" || fail "Enter did not close the Find dialog"
  wait_pane "$caption" 1017 "L 25  C 13" || fail "the word typed into the Find dialog was not found"
else
  fail "FIND without operands opened no Find dialog"
fi

# Again: the field shows the last search; ESC leaves without a search.
keys_to "$main" Home
type_to "$main" "top"
keys_to "$main" Return
type_to "$main" "find"
keys_to "$main" Return
if dialog=$(wait_window "$pid" "Find" 20); then
  field=$(inspect "Find" | awk '$3 == "Edit" { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; exit }')
  [ "$field" = "needle" ] || fail "the Find dialog shows '$field', not the last search"
  keys_to "$dialog" Escape
  sleep 1
  window_gone "$pid" "Find" || fail "ESC did not close the Find dialog"
  kill -0 "$pid" 2>/dev/null || fail "ESC in the dialog ended the program"
fi

# Search, Find... from the menu bar.
read -r ox oy <<<"$(client_origin "$main" "$caption")"
xdotool mousemove --sync $((ox + 85)) $((oy - 10)) click 1
sleep 0.5
xdotool key Down Return
if dialog=$(wait_window "$pid" "Find" 20); then
  keys_to "$dialog" F3
  sleep 1
  window_gone "$pid" "Find" || fail "F3 did not close the Find dialog opened from the menu"
else
  fail "Search, Find... opened no Find dialog"
fi

# DIALOG LOCATE: line 7, column 4.
keys_to "$main" Home
type_to "$main" "dialog locate"
keys_to "$main" Return
if dialog=$(wait_window "$pid" "Locate" 20); then
  keys_to "$dialog" ctrl+a
  type_to "$dialog" "7 4"
  keys_to "$dialog" Return
  wait_pane "$caption" 1017 "L 7  C 4" || fail "the Locate dialog did not put the cursor on line 7, column 4"
else
  fail "DIALOG LOCATE opened no Locate dialog"
fi

# DIALOG IMPORT opens its dialog; F3 leaves it.
keys_to "$main" Home
type_to "$main" "dialog import"
keys_to "$main" Return
if dialog=$(wait_window "$pid" "Import" 20); then
  keys_to "$dialog" F3
  sleep 1
  window_gone "$pid" "Import" || fail "F3 did not close the Import dialog"
else
  fail "DIALOG IMPORT opened no Import dialog"
fi

import -window root "$work/last_screen.png" 2>/dev/null || true
finish
