#!/usr/bin/env python3
"""The soak: a seeded monkey plays the headless game for a long stretch of game time.

It goes round the level map and every level on it, one level after another. In each level it
taps, drags and presses the back key at random, mostly on the nodes on screen, for a fixed
stretch of game time, then goes home to the map. Each time it is back on the map it takes
`print stats` (live nodes, textures and their bytes, running actions, resident memory).

The run passes when, after the warm-up (every level visited once and the warm-up minutes gone),
every map sample stays within the tolerance of the first one after the warm-up, nothing is
logged as an error, and the game ends normally. It never touches a node named "yes" (the exit
panel's quit button, which ends the game) nor one named with --avoid.

    monkey.py --game build/brindlewood [--minutes 60] [--level-seconds 60] [--seed 1]
"""

import argparse
import json
import os
import random
import re
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from game_driver import Game, GameFailed  # noqa: E402

WIDTH, HEIGHT = 960, 640
MAP = "GamePlaySceneSelection"
LEVEL_BUTTONS = ["btn%d" % n for n in range(1, 11)]
NEVER_TAPPED = {"yes"}  # the exit panel's quit button: it ends the game
# Nodes bigger than this share of the screen are backgrounds, not things to touch.
LARGEST_TARGET = 0.5 * WIDTH * HEIGHT
STATS = ("nodes", "textures", "textureBytes", "actions", "residentBytes")
# What the engine and the game log when something goes wrong. The game's own fixed texts that only
# sound alarming ("load next scene crash" is the splash handing over) are not errors.
ERROR_LINE = re.compile(r"error|crash|cannot|not found|failed|invalid|corrupt|malformed|refused|"
                        r"unknown|missing", re.IGNORECASE)
NOT_ERRORS = {"load next scene crash"}
SANITIZER_REPORT = re.compile(r"runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer")
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class SoakFailed(AssertionError):
    pass


def on_screen_nodes(tree):
    """(name, box) of the nodes a player could touch: shown, not see-through, on screen."""
    found = []

    def walk(node, shown):
        shown = shown and node["visible"] and node["opacity"] > 0
        x, y, w, h = node["box"]
        cx, cy = x + w / 2, y + h / 2
        if (shown and node["name"] and 0 < w * h < LARGEST_TARGET
                and 0 <= cx <= WIDTH and 0 <= cy <= HEIGHT):
            found.append((node["name"], node["box"]))
        for child in node["children"]:
            walk(child, shown)

    walk(tree, True)
    return found


def boxes_named(tree, names):
    boxes = []

    def walk(node):
        if node["name"] in names:
            boxes.append(node["box"])
        for child in node["children"]:
            walk(child)

    walk(tree)
    return boxes


def error_lines(log):
    return [line for line in log if ERROR_LINE.search(line) and line not in NOT_ERRORS]


def inside(point, box):
    x, y, w, h = box
    return x <= point[0] <= x + w and y <= point[1] <= y + h


def centre(box):
    x, y, w, h = box
    return x + w / 2, y + h / 2


