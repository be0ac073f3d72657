#!/usr/bin/env bash
# With a second display left of the main one, the viewer opens over the primary screen (at its
# own origin, sized by it, the task bar's strip left free) and its save dialog is centred on the
# viewer's screen.
E2E_SCREEN=3200x1080x24
. "$(dirname "$0")/lib.sh"

e2e_two_monitors 1280x1024 1920x1080
e2e_add_song Aurora Coral $'Am  G\r\nQuero cantar' A

e2e_start_to_main
main="$E2E_MAIN"
viewer="$(e2e_open_song "$main" auro '^Aurora \(Coral\)$')"

# 480 twips (32 pixels) stay free for the task bar.
read -r x y width height <<<"$(e2e_geometry "$viewer")"
[ "$x $y $width $height" = "1280 0 1920 1048" ] ||
    e2e_fail "viewer at $x,$y ${width}x$height, expected 1280,0 1920x1048 (the primary screen)"

# Edit state, then the save image asks through the save dialog.
e2e_key "$viewer" shift+e
e2e_click_viewer_save "$viewer"
dialog="$(e2e_wait_window '^Titulo$')"
read -r x y width height <<<"$(e2e_geometry "$dialog")"
centre_x=$((x + width / 2)) centre_y=$((y + height / 2))
# The window manager's frame shifts the client area down by its title bar.
[ "$centre_x" -ge 2220 ] && [ "$centre_x" -le 2260 ] && [ "$centre_y" -ge 520 ] &&
    [ "$centre_y" -le 600 ] ||
    e2e_fail "save dialog centred at $centre_x,$centre_y, expected about 2240,540"

# Não Salvar leaves edit state without writing; Esc then closes the viewer.
e2e_key "$dialog" alt+n
e2e_wait_no_window '^Titulo$'
e2e_key "$viewer" Escape
e2e_wait_no_window '^Aurora \(Coral\)$'
e2e_close_and_expect_exit_0 "$main"
e2e_log "passed"
