#!/usr/bin/env bash
# ryxgui started with a start command "SAVE;END" on one file: it opens the
# file, saves it, ends its view and with it the session, and exits with 0.
# One file of each record format: a variable-length text file (records end
# with CR LF) and a fixed-length job file (80-byte records one after the
# other, sequence numbers in columns 73-80). Their profiles come from the
# shipped profile folder of the installation tree.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

jcl_card() { # text, sequence number: one 80-byte record
  printf '%-72s%08d' "$1" "$2"
}

printf 'first line of text\r\n\tsecond line\r\nthird line\r\n' >"$work/notes.txt"
{
  jcl_card "//ryxjob  job (acct),'save test'" 100
  jcl_card "//step1    exec pgm=iefbr14" 200
} >"$work/deck.jcl"

# name | what the saved file must hold: each unchanged file as it was read
# (the text file's TAB stays a TAB)
cases=(
  "notes.txt|$(od -An -tx1 "$work/notes.txt" | tr -d ' \n')"
  "deck.jcl|$(od -An -tx1 "$work/deck.jcl" | tr -d ' \n')"
)

for c in "${cases[@]}"; do
  name="${c%%|*}"
  expected="${c#*|}"
  file="$work/$name"
  touch -d '2001-02-03 04:05:06' "$file"
  before=$(stat -c %Y "$file")
  start_ryxgui "/S'SAVE;END'" "$(winpath "$file")"
  wait_exit "$started_pid" 90
  [ "$exit_code" = 0 ] || fail "$name: exit code $exit_code, expected 0"
  after=$(stat -c %Y "$file")
  [ "$after" -gt "$before" ] || fail "$name: not written by SAVE"
  got=$(od -An -tx1 "$file" | tr -d ' \n')
  [ "$got" = "$expected" ] || fail "$name: content after SAVE differs: $(od -c "$file" | head -5)"
done

finish
