#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) on our own sources as BUILD_DIR compiles them, one
# process per core; every finding is an error. Headers are checked where our sources include
# them, and only ours (not Qt's, nor the files moc and uic generate into the build folder).
# Further build folders add the sources only they compile (the Windows build's, the fuzz
# targets'), each checked with its own folder's compile command; a cross compiler's command is
# read as clang reads it for that target, with the cross compiler's C++ headers.
# A file found clean is not checked again while its preprocessed text, its compile command,
# .clang-tidy and clang-tidy stay the same (BUILD_DIR/clang-tidy-clean/ remembers it).
#   scripts/clang-tidy.sh [BUILD_DIR [MORE_BUILD_DIR...]]   (default: build; each must have
#   compile_commands.json)
set -euo pipefail
cd "$(dirname "$0")/.."
(($#)) || set -- build
for build in "$@"; do
    [[ -f "$build/compile_commands.json" ]] \
        || { echo "no $build/compile_commands.json: configure the build first" >&2; exit 1; }
done

exec python3 - "$PWD" "$@" <<'PY'
import concurrent.futures, hashlib, json, os, re, shlex, subprocess, sys, time

root, builds = sys.argv[1], [os.path.realpath(b) for b in sys.argv[2:]]
header_filter = "^" + re.escape(root) + "/(src|tests|bench|fuzz)/"
base = hashlib.sha256()
base.update(subprocess.run(["clang-tidy", "--version"], capture_output=True).stdout)
base.update(open(os.path.join(root, ".clang-tidy"), "rb").read())

# Our C++ sources in the compilation databases (not the Windows build's resource script), each
# with the first build folder that compiles it: the build folders' generated files left out.
entries = {}
for build in builds:
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path.startswith(root + "/") and path.endswith((".cpp", ".c")) \
                and not any(path.startswith(b + "/") for b in builds):
            entries.setdefault(path, (build, entry))

def cross_arguments(entry, cache={}):
    """For a cross compiler's command (x86_64-w64-mingw32-g++-posix ...): clang's target, and
    that compiler's own C++ headers, which clang does not find by itself."""
    compiler = (entry.get("arguments") or shlex.split(entry["command"]))[0]
    match = re.match(r"(\w+-\w+-\w+)-g\+\+", os.path.basename(compiler))
    if not match:
        return []
    if compiler not in cache:
        listing = subprocess.run([compiler, "-E", "-x", "c++", "-", "-v"], input="",
                                 capture_output=True, text=True).stderr
        dirs = re.findall(r"^ (\S+/include/c\+\+\S*)$", listing, flags=re.M)
        cache[compiler] = ["--extra-arg-before=--target=" + match.group(1)] + \
            ["--extra-arg=-isystem" + os.path.normpath(d) for d in dirs]
    return cache[compiler]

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
    build, entry = entries[path]
    key = base.copy()
    key.update(json.dumps(entry, sort_keys=True).encode())
    text = preprocessed(entry)
    marker = None
    if text is not None:
        key.update(text)
        clean_dir = os.path.join(build, "clang-tidy-clean")
        os.makedirs(clean_dir, exist_ok=True)
        marker = os.path.join(clean_dir, key.hexdigest())
        if os.path.exists(marker):
            return path, True, "", True
    result = subprocess.run(["clang-tidy", "-p", build, "--quiet",
                             "--header-filter=" + header_filter] + cross_arguments(entry) + [path],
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
per_build = ", ".join(f"{sum(b == build for b, _ in entries.values())} as "
                      f"{os.path.relpath(build, root)} compiles them" for build in builds)
print(f"clang-tidy: {len(entries)} files ({per_build}; {cached} unchanged since found clean) in "
      f"{seconds:.0f} s; " + (f"findings in {len(failed)}: {' '.join(failed)}" if failed
                              else "no findings"))
sys.exit(1 if failed else 0)
PY
