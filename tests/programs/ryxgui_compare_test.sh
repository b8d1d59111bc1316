#!/usr/bin/env bash
# COMPARE as a user meets it in ryxgui: the command opens the Compare Files
# dialog; the two file names typed into it, the Full report chosen and OK
# write compare.txt and open it in BROWSE, with the changed line reported.
# Every wait is bounded; a failing step leaves the program to the cleanup,
# which ends it.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

old="$work/old.txt"
new="$work/new.txt"
printf 'alpha\r\nbeta\r\ngamma\r\n' >"$old"
printf 'alpha\r\nBETA\r\ngamma\r\ndelta\r\n' >"$new"
caption="old.txt ($(winpath "$work"))"


start_ryxgui "$(winpath "$old")"
pid=$started_pid
main=$(wait_window "$pid" "$(regex_quote "$caption")") || { fail "no window"; finish; }
sleep 1

before_ids=$(dialog_ids "Compare Files")
keys_to "$main" Home
type_to "$main" "compare"
keys_to "$main" Return
if dialog=$(new_dialog "Compare Files"); then
  # Old file, its browse button, new file; then on to the report list.
  type_to "$dialog" "$(winpath "$old")"
  keys_to "$dialog" Tab Tab
  type_to "$dialog" "$(winpath "$new")"
  for _ in 1 2 3 4 5 6; do keys_to "$dialog" Tab; done
  keys_to "$dialog" End
  import -window root "$work/compare_dialog.png" 2>/dev/null || true
  keys_to "$dialog" Return
  report_caption="compare.txt"
  if browse=$(wait_window "$pid" "$(regex_quote "$report_caption").*" 30); then
    report=$(find "$work/ryxgui" -iname compare.txt | head -1)
    [ -n "$report" ] || fail "no compare.txt was written"
    if [ -n "$report" ]; then
      grep -q "^Report:   Full$" "$report" || fail "the report is not a Full one: $(head -8 "$report")"
      grep -q "^D 000002 'beta" "$report" || fail "the changed line is not reported as deleted"
      grep -q "^I 000002 'BETA" "$report" || fail "the changed line is not reported as inserted"
      grep -q "^I 000004 'delta" "$report" || fail "the added line is not reported"
      grep -q "^Summary:  1 line deleted,  2 lines inserted,  2 lines matched$" "$report" ||
        fail "wrong summary: $(grep Summary "$report")"
    fi
    # BROWSE refuses a change to the report.
    keys_to "$browse" Home
    type_to "$browse" "change Summary Total"
    keys_to "$browse" Return
    sleep 1
    [ -n "$report" ] && ! grep -q Total "$report" || fail "the report is not open in BROWSE"
    import -window root "$work/compare_report.png" 2>/dev/null || true
  else
    fail "OK in the Compare Files dialog opened no report"
  fi
else
  fail "COMPARE opened no Compare Files dialog"
fi
kill -0 "$pid" 2>/dev/null || fail "the program ended"
finish
