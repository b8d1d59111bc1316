#!/usr/bin/env bash
# ryxgui started with "SAVE;END" on a file nobody edits writes the file back
# byte for byte:
# (The texts hold lower case: an all upper-case file of a CapsMode=AUTO
# profile is told that CAPS is on in a message box.)
# - an ordinary PC file of each shipped profile's type (CR LF or LF lines),
#   the card-image JCL and ASM profiles included, opens as its lines and is
#   not padded to 80-byte records;
# - a file whose last line has no line end gets one, and nothing else of it
#   changes;
# - a file reached through a symbolic link: the file the link points to is
#   written, the link stays a link, and nothing is left beside the link.
source "$(dirname "${BASH_SOURCE[0]}")/ryxgui_test_lib.sh"

# save_unchanged FILE: runs SAVE;END on FILE; checks the exit code.
save_unchanged() {
  start_ryxgui "/S'SAVE;END'" "$(winpath "$1")"
  wait_exit "$started_pid" 90
  [ "$exit_code" = 0 ] || fail "$(basename "$1"): exit code $exit_code, expected 0"
}

crlf() { printf '%s\r\n' "$@"; }
lf() { printf '%s\n' "$@"; }

# extension | line end | lines
cases=(
  "jcl|crlf|//ryxjob  job (acct),'save test'|//step1    exec pgm=iefbr14|//* end"
  "jcl|lf|//lfjob   job|//step1    exec pgm=iefbr14"
  "asm|crlf|test     csect|         lr    12,15|         br    14|         end"
  "cob|crlf|       identification division.|       program-id. test1."
  "cbl|crlf|       identification division.|       program-id. test2."
  "c|lf|int main(void)|{|    return 0;|}"
  "cpp|crlf|int main() {|    return 0;|}"
  "h|crlf|#define RYX_TEST 1"
  "txt|crlf|first line of text|second line"
  "bat|crlf|@echo off|echo done"
)

n=0
for c in "${cases[@]}"; do
  IFS='|' read -r -a parts <<<"$c"
  ext="${parts[0]}"
  ends="${parts[1]}"
  n=$((n + 1))
  file="$work/plain$n.$ext"
  "$ends" "${parts[@]:2}" >"$file"
  expected=$(od -An -tx1 "$file" | tr -d ' \n')
  touch -d '2001-02-03 04:05:06' "$file"
  before=$(stat -c %Y "$file")
  save_unchanged "$file"
  [ "$(stat -c %Y "$file")" -gt "$before" ] || fail "plain$n.$ext: not written by SAVE"
  got=$(od -An -tx1 "$file" | tr -d ' \n')
  [ "$got" = "$expected" ] || fail "plain$n.$ext ($ends): content after SAVE differs: $(od -c "$file" | head -5)"
done

# A last line without its line end gets one.
printf 'first line\r\nlast line' >"$work/open.txt"
save_unchanged "$work/open.txt"
got=$(od -An -tx1 "$work/open.txt" | tr -d ' \n')
expected=$(printf 'first line\r\nlast line\r\n' | od -An -tx1 | tr -d ' \n')
[ "$got" = "$expected" ] || fail "open.txt after SAVE: $(od -c "$work/open.txt" | head -3)"

# A symbolic link to a file in another folder.
mkdir -p "$work/real" "$work/links"
crlf "kept through the link" "second line" >"$work/real/t.dat"
expected=$(od -An -tx1 "$work/real/t.dat" | tr -d ' \n')
ln -s "$work/real/t.dat" "$work/links/l.dat"
save_unchanged "$work/links/l.dat"
[ -L "$work/links/l.dat" ] || fail "the link was replaced by a plain file"
[ "$(readlink "$work/links/l.dat")" = "$work/real/t.dat" ] || fail "the link points elsewhere now"
[ -f "$work/real/t.dat" ] || fail "the real file is gone from its folder"
got=$(od -An -tx1 "$work/real/t.dat" | tr -d ' \n')
[ "$got" = "$expected" ] || fail "the real file's content changed: $(od -c "$work/real/t.dat" | head -3)"
left=$(ls -A "$work/links")
[ "$left" = "l.dat" ] || fail "left beside the link: $left"

finish
