#!/usr/bin/env python3
"""Draw the face-spa level's pictures and write its scene files.

    python3 tools/assets/build_facespa.py [--assets DIR]

The level is one close-up of the girl at the spa ("FaceSpa.csb"): her face fills the middle of the
screen, a tray of eight tools lies along the bottom, and a shower ("FaceSpaShower.csb", also used
by the hair-styling level) rinses her face. The face layers the tools change (spots, the two
masks, the wet sheen, the cucumber slices and the stray brow hairs) are parts of the girl's own
skeleton (characters.py), so they sit exactly on her face at any scale.

The room is drawn in one 960 x 640 space (SVG, y down); the tools are drawn round their own centre
and placed by the scene. The root rests at (0, 0) with no scale, so the scene's space is the
level's: the level puts a dragged tool at the touch point and tests boxes in its own space.

Run after build_pictures.py and build_scenes.py (it nests the girl's skeleton).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
from art import (OUTLINE, PALETTE, blob, circle, curve, ellipse,  # noqa: E402
                 flower, group, path, pts, rect, sparkle)
from build_breakfast import _rr_d, shine, sy, wiggle  # noqa: E402
from scenekit import Timeline, builder_main, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "FaceSpa/"  # picture name prefix

# The girl close up: her feet far below the screen, her face in the middle.
GIRL_SCALE = 1.8
GIRL_FEET = (480, -217)
FACE_CENTRE_BODY = (0, -326)  # the middle of her face in her body space (y down)
TRAY_TOP = 150  # design y of the tray's top edge


def on_face(body_point):
    """A point of the girl's body space (y down, feet at 0) as a design point on the screen."""
    return (GIRL_FEET[0] + body_point[0] * GIRL_SCALE, GIRL_FEET[1] - body_point[1] * GIRL_SCALE)


FACE_AT = on_face(FACE_CENTRE_BODY)
# The eyebrows (body space (+-34, -378)), where the tweezers work.
BROW_RIGHT = on_face((-34, -372))
BROW_LEFT = on_face((34, -372))

# ==================================================================================================
# The room
# ==================================================================================================


def room(pic):
    wall = pic.linear([(0, "#efe4ff"), (0.7, "#dcd0fa"), (1, "#cfc2f4")])
    items = [rect(0, 0, W, H, wall, stroke=None, sw=0)]
    # Soft wall tiles and a wainscot.
    for x in range(0, W + 1, 80):
        items.append(art.line((x, 0), (x, 330), "#ffffff", 2, 0.35))
    for y in range(0, 330, 80):
        items.append(art.line((0, y), (W, y), "#ffffff", 2, 0.35))
    items.append(rect(0, 330, W, 310, pic.linear(["#bfe9dc", "#93d6c3"]), stroke=None, sw=0))
    items.append(rect(-10, 322, W + 20, 16, "#ffffff", r=6, sw=3))
    for x in range(40, W, 120):
        items.append(path(_rr_d(x, 360, 80, 240, 18), "#a9e0cf", "#7cc5b0", 3))
    # A round glow behind her head.
    items.append(circle(480, 260, 250, pic.radial([(0, "#fffaf0", 0.95), (0.7, "#fff2fb", 0.6),
                                                   (1, "#ffeefa", 0)]), None, 0))
    # A bamboo pot on the left, candles and stones on the right, towels on a shelf.
    items += [_bamboo(pic, 120, 452), _stones_and_candles(pic, 846, 458), _shelf(pic, 840, 170)]
    for x, y, r in ((236, 116, 12), (318, 64, 9), (700, 92, 11), (640, 40, 8)):
        items.append(sparkle(x, y, r, "#ffffff", "#b59be8", 2))
    return group(items)


