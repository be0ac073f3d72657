#!/usr/bin/env bash
# A song typed into the real registration panel and saved; the theme input box at the screen's
# centre; the song opened from the panel and found by the search, each in a viewer.
. "$(dirname "$0")/lib.sh"

db="$E2E_FOLDER/Melvora.mdb"
# A few songs, so that the result list has rows to right-click.
for title in Brisa Cedro Duna; do
    sqlite3 "$db" "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, TOM, CATEGORIA)
                   VALUES ('$title', 'Banda', 'C', 'C', 1);
                   INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;" ||
        e2e_fail "cannot seed the database"
done

e2e_start_program
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash

# The panels fill the client area under the toolbar: a panel's top is 665 pixels above the
# window's bottom, and twips are 15 to the pixel.
eval "$(xdotool getwindowgeometry --shell "$main")"
panel_top=$((HEIGHT - 665))
toolbar_middle=$(((HEIGHT - 666) / 2))
click_at() { # x y (panel twips) [button]
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" $(($1 / 15)) $((panel_top + $2 / 15)) click "${3:-1}"
}
answer_message() { # keys: the one message box titled "Melvora"
    local box
    box="$(e2e_wait_window '^Melvora$')"
    e2e_key "$box" "$1"
    e2e_wait_no_window '^Melvora$'
}

# The right button on a result row opens the registration panel with that song; "Novo", answered
# Yes, empties it.
click_at 6000 1500 3
click_at 877 9247
answer_message Return

# Title, reference, the song's text, a theme; then "Salvar".
click_at 2587 1095
e2e_type "$main" "Estrela d'alva"
click_at 11977 1095
e2e_type "$main" "Coral Novo"
click_at 6000 4000
e2e_type "$main" "Am  G"
e2e_key "$main" Return
e2e_type "$main" "Quero cantar"
click_at 13597 1680
click_at 2437 9247
answer_message Return

stored() { sqlite3 "$db" "$1"; }
[ "$(stored "SELECT COUNT(*) FROM MUSICA WHERE TITULO = 'Estrela d''alva'")" = 1 ] ||
    e2e_fail "the song was not stored once"
[ "$(stored "SELECT REFERENCIA || '|' || TOM || '|' || VARIACAO || '|' || CATEGORIA FROM MUSICA
             WHERE TITULO = 'Estrela d''alva'")" = "Coral Novo|C||1" ] ||
    e2e_fail "reference, key, variation or category stored wrongly"
[ "$(stored "SELECT COUNT(*) FROM MUSICA WHERE TITULO = 'Estrela d''alva'
             AND MUSICA = 'Am  G' || char(13,10) || 'Quero cantar' AND MUSICA2 = MUSICA")" = 1 ] ||
    e2e_fail "the song's text was not stored as typed: $(stored "SELECT quote(MUSICA) FROM MUSICA WHERE TITULO = 'Estrela d''alva'")"
[ "$(stored "SELECT group_concat(ID_TEMA) FROM TEMA_MUSICA
             WHERE ID_MUSICA = (SELECT ID FROM MUSICA WHERE TITULO = 'Estrela d''alva')")" = 1 ] ||
    e2e_fail "the ticked theme was not stored"

# "Adicionar Tema": its input box stands with its top-left corner at the screen's centre
# (1280 x 1024); Escape cancels it and nothing is added.
click_at 14220 1420
input="$(e2e_wait_window '^Melvora - Cadastro de Tema$')"
eval "$(xdotool getwindowgeometry --shell "$input")"
[ "$X" -ge 640 ] && [ "$X" -le 660 ] && [ "$Y" -ge 512 ] && [ "$Y" -le 560 ] ||
    e2e_fail "the theme input box stands at $X,$Y, not at the screen's centre"
e2e_key "$input" Escape
e2e_wait_no_window '^Melvora - Cadastro de Tema$'
[ "$(stored "SELECT COUNT(*) FROM TEMA")" = 5 ] || e2e_fail "a cancelled theme was added"

# "Visualizar" opens the saved song in a viewer.
click_at 11377 9247
viewer="$(e2e_wait_window "^Estrela d'alva \(Coral Novo\)$")"
e2e_key "$viewer" Escape
e2e_wait_no_window "^Estrela d'alva"

# The search finds it: "Pesquisa" (the first toolbar button), a part of the title, Enter.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 12 "$toolbar_middle" click 1
e2e_type "$main" "estrela"
sleep 1 # the search runs 200 ms after the last change
e2e_key "$main" Return
viewer="$(e2e_wait_window "^Estrela d'alva \(Coral Novo\)$")"
e2e_key "$viewer" Escape
e2e_wait_no_window "^Estrela d'alva"

e2e_close_and_expect_exit_0 "$main"
e2e_log "passed"
