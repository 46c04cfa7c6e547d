#!/usr/bin/env bash
# The test command: installs what it needs, checks the formatting, the
# layers' include rules and the documentation's links, then builds and runs
# every test twice: optimised, with the fast paths and the DOS build's tests
# in DOSBox, and with AddressSanitizer and UndefinedBehaviorSanitizer (where
# any report fails the run) without the fast paths, so that the inline
# accesses and the calls through the backend check each other on every test
# (the DOSBox tests run in the first build only, their programs being the
# same in both; the fuzzers run the fast paths under the sanitizers). The
# tests of the disk's programs run once with their native builds and once
# with their DOS builds on the machine's processor. It runs the host's and
# the client's tests again with interrupts at every access (as on a real
# PC), runs the fuzzers for a bounded time, then checks that api/, host/ and
# client/ build for 16-bit real mode. Every build is in a directory of its
# own (build-test, build-sanitize, build-fuzz), none in build/, which is the
# main job's (tools/run.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/install-deps.sh all
jobs=$(nproc)

echo "== source checks =="
tools/check-format.sh
tools/check-includes.sh
tools/check-doc-links.sh

build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DKEL_WERROR=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "== optimised build =="
build_and_test build-test -DCMAKE_BUILD_TYPE=Release
echo "== sanitizer build, without the fast paths =="
# Without the benchmarks and the DOSBox tests, at -O1 with line tables only:
# the sanitizers' reports keep their stack traces, and the build takes half
# the time. The DOS programs are built: the processor that runs them is
# checked by the sanitizers too.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build_and_test build-sanitize -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" \
  -DKEL_SANITIZE=ON -DKEL_BENCHMARKS=OFF -DKEL_DOSBOX_TESTS=OFF -DKEL_FAST_PATHS=OFF
echo "== host and client tests with interrupts at every port and memory access =="
KEL_EM_INTERRUPTS=anywhere ctest --test-dir build-test -L programs --output-on-failure -j "$jobs"
echo "== the fuzzers, each for a bounded time =="
tools/fuzz.sh
echo "== 16-bit real-mode build of api/, host/ and client/ =="
tools/check-portability.sh