def _bamboo(pic, x, base):
    items = []
    for dx, top, lean in ((-30, 170, -8), (0, 120, 0), (32, 200, 10)):
        stem = [(x + dx, base - 40), (x + dx + lean, top)]
        items.append(art.limb(stem[0], stem[1], 14, "#9bd66b"))
        for t in (0.3, 0.55, 0.8):
            jy = base - 40 + (top - base + 40) * t
            jx = x + dx + lean * t
            items.append(art.line((jx - 8, jy), (jx + 8, jy), OUTLINE, 2.5))
        leaf = [(x + dx + lean, top + 10), (x + dx + lean + 46, top - 6), (x + dx + lean + 10,
                                                                           top + 24)]
        items.append(blob(leaf, "#6fc95a", sw=3, tension=0.6))
    pot = [(x - 62, base - 50), (x + 62, base - 50), (x + 48, base + 30), (x - 48, base + 30)]
    items.append(blob(pot, pic.linear(["#ffffff", "#e3d9f7"]), tension=0.3))
    items.append(curve([(x - 50, base - 30), (x + 50, base - 30)], "#b59be8", 4))
    return group(items)


def _stones_and_candles(pic, x, base):
    items = []
    for dy, rx, ry, col in ((0, 70, 26, "#a7a2b8"), (-40, 54, 20, "#bdb8cc"), (-72, 38, 16,
                                                                              "#d2cedd")):
        items.append(ellipse(x, base + dy, rx, ry, col, sw=3.5))
        items.append(ellipse(x - rx * 0.3, base + dy - ry * 0.4, rx * 0.3, ry * 0.25, "#ffffff",
                             None, 0, 0.4))
    for cx, h in ((x - 110, 70), (x - 150, 50)):
        items.append(rect(cx - 18, base + 26 - h, 36, h, pic.linear(["#fff8e6", "#ffe1b8"]), r=8,
                          sw=3))
        items.append(curve([(cx, base + 26 - h), (cx, base + 18 - h)], OUTLINE, 2))
        items.append(path("M %s Q %s %s Q %s %s Z"
                          % (pts([(cx, base - h - 2)]), pts([(cx + 9, base - h + 16)]),
                             pts([(cx, base - h + 20)]), pts([(cx - 9, base - h + 16)]),
                             pts([(cx, base - h - 2)])), PALETTE["sun"], PALETTE["orange"], 2))
    return group(items)


def _shelf(pic, x, y):
    items = [rect(x - 110, y + 40, 220, 16, PALETTE["wood"], r=5, sw=3.5)]
    for dx, col in ((-70, "#ffb3d6"), (0, "#ffffff"), (70, "#b9f0e0")):
        items.append(circle(x + dx, y + 10, 30, col, sw=3.5))
        items.append(circle(x + dx, y + 10, 14, None, OUTLINE, 2.5))
        items.append(circle(x + dx, y + 10, 5, None, OUTLINE, 2))
    return group(items)


def chair(pic):
    """The cushioned back of the spa chair behind her shoulders and head."""
    fill = pic.linear(["#ffffff", "#f4e8ff"])
    back = [(250, 640), (222, 430), (260, 250), (360, 170), (480, 150), (600, 170), (700, 250),
            (738, 430), (710, 640)]
    return group([blob(back, fill, tension=0.8),
                  curve([(290, 600), (274, 430), (310, 280)], "#d9c8f5", 6),
                  curve([(670, 600), (686, 430), (650, 280)], "#d9c8f5", 6)])


def tray(pic):
    top = sy(TRAY_TOP)
    wood = pic.linear(["#f0c089", "#d9a066"])
    items = [rect(-10, top, W + 20, H - top + 10, wood, r=18, sw=4),
             rect(-10, top, W + 20, 16, "#ffe2bd", r=8, sw=3),
             rect(60, top + 34, W - 120, H - top - 44, "#ffffff", r=20, sw=3)]
    for x in range(80, W - 60, 40):
        items.append(art.line((x, top + 40), (x, H - 16), "#d9ecf7", 3))
    return group(items)


# ==================================================================================================
# The tools (drawn round their own centre)
# ==================================================================================================


# The roller and the tweezers lie tilted on the tray; at work the scene turns them upright.
ROLLER_TILT = 60
TWEEZERS_TILT = 62


