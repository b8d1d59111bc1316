# Shared by the test scripts that need a Wine prefix of their own.

# light_prefix BASE TARGET: makes a throwaway prefix TARGET from the prepared
# prefix BASE: its own registry, C: drive, temp folder, "Program Files",
# users and ProgramData; the Windows folder's subfolders are links to
# BASE's, read only in use, so making one takes a moment and little space.
light_prefix() {
  local base="$1" target="$2" entry
  local drive="$target/drive_c"
  rm -rf "$target"
  mkdir -p "$target/dosdevices" "$drive/windows/temp" "$drive/Program Files"
  cp "$base"/*.reg "$base/.update-timestamp" "$target/"
  for entry in "$base/drive_c/windows"/*; do
    case "$(basename "$entry")" in
    temp) ;;
    # Plain files (win.ini and the like) may be written: each prefix its
    # own copy.
    *) if [ -d "$entry" ]; then ln -s "$entry" "$drive/windows/"; else cp -P "$entry" "$drive/windows/"; fi ;;
    esac
  done
  for entry in "$base/drive_c/Program Files"/*; do
    ln -s "$entry" "$drive/Program Files/"
  done
  cp -r "$base/drive_c/users" "$base/drive_c/ProgramData" "$drive/"
  ln -s "$base/drive_c/Program Files (x86)" "$drive/"
  ln -s ../drive_c "$target/dosdevices/c:"
  ln -s / "$target/dosdevices/z:"
}
