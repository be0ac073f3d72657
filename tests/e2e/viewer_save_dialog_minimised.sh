#!/usr/bin/env bash
# The viewer's save dialog blocks the viewer and the main window: minimised from the window
# manager (openbox offers the button, as Qt passes no hints for its flags), it comes back at once,
# still answering for them.
. "$(dirname "$0")/lib.sh"

db="$E2E_FOLDER/Melvora.mdb"
sqlite3 "$db" "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, TOM, CATEGORIA)
               VALUES ('Aurora', 'Coral', 'Am  G' || char(13,10) || 'Quero cantar', 'A', 1);
               INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;" ||
    e2e_fail "cannot seed the database"

e2e_start_program
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash
e2e_type "$main" "auro"
e2e_key "$main" Return
viewer="$(e2e_wait_window '^Aurora \(Coral\)$')"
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
e2e_close "$main"
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS, expected 0"
e2e_log "passed"
