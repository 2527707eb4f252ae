#!/usr/bin/env python3
"""Peak resident memory over the whole day, and the program's start-up as a player's process sees
it.

The whole day: the headless game from start-up through the main menu and the map into the
breakfast, then every level in turn as its own end-to-end script plays it (each hands over to the
next), through the first date's photo to the main menu, with the scripts' screenshots taken (so
the frames they look at are drawn). The peak resident set is the kernel's count for the finished
process (its largest resident set while it ran); the resident set after each level is read from
the running process, and sampled every 5 ms.

Start-up: the headless program started from nothing until it has written its first frame as a
picture (`shot`), a few times; the fastest and the median are reported.

    python3 bench/whole_day_memory.py --game build/brindlewood [--runs 5]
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

from game_driver import Game  # noqa: E402
from player import Player, open_level_from_map  # noqa: E402

DAY = ["breakfast", "dressup", "highschool", "facespa", "makeup", "hairstyling", "classroom",
       "carwashing", "pickingitem", "firstdate"]


def resident_kib(pid, field):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def drain(stream, tail):
    """Reads the game's log as it comes: a whole day of it would fill the pipe and stop the game."""
    for line in stream:
        tail.append(line)
        del tail[:-50]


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


def whole_day(game_path):
    started = time.monotonic()
    game = Game(game_path)
    log_tail = []
    reader = threading.Thread(target=drain, args=(game.proc.stderr, log_tail), daemon=True)
    reader.start()
    sampler = Sampler(game.proc.pid)
    sampler.start()
    open_level_from_map(game, "btn1")
    after_map = resident_kib(game.proc.pid, "VmRSS")
    shots = tempfile.mkdtemp(prefix="brindlewood-bench-shots-")
    player = Player(game, shots, "day")
    per_level = []
    for name in DAY:
        module = __import__(name + "_e2e")
        module.play_level(player)
        per_level.append((name, resident_kib(game.proc.pid, "VmRSS")))
    game.expect_scene("MainMenu")
    sampler.stopping.set()
    sampler.join()
    game.proc.stdin.close()
    code = game.proc.wait(timeout=120)
    reader.join(timeout=10)
    if code != 0:
        raise SystemExit("the game exited with %d: %s" % (code, "".join(log_tail)))
    # The kernel's largest resident set of any finished child (the day's game is the only one
    # so far), or a larger sample: the kernel's count lags a little behind the samples.
    peak = max(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, sampler.largest)
    shot_count = len(os.listdir(shots))
    subprocess.run(["rm", "-rf", "--", shots], check=False)
    if shot_count == 0:
        raise SystemExit("the day took no screenshots")
    return peak, after_map, per_level, time.monotonic() - started, shot_count


def start_up(game_path, runs):
    times = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory(prefix="brindlewood-bench-") as folder:
            shot = os.path.join(folder, "first.png")
            started = time.monotonic()
            subprocess.run([game_path, "--headless", "--script", "-", "--data-dir", folder,
                            "--seed", "1"], input="shot %s\n" % shot, text=True, check=True,
                           stdout=subprocess.DEVNULL)
            times.append(time.monotonic() - started)
            if not os.path.exists(shot):
                raise SystemExit("the first frame was not written")
    return min(times), statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    peak, after_map, per_level, seconds, shot_count = whole_day(args.game)
    print("resident memory at the map, the breakfast tapped: %.1f MiB" % (after_map / 1024))
    for name, rss in per_level:
        print("  after %-12s %6.1f MiB" % (name, rss / 1024))
    print("peak resident memory over the whole day: %.1f MiB (%.1f s of wall time, %d screenshots)"
          % (peak / 1024, seconds, shot_count))
    fastest, median = start_up(args.game, args.runs)
    print("start-up to the first frame written: fastest %.1f ms, median %.1f ms (%d runs)"
          % (fastest * 1000, median * 1000, args.runs))


if __name__ == "__main__":
    main()
