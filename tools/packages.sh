# The Debian packages that Cometide needs. run.sh and test.sh source this.

game_packages="g++ cmake ninja-build pkg-config librsvg2-bin fonts-play libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libvorbis-dev libsimpleini-dev libcli11-dev nlohmann-json3-dev libgl1 libgl1-mesa-dri libegl1 libegl-mesa0"

test_packages="libgtest-dev libgmock-dev libbenchmark-dev clang-format clang libclang-rt-dev xvfb xauth xdotool"

# Installs those of the named packages that are missing.
install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not a Debian system; make sure that it has the equivalents of:" "$@" >&2
        return
    fi

    local missing=() package
    for package in "$@"; do
        [[ $(dpkg-query --show --showformat '${db:Status-Status}' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]} > 0)) || return 0

    local as_root=()
    local advice="Install them as root with: apt-get install --no-install-recommends ${missing[*]}; or run this as root."
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${missing[*]}. $advice" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    if ! "${as_root[@]}" apt-get update -qq ||
        ! "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        ((EUID == 0)) || echo "sudo could not install the missing packages. $advice" >&2
        return 1
    fi
}
