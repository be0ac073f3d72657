#!/usr/bin/env bash
# The real program's peak memory on a catalogue: the melvora binary, started on its own X server
# (Xvfb) in a program folder of its own whose config.ini names the catalogue, searches once as
# its window's loading asks; then "Tudo" is clicked on the alphabet bar with xdotool. Prints one
# line: the peak resident memory (VmHWM, MiB) after the first search, the same after "Tudo", and
# the CPU seconds "Tudo" took (which shows the click did search).
#
# real_peak.sh <melvora binary> <database path>
set -euo pipefail

binary="$(realpath "$1")"
database="$(realpath "$2")"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/melvora-peak.XXXXXX")"
xvfb_pid=""
program_pid=""

stop() { # pid: ends one process this script started
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    stop "$program_pid"
    stop "$xvfb_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "real_peak: $*" >&2
    exit 1
}

mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 number <"$tmp/display" || fail "Xvfb did not start"
export DISPLAY=":$number"
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

mkdir "$tmp/Melvora"
cp "$binary" "$tmp/Melvora/melvora"
printf '[BANCO]\r\nEndereco=%s' "$database" >"$tmp/Melvora/config.ini"
(cd "$tmp/Melvora" && exec env QT_QPA_PLATFORM=xcb ./melvora) >"$tmp/melvora.log" 2>&1 &
program_pid=$!

# CPU time used so far, in clock ticks.
cpu() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
peak_mib() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$program_pid/status"; }
# Waits until the program has used no CPU for a whole second (it has finished what it was doing).
wait_idle() {
    local last now still=0
    last="$(cpu)"
    while [ "$still" -lt 10 ]; do
        sleep 0.1
        kill -0 "$program_pid" 2>/dev/null || fail "melvora ended: $(cat "$tmp/melvora.log")"
        now="$(cpu)"
        if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
        last="$now"
    done
}

window=""
for _ in $(seq 600); do
    window="$(xdotool search --onlyvisible --name '^Melvora v\.' 2>/dev/null | head -1)" || true
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "melvora ended: $(cat "$tmp/melvora.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"
# The first search runs 200 ms after the window's loading.
wait_idle
first="$(peak_mib)"

# "Tudo": the alphabet bar's last label, 480 x 270 twips at 14520, 0 in the search panel, whose
# top is 665 pixels above the window's bottom (15 twips to the pixel).
eval "$(xdotool getwindowgeometry --shell "$window")"
before="$(cpu)"
xdotool mousemove --window "$window" $(((14520 + 240) / 15)) $((HEIGHT - 665 + 135 / 15)) click 1
for _ in $(seq 100); do
    [ "$(cpu)" != "$before" ] && break
    sleep 0.05
done
wait_idle
echo "$first $(peak_mib) $(awk -v t="$(($(cpu) - before))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f", t / hz }')"
