#!/usr/bin/env bash
# A plain build on a clean clone, as on a machine without the test packages:
# the committed sources cloned into a temporary directory, configured with
# BUILD_TESTING off and GoogleTest and Google Benchmark out of reach, built,
# then installed into a temporary prefix and checked there by
# tests/packaging/install_test.sh. It builds everything once (minutes), so
# it is not part of tools/test.sh.
# Usage: tools/check-plain-build.sh [jobs, default 4]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${1:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$top" "$work/clone"
git -C "$work/clone" checkout -q "$(git -C "$top" rev-parse HEAD)"
cmake -S "$work/clone" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$work/build" -j "$jobs" >/dev/null
version=$(sed -n 's/^project(kel_em VERSION \([0-9.]*\).*/\1/p' "$work/clone/CMakeLists.txt")
"$work/clone/tests/packaging/install_test.sh" "$work/build" "$work/clone" "$version"
echo "plain build: a clean clone of $(git -C "$top" rev-parse --short HEAD) builds and installs without the test packages"
