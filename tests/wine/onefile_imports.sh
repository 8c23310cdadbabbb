#!/usr/bin/env bash
# The one-file program imports only Windows' own DLLs: Qt, its plugins and the compiler's runtime
# are linked in, so no DLL has to ship beside it.
#   onefile_imports.sh OBJDUMP PROGRAM
set -euo pipefail
objdump=$1 program=$2

# DLLs every Windows 10 and 11 has in its system folder (API sets included).
system_dll='^(advapi32|authz|comdlg32|d3d9|d3d11|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt'
system_dll+='|netapi32|ole32|oleaut32|sapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version'
system_dll+='|winmm|winspool\.drv|ws2_32|wtsapi32|api-ms-win-[a-z0-9-]+)(\.dll)?$'

imports=$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p')
[[ -n "$imports" ]] || { echo "FAIL: no imports read from $program" >&2; exit 1; }
others=$(grep -viE "$system_dll" <<<"$imports" || true)
[[ -z "$others" ]] || { echo "FAIL: imports DLLs that are not Windows' own:"$'\n'"$others" >&2; exit 1; }
echo "PASS: imports only Windows' own DLLs: $(tr '\n' ' ' <<<"$imports")"
