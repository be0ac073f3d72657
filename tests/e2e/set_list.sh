#!/usr/bin/env bash
# A set list on the real binary: "Lista" from the toolbar, a name typed, two songs added through
# the filter box and Enter, "&Salvar"; then Enter on the saved list opens it in a viewer, which
# steps to the list's next song.
. "$(dirname "$0")/lib.sh"

db="$E2E_FOLDER/Melvora.mdb"
icon="$(dirname "$0")/../../assets/tb_lista.png"
e2e_add_song Aurora Coral "Am  G" A
e2e_add_song Brisa Banda C C

e2e_start_program
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash

# The toolbar's "Lista" button, found by its picture in the window's top strip.
lista() {
    xdotool mousemove --window "$main" "$lista_x" "$lista_y" click 1
}
xdotool windowactivate --sync "$main"
import -window "$main" "$E2E_TMP/window.png"
convert "$E2E_TMP/window.png" -crop 600x80+0+0 +repage "$E2E_TMP/strip.png"
background="$(convert "$E2E_TMP/strip.png" -format '%[pixel:p{2,2}]' info:)"
convert "$icon" -background "$background" -flatten "$E2E_TMP/icon.png"
found="$(compare -metric RMSE -dissimilarity-threshold 1 -subimage-search "$E2E_TMP/strip.png" \
    "$E2E_TMP/icon.png" null: 2>&1 || true)"
at="${found##*@ }"
[[ "$at" =~ ^([0-9]+),([0-9]+)$ ]] || e2e_fail "the Lista button was not found: $found"
lista_x=$((BASH_REMATCH[1] + 8))
lista_y=$((BASH_REMATCH[2] + 8))
lista

# The panel opens with the focus in the name box; four tabs reach the filter box.
e2e_type "$main" "Culto de domingo"
e2e_key "$main" Tab Tab Tab Tab
for title in bri aur; do
    e2e_type "$main" "$title"
    e2e_key "$main" Return ctrl+a BackSpace
done
e2e_key "$main" alt+s
message="$(e2e_wait_window '^Melvora$')"
e2e_key "$message" Return
e2e_wait_no_window '^Melvora$'

[ "$(sqlite3 "$db" "SELECT NOME || '|' || (DATA = date('now', 'localtime')) FROM LISTA")" = \
    "Culto de domingo|1" ] || e2e_fail "the list was not stored with its name and today's date"
[ "$(sqlite3 "$db" "SELECT group_concat(TITULO || ':' || ORDEM, ',') FROM (SELECT TITULO, ORDEM
                    FROM LISTA_MUSICA INNER JOIN MUSICA ON MUSICA.ID = ID_MUSICA
                    ORDER BY ORDEM)")" = "Brisa:0,Aurora:1" ] ||
    e2e_fail "the list's songs were not stored in their order"

# "Lista" again puts the focus in the name box; nine tabs further are the saved lists, where Space
# selects the list and Enter opens it.
lista
e2e_key "$main" Tab Tab Tab Tab Tab Tab Tab Tab Tab space Return
viewer="$(e2e_wait_window '^Brisa \(Banda\)$')"
e2e_key "$viewer" p
e2e_wait_window '^Aurora \(Coral\)$' >/dev/null

e2e_key "$viewer" Escape
e2e_wait_no_window '^Aurora \(Coral\)$'
e2e_close_and_expect_exit_0 "$main"
e2e_log "passed"
