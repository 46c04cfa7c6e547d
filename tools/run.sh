#!/usr/bin/env bash
# The main job: installs what it needs, builds, and runs kel_em with the
# catalogue (build/disk/kel.BAB) on the default machine in build/disk, the
# directory mapped as the DOS drive. With a display it opens the window; without
# one it plays a short demo, tools/scripts/main-job.txt, which keeps pictures of
# the catalogue in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
cd build/disk
headless=1
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${KEL_EM_DISPLAY:-window}" = window ]; then
  headless=0
fi
if [ "$headless" = 1 ]; then
  export KEL_EM_DISPLAY=headless
  export KEL_EM_SCRIPT="${KEL_EM_SCRIPT:-$top/tools/scripts/main-job.txt}"
fi
status=0
"$top/build/bin/kel_em" "$@" || status=$?
if [ "$headless" = 1 ]; then
  echo "(kel_em ended with status $status; pictures of the catalogue: $top/build/catalogue-start.png and $top/build/catalogue-moved.png)"
else
  echo "(kel_em ended with status $status)"
fi
