#!/usr/bin/env bash
# Plays the real program in a real window, and judges it by what it saves; installs it from its build folder and plays
# it from there; then in full screen on screens of other sizes without a window manager, and judges it by what the
# screen shows. Needs an X display, Xvfb and CMake.
#   window_test.sh PROGRAM
set -euo pipefail
program=$1
data=$(mktemp -d)
game=
server=
trap 'kill ${game:+"$game"} ${server:+"$server"} 2>/dev/null || true; rm -rf "$data"' EXIT

fail() {
    echo "window test: $*" >&2
    exit 1
}

# Waits, a minute at most, for a command to succeed.
expect() {
    for _ in $(seq 600); do
        "$@" && return
        sleep 0.1
    done
    fail "never: $*"
}

# Waits for a file of the game's to hold a line.
expect_saved() { expect grep -qsx "$2" "$data/$1"; }

# Runs a command that must fail, and soon, with one line of explanation. It is kept in $said.
said=
expect_refusal() {
    local status=0
    said=$(timeout 60 "$@" 2>&1) || status=$?
    ((status != 0)) || fail "should have failed: $*"
    ((status != 124)) || fail "was still running a minute later: $*"
    [[ $said == cometide:* && $said != *$'\n'* ]] || fail "should have said one line: $*, but said: $said"
}

expect_refusal "$program" --no-such-option
expect_refusal env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$program" --data-dir "$data"
mkdir -p "$data/unreadable/config.ini" "$data/bare"
expect_refusal "$program" --data-dir "$data/unreadable"
cp "$program" "$data/bare/cometide"
expect_refusal "$data/bare/cometide" --data-dir "$data"

# Starts the game in a window, and waits for its menu. Its sound goes nowhere, unless the audio is set otherwise.
window=
start_in_window() { # [VARIABLE=VALUE...]
    env SDL_AUDIODRIVER=dummy "$@" "$program" --data-dir "$data" 2>"$data/said" &
    game=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Cometide$')
    # Higher than it needs to be: the picture is 1.25 times its size, below a bar of 200 pixels.
    xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1000 1000 windowfocus "$window"
    expect_saved device.ini '\[notification play_again\]'
}
click() {
    xdotool mousemove --window "$window" $(($1 * 5 / 4)) $((200 + $2 * 5 / 4)) click 1
    sleep 0.3
}

# As on a machine with no sound card.
start_in_window SDL_AUDIODRIVER=alsa AUDIODEV=hw:CARD=NoSuchCard
click 650 436 # OPTIONS
click 400 195                                         # Brightness
expect_saved config.ini bright=0
xdotool key Escape
click 650 374 # LEADERBOARDS, on the menu again
expect_saved device.ini 'signed in=1'

kill "$game"
wait "$game" || fail "the game did not close cleanly"
game=
[[ $(<"$data/said") == "cometide: no audio device was found, so the game plays without sound" ]] ||
    fail "the game said, without a sound card: $(<"$data/said")"

# Installed as the README says, the game finds its files from any folder, and none of them lies among its saves.
home=$data/home
cmake --install "$(dirname "$program")" --prefix "$home/.local" >/dev/null
saves=$home/.local/share/cometide
(cd / && exec env -u XDG_DATA_HOME HOME="$home" SDL_AUDIODRIVER=dummy "$home/.local/bin/cometide") &
game=$!
expect grep -qsx '\[notification play_again\]' "$saves/device.ini"
kill "$game"
wait "$game" || fail "the installed game did not close cleanly"
game=
[[ -f $saves/config.ini ]] || fail "the installed game saved elsewhere"
for file in "$(dirname "$program")"/assets/*; do
    [[ ! -e $saves/${file##*/} ]] || fail "the game's ${file##*/} is in the folder of the saves"
done
for file in share/games/cometide/settings.ini share/applications/cometide.desktop \
    share/icons/hicolor/scalable/apps/cometide.svg; do
    [[ -f $home/.local/$file ]] || fail "not installed: $file"
done

