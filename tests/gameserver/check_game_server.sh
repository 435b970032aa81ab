#!/bin/sh
# The game_server process: refuses to start without a private key, prints its free ports on one
# line, and stops with exit 0 on SIGTERM. Prints what it saw for CTest to check.
server=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$server" > "$tmp/nokey.log" 2>&1
echo "without a key: exit $? $(cat "$tmp/nokey.log")"
printf 'a-key-of-enough-length-0123456789' > "$tmp/open.key"
chmod 644 "$tmp/open.key"
"$server" --ticket-key-file "$tmp/open.key" > "$tmp/open.log" 2>&1
echo "with a readable key: exit $? $(cat "$tmp/open.log")"
chmod 600 "$tmp/open.key"
"$server" --ticket-key-file "$tmp/open.key" > "$tmp/run.log" 2>&1 &
pid=$!
i=0
while [ $i -lt 100 ] && ! grep -q "listening on" "$tmp/run.log"; do i=$((i + 1)); sleep 0.05; done
kill -TERM $pid
wait $pid
echo "after SIGTERM: exit $?"
cat "$tmp/run.log"
