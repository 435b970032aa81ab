#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, ASan and UBSan) and runs each for SECONDS seconds
# (default 60) on its corpus in build/fuzz/fuzz/corpus/<name>/, seeded from the shipped assets.
# Every target runs; a crash fails the script at the end and leaves its input in
# build/fuzz/crash-<name>-*. Each run's output: build/fuzz/fuzz/<name>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" ./scripts/install-deps.sh
cmake --preset fuzz
cmake --build --preset fuzz
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build/fuzz
failed=()
for f in fuzz/*_fuzzer; do
  name="$(basename "$f" _fuzzer)"
  echo "== $name (${seconds} s)"
  log="fuzz/$name.log"
  status=0
  "./$f" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="./crash-$name-" "fuzz/corpus/$name" > "$log" 2>&1 || status=$?
  grep -E "stat::(number_of_executed_units|peak_rss_mb)" "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -m1 -A20 -E "ERROR|runtime error" "$log" >&2 || tail -n 40 "$log" >&2
    echo "$name: the fuzzer stopped with status $status (input in build/fuzz/crash-$name-*)" >&2
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Crashes found by: ${failed[*]}" >&2
  exit 1
fi
echo "All fuzz targets ran ${seconds} s without a crash."
