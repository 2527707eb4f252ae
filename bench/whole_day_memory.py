#!/usr/bin/env python3
"""Peak resident memory over the whole day, and the program's start-up as a player's process sees
it.

The whole day: the headless game from start-up through the main menu and the map into the
breakfast, then every level in turn as its own end-to-end script plays it (each hands over to the
next), through the first date's photo to the main menu, with the scripts' screenshots taken (so
the frames they look at are drawn). The peak resident set is the kernel's count for the finished
process (its largest resident set while it ran); the resident set as each level begins is read from
the running process, and sampled every 5 ms.

Start-up: the headless program started from nothing until it has written its first frame as a
picture (`shot`), a few times; the fastest and the median are reported.

    python3 bench/whole_day_memory.py --game build/brindlewood [--runs 5] [--size 1920x1280]

With --size the day is drawn offscreen at that frame size: 1920 x 1280 (twice the design size)
draws it with the sharp pictures, as a big phone does.
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from wholeday_e2e import StoryGame, play_day, story_route  # noqa: E402


def resident_kib(pid, field):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


class Sampler(threading.Thread):
    """The resident set of the running game every few milliseconds; its largest sample."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid = pid
        self.largest = 0
        self.stopping = threading.Event()

    def run(self):
        while not self.stopping.wait(0.005):
            try:
                self.largest = max(self.largest, resident_kib(self.pid, "VmRSS"))
            except OSError:
                return


def whole_day(game_path, size=None):
    """Plays the day as the whole-day test does; the resident set as each level begins."""
    started = time.monotonic()
    game = StoryGame(game_path, story_route(), extra=("--size", size) if size else ())
    sampler = Sampler(game.proc.pid)
    sampler.start()
    shots = tempfile.mkdtemp(prefix="brindlewood-bench-shots-")
    per_level = []
    play_day(game, shots,
             lambda number, name: per_level.append((name, resident_kib(game.proc.pid, "VmRSS"))))
    sampler.stopping.set()
    sampler.join()
    game.close()
    # The kernel's largest resident set of any finished child (the day's game is the only one
    # so far), or a larger sample: the kernel's count lags a little behind the samples.
    peak = max(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, sampler.largest)
    shot_count = len(os.listdir(shots))
    subprocess.run(["rm", "-rf", "--", shots], check=False)
    if shot_count == 0:
        raise SystemExit("the day took no screenshots")
    return peak, per_level, time.monotonic() - started, shot_count


def start_up(game_path, runs):
    times = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory(prefix="brindlewood-bench-") as folder:
            shot = os.path.join(folder, "first.png")
            started = time.monotonic()
            subprocess.run([game_path, "--headless", "--script", "-", "--data-dir", folder,
                            "--seed", "1", "--ads", "test"], input="shot %s\n" % shot,
                           text=True, check=True, stdout=subprocess.DEVNULL)
            times.append(time.monotonic() - started)
            if not os.path.exists(shot):
                raise SystemExit("the first frame was not written")
    return min(times), statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--size", help="frame size WIDTHxHEIGHT (default: the game's own)")
    args = parser.parse_args()

    peak, per_level, seconds, shot_count = whole_day(args.game, args.size)
    for name, rss in per_level:
        print("  as %-22s begins %6.1f MiB" % (name, rss / 1024))
    print("peak resident memory over the whole day%s: %.1f MiB (%.1f s of wall time, %d screenshots)"
          % (" at " + args.size if args.size else "", peak / 1024, seconds, shot_count))
    fastest, median = start_up(args.game, args.runs)
    print("start-up to the first frame written: fastest %.1f ms, median %.1f ms (%d runs)"
          % (fastest * 1000, median * 1000, args.runs))


if __name__ == "__main__":
    main()
