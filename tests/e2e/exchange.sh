#!/usr/bin/env bash
# The exchange on the real binary. The example file, in a folder whose name holds a blank, is
# named on the command line quoted as a Windows command line carries it (split at the blank):
# its songs are imported during the loading and found by the search. Then every song is exported
# from the real dialog into one file, and that file imported into a fresh catalogue gives the
# same rows.
. "$(dirname "$0")/lib.sh"

: "${MELVORA_EXAMPLE:?MELVORA_EXAMPLE must name examples/exemplo.mvr}"
: "${MELVORA_ASSETS:?MELVORA_ASSETS must name the assets folder}"
db="$E2E_FOLDER/Melvora.mdb"
mkdir -p "$E2E_TMP/Minhas Músicas" "$E2E_TMP/saida"
cp "$MELVORA_EXAMPLE" "$E2E_TMP/Minhas Músicas/exemplo.mvr"

# The songs of a catalogue with their theme names, one line each, for comparing catalogues.
songs_of() { # database
    sqlite3 "$1" "SELECT M.TITULO, M.REFERENCIA, hex(M.MUSICA), hex(M.MUSICA2), M.TOM, M.VARIACAO,
                         M.CATEGORIA,
                         (SELECT group_concat(D, ',') FROM (SELECT T.DESCRICAO AS D
                            FROM TEMA_MUSICA AS TM INNER JOIN TEMA AS T ON T.ID = TM.ID_TEMA
                            WHERE TM.ID_MUSICA = M.ID ORDER BY T.DESCRICAO))
                  FROM MUSICA AS M ORDER BY M.TITULO"
}

# Answers the message box that start-up shows before any window is on screen.
answer_message() {
    local box
    box="$(e2e_wait_window '^Melvora$')"
    e2e_no_window '^Melvora v\.' || e2e_fail "the main window was shown before the import's message"
    e2e_key "$box" Return
    e2e_wait_no_window '^Melvora$'
}

# Clicks a toolbar button, found by its picture on a picture of the window's top strip.
click_toolbar_button() { # main window, button key
    local window="$1" icon="$MELVORA_ASSETS/tb_$2.png" match x y
    import -window "$window" -crop 1024x80+0+0 +repage "$E2E_TMP/toolbar.png"
    convert "$icon" -background "$(convert "$E2E_TMP/toolbar.png" -format \
        '%[pixel:p{2,2}]' info:)" -flatten "$E2E_TMP/icon.png"
    match="$(compare -metric RMSE -subimage-search "$E2E_TMP/toolbar.png" "$E2E_TMP/icon.png" \
        null: 2>&1 || true)"
    match="${match##* @ }"
    x="${match%%,*}"
    y="${match##*,}"
    [[ "$x" =~ ^[0-9]+$ && "$y" =~ ^[0-9]+$ ]] || e2e_fail "toolbar button $2 not found: $match"
    xdotool windowactivate --sync "$window"
    xdotool mousemove --window "$window" $((x + 8)) $((y + 8)) click 1
}

# 1. The command-line import, before any window is shown.
path="$E2E_TMP/Minhas Músicas/exemplo.mvr"
e2e_start_program "\"${path%% *}" "${path#* }\""
answer_message
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash
[ "$(sqlite3 "$db" "SELECT count(*) FROM MUSICA")" = 3 ] || e2e_fail "the songs were not imported"
[ "$(sqlite3 "$db" "SELECT ORDEM FROM TEMA WHERE DESCRICAO = 'Festa Junina'")" = 2 ] ||
    e2e_fail "the new theme was not created"

# 2. Every song the first search listed, exported from the real dialog into one file named
# without its extension.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 600 400 click 1
xdotool key --clearmodifiers ctrl+a
click_toolbar_button "$main" exportar
dialog="$(e2e_wait_window '^Exportar$')"
e2e_key "$dialog" Return
save="$(e2e_wait_window '^Salvar Arquivo$')"
e2e_type "$save" "$E2E_TMP/saida/exportadas"
e2e_key "$save" Return
e2e_wait_no_window '^Salvar Arquivo$'
done_box="$(e2e_wait_window '^Melvora$')"
e2e_key "$done_box" Return
e2e_wait_no_window '^Exportar$'
exported="$E2E_TMP/saida/exportadas.mvr"
[ -f "$exported" ] || e2e_fail "no exported file: $(ls "$E2E_TMP/saida")"
[ "$(grep -c '<musica>' "$exported")" = 3 ] || e2e_fail "the file does not hold the three songs"
head -c 46 "$exported" | cmp -s - <(printf '<?xml version="1.0" encoding="iso-8859-1" ?>\r\n') ||
    e2e_fail "the exported file does not start with the declaration"

# 3. The search finds an imported song: "Pesquisa" puts the focus in the title box, where Enter
# opens the first row.
click_toolbar_button "$main" pesquisa
e2e_type "$main" "Caminho"
e2e_key "$main" Return
viewer="$(e2e_wait_window '^Caminho de Luz \(Coral Melvora\)$')"
e2e_key "$viewer" Escape
e2e_wait_no_window '^Caminho de Luz'

e2e_close_and_expect_exit_0 "$main"

# 4. The exported file imported into a fresh catalogue gives the same rows.
cp "$db" "$E2E_TMP/first.mdb"
cp "$MELVORA_DATABASE" "$db"
e2e_start_program "$exported"
answer_message
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_close "$main"
e2e_wait_exit
first="$(songs_of "$E2E_TMP/first.mdb")"
again="$(songs_of "$db")"
[ -n "$first" ] && [ "$first" = "$again" ] || {
    e2e_log "first catalogue:"
    echo "$first" >&2
    e2e_log "fresh catalogue:"
    echo "$again" >&2
    e2e_fail "the export imported into a fresh catalogue gave other rows"
}
e2e_log "passed"
