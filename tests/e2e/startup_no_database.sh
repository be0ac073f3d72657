#!/usr/bin/env bash
# No config.ini and no Melvora.mdb: the fresh settings file is written, the default path fails to
# open (nothing is created), and after the critical message the program ends with a non-zero status.
. "$(dirname "$0")/lib.sh"

rm "$E2E_FOLDER/Melvora.mdb"
e2e_start_program

message="$(e2e_wait_window '^Melvora$')"
e2e_no_window 'Banco de Dados$' || e2e_fail "the path question was shown"
e2e_answer_failure_message "$message"

e2e_expect_fresh_settings
[ ! -e "$E2E_FOLDER/Melvora.mdb" ] || e2e_fail "the database file was created"
e2e_log "passed"
