#!/usr/bin/env bash
# The viewer's save dialog blocks the viewer and the main window: minimised from the window
# manager (openbox offers the button, as Qt passes no hints for its flags), it comes back at once,
# still answering for them.
. "$(dirname "$0")/lib.sh"

e2e_add_song Aurora Coral $'Am  G\r\nQuero cantar' A

e2e_start_to_main
main="$E2E_MAIN"
viewer="$(e2e_open_song "$main" auro '^Aurora \(Coral\)$')"
e2e_key "$viewer" shift+e
e2e_click_viewer_save "$viewer"
dialog="$(e2e_wait_window '^Titulo$')"

for attempt in 1 2; do
    xdotool windowminimize "$dialog"
    # Minimised for a moment at most: it is mapped and viewable again by itself.
    e2e_until 10 e2e_viewable "$dialog" || e2e_fail "the save dialog stayed minimised ($attempt)"
    e2e_until 10 sh -c "xprop -id $dialog WM_STATE | grep -q 'window state: Normal'" ||
        e2e_fail "the save dialog is not back in its normal state ($attempt)"
done

# It still answers: Cancelar keeps the viewer in edit state, Não Salvar then leaves it.
e2e_key "$dialog" Escape
e2e_wait_no_window '^Titulo$'
e2e_click_viewer_save "$viewer"
dialog="$(e2e_wait_window '^Titulo$')"
e2e_key "$dialog" alt+n
e2e_wait_no_window '^Titulo$'
e2e_key "$viewer" Escape
e2e_wait_no_window '^Aurora \(Coral\)$'
e2e_close_and_expect_exit_0 "$main"
e2e_log "passed"