def mask_brush(pic):
    """A flat mask brush dipped in green clay."""
    handle = group([art.limb((0, 60), (0, -10), 16, pic.linear(["#e9b47c", "#c98a4f"])),
                    rect(-14, -22, 28, 20, "#d9dde8", r=4, sw=3)])
    bristles = blob([(-20, -22), (20, -22), (24, -50), (14, -64), (-14, -64), (-24, -50)],
                    "#fff6e0", tension=0.7)
    clay = blob([(-22, -44), (22, -44), (14, -64), (-14, -64)], "#8fde90", "#4f9e5c", 3,
                tension=0.7)
    return group([handle, bristles, clay, circle(-6, -56, 3, "#ffffff", None, 0, 0.7)],
                 rotate=-28)


def shower_tool(pic):
    """A hand shower on its hook."""
    hose = path("M 30 30 Q 70 40 54 70 Q 40 96 0 84", None, "#9aa7b8", 10)
    hose_o = path("M 30 30 Q 70 40 54 70 Q 40 96 0 84", None, OUTLINE, 17)
    head = group([
        art.limb((-34, 26), (24, 26), 22, pic.linear(["#f2f6fb", "#b9c6d6"])),
        ellipse(-44, -4, 38, 40, pic.linear(["#f7fbff", "#c3d0de"])),
        ellipse(-44, -4, 26, 28, "#dfe9f5", OUTLINE, 2.5),
    ])
    holes = [circle(-44 + dx, -4 + dy, 2.6, "#7d8da3", None, 0)
             for dx, dy in ((0, 0), (-10, -8), (10, -8), (-10, 8), (10, 8), (0, -16), (0, 16))]
    return group([hose_o, hose, head] + holes + [shine(-66, -34, 14, 26, 0.6)])


def towel(pic):
    """A folded pink towel with a stripe."""
    fill = pic.linear(["#ffc4dc", "#ff8fbf"])
    return group([
        rect(-66, -34, 132, 70, fill, r=16),
        rect(-66, -34, 132, 22, "#ffd9e8", r=12, sw=3),
        art.line((-60, 14), (60, 14), "#ffffff", 6),
        art.line((-60, 24), (60, 24), "#ffffff", 3),
        curve([(-54, -26), (-20, -30), (20, -26)], "#ffffff", 4, 0.7),
    ])


def cream_sponge(pic):
    """A round sponge with a heap of pink cream mask."""
    sponge = ellipse(0, 16, 48, 24, pic.linear(["#fff3c9", "#ffd77a"]))
    pores = [circle(x, y, 2.4, "#e8b64a", None, 0) for x, y in
             ((-26, 18), (-10, 26), (8, 20), (26, 24), (30, 12), (-34, 8))]
    cream = blob([(-34, 4), (-28, -18), (-8, -30), (6, -42), (14, -28), (32, -16), (36, 2)],
                 pic.linear(["#fff0f5", "#ffb7cf"]), "#e58aa6", 3, tension=0.8)
    return group([sponge] + pores + [cream, curve([(-20, -12), (-6, -22), (4, -30)], "#ffffff", 4,
                                                  0.8)])


def bottle(pic):
    """A dropper bottle of lotion."""
    glass = pic.linear([(0, "#ffd58a"), (1, "#f0a43c")])
    return group([
        rect(-26, -16, 52, 74, glass, r=14),
        rect(-18, 6, 36, 30, "#ffffff", r=6, sw=2.5),
        flower(0, 21, 9, PALETTE["pink"], sw=1.5),
        rect(-14, -30, 28, 16, "#ffffff", r=4, sw=3),
        blob([(-12, -30), (12, -30), (14, -50), (6, -64), (-6, -64), (-14, -50)],
             pic.linear(["#ff9fb0", "#ff5f98"]), tension=0.8),
        shine(-20, -8, 8, 40, 0.55),
    ])


