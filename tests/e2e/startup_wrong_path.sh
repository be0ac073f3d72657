#!/usr/bin/env bash
# config.ini names a missing database: the path question proposes it; a wrong answer is stored,
# the critical message follows, and the program ends with a non-zero status before any splash.
. "$(dirname "$0")/lib.sh"

printf '[BANCO]\r\nEndereco=%s' "$E2E_FOLDER/Antigo.mdb" >"$E2E_FOLDER/config.ini"
e2e_start_program

question="$(e2e_wait_window 'Banco de Dados$')"
e2e_key "$question" ctrl+a
e2e_type "$question" "$E2E_FOLDER/Errado.mdb"
e2e_key "$question" Return

message="$(e2e_wait_window '^Melvora$')"
e2e_no_window '^Melvora v\.2\.1\.0$' || e2e_fail "the main window is shown"
e2e_answer_failure_message "$message"

# The wrong answer stays in the settings file (the next start proposes it).
grep -qx "Endereco=$E2E_FOLDER/Errado.mdb" <(tr -d '\r' <"$E2E_FOLDER/config.ini") ||
    e2e_fail "config.ini does not hold the answer"
[ ! -e "$E2E_FOLDER/Errado.mdb" ] || e2e_fail "a database file was created"
e2e_log "passed"
