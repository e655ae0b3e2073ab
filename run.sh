#!/usr/bin/env bash
# Installs what is missing, builds, and runs a server, a sharer and a viewer.
# With a display, it shares that desktop into a window. Without one, it shares a moving picture between two
# virtual displays for a few seconds and saves what the viewer showed.
set -euo pipefail
cd "$(dirname "$0")"

echo "Building; the first time takes a few minutes."
scripts/build.sh release screenshare
screenshare=build/release/bin/screenshare

scratch=$(mktemp -d)
socket=$scratch/conference
children=()  # the newest first, which is the order to end them in

finish() {
    for child in "${children[@]}"; do
        kill "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

# start NAME COMMAND...: in the background, with its output in $scratch/NAME.
start() {
    : >"$scratch/$1"
    "${@:2}" >>"$scratch/$1" 2>&1 <&0 &
    children=("$!" "${children[@]}")
}

# await NAME PATTERN: prints the first such line of the program that was started last, once it comes.
await() {
    for _ in {1..300}; do
        grep -m1 -E "$2" "$scratch/$1" && return
        kill -0 "${children[0]}" 2>/dev/null || break
        sleep 0.1
    done
    echo "The $1 did not get as far as '$2':" >&2
    cat "$scratch/$1" >&2
    return 1
}

# start_display NAME: sets $display.
start_display() {
    start "$1" Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp -noreset </dev/null
    display=:$(await "$1" '^[0-9]+$')
}

start_sharing() {
    start server "$screenshare" serve --socket "$socket" </dev/null
    await server '^serving'
    start sharer "$screenshare" share --socket "$socket" </dev/null
    await sharer '^sharing'
}

share_this_desktop() {
    start_sharing
    echo "Type 'stats' or 'save FILE' for the viewer. Close its window, type 'quit' or press Ctrl+C to end."
    # In the background, so that a signal reaches the trap at once.
    "$screenshare" view --socket "$socket" --size 960x540 <&0 &
    children=("$!" "${children[@]}")
    wait "$!"
}

share_virtual_desktop() {
    local picture=$PWD/build/viewed.bmp
    echo "There is no display, so two virtual ones stand in."
    start_display "sharer's display"
    export DISPLAY=$display
    start animation env SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
        ffplay -loglevel error -an -noborder -left 0 -top 0 -f lavfi testsrc2=size=1280x720:rate=30 </dev/null
    start_sharing

    start_display "viewer's display"
    export DISPLAY=$display
    mkfifo "$scratch/commands"
    exec 3<>"$scratch/commands"
    start viewer "$screenshare" view --socket "$socket" <&3
    await viewer '^viewing'

    sleep 5
    printf 'stats\nsave %s\n' "$picture" >&3
    await viewer '^stats'
    await viewer '^saved'
}

if "$screenshare" list >/dev/null 2>&1; then
    share_this_desktop
else
    share_virtual_desktop
fi
