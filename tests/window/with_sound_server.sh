#!/usr/bin/env bash
# Runs a command on a computer with a sound device: a private PulseAudio server, in a runtime
# folder of its own, whose one output is a null sink. Nothing is heard, and the user's own sound
# server, if any, is not touched.
# Usage: with_sound_server.sh COMMAND...
set -uo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime HOME=$runtime PULSE_SERVER=unix:$runtime/pulse/native
pulseaudio --daemonize=no --no-cpu-limit --disable-shm=yes --exit-idle-time=-1 -n \
    --load=module-null-sink --load=module-native-protocol-unix --log-target=file:"$runtime/log" &
server=$!
for _ in $(seq 100); do
    [ -S "$runtime/pulse/native" ] && break
    sleep 0.1
done
if [ ! -S "$runtime/pulse/native" ]; then
    echo "with_sound_server: the sound server did not start" >&2
    cat "$runtime/log" >&2
    exit 1
fi
"$@"
