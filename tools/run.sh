#!/usr/bin/env bash
# The main job: installs what it needs, builds, and runs kel_em on the default
# machine in build/disk, the directory mapped as the DOS drive.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target kel_em
cd build/disk
shot="$top/build/kel_em-screen.png"
KEL_EM_SCREENSHOT="$shot" "$top/build/bin/kel_em" "$@"
echo "(picture of the screen: $shot)"
