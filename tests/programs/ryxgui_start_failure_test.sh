#!/usr/bin/env bash
# A start that fails never holds the user. After the message of an
# over-long or an unknown option the main window stands without a file (and
# without a command field): F3 (END) and Alt+F4 end the program. A name that
# cannot be opened ends the program after its message. A folder opens its
# file list, where END or EXIT typed on the command line ends the program.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

long=$(printf 'P%.0s' $(seq 1 400))
mkdir -p "$work/folder"
missing="$(winpath "$work/no/such/folder")\\new.txt"

# how it is ended (a key, a command typed, or "self") | the argument
cases=(
  "F3|/P$long"
  "alt+F4|/P$long"
  "F3|/Q"
  "alt+F4|/Q"
  "self|$missing"
  "END|$(winpath "$work/folder")"
  "EXIT|$(winpath "$work/folder")"
)

for c in "${cases[@]}"; do
  how="${c%%|*}"
  argument="${c#*|}"
  what="${argument:0:40} ended with $how"
  start_ryxgui "$argument"
  pid=$started_pid
  if ! main=$(answer_boxes "$pid" '(GUI|.*File List.*)' 60); then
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
      type_to "$main" "$how"
      keys_to "$main" Return
      ;;
    *)
      keys_to "$main" "$how"
      ;;
  esac
  wait_exit "$pid" 30
  [ "$exit_code" != 124 ] || fail "$what: the program did not end"
done

finish
