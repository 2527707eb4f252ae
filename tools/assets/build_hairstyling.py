#!/usr/bin/env python3
"""Draw the hair-styling level's pictures and write its scene files.

    python3 tools/assets/build_hairstyling.py [--assets DIR]

The level is a hair salon ("HairStyling.csb"): the girl ("HairStylingGirl.csb", her own skeleton
with her hair moved onto a "HairBone" the level restyles) sits in the middle, the wash tools lie on
the counter, the shower ("FaceSpaShower.csb", made by build_facespa.py) and the dryer with the
massaging hand ("HairStylingDryer.csb") come in over her head; after the wash the style panel
offers three hair colours, and the item grid twelve hairdos (in the picked colour) and twelve hair
decorations.

Every hairdo and decoration is drawn in the girl's body space (y down, feet at 0) and cut with one
fixed view per kind, so any of them dresses the same sprite in the same place. The salon is drawn in
one 960 x 640 space; the root rests at (0, 0) with no scale, so the scene's space is the level's.

Run after build_pictures.py, build_scenes.py and build_facespa.py.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
from art import (OUTLINE, PALETTE, blob, circle, curve, ellipse,  # noqa: E402
                 flower, group, heart, path, pts, rect, sparkle, star)
from build_breakfast import shine, sy, wiggle  # noqa: E402
import build_facespa  # noqa: E402
from build_facespa import shower_tool, towel  # noqa: E402
from scenekit import Timeline, builder_main, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"
P = "HairStyling/"
GIRL = "Character2"

GIRL_SCALE = 1.25
GIRL_FEET = (480, -40)
HEAD = (0, -350, 88, 82)  # the girl's head in her body space: centre, radii
HAIR_JOINT = (0, -350)  # HairBone sits at the middle of her head
FACE_JOINT = (0, -272)
HAIRDO_VIEW = (-200, -560, 400, 420)  # every hairdo is cut with this view
DECORATION_VIEW = (-150, -540, 300, 250)  # and every decoration with this one


def on_girl(body_point):
    return (GIRL_FEET[0] + body_point[0] * GIRL_SCALE, GIRL_FEET[1] - body_point[1] * GIRL_SCALE)


# ==================================================================================================
# Hair: her own, and the twelve hairdos in three colours
# ==================================================================================================

# Colour number -> (light, deep, shine) of the hair.
COLOURS = {
    0: ("#8a5a3c", "#5a3320", "#b07a54"),  # chocolate
    1: ("#ffe08a", "#f0b43c", "#fff2c4"),  # golden blonde
    2: ("#f4b3ff", "#c77ae8", "#fde0ff"),  # lilac pink
}
FRINGE_LINES = {0: OUTLINE, 1: "#a8701e", 2: "#8a3fb0"}


def behind_head(pic, shape):
    """The part of a hair shape that shows around the head, as if it hung behind it: the head
    and the ears are masked out, so the picture can lie in front of the face."""
    cx, cy, rx, ry = HEAD
    mid = pic._id("M")
    holes = ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="black"/>'
             % (cx, cy, rx - 1, ry - 1))
    for s in (-1, 1):
        holes += ('<ellipse cx="%s" cy="%s" rx="14" ry="17" fill="black"/>'
                  % (cx + s * (rx - 2), cy + 6))
    holes += '<rect x="-15" y="-300" width="30" height="60" fill="black"/>'  # the neck
    pic.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-2000" y="-2000" width="4000" '
                    'height="4000"><rect x="-2000" y="-2000" width="4000" height="4000" '
                    'fill="white"/>%s</mask>' % (mid, holes))
    return art.Shape('<g mask="url(#%s)">%s</g>' % (mid, shape.svg), shape.box)


def girl_hair_back(pic):
    return behind_head(pic, characters._g_hair_back(pic))


def _hair_fill(pic, colour):
    light, deep, _ = COLOURS[colour]
    return pic.linear([light, deep])


def _back(kind, pic, fill, shine_c):
    """The long part of a hairdo, drawn whole (the head masks what lies behind it)."""
    items = []
    if kind in ("long", "halfup"):
        items.append(blob([(-96, -400), (-118, -330), (-122, -240), (-112, -186), (-60, -196),
                           (60, -196), (112, -186), (122, -240), (118, -330), (96, -400),
                           (0, -440)], fill, tension=0.8))
        items.append(curve([(-108, -330), (-112, -250), (-104, -204)], shine_c, 4))
    elif kind == "wavy":
        pts_ = [(-96, -400), (-120, -330)]
        for i, y in enumerate(range(-300, -170, 26)):
            pts_.append((-126 + (10 if i % 2 else -6), y))
        pts_ += [(-70, -176), (70, -176)]
        for i, y in enumerate(range(-190, -310, -26)):
            pts_.append((126 + (-10 if i % 2 else 6), y))
        pts_ += [(120, -330), (96, -400), (0, -440)]
        items.append(blob(pts_, fill, tension=0.9))
        items.append(curve([(-112, -320), (-100, -280), (-114, -240), (-102, -200)], shine_c, 4))
    elif kind == "bob":
        items.append(blob([(-98, -400), (-112, -330), (-112, -282), (-96, -262), (-60, -276),
                           (60, -276), (96, -262), (112, -282), (112, -330), (98, -400),
                           (0, -440)], fill, tension=0.8))
    elif kind == "pigtails":
        for s in (-1, 1):
            items.append(blob([(s * 80, -392), (s * 126, -380), (s * 150, -330), (s * 150, -262),
                               (s * 134, -230), (s * 116, -250), (s * 108, -300),
                               (s * 92, -350)], fill, tension=0.9))
            items.append(circle(s * 96, -392, 9, PALETTE["rose"], sw=3))
    elif kind == "ponytail":
        items.append(blob([(60, -440), (110, -452), (150, -420), (162, -350), (150, -270),
                           (132, -250), (130, -300), (120, -370), (90, -410)], fill,
                          tension=0.9))
        items.append(circle(76, -440, 10, PALETTE["sky"], sw=3))
    elif kind == "braid":
        for i in range(6):
            y = -360 + 30 * i
            x = 96 + 6 * i
            items.append(ellipse(x, y, 20 - i, 18, fill, sw=3.5))
            items.append(curve([(x - 12, y - 4), (x, y + 4), (x + 12, y - 4)], OUTLINE, 2))
        items.append(circle(126, -196, 9, PALETTE["pink"], sw=3))
    elif kind == "twinbraids":
        for s in (-1, 1):
            for i in range(6):
                y = -350 + 28 * i
                x = s * (100 + 3 * i)
                items.append(ellipse(x, y, 18 - i, 16, fill, sw=3.5))
                items.append(curve([(x - 10, y - 4), (x, y + 3), (x + 10, y - 4)], OUTLINE, 2))
            items.append(circle(s * 116, -196, 8, PALETTE["mint"], sw=3))
    elif kind == "puff":
        for i in range(14):
            a = math.radians(-90 + i * 360 / 14.0)
            items.append(circle(126 * math.cos(a) * 0.95, -372 + 112 * math.sin(a) * 0.9, 34,
                                fill, sw=3.5))
        items.append(ellipse(0, -372, 120, 104, fill, None, 0))
    return items


def _top(kind, pic, fill, shine_c):
    """What sits on top of the head or above it (buns)."""
    if kind == "bun":
        return [circle(0, -466, 42, fill), curve([(-24, -480), (-8, -496), (12, -498)], shine_c, 5),
                art.rect(-30, -432, 60, 12, PALETTE["rose"], r=6, sw=3)]
    if kind == "twinbuns":
        out = []
        for s in (-1, 1):
            out += [circle(s * 72, -450, 32, fill), curve([(s * 60, -466), (s * 74, -474)],
                                                           shine_c, 4)]
        return out
    if kind == "halfup":
        return [circle(0, -452, 26, fill), art.rect(-22, -430, 44, 10, PALETTE["sun"], r=5, sw=3)]
    return []


def _fringe(kind, pic, fill, shine_c, line):
    if kind == "straight":
        tips = [(66, -380), (33, -382), (0, -382), (-33, -382), (-66, -380)]
    elif kind == "side":
        tips = [(72, -366), (40, -372), (6, -382), (-30, -398), (-66, -412)]
    elif kind == "part":
        tips = [(74, -350), (44, -392), (8, -430), (-8, -430), (-44, -392), (-74, -350)]
    else:  # curly
        tips = [(70, -386), (44, -374), (20, -388), (-4, -374), (-30, -388), (-54, -374),
                (-74, -388)]
    d = characters._fringe_d(tips, -452, 94, -318)
    # Lined in a deep shade of the hair's own colour: the thin locks down the temples would
    # otherwise read as strands of her old brown hair.
    return [path(d, fill, line), curve([(-54, -428), (-26, -440), (4, -442)], shine_c, 6, 0.8)]


# The twelve hairdos: (back, top, fringe).
HAIRDOS = [
    ("bob", None, "straight"),
    ("long", None, "side"),
    ("pigtails", None, "straight"),
    ("ponytail", None, "side"),
    (None, "bun", "straight"),
    (None, "twinbuns", "curly"),
    ("wavy", None, "part"),
    ("braid", None, "side"),
    (None, None, "side"),
    ("puff", None, "curly"),
    ("halfup", "halfup", "part"),
    ("twinbraids", None, "straight"),
]


def hairdo(n, colour):
    back, top, fringe = HAIRDOS[n - 1]

    def draw(pic):
        fill = _hair_fill(pic, colour)
        shine_c = COLOURS[colour][2]
        items = []
        if back:
            items.append(behind_head(pic, group(_back(back, pic, fill, shine_c))))
        items += _top(top, pic, fill, shine_c)
        items += _fringe(fringe, pic, fill, shine_c, FRINGE_LINES[colour])
        return group(items)
    return draw


def _mini_head(pic):
    cx, cy, rx, ry = HEAD
    skin = PALETTE["skinGirl"]
    return group([art.rect(-13, -296, 26, 56, skin, sw=3), ellipse(cx, cy, rx, ry, skin),
                  circle(-34, -338, 12, "#49b3e8", OUTLINE, 3), circle(34, -338, 12, "#49b3e8",
                                                                     OUTLINE, 3),
                  curve([(-14, -302), (0, -294), (14, -302)], OUTLINE, 4),
                  ellipse(-54, -314, 14, 9, PALETTE["blush"], None, 0, 0.6),
                  ellipse(54, -314, 14, 9, PALETTE["blush"], None, 0, 0.6)])


SMALL = 104  # the grid's thumbnails fit this square


def small(draw, with_head):
    """A grid thumbnail: the picture (on a little head for a hairdo) scaled into SMALL x SMALL."""
    def thumb(pic):
        inner = draw(pic)
        shapes = ([_mini_head(pic)] if with_head else []) + [inner]
        box = group(shapes).box
        k = SMALL / max(box.w, box.h)
        cx, cy = (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2
        return group([rect(-SMALL / 2 - 8, -SMALL / 2 - 8, SMALL + 16, SMALL + 16, "#ffffff",
                           r=18, sw=3)] +
                     [group(shapes, translate=(-cx * k, -cy * k), scale=k)])
    return thumb


def wet_hair(pic):
    """Her hair soaked after the shower: darker, with drops."""
    wet = pic.linear([(0, "#6a3a1c", 0.75), (1, "#4a2410", 0.75)])
    back = behind_head(pic, group([blob(p, wet) for p in _g_hair_back_shapes()]))
    tips = [(70, -378), (38, -380), (6, -372), (-28, -382), (-62, -376)]
    items = [back, path(characters._fringe_d(tips, -452, 94, -318), wet)]
    for x, y in ((-60, -430), (-20, -446), (30, -440), (70, -420), (-118, -320), (120, -300),
                 (-110, -270), (112, -262), (0, -410)):
        items.append(path("M %s Q %s %s Q %s %s Z" % (pts([(x, y - 10)]), pts([(x + 8, y + 2)]),
                                                     pts([(x, y + 7)]), pts([(x - 8, y + 2)]),
                                                     pts([(x, y - 10)])), "#bfe8ff", "#3f9ad6",
                          2))
    return group(items)


def _g_hair_back_shapes():
    """The outline points of the girl's own pigtails (as characters.py draws them)."""
    shapes = []
    for s in (-1, 1):
        shapes.append([(s * 78, -394), (s * 112, -384), (s * 132, -348), (s * 136, -300),
                       (s * 126, -258), (s * 108, -246), (s * 98, -272), (s * 96, -318),
                       (s * 84, -352)])
    return shapes


