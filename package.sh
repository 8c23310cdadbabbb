#!/usr/bin/env bash
# Installs what is missing, builds Release and leaves the packages people install in dist/:
#   quillmere_<version>-1_<arch>.deb   the Debian package (CPack over the install rules)
#   SHA256SUMS                         over every other file in dist/
# Each kind of package is made by one function below, in a build folder of its own under
# build-package/. The same commit gives the same bytes wherever it is packaged: every time inside
# is SOURCE_DATE_EPOCH (the commit's time unless already set) and no build path gets in.
# QUILLMERE_PACKAGE_BUILD_DIR and QUILLMERE_DIST_DIR choose other folders.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

PACKAGE_BUILD_DIR=${QUILLMERE_PACKAGE_BUILD_DIR:-build-package}
DIST_DIR=${QUILLMERE_DIST_DIR:-dist}

ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        say "No git history to date the packages by: set SOURCE_DATE_EPOCH (seconds since 1970)."
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
# Files and folders the build makes get the same modes for everyone; dates and sorting in the
# tools' output do not follow the caller's locale or time zone.
umask 022
export LC_ALL=C.UTF-8 TZ=UTC

# Empties a build folder made for another SOURCE_DATE_EPOCH: the times it puts into generated
# files (rcc's resource dates) are not a dependency the build tools see.
fresh_build() {
    local stamp="$1/source-date-epoch"
    if [[ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]]; then
        rm -rf "$1"
        mkdir -p "$1"
        echo "$SOURCE_DATE_EPOCH" >"$stamp"
    fi
}

# The Debian package, built with Debian's hardening flags but without debug information: the
# package ships none, and the paths it records (the moc output includes our headers by their path
# relative to the build folder) would change the program's build id with the folders' places.
# Any path that still gets compiled in names the source folder "." and the build folder "build".
deb_package() {
    local build=$PACKAGE_BUILD_DIR/deb
    fresh_build "$build"
    build=$(cd "$build" && pwd)
    local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
    local cxxflags ldflags
    cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    cxxflags+=" -g0 -ffile-prefix-map=$PWD=. -ffile-prefix-map=$build=build"
    ldflags=$(dpkg-buildflags --get LDFLAGS)

    say "== Debian package ($build)"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_BUILD_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
    cmake --build "$build" -j2 >/dev/null
    rm -rf "$build/packages"
    (cd "$build" && cpack -G DEB >/dev/null)
    cp "$build"/packages/*.deb "$DIST_DIR/"
}

rm -rf "$DIST_DIR"
mkdir -p "$DIST_DIR"
deb_package

(cd "$DIST_DIR" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | sort \
    | xargs -d '\n' sha256sum -- >SHA256SUMS)
say "== Packages in $DIST_DIR:"
cat "$DIST_DIR/SHA256SUMS"
