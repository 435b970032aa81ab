#!/bin/sh
# Starts backend_server and game_server (sharing a fresh ticket key) and two headless players
# on the real clock: Bia waits for an invitation, Ana invites her; both must reach the
# "Rodada 1/4" banner. Prints each side's messages and scenes; non-zero exit on any failure.
# usage: scripts/online_pair.sh [BUILD_DIR]   (default build/release)
set -u
build=${1:-build/release}
tmp=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

# Waits (10 s at most) for a line matching $2 in file $1 and prints it.
wait_line() {
    i=0
    while [ $i -lt 100 ]; do
        line=$(grep -m1 -E "$2" "$1" 2>/dev/null) && { echo "$line"; return 0; }
        i=$((i + 1))
        sleep 0.1
    done
    echo "online_pair: no '$2' in $1:" >&2
    cat "$1" >&2
    return 1
}

umask 077
head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$tmp/ticket.key"

"$build/servers/game/game_server" --ticket-key-file "$tmp/ticket.key" > "$tmp/game.log" 2>&1 &
pids="$pids $!"
listen=$(wait_line "$tmp/game.log" "listening on") || exit 1
tcp=$(echo "$listen" | sed -E 's/.* tcp ([0-9]+) udp ([0-9]+)/\1/')
udp=$(echo "$listen" | sed -E 's/.* tcp ([0-9]+) udp ([0-9]+)/\2/')

"$build/servers/backend/backend_server" --port 0 --db "$tmp/backend.sqlite" --game-server "127.0.0.1:$tcp:$udp" \
    --ticket-key-file "$tmp/ticket.key" > "$tmp/backend.log" 2>&1 &
pids="$pids $!"
backend=$(wait_line "$tmp/backend.log" "listening on http://") || exit 1
url=$(echo "$backend" | sed -E 's/.*listening on (http:\/\/[^ ]+).*/\1/')
echo "backend $url, game server tcp $tcp udp $udp"

BACKEND_URL="$url" "$build/app/online_client" --custom-id online-pair-bia --name Bia --wait-invite --seconds 40 > "$tmp/bia.log" 2>&1 &
bia=$!
biaId=$(wait_line "$tmp/bia.log" "logged in as") || exit 1
biaId=${biaId##* }
wait_line "$tmp/bia.log" "waiting for an invitation" > /dev/null || exit 1
BACKEND_URL="$url" "$build/app/online_client" --custom-id online-pair-ana --name Ana --invite "$biaId" --seconds 40 > "$tmp/ana.log" 2>&1 &
ana=$!
wait $ana; anaExit=$?
wait $bia; biaExit=$?
cat "$tmp/ana.log" "$tmp/bia.log"
echo "-- game server"
cat "$tmp/game.log"
if [ $anaExit -eq 0 ] && [ $biaExit -eq 0 ]; then
    echo "online_pair: both reached Rodada 1/4"
    exit 0
fi
echo "online_pair: FAILED (Ana $anaExit, Bia $biaExit)"
exit 1
