#!/usr/bin/env bash
# PRINT on a menu panel writes the screen print: the rows shown, as text,
# into TEMP\$RYXDLMPR.TXT on the drive of the installation. The test gives
# the installation a drive of its own (R:, the test's output folder), so the
# file lands in the output folder. The file then goes to the printer: the
# first print of the session brings up the system's print box, which the
# test cancels, so nothing is printed.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

drive="${WINEPREFIX:?}/dosdevices/r:"
rm -f "$drive"
ln -s "$work" "$drive"
remove_drive() { rm -f "$drive"; }
trap 'remove_drive; cleanup' EXIT
mkdir -p "$work/TEMP"
printfile="$work/TEMP/\$RYXDLMPR.TXT"

primary='Primary Option Panel (F1=HELP, F3=CANCEL, Right-CTRL=3270-ENTER)'
(cd "$work" && exec wine 'R:\ryx3270\bin\ryx3270.exe') &
started_pid=$!
started+=("$started_pid")
main=$(wait_window "$started_pid" "$(regex_quote "$primary")" 90) || {
  fail "no primary menu at start-up"
  finish
}
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus --sync "$main" >/dev/null 2>&1 || true
sleep 2
keys_slow Home
type_text "print"
keys_slow Control_R
for _ in $(seq 50); do
  [ -s "$printfile" ] && break
  sleep 0.2
done
import -window root "$work/after_print.png" 2>/dev/null || true

if [ -s "$printfile" ]; then
  text=$(tr -d '\r' <"$printfile")
  # A heading with the caption, then the rows as the screen shows them: the
  # command row first, then the options.
  [ "$(head -1 <<<"$text")" = " RYX$primary" ] || fail "the heading is '$(head -1 <<<"$text")'"
  sed -n 2p <<<"$text" | grep -q '^ *OPTION ===>' || fail "the first printed row is not the command row: $(sed -n 2p <<<"$text")"
  for row in '0 +Settings +Profiles, keys, fonts' '3 +Utilities +File lists' 'X +Exit +Leave the editor'; do
    grep -Eq "$row" <<<"$text" || fail "no printed row like /$row/"
  done
  rows=$(wc -l <<<"$text")
  [ "$rows" -ge 20 ] || fail "only $rows rows printed"
  long=$(awk 'length > 200' <<<"$text" | wc -l)
  [ "$long" -eq 0 ] || fail "$long printed rows are longer than the screen can be"
else
  fail "no screen print file $printfile"
fi

cancel_print_box "$started_pid" "$main"
keys_slow Home
type_text "x"
keys_slow Control_R
wait_exit "$started_pid" 60
[ "$exit_code" = 0 ] || fail "exit code $exit_code after X"

finish
