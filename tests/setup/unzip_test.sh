#!/usr/bin/env bash
# The unzip program pkzip25.exe on archives made by Debian's zip: stored and
# deflated entries, sub-folders, ".zip" added to a bare name, overwriting,
# an archive without entries, a wrong command line, and damaged archives
# refused without harming the file already there.
source "$(dirname "${BASH_SOURCE[0]}")/setup_test_lib.sh"

unzip_exe="$dist/pkzip25.exe"
src="$work/src"
mkdir -p "$src/sub/deeper"
printf 'first file\r\nsecond line\r\n' > "$src/a.txt"
printf 'in a sub-folder\n' > "$src/sub/b.txt"
seq 1 40000 | sed 's/$/ a line of text that compresses well/' > "$src/sub/deeper/big.txt"
head -c 3000 /dev/urandom > "$src/random.bin"
: > "$src/empty.txt"

# extract DIR ARCHIVE-NAME: runs the program in DIR; status in $status, what
# it printed in DIR.log, what Wine printed in DIR.err.
extract() {
  status=0
  (cd "$1" && timeout 60 wine "$unzip_exe" -extract -overwrite "$2" > "$1.out" 2>"$1.err") || status=$?
  tr -d '\r' < "$1.out" > "$1.log"
}

# said DIR: what the last run in DIR printed, for a failure message.
said() { echo "[$(cat "$1.log")] [wine: $(grep -v '^$' "$1.err" | head -5)]"; }

same_tree() {
  diff -r "$src" "$1" > /dev/null || fail "$2: extracted tree differs from the source"
}

for kind in stored deflated; do
  level=-0
  [ "$kind" = deflated ] && level=-9
  (cd "$src" && zip -q -r $level "$work/$kind.zip" .)
  out="$work/out-$kind"
  mkdir -p "$out"
  cp "$work/$kind.zip" "$out/"
  extract "$out" "$kind"
  [ "$status" -eq 0 ] || fail "$kind: exit status $status: $(said "$out")"
  rm "$out/$kind.zip"
  same_tree "$out" "$kind"
done
# The listing goes to a file first: grep -q stopping early would break the
# pipe of a listing still being written.
unzip -v "$work/deflated.zip" > "$work/deflated.list"
grep -q Defl "$work/deflated.list" || fail "the deflated archive holds no deflated entry"

# Overwriting: a file of the same name is replaced.
out="$work/out-overwrite"
mkdir -p "$out"
printf 'old text\n' > "$out/a.txt"
cp "$work/deflated.zip" "$out/"
extract "$out" deflated.zip
[ "$status" -eq 0 ] || fail "overwrite: exit status $status: $(said "$out")"
cmp -s "$src/a.txt" "$out/a.txt" || fail "overwrite: a.txt was not replaced"

# An archive without entries extracts nothing and succeeds.
out="$work/out-empty"
mkdir -p "$out"
printf 'PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' > "$out/none.zip"
extract "$out" none
[ "$status" -eq 0 ] || fail "empty archive: exit status $status: $(said "$out")"
[ "$(ls "$out")" = none.zip ] || fail "empty archive: something was extracted"

# A wrong command line prints the usage.
out="$work/out-usage"
mkdir -p "$out"
status=0
(cd "$out" && timeout 60 wine "$unzip_exe" -list x > "$out.log" 2>"$out.err") || status=$?
[ "$status" -eq 1 ] || fail "usage: exit status $status: $(said "$out")"
grep -q 'Usage: pkzip25 -extract -overwrite ARCHIVE' "$out.log" || fail "usage: no usage text"

# A missing archive is an error.
extract "$out" missing
[ "$status" -eq 2 ] || fail "missing archive: exit status $status: $(said "$out")"

# Damaged data: one byte of a stored entry changed, so its CRC is wrong.
printf 'the good text of this file\n' > "$work/crc.txt"
(cd "$work" && zip -q -0 crc.zip crc.txt)
offset=$(grep -abo 'good text' "$work/crc.zip" | head -1 | cut -d: -f1)
printf 'B' | dd of="$work/crc.zip" bs=1 seek="$offset" conv=notrunc status=none
out="$work/out-crc"
mkdir -p "$out"
printf 'what the user had\n' > "$out/crc.txt"
cp "$work/crc.zip" "$out/"
extract "$out" crc
[ "$status" -eq 2 ] || fail "bad CRC: exit status $status: $(said "$out")"
grep -q 'CRC error' "$out.log" || fail "bad CRC: no CRC message: $(cat "$out.log")"
[ "$(cat "$out/crc.txt")" = 'what the user had' ] || fail "bad CRC: the file there was replaced"
[ -z "$(ls "$out" | grep -v -e '^crc.zip$' -e '^crc.txt$')" ] || fail "bad CRC: a side file was left: $(ls "$out")"

# Damaged compressed data in a deflated entry.
cp "$work/deflated.zip" "$work/broken.zip"
size=$(stat -c %s "$work/broken.zip")
printf '\xff\xff\xff\xff\xff\xff\xff\xff' | dd of="$work/broken.zip" bs=1 seek=$((size / 3)) conv=notrunc status=none
out="$work/out-broken"
mkdir -p "$out"
cp "$work/broken.zip" "$out/"
extract "$out" broken
[ "$status" -eq 2 ] || fail "damaged deflated data: exit status $status: $(said "$out")"

# An entry whose name climbs out of the folder is refused and written
# nowhere (the name is patched into an archive zip made).
mkdir -p "$work/slip/ab"
printf 'outside\n' > "$work/slip/ab/evil.txt"
(cd "$work/slip" && zip -q -0 ../slip.zip ab/evil.txt)
perl -0777 -pi -e 's{ab/evil}{../evil}g' "$work/slip.zip"
out="$work/out-slip/inner"
mkdir -p "$out"
cp "$work/slip.zip" "$out/"
extract "$out" slip
[ "$status" -eq 2 ] || fail "climbing name: exit status $status: $(said "$out")"
grep -q "refused entry name '../evil.txt'" "$out.log" || fail "climbing name: message $(cat "$out.log")"
[ ! -e "$work/out-slip/evil.txt" ] || fail "climbing name: a file was written outside the folder"

# Not an archive at all.
out="$work/out-text"
mkdir -p "$out"
printf 'just text\n' > "$out/text.zip"
extract "$out" text
[ "$status" -eq 2 ] || fail "not an archive: exit status $status: $(said "$out")"
grep -q 'not a zip archive' "$out.log" || fail "not an archive: message $(cat "$out.log")"

finish
