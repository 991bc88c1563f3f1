#!/usr/bin/env bash
# Fuzzes the readers of the save files for as long as it is given, unlike the test, which runs a fixed search.
#   tools/fuzz.sh [SECONDS] [WORKERS]    30 seconds and one worker for each target by default
# Each target starts from its seeds in tests/fuzz/NAME and from what earlier searches kept in build/fuzz/corpus-NAME.
# An input that breaks a check is left in build/fuzz/found-NAME/; once mended, keep it as a seed, named by its SHA-1:
#   cp FILE tests/fuzz/NAME/$(sha1sum <FILE | cut -c1-40)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
workers=${2:-1}

source tools/packages.sh
install_missing $game_packages $test_packages

cmake --preset fuzz --log-level=WARNING
cmake --build --preset fuzz

failed=0
for name in profile records; do
    corpus=build/fuzz/corpus-$name found=build/fuzz/found-$name
    mkdir -p "$corpus" "$found"
    parallel=()
    ((workers <= 1)) || parallel=(-fork="$workers")
    echo "Fuzzing the $name reader for $seconds seconds"
    if ! build/fuzz/fuzz-$name -max_total_time="$seconds" "${parallel[@]}" -artifact_prefix="$found/" \
        "$corpus" "tests/fuzz/$name" 2>"build/fuzz/fuzz-$name.log"; then
        echo "The $name reader broke a check: see build/fuzz/fuzz-$name.log and $found/. Once it is mended," \
            "keep the input as a seed: cp FILE tests/fuzz/$name/\$(sha1sum <FILE | cut -c1-40)" >&2
        failed=1
    fi
    tail -n 3 "build/fuzz/fuzz-$name.log"
done
exit $failed
