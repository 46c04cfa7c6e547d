#!/usr/bin/env bash
# The README's pictures, made again from a headless run of the build's own
# kel_em on its own disk, so that they show what the build shows: the
# catalogue as it first appears, and the drawing board after a few strokes
# of the light pen. Usage: tools/docs-pictures.sh [BUILD_DIR] (default
# build; tools/run.sh makes it). The pictures go into docs/images/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
kel_em="$build/bin/kel_em"
[ -x "$kel_em" ] && [ -f "$build/disk/kel.BAB" ] || {
  echo "docs-pictures: no kel_em and disk in $build (build it first: tools/run.sh)" >&2
  exit 1
}
images="$top/docs/images"
mkdir -p "$images"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs kel_em headless on the virtual clock, so that the pictures are the
# same on every run; the printer's file is kept out of the disk.
run() {
  KEL_EM_CONFIG= KEL_EM_DISPLAY=headless KEL_EM_CLOCK=virtual KEL_EM_ADAPTER=vga \
    KEL_EM_DRIVE="$build/disk" KEL_EM_LPT1="$work/lpt1.prn" KEL_EM_SCRIPT="$1" \
    "$kel_em" >/dev/null
}

cat > "$work/catalogue.txt" <<END
sync
shot $work/catalogue.png
key Esc
END
run "$work/catalogue.txt"

# Opreste, the drawing board: a house in red (the swatch of colour 1 on the
# palette row, row 22, at column 4 + 2 x 1), then in blue (colour 4) a
# point and a circle round it through the pen ("c"). The pen is left still
# for 3 seconds, so that its pointer has left the picture.
cat > "$work/board.txt" <<END
sync
key Down
key Space
key Enter
sync
mouse 52 180
click left
wait 0.5
mouse 60 150
press left
wait 0.3
mouse 60 90
wait 0.3
mouse 110 50
wait 0.3
mouse 160 90
wait 0.3
mouse 160 150
wait 0.3
mouse 60 150
wait 0.3
release left
wait 0.5
mouse 100 180
click left
wait 0.5
mouse 240 70
click left
wait 0.3
mouse 240 40
wait 0.3
key c
wait 3
sync
shot $work/drawing-board.png
key Esc
END
run "$work/board.txt"

cp "$work/catalogue.png" "$work/drawing-board.png" "$images/"
echo "docs-pictures: $images/catalogue.png and $images/drawing-board.png"
