#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed on: try --help.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

source "$root/tools/packages.sh"
install_missing $game_packages

(
    cd "$root"
    # Warnings count as errors, as in test.sh: built alike, the one reuses what the other built.
    [[ -f build/release/build.ninja ]] || cmake --preset release --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    cmake --build --preset release --target cometide cometide-drive
)
exec "$root/build/release/cometide" "$@"
