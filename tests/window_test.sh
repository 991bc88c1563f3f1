#!/usr/bin/env bash
# Plays the real program in a real window, and judges it by what it saves. Needs an X display.
#   window_test.sh PROGRAM
set -euo pipefail
program=$1
data=$(mktemp -d)
game=
trap '[[ -z $game ]] || kill "$game" 2>/dev/null; rm -rf "$data"' EXIT

fail() {
    echo "window test: $*" >&2
    exit 1
}

# Waits for a file of the game's to hold a line.
expect_saved() {
    for _ in $(seq 150); do
        grep -qsx "$2" "$data/$1" && return
        sleep 0.1
    done
    fail "$1 never held $2"
}

# Runs a command that must fail with one line of explanation.
expect_refusal() {
    local said
    if said=$(timeout 20 "$@" 2>&1); then fail "should have failed: $*"; fi
    [[ $said == cometide:* && $said != *$'\n'* ]] || fail "should have said one line: $*, but said: $said"
}

expect_refusal "$program" --no-such-option
expect_refusal env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$program" --data-dir "$data"
mkdir -p "$data/unreadable/config.ini" "$data/bare"
expect_refusal "$program" --data-dir "$data/unreadable"
cp "$program" "$data/bare/cometide"
expect_refusal "$data/bare/cometide" --data-dir "$data"

SDL_AUDIODRIVER=none "$program" --data-dir "$data" &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Cometide$')

# Higher than it needs to be: the picture is 1.25 times its size, below a bar of 200 pixels.
xdotool windowmove "$window" 0 0 windowsize --sync "$window" 1000 1000 windowfocus "$window"
click() {
    xdotool mousemove --window "$window" $(($1 * 5 / 4)) $((200 + $2 * 5 / 4)) click 1
    sleep 0.3
}

expect_saved device.ini '\[notification play_again\]' # The menu has opened.
click 650 436                                         # OPTIONS
click 400 195                                         # Brightness
expect_saved config.ini bright=0
xdotool key Escape
click 650 374 # LEADERBOARDS, on the menu again
expect_saved device.ini 'signed in=1'

kill "$game"
wait "$game" || fail "the game did not close cleanly"
game=
echo "window test passed"
