#!/usr/bin/env bash
# Installs what is missing, builds Release and leaves the packages people install in dist/:
#   quillmere_<version>-1_<arch>.deb     the Debian package (CPack over the install rules)
#   Quillmere-<version>-win64.zip        the one-file Windows program and its licences, in one folder
#   Quillmere-<version>-win64-setup.exe  the Windows installer (NSIS), per user
#   Quillmere-<version>-win64-relink.zip the program's objects and link command (Qt's LGPL)
#   SHA256SUMS                           over every other file in dist/
# The Windows files need Qt for Windows as static libraries (QUILLMERE_QT_WINDOWS_STATIC, see
# scripts/common.sh); without it they are left out with one line saying so.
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
if qt_windows=$(qt_windows_static_dir); then
    ensure_packages "${WINDOWS_PACKAGES[@]}"
fi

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

# Compiler flags that keep the places of the folders out of what is built (build folder BUILD):
# no debug information, since the paths it records (the moc output includes our headers by their
# path relative to the build folder) would change the program with the folders' places; any path
# that still gets compiled in names the source folder "." and the build folder "build".
reproducible_flags() { echo "-g0 -ffile-prefix-map=$PWD=. -ffile-prefix-map=$1=build"; }

# The Debian package, built with Debian's hardening flags (and the flags above: it ships no debug
# information either).
deb_package() {
    local build=$PACKAGE_BUILD_DIR/deb
    fresh_build "$build"
    build=$(cd "$build" && pwd)
    local -x DEB_BUILD_MAINT_OPTIONS=hardening=+all
    local cxxflags ldflags
    cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
    cxxflags+=" $(reproducible_flags "$build")"
    ldflags=$(dpkg-buildflags --get LDFLAGS)

    say "== Debian package ($build)"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLMERE_BUILD_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
        -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
    cmake --build "$build" -j2 >/dev/null
    rm -rf "$build/packages"
    (cd "$build" && cpack -G DEB >/dev/null)
    cp "$build"/packages/*.deb "$DIST_DIR/"
}

# The one-file Windows program, built with Qt for Windows as static libraries, reproducible like
# the Debian package (Qt's folder, for its headers, named "qt"). The linker stamps no time into
# the program's header; strip, which the install rules run on it, stamps SOURCE_DATE_EPOCH there.
windows_build() {
    local build=$1
    local cxxflags
    cxxflags="$(reproducible_flags "$build") -ffile-prefix-map=$qt_windows=qt"
    cmake -S . -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-static-toolchain.cmake" \
        -DQUILLMERE_QT_WINDOWS_STATIC="$qt_windows" -DCMAKE_BUILD_TYPE=Release \
        -DQUILLMERE_BUILD_TESTS=OFF \
        -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="-Wl,--no-insert-timestamp" >/dev/null
    cmake --build "$build" -j2 >/dev/null
}

# Writes the NSIS macros that install and remove the deploy folder's files, one by one and in a
# fixed order (makensis' own `File /r` follows the order of the file system).
nsis_file_list() {
    local deploy=$1 dir file
    [[ -z "$(cd "$deploy" && find . -name '*[^A-Za-z0-9._/+-]*')" ]] \
        || { say "A file name in $deploy that the installer script cannot hold as it is"; return 1; }
    echo '!macro InstallDeployFiles'
    while IFS= read -r dir; do
        echo "    SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
        (cd "$deploy/${dir:-.}" && find . -maxdepth 1 -type f -printf '%P\n' | sort) \
            | while IFS= read -r file; do echo "    File \"\${DEPLOY_DIR}/${dir:+$dir/}$file\""; done
    done < <(cd "$deploy" && find . -type d -printf '%P\n' | sort)
    echo '!macroend'
    echo '!macro RemoveDeployFiles'
    (cd "$deploy" && find . -type f -printf '%P\n' | sort) \
        | while IFS= read -r file; do echo "    Delete \"\$INSTDIR\\${file//\//\\}\""; done
    # Folders deepest first, each only when empty.
    (cd "$deploy" && find . -mindepth 1 -type d -printf '%P\n' | sort -r) \
        | while IFS= read -r dir; do echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""; done
    echo '!macroend'
}

# Zips FOLDER (inside the current folder) as ZIP: members in sorted order, with no extra fields
# (owners, Unix times) and no folder entries; their times are the files' (SOURCE_DATE_EPOCH).
reproducible_zip() { find "$1" | sort | zip -q -X -D -@ "$2"; }

# The Windows zip and installer, from what `cmake --install` puts in a folder (the program and its
# licences), and the relink kit. Every file gets SOURCE_DATE_EPOCH as its time, which the zips and
# the installer store.
windows_packages() {
    if [[ -z "${qt_windows:-}" ]]; then
        say "== Windows packages: skipped, no Qt for Windows as static libraries found" \
            "(set QUILLMERE_QT_WINDOWS_STATIC to its folder)"
        return 0
    fi
    local build=$PACKAGE_BUILD_DIR/windows
    fresh_build "$build"
    build=$(cd "$build" && pwd)
    say "== Windows zip and installer ($build, Qt for Windows in $qt_windows)"
    windows_build "$build"

    local version name
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    name=Quillmere-$version-win64
    local stage=$build/stage
    rm -rf "$stage"
    cmake --install "$build" --prefix "$stage/$name" >/dev/null
    tools/make_relink_kit.sh "$build" "$qt_windows" "$stage/$name-relink"
    find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

    local dist
    dist=$(cd "$DIST_DIR" && pwd)
    (cd "$stage" && reproducible_zip "$name" "$dist/$name.zip")
    (cd "$stage" && reproducible_zip "$name-relink" "$dist/$name-relink.zip")

    nsis_file_list "$stage/$name" >"$build/deploy_files.nsh"
    makensis -V2 -WX -INPUTCHARSET UTF8 -DDEPLOY_DIR="$stage/$name" \
        -DFILE_LIST="$build/deploy_files.nsh" -DOUTFILE="$dist/$name-setup.exe" "$build/installer.nsi"
}

rm -rf "$DIST_DIR"
mkdir -p "$DIST_DIR"
deb_package
windows_packages

(cd "$DIST_DIR" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | sort \
    | xargs -d '\n' sha256sum -- >SHA256SUMS)
say "== Packages in $DIST_DIR:"
cat "$DIST_DIR/SHA256SUMS"