class Monkey:
    def __init__(self, game, rng, avoided=()):
        self.game = game
        self.rng = rng
        self.avoided = set(avoided)
        self.last_level = None  # the class of the last level scene entered
        self.actions = 0

    def scene(self):
        scene = self.game.scene()
        if scene["scene"].startswith("GamePlayScene") and scene["scene"] != MAP:
            self.last_level = scene["scene"]
        return scene

    def random_point(self):
        return self.rng.uniform(0, WIDTH), self.rng.uniform(0, HEIGHT)

    def some_point(self, targets):
        """A node's centre, mostly; anywhere on screen now and then."""
        if targets and self.rng.random() < 0.8:
            return centre(self.rng.choice(targets)[1])
        return self.random_point()

    def step(self):
        tree = self.game.tree()
        if tree is None:
            return
        targets = on_screen_nodes(tree)
        banned = boxes_named(tree, NEVER_TAPPED | self.avoided)
        allowed = lambda p: not any(inside(p, box) for box in banned)  # noqa: E731
        roll = self.rng.random()
        if roll < 0.55:
            point = self.some_point(targets)
            if allowed(point):
                self.game.send("tap %.1f %.1f" % point)
        elif roll < 0.85:
            start, end = self.some_point(targets), self.some_point(targets)
            if allowed(start) and allowed(end):
                moves = self.rng.randint(2, 30)
                self.game.send("drag %.1f %.1f %.1f %.1f %d" % (start + end + (moves,)))
        elif roll < 0.92:
            # Press and hold, wander, let go: the eye follows, the sparkle trails.
            points = [self.some_point(targets) for _ in range(self.rng.randint(2, 5))]
            if all(allowed(p) for p in points):
                self.game.send("down %.1f %.1f" % points[0])
                for point in points[1:]:
                    self.game.send("wait 0.1")
                    self.game.send("move %.1f %.1f" % point)
                self.game.send("up %.1f %.1f" % points[-1])
        else:
            # The back key raises the exit panel; a player mostly backs out of it again.
            self.game.send("key back")
            if self.rng.random() < 0.7:
                self.game.wait(self.rng.uniform(0.3, 1.5))
                self.game.send("key back")
        self.actions += 1
        self.game.wait(round(self.rng.uniform(0.1, 1.2), 2))

    def go_to_map(self):
        """Home to the level map from wherever the monkey left the game."""
        names = set()
        for attempt in range(12):
            scene = self.scene()
            tree = self.game.tree()
            names = {name for name, _ in on_screen_nodes(tree)} if tree else set()
            # Home is the map with no exit panel over it: the panel's quit button may lie over a
            # level button.
            if scene["scene"] == MAP and not scene["transition"] and "no" not in names:
                return
            if scene["transition"]:
                pass
            elif "no" in names:
                # The exit panel is in: stay, or it holds every other touch.
                self.game.send("tap @no")
            elif scene["scene"] == "MainMenu" and "Play" in names:
                self.game.send("tap @Play")
            elif "levelHome" in names:
                self.game.send("tap @levelHome")
            elif attempt % 2:
                self.game.send("key back")
            else:
                homes = [n for n in names if "home" in n.lower() and n not in NEVER_TAPPED]
                if homes:
                    self.game.send("tap @" + homes[0])
            self.game.wait(1.5)
        raise SoakFailed("cannot get back to the level map: %s, on screen: %s"
                         % (self.game.scene(), sorted(names)))

    def open_level(self, button):
        self.game.send("tap @" + button)
        self.game.wait(1.5)


