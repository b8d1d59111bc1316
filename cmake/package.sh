#!/usr/bin/env bash
# Makes the distribution folder from the staged installation trees:
#   README.TXT      how to install
#   ryxgui.zip      master archive of the GUI option, holding the part
#   ryx3270.zip     archives bin dialogs help macros (menus) profiles tpl_c
#   install.exe uninstall.exe pkzip25.exe
#   GUI Option.lnk, 3270 Option.lnk, Uninstall 4.0G.lnk, Uninstall 4.0.lnk
# Usage: package.sh STAGE OUT ZIP README INSTALL UNINSTALL UNZIP
set -euo pipefail

stage="$1" out="$2" zip="$3" readme="$4" install="$5" uninstall="$6" unzip="$7"

# Little-endian integer of N bytes.
le() {
  local value=$1 bytes=$2 i
  for ((i = 0; i < bytes; i++)); do
    printf "\\x$(printf %02x $(((value >> (8 * i)) & 255)))"
  done
}

# A Windows shell link to TARGET (an absolute path on a fixed drive) that
# starts in WORKDIR: header, link info with the local base path, the
# working folder as an ANSI string, and the terminal block.
write_shortcut() {
  local file="$1" target="$2" workdir="$3"
  local header=28 volume=17
  local base=$((header + volume))
  local suffix=$((base + ${#target} + 1))
  local size=$((suffix + 1))
  {
    le 0x4C 4
    printf '\x01\x14\x02\x00\x00\x00\x00\x00\xc0\x00\x00\x00\x00\x00\x00\x46'
    le 0x12 4          # has link info, has working folder
    le 0x20 4          # archive attribute
    le 0 8; le 0 8; le 0 8
    le 0 4; le 0 4     # file size, icon index
    le 1 4             # show normal
    le 0 2; le 0 2; le 0 4; le 0 4
    le "$size" 4; le "$header" 4; le 1 4; le "$header" 4; le "$base" 4; le 0 4; le "$suffix" 4
    le "$volume" 4; le 3 4; le 0 4; le 16 4; printf '\0'
    printf '%s\0' "$target"
    printf '\0'
    le ${#workdir} 2; printf '%s' "$workdir"
    le 0 4
  } > "$file"
}

# An archive of the files of a folder (not its dot files, nor a main
# profile or position file a run from the stage left there); a folder with
# nothing to ship gives an archive without entries.
part_archive() {
  local folder="$1" archive="$2" files
  rm -f "$archive"
  files=""
  if [ -d "$folder" ]; then
    files="$(cd "$folder" && find . -type f ! -name '.*' ! -iname '*.PRF' ! -iname '*.TMP' | sed 's|^\./||' | LC_ALL=C sort)"
  fi
  if [ -z "$files" ]; then
    printf 'PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0' > "$archive"
    return
  fi
  (cd "$folder" && printf '%s\n' "$files" | "$zip" -q -X -D -9 "$archive" -@)
}

rm -rf "$out" "$out.parts"
mkdir -p "$out"
for option in ryxgui ryx3270; do
  parts="$out.parts/$option"
  mkdir -p "$parts"
  folders="bin dialogs help macros profiles"
  [ "$option" = ryx3270 ] && folders="bin dialogs help macros menus profiles"
  for folder in $folders; do
    part_archive "$stage/$option/$folder" "$parts/$folder.zip"
  done
  part_archive "$stage/$option/templates/C" "$parts/tpl_c.zip"
  (cd "$parts" && "$zip" -q -X -0 "$out/$option.zip" ./*.zip)
done
rm -rf "$out.parts"

cp "$readme" "$out/README.TXT"
cp "$install" "$uninstall" "$out/"
cp "$unzip" "$out/pkzip25.exe"
gui='C:\Program Files\VURED40-GUI'
t3270='C:\Program Files\VURED40-3270'
write_shortcut "$out/GUI Option.lnk" "$gui\\bin\\ryxgui.exe" "$gui\\bin"
write_shortcut "$out/3270 Option.lnk" "$t3270\\bin\\ryx3270.exe" "$t3270\\bin"
write_shortcut "$out/Uninstall 4.0G.lnk" "$gui\\uninstall.exe" "$gui"
write_shortcut "$out/Uninstall 4.0.lnk" "$t3270\\uninstall.exe" "$t3270"
