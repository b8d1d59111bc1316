#!/usr/bin/env bash
# The caption of ryxgui over a file list: a list of the drive root opened
# by the start command FILELIST NEW (the list path's default is the root of
# the installation's drive) names the list, "File List (" and the folder,
# once the list is painted, although the start-up sets the base caption
# after the start command has run. The system close then ends the session.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

root="$(winpath "$work" | cut -c1-3)"
list_caption="File List ($root)"

start_ryxgui "/s'FILELIST NEW'"
pid=$started_pid
if window=$(wait_window "$pid" ".*$(regex_quote "$list_caption")" 30); then
  import -window root "$work/list_caption.png" 2>/dev/null || true
else
  fail "the caption over the list of $root is '$(window_names "$pid" | grep -v 'Default IME' | tr '\n' '|')'"
  window=$(wait_window "$pid" ".*" 5) || finish
fi
close_window "$window"
wait_exit "$pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after closing the window"
finish
