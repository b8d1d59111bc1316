#!/usr/bin/env bash
# A double-click with the left button on a word of ryx3270's edit rows, as
# a user makes it on the real window:
#  1. with DblClickToMacro off (ZDBLCLICKMACRO FALSE in the main profile)
#     it selects the word under the pointer and the blank after it: CUT
#     typed on the command row takes them out of the line, and SAVE writes
#     the line without them, every other line as it was;
#  2. with the shipped setting (ZDBLCLICKMACRO TRUE) it runs the macro
#     DBLCLICK found along the macro path (here the user's own, in the
#     installation's USER folder), which rewrites the line under the cursor;
#     SAVE writes it. The line rewritten is the one double-clicked: the
#     line whose word step 1 selected at the same point of the same window
#     over the same lines (not the top line, nor any other).
# Both need the window to receive double-clicks at all.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

# Lines of 40 distinct words, wider than the window, so that a double-click
# anywhere right of the prefix area lands on one of them (past the end of a
# line the last word would be taken).
line_of() {
  local n="$1" i out=""
  for i in $(seq -w 1 40); do out+="w${n}x${i} "; done
  printf '%s' "${out% }"
}

# double_click_file FILE PATTERN: starts ryx3270 on FILE, double-clicks on a
# data row in the middle of the window, leaves the window in $main.
double_click_file() {
  local file="$1" pattern="$2" caption ox oy cw ch
  start_ryx3270 "$(winpath "$file")"
  main=$(wait_window "$started_pid" "$pattern" 90) || { fail "no main window like /$pattern/"; finish; }
  xdotool windowsize --sync "$main" 900 700 2>/dev/null || xdotool windowsize "$main" 900 700
  bring_to_front "$main"
  sleep 2
  caption=$(xdotool getwindowname "$main")
  read -r ox oy <<<"$(client_origin "$main" "$caption")"
  read -r _ _ _ _ _ cw ch _ <<<"$(inspect "$caption" | awk '$3 == "top" { print; exit }')"
  [ -n "${ch:-}" ] && [ "$ch" -gt 200 ] || { fail "no client size of the main window"; finish; }
  # The data rows start at the third row: a third of the height is on them.
  xdotool mousemove --sync $((ox + cw / 2)) $((oy + ch / 3))
  sleep 0.3
  xdotool click --repeat 2 --delay 100 1
  sleep 1
  shot "$(basename "$file" .txt)_dblclicked"
}

# The saved file's lines, without their CRs, into the array got.
read_lines() { mapfile -t got < <(tr -d '\r' <"$1"); }

# 1. The word is selected.
file="$work/words.txt"
for n in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30; do
  printf '%s\r\n' "$(line_of "$n")"
done >"$file"
mkdir -p "$(dirname "$profile")"
printf 'ZDBLCLICKMACRO,FALSE\r\n' >"$profile"
double_click_file "$file" 'words\.txt.*'
type_enter "CUT" 0.7
type_enter "SAVE" 1
read_lines "$file"
changed=0
for n in $(seq 30); do
  want=$(line_of "$n")
  have="${got[$((n - 1))]:-}"
  [ "$have" = "$want" ] && continue
  changed=$((changed + 1))
  # The line lost exactly one of its words and the blank after it.
  word=""
  for i in $(seq -w 1 39); do
    if [ "${want/w${n}x${i} /}" = "$have" ]; then
      word="w${n}x${i}"
      break
    fi
  done
  [ -n "$word" ] || fail "line $n is '$have', not the line less one word: '$want'"
  clicked="$n"
done
[ "${#got[@]}" = 30 ] || fail "the saved file has ${#got[@]} lines, not 30"
[ "$changed" = 1 ] || fail "$changed lines changed, not the one double-clicked (no word selected?)"
keys_slow F3
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

# 2. The shipped setting runs the macro DBLCLICK along the macro path.
rm -f "$profile"
mkdir -p "$work/ryx3270/user"
cat >"$work/ryx3270/user/DBLCLICK.C" <<'MACRO'
void main(void)
{
    ryxservice("SET", "LINE_DATA", "DBLCLICK RAN");
}
MACRO
file="$work/macro.txt"
for n in $(seq 30); do printf '%s\r\n' "$(line_of "$n")"; done >"$file"
double_click_file "$file" 'macro\.txt.*'
type_enter "SAVE" 1
read_lines "$file"
ran=$(printf '%s\n' "${got[@]}" | grep -c '^DBLCLICK RAN$' || true)
[ "$ran" = 1 ] || fail "$ran lines were rewritten by the macro DBLCLICK, not 1"
[ "${#got[@]}" = 30 ] || fail "the saved file has ${#got[@]} lines, not 30"
# A third of the height down is well below the first line.
if [ -z "${clicked:-}" ] || [ "$clicked" -le 1 ]; then
  fail "step 1 found no line below the first under the pointer (line '${clicked:-none}')"
else
  [ "${got[$((clicked - 1))]:-}" = "DBLCLICK RAN" ] ||
    fail "the macro rewrote another line than line $clicked, the one double-clicked: $(printf '%s\n' "${got[@]}" | grep -n '^DBLCLICK RAN$' || echo none)"
  for n in $(seq 30); do
    [ "$n" = "$clicked" ] && continue
    [ "${got[$((n - 1))]:-}" = "$(line_of "$n")" ] || fail "line $n changed: '${got[$((n - 1))]:-}'"
  done
fi
keys_slow F3
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