def roller(pic):
    """A jade face roller."""
    gold = "#f3c74f"
    return group([
        art.limb((0, 70), (0, -6), 14, pic.linear(["#ffffff", "#d8f4ea"])),
        path("M 0 -6 L 0 -36 M -30 -36 L 30 -36", None, OUTLINE, 10),
        path("M 0 -6 L 0 -36 M -30 -36 L 30 -36", None, gold, 5),
        art.limb((-26, -50), (26, -50), 30, pic.linear(["#b6f2c9", "#5cc08a"])),
        curve([(-18, -58), (18, -58)], "#ffffff", 4, 0.7),
    ], rotate=-ROLLER_TILT)


def tweezers(pic):
    """Slim tweezers, tips down, with pink grips."""
    steel = pic.linear(["#f4f7fb", "#b8c4d2"], x2=1, y2=0)
    left = path("M -6 -70 L -12 -60 L -4 58 L 0 62 Z", steel, OUTLINE, 3)
    right = path("M 6 -70 L 12 -60 L 4 58 L 0 62 Z", steel, OUTLINE, 3)
    return group([left, right,
                  rect(-14, -30, 10, 36, PALETTE["pink"], r=4, sw=2.5),
                  rect(4, -30, 10, 36, PALETTE["pink"], r=4, sw=2.5),
                  rect(-9, -74, 18, 10, "#d0d8e2", r=3, sw=2.5)], rotate=-TWEEZERS_TILT)


def cucumber_bowl(pic):
    """A little bowl of cucumber slices."""
    items = [ellipse(0, 8, 64, 20, "#ffffff")]
    for x, y in ((-30, -4), (0, -10), (30, -4), (-14, 4), (16, 4)):
        items.append(circle(x, y, 18, "#5fb84f", "#3d7f34", 2.5))
        items.append(circle(x, y, 14, "#dff5b8", None, 0))
        for a in range(0, 360, 72):
            r = math.radians(a)
            items.append(circle(x + 7 * math.cos(r), y + 7 * math.sin(r), 1.8, "#fffbe8", None,
                                0))
    bowl = path("M -66 6 Q -60 44 0 46 Q 60 44 66 6 Z", pic.linear(["#c6f0ff", "#7fcdf2"]))
    return group(items + [bowl, curve([(-44, 22), (-10, 32)], "#ffffff", 4, 0.7)])


def lotion_drop(pic):
    return path("M 0 -12 Q 9 2 0 10 Q -9 2 0 -12 Z", "#ffe7a8", "#e0a43c", 2)


# ==================================================================================================
# The shower (FaceSpaShower.csb, shared with the hair-styling level)
# ==================================================================================================

# Where the water lands, in the shower's own 960 x 640 space (design, y up).
SHOWER_AIM = (470, 400)
SHOWER_HEAD_AT = (640, 575)
SHOWER_HEAD_OUT = (1040, 760)


def shower_head(pic):
    """A big rain shower head on its arm, tilted towards the face."""
    head = group([
        path("M 120 -40 Q 60 -60 40 -20", None, OUTLINE, 20),
        path("M 120 -40 Q 60 -60 40 -20", None, "#c3d0de", 12),
        ellipse(0, 0, 70, 26, pic.linear(["#f7fbff", "#b9c6d6"])),
        ellipse(0, 10, 58, 14, "#dfe9f5", OUTLINE, 2.5),
    ] + [circle(dx, 10 + dy, 2.4, "#7d8da3", None, 0)
         for dx in range(-44, 45, 11) for dy in (-4, 4)] + [shine(-50, -14, 44, 8, 0.7)],
        rotate=-20)
    return head


def spray(pic):
    """The fan of water from the head down to the face (drawn between the two points)."""
    hx, hy = SHOWER_HEAD_AT[0] - 6, sy(SHOWER_HEAD_AT[1] - 14)
    ax, ay = SHOWER_AIM[0], sy(SHOWER_AIM[1])
    items = []
    for i in range(9):
        t = (i - 4) / 4.0
        start = (hx + t * 46, hy + abs(t) * 6)
        end = (ax + t * 120, ay + abs(t) * 30)
        mid = ((start[0] + end[0]) / 2 + 10, (start[1] + end[1]) / 2)
        items.append(curve([start, mid, end], "#8fd3ff", 7, 0.55))
        items.append(curve([start, mid, end], "#ffffff", 2.5, 0.7))
    return group(items)


