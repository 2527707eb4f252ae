"""Plays the whole day headless, as the whole-day test does, and writes its fingerprint: a hash of
every recorded frame, the screenshots' hashes and every sound the game asked for. Two builds that
show and play the same day have the same fingerprint; a compare names the frames that differ.

    python3 tools/day_fingerprint.py OUT.json [--game build/brindlewood] [--seed 7]
    python3 tools/day_fingerprint.py --compare BEFORE.json AFTER.json"""

import argparse
import hashlib
import json
import os
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from wholeday_e2e import StoryGame, play_day, story_route  # noqa: E402

WIDTH, HEIGHT = 960, 640
FRAME_BYTES = WIDTH * HEIGHT * 4


def hash_frames(path, hashes):
    with open(path, "rb") as stream:
        while True:
            frame = stream.read(FRAME_BYTES)
            if len(frame) < FRAME_BYTES:
                return
            hashes.append(hashlib.sha1(frame).hexdigest()[:16])


def fingerprint(game_path, seed):
    work = tempfile.mkdtemp(prefix="brindlewood-fingerprint-")
    frames = os.path.join(work, "frames.rgba")
    os.mkfifo(frames)
    hashes = []
    game = StoryGame(game_path, story_route(), seed=seed,
                     extra=("--size", "%dx%d" % (WIDTH, HEIGHT)))
    game.send("record " + frames)
    reader = threading.Thread(target=hash_frames, args=(frames, hashes))
    reader.start()
    shots = os.path.join(work, "shots")
    os.makedirs(shots)
    try:
        play_day(game, shots)
        game.sounds()
        game.send("record stop")
        game.close()
    except BaseException:
        game.proc.kill()
        raise
    reader.join()
    shot_hashes = {}
    for name in sorted(os.listdir(shots)):
        with open(os.path.join(shots, name), "rb") as picture:
            shot_hashes[name] = hashlib.sha1(picture.read()).hexdigest()[:16]
    scenes = [[change[1], round(change[3] * 30)] for change in game.changes]
    return {"frames": hashes, "scenes": scenes, "shots": shot_hashes, "sounds": game.all_sounds}


def scene_at(print_, frame):
    current = "Policy"
    for scene, first in print_["scenes"]:
        if first > frame:
            break
        current = scene
    return current


def compare(before, after):
    same = True
    if before["sounds"] != after["sounds"]:
        same = False
        for index, (old, new) in enumerate(zip(before["sounds"], after["sounds"])):
            if old != new:
                print("sound %d differs: %s -> %s" % (index, old, new))
                break
        if len(before["sounds"]) != len(after["sounds"]):
            print("sounds: %d -> %d" % (len(before["sounds"]), len(after["sounds"])))
    old_frames, new_frames = before["frames"], after["frames"]
    if len(old_frames) != len(new_frames):
        same = False
        print("frames: %d -> %d" % (len(old_frames), len(new_frames)))
    runs, start = [], None
    for index in range(min(len(old_frames), len(new_frames)) + 1):
        differs = index < min(len(old_frames), len(new_frames)) and \
            old_frames[index] != new_frames[index]
        if differs and start is None:
            start = index
        elif not differs and start is not None:
            runs.append((start, index - 1))
            start = None
    for first, last in runs:
        same = False
        print("frames %d-%d differ (%.2f-%.2f s, %s)" % (first, last, first / 30, last / 30,
                                                      scene_at(before, first)))
    for name in sorted(set(before["shots"]) | set(after["shots"])):
        if before["shots"].get(name) != after["shots"].get(name):
            same = False
            print("shot %s differs" % name)
    print("the same day" if same else "the day differs")
    return same


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", nargs="?")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "brindlewood"))
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--compare", nargs=2, metavar=("BEFORE", "AFTER"))
    args = parser.parse_args()
    if args.compare:
        with open(args.compare[0]) as old, open(args.compare[1]) as new:
            sys.exit(0 if compare(json.load(old), json.load(new)) else 1)
    if not args.out:
        parser.error("name the fingerprint file to write")
    day = fingerprint(args.game, args.seed)
    with open(args.out, "w") as out:
        json.dump(day, out)


if __name__ == "__main__":
    main()