def judge(samples, warmup_seconds, tolerance, levels):
    """Splits the map samples after the warm-up (its minutes gone and every level visited once)
    into an earlier and a later half and compares their floors (lowest values) and, for the
    counts, their peaks. Single samples swing by a level's worth: the level just left is still
    held on the map until the next level registers its own bridge entries, in whatever state the
    monkey left it. Over many samples both halves meet the same range of states, so a leak shows
    as a later floor or peak above the earlier one. The resident memory is judged by its median:
    what the allocator keeps of a level just freed swings by 15 MB from one map visit to the next,
    so one low sample decides a floor, while a leak moves the middle of every sample. Nothing may
    exceed the earlier half by more than the tolerance (or by one, for a count of a handful)."""
    seen = set()
    warm = []
    for sample in samples:
        if sample["time"] >= warmup_seconds and seen >= set(levels):
            warm.append(sample)
        seen.add(sample["nextLevel"])
    if len(warm) < 2 * len(levels):
        raise SoakFailed("the run is too short to judge: %d map samples after the warm-up of "
                         "%g s; %d are needed" % (len(warm), warmup_seconds, 2 * len(levels)))
    earlier, later = warm[:len(warm) // 2], warm[len(warm) // 2:]

    def marks(half):
        counts = [key for key in STATS if key != "residentBytes"]
        found = {"floor " + key: min(sample[key] for sample in half) for key in counts}
        found.update({"peak " + key: max(sample[key] for sample in half) for key in counts})
        found["median residentBytes"] = statistics.median(s["residentBytes"] for s in half)
        return found

    before, after = marks(earlier), marks(later)
    drifts = ["%s %d -> %d" % (mark, before[mark], after[mark]) for mark in before
              if after[mark] > before[mark] + max(before[mark] * tolerance, 1)]
    if drifts:
        raise SoakFailed("not flat after the warm-up (tolerance %g%%), the half from %.0f s "
                         "against the half from %.0f s: %s" % (
                             tolerance * 100, later[0]["time"], earlier[0]["time"],
                             "; ".join(drifts)))
    return earlier, later, before, after


def start_promo_server(time_limit):
    server = subprocess.Popen(
        [sys.executable, os.path.join(REPO, "tools", "promo_server.py"), "--port", "0",
         "--time-limit", str(time_limit)], stdout=subprocess.PIPE, text=True)
    port = int(server.stdout.readline().split()[1])
    return server, "http://127.0.0.1:%d" % port


def soak(args):
    rng = random.Random(args.seed)
    server, url = start_promo_server(args.server_time_limit)
    samples = []
    try:
        # All of the game's standard error is kept, to look for sanitizer reports at the end.
        game = Game(args.game, seed=args.seed, extra=("--ads", "test", "--promo-url", url),
                    keep_all_stderr=True)
        monkey = Monkey(game, rng, args.avoid)
        errors = []
        game.wait(7.5)
        level = 0
        end = args.minutes * 60
        while True:
            monkey.go_to_map()
            game.wait(2)
            stats = game.ask("stats")["stats"]
            stats["nextLevel"] = LEVEL_BUTTONS[level]
            stats["held"] = monkey.last_level
            samples.append(stats)
            if args.verbose:
                print(json.dumps(stats), flush=True)
            errors += error_lines(game.log())
            if stats["time"] >= end:
                break
            monkey.open_level(LEVEL_BUTTONS[level])
            leave_at = stats["time"] + 3.5 + args.level_seconds
            while monkey.scene()["time"] < leave_at:
                monkey.step()
            errors += error_lines(game.log())
            level = (level + 1) % len(LEVEL_BUTTONS)
        game.proc.stdin.close()
        code = game.proc.wait(timeout=300)
        game.err_reader.join(timeout=60)
        stderr = "".join(game.err_lines)
    finally:
        server.terminate()
        server.wait(timeout=30)
    if code != 0:
        raise SoakFailed("the game ended with status %d: %s" % (code, stderr[-2000:]))
    report = SANITIZER_REPORT.search(stderr)
    if report:
        start = max(0, report.start() - 200)
        raise SoakFailed("sanitizer report: %s" % stderr[start:start + 3000])
    if errors:
        raise SoakFailed("logged as errors: %s" % "; ".join(sorted(set(errors))[:10]))
    if args.samples:
        with open(args.samples, "w") as out:
            for sample in samples:
                out.write(json.dumps(sample) + "\n")
    earlier, later, before, after = judge(samples, args.warmup_minutes * 60, args.tolerance,
                                          LEVEL_BUTTONS)
    print("soak passed: %d actions, %.0f s of game time, %d map samples; from %.0f s %s; "
          "from %.0f s %s" % (monkey.actions, samples[-1]["time"], len(samples),
                              earlier[0]["time"], before, later[0]["time"], after))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--minutes", type=float, default=60, help="game minutes to play")
    parser.add_argument("--level-seconds", type=float, default=60,
                        help="game seconds of monkey play in each level")
    parser.add_argument("--warmup-minutes", type=float, default=5)
    parser.add_argument("--tolerance", type=float, default=0.10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--server-time-limit", type=float, default=3600,
                        help="seconds after which the local promotion server stops by itself")
    parser.add_argument("--avoid", action="append", default=[], metavar="NODE",
                        help="never touch the node of this name (repeatable)")
    parser.add_argument("--samples", help="write every map sample to this file, one JSON a line")
    parser.add_argument("--verbose", action="store_true", help="print each map sample")
    args = parser.parse_args()
    try:
        soak(args)
    except (SoakFailed, GameFailed) as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
