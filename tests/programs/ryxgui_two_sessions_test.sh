#!/usr/bin/env bash
# Sessions of one installed program cooperate: two running sessions show
# the captions GUI[1] and GUI[2]; a file opened by a third one joins the
# recent files that every session shares, so a session that never opened
# it writes it into the main profile; the window position file is written
# by the last session only, and a session left alone shows "GUI" again.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

printf 'shared between sessions\r\n' >"$work/shared.txt"
shared_path=$(winpath "$work/shared.txt")

start_ryxgui
first=$started_pid
first_window=$(wait_window "$first" "GUI") || fail "first session shows no GUI caption"

start_ryxgui
second=$started_pid
second_window=$(wait_window "$second" 'GUI\[2\]') || fail "second session shows no GUI[2] caption"
wait_window "$first" 'GUI\[1\]' >/dev/null || fail "first session did not turn to GUI[1]"
import -window root "$work/two_sessions_screen.png"

start_ryxgui "$shared_path"
third=$started_pid
third_window=$(wait_window "$third" "$(regex_quote "shared.txt ($(winpath "$work"))")") ||
  fail "third session shows no caption of its file"
close_window "$third_window"
wait_exit "$third" 60
[ "$exit_code" = 0 ] || fail "third session: exit code $exit_code"

# The profile written by the second session alone shows what it shares.
rm -f "$profile"
close_window "$second_window"
wait_exit "$second" 60
[ "$exit_code" = 0 ] || fail "second session: exit code $exit_code"
[ -f "$profile" ] || fail "second session wrote no profile"
grep -qxF "ZFILEMRU.0,$shared_path" <(tr -d '\r' <"$profile") ||
  fail "the profile of the second session lacks the shared recent file: $(grep MRU "$profile" || true)"
[ ! -f "$posfile" ] || fail "the position file was written while another session ran"

wait_window "$first" "GUI" >/dev/null || fail "the session left alone does not show GUI"
close_window "$first_window"
wait_exit "$first" 60
[ "$exit_code" = 0 ] || fail "first session: exit code $exit_code"
[ -f "$posfile" ] || fail "the last session wrote no position file"

finish
