#!/usr/bin/env bash
# Enter in ryxgui's dialogs is the dialog's default button, as a user meets
# it: the dialogs of the file list's line commands (Rename, Copy,
# Properties) and the search dialogs of a file (Find, Change, Locate) are
# each opened, given their answer and left with Enter alone, at once and a
# second time; the answer is carried out (the file renamed and copied on
# disk, the attribute set, the word found, changed, the line reached).
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

folder="$work/files"
mkdir -p "$folder"
printf 'rename me\r\n' >"$folder/a_ren.txt"
printf 'copy me\r\n' >"$folder/b_copy.txt"
printf 'keep me\r\n' >"$folder/c_prop.txt"
for i in $(seq -w 1 30); do
  if [ "$i" = 20 ]; then printf 'line %s has a needle here\r\n' "$i"; else printf 'line %s text\r\n' "$i"; fi
done >"$folder/d_words.txt"
list_part="File List ($(winpath "$folder"))"
words_caption="d_words.txt ($(winpath "$folder"))"

# line_command ROW LETTER TITLE: types the letter into the line-command
# field of the list's row (0-based, in name order) and Enter, noting the
# boxes of TITLE that were there before.
line_command() {
  local downs=() i
  for ((i = 0; i <= $1; i++)); do downs+=(Down); done
  keys_to "$main" Home "${downs[@]}"
  type_to "$main" "$2"
  before_ids=$(dialog_ids "$3")
  keys_to "$main" Return
}

# enter_leaves TITLE TEXT: the new dialog of TITLE gets TEXT typed (none
# when empty) and Enter alone; it must close.
enter_leaves() {
  local title="$1" text="$2" dialog
  if ! dialog=$(new_dialog "$title"); then
    fail "no '$title' dialog came up"
    return 1
  fi
  [ -z "$text" ] || type_to "$dialog" "$text"
  keys_to "$dialog" Return
  if ! dialog_closes "$title"; then
    fail "Enter did not close the '$title' dialog"
    import -window root "$work/enter_$(printf '%s' "$title" | tr -c 'A-Za-z0-9' '_').png" 2>/dev/null || true
    keys_to "$dialog" Escape
    must_close "$title"
    return 1
  fi
  return 0
}

# wait_file PATH: true once the path exists (10 s).
wait_file() {
  local end=$((SECONDS + 10))
  while [ $SECONDS -lt $end ]; do
    [ -e "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

start_ryxgui "$(winpath "$folder")"
pid=$started_pid
main=$(wait_window "$pid" ".*$(regex_quote "$list_part").*") || { fail "no file-list window"; finish; }
sleep 1

# --- The file list's dialogs ---------------------------------------------------------------
# Rows in name order: a_ren.txt, b_copy.txt, c_prop.txt, d_words.txt. The
# renamed file keeps the first row (a_ren1.txt, then a_ren2.txt).
old=a_ren.txt
for round in 1 2; do
  line_command 0 r "Rename"
  if enter_leaves "Rename" "a_ren$round.txt"; then
    wait_file "$folder/a_ren$round.txt" || fail "Enter in Rename did not rename $old (round $round)"
    [ ! -e "$folder/$old" ] || fail "$old is still there after Rename (round $round)"
  fi
  old=a_ren$round.txt
  sleep 1
done

line_command 1 c "Copy File or Directory"
if enter_leaves "Copy File or Directory" "copied.txt"; then
  wait_file "$folder/copied.txt" || fail "Enter in Copy did not copy the file"
  cmp -s "$folder/copied.txt" "$folder/b_copy.txt" || fail "the copy does not hold the file's bytes"
fi

# Properties: the focus stands on Read-only; a blank checks it.
line_command 2 i "Properties"
if enter_leaves "Properties" " "; then
  end=$((SECONDS + 10))
  while [ -n "$(find "$folder/c_prop.txt" -perm /222 2>/dev/null)" ] && [ $SECONDS -lt $end ]; do sleep 0.2; done
  [ -z "$(find "$folder/c_prop.txt" -perm /222)" ] || fail "Enter in Properties did not make the file read-only"
fi

# --- The search dialogs of a file ------------------------------------------------------------
# copied.txt now stands before d_words.txt.
line_command 4 e "none"
wait_window "$pid" "$(regex_quote "$words_caption")" 20 >/dev/null || { fail "E did not open d_words.txt"; finish; }
sleep 1
for round in 1 2; do
  command_in_field "top" "none"
  command_in_field "find" "Find"
  # The second time the field shows the last search, selected.
  text=needle
  [ "$round" = 1 ] || text=""
  enter_leaves "Find" "$text" && {
    wait_pane "$words_caption" 1017 "L 20  C 15" || fail "Enter in Find did not find the word (round $round)"
  }
done
command_in_field "dialog locate" "Locate"
enter_leaves "Locate" "7 4" && {
  wait_pane "$words_caption" 1017 "L 7  C 4" || fail "Enter in Locate did not go to line 7, column 4"
}
command_in_field "change" "Change"
if dialog=$(new_dialog "Change"); then
  type_to "$dialog" "needle"
  keys_to "$dialog" Tab
  type_to "$dialog" "pin"
  keys_to "$dialog" Return
  if dialog_closes "Change"; then
    command_in_field "save" "none"
    sleep 1
    grep -q "has a pin here" "$folder/d_words.txt" || fail "Enter in Change did not change the word"
  else
    fail "Enter did not close the Change dialog"
    keys_to "$dialog" Escape
    must_close "Change"
  fi
else
  fail "CHANGE opened no Change dialog"
fi
import -window root "$work/last_screen.png" 2>/dev/null || true

close_window "$main"
answer_boxes "$pid" 'no window of this name' 20 >/dev/null 2>&1 || true
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
finish
