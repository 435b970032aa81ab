#!/usr/bin/env bash
# Installs what is missing, builds the release benchmarks and runs every one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
EXTRA_PACKAGES="libbenchmark-dev" ./scripts/install-deps.sh
cmake --preset bench
cmake --build --preset bench
for b in build/bench/bench/*_bench; do
  echo "== $b"
  "$b" "$@"
done
