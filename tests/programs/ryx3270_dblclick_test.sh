#!/usr/bin/env bash
# A double-click on a line of ryx3270's screen, with the shipped settings
# (ZDBLCLICKMACRO TRUE, no macro DBLCLICK of the user's), selects the word
# under the mouse: CUT typed on
# the command row then takes that word out of the line, not the whole
# cursor line as it would without a selection, and SAVE writes it.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

file="$work/words.txt"
for n in $(seq 40); do printf 'alpha beta\r\n'; done >"$file"

start_ryx3270 "$(winpath "$file")"
main=$(wait_window "$started_pid" 'words\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
xdotool windowsize --sync "$main" 900 700 2>/dev/null || xdotool windowsize "$main" 900 700
bring_to_front "$main"
sleep 2
caption=$(xdotool getwindowname "$main")
read -r ox oy <<<"$(client_origin "$main" "$caption")"
read -r _ _ _ _ _ cw ch _ <<<"$(inspect "$caption" | awk '$3 == "top" { print; exit }')"
[ -n "${ch:-}" ] && [ "$ch" -gt 200 ] || { fail "no client size of the main window"; finish; }
# The data lines stand from the third row: a third of the height is on one;
# "beta" stands in the screen columns 14 to 17 of the 104 across the width.
xdotool mousemove --sync $((ox + cw * 15 / 104)) $((oy + ch / 3)) click --repeat 2 --delay 80 1
sleep 1
shot "after_dblclick"
box=$(other_window "$started_pid" 'RYX3270' "$main")
[ -z "$box" ] || { fail "a box came after the double-click"; keys_to "$box" Return; }

type_enter "CUT" 0.7
type_enter "SAVE" 0.7
sleep 1
keys_slow F3
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code, expected 0"

mapfile -t got < <(tr -d '\r' <"$file")
whole=0
cut=0
for line in "${got[@]}"; do
  case "$line" in
    "alpha beta") whole=$((whole + 1)) ;;
    "alpha" | "alpha ") cut=$((cut + 1)) ;;
  esac
done
[ "${#got[@]}" = 40 ] && [ "$whole" = 39 ] && [ "$cut" = 1 ] ||
  fail "after double-click, CUT and SAVE: ${#got[@]} lines, $whole whole, $cut without the word"
finish
