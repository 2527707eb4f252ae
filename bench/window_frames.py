#!/usr/bin/env python3
"""Busy time per frame of the game in a window, for each renderer and window size.

The game runs in a real window on a virtual X display (Xvfb), paced as a player's game is, from
start-up through the main menu and the map into the breakfast (the busiest level to draw): its
intro board, the morning, the girl jumping out of bed and going to the bathroom mirror, with a
finger circling over the screen. Every frame's busy time is the wall time from taking its input to
having shown it (the game's BRINDLEWOOD_FRAME_TIMES log), without the wait for the next frame; the
level's frames are summed up. A window holds 30 fps when its frames stay inside 33.3 ms.

Renderers: SDL's software renderer and its OpenGL one (on this machine Mesa's llvmpipe, itself
drawing in software on the processor's cores).

    python3 bench/window_frames.py --game build/brindlewood [--sizes 960x640,1920x1080,2560x1440]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

# From start-up to the breakfast's first frame, then the level under way, as the end-to-end
# scripts play it.
SCRIPT = """wait 7.5
tap @Play
wait 3.5
tap @btn1
wait 1
wait 18.5
tap @girl
wait 0.9
drag 300 200 700 200 30
drag 700 200 700 450 30
drag 700 450 300 450 30
drag 300 450 300 200 30
wait 1
"""
LEVEL_STARTS = 12.5  # game time (s) of the breakfast's first frame
FRAME_BUDGET_MS = 1000.0 / 30.0


def start_display(width, height):
    """A virtual screen big enough for every window; its display name."""
    if not shutil.which("Xvfb"):
        sys.exit("window_frames: Xvfb is missing (bash tools/install-deps.sh installs it)")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
         "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("window_frames: Xvfb did not start")
    return server, ":" + number


def run_window(game, display, renderer, size, workdir):
    times_path = os.path.join(workdir, "times-%s-%s.txt" % (renderer, size))
    script_path = os.path.join(workdir, "script.txt")
    with open(script_path, "w") as script:
        script.write(SCRIPT)
    env = dict(os.environ, DISPLAY=display, SDL_RENDER_DRIVER=renderer, SDL_AUDIODRIVER="dummy",
               BRINDLEWOOD_FRAME_TIMES=times_path)
    env.pop("SDL_VIDEODRIVER", None)
    data_dir = tempfile.mkdtemp(dir=workdir)
    done = subprocess.run([game, "--size", size, "--seed", "7", "--data-dir", data_dir,
                           "--ads", "test", "--script", script_path], env=env,
                          capture_output=True, text=True, timeout=600)
    if done.returncode != 0:
        sys.exit("window_frames: the %s run at %s failed (%d): %s" %
                 (renderer, size, done.returncode, done.stderr[-2000:]))
    used = re.search(r"draws with SDL's (\S+) renderer", done.stderr)
    used = used.group(1) if used else "?"
    if used != renderer:
        sys.exit("window_frames: asked for the %s renderer, the window drew with %s" %
                 (renderer, used))
    busy = []
    with open(times_path) as times:
        for line in times:
            game_time, milliseconds = line.split()
            if float(game_time) >= LEVEL_STARTS:
                busy.append(float(milliseconds))
    if not busy:
        sys.exit("window_frames: no frames of the level were logged")
    return busy


def summary(busy):
    ordered = sorted(busy)
    p95 = ordered[min(len(ordered) - 1, int(round(0.95 * (len(ordered) - 1))))]
    over = sum(1 for b in busy if b > FRAME_BUDGET_MS)
    return {"frames": len(busy), "mean": statistics.fmean(busy),
            "median": statistics.median(busy), "p95": p95, "max": ordered[-1],
            "over": 100.0 * over / len(busy)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default="build/brindlewood")
    parser.add_argument("--sizes", default="960x640,1920x1080,2560x1440")
    parser.add_argument("--renderers", default="software,opengl")
    args = parser.parse_args()
    sizes = args.sizes.split(",")
    widest = max(int(s.split("x")[0]) for s in sizes)
    tallest = max(int(s.split("x")[1]) for s in sizes)
    server, display = start_display(widest, tallest)
    try:
        with tempfile.TemporaryDirectory() as workdir:
            print("| renderer | window | frames | mean ms | median ms | p95 ms | max ms |"
                  " over 33 ms |")
            print("|---|---|---:|---:|---:|---:|---:|---:|")
            for renderer in args.renderers.split(","):
                for size in sizes:
                    s = summary(run_window(args.game, display, renderer, size, workdir))
                    print("| %s | %s | %d | %.1f | %.1f | %.1f | %.1f | %.1f %% |" %
                          (renderer, size.replace("x", " × "), s["frames"], s["mean"],
                           s["median"], s["p95"], s["max"], s["over"]), flush=True)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
