#!/usr/bin/env bash
# kel_em in a window with the catalogue waiting for a key, on an X server of
# its own (Xvfb, its screen memory-mapped into a file with -fbdir):
#  - the CPU that kel_em uses in 5 s of idle catalogue, from /proc/<pid>/stat
#    (target: under 1% of one core);
#  - the time from a key sent by xdotool to the changed picture on the X
#    screen, over 20 presses of Down and Up (target: under 20 ms); it counts
#    xdotool's own start, so it is an upper bound; the figure less the median
#    time xdotool takes to start and ask the server one thing is given too.
# Usage: bench/window/measure.sh [build directory, default build]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
work=$(mktemp -d)
cleanup() {
  [ -n "${kel:-}" ] && kill "$kel" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/fb" "$work/disk"
cp "$build/disk/kel.BAB" "$work/disk/"
# The server writes the free display number it took once it serves clients;
# -noreset keeps it from dropping connections being accepted when its last
# client leaves (xdotool's come and go).
Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -fbdir "$work/fb" -nolisten tcp \
  3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do grep -q . "$work/display" 2>/dev/null && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")"
(cd "$work/disk" && KEL_EM_DISPLAY=window SDL_AUDIODRIVER=dummy exec "$build/bin/kel_em" >/dev/null 2>&1) &
kel=$!
# Only the shown window: the one SDL makes first may be replaced by another.
for _ in $(seq 100); do xdotool search --onlyvisible --name '^kel_em' >/dev/null 2>&1 && break; sleep 0.05; done
window=$(xdotool search --onlyvisible --name '^kel_em' | head -1)
sleep 1  # the catalogue drawn and waiting

python3 - "$kel" "$window" "$work/fb/Xvfb_screen0" <<'PY'
import mmap, os, statistics, subprocess, sys, time
pid, window, fb = sys.argv[1], sys.argv[2], sys.argv[3]
hz = os.sysconf("SC_CLK_TCK")

def cpu_seconds():
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz  # utime, stime

c0, t0 = cpu_seconds(), time.monotonic()
time.sleep(5)
c1, t1 = cpu_seconds(), time.monotonic()
print(f"idle catalogue: {100 * (c1 - c0) / (t1 - t0):.1f}% of one core over {t1 - t0:.1f} s")

with open(fb, "rb") as f:
    screen = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    latencies = []
    for i in range(20):
        before = screen[:]
        start = time.monotonic()
        subprocess.run(["xdotool", "key", "--window", window, "Down" if i % 2 == 0 else "Up"], check=True)
        while screen[:] == before:
            if time.monotonic() - start > 1:
                break
            time.sleep(0.0005)
        latencies.append(1000 * (time.monotonic() - start))
        time.sleep(0.2)
    starts = []
    for _ in range(20):
        start = time.monotonic()
        subprocess.run(["xdotool", "getwindowname", window], check=True, stdout=subprocess.DEVNULL)
        starts.append(1000 * (time.monotonic() - start))
    overhead = statistics.median(starts)
    median = statistics.median(latencies)
    print(f"key to picture: median {median:.1f} ms, max {max(latencies):.1f} ms over "
          f"{len(latencies)} keys, xdotool included")
    print(f"xdotool's own start: median {overhead:.1f} ms; key to picture without it: "
          f"median {median - overhead:.1f} ms, max {max(latencies) - overhead:.1f} ms")
PY
