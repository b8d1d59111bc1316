#!/usr/bin/env bash
# ryx3270 never holds the user in its empty panel: after the message of a
# start that failed (an over-long option, an unknown option) and when its
# primary menu file is missing or broken, the program ends with END or EXIT
# typed on the command line and the 3270 ENTER, with F3 and with Alt+F4.
# Each case is tried with two of the four ways. A start on a folder shows
# the folder's file-list panel, which EXIT and Alt+F4 end the same way. A
# name that cannot be opened ends the program after its message.
source "$(dirname "${BASH_SOURCE[0]}")/ryx3270_test_lib.sh"

long=$(printf 'P%.0s' $(seq 1 400))
mkdir -p "$work/folder"
missing="$(winpath "$work/no/such/folder")\\new.txt"
menus="$work/ryx3270/menus"
cp "$menus/legacy.mnu" "$work/legacy.mnu.kept"

# the ending key | the menu file (kept, missing or broken) | the arguments
cases=(
  "END|kept|/P$long"
  "F3|kept|/P$long"
  "EXIT|kept|/Q"
  "alt+F4|kept|/Q"
  "self|kept|$missing"
  "alt+F4|kept|$(winpath "$work/folder")"
  "EXIT|kept|$(winpath "$work/folder")"
  "END|missing|"
  "alt+F4|missing|"
  "F3|broken|"
  "EXIT|broken|"
)

for c in "${cases[@]}"; do
  IFS='|' read -r how menu argument <<<"$c"
  what="${argument:0:40} (menu $menu) ended with $how"
  cp "$work/legacy.mnu.kept" "$menus/legacy.mnu"
  case "$menu" in
    missing) rm -f "$menus/legacy.mnu" ;;
    broken) printf 'no title here\r\n\x01\x02\r\n' >"$menus/legacy.mnu" ;;
  esac
  if [ -n "$argument" ]; then
    start_ryx3270 "$argument"
  else
    start_ryx3270
  fi
  pid=$started_pid
  if ! main=$(answer_boxes "$pid" '.+' 60); then
    # Only a start that ends by itself may leave no window.
    wait_exit "$pid" 20
    [ "$how" = self ] && [ "$exit_code" != 124 ] || fail "$what: no window left to end"
    continue
  fi
  if [ "$how" = self ]; then
    # It may still be on its way out.
    wait_exit "$pid" 20
    [ "$exit_code" != 124 ] || fail "$what: the program did not end after its message"
    continue
  fi
  case "$how" in
    END|EXIT)
      run_command "$how"
      ;;
    *)
      keys_slow "$how"
      ;;
  esac
  answer_boxes "$pid" 'none' 5 >/dev/null 2>&1 || true
  wait_exit "$pid" 30
  [ "$exit_code" != 124 ] || fail "$what: the program did not end"
done
cp "$work/legacy.mnu.kept" "$menus/legacy.mnu"

finish
