#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on our own sources as BUILD_DIR compiles them, one
# process per core; every finding is an error. Headers are checked where our sources include
# them, and only ours (not Qt's, nor the files moc and uic generate into the build folder).
# A file found clean is not checked again while its preprocessed text, its compile command,
# .clang-tidy and clang-tidy stay the same (BUILD_DIR/clang-tidy-clean/ remembers it).
#   scripts/clang-tidy.sh [BUILD_DIR]   (default: build; it must have compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f "$build/compile_commands.json" ]] \
    || { echo "no $build/compile_commands.json: configure the build first" >&2; exit 1; }

exec python3 - "$PWD" "$build" <<'PY'
import concurrent.futures, hashlib, json, os, re, shlex, subprocess, sys, time

root, build = sys.argv[1], os.path.realpath(sys.argv[2])
clean_dir = os.path.join(build, "clang-tidy-clean")
os.makedirs(clean_dir, exist_ok=True)
header_filter = "^" + re.escape(root) + "/(src|tests|bench|fuzz)/"
base = hashlib.sha256()
base.update(subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout)
base.update(open(os.path.join(root, ".clang-tidy"), "rb").read())

# Our sources in the compilation database: the build folder's generated files left out.
entries = {}
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root + "/") and not path.startswith(build + "/"):
        entries.setdefault(path, entry)

def preprocessed(entry):
    """The compile command with -E: the text clang-tidy sees, our headers included."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    out, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("-o", "-MT", "-MF", "-MQ"):
            skip = True
        elif arg not in ("-c", "-MD", "-MMD"):
            out.append(arg)
    result = subprocess.run(out + ["-E", "-P", "-C", "-o", "-"], cwd=entry["directory"],
                            capture_output=True)
    return result.stdout if result.returncode == 0 else None

def check(path):
    entry = entries[path]
    key = base.copy()
    key.update(json.dumps(entry, sort_keys=True).encode())
    text = preprocessed(entry)
    marker = None
    if text is not None:
        key.update(text)
        marker = os.path.join(clean_dir, key.hexdigest())
        if os.path.exists(marker):
            return path, True, "", True
    result = subprocess.run(["clang-tidy", "-p", build, "--quiet",
                             "--header-filter=" + header_filter, path],
                            capture_output=True, text=True)
    if result.returncode == 0 and marker:
        open(marker, "w").close()
    return path, result.returncode == 0, result.stdout + result.stderr, False

noise = re.compile(r"^(\d+ warnings?( and \d+ errors?)? generated\.|Suppressed \d+ warnings.*|"
                   r"Use -header-filter.*|Error while processing .*)?$")
start = time.monotonic()
failed, cached = [], 0
with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 1) as pool:
    for path, ok, output, was_cached in pool.map(check, sorted(entries)):
        cached += was_cached
        if not ok:
            failed.append(os.path.relpath(path, root))
            print("\n".join(l for l in output.splitlines() if not noise.match(l)), flush=True)
seconds = time.monotonic() - start
print(f"clang-tidy: {len(entries)} files ({cached} unchanged since found clean) in "
      f"{seconds:.0f} s; " + (f"findings in {len(failed)}: {' '.join(failed)}" if failed
                              else "no findings"))
sys.exit(1 if failed else 0)
PY