def foam(pic):
    """Shampoo foam piled on her head."""
    items = []
    for i, (x, y, r) in enumerate(((-80, -420, 26), (-50, -450, 30), (-10, -466, 32),
                                   (30, -458, 30), (66, -432, 28), (90, -400, 22),
                                   (-96, -390, 20), (0, -430, 26), (-40, -412, 20),
                                   (44, -410, 22), (-120, -330, 18), (122, -320, 18),
                                   (-116, -282, 16), (118, -276, 15))):
        items.append(circle(x, y, r, "#ffffff", "#9fcbe8", 2.5))
        items.append(circle(x - r * 0.35, y - r * 0.35, r * 0.28, "#e5f4ff", None, 0))
    for x, y in ((-30, -490), (40, -494), (100, -460), (-100, -460)):
        items.append(circle(x, y, 8, "#f2fbff", "#9fcbe8", 2))
    return group(items)


# --- The decorations (HairStyleColour3) -------------------------------------------------------


def _deco_bow(cx, cy, colour, size):
    return characters._bow(cx, cy, colour, size)


def _flower_clip(pic):
    return group([flower(74, -424, 22, PALETTE["pink"], petals=6, sw=3),
                  flower(46, -446, 14, "#ffffff", petals=5, sw=2.5)])


def _star_clips(pic):
    return group([star(-58, -432, 18, 8, PALETTE["sun"], sw=3),
                  star(58, -432, 18, 8, PALETTE["sun"], sw=3)])


