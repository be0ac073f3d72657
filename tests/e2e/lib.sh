# End-to-end harness, sourced by each test script: a private X server (Xvfb) with openbox, a
# temporary program folder holding the melvora binary and a fresh database, and helpers to run the
# program, wait for its windows, drive it with xdotool and check what it wrote.
#
# CTest sets MELVORA_BINARY (the built executable) and MELVORA_DATABASE (a fresh Melvora.mdb) and
# runs the script in the folder where a failure leaves its screenshot and the program's output.
set -euo pipefail

: "${MELVORA_BINARY:?MELVORA_BINARY must name the melvora executable}"
: "${MELVORA_DATABASE:?MELVORA_DATABASE must name a fresh Melvora.mdb}"

# Under the sanitizers the desktop libraries (D-Bus, fontconfig) report leaks of their own at exit,
# which would change the program's exit status.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

E2E_NAME="$(basename "$0" .sh)"
E2E_ARTIFACTS="$PWD"
E2E_TIMEOUT="${E2E_TIMEOUT:-30}" # seconds to wait for a window or for the program to end
E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/melvora-e2e.XXXXXX")"
E2E_FOLDER="$E2E_TMP/Melvora" # the program folder
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_PID="" # the program
E2E_STATUS=""
rm -f "$E2E_ARTIFACTS/$E2E_NAME-failure.png" "$E2E_ARTIFACTS/$E2E_NAME-melvora.log"

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_screenshot() { # file name
    [ -n "${DISPLAY:-}" ] && import -display "$DISPLAY" -window root "$E2E_ARTIFACTS/$1" 2>/dev/null &&
        e2e_log "screenshot: $E2E_ARTIFACTS/$1"
    return 0
}

e2e_stop() { # pid: ends one process we started, then reaps it
    local pid="$1"
    [ -n "$pid" ] || return 0
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        timeout 5 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
}