def water_drop(pic):
    return group([path("M 0 -12 Q 9 2 0 10 Q -9 2 0 -12 Z", "#bfe8ff", "#3f9ad6", 2),
                  circle(-2, 1, 2, "#ffffff", None, 0)])


# ==================================================================================================
# The catalogue
# ==================================================================================================

# name -> (draw, fixed view or None)
PICTURES = {
    P + "Room.png": (room, (0, 0, W, H)),
    P + "Chair.png": (chair, None),
    P + "Tray.png": (tray, None),
    P + "MaskBrush.png": (mask_brush, None),
    P + "ShowerTool.png": (shower_tool, None),
    P + "Towel.png": (towel, None),
    P + "CreamSponge.png": (cream_sponge, None),
    P + "Bottle.png": (bottle, None),
    P + "Roller.png": (roller, None),
    P + "Tweezers.png": (tweezers, None),
    P + "CucumberBowl.png": (cucumber_bowl, None),
    P + "LotionDrop.png": (lotion_drop, None),
    P + "ShowerHead.png": (shower_head, None),
    P + "Spray.png": (spray, None),
    P + "WaterDrop.png": (water_drop, None),
}


def view_of(name):
    draw, view = PICTURES[name]
    return art.cut(name, draw, view)[1]


def at(name):
    """Where a picture drawn in the 960 x 640 room sat, as a design point."""
    return art.centre(view_of(name), H)


def build_pictures(assets_root):
    return art.render_table(assets_root, {n: (FOLDER, d, v) for n, (d, v) in PICTURES.items()})


# ==================================================================================================
# Scene files
# ==================================================================================================

# The tools' places on the tray (the level flies tools 1, 3 and 4 back to exactly these).
TOOL_HOME = {
    1: (165.53, 107.44),
    2: (630, 104),
    3: (829.63, 119.63),
    4: (410.15, 106.67),
    5: (160, 100),
    6: (372, 100),
    7: (592, 98),
    8: (808, 100),
}
TOOL_PICTURE = {1: "MaskBrush", 2: "ShowerTool", 3: "Towel", 4: "CreamSponge", 5: "Bottle",
                6: "Roller", 7: "Tweezers", 8: "CucumberBowl"}
OFF_TRAY = -130  # design y below the screen, where tools wait


def off(k):
    return (TOOL_HOME[k][0], OFF_TRAY)


# Main timeline (frames at 60 a second). Each tool's frame (the pose a held or tapped tool starts
# from) is the end of the highlight before it, with every tool at rest.
ITEM_COMING = (0, 60)
HIGHLIGHTS = {"ItemAni1": (1, 60, 120), "ItemAni2": (2, 120, 160), "ItemAni3": (3, 160, 200),
              "ItemAni4": (4, 200, 260), "ShowerAniagain": (2, 260, 300),
              "TowalAniAgain": (3, 300, 340), "ItemAni5": (5, 460, 510),
              "ItemAni6": (6, 1200, 1240), "ItemAni7": (7, 1240, 1280),
              "ItemAni8": (8, 1280, 1320)}
ITEM_OUT = (340, 400)
NEW_ITEM_COMING = (400, 460)
WORKING = {5: (510, 660), 6: (670, 830), 7: (870, 1050), 8: (1050, 1190)}
DURATION = 1320


def slide(tl, k, frame_from, frame_to, start, end, ease="backOut"):
    tl.key("Item%d" % k, "position", frame_from, start, ease)
    tl.key("Item%d" % k, "position", frame_to, end)