def _tiara(pic):
    d = "M -60 -440 L -40 -476 L -20 -450 L 0 -492 L 20 -450 L 40 -476 L 60 -440 Q 0 -426 -60 -440 Z"
    return group([path(d, pic.linear(["#fff3a0", "#f3c74f"]), OUTLINE, 3.5),
                  circle(0, -466, 7, PALETTE["rose"], sw=2.5),
                  circle(-36, -456, 5, PALETTE["sky"], sw=2), circle(36, -456, 5, PALETTE["sky"],
                                                                    sw=2)])


def _headband(colour, bow):
    def draw(pic):
        band = path("M -92 -380 Q -80 -468 0 -470 Q 80 -468 92 -380", None, OUTLINE, 18)
        fill = path("M -92 -380 Q -80 -468 0 -470 Q 80 -468 92 -380", None, colour, 10)
        items = [band, fill]
        if bow:
            items.append(_deco_bow(60, -452, colour, 1.2))
        else:
            for x, y in ((-60, -446), (-20, -466), (20, -466), (60, -446)):
                items.append(circle(x, y, 3.5, "#ffffff", None, 0))
        return group(items)
    return draw


def _heart_clip(pic):
    return group([heart(-72, -418, 18, PALETTE["red"], sw=3), heart(-44, -444, 11, PALETTE["pink"],
                                                                  sw=2.5)])


