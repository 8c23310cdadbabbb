#!/usr/bin/env bash
# Runs a test program against a Speech Dispatcher of its own: a private configuration with the
# espeak-ng module only, libao's null driver as the sound output (no sound card needed), every
# request logged (level 5), and a socket of its own handed over in SPEECHD_ADDRESS. The program
# finds the daemon's log in SPEECHD_TEST_LOG. SPEECHD_LOG_LEVEL sets another log level (1-5);
# SPEECHD_ESPEAK_MAX_RATE the words a minute of espeak-ng's fastest rate (it plays in real time
# even into no sound card: a test that reads much reads fast); SPEECHD_MODULE=dummy gives it
# Speech Dispatcher's dummy synthesizer instead, which has no Mandarin voice.
#   speechd_run.sh PROGRAM [ARGS...]
set -euo pipefail

command -v speech-dispatcher >/dev/null || {
    echo "speech-dispatcher is not installed (scripts/common.sh installs it)" >&2
    exit 1
}

work=$(mktemp -d)
daemon=""
finish() {
    if [[ -n "$daemon" ]]; then
        kill "$daemon" 2>/dev/null || true
        wait "$daemon" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/conf/modules" "$work/log" "$work/home"
cat >"$work/conf/speechd.conf" <<CONF
LogLevel ${SPEECHD_LOG_LEVEL:-5}
AudioOutputMethod "libao"
AddModule "${SPEECHD_MODULE:-espeak-ng}" "sd_${SPEECHD_MODULE:-espeak-ng}" "${SPEECHD_MODULE:-espeak-ng}.conf"
DefaultModule ${SPEECHD_MODULE:-espeak-ng}
CONF
if [[ -n "${SPEECHD_ESPEAK_MAX_RATE:-}" ]]; then
    printf 'EspeakMaxRate %s\n' "$SPEECHD_ESPEAK_MAX_RATE" >"$work/conf/modules/espeak-ng.conf"
else
    : >"$work/conf/modules/espeak-ng.conf"
fi
: >"$work/conf/modules/dummy.conf"
printf 'default_driver=null\n' >"$work/home/.libao"

socket="$work/speechd.sock"
HOME="$work/home" speech-dispatcher -s -C "$work/conf" -c unix_socket -S "$socket" \
    -L "$work/log" -t 600 >"$work/daemon.out" 2>&1 &
daemon=$!
for _ in $(seq 200); do
    [[ -S "$socket" ]] && break
    kill -0 "$daemon" 2>/dev/null || { cat "$work/daemon.out" >&2; exit 1; }
    sleep 0.05
done
[[ -S "$socket" ]] || { echo "speech-dispatcher made no socket within 10 s" >&2; exit 1; }

# Under AddressSanitizer: libspeechd reads the voice list (thousands of espeak-ng voices) with
# strstr over the rest of the reply, and the sanitizer's strstr check measures that whole string
# at every call, which makes the first use take many minutes. Our code calls no strstr.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_strstr=0"
export SPEECHD_ADDRESS="unix_socket:$socket"
export SPEECHD_TEST_LOG="$work/log/speech-dispatcher.log"
status=0
"$@" || status=$?
exit "$status"
