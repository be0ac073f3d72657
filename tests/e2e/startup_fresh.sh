#!/usr/bin/env bash
# A start with no config.ini writes the two-line settings file, shows the splash, hands over to
# the main window when the splash's timer fires, and ends with status 0 when that window closes.
. "$(dirname "$0")/lib.sh"

[ ! -e "$E2E_FOLDER/config.ini" ] || e2e_fail "the program folder already holds config.ini"
e2e_start_program

# The splash comes first; by then the main window's loading has written the settings file and
# opened the database.
e2e_wait_splash >/dev/null
e2e_no_window '^Melvora v\.2\.1\.0$' || e2e_fail "the main window is shown together with the splash"
e2e_expect_fresh_settings

main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash
e2e_running || e2e_fail "melvora ended after showing its main window"

e2e_close_and_expect_exit_0 "$main"
# The settings file is not written again, and the database is still a readable SQLite file.
e2e_expect_fresh_settings
[ "$(sqlite3 "$E2E_FOLDER/Melvora.mdb" 'SELECT COUNT(*) FROM TOM')" = 12 ] ||
    e2e_fail "the database does not read back"
e2e_log "passed"