def _flower_crown(pic):
    items = [path("M -96 -392 Q -70 -470 0 -474 Q 70 -470 96 -392", None, "#6fc95a", 6)]
    for i in range(7):
        t = i / 6.0
        a = math.radians(180 - 150 * t - 15)
        x, y = 96 * math.cos(a), -400 - 68 * math.sin(a)
        items.append(flower(x, y, 14, (PALETTE["pink"], "#ffffff", PALETTE["sun"])[i % 3],
                            petals=5, sw=2.5))
    return group(items)


def _butterfly(pic):
    wings = group([ellipse(58, -452, 22, 16, PALETTE["purple"], sw=3),
                   ellipse(94, -452, 22, 16, PALETTE["purple"], sw=3),
                   ellipse(62, -426, 14, 11, PALETTE["pink"], sw=3),
                   ellipse(90, -426, 14, 11, PALETTE["pink"], sw=3),
                   ellipse(76, -440, 5, 22, OUTLINE, None, 0)], rotate=-15, pivot=(76, -440))
    return wings


def _hairpins(pic):
    items = []
    for i, col in enumerate((PALETTE["mint"], PALETTE["sun"], PALETTE["rose"])):
        y = -440 + 20 * i
        items.append(art.limb((40 + 6 * i, y), (86 + 6 * i, y - 12), 8, col, sw=3))
        items.append(circle(86 + 6 * i, y - 12, 7, "#ffffff", sw=2.5))
    return group(items)


def _cherries(pic):
    items = []
    for s in (-1, 1):
        x = s * 66
        items += [curve([(x - 8, -414), (x, -440), (x + 10, -414)], "#4f9e5c", 3.5),
                  circle(x - 9, -408, 10, PALETTE["red"], sw=3),
                  circle(x + 10, -408, 10, PALETTE["red"], sw=3),
                  circle(x - 12, -411, 3, "#ffffff", None, 0)]
    return group(items)


DECORATIONS = [
    lambda pic: _deco_bow(-62, -440, PALETTE["pink"], 1.4),
    lambda pic: _deco_bow(0, -474, PALETTE["red"], 2.0),
    _flower_clip,
    _star_clips,
    _tiara,
    _headband(PALETTE["blue"], False),
    _heart_clip,
    _flower_crown,
    _butterfly,
    _hairpins,
    _headband(PALETTE["sun"], True),
    _cherries,
]


# ==================================================================================================
# The salon, the tools, the dryer and the panels
# ==================================================================================================

COUNTER_TOP = 150


