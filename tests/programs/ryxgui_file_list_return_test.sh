#!/usr/bin/env bash
# The file list is drawn whole again when an edit started from it ends:
# after E on a row and END, and after B on a row and F3, the window shows
# what REFRESH then shows (rows, headings, buttons and the scroll bar), not
# an empty window with the command field alone.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

folder="$work/files"
mkdir -p "$folder"
for i in $(seq 1 9); do printf 'text %s\r\n' "$i" >"$folder/file$i.txt"; done
caption_part="File List ($(winpath "$folder"))"

start_ryxgui "$(winpath "$folder")"
pid=$started_pid
main=$(wait_window "$pid" ".*$(regex_quote "$caption_part").*") || { fail "no file-list window"; finish; }
sleep 1

# A view opened from row 1 (file1.txt) by a line command, ended by a
# command typed in its command field or by a key.
for run in "e:end" "b:F3"; do
  verb=${run%%:*}
  ending=${run#*:}
  keys_to "$main" Home Down
  type_to "$main" "$verb"
  keys_to "$main" Return
  wait_window "$pid" ".*file1\\.txt.*" 20 >/dev/null || { fail "$verb did not open file1.txt"; continue; }
  sleep 1
  if [ "$ending" = end ]; then
    keys_to "$main" Home
    type_to "$main" "end"
    keys_to "$main" Return
  else
    keys_to "$main" "$ending"
  fi
  wait_window "$pid" ".*$(regex_quote "$caption_part").*" 20 >/dev/null || { fail "$ending did not come back"; continue; }
  sleep 1.5
  window_shot "$work/back_after_$verb.png"
  keys_to "$main" Home
  type_to "$main" "refresh"
  keys_to "$main" Return
  sleep 1.5
  window_shot "$work/refreshed_after_$verb.png"
  differ=$(pixels_differ "$work/back_after_$verb.png" "$work/refreshed_after_$verb.png")
  # The caret of the command field may blink between the two shots.
  [ "${differ:-999999}" -lt 400 ] ||
    fail "after $verb and $ending the list shows $differ pixels other than after REFRESH"
done

keys_to "$main" Home
type_to "$main" "end"
keys_to "$main" Return
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after END"

finish
