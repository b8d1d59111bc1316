#!/usr/bin/env bash
# The file list in the real window: ryxgui started on a folder shows its
# files; a click on the Size heading sorts by size; "5" and Page Down
# scroll five rows; D with the confirmation deletes a file; E on a row
# opens the file in the editor and END comes back to the list; ".." goes to
# the parent folder.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

folder="$work/files"
mkdir -p "$folder/sub"
printf 'delete me\r\n' >"$folder/a_del.txt"
printf 'edit me\r\n' >"$folder/b_edit.txt"
for i in $(seq -w 0 39); do printf '%*s' "$((10#$i * 10 + 100))" x >"$folder/f$i.txt"; done
caption_part="File List ($(winpath "$folder"))"

# The status line: the static whose text holds "sorted by".
status_text() {
  inspect "$caption_part" | grep -o '"[^"]*sorted by[^"]*"' | head -1 | tr -d '"'
}
# The name pane of row n (0-based): the first static after the row's
# line-command field (control id 7 + n).
row_name() {
  inspect "$1" | awk -v id="$((7 + $2))" 'found { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; exit } $2 == id && $3 == "Edit" { found = 1 }'
}
# Clicks the button whose text is given.
click_button() {
  local caption="$1" text="$2" origin x y w h
  read -r x y w h < <(inspect "$caption" | awk -v t="\"$text\"" '$3 == "Button" && $NF == t { print $4, $5, $6, $7; exit }')
  origin=$(client_origin "$main" "$caption")
  xdotool mousemove $(( ${origin% *} + x + w / 2 )) $(( ${origin#* } + y + h / 2 )) click 1
  sleep 1
}

start_ryxgui "$(winpath "$folder")"
pid=$started_pid
main=$(wait_window "$pid" ".*$(regex_quote "$caption_part").*") || { fail "no file-list window"; finish; }
sleep 1
import -window root "$work/list_shown.png"
inspect "$caption_part" >"$work/inspect.txt" || true

status=$(status_text)
[ "$status" = "1 dirs,  42 files,  11,820 bytes,  sorted by NAME ASCENDING" ] || fail "status line: '$status'"
[ "$(row_name "$caption_part" 0)" = "sub" ] || fail "row 0: '$(row_name "$caption_part" 0)'"
[ "$(row_name "$caption_part" 1)" = "a_del  txt" ] || fail "row 1: '$(row_name "$caption_part" 1)'"

click_button "$caption_part" "Size"
status=$(status_text)
[ "$status" = "1 dirs,  42 files,  11,820 bytes,  sorted by SIZE ASCENDING" ] || fail "after Size click: '$status'"
[ "$(row_name "$caption_part" 1)" = "b_edit txt" ] || fail "smallest file first: '$(row_name "$caption_part" 1)'"

keys_to "$main" Home
type_to "$main" "sort name"
keys_to "$main" Return
sleep 1
type_to "$main" "5"
keys_to "$main" Next
sleep 1
[ "$(row_name "$caption_part" 0)" = "f02    txt" ] || fail "after 5 Page Down: '$(row_name "$caption_part" 0)'"
import -window root "$work/scrolled.png"

keys_to "$main" Home
type_to "$main" "top"
keys_to "$main" Return
sleep 1
# The command field, Down: row 0's field; Down again: row 1 (a_del.txt).
keys_to "$main" Down Down
type_to "$main" "d"
keys_to "$main" Return
box=$(wait_window "$pid" "RYX/QF" 20) || fail "no delete question"
if [ -n "${box:-}" ]; then
  sleep 1
  import -window root "$work/delete_question.png"
  keys_to "$box" Return
  for _ in $(seq 20); do window_gone "$pid" "RYX/QF" && break; sleep 0.3; done
fi
sleep 1
import -window root "$work/after_delete.png"
[ ! -e "$folder/a_del.txt" ] || fail "a_del.txt still there after D and Yes"
[ "$(row_name "$caption_part" 1)" = "b_edit txt" ] || fail "row 1 after delete: '$(row_name "$caption_part" 1)'"

keys_to "$main" Home Down Down
type_to "$main" "e"
keys_to "$main" Return
edit=$(wait_window "$pid" ".*b_edit\\.txt.*" 20) || fail "E did not open the file"
sleep 1
import -window root "$work/edited.png"
keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_window "$pid" ".*$(regex_quote "$caption_part").*" 20 >/dev/null || fail "END did not come back to the list"
sleep 1

keys_to "$main" Home
type_to "$main" ".."
keys_to "$main" Return
parent_part="File List ($(winpath "$work"))"
wait_window "$pid" ".*$(regex_quote "$parent_part").*" 20 >/dev/null || fail "'..' did not list the parent"
sleep 1
[ "$(row_name "$parent_part" 0)" = "files" ] || fail "parent row 0: '$(row_name "$parent_part" 0)'"

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
