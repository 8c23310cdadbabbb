# Shared by run.sh and test.sh: install what is missing, configure and build. Sourced, not run.

# Debian 12 packages: to build and run the program, and to run the test suite.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-noto-cjk
    fonts-wqy-microhei qt6-translations-l10n qt6-speech-dev qt6-declarative-dev)
# (qt6-speech-dev's CMake package needs Qt6QmlIntegration, from qt6-declarative-dev, which
# Debian 12 does not list as its dependency.)
# To read aloud (run.sh, the tests): Qt's speech library and its Speech Dispatcher engine, the
# service and espeak-ng's Mandarin voice.
SPEECH_PACKAGES=(libqt6texttospeech6 qt6-speech-speechd-plugin speech-dispatcher
    speech-dispatcher-espeak-ng)
# To run the test suite; libbenchmark-dev: test.sh builds the benchmarks too (not runs them).
TEST_PACKAGES=(xvfb xauth xdotool x11-utils
    desktop-file-utils appstream binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-win32
    clang libclang-rt-14-dev clang-tidy valgrind strace
    dbus-daemon at-spi2-core python3-pyatspi
    weston qt6-wayland lintian poppler-utils libbenchmark-dev)
# To make the packages (package.sh): dpkg-shlibdeps and dpkg-buildflags.
PACKAGE_PACKAGES=(dpkg-dev)
# To build the Windows program and run it under Wine (with Qt for Windows, see qt_windows_dir):
# the cross compiler and its resource compiler, Qt's host tools, Wine, for the window test the
# clipboard reader and the screenshot tool, and for the Windows packages (package.sh) the zip
# tools and the installer maker; fontTools cuts the print font down to what the program prints.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64
    qt6-base-dev-tools wine64 wine xvfb xauth xdotool x11-utils xclip imagemagick zip unzip nsis
    python3-fonttools)

BUILD_DIR=${QUILLMERE_BUILD_DIR:-build}

say() { printf '%s\n' "$*" >&2; }

# Installs the packages that are not installed yet; nothing when all are there.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$pkg")
    done
    ((${#missing[@]} == 0)) && return 0

    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { say "Missing packages (${missing[*]}) and no sudo to install them."; exit 1; }
        sudo=(sudo -n)
    fi
    say "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures once (again only when asked for other options) and builds what changed.
build_project() {
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD_DIR"
}

# Prints the folder of Qt for Windows as static libraries, for the one-file program:
# QUILLMERE_QT_WINDOWS_STATIC, by default ../shared/qt6-mingw64-static beside this checkout (as
# cmake/windows-static-toolchain.cmake looks for it); fails when there is none.
qt_windows_static_dir() {
    local dir=${QUILLMERE_QT_WINDOWS_STATIC:-../shared/qt6-mingw64-static}
    [[ -f "$dir/lib/cmake/Qt6/qt.toolchain.cmake" ]] || return 1
    (cd "$dir" && pwd)
}

# Prints the folder of Qt for Windows: QUILLMERE_QT_WINDOWS, by default ../shared/qt6-mingw64
# beside this checkout (as cmake/windows-toolchain.cmake looks for it); fails when there is none.
qt_windows_dir() {
    local dir=${QUILLMERE_QT_WINDOWS:-../shared/qt6-mingw64}
    [[ -f "$dir/lib/cmake/Qt6/qt.toolchain.cmake" ]] || return 1
    (cd "$dir" && pwd)
}
