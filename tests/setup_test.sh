#!/usr/bin/env bash
# The two commands, run.sh and test.sh, on copies of themselves with stand-ins for what they call: the set-up tells a
# user who cannot install the missing packages what to do, and both commands configure the release build alike, so
# that neither builds again what the other built.
#   setup_test.sh SOURCE_FOLDER
set -euo pipefail
source_folder=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch" # So that the user below may enter it.

fail() {
    echo "setup test: $*" >&2
    exit 1
}

# A stand-in command that appends its arguments to calls.log, and prints what it is given to print.
stand_in() { # NAME [OUTPUT]
    mkdir -p "$scratch/bin"
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls.log"\nprintf "%s"\n' "$1" "$scratch" "${2-}" >"$scratch/bin/$1"
    chmod 755 "$scratch/bin/$1"
}

# A user without root, and without sudo or with a sudo that will not do it, is told in one line what to install.
cp "$source_folder/tools/packages.sh" "$scratch/"
chmod 644 "$scratch/packages.sh"
install -m 666 /dev/null "$scratch/calls.log"
as_player=()
((EUID != 0)) || as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
for sudo in missing refusing; do
    rm -rf "$scratch/bin"
    stand_in dpkg-query not-installed
    [[ $sudo == missing ]] || printf '#!/bin/sh\nexit 1\n' >"$scratch/bin/sudo"
    chmod -R a+rx "$scratch/bin"
    said=$("${as_player[@]}" env PATH="$scratch/bin" /bin/bash -c \
        "set -euo pipefail; source '$scratch/packages.sh'; install_missing libfoo-dev libbar1; echo went on" 2>&1 |
        grep -v '^Installing') || true
    [[ $said != *"went on"* ]] || fail "with sudo $sudo, the set-up went on without its packages"
    [[ $said != *$'\n'* && $said == *"apt-get install --no-install-recommends libfoo-dev libbar1"* &&
        $said == *"run this as root"* ]] || fail "with sudo $sudo, the set-up said: $said"
done

# Each command's configuring of the release build, as the stand-in for cmake heard it.
release_options() { # SCRIPT ARGUMENTS...
    local script=$1
    shift
    rm -rf "$scratch/copy" "$scratch/bin" "$scratch/calls.log"
    mkdir -p "$scratch/copy/tools" "$scratch/copy/src" "$scratch/copy/tests" "$scratch/copy/build/release"
    cp "$source_folder/$script" "$scratch/copy/"
    cp "$source_folder/tools/packages.sh" "$scratch/copy/tools/"
    for command in cmake ctest clang-format xvfb-run cometide; do stand_in "$command"; done
    stand_in dpkg-query installed
    cp "$scratch/bin/cometide" "$scratch/copy/build/release/"
    PATH="$scratch/bin:$PATH" "$scratch/copy/$script" "$@" >/dev/null
    local options
    options=$(grep -m1 '^cmake --preset release ' "$scratch/calls.log") ||
        fail "$script did not configure the release build"
    tr ' ' '\n' <<<"$options" | sed -n 's/^-D//p' | sort
}
run_options=$(release_options run.sh --help)
test_options=$(release_options test.sh | { grep -vx COMETIDE_TESTS=ON || true; })
[[ $run_options == "$test_options" ]] ||
    fail "run.sh configures the release build with [$run_options], but test.sh with [$test_options] and the tests"
echo "setup test passed"
