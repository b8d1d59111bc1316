#!/usr/bin/env bash
# client.exe run from a server installation's bin folder on a drive X:, in a
# throwaway Wine prefix: the GUI server and the 3270 server, the client
# profile byte for byte, an existing profile overwritten, another client
# folder, a run from a folder not named bin, an abort, a bad client path,
# and the end of the input.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/setup" && pwd)"
client_exe="$build/stage/ryxgui/bin/client.exe"

# server OPTION-PROGRAM: a server installation X:\apps\editor with the
# program file named (RYXGUI.EXE or RYX3270.EXE) and client.exe in BIN.
server() {
  rm -rf "$work/server"
  mkdir -p "$work/server/apps/editor/bin"
  cp "$client_exe" "$work/server/apps/editor/bin/client.exe"
  printf 'program' > "$work/server/apps/editor/bin/$1"
  rm -f "$prefix/dosdevices/x:"
  ln -s "$work/server" "$prefix/dosdevices/x:"
}

new_prefix client
server RYXGUI.EXE
run_console "$work/gui.out" '\n\n\n' 'X:\apps\editor\bin\client.exe'
out="$work/gui.out"
[ "$status" -eq 0 ] || fail "gui: exit status $status"
expect_text "$out" "*** RYX/QF Thin Client Install ***"
expect_text "$out" "RYX/QF home directory on server is 'X:\\apps\\editor'"
expect_text "$out" "Installing RYX/QF client in 'C:\\apps\\editor'"
expect_text "$out" "Created RYX/QF client directory tree."
expect_text "$out" "Created C:\\apps\\editor\\profiles\\RYXGUI.PRF"
expect_text "$out" "*** RYX/QF client install complete ***"
expect_text "$out" "   'Environment', 'User vars ...', set var:  RUZIZ40I=C:\\apps\\editor"
expect_text "$out" "2) Use Explorer to create shortcut for:  X:\\apps\\editor\\BIN\\RYXGUI.EXE"
expect_text "$out" "4) Rename shortcut to 'RYXGUI Client'"
expect_text "$out" "Press 'Enter' to exit"
cmp "$data/client_gui.PRF" "$drive_c/apps/editor/profiles/RYXGUI.PRF" || fail "gui: the profile differs"
printf '%s\n' bin dialogs help macros profiles profiles/RYXGUI.PRF templates templates/c templates/cbl \
  templates/cob templates/cpp templates/htm templates/java templates/jcl templates/pas templates/pl1 \
  templates/pli | LC_ALL=C sort > "$work/gui.expected"
tree_listing "$drive_c/apps/editor" > "$work/gui.listing"
diff "$work/gui.expected" "$work/gui.listing" || fail "gui: client tree differs"

# A 3270 server, another client folder typed in, an existing profile
# overwritten.
server RYX3270.EXE
mkdir -p "$drive_c/Work/profiles"
printf 'old profile\n' > "$drive_c/Work/profiles/RYX3270.PRF"
run_console "$work/3270.out" '\nC:\\Work\n\n\n' 'X:\apps\editor\bin\client.exe'
out="$work/3270.out"
[ "$status" -eq 0 ] || fail "3270: exit status $status"
expect_text "$out" "Installing RYX/QF client in 'C:\\Work'"
cmp "$data/client_3270.PRF" "$drive_c/Work/profiles/RYX3270.PRF" || fail "3270: the profile differs"
[ -d "$drive_c/Work/menus" ] || fail "3270: no menus folder"
expect_text "$out" "set var:  VURED40=C:\\Work"

# Not run from a bin folder.
mkdir -p "$work/server/apps/editor/tools"
cp "$client_exe" "$work/server/apps/editor/tools/client.exe"
run_console "$work/notbin.out" '\n' 'X:\apps\editor\tools\client.exe'
expect_text "$work/notbin.out" "Execute CLIENT.EXE from server so we can derive RYX/QF server path."
expect_no_text "$work/notbin.out" "home directory on server"
[ "$status" -ne 0 ] || fail "notbin: exit status 0"

# A server without either program cannot tell the option.
rm -f "$work/server/apps/editor/bin/RYX3270.EXE"
run_console "$work/nooption.out" '\n\n' 'X:\apps\editor\bin\client.exe'
expect_text "$work/nooption.out" "Unable to determine Interface Option, can not continue."
expect_no_text "$work/nooption.out" "Installing RYX/QF client in"
printf 'program' > "$work/server/apps/editor/bin/RYX3270.EXE"

# Abort, a bad client path, the end of the input.
run_console "$work/abort.out" 'n\n\n' 'X:\apps\editor\bin\client.exe'
expect_text "$work/abort.out" "$(printf '\a')"
expect_text "$work/abort.out" "Install aborted"
run_console "$work/badpath.out" '\nrelative\n\n\n' 'X:\apps\editor\bin\client.exe'
expect_text "$work/badpath.out" "Path must be in form: drive-letter:\\..."
[ ! -e "$drive_c/windows/relative" ] || fail "badpath: a folder was made"
# A client folder whose level cannot be made (a file is in the way).
printf 'x' > "$drive_c/blocker"
run_console "$work/blocked.out" '\nC:\\blocker\\client\n\n\n' 'X:\apps\editor\bin\client.exe'
expect_text "$work/blocked.out" "Unable to create C:\\blocker\\client"
expect_no_text "$work/blocked.out" "client install complete"
run_console "$work/eof.out" '\n' 'X:\apps\editor\bin\client.exe'
expect_text "$work/eof.out" "End of input: client install ended, nothing more was done."
[ "$(grep -c "Installing RYX/QF client in" "$work/eof.out")" -eq 1 ] || fail "eof: asked more than once"
[ "$status" -ne 0 ] || fail "eof: exit status 0"

finish
