#!/usr/bin/env bash
# The on-screen keyboard on the real binary: the icon beside the title box opens it, clicks on its
# keys type into the box (Backspace included), the search lists what they typed, and Enter opens
# that song, which closes the keyboard.
. "$(dirname "$0")/lib.sh"

db="$E2E_FOLDER/Melvora.mdb"
sqlite3 "$db" "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, TOM, CATEGORIA)
               VALUES ('Aurora', 'Coral', 'C', 'C', 1);
               INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;
               INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, TOM, CATEGORIA)
               VALUES ('Graça plena', 'Banda', 'G', 'G', 1);
               INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;" ||
    e2e_fail "cannot seed the database"

e2e_start_program
main="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
e2e_wait_no_splash
# The window's place on the screen (xwininfo's, which allows for the frame: xdotool's does not).
window_x="$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: *//p')"
window_y="$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left Y: *//p')"

# The top left corner, in the window's coordinates, of the box around every pixel of the given
# colour, as "x,y"; empty when the window shows none.
find_colour() { # hex colour (#RRGGBB)
    local box
    import -window "$main" "$E2E_TMP/window.png"
    box="$(convert "$E2E_TMP/window.png" -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%@' info: 2>/dev/null)"
    case "$box" in
    0x0* | "") ;;
    *) box="${box#*+}" && echo "${box/+/,}" ;;
    esac
}
click_at() { # x y, in the window's coordinates
    xdotool mousemove --sync $((window_x + $1)) $((window_y + $2)) click 1
}

# The keyboard icon beside the title box: the top left of the icons' body colour (the three lie
# one under the other), then a point well inside the first one.
icon="$(find_colour '#46506E')"
[ -n "$icon" ] || e2e_fail "no keyboard icon on screen"
[ -z "$(find_colour '#000040')" ] || e2e_fail "the keyboard is shown before its icon was clicked"
xdotool windowactivate --sync "$main"
click_at $((${icon%,*} + 6)) $((${icon#*,} + 3))

# The keyboard's navy face; its keys lie at their places in twips inside it (15 per pixel).
face=""
deadline=$((SECONDS + 10))
until face="$(find_colour '#000040')" && [ -n "$face" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the keyboard did not open"
    sleep 0.2
done
face_x=${face%,*}
face_y=${face#*,}
key() { # left top [width], in twips
    click_at $((face_x + ($1 + ${3:-285} / 2) / 15)) $((face_y + ($2 + 142) / 15))
    sleep 0.1
}
key 2820 360 # P
key 3360 60 465 # Bksp
key 1020 360 # R
key 300 660 # A
key 3000 660 # Ç

# The search runs 200 ms after the last key; then Enter opens the first row it listed.
sleep 1
e2e_key "$main" Return
e2e_wait_window 'plena \(Banda\)$' >/dev/null
# The main window brought back in front of the viewer shows no keyboard.
xdotool windowactivate --sync "$main"
sleep 0.5
[ -z "$(find_colour '#000040')" ] || e2e_fail "the keyboard stayed open after a song was opened"
[ -n "$(find_colour '#46506E')" ] || e2e_fail "the main window is not in front of the viewer"
e2e_log "passed"
