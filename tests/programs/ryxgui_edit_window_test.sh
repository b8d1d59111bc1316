#!/usr/bin/env bash
# The edit window as a user meets it: real key presses into ryxgui under the
# test display, checked in the saved file and in the panes' texts.
#   - typing into a line (insert mode, the default) and SAVE from the
#     command field;
#   - "5" in the command field and Page Down scroll five lines;
#   - FIND of a missing text puts its answer into the message pane;
#   - Alt+F4 runs the command mapped to it (here from the main profile)
#     instead of closing the window;
#   - PFSHOW brings up the PF-key bar, whose F8 button scrolls down;
#   - Search, Bottom chosen from the menu bar scrolls to the end;
#   - the panes keep their order when the window is resized.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

file="$work/lines.txt"
for i in $(seq -w 1 40); do printf 'line %s text\r\n' "$i"; done >"$file"
caption="lines.txt ($(winpath "$work"))"
# Alt+F4 mapped to a command whose answer shows in the message pane.
printf 'ZF04.ALT,FIND altfour\r\n' >"$profile"

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# The command field has the focus: Down puts the cursor on row 1 of the
# edit area (the top-of-file line), Down again on line 1, in its third
# data column.
keys_to "$main" Down Down
type_to "$main" "XY"
wait_pane "$caption" 1017 "L 1 " || fail "the status pane does not show line 1"

# Five lines down: line 5 is on the first row.
keys_to "$main" Home
type_to "$main" "5"
keys_to "$main" Next
keys_to "$main" Down
type_to "$main" "QQ"
wait_pane "$caption" 1017 "L 5 " || fail "5 and Page Down did not scroll five lines"

keys_to "$main" Home
type_to "$main" "save"
keys_to "$main" Return
sleep 1
expected=$(for i in $(seq -w 1 40); do
  case $i in
    01) printf 'liXYne 01 text\r\n' ;;
    05) printf 'liQQne 05 text\r\n' ;;
    *) printf 'line %s text\r\n' "$i" ;;
  esac
done | od -An -tx1 | tr -d ' \n')
[ "$(od -An -tx1 "$file" | tr -d ' \n')" = "$expected" ] ||
  fail "the saved file differs: $(head -6 "$file" | tr '\r\n' '  ')"

keys_to "$main" Home
type_to "$main" "find nothere"
keys_to "$main" Return
wait_pane "$caption" 1015 "'nothere' not found between columns 1 and" ||
  fail "FIND's answer is not in the message pane"

keys_to "$main" alt+F4
wait_pane "$caption" 1015 "'altfour' not found" || fail "Alt+F4 did not run its mapped command"
kill -0 "$pid" 2>/dev/null || fail "Alt+F4 closed the program"

# The PF-key bar: shown by PFSHOW, its buttons labelled F1..F12; F8 runs
# its mapped command (Down), which scrolls a page.
keys_to "$main" Home
type_to "$main" "top"
keys_to "$main" Return
type_to "$main" "pfshow"
keys_to "$main" Return
sleep 1
bar=$(pane_rect "$caption" 4094)
read -r _ _ barWidth barHeight <<<"$bar"
[ "${barHeight:-0}" -ge 16 ] && [ "${barWidth:-0}" -ge 100 ] || fail "PFSHOW did not show the PF-key bar ($bar)"
[ "$(pane_text "$caption" 7)" = "F8" ] || fail "the eighth button reads '$(pane_text "$caption" 7)', not F8"
read -r bx by bw bh <<<"$(pane_rect "$caption" 7)"
read -r ox oy <<<"$(client_origin "$main" "$caption")"
# A button's rectangle is relative to the client area like every pane.
xdotool mousemove --sync $((ox + bx + bw / 2)) $((oy + by + bh / 2)) click 1
sleep 1
keys_to "$main" Down
wait_pane "$caption" 1017 "L (2[0-9]|1[0-9]) " || fail "the F8 button did not scroll down"

# The menus: a click opens Search, Up picks its last item (Bottom) and
# Enter runs it; the vertical scroll bar follows.
keys_to "$main" Home
type_to "$main" "top"
keys_to "$main" Return
read -r ox oy <<<"$(client_origin "$main" "$caption")"
menuTop=$(awk -v t="$oy" 'BEGIN { print t - 10 }')
xdotool mousemove --sync $((ox + 85)) "$menuTop" click 1
sleep 0.5
import -window root "$work/search_menu.png"
xdotool key Up Return
sleep 1
pos=$(inspect "$caption" --scroll | awk '$2 == 1019 { for (i = 1; i <= NF; i++) if ($i ~ /^pos=/) { sub(/pos=/, "", $i); print $i } }')
[ "${pos:-0}" -gt 20 ] || fail "Search, Bottom from the menu did not scroll (scroll bar at ${pos:-none})"

# Resizing keeps the panes in order: command bar, edit area, PF-key bar,
# the status pane on the edit area's last row.
lastColumns=()
for size in "800 600" "1000 720"; do
  read -r width height <<<"$size"
  xdotool windowsize --sync "$main" "$width" "$height" 2>/dev/null || xdotool windowsize "$main" "$width" "$height"
  sleep 1
  tree=$(inspect "$caption")
  get() { awk -v id="$1" -v f="$2" '$2 == id { print $f; exit }' <<<"$tree"; }
  clientWidth=$(awk '$3 == "top" { print $6; exit }' <<<"$tree")
  clientHeight=$(awk '$3 == "top" { print $7; exit }' <<<"$tree")
  cmdBottom=$(( $(get 1007 5) + $(get 1007 7) ))
  editTop=$(get 1004 5)
  editBottom=$(( editTop + $(get 1004 7) ))
  barTop=$(get 4094 5)
  statusBottom=$(( $(get 1017 5) + $(get 1017 7) ))
  [ "$(get 1004 6)" -eq $((clientWidth - 4)) ] || fail "$size: edit area $(get 1004 6) wide in a client $clientWidth wide"
  [ "$editTop" -ge $((cmdBottom - 2)) ] || fail "$size: edit area at $editTop over the command bar ending at $cmdBottom"
  [ "$barTop" -ge $((editBottom - 2)) ] || fail "$size: PF-key bar at $barTop over the edit area ending at $editBottom"
  [ "$barTop" -lt "$clientHeight" ] || fail "$size: PF-key bar below the client area"
  [ "$statusBottom" -le "$editBottom" ] || fail "$size: status pane ends at $statusBottom below the edit area"
  # The COLS indicator follows the grid: its last column is the last one shown.
  lastColumns+=("$(awk '$2 == 1010 { gsub(/"/, ""); print $NF + 0; exit }' <<<"$tree")")
done
[ "${lastColumns[1]:-0}" -gt "${lastColumns[0]:-0}" ] ||
  fail "the COLS indicator did not follow the wider window: ${lastColumns[*]}"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
