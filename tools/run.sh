#!/usr/bin/env bash
# The main job: installs what the programs need (no test frameworks, no
# benchmarks), builds them in build/, and runs kel_em with the catalogue
# (build/disk/kel.BAB) on the default machine in build/disk, the directory
# mapped as the DOS drive. With a display it opens the window; without one,
# or where no window opens, it plays a short demo, data/main-job.txt,
# which keeps pictures of the catalogue and of the drawing board in build/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
tools/install-deps.sh main
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKEL_WERROR=OFF >/dev/null
cmake --build build -j "$(nproc)"
cd build/disk
kel_em="$top/build/bin/kel_em"

demo() {
  echo "(playing the demo $top/data/main-job.txt headless)"
  status=0
  KEL_EM_DISPLAY=headless KEL_EM_SCRIPT="${KEL_EM_SCRIPT:-$top/data/main-job.txt}" \
    "$kel_em" "$@" || status=$?
  echo "(kel_em ended with status $status; pictures: $top/build/catalogue-start.png, $top/build/catalogue-moved.png and $top/build/drawing-board.png)"
}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ "${KEL_EM_DISPLAY:-window}" != window ]; then
  demo "$@"
  exit 0
fi
# A window was asked for: kel_em says why when none opens there (and ends
# before the machine starts), and the demo is played instead.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
status=0
KEL_EM_DISPLAY=window "$kel_em" "$@" 2> >(tee "$errors" >&2) || status=$?
wait
if [ "$status" = 2 ] && grep -q "KEL_EM_DISPLAY=window: no window could be opened" "$errors"; then
  echo "(no window could be opened on this display, see above)"
  demo "$@"
else
  echo "(kel_em ended with status $status)"
fi
