#!/usr/bin/env bash
# A click on the command row of ryx3270's edit panel puts the cursor there,
# as a click on a data row puts it on that row. With the mouse on the real
# window:
#  - a click in the prefix area of one line and "c", a click in the prefix
#    area of a line further down and "a", then the 3270 ENTER (right Ctrl):
#    the first line is copied after the second, and the cursor stays on the
#    lines;
#  - a click into the command field, "SAVE" typed and the 3270 ENTER: the
#    file is saved with the copy (before, the cursor went back to the line
#    and SAVE was taken as a line command);
#  - F3 then ends the unchanged file without a question.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

file="$work/rows.txt"
for n in $(seq -w 1 30); do printf 'row %s of the file\r\n' "$n"; done >"$file"

start_ryx3270 "$(winpath "$file")"
main=$(wait_window "$started_pid" 'rows\.txt.*' 90) || { fail "no main window with the file's caption"; finish; }
xdotool windowsize --sync "$main" 900 700 2>/dev/null || xdotool windowsize "$main" 900 700
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
sleep 2
caption=$(xdotool getwindowname "$main")
read -r ox oy <<<"$(client_origin "$main" "$caption")"
read -r _ _ _ _ _ cw ch _ <<<"$(inspect "$caption" | awk '$3 == "top" { print; exit }')"
[ -n "${ch:-}" ] && [ "$ch" -gt 200 ] || { fail "no client size of the main window"; finish; }

# click X Y: one left click at a point of the client area.
click() {
  xdotool mousemove --sync $((ox + $1)) $((oy + $2)) click 1
  sleep 0.5
}

# The data rows start at the third row: a third and a half of the height
# are on two different lines; the prefix area starts at the left edge.
click 2 $((ch / 3))
type_text "c"
click 2 $((ch / 2))
type_text "a"
keys_slow Control_R
sleep 1
shot "after_copy"

# The command row is the first row: a few pixels below the top, in the
# middle of the width, the command field.
click $((cw / 2)) 4
type_text "SAVE"
keys_slow Control_R
for _ in $(seq 50); do
  [ "$(tr -d '\r' <"$file" | wc -l)" = 31 ] && break
  sleep 0.2
done
shot "after_save"

mapfile -t got < <(tr -d '\r' <"$file")
[ "${#got[@]}" = 31 ] || fail "the saved file has ${#got[@]} lines, not the 30 and the copy"
dups=$(printf '%s\n' "${got[@]}" | sort | uniq -d)
[ "$(printf '%s' "$dups" | grep -c '^row [0-9][0-9] of the file$' || true)" = 1 ] ||
  fail "not one line copied once: '$dups'"
grep -q 'SAVE' "$file" && fail "SAVE went into the file's text"
bad=$(printf '%s\n' "${got[@]}" | grep -cv '^row [0-9][0-9] of the file$' || true)
[ "$bad" = 0 ] || fail "$bad lines are not lines of the file: $(printf '%s|' "${got[@]}")"
# The copy stands after the line clicked further down.
copied="${dups}"
first=-1
for i in "${!got[@]}"; do
  if [ "${got[$i]}" = "$copied" ]; then
    [ "$first" -lt 0 ] && first=$i || second=$i
  fi
done
[ "${second:-0}" -gt $((first + 1)) ] || fail "the copy stands right after its line ($first, ${second:-none})"

keys_slow F3
box=""
end=$((SECONDS + 5))
while [ -z "$box" ] && [ $SECONDS -lt $end ] && kill -0 "$started_pid" 2>/dev/null; do
  box=$(other_window "$started_pid" 'RYX3270' "$main")
  [ -n "$box" ] || sleep 0.3
done
if [ -n "$box" ]; then
  fail "END asked about a file that SAVE should have written"
  keys_to "$box" n
fi
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