def salon(pic):
    wall = pic.linear([(0, "#ffe9f2"), (1, "#ffd3e4")])
    items = [rect(0, 0, W, H, wall, stroke=None, sw=0)]
    for x in range(-20, W, 60):
        items.append(art.line((x, 0), (x, H), "#ffffff", 14, 0.35))
    # A big round mirror behind her, with lights.
    items.append(circle(480, 250, 250, "#fff6e0", sw=6))
    items.append(circle(480, 250, 232, pic.linear(["#dff6ff", "#bfe7fb"]), OUTLINE, 3))
    for i in range(10):
        a = math.radians(200 + i * 140 / 9.0)
        items.append(circle(480 + 250 * math.cos(a), 250 + 250 * math.sin(a), 11, "#fff3a0",
                            sw=3))
    items.append(path("M 330 140 Q 380 100 420 120", None, "#ffffff", 10, 0.7))
    # Shelves with bottles at both sides.
    for x0 in (40, 820):
        items.append(rect(x0, 300, 110, 14, PALETTE["wood"], r=5, sw=3.5))
        for i, col in enumerate((PALETTE["mint"], PALETTE["purple"], PALETTE["sun"])):
            bx = x0 + 18 + 36 * i
            items.append(rect(bx - 12, 250 - 10 * (i % 2), 24, 50 + 10 * (i % 2), col, r=7,
                              sw=3))
    for x, y in ((200, 80), (760, 60), (120, 420), (850, 430)):
        items.append(sparkle(x, y, 12, "#ffffff", "#ff8fbf", 2))
    return group(items)


def cape(pic):
    """The salon cape over her shoulders."""
    fill = pic.linear(["#b9e6ff", "#7cc6f2"])
    return group(translate=(0, -140), items=[blob([(-170, 0), (-150, -70), (-80, -118), (0, -128), (80, -118), (150, -70),
                        (170, 0), (170, 40), (-170, 40)], fill, tension=0.7),
                  path("M -30 -126 Q 0 -104 30 -126", None, "#ffffff", 6),
                  curve([(-110, -70), (-90, 0)], "#ffffff", 4, 0.6),
                  curve([(110, -70), (90, 0)], "#ffffff", 4, 0.6)])


def counter(pic):
    top = sy(COUNTER_TOP)
    return group([rect(-10, top, W + 20, H - top + 10, pic.linear(["#ffffff", "#f0e4f7"]), r=18,
                       sw=4),
                  rect(-10, top, W + 20, 18, "#ffb3d6", r=8, sw=3)])


def shampoo(pic):
    fill = pic.linear(["#c9b5ff", "#9a7ff0"])
    return group([
        blob([(-30, -40), (30, -40), (36, 40), (26, 60), (-26, 60), (-36, 40)], fill,
             tension=0.6),
        rect(-20, -10, 40, 36, "#ffffff", r=8, sw=2.5),
        circle(-6, 6, 6, "#bfe8ff", "#3f9ad6", 1.5), circle(8, 12, 4, "#bfe8ff", "#3f9ad6", 1.5),
        rect(-14, -60, 28, 22, PALETTE["pink"], r=5, sw=3),
        rect(-5, -76, 22, 18, PALETTE["pink"], r=4, sw=3),
        shine(-26, -30, 8, 56, 0.5),
    ])


def dryer(pic):
    """A hair dryer, nozzle to the left."""
    body = pic.linear(["#ffb3d6", "#ff7fb5"])
    return group([
        art.limb((20, 10), (34, 80), 26, body),
        ellipse(20, -10, 52, 40, body),
        rect(-74, -28, 50, 36, "#ff9fc8", r=8, sw=3.5),
        circle(34, -10, 18, "#ffffff", sw=3),
        circle(34, -10, 8, None, OUTLINE, 2.5),
        circle(30, 44, 5, "#ffffff", sw=2),
        shine(-20, -42, 50, 10, 0.6),
    ])


def air(pic):
    items = []
    for i, y in enumerate((-24, 0, 24)):
        items.append(path("M 0 %d Q -30 %d -60 %d Q -90 %d -120 %d" % (y, y - 12, y, y + 12, y),
                          None, "#ffffff", 6, 0.8))
        items.append(path("M 0 %d Q -30 %d -60 %d Q -90 %d -120 %d" % (y, y - 12, y, y + 12, y),
                          None, "#ffcf8a", 2.5, 0.9))
    return group(items)


def hand(pic):
    """An open massaging hand, fingers up."""
    skin = PALETTE["skinGirl"]
    items = []
    for i, (x, top) in enumerate(((-24, -50), (-8, -60), (8, -58), (24, -48))):
        items.append(art.limb((x, -10), (x, top), 16, skin))
    items.append(art.limb((-36, 10), (-52, -16), 16, skin))
    items.append(blob([(-34, -14), (34, -14), (36, 20), (22, 40), (-22, 40), (-36, 20)], skin,
                      tension=0.7))
    items.append(rect(-30, 36, 60, 22, PALETTE["mint"], r=8, sw=3.5))
    return group(items)


def style_button(pic):
    return group([art.round_button(pic, 0, 0, 45, PALETTE["purple"], PALETTE["violet"]),
                  path("M -18 22 L 10 -6 M 22 -22 L 10 -6", None, OUTLINE, 10),
                  path("M -18 22 L 10 -6 M 22 -22 L 10 -6", None, "#ffffff", 5),
                  sparkle(-14, -16, 10, "#fff3a0", OUTLINE, 2)])


