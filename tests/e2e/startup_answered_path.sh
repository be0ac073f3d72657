#!/usr/bin/env bash
# config.ini names a missing database; the answer names the real one: the program goes on to the
# splash and the main window, and the next start opens that database without asking.
. "$(dirname "$0")/lib.sh"

mkdir "$E2E_FOLDER/dados"
mv "$E2E_FOLDER/Melvora.mdb" "$E2E_FOLDER/dados/Melvora.mdb"
printf '[BANCO]\r\nEndereco=%s' "$E2E_FOLDER/Antigo.mdb" >"$E2E_FOLDER/config.ini"
e2e_start_program

question="$(e2e_wait_window 'Banco de Dados$')"
e2e_key "$question" ctrl+a
e2e_type "$question" "$E2E_FOLDER/dados/Melvora.mdb"
e2e_key "$question" Return
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_close_and_expect_exit_0 "$main"
e2e_expect_bytes "$E2E_FOLDER/config.ini" '[BANCO]\r\nEndereco=%s' "$E2E_FOLDER/dados/Melvora.mdb"

# Second start: no question, straight to the main window.
e2e_start_program
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_no_window 'Banco de Dados$' || e2e_fail "the path question came again"
e2e_close_and_expect_exit_0 "$main"
e2e_log "passed"
