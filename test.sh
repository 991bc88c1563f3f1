#!/usr/bin/env bash
# Installs what is missing, then checks the formatting, runs the tests plain, under the sanitizers and with the
# temporary folder in memory, fuzzes the readers of the save files by a fixed search, and plays the real window.
set -euo pipefail
cd "$(dirname "$0")"

source tools/packages.sh
install_missing $game_packages $test_packages

find src tests tools -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror

# Under the sanitizers a test that fails runs once more: the leak checker stops every thread to look at memory, and
# on a busy machine its own tracer now and then crashes, which says nothing of the test.
for preset in release sanitize; do
    cmake --preset $preset --log-level=WARNING -DCOMETIDE_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
    cmake --build --preset $preset
    ctest --preset $preset --parallel "$(nproc)"
done
# Once more with the temporary folder in memory, as fast as a disk gets.
TMPDIR=/dev/shm ctest --preset release --parallel "$(nproc)"
cmake --workflow --preset fuzz # The fuzz seeds, then a fixed search from them: the same verdict every time.

xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' tests/window_test.sh build/release/cometide
