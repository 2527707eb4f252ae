#!/usr/bin/env python3
"""Write the game's scene files (".csb", see docs/scene-files.md) into assets/.

    python3 tools/assets/build_scenes.py [--assets DIR] [--fixtures DIR]

Run after build_pictures.py: every picture and nested file a scene names must exist, or nothing is
written for that scene and the build fails. Positions of pictures that were drawn in a shared layout
(the splash logo) come from the same layout functions that drew them.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import build_pictures as bp  # noqa: E402
import characters  # noqa: E402
from scenekit import Timeline, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
FIXTURES = os.path.join(REPO, "tests", "fixtures", "scenes")
W, H = 960, 640


def _at(name):
    """Where a picture of the 960 x 640 splash layout sits, as a design point (y up)."""
    return art.centre(bp.view_of(name), H)


# --- Characters -----------------------------------------------------------------------------------


def character(stem):
    return characters.build_tree(stem), characters.timeline(stem)


# --- Splash logo ----------------------------------------------------------------------------------

SPLASH_END = 120  # 2 s


def splash():
    root = node("Root", size=(W, H))
    root.add(sprite("bg", "Splash/bg.png", position=(W / 2, H / 2)))
    mark_at = _at("Splash/mark.png")
    mark_centre = (bp.MARK_CENTRE[0], H - bp.MARK_CENTRE[1])
    # Frame 0 is the starting pose: nothing of the logo shows yet. The tree holds the same pose, so
    # the logo cannot flash in before the timeline runs.
    root.add(sprite("Rays", "Splash/rays.png", position=mark_centre, opacity=0, scale=0.6))
    start_mark = (mark_at[0], H + 160)
    root.add(sprite("LogoMark", "Splash/mark.png", position=start_mark, scale=0.7, rotation=-20))
    letters = []
    for i in range(len(bp.LOGO_WORD)):
        name = "Splash/letter%d.png" % (i + 1)
        at = _at(name)
        letters.append(("Letter%d" % (i + 1), at))
        root.add(sprite("Letter%d" % (i + 1), name, position=(at[0], at[1] + 60), scale=0.01,
                        opacity=0))
    studio_at = _at("Splash/studio.png")
    root.add(sprite("Studio", "Splash/studio.png", position=studio_at, scale=0.01, opacity=0))
    sparkles = []
    for j, (x, y, r) in enumerate(bp.SPARKLES):
        name = "Sparkle%d" % (j + 1)
        sparkles.append((name, (x, H - y), r / 20.0))
        root.add(sprite(name, "Splash/sparkle.png", position=(x, H - y), scale=0.01, opacity=0))

    tl = Timeline(duration=SPLASH_END)
    tl.animation("timeLineSN", 0, SPLASH_END)
    tl.keys("Rays", "opacity", [(0, 0), (24, 0), (50, 170)])
    tl.keys("Rays", "scale", [(0, (0.6, 0.6)), (24, (0.6, 0.6), "backOut"), (50, (1, 1))])
    tl.keys("Rays", "rotation", [(0, 0), (SPLASH_END, 45)])
    tl.keys("LogoMark", "position", [(0, start_mark, "bounceOut"), (40, mark_at)])
    tl.keys("LogoMark", "scale", [(0, (0.7, 0.7), "sineInOut"), (40, (1, 1), "sineInOut"),
                                  (46, (1.08, 0.93), "backOut"), (58, (1, 1))])
    tl.keys("LogoMark", "rotation", [(0, -20, "sineInOut"), (40, 0)])
    for i, (name, at) in enumerate(letters):
        f = 44 + 6 * i
        tl.keys(name, "scale", [(0, (0.01, 0.01)), (f, (0.01, 0.01), "backOut"),
                                (f + 16, (1, 1))])
        tl.keys(name, "opacity", [(0, 0), (f, 0), (f + 6, 255)])
        tl.keys(name, "position", [(0, (at[0], at[1] + 60)), (f, (at[0], at[1] + 60), "backOut"),
                                   (f + 16, at)])
    tl.keys("Studio", "scale", [(0, (0.01, 0.01)), (88, (0.01, 0.01), "backOut"), (104, (1, 1))])
    tl.keys("Studio", "opacity", [(0, 0), (88, 0), (94, 255)])
    for j, (name, at, s) in enumerate(sparkles):
        f = 64 + 6 * j
        tl.keys(name, "scale", [(0, (0.01, 0.01)), (f, (0.01, 0.01), "backOut"), (f + 9, (s, s)),
                                (f + 20, (s, s), "sineInOut"), (f + 26, (0.01, 0.01))])
        tl.keys(name, "opacity", [(0, 0), (f, 0), (f + 4, 255), (f + 20, 255), (f + 26, 0)])
        tl.keys(name, "rotation", [(0, 0), (f, 0), (f + 26, 90)])
    return root, tl


# --- Hint hand ------------------------------------------------------------------------------------

HAND_AWAY = (11, -21)  # the hand lifted off the point, along the finger (design points, y up)


def hand_ani():
    """The hint hand. Screens place an instance of this file as their "HandPointer" node and run
    this file's timeline on it; the tracks drive the children "hand" and "ring", which every such
    instance holds."""
    root = node("HandPointer")
    root.add(sprite("ring", "HandAni/ring.png", opacity=0, scale=0.3))
    view = bp.view_of("HandAni/hand.png")
    root.add(sprite("hand", "HandAni/hand.png", anchor=bp.hand_anchor(view)))
    tl = Timeline(duration=60)
    tl.animation("HandAni", 0, 60)
    tl.keys("hand", "position", [(0, HAND_AWAY, "sineInOut"), (22, (0, 0)), (32, (0, 0),
                                                                             "sineInOut"),
                                 (60, HAND_AWAY)])
    tl.keys("hand", "scale", [(0, (1, 1), "sineInOut"), (22, (0.92, 0.92), "sineInOut"),
                              (32, (1, 1))])
    tl.keys("ring", "opacity", [(0, 0), (22, 0, "constant"), (23, 230), (52, 0)])
    tl.keys("ring", "scale", [(0, (0.3, 0.3)), (22, (0.3, 0.3)), (52, (1.1, 1.1))])
    return root, tl


# --- Test fixture: a character nested in a stage --------------------------------------------------


def nested_character():
    """A stage with the girl nested as "Girl". Its own "Wave" walks her across the stage; her own
    file's timeline, run on the nested node, plays her "BreathAni" and the rest."""
    root = node("Root", size=(W, H))
    root.add(sprite("bg", "Scenery/park.png", position=(W / 2, H / 2)))
    start, end = (220, 40), (740, 40)
    root.add(instance("Girl", "Character2.csb", position=start))
    tl = Timeline(duration=180)
    tl.animation("Wave", 0, 120)
    tl.animation("Back", 120, 180)
    tl.keys("Girl", "position", [(0, start, "sineInOut"), (120, end, "sineInOut"), (180, start)])
    tl.keys("Girl", "rotation", [(0, 0), (30, 4), (60, -4), (90, 4), (120, 0)])
    return root, tl


def scenes(assets_root, fixtures_dir):
    """(path, builder) of every scene file."""
    a = os.path.join
    return [
        (a(assets_root, "Armatures", "Character1.csb"), lambda: character("Character1")),
        (a(assets_root, "Armatures", "Character2.csb"), lambda: character("Character2")),
        (a(assets_root, "scenes", "splashLandWQ.csb"), splash),
        (a(assets_root, "scenes", "HandAni1.csb"), hand_ani),
        (a(fixtures_dir, "NestedCharacter.csb"), nested_character),
    ]


def build(assets_root, fixtures_dir):
    return write_scenes(assets_root, scenes(assets_root, fixtures_dir))


def main():
    ap = argparse.ArgumentParser(description="Write the game's scene files.")
    ap.add_argument("--assets", default=ASSETS)
    ap.add_argument("--fixtures", default=FIXTURES)
    a = ap.parse_args()
    try:
        written = build(a.assets, a.fixtures)
    except ValueError as e:
        print("build_scenes: %s" % e, file=sys.stderr)
        return 1
    print("build_scenes: %d scene files" % len(written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