def face_spa():
    root = node("FaceSpa", size=(W, H))
    root.add(sprite("Room", P + "Room.png", position=(W / 2, H / 2)))
    root.add(sprite("Chair", P + "Chair.png", position=at(P + "Chair.png")))
    root.add(instance("Girl", "Character2.csb", position=GIRL_FEET, scale=GIRL_SCALE))
    root.add(sprite("Tray", P + "Tray.png", position=at(P + "Tray.png")))
    for k in range(1, 9):
        root.add(sprite("Item%d" % k, P + TOOL_PICTURE[k] + ".png", position=off(k)))
    for i in range(1, 4):
        root.add(sprite("LotionDrop%d" % i, P + "LotionDrop.png", position=(0, 0), visible=False))
    root.add(instance("Shower", "FaceSpaShower.csb", position=(0, 0)))
    # Rubbing counts where a tool's box meets this box: her cheeks, nose and chin.
    root.add(node("Dummy", position=FACE_AT, size=(250, 190), anchor=(0.5, 0.5)))

    tl = Timeline(duration=DURATION)
    tl.animation("ItemComing", *ITEM_COMING)
    for name, (_, a, b) in HIGHLIGHTS.items():
        tl.animation(name, a, b)
    tl.animation("ItemOut", *ITEM_OUT)
    tl.animation("NewItemComing", *NEW_ITEM_COMING)
    for k, (a, b) in WORKING.items():
        tl.animation("ItemWorking%d" % k, a, b)

    # The first four tools pop up onto the tray one after another, and leave together.
    for i, k in enumerate((1, 4, 2, 3)):
        f = ITEM_COMING[0] + 8 * i
        slide(tl, k, f, f + 30, off(k), TOOL_HOME[k])
        slide(tl, k, ITEM_OUT[0], ITEM_OUT[1] - 12 + 4 * i, TOOL_HOME[k], off(k), "sineInOut")
    for i, k in enumerate((5, 6, 7, 8)):
        f = NEW_ITEM_COMING[0] + 8 * i
        slide(tl, k, f, f + 30, off(k), TOOL_HOME[k])
    for name, (k, a, b) in HIGHLIGHTS.items():
        wiggle(tl, "Item%d" % k, a, b, degrees=7, grow=1.12)

    _bottle_working(tl)
    _roller_working(tl)
    _tweezers_working(tl)
    _cucumber_working(tl)
    return root, tl


def _visit(tl, k, frames, rotation=None):
    """Tool k leaves the tray, goes through the (frame, point) stops and comes back home by the
    last frame; with rotation (frame, degrees) keys as well."""
    name = "Item%d" % k
    keys = [(frames[0][0], TOOL_HOME[k], "sineInOut")]
    keys += [(f, p, "sineInOut") for f, p in frames[1:-1]]
    keys.append((frames[-1][0], TOOL_HOME[k]))
    tl.keys(name, "position", keys)
    if rotation:
        tl.keys(name, "rotation", [(f, r, "sineInOut") for f, r in rotation])


def _bottle_working(tl):
    a, b = WORKING[5]
    over = (FACE_AT[0] - 40, FACE_AT[1] + 150)
    _visit(tl, 5, [(a, None), (a + 30, over), (b - 30, over), (b, None)],
           [(a, 0), (a + 30, 150), (b - 30, 150), (b, 0)])
    tip = (over[0] + 28, over[1] - 52)  # the cap of the upturned bottle
    for i in range(1, 4):
        name = "LotionDrop%d" % i
        tl.key(name, "visible", 0, False)
        for n in range(3):
            f = a + 40 + 30 * n + 8 * (i - 1)
            land = (FACE_AT[0] - 90 + 60 * (i - 1), FACE_AT[1] + 10 - 14 * (i % 2))
            tl.keys(name, "position", [(f, tip, "sineInOut"), (f + 22, land)])
            tl.key(name, "visible", f, True)
            tl.key(name, "visible", f + 22, False)


def _roller_working(tl):
    a, b = WORKING[6]
    # The roller's head sits 50 points above its centre: it rolls up and down each cheek.
    left, right = on_face((-58, -296)), on_face((58, -296))
    left, right = (left[0], left[1] - 50), (right[0], right[1] - 50)
    frames = [(a, None), (a + 30, left)]
    f = a + 30
    for cheek, nxt in ((left, right), (right, None)):
        for n in range(2):
            frames += [(f + 12, (cheek[0], cheek[1] + 26)), (f + 24, cheek)]
            f += 24
        if nxt:
            frames.append((f + 20, nxt))
            f += 20
    frames.append((b, None))
    _visit(tl, 6, frames, [(a, 0), (a + 30, ROLLER_TILT), (b - 20, ROLLER_TILT), (b, 0)])


