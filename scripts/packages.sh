# Sourced by run.sh and test.sh: the Debian packages Moonward builds with, and the installer of
# the missing ones. The caller defines say().

MOONWARD_PACKAGES=(build-essential g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
                   libbox2d-dev libfontconfig-dev fonts-dejavu-core libgtest-dev libbenchmark-dev xvfb xauth
                   libgl1-mesa-dri libegl-mesa0 zlib1g-dev desktop-file-utils appstream groff-base
                   libcpp-httplib-dev libsqlite3-dev libpq-dev libssl-dev postgresql openssl)

# The web build: the WebAssembly toolchain, what fetches and unpacks the libraries' Debian
# sources, the fonts packed into the page (cut to the game's characters with fontTools), Python for
# the page's server and browser test, and Brotli for the compressed copies the server hands out.
MOONWARD_WEB_PACKAGES=(emscripten cmake ninja-build dpkg-dev xz-utils fonts-dejavu-core python3 ca-certificates
                       python3-fonttools brotli)

# CI's format check (scripts/check-format.sh): the clang-format that .clang-format is written for.
MOONWARD_CHECK_PACKAGES=(clang-format-14 git)

# Installs the packages of "$@" that are not installed yet: as root, else through sudo.
install_missing() {
    local missing=() p
    for p in "$@"; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)" = installed ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            as_root=(sudo)
        else
            say "these Debian packages are missing: ${missing[*]}"
            say "install them as root (apt-get install ${missing[*]}) and run this again"
            exit 1
        fi
    fi
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    say "installing ${missing[*]}"
    # A fresh machine has no package lists yet; stale ones show as a failed install.
    if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then "${apt[@]}" update -q || true; fi
    if ! "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"; then
        "${apt[@]}" update -q || true
        "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}" || {
            say "could not install: ${missing[*]}"
            exit 1
        }
    fi
}
