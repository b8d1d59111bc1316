#!/usr/bin/env bash
# The help index (DIALOG HELPIX) of ryxgui as a user meets it:
#   - a word some help files hold lists just those files, and a box says
#     how to go on; B browses one of them and F5 puts the cursor on the
#     word (the word is the last FIND string);
#   - a word no help file holds says so, and no file list stays.
# Every wait is bounded; a box left open fails its check and the program is
# stopped when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

help="$work/ryxgui/help"
file="$work/notes.txt"
printf 'a note\r\n' >"$file"
caption="notes.txt ($(winpath "$work"))"
word="wintilev"
# The files that hold the word in any case, as the list names them.
expected=$(cd "$help" && grep -il -- "$word" *.txt | sort)
[ -n "$expected" ] || { fail "no help file holds '$word'"; finish; }
first=$(head -1 <<<"$expected")
first_line=$(tr -d '\r' <"$help/$first" | grep -in -- "$word" | head -1 | cut -d: -f1)
list_part="File List ($(winpath "$help"))"

# The text of the message box of the session, its lines joined by '|'.
box_text() {
  inspect "RYX/QF" | awk '$3 == "Static" { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); if ($0 != "") print }' |
    tr '\n' '|'
}

# help_search TEXT: DIALOG HELPIX with the text, and Search.
help_search() {
  command_in_field "dialog helpix" "Search Help"
  local dialog
  dialog=$(new_dialog "Search Help") || { fail "DIALOG HELPIX opened no dialog"; finish; }
  type_to "$dialog" "$1"
  keys_to "$dialog" Return
  dialog_closes "Search Help" || fail "Search did not close the dialog"
}

# The name pane of row n (0-based) of the list: the first static after the
# row's line-command field (control id 7 + n).
# The whole tree is read (no early exit), so that no step of the pipe
# fails on a closed pipe.
row_name() {
  inspect "$list_part" | awk -v id="$((7 + $1))" 'found && !done { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print; done = 1 } $2 == id && $3 == "Edit" { found = 1 }'
}

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# --- Found: the list of the files that hold it ------------------------------------------
help_search "$word"
if box=$(wait_window "$pid" "RYX/QF" 60); then
  text=$(box_text)
  case "$text" in
    *"Use F5 to position to found text."*) ;;
    *) fail "the box after the search says '$text'" ;;
  esac
  keys_to "$box" Return
  for _ in $(seq 20); do window_gone "$pid" "RYX/QF" && break; sleep 0.3; done
else
  fail "the search showed no box on how to go on"
fi
if wait_window "$pid" ".*$(regex_quote "$list_part").*" 20 >/dev/null; then
  import -window root "$work/found_list.png" 2>/dev/null || true
  shown=""
  for n in $(seq 0 $(($(wc -l <<<"$expected") - 1))); do
    shown+="$(row_name "$n" | tr -s ' ' | sed 's/ /./')"$'\n'
  done
  [ "$(printf '%s' "$shown" | sed '/^$/d')" = "$expected" ] ||
    fail "the list shows '$(tr '\n' ' ' <<<"$shown")', not the files that hold '$word': $(tr '\n' ' ' <<<"$expected")"
  [ -z "$(row_name "$(wc -l <<<"$expected")")" ] || fail "the list shows more files than hold '$word'"

  # B on the first row, then F5: the cursor on the word's first line.
  keys_to "$main" Home Down
  type_to "$main" "b"
  keys_to "$main" Return
  if browse=$(wait_window "$pid" "$(regex_quote "$first") .*" 20); then
    browse_caption=$(xdotool getwindowname "$browse")
    sleep 1
    keys_to "$main" F5
    wait_pane "$browse_caption" 1017 "L $first_line " || fail "F5 did not put the cursor on '$word' in $first"
    import -window root "$work/found_text.png" 2>/dev/null || true
  else
    fail "B did not browse $first"
  fi
else
  fail "the search showed no file list"
fi

# The session ends with its views: the close takes every frame away.
close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after the search that found files"

# --- Not found: a message, and no list -------------------------------------------------------
start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window the second time"; finish; }
sleep 1
help_search "zqxjvkw"
before_ids=$(dialog_ids "Search Help")
if box=$(wait_window "$pid" "RYX/QF" 60); then
  text=$(box_text)
  [ "$text" = "String 'zqxjvkw' not found in any files in this list.|" ] || fail "the box says '$text'"
  keys_to "$box" Return
  for _ in $(seq 20); do window_gone "$pid" "RYX/QF" && break; sleep 0.3; done
  window_gone "$pid" "RYX/QF" || fail "a second box came up"
else
  fail "a search that finds nothing said nothing"
fi
# The dialog comes back for another search; ESC leaves it to the task.
if dialog=$(new_dialog "Search Help" 10); then
  keys_to "$dialog" Escape
  must_close "Search Help"
fi
wait_window "$pid" "$(regex_quote "$caption")" 10 >/dev/null ||
  fail "a list stays after a search that found nothing: $(xdotool getwindowname "$main")"
[ -z "$(xdotool search --all --pid "$pid" --name "$(regex_quote "$list_part")" 2>/dev/null)" ] ||
  fail "the caption names the help list after a search that found nothing"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
finish
