#!/usr/bin/env bash
# A song saved in the viewer is in the database file itself at once: a copy of Melvora.mdb alone,
# made while the program runs and again after it was killed, holds the save and passes the
# integrity check.
. "$(dirname "$0")/lib.sh"

db="$E2E_FOLDER/Melvora.mdb"
e2e_add_song Aurora Coral $'Am  G\r\nQuero cantar' A

e2e_start_to_main
main="$E2E_MAIN"
viewer="$(e2e_open_song "$main" auro '^Aurora \(Coral\)$')"
e2e_key "$viewer" shift+e
e2e_click "$viewer" 300 300 # into the song box, which keeps the focus in edit state
e2e_key "$viewer" ctrl+Home
e2e_type "$viewer" "Novo "
# Salvar, the dialog's default button, stores the shown version; the viewer stays open.
e2e_click_viewer_save "$viewer"
dialog="$(e2e_wait_window '^Titulo$')"
e2e_key "$dialog" Return
e2e_wait_no_window '^Titulo$'

copy_holds_the_save() { # copy
    cp "$db" "$1"
    [ "$(sqlite3 "$1" "PRAGMA integrity_check")" = ok ] || return 1
    [ "$(sqlite3 "$1" "SELECT MUSICA2 FROM MUSICA WHERE TITULO = 'Aurora'")" = \
        "$(printf 'Novo Am  G\r\nQuero cantar')" ]
}
e2e_running || e2e_fail "the program ended with the main window open"
# The save runs as the dialog closes; a moment later the file holds it.
e2e_until 10 copy_holds_the_save "$E2E_TMP/running.mdb" ||
    e2e_fail "a copy made while running misses the save"
e2e_kill_program
copy_holds_the_save "$E2E_TMP/killed.mdb" || e2e_fail "a copy made after the kill misses the save"
[ "$(sqlite3 "$db" "PRAGMA integrity_check")" = ok ] || e2e_fail "the database is damaged"
e2e_log "passed"