e2e_cleanup() {
    local status=$?
    set +e
    if [ "$status" != 0 ]; then
        e2e_log "FAILED (status $status)"
        e2e_screenshot "$E2E_NAME-failure.png"
        if [ -f "$E2E_TMP/melvora.log" ]; then
            cp "$E2E_TMP/melvora.log" "$E2E_ARTIFACTS/$E2E_NAME-melvora.log"
            e2e_log "program output:"
            sed 's/^/    /' "$E2E_TMP/melvora.log" >&2
        fi
    fi
    e2e_stop "$E2E_PID"
    e2e_stop "$E2E_WM_PID"
    e2e_stop "$E2E_XVFB_PID"
    rm -rf "$E2E_TMP"
    exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

e2e_fail() {
    e2e_log "$*"
    exit 1
}

# Polls a command until it succeeds, for at most the given number of seconds.
e2e_until() { # seconds command...
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a display it picks itself (free of other tests running in parallel), then
# openbox with its stock configuration. E2E_SCREEN, set before this file is sourced, sizes the
# X screen (a wide one can be split into monitors with e2e_two_monitors).
e2e_start_display() {
    mkfifo "$E2E_TMP/display"
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x1024x24}" -nolisten tcp -noreset \
        3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    local number=""
    read -r -t "$E2E_TIMEOUT" number <"$E2E_TMP/display" || true
    [ -n "$number" ] || { cat "$E2E_TMP/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
    export DISPLAY=":$number"

    # Keep openbox, Qt and the program away from the user's own settings.
    export HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    openbox >"$E2E_TMP/openbox.log" 2>&1 &
    E2E_WM_PID=$!
    e2e_until "$E2E_TIMEOUT" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        e2e_fail "openbox did not start"
}

# Starts the program and waits until the splash has handed over to the main window, whose id
# goes to E2E_MAIN (not printed: the program must be started by this shell, not a subshell).
e2e_start_to_main() { # arguments...
    e2e_start_program "$@"
    E2E_MAIN="$(e2e_wait_window '^Melvora v\.2\.1\.0$')"
    e2e_wait_no_splash
}

# Types a title into the main window's search and opens the first row with Enter; prints the
# viewer's id once its window (titled "title (reference)") is shown.
e2e_open_song() { # main window, typed text, viewer title regex
    e2e_type "$1" "$2"
    e2e_key "$1" Return
    e2e_wait_window "$3"
}

# Splits the X screen into two monitors side by side, as a projector or a second display beside
# the main one: a secondary monitor at the left edge and the primary monitor right of it (RandR 1.5
# monitors; Xvfb keeps them only while it does not reset, hence its -noreset). The X screen must
# be wide enough for both.
e2e_two_monitors() { # secondary WxH, primary WxH (pixels)
    local left_w="${1%x*}" left_h="${1#*x}" main_w="${2%x*}" main_h="${2#*x}"
    xrandr --setmonitor secundario "$left_w/300x$left_h/200+0+0" none >/dev/null ||
        e2e_fail "cannot add the secondary monitor"
    # The primary monitor takes the screen's one output, which replaces the whole-screen monitor.
    xrandr --setmonitor "*principal" "$main_w/400x$main_h/250+$left_w+0" screen >/dev/null ||
        e2e_fail "cannot add the primary monitor"
    [ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] ||
        e2e_fail "the monitors are not in place: $(xrandr --listmonitors)"
}

# A window's place on the desktop and size, without the window manager's frame: "X Y W H".
e2e_geometry() { # window
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Succeeds while the window is mapped and viewable (not minimised, not withdrawn).
e2e_viewable() { # window
    xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

# Ends the program at once, as a crash or a power cut of the session would (SIGKILL).
e2e_kill_program() {
    [ -n "$E2E_PID" ] || return 0
    kill -9 "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
    e2e_log "melvora killed"
}

# The temporary program folder: the binary (its folder is the program folder) and the database.
e2e_make_folder() {
    mkdir -p "$E2E_FOLDER"
    cp "$MELVORA_BINARY" "$E2E_FOLDER/melvora"
    cp "$MELVORA_DATABASE" "$E2E_FOLDER/Melvora.mdb"
}

# Runs the program in the background, on the X server, with its output kept for a failure report.
e2e_start_program() { # arguments...
    (cd "$E2E_FOLDER" && exec env QT_QPA_PLATFORM=xcb ./melvora "$@") >>"$E2E_TMP/melvora.log" 2>&1 &
    E2E_PID=$!
    e2e_log "melvora started (pid $E2E_PID) on $DISPLAY"
}

e2e_running() { [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; }

# xdotool search, again when a window vanished under it (this xdotool ends on the X error, with
# the status it gives for "nothing found"). Prints the ids; status 1 when nothing matches, 2 when
# the search itself keeps failing.
e2e_search() { # xdotool search arguments...
    local attempt ids
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        if ids="$(xdotool search "$@" 2>"$E2E_TMP/search.err")"; then
            echo "$ids"
            return 0
        fi
        grep -q "X Error" "$E2E_TMP/search.err" || return 1
    done
    e2e_log "xdotool search $* keeps failing: $(cat "$E2E_TMP/search.err")"
    return 2
}

# Waits for a visible window whose title matches the regular expression; prints its id.
e2e_wait_window() { # title regex [seconds]
    local deadline=$((SECONDS + ${2:-$E2E_TIMEOUT})) ids
    until ids="$(e2e_search --onlyvisible --name "$1")"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no window titled /$1/ appeared"
        sleep 0.1
    done
    echo "${ids%%$'\n'*}"
}

# Succeeds when no visible window has a title matching the regular expression.
e2e_no_window() { # title regex
    local status=0
    e2e_search --onlyvisible --name "$1" >/dev/null || status=$?
    [ "$status" = 1 ]
}

e2e_wait_no_window() { # title regex [seconds]
    e2e_until "${2:-$E2E_TIMEOUT}" e2e_no_window "$1" || e2e_fail "the window /$1/ is still shown"
}

# The splash: the program's visible utility window (its title is empty). Prints its id.
e2e_find_splash() {
    local ids id status=0
    ids="$(e2e_search --onlyvisible --class '^melvora$')" || status=$?
    [ "$status" = 0 ] || return "$status"
    for id in $ids; do
        if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_UTILITY; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

e2e_wait_splash() { # [seconds]
    local deadline=$((SECONDS + ${1:-$E2E_TIMEOUT})) id
    until id="$(e2e_find_splash)"; do
        [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no splash appeared"
        sleep 0.1
    done
    echo "$id"
}

e2e_no_splash() {
    local status=0
    e2e_find_splash >/dev/null || status=$?
    [ "$status" = 1 ]
}

e2e_wait_no_splash() { # [seconds]
    e2e_until "${1:-$E2E_TIMEOUT}" e2e_no_splash || e2e_fail "the splash is still shown"
}

# Gives the window the focus, then types keys into it (xdotool key names: Return, alt+F4...).
e2e_key() { # window keys...
    local window="$1"
    shift
    xdotool windowactivate --sync "$window"
    xdotool key --clearmodifiers "$@"
}

e2e_type() { # window text
    xdotool windowactivate --sync "$1"
    xdotool type --clearmodifiers --delay 10 "$2"
}

# Clicks the left button at a point of the window (pixels from its top left corner).
e2e_click() { # window x y
    xdotool windowactivate --sync "$1"
    # No --sync: it would wait for a motion that never comes when the pointer is there already.
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Clicks the viewer's save image (the edit image's place in its button strip: the strip at
# 960, 120 twips, the image at 2760 in it, 330 square; 15 twips to the pixel).
e2e_click_viewer_save() { # viewer window
    e2e_click "$1" $(((960 + 2760 + 165) / 15)) $(((120 + 165) / 15))
}

# Asks the window manager to close the window, as its close button does.
e2e_close() { # window
    e2e_key "$1" alt+F4
}

# Waits for the program to end; its exit status goes to E2E_STATUS.
e2e_wait_exit() { # [seconds]
    timeout "${1:-$E2E_TIMEOUT}" tail --pid="$E2E_PID" -f /dev/null ||
        e2e_fail "melvora did not end"
    E2E_STATUS=0
    wait "$E2E_PID" || E2E_STATUS=$?
    E2E_PID=""
    e2e_log "melvora ended with status $E2E_STATUS"
}

# Closes the main window; the program must then end by itself with status 0.
e2e_close_and_expect_exit_0() { # main window
    e2e_close "$1"
    e2e_wait_exit
    [ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS, expected 0"
}

# A start-up failure's message box: with no splash shown and the program still waiting, Return
# answers it and the program ends by itself with a failure status, not by a signal.
e2e_answer_failure_message() { # message window
    e2e_no_splash || e2e_fail "the splash is shown"
    e2e_running || e2e_fail "melvora ended before its message was answered"
    e2e_key "$1" Return
    e2e_wait_exit
    [ "$E2E_STATUS" -ge 1 ] && [ "$E2E_STATUS" -lt 128 ] ||
        e2e_fail "exit status $E2E_STATUS after the database failure"
}

# Fails unless the file holds exactly the given bytes (printf format).
e2e_expect_bytes() { # file printf-format [arguments...]
    local file="$1"
    shift
    [ -f "$file" ] || e2e_fail "$file is missing"
    # shellcheck disable=SC2059
    if ! cmp -s "$file" <(printf "$@"); then
        e2e_log "expected:"
        # shellcheck disable=SC2059
        printf "$@" | od -c >&2
        e2e_log "found:"
        od -c "$file" >&2
        e2e_fail "$file does not hold the expected bytes"
    fi
}

# Adds a song of category 1 with theme 1 to the program folder's database.
e2e_add_song() { # title reference text key
    local quoted=() value q="'"
    for value in "$@"; do quoted+=("$q${value//$q/$q$q}$q"); done
    sqlite3 "$E2E_FOLDER/Melvora.mdb" \
        "INSERT INTO MUSICA (TITULO, REFERENCIA, MUSICA, TOM, CATEGORIA)
         VALUES (${quoted[0]}, ${quoted[1]}, ${quoted[2]}, ${quoted[3]}, 1);
         INSERT INTO TEMA_MUSICA (ID_MUSICA, ID_TEMA) SELECT MAX(ID), 1 FROM MUSICA;" ||
        e2e_fail "cannot add the song $1"
}

# The settings file written from scratch for this program folder.
e2e_expect_fresh_settings() {
    e2e_expect_bytes "$E2E_FOLDER/config.ini" '[BANCO]\r\nEndereco=%s' "$E2E_FOLDER/Melvora.mdb"
}

e2e_start_display
e2e_make_folder
