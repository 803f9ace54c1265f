#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, FreeType, SDL2_ttf, Box2D) for WebAssembly
# from their Debian source packages, once, into a cache folder that later builds reuse.
# Prints the install prefix on standard output; everything else goes to standard error.
#
# The cache is $MOONWARD_WEB_CACHE, else ${XDG_CACHE_HOME:-~/.cache}/moonward-web: outside the
# work tree, so every checkout on the machine shares one build, and a lock keeps two builds
# from writing it at once. Delete the folder to build the libraries again.
set -euo pipefail

say() { echo "web-libraries: $*" >&2; }

CACHE="${MOONWARD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/moonward-web}"
# The Debian release whose sources are built, and where to fetch them.
SUITE="${MOONWARD_WEB_SUITE:-bookworm}"
MIRROR="${MOONWARD_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
SECURITY_MIRROR="${MOONWARD_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}"
KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
# Source package, and the folder name its build lands in. Bump RECIPE when a build step changes.
SOURCES=(libsdl2 freetype libsdl2-ttf box2d)
RECIPE=1

mkdir -p "$CACHE"
exec 9>"$CACHE/.lock"
if ! flock -n 9; then
    say "another build holds $CACHE, waiting for it"
    flock 9
fi

PREFIX="$CACHE/prefix"
STAMP="$PREFIX/.built"
if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "recipe $RECIPE $SUITE" ]; then
    echo "$PREFIX"
    exit 0
fi

# A private apt folder with a deb-src entry of our own: the machine's apt sources need none.
APT="$CACHE/apt"
mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/parts"
cat >"$APT/sources.list" <<EOF
deb-src [signed-by=$KEYRING] $MIRROR $SUITE main
deb-src [signed-by=$KEYRING] $MIRROR $SUITE-updates main
deb-src [signed-by=$KEYRING] $SECURITY_MIRROR $SUITE-security main
EOF
apt_private=(apt-get -q -o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/parts"
             -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o APT::Sandbox::User=root)
say "reading the Debian source lists ($SUITE)"
"${apt_private[@]}" update >&2

SRC="$CACHE/src"
BUILD="$CACHE/build"
rm -rf "$SRC" "$BUILD" "$PREFIX"
mkdir -p "$SRC" "$BUILD" "$PREFIX"
for package in "${SOURCES[@]}"; do
    say "fetching the source of $package"
    (cd "$SRC" && "${apt_private[@]}" source "$package" >&2)
done

# The folder apt-get source unpacked a package into (name-version).
source_dir() {
    local found
    found=$(find "$SRC" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
    [ -n "$found" ] || { say "no unpacked source for $1 in $SRC"; exit 1; }
    echo "$found"
}

# MOONWARD_WEB_JOBS caps the parallel jobs on a machine that others share.
jobs="${MOONWARD_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
# Static libraries for the page; no shared builds, tests, samples or documentation.
build() {
    local name=$1 dir=$2
    shift 2
    say "building $name"
    emcmake cmake -S "$dir" -B "$BUILD/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$BUILD/$name" -j "$jobs" >&2
    cmake --install "$BUILD/$name" >&2
}

build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(source_dir freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON
build sdl2_ttf "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
build box2d "$(source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

# Only the installed libraries are kept; the sources and build trees are large.
rm -rf "$SRC" "$BUILD" "$APT/cache"
echo "recipe $RECIPE $SUITE" >"$STAMP"
say "libraries ready in $PREFIX"
echo "$PREFIX"
