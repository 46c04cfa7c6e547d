#!/usr/bin/env bash
# The main job: installs what it needs, builds, and runs kel_em on the default
# machine in build/disk, the directory mapped as the DOS drive. Headless, it
# plays tools/scripts/main-job.txt and keeps a picture of the screen in
# build/kel_em-screen.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
cd build/disk
export KEL_EM_SCRIPT="${KEL_EM_SCRIPT:-$top/tools/scripts/main-job.txt}"
status=0
"$top/build/bin/kel_em" "$@" || status=$?
echo "(kel_em ended with status $status; picture of the screen: $top/build/kel_em-screen.png)"