def category_button(kind):
    def draw(pic):
        if kind == 1:
            icon = [path(characters._fringe_d([(20, -4), (0, 0), (-20, -4)], -30, 26, 14),
                         "#ffe08a", OUTLINE, 3)]
            colour, dark = PALETTE["orange"], "#e8862b"
        else:
            icon = [characters._bow(0, 0, PALETTE["rose"], 0.9)]
            colour, dark = PALETTE["mint"], "#3fbf9c"
        return group([art.round_button(pic, 0, 0, 45, colour, dark)] + icon)
    return draw


def style_card(pic):
    return group([rect(-70, -215, 140, 430, pic.linear(["#ffffff", "#f6ecff"]), r=24, sw=4),
                  rect(-70, -215, 140, 40, PALETTE["purple"], r=20, sw=4)])


def style_swatch(colour):
    return small(hairdo(1, colour), True)


def grid_panel(pic):
    return group([rect(0, 0, GRID_SIZE[0], GRID_SIZE[1], pic.linear(["#fff8fc", "#ffe3f0"]),
                       r=26, sw=4)])


GRID_SIZE = (140, 490)

# name -> (draw, fixed view or None)
PICTURES = {
    P + "Salon.png": (salon, (0, 0, W, H)),
    P + "Counter.png": (counter, None),
    P + "Shampoo.png": (shampoo, None),
    P + "ShowerTool.png": (shower_tool, None),
    P + "Towel.png": (towel, None),
    P + "Dryer.png": (dryer, None),
    P + "DryerAir.png": (air, None),
    P + "Hand.png": (hand, None),
    P + "StyleButton.png": (style_button, None),
    P + "HairButton.png": (category_button(1), None),
    P + "DecorationButton.png": (category_button(2), None),
    P + "StyleCard.png": (style_card, None),
    P + "GridPanel.png": (grid_panel, (0, 0) + GRID_SIZE),
    P + "NextPage.png": (art.page_arrow("down", PALETTE["pink"], PALETTE["rose"]),
                         art.PAGE_ARROW_VIEW),
    P + "PreviousPage.png": (art.page_arrow("up", PALETTE["pink"], PALETTE["rose"]),
                             art.PAGE_ARROW_VIEW),
}
GIRL_PICTURES = {
    P + "Girl/HairFull.png": (girl_hair_back, None),
    P + "Girl/Hairlut1.png": (characters._g_hair_front, None),
    P + "Girl/Cape.png": (cape, None),
    P + "Girl/Foam.png": (foam, None),
    P + "Girl/WetHair.png": (wet_hair, None),
}
PICTURES.update(GIRL_PICTURES)
for c in range(3):
    PICTURES[P + "Style%d.png" % (c + 1)] = (style_swatch(c), None)
    for n in range(1, 13):
        PICTURES[P + "HairStyleColour%d/%d.png" % (c, n)] = (hairdo(n, c), HAIRDO_VIEW)
for n in range(1, 13):
    for c in range(3):  # the grid shows the hairdos in the colour picked
        PICTURES[P + "HairStyleColour%d/Small/%d.png" % (c, n)] = (small(hairdo(n, c), True), None)
    PICTURES[P + "HairStyleColour3/%d.png" % n] = (DECORATIONS[n - 1], DECORATION_VIEW)
    PICTURES[P + "HairStyleColour3/Small/%d.png" % n] = (small(DECORATIONS[n - 1], False), None)


def view_of(name):
    draw, view = PICTURES[name]
    return art.cut(name, draw, view)[1]


def build_pictures(assets_root):
    return art.render_table(assets_root, {n: (FOLDER, d, v) for n, (d, v) in PICTURES.items()})


# ==================================================================================================
# Scene files
# ==================================================================================================


def on_bone(name, joint):
    """Where a body-space picture sits on a bone at the joint."""
    cx, cy = art.centre(view_of(name))
    return (cx - joint[0], -(cy - joint[1]))


def hair_styling_girl():
    root = characters.build_tree(GIRL, root_name="HairStylingGirl")
    for own in ("HairBack", "HairFront"):  # her hair moves onto the bone the level restyles
        root.find(own).props["visible"] = False
    face = root.find("FaceBone")
    hair = node("HairBone", position=(HAIR_JOINT[0] - FACE_JOINT[0],
                                      -(HAIR_JOINT[1] - FACE_JOINT[1])))

    def part(node_name, picture, **keys):
        return sprite(node_name, P + picture, position=on_bone(P + picture, HAIR_JOINT), **keys)

    hair.add(part("HairFull", "Girl/HairFull.png"))
    lut = hair.add(node("HairLutBone"))
    lut.add(part("Hairlut1", "Girl/Hairlut1.png"))
    hair.add(part("HairDressItem1", "HairStyleColour0/1.png", visible=False))
    hair.add(part("HairDressItem2", "HairStyleColour3/1.png", visible=False))
    hair.add(part("HairStylingItem2", "Girl/WetHair.png"))
    hair.add(part("HairStylingItem1", "Girl/Foam.png", opacity=0))
    face.add(hair)
    body = root.find("BodyCenter")
    body.add(sprite("Cape", P + "Girl/Cape.png", position=on_bone(P + "Girl/Cape.png", (0, 0))))
    return root, characters.timeline(GIRL)


