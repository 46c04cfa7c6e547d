#!/usr/bin/env bash
# Two builds of kel_em side by side in a window with the catalogue waiting
# for a key, each on an X server of its own (Xvfb, its screen memory-mapped
# into a file with -fbdir), in interleaved rounds so that the machine's other
# load falls on both alike:
#  - the CPU that kel_em uses (all its threads, utime+stime from
#    /proc/<pid>/stat) over 10 s of idle catalogue, once it has settled
#    (target: under 1% of one core);
#  - the time from a key sent by xdotool to the changed picture on the X
#    screen, over 20 presses of Down and Up (target: under 20 ms). The clock
#    starts as xdotool is started and the screen is watched while it runs, so
#    xdotool's own start is counted; its median, timed on a request that
#    sends nothing, is given beside it.
# Both builds run the catalogue disk of the second one (build/disk), so that
# only kel_em differs; the first needs nothing but bin/kel_em, e.g. main's
# HEAD built into a separate directory:
#   git worktree add --detach /tmp/main-head main
#   cmake -S /tmp/main-head -B /tmp/main-head/build -DCMAKE_BUILD_TYPE=Release
#   cmake --build /tmp/main-head/build --target kel_em
# Usage: bench/window/compare.sh OLD_BUILD NEW_BUILD [ROUNDS, default 3]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD [ROUNDS]" >&2; exit 2; }
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
rounds=${3:-3}
exec python3 - "$old" "$new" "$rounds" <<'PY'
import mmap, os, shutil, statistics, subprocess, sys, tempfile, time

old, new, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
hz = os.sysconf("SC_CLK_TCK")
SETTLE_S = 3     # the catalogue drawn, the frame event stopped
MEASURE_S = 10
KEYS = 20


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz  # utime, stime


def wait_for(check, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if check():
            return True
        time.sleep(0.05)
    return False


def one_run(build, work):
    fb = os.path.join(work, "fb")
    disk = os.path.join(work, "disk")
    os.makedirs(fb)
    os.makedirs(disk)
    shutil.copy(os.path.join(new, "disk", "kel.BAB"), disk)
    # -displayfd: the server takes a free display number and writes it once
    # it serves clients; -noreset keeps it from dropping connections being
    # accepted when its last client (xdotool's come and go) leaves.
    ready_r, ready_w = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(ready_w), "-noreset", "-screen", "0", "800x600x24",
         "-fbdir", fb, "-nolisten", "tcp"],
        pass_fds=(ready_w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(ready_w)
    kel = None
    try:
        number = os.read(ready_r, 16).decode().strip()
        os.close(ready_r)
        env = dict(os.environ, DISPLAY=":" + number, KEL_EM_DISPLAY="window",
                   SDL_AUDIODRIVER="dummy")
        kel = subprocess.Popen([os.path.join(build, "bin", "kel_em")], cwd=disk, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def xdotool(*args, **kw):
            return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                                  **kw)

        # Only the shown window: the one SDL makes first may be replaced.
        window = ""

        def found():
            nonlocal window
            window = xdotool("search", "--onlyvisible", "--name", "^kel_em").stdout.split()
            window = window[0] if window else ""
            return window != ""

        if not wait_for(found, 10):
            raise RuntimeError(f"{build}: no window")
        time.sleep(SETTLE_S)
        c0, t0 = cpu_seconds(kel.pid), time.monotonic()
        time.sleep(MEASURE_S)
        c1, t1 = cpu_seconds(kel.pid), time.monotonic()
        cpu = 100 * (c1 - c0) / (t1 - t0)

        with open(os.path.join(fb, "Xvfb_screen0"), "rb") as f:
            screen = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
            latencies = []
            for i in range(KEYS):
                before = screen[:]
                start = time.monotonic()
                key = subprocess.Popen(
                    ["xdotool", "key", "--window", window, "Down" if i % 2 == 0 else "Up"],
                    env=env)
                while screen[:] == before and time.monotonic() - start < 1:
                    time.sleep(0.0005)
                latencies.append(1000 * (time.monotonic() - start))
                key.wait()
                time.sleep(0.25)
            screen.close()
        starts = []
        for _ in range(10):
            start = time.monotonic()
            xdotool("getwindowname", window)
            starts.append(1000 * (time.monotonic() - start))
        return cpu, latencies, statistics.median(starts)
    finally:
        if kel is not None:
            kel.terminate()
            kel.wait()
        xvfb.terminate()
        xvfb.wait()


results = {"old": [], "new": []}
for r in range(rounds):
    for name, build in (("old", old), ("new", new)):
        work = tempfile.mkdtemp()
        try:
            cpu, lat, xdo = one_run(build, work)
        finally:
            shutil.rmtree(work, ignore_errors=True)
        results[name].append((cpu, lat, xdo))
        print(f"round {r + 1} {name}: idle {cpu:.2f}% of one core; key to picture median "
              f"{statistics.median(lat):.1f} ms, max {max(lat):.1f} ms "
              f"(xdotool's start {xdo:.1f} ms)", flush=True)

print()
for name, build in (("old", old), ("new", new)):
    runs = results[name]
    cpus = [c for c, _, _ in runs]
    lats = [x for _, lat, _ in runs for x in lat]
    xdo = statistics.median(x for _, _, x in runs)
    print(f"{name} ({build}): idle catalogue {statistics.mean(cpus):.2f}% of one core "
          f"(rounds {', '.join(f'{c:.2f}' for c in cpus)}); key to picture median "
          f"{statistics.median(lats):.1f} ms, max {max(lats):.1f} ms over {len(lats)} keys, "
          f"xdotool's start ({xdo:.1f} ms) included")
PY
