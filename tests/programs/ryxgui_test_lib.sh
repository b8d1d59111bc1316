# Shared steps of the tests that run ryxgui itself on the test display
# (see program_test_lib.sh).
program=ryxgui
source "$(dirname "${BASH_SOURCE[0]}")/program_test_lib.sh"
posfile="$work/ryxgui/bin/RYXGUIPOS.TMP"

start_ryxgui() {
  start_program "$@"
}