# The dryer's timeline: the hand's hint loop, then the dryer at work.
HAND_ANI = (30, 90)
HAND_HELD_FRAME = 90
DRYER_ANI = (100, 340)
HAND_REST = (330, 440)  # design: beside her hair, where the hand waits to be picked up
DRYER_AT = (700, 470)
DRYER_OUT = (1100, 470)


def hair_styling_dryer():
    root = node("HairStylingDryer", size=(W, H))
    root.add(sprite("DryerAir", P + "DryerAir.png", position=(DRYER_AT[0] - 130, DRYER_AT[1]),
                    opacity=0))
    root.add(sprite("Dryer", P + "Dryer.png", position=DRYER_OUT))
    root.add(sprite("HandMask", P + "Hand.png", position=HAND_REST))
    tl = Timeline(duration=DRYER_ANI[1])
    tl.animation("HandMaskAni", *HAND_ANI)
    tl.animation("DryerAni", *DRYER_ANI)
    a, b = HAND_ANI
    up = (HAND_REST[0] - 10, HAND_REST[1] + 16)
    tl.keys("HandMask", "position", [(0, HAND_REST), (a, HAND_REST, "sineInOut"),
                                     ((a + b) // 2, up, "sineInOut"), (b, HAND_REST)])
    tl.keys("HandMask", "rotation", [(a, 0, "sineInOut"), ((a + b) // 2, -10, "sineInOut"),
                                     (b, 0)])
    a, b = DRYER_ANI
    tl.keys("Dryer", "position", [(0, DRYER_OUT), (a, DRYER_OUT, "backOut"), (a + 30, DRYER_AT),
                                  (a + 70, (DRYER_AT[0] - 30, DRYER_AT[1] + 20), "sineInOut"),
                                  (a + 120, (DRYER_AT[0] + 10, DRYER_AT[1] - 30), "sineInOut"),
                                  (a + 170, (DRYER_AT[0] - 20, DRYER_AT[1] + 10), "sineInOut"),
                                  (b - 30, DRYER_AT, "sineInOut"), (b, DRYER_OUT)])
    tl.keys("DryerAir", "opacity", [(0, 0), (a + 30, 0, "sineInOut"), (a + 40, 255),
                                    (b - 40, 255, "sineInOut"), (b - 30, 0)])
    tl.keys("DryerAir", "scale", [(a + 40, (1, 1), "sineInOut"), (a + 60, (1.1, 0.9), "sineInOut"),
                                  (a + 80, (1, 1), "sineInOut"), (a + 100, (1.1, 0.9), "sineInOut"),
                                  (a + 120, (1, 1))])
    return root, tl


TOOL_HOME = {1: (300, 118), 2: (412, 112), 3: (557.3, 138.31), 4: (724, 120)}
TOOL_PICTURE = {1: "Shampoo", 2: "ShowerTool", 3: "Towel", 4: "Dryer"}
OFF = -130
STYLE_BTN_AT = (890, 470)
TAB_AT = {1: (890, 340), 2: (890, 210)}
BUTTONS_OUT_X = 1060
STYLE_CARD_AT = (765, 330)
GRID_AT = (15 + GRID_SIZE[0] / 2, 15 + GRID_SIZE[1] / 2)
SLOTS = ((70, 423), (70, 265), (70, 114))

# Main timeline frames.
ITEM_COMING = (0, 60)
HIGHLIGHTS = {"ItemAni1": (1, 60, 120), "ItemAni2": (2, 300, 350), "ItemAni3": (3, 350, 400),
              "ItemAni4": (4, 400, 450)}
ITEM_WORKING1 = (120, 300)
ITEM_REMOVE = (450, 510)
BUTTON_ANI = (510, 570)


def hair_styling():
    root = node("HairStyling", size=(W, H))
    root.add(sprite("Salon", P + "Salon.png", position=(W / 2, H / 2)))
    root.add(instance("Girl", "HairStylingGirl.csb", position=GIRL_FEET, scale=GIRL_SCALE))
    root.add(sprite("Counter", P + "Counter.png", position=art.centre(view_of(P + "Counter.png"),
                                                                      H)))
    for k in range(1, 5):
        root.add(sprite("item%d" % k, P + TOOL_PICTURE[k] + ".png", position=(TOOL_HOME[k][0],
                                                                              OFF)))
    hair_at = on_girl((0, -420))
    root.add(node("Dummy", position=hair_at, size=(300, 190), anchor=(0.5, 0.5)))
    # The shower's water lands on her hair, low enough for the shower head to show in full.
    aim_x, aim_y = build_facespa.SHOWER_AIM
    root.add(instance("ShowerBg", "FaceSpaShower.csb",
                      position=(hair_at[0] - aim_x, hair_at[1] - 30 - aim_y)))
    root.add(instance("DryerBg", "HairStylingDryer.csb", position=(0, 0)))
    root.add(sprite("StyleBtn", P + "StyleButton.png", position=(BUTTONS_OUT_X, STYLE_BTN_AT[1])))
    for k in (1, 2):
        root.add(sprite("btn%d" % k, P + ("HairButton.png", "DecorationButton.png")[k - 1],
                        position=(BUTTONS_OUT_X, TAB_AT[k][1])))
    card = root.add(sprite("StyleGrid", P + "StyleCard.png", position=STYLE_CARD_AT,
                           visible=False))
    for s in range(3):
        card.add(sprite("Style%d" % (s + 1), P + "Style%d.png" % (s + 1),
                        position=(70, 330 - 130 * s)))
    grid = root.add(sprite("grid", P + "GridPanel.png", position=GRID_AT, visible=False))
    grid.add(sprite("girdbtn1", P + "NextPage.png", position=(GRID_SIZE[0] + 32, 185)))
    grid.add(sprite("girdbtn2", P + "PreviousPage.png", position=(GRID_SIZE[0] + 32, 345)))

    tl = Timeline(duration=BUTTON_ANI[1])
    tl.animation("ItemComing", *ITEM_COMING)
    for name, (_, a, b) in HIGHLIGHTS.items():
        tl.animation(name, a, b)
    tl.animation("ItemWorking1", *ITEM_WORKING1)
    tl.animation("ItemRemove", *ITEM_REMOVE)
    tl.animation("ButtonAni", *BUTTON_ANI)
    for i, k in enumerate((1, 2, 3, 4)):
        f = 8 * i
        name = "item%d" % k
        tl.keys(name, "position", [(f, (TOOL_HOME[k][0], OFF), "backOut"), (f + 30, TOOL_HOME[k]),
                                   (ITEM_REMOVE[0] + 4 * i, TOOL_HOME[k], "sineInOut"),
                                   (ITEM_REMOVE[0] + 40 + 4 * i, (TOOL_HOME[k][0], OFF))]
                if k != 1 else
                [(f, (TOOL_HOME[k][0], OFF), "backOut"), (f + 30, TOOL_HOME[k]),
                 (ITEM_WORKING1[0], TOOL_HOME[k], "sineInOut"),
                 (ITEM_WORKING1[0] + 30, on_girl((-40, -476)), "sineInOut"),
                 (ITEM_WORKING1[1] - 30, on_girl((40, -476)), "sineInOut"),
                 (ITEM_WORKING1[1], TOOL_HOME[k]),
                 (ITEM_REMOVE[0], TOOL_HOME[k], "sineInOut"),
                 (ITEM_REMOVE[0] + 40, (TOOL_HOME[k][0], OFF))])
    a, b = ITEM_WORKING1
    tl.keys("item1", "rotation", [(a, 0, "sineInOut"), (a + 30, 160, "sineInOut"),
                                  (a + 70, 170, "sineInOut"), (a + 110, 150, "sineInOut"),
                                  (b - 30, 160, "sineInOut"), (b, 0)])
    for name, (k, a, b) in HIGHLIGHTS.items():
        wiggle(tl, "item%d" % k, a, b, degrees=7, grow=1.12)
    for name, at_, delay in (("StyleBtn", STYLE_BTN_AT, 20), ("btn1", TAB_AT[1], 28),
                             ("btn2", TAB_AT[2], 36)):
        tl.keys(name, "position", [(ITEM_REMOVE[0] + delay, (BUTTONS_OUT_X, at_[1]), "backOut"),
                                   (ITEM_REMOVE[1], at_)])
    wiggle(tl, "StyleBtn", *BUTTON_ANI, degrees=6, grow=1.14)
    return root, tl


def scenes(assets_root):
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "HairStylingGirl.csb"), hair_styling_girl),
        (os.path.join(s, "HairStylingDryer.csb"), hair_styling_dryer),
        (os.path.join(s, "HairStyling.csb"), hair_styling),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return builder_main("build_hairstyling", "Draw the hair-styling level and write its scenes.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
