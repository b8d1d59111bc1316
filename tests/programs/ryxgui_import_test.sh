#!/usr/bin/env bash
# IMPORT without operands in ryxgui as a user meets it:
#   - OK with an empty file field shows the Import dialog again;
#   - its "..." button opens the open-file box in the folder of the file
#     being edited; a name typed there (a name of digits, which the command
#     would take for a line number unless quoted) comes back into the
#     dialog, and OK imports that file's records;
#   - the line numbers typed at one import are gone at the next;
#   - its Help button opens IMPORT's help topic in a help window, and the
#     dialog comes back with what was typed: OK imports.
#   - after Home, IMPORT typed into the command field and run by Enter on
#     the line the cursor was put on imports at that line.
# Every wait is bounded; a box left open fails its check and the program is
# stopped when the script ends.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

data="$work/data"
mkdir -p "$data"
file="$data/main.txt"
printf 'first\r\nsecond\r\nthird\r\n' >"$file"
printf 'imported one\r\nimported two\r\nimported three\r\n' >"$data/123"
caption="main.txt ($(winpath "$data"))"
box_title="Navigate to directory, specify import file name (ESC to cancel)"

# The text of the Import dialog's edit fields, one a line, in their order.
import_fields() {
  inspect "Import" | awk '$3 == "Edit" { sub(/^[^"]*"/, ""); sub(/"[^"]*$/, ""); print }'
}

start_ryxgui "$(winpath "$file")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

# IMPORT puts the records in at the cursor line: FIND puts the cursor on
# a data line.
command_in_field "find second" "none"
wait_pane "$caption" 1017 "L 2 " || fail "FIND did not put the cursor on line 2"

# --- An empty file field: the dialog again -------------------------------------------------
command_in_field "import" "Import"
dialog=$(new_dialog "Import") || { fail "IMPORT without operands opened no dialog"; finish; }
before_ids=$(dialog_ids "Import")
keys_to "$dialog" Return
if dialog=$(new_dialog "Import"); then
  :
else
  fail "OK with an empty file field did not show the Import dialog again"
  finish
fi

# --- The browse button --------------------------------------------------------------------
# Tab goes from the file field to the "..." button beside it.
keys_to "$dialog" Tab space
if box=$(wait_window "$pid" "$(regex_quote "$box_title")" 20); then
  import -window root "$work/open_box.png" 2>/dev/null || true
  before_ids=$(dialog_ids "Import")
  # The box starts in the edited file's folder: the bare name is found.
  type_to "$box" "123"
  keys_to "$box" Return
  if dialog=$(new_dialog "Import"); then
    field=$(import_fields | head -1)
    [ "$field" = "$(winpath "$data/123")" ] || fail "the file field holds '$field', not the chosen file"
    # From record 2, to record 3.
    keys_to "$dialog" Tab Tab
    type_to "$dialog" "2"
    keys_to "$dialog" Tab
    type_to "$dialog" "3"
    keys_to "$dialog" Return
    dialog_closes "Import" || fail "OK did not close the Import dialog"
  else
    fail "the Import dialog did not come back after the open-file box"
  fi
else
  fail "the browse button opened no open-file box"
fi

# The two records went in; SAVE writes them.
command_in_field "save" "none"
sleep 1
tr -d '\r' <"$file" >"$work/saved.txt"
grep -qx "imported two" "$work/saved.txt" && grep -qx "imported three" "$work/saved.txt" ||
  fail "the chosen file's records 2 and 3 were not imported: $(tr '\n' '|' <"$work/saved.txt")"
grep -qx "imported one" "$work/saved.txt" && fail "record 1 was imported although the range began at 2"

# --- The next showing: the file kept, the numbers gone ------------------------------------
command_in_field "find third" "none"
command_in_field "import" "Import"
if dialog=$(new_dialog "Import"); then
  fields=$(import_fields | tr '\n' '|')
  [ "$fields" = "$(winpath "$data/123")|||" ] || fail "the Import dialog shows '$fields' the next time"
  keys_to "$dialog" Escape
  must_close "Import"
else
  fail "IMPORT opened no dialog the second time"
fi

# --- Help: its topic, then the dialog again, whose OK still imports ------------------------
# The Help button (after the file field: "...", the two record numbers, the
# check box, OK and Cancel) keeps what was typed: records 1 to 1.
command_in_field "find third" "none"
command_in_field "import" "Import"
if dialog=$(new_dialog "Import"); then
  keys_to "$dialog" Tab Tab
  type_to "$dialog" "1"
  keys_to "$dialog" Tab
  type_to "$dialog" "1"
  before_ids=$(dialog_ids "Import")
  keys_to "$dialog" Tab Tab Tab Tab space
  if help=$(wait_help_window 'help_epcmd\.txt \(.*\)'); then
    line=$(tr '\0' ' ' <"/proc/$(xdotool getwindowpid "$help")/cmdline" 2>/dev/null || true)
    case "$line" in
      *"help_epcmd.txt /s'FIND TOPIC: IMPORT;"*) ;;
      *) fail "Help did not open IMPORT's topic: $line" ;;
    esac
    close_help_window "$help"
  else
    fail "the Import dialog's Help opened no help window"
  fi
  if dialog=$(new_dialog "Import"); then
    fields=$(import_fields | tr '\n' '|')
    [ "$fields" = "$(winpath "$data/123")|1|1|" ] || fail "after Help the Import dialog shows '$fields'"
    # The help window had the foreground: a click brings the dialog back.
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + 12)) click 1
    sleep 0.5
    keys_to "$dialog" Return
    dialog_closes "Import" || fail "OK did not close the Import dialog after Help"
    command_in_field "save" "none"
    sleep 1
    tr -d '\r' <"$file" >"$work/saved.txt"
    grep -qx "imported one" "$work/saved.txt" ||
      fail "OK after Help imported nothing: $(tr '\n' '|' <"$work/saved.txt")"
  else
    fail "the Import dialog did not come back after its help"
  fi
else
  fail "IMPORT opened no dialog the third time"
fi

# --- After Home, as the help tells: the command typed, the line chosen, Enter --------------
# Home leaves the cursor on no line. IMPORT typed into the command field,
# then Tab to the first row and Down to the third (the line after "first"),
# and Enter there: the records go in above that line.
printf 'typed then placed\r\n' >"$data/placed.txt"
command_in_field "top" "none"
sleep 1
keys_to "$main" Home
type_to "$main" "import $(winpath "$data/placed.txt")"
keys_to "$main" Tab Down Down
sleep 0.5
keys_to "$main" Return
sleep 1
command_in_field "save" "none"
sleep 1
tr -d '\r' <"$file" >"$work/placed.txt"
[ "$(sed -n 2p "$work/placed.txt")" = "typed then placed" ] ||
  fail "IMPORT run from the line the cursor was put on did not import there: $(tr '\n' '|' <"$work/placed.txt")"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
close_window "$main"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code"
finish
