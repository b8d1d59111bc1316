#!/usr/bin/env bash
# The settings and utility dialogs reached from ryxgui's menu bar: each menu
# item is chosen by a click on its popup's title and the arrow keys, its
# dialog must open with its title, and ESC must close
# it again with the program still running. Print Setup opens the system's
# printer box (or its message that no printer is installed), which ESC
# closes as well. Every wait is bounded; a dialog that stays open ends the
# test and the program.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/menu.txt"
printf 'menu test\r\n' >"$file"
caption="menu.txt ($(winpath "$work"))"


# menu_pick TITLE ITEM [SUBITEM]: opens a popup of the menu bar with a
# click on its title (File, Utility or Options: the x offsets of their
# centres from the window's left edge below), then Down ITEM + 1 times
# chooses the ITEM-th item (the popup opens with none chosen; the arrows
# skip separators); with SUBITEM, Right opens the item's submenu, whose
# first item is chosen, and Down walks to the SUBITEM-th.
declare -A title_x=([File]=13 [Utility]=130 [Options]=177)
menu_pick() {
  local title="$1" item="$2" sub="${3:-}" ox oy keys=()
  read -r ox oy <<<"$(client_origin "$main" "$caption")"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool mousemove --sync $((ox + ${title_x[$title]})) $((oy - 10)) click 1
  sleep 0.5
  for ((i = 0; i <= item; i++)); do keys+=(Down); done
  if [ -n "$sub" ]; then
    keys+=(Right)
    for ((i = 0; i < sub; i++)); do keys+=(Down); done
  fi
  keys+=(Return)
  xdotool key --delay 150 "${keys[@]}"
}

# check_item TITLE POPUP ITEM [SUBITEM]
check_item() {
  local title="$1" dialog
  shift
  before_ids=$(dialog_ids "$title")
  menu_pick "$@"
  if dialog=$(new_dialog "$title" 10); then
    import -window root "$work/menu_$(tr ' ' _ <<<"$title").png" 2>/dev/null || true
    keys_to "$dialog" Escape
    if ! dialog_closes "$title"; then
      fail "ESC did not close the '$title' dialog"
      import -window root "$work/stuck.png" 2>/dev/null || true
      kill "$pid" 2>/dev/null || true
      finish
    fi
  else
    fail "the menu opened no '$title' dialog; windows: $(window_names "$pid" | tr '\n' '|')"
    import -window root "$work/no_$(tr ' ' _ <<<"$title").png" 2>/dev/null || true
    # A menu left open, or a message box in the way, goes before the next.
    xdotool key Escape Escape Escape 2>/dev/null || true
    for w in $(xdotool search --all --pid "$pid" --name '^RYX/QF$' 2>/dev/null); do keys_to "$w" Return; done
  fi
  kill -0 "$pid" 2>/dev/null || { fail "the program ended after '$title'"; finish; }
}

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# File: RecentList 2, MultiList 3.
check_item "Recent Files" File 2
check_item "Multi-Path Open" File 3
# Utility: Dialog Test 2, User Commands 5.
check_item "Dialog Test" Utility 2
check_item "User Commands" Utility 5
# Options: Color > Edit Colors 3/0, File List 5, Filters 7, General 9,
# Keys > 10/0..5, Paths 11, Print Style 12.
check_item "Edit Colors" Options 3 0
check_item "File List Options" Options 5
check_item "File Filters" Options 7
check_item "General Options" Options 9
check_item "F1 to F12" Options 10 0
check_item "Shift F1 to F12" Options 10 1
check_item "Ctrl F1 to F12" Options 10 2
check_item "Alt F1 to F12" Options 10 3
check_item "Ctrl A to Z" Options 10 4
check_item "Right Ctrl Key" Options 10 5
check_item "Paths" Options 11
check_item "Print Styles" Options 12

# File, Print Setup (item 10): the printer box, or the system's word that
# there is no printer; either goes with ESC and the program carries on.
before=$(xdotool search --all --pid "$pid" --onlyvisible --name '.' 2>/dev/null | sort || true)
menu_pick File 10
sleep 3
extra=$(comm -13 <(echo "$before") <(xdotool search --all --pid "$pid" --onlyvisible --name '.' 2>/dev/null | sort || true))
for w in $extra; do
  echo "print set-up window: $(xdotool getwindowname "$w" 2>/dev/null || true)"
  keys_to "$w" Escape
done
sleep 1
for w in $extra; do
  if xdotool getwindowname "$w" >/dev/null 2>&1 && [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -x "$w")" ]; then
    keys_to "$w" Escape
  fi
done
kill -0 "$pid" 2>/dev/null || { fail "the program ended after Print Setup"; finish; }
# The program still answers: a command opens a dialog after the box.
keys_to "$main" Home
type_to "$main" "dialog vars"
before_ids=$(dialog_ids "Variables")
keys_to "$main" Return
if dialog=$(new_dialog "Variables"); then
  keys_to "$dialog" Escape
  dialog_closes "Variables" || { fail "ESC did not close Variables"; kill "$pid" 2>/dev/null || true; finish; }
else
  fail "after Print Setup the program opened no Variables dialog"
fi

import -window root "$work/last_screen.png" 2>/dev/null || true
finish
