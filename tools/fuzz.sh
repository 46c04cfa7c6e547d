#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz/ with clang (ASan and UBSan)
# in build-fuzz/ and runs each for FUZZ_SECONDS seconds of wall time
# (default 20), from a copy of its corpus in tests/fuzz/corpus/, as many at
# once as there are processors. A crash, a sanitizer's report, a timeout or
# running out of memory fails the run; the input that did it is kept in
# build-fuzz/artifacts/. Each harness's executions and executions per second
# are printed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${FUZZ_SECONDS:-20}
jobs=$(nproc)
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DKEL_FUZZ=ON -DCMAKE_BUILD_TYPE=None \
  "-DCMAKE_CXX_FLAGS=-O1 -g1" >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzzers
mkdir -p build-fuzz/artifacts
# One harness: its log in build-fuzz/<harness>.log, and in
# build-fuzz/<harness>.failed 1 if it failed, else 0.
fuzz_one() {
  local harness=$1 corpus=$2 work log
  work=$(mktemp -d)
  cp "$corpus"/* "$work"/
  log="build-fuzz/$harness.log"
  local failed=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/bin/$harness" "$work" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$harness-" >"$log" 2>&1 || failed=1
  rm -rf "$work"
  echo "$failed" >"build-fuzz/$harness.failed"
}

status=0
harnesses=()
for corpus in tests/fuzz/corpus/*/; do
  harness=$(basename "$corpus")
  # At most one harness a processor at a time.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$harness" "$corpus" &
  harnesses+=("$harness")
done
wait
for harness in "${harnesses[@]}"; do
  log="build-fuzz/$harness.log"
  if [ "$(cat "build-fuzz/$harness.failed" 2>/dev/null)" != 0 ]; then
    echo "fuzz: $harness failed (its log: $log)" >&2
    tail -30 "$log" >&2
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "fuzz: $harness: ${runs:-0} inputs in ${seconds} s, ${rate:-0} a second"
done
exit "$status"
