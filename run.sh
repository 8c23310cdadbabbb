#!/usr/bin/env bash
# Installs what is missing, builds, and opens the Quillmere window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${SPEECH_PACKAGES[@]}"
build_project

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    say "No display to open the window on: run ./run.sh in a desktop session (or set DISPLAY)."
    exit 1
fi
exec "$BUILD_DIR/quillmere"