def _tweezers_working(tl):
    a, b = WORKING[7]
    # The tweezers' centre sits 60 points above their tips.
    right = (BROW_RIGHT[0], BROW_RIGHT[1] + 62)
    left = (BROW_LEFT[0], BROW_LEFT[1] + 62)
    frames = [(a, None), (a + 20, right)]
    f = a + 20
    # Four plucks on her right brow, four quicker ones on her left (the level hides each brow's
    # hairs as its plucking ends).
    for n in range(4):
        frames += [(f + 10, (right[0] - 6 + 4 * n, right[1] + 22)), (f + 21, right)]
        f += 21
    frames.append((f + 15, left))
    f += 15
    for n in range(4):
        frames += [(f + 6, (left[0] + 6 - 4 * n, left[1] + 22)), (f + 12, left)]
        f += 12
    frames.append((b, None))
    _visit(tl, 7, frames, [(a, 0), (a + 20, TWEEZERS_TILT), (b - 12, TWEEZERS_TILT), (b, 0)])


def _cucumber_working(tl):
    a, b = WORKING[8]
    near = (FACE_AT[0], FACE_AT[1] + 30)
    _visit(tl, 8, [(a, None), (a + 40, near), (a + 80, near), (b - 40, TOOL_HOME[8]), (b, None)],
           [(a, 0), (a + 40, -12), (a + 60, 12), (a + 80, 0)])


SHOWER_WORKING = (0, 220)  # the face is rinsed from 1.5 s to 3.5 s


def face_spa_shower():
    root = node("FaceSpaShower", size=(W, H))
    root.add(sprite("Spray", P + "Spray.png", position=at(P + "Spray.png"), opacity=0))
    drops = []
    for i in range(6):
        name = "ShowerDrop%d" % (i + 1)
        drops.append(name)
        root.add(sprite(name, P + "WaterDrop.png", position=SHOWER_AIM, visible=False))
    root.add(sprite("ShowerHead", P + "ShowerHead.png", position=SHOWER_HEAD_OUT))

    tl = Timeline(duration=SHOWER_WORKING[1])
    tl.animation("ShowerWorking", *SHOWER_WORKING)
    a, b = SHOWER_WORKING
    tl.keys("ShowerHead", "position", [(a, SHOWER_HEAD_OUT, "backOut"), (a + 24,
                                                                         SHOWER_HEAD_AT),
                                       (b - 24, SHOWER_HEAD_AT, "sineInOut"),
                                       (b, SHOWER_HEAD_OUT)])
    tl.keys("Spray", "opacity", [(a, 0), (a + 24, 0, "sineInOut"), (a + 36, 255),
                                 (b - 36, 255, "sineInOut"), (b - 24, 0)])
    tl.keys("Spray", "scale", [(a, (1, 1)), (a + 40, (1, 1), "sineInOut"), (a + 70, (1.04, 0.98),
                                                                             "sineInOut"),
                               (a + 100, (0.97, 1.02), "sineInOut"), (a + 130, (1, 1))])
    for i, name in enumerate(drops):
        x = SHOWER_AIM[0] - 110 + 44 * i
        tl.key(name, "visible", a, False)
        for n in range(3):
            f = a + 36 + 12 * i + 30 * n
            if f + 24 > b - 30:
                break
            tl.keys(name, "position", [(f, (x, SHOWER_AIM[1] + 10)), (f + 24, (x + 8,
                                                                             SHOWER_AIM[1] - 90))])
            tl.key(name, "visible", f, True)
            tl.key(name, "visible", f + 24, False)
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "FaceSpaShower.csb"), face_spa_shower),
        (os.path.join(s, "FaceSpa.csb"), face_spa),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return builder_main("build_facespa", "Draw the face-spa level and write its scenes.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
