#!/usr/bin/env bash
# TABs in the real window, with the shipped profiles: a tab-indented C
# source and a makefile (a file without a type) look exactly like the same
# files indented with blanks (a TAB is the blanks up to the next stop of 8);
# SAVE of the unchanged file writes back every byte as it was read; after a
# CHANGE the changed line is written as the profile's TabsOut says (C: with
# blanks; a file without a type: a TAB for every whole 8 blanks from a
# stop, so a recipe keeps its TAB) and every other line as it was read.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_paint_lib.sh"

hex() { od -An -tx1 "$1" | tr -d ' \n'; }

# edit_pane_shot FILE PNG: opens the file, keeps a picture of its edit
# area; the window stays open ($main, $caption, $pid).
open_and_shoot() {
  local file="$1" png="$2"
  caption="$(basename "$file") ($(winpath "$(dirname "$file")"))"
  start_ryxgui "$(winpath "$file")"
  pid=$started_pid
  main=$(wait_window "$pid" "$(regex_quote "$caption")") || return 1
  xdotool windowsize --sync "$main" 800 500 2>/dev/null || xdotool windowsize "$main" 800 500
  sleep 2
  pane_shot "$caption" 1004 "$png"
}

# run_in_field COMMAND: types a command into the command field and runs it.
run_in_field() {
  keys_to "$main" Home
  type_to "$main" "$1"
  keys_to "$main" Return
  sleep 0.5
}

# end_window: END of a saved file ends the program with 0.
end_window() {
  run_in_field "end"
  wait_exit "$pid" 60
  [ "$exit_code" = 0 ] || fail "$1: exit code $exit_code after END"
}

# name | tab-indented text | the same indented with blanks | CHANGE from | to |
# the changed file's bytes (printf form)
cases=(
  "hello.c|int main(void)\n{\n\tif (1)\n\t\treturn 0;\n  \tx = 1;\t/* note */\n}\n|int main(void)\n{\n        if (1)\n                return 0;\n        x = 1;  /* note */\n}\n|return 0|return 1|int main(void)\n{\n\tif (1)\n                return 1;\n  \tx = 1;\t/* note */\n}\n"
  "Makefile|all: x\n\nx: x.c\n\tcc -o x x.c\n\t@echo done\n|all: x\n\nx: x.c\n        cc -o x x.c\n        @echo done\n|cc -o|gcc -o|all: x\n\nx: x.c\n\tgcc -o x x.c\n\t@echo done\n"
)

for c in "${cases[@]}"; do
  IFS='|' read -r name tabbed blanked from to changed <<<"$c"
  mkdir -p "$work/tabs" "$work/blanks"
  tabs="$work/tabs/$name"
  blanks="$work/blanks/$name"
  printf "$tabbed" >"$tabs"
  printf "$blanked" >"$blanks"
  original=$(hex "$tabs")

  # The file indented with blanks, as the eye should see both.
  if open_and_shoot "$blanks" "$work/${name}_blanks.png"; then
    end_window "$name with blanks"
  else
    fail "$name with blanks: no window"
    continue
  fi

  # The tab-indented file: the same picture; SAVE of it unchanged.
  if ! open_and_shoot "$tabs" "$work/${name}_tabs.png"; then
    fail "$name: no window"
    continue
  fi
  differ=$(pixels_differ "$work/${name}_blanks.png" "$work/${name}_tabs.png")
  [ "$differ" = 0 ] || fail "$name: the tab-indented file looks otherwise than the blank-indented one ($differ pixels differ)"
  run_in_field "save"
  [ "$(hex "$tabs")" = "$original" ] || fail "$name: SAVE of the unchanged file changed it: $(od -c "$tabs" | head -8)"

  # A changed line: as TabsOut says; every other line as it was.
  run_in_field "change '$from' '$to'"
  run_in_field "save"
  end_window "$name"
  expected=$(printf "$changed" | od -An -tx1 | tr -d ' \n')
  [ "$(hex "$tabs")" = "$expected" ] || fail "$name: after CHANGE and SAVE: $(od -c "$tabs" | head -8)"
done

finish