# An X server of our own, with a screen of the size given, which it keeps in a file: an XWD header, a colour table,
# the rows. The files of the game before it are gone.
screen=$data/screen/Xvfb_screen0
header=()
start_server() { # SIZE
    rm -rf "${data:?}"/*
    mkdir "$data/screen"
    Xvfb -displayfd 3 -screen 0 "$1x24" -fbdir "$data/screen" -nolisten tcp 3>"$data/screen/display" 2>/dev/null &
    server=$!
    expect test -s "$data/screen/display"
    DISPLAY=:$(<"$data/screen/display")
    export DISPLAY
    mapfile -t header < <(od -An -v -tu4 --endian=big -w4 -N 80 "$screen")
}
stop_server() { # Which may have gone already.
    kill "$server" 2>/dev/null || true
    wait "$server" || true
    server=
}

# The pixel's blue, green and red.
pixel() { # X Y
    local offset=$((header[0] + 12 * header[19] + $2 * header[12] + 4 * $1))
    od -An -tu1 -j "$offset" -N 3 "$screen"
}
lit() { [[ $(pixel "$@" | tr -d ' \n') != 000 ]]; }
orange() { # X Y
    local colour
    read -ra colour < <(pixel "$@")
    ((colour[2] > 150 && colour[0] < 100))
}

# A hang-up, as at logout, closes the game as a terminate does, and when the display goes the game saves first.
# What they save is a choice that the disk would not take when it was made: the player was told, and the close
# tries again.
for ending in hang-up display; do
    start_server 1280x1024
    start_in_window
    click 650 436 # OPTIONS
    prlimit --pid "$game" --fsize=0:unlimited
    click 400 195               # Brightness
    expect orange 500 604       # The OK of the notice that it could not be saved.
    prlimit --pid "$game" --fsize=unlimited:unlimited
    grep -qsx bright=1 "$data/config.ini" || fail "the choice was saved after all"
    if [[ $ending == hang-up ]]; then
        kill -HUP "$game"
        wait "$game" || fail "the game did not close cleanly after a hang-up"
    else
        kill "$server"
        if wait "$game"; then fail "the game went on without its display"; fi
        [[ $(<"$data/said") == "cometide: the connection to the display was lost" ]] ||
            fail "the game said, as its display went: $(<"$data/said")"
    fi
    game=
    grep -qsx bright=0 "$data/config.ini" || fail "the choice was lost at the $ending"
    stop_server
done

# A game whose installed files hold a pipe or a device in place of a picture, a font or a sound stops at once,
# naming it. The program finds its assets beside itself.
start_server 1280x1024
for file in art/spr_icon_0.png fonts/Play-Regular.ttf audio/snd_BGMMenu.ogg; do
    for node in pipe device; do
        rm -rf "$data/installed"
        mkdir "$data/installed"
        cp "$program" "$data/installed/"
        cp -rs "$(realpath "$(dirname "$program")")/assets" "$data/installed/assets"
        rm "$data/installed/assets/$file"
        if [[ $node == pipe ]]; then
            mkfifo "$data/installed/assets/$file"
        elif ! mknod "$data/installed/assets/$file" c 1 5 2>/dev/null; then
            continue # Only root may make a device; a pipe is tried by everyone.
        fi
        expect_refusal env SDL_AUDIODRIVER=dummy "$data/installed/$(basename "$program")" --data-dir "$data/saves"
        [[ $said == *"$data/installed/assets/$file"* ]] || fail "$file as a $node: $said"
    done
done
stop_server

# Whether the screen shows the picture where it should be, and black around it.
fills() { # LEFT TOP WIDTH HEIGHT of the picture
    local left=$1 top=$2 width=$3 height=$4 i j shown=0
    for i in $(seq 8); do
        for j in $(seq 8); do # A grid over the picture: dark spots there may be, but not many.
            lit $((left + (2 * i - 1) * width / 16)) $((top + (2 * j - 1) * height / 16)) && shown=$((shown + 1))
        done
        # Lit just inside each edge, and black just outside it.
        lit $((left + 2)) $((top + i * height / 9)) && lit $((left + width - 3)) $((top + i * height / 9)) &&
            lit $((left + i * width / 9)) $((top + 2)) && lit $((left + i * width / 9)) $((top + height - 3)) ||
            return 1
        if ((left >= 2)); then
            ! lit $((left - 2)) $((top + i * height / 9)) && ! lit $((left + width + 1)) $((top + i * height / 9)) ||
                return 1
        fi
        if ((top >= 2)); then
            ! lit $((left + i * width / 9)) $((top - 2)) && ! lit $((left + i * width / 9)) $((top + height + 1)) ||
                return 1
        fi
    done
    ((shown >= 56))
}

# Full screen, where nobody grants it: the picture fills the screen, as large as its shape allows, and a tap
# lands where the player sees its target.
for size in 1280x1024 1024x600; do
    width=${size%x*} height=${size#*x}
    start_server "$size"
    SDL_AUDIODRIVER=dummy "$program" --data-dir "$data" --fullscreen &
    game=$!

    if ((width * 480 <= height * 800)); then
        shown_width=$width shown_height=$((width * 480 / 800))
    else
        shown_width=$((height * 800 / 480)) shown_height=$height
    fi
    left=$(((width - shown_width) / 2)) top=$(((height - shown_height) / 2))
    expect_saved device.ini '\[notification play_again\]'
    expect fills "$left" "$top" "$shown_width" "$shown_height"
    xdotool mousemove $((left + 650 * shown_width / 800)) $((top + 374 * shown_width / 800)) click 1 # LEADERBOARDS
    expect_saved device.ini 'signed in=1'

    kill "$game"
    wait "$game" || fail "the game did not close cleanly in full screen on $size"
    game=
    stop_server
done
echo "window test passed"
