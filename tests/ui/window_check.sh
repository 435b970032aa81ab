#!/usr/bin/env bash
# Opens the game window on a virtual display for 90 frames and expects a clean exit.
set -u
game="$1"
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run not installed; skipping"
  exit 77
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
unset WAYLAND_DISPLAY
xvfb-run -a -s "-screen 0 1024x1024x24" "$game" --frames 90 >"$out" 2>&1
code=$?
cat "$out"
if [ "$code" -ne 0 ]; then echo "game exited with $code"; exit 1; fi
if grep -q "No window" "$out"; then echo "the window did not open"; exit 1; fi
echo "window opened and closed cleanly"
