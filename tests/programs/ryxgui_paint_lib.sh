# Screen shots of the panes of ryxgui and pixel counts over them, for the
# tests of what the window draws (sourced after ryxgui_test_lib.sh).

# pane_shot CAPTION ID FILE: the pane of that control id as it is on the
# screen now.
pane_shot() {
  local x y w h ox oy
  read -r x y w h <<<"$(pane_rect "$1" "$2")"
  read -r ox oy <<<"$(client_origin "$main" "$1")"
  import -window root -crop "${w}x${h}+$((ox + x))+$((oy + y))" +repage "$3" 2>/dev/null
}

# window_shot FILE: the main window ($main) as it is on the screen now.
window_shot() {
  import -window "$main" "$1" 2>/dev/null
}

# colour_pixels FILE COLOUR: how many pixels of the picture have that colour
# (black too: the colour is marked with one no picture here holds first).
colour_pixels() {
  convert "$1" -alpha off -type TrueColor -fill '#FE01FE' -opaque "$2" -fill black +opaque '#FE01FE' \
    -fill white -opaque '#FE01FE' -format '%[fx:round(mean*w*h)]' info:
}

# pixels_differ A B: how many pixels differ between two pictures of one size.
pixels_differ() {
  { compare -metric AE "$1" "$2" null: 2>&1 || true; } | awk '{ print int($1) }'
}
