#!/usr/bin/env bash
# The main road on the real binary: a search typed into the title box, Enter opens the first song
# in a viewer, a key transposes it; the main window closed while the viewer stays open; the view is
# still counted on the open connection, and the program ends with status 0 when the viewer closes.
. "$(dirname "$0")/lib.sh"

db="$E2E_FOLDER/Melvora.mdb"
sqlite3 "$db" "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, MUSICA2, TOM, VARIACAO, CATEGORIA)
               VALUES ('Aurora', 'Coral', 'Am  G' || char(13,10) || 'Quero cantar', '', 'A', 'm', 1);
               INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;
               INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, TOM, CATEGORIA)
               VALUES ('Brisa', 'Banda', 'C', 'C', 1);
               INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;" ||
    e2e_fail "cannot seed the database"

e2e_start_program
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash

# Enter in the title box opens the first row of the list (the first search listed both songs).
e2e_type "$main" "auro"
e2e_key "$main" Return
viewer="$(e2e_wait_window '^Aurora \(Coral\)$')"
e2e_key "$viewer" s

# The main window closes; the viewer stays and the program keeps running.
e2e_close "$main"
e2e_wait_no_window '^Melvora v\.2\.1\.0$'
e2e_running || e2e_fail "the program ended with a viewer still open"

# The view counter counts down from 10 once a song is loaded, then counts the view.
counted() { [ "$(sqlite3 "$db" "SELECT CONTADOR FROM MUSICA WHERE TITULO = 'Aurora'")" = 1 ]; }
e2e_until 30 counted ||
    e2e_fail "the view was not counted after the main window closed"

e2e_key "$viewer" Escape
e2e_wait_exit
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS, expected 0"
[ "$(sqlite3 "$db" "SELECT CONTADOR FROM MUSICA WHERE TITULO = 'Brisa'")" = 0 ] ||
    e2e_fail "a song that was not shown was counted"
e2e_log "passed"
