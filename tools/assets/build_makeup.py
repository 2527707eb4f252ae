#!/usr/bin/env python3
"""Draw the make-up level's pictures and write its scene file.

    python3 tools/assets/build_makeup.py [--assets DIR]

The girl sits close up in front of a vanity mirror ("MakeUp.csb"): her face fills the stage, the
item grid opens on the left and four category buttons come in on the right. Each category has
twelve items, each a small grid picture ("MakeUp/AppledItemN/Small/K.png") and the full picture
that lands on her face ("MakeUp/AppledItemN/K.png"):

    1  lipsticks         on "lip1"
    2  eyes              on "len" (both irises; the eye keeps following the finger)
    3  shadow and blush  on "MakeUpItem3"
    4  stickers          on "MakeUpItem4"

The full pictures are drawn in the girl's body space (characters.py) and cut to the view of the
part they replace, so a picture swapped onto a part lands exactly where the part sits.

Run after build_pictures.py and build_scenes.py (it nests the girl's skeleton).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
import scenekit  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, PALETTE, blob, circle, curve, ellipse, flower,  # noqa
                 group, heart, path, pts, rect, sparkle, star)
from scenekit import Timeline, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "MakeUp/"  # picture name prefix
ITEMS = 12  # per category

# The girl close up: her body point FACE_BODY sits at FACE_AT on the stage, scaled GIRL_SCALE.
GIRL_SCALE = 2.8
FACE_BODY = (0, -360)
FACE_AT = (480, 330)
GIRL_FEET = (FACE_AT[0] - FACE_BODY[0] * GIRL_SCALE, FACE_AT[1] + FACE_BODY[1] * GIRL_SCALE)

# The grid panel on the left, in the stage's space; its slots (panel space, y up) are the game's.
PANEL_AT = (8, 4)
PANEL_SIZE = (131, 520)
SLOTS = ((65.3, 457), (65.3, 306), (65.3, 144))
ARROW_PREVIOUS_AT = (34, 44)
ARROW_NEXT_AT = (97, 44)

# The category buttons on the right: where they rest, and where they wait before coming in.
BUTTON_X, BUTTON_AWAY_X = 886, 1090
BUTTON_YS = (500, 380, 260, 140)

ICON_VIEW = (-52, -52, 104, 104)
EYE_X, IRIS_Y, IRIS_R = characters.G_EYE_X, characters.G_IRIS_Y, characters.G_IRIS_R


def folder(category):
    return P + "AppledItem%d/" % category


# ==================================================================================================
# Lipsticks (category 1, on "lip1")
# ==================================================================================================

# colour, deep colour, finish
LIPSTICKS = [
    ("#f0404c", "#b81d2e", "gloss"),  # classic red
    ("#ff7bb0", "#e8498a", "matte"),  # candy pink
    ("#ff8a6b", "#e65a3e", "gloss"),  # coral
    ("#c02a66", "#84143f", "matte"),  # berry
    ("#ad6be6", "#7c3cc0", "shimmer"),  # purple
    ("#ffa040", "#e8741c", "gloss"),  # orange
    ("#e9a48c", "#c87d66", "matte"),  # nude peach
    ("#ff96d6", "#f062b8", "hearts"),  # bubblegum with hearts
    ("#d9203f", "#930f27", "glitter"),  # ruby glitter
    ("#cfa9f7", "#a47de3", "shimmer"),  # lilac
    ("#ffc0d0", "#d81b5a", "ombre"),  # pink fading to a deep centre
    ("#4fb0e8", "#2a78c0", "glitter"),  # party blue
]


def _lip_fill(pic, colour, deep, finish):
    if finish == "ombre":
        return pic.radial([(0, deep), (0.55, deep), (1, colour)], cx=0.5, cy=0.5, r=0.6)
    return pic.linear([(0, colour), (1, deep)])


def _lip_finish(finish):
    """The finish drawn over the lips: a gloss shine, glitter, shimmer streaks or tiny hearts."""
    if finish == "gloss":
        return group([ellipse(-3, -289, 6, 2.4, "#ffffff", None, 0, 0.75),
                      ellipse(-9, -305.5, 3.5, 1.4, "#ffffff", None, 0, 0.6)])
    if finish == "glitter":
        return group([circle(x, y, r, c, None, 0, 0.9) for x, y, r, c in
                      ((-10, -292, 1.1, "#ffffff"), (-4, -288, 0.9, "#fff3a0"), (3, -290, 1.2,
                                                                                  "#ffffff"),
                       (10, -292, 0.9, "#fff3a0"), (-8, -305, 0.9, "#ffffff"), (7, -305, 1.0,
                                                                                 "#ffffff"),
                       (0, -286.5, 0.8, "#ffffff"), (14, -297, 0.8, "#fff3a0"))])
    if finish == "shimmer":
        return group([curve([(-11, -291), (-4, -288.5), (4, -289)], stroke="#ffffff", sw=1.6,
                            opacity=0.7),
                      curve([(-12, -305), (-6, -307)], stroke="#ffffff", sw=1.4, opacity=0.7),
                      curve([(6, -307), (12, -305)], stroke="#ffffff", sw=1.4, opacity=0.7)])
    if finish == "hearts":
        return group([heart(-6, -290, 2.2, "#ffffff", None, 0), heart(6, -290, 2.2, "#ffffff",
                                                                       None, 0),
                      ellipse(0, -305.5, 4, 1.4, "#ffffff", None, 0, 0.6)])
    if finish == "ombre":
        return ellipse(-4, -289, 5, 2, "#ffffff", None, 0, 0.55)
    return None  # matte


def lips(colour, deep, finish):
    def draw(pic):
        upper, lower, line = characters.lips_shape()
        fill = _lip_fill(pic, colour, deep, finish)
        return group([path(upper, fill, OUTLINE, 2.5), path(lower, fill, OUTLINE, 2.5),
                      path(line, None, OUTLINE, 2.2), _lip_finish(finish)])
    return draw


def lipstick_icon(colour, deep, finish):
    """A lipstick standing in its case, on the item card."""
    def draw(pic):
        case = pic.linear([(0, "#fff0b3"), (0.5, "#f5c542"), (1, "#d19a1c")], x2=1, y2=0)
        bullet = pic.linear([(0, colour), (1, deep)], x2=1, y2=0)
        tip = ("M -11 -8 L -11 -26 Q -8 -36 9 -40 Q 11 -39 11 -34 L 11 -8 Z")
        items = [item_card(pic),
                 rect(-16, 8, 32, 30, case, r=5, sw=3),
                 rect(-13, -10, 26, 20, "#f7f2ea", r=3, sw=2.5),
                 path(tip, bullet, OUTLINE, 3),
                 curve([(-6, -12), (-6, -26)], stroke="#ffffff", sw=2.5, opacity=0.6),
                 rect(-16, 20, 32, 5, "#ffffff", sw=0, stroke=None, opacity=0.35)]
        if finish in ("glitter", "shimmer", "hearts"):
            items += [sparkle(22, -28, 7, "#fff7b0"), sparkle(-24, -4, 5, "#ffffff")]
        if finish == "hearts":
            items.append(heart(22, 2, 5, "#ff96d6", sw=2))
        if finish == "gloss":
            items.append(ellipse(4, -30, 2.5, 5, "#ffffff", None, 0, 0.7))
        return group(items)
    return draw


# ==================================================================================================
# Eyes (category 2, on "len": both irises, cut like the girl's own)
# ==================================================================================================

# iris colour, deep colour, style
EYES = [
    ("#6fd36a", "#2f9a3a", "plain"),  # green
    ("#b07cf0", "#6f3fc0", "plain"),  # violet
    ("#d9a24a", "#8a5a1c", "plain"),  # hazel
    ("#ff8cc0", "#d94a8c", "heart"),  # pink with heart shines
    ("#4fd6cf", "#1f948e", "star"),  # teal with star shines
    ("#9fb8d8", "#56709a", "ring"),  # grey-blue with a light ring
    ("#ffc94a", "#d08a12", "starPupil"),  # honey with star pupils
    ("#66b8ff", "#ff7fb8", "twoTone"),  # blue fading into pink
    ("#8a5a3c", "#4a2c1a", "bigShine"),  # chocolate, extra sparkly
    ("#d4a8ff", "#9a5ae0", "heartPupil"),  # lilac with heart pupils
    ("#3fc47e", "#167a48", "flower"),  # emerald with petals
    ("#4a63d8", "#1c2a7a", "galaxy"),  # night sky with stars
]


def iris(pic, x, y, r, colour, deep, style):
    """One iris in a style: the pupil, its shines and the pattern."""
    if style == "twoTone":
        fill = pic.linear([(0, colour), (1, deep)])
    else:
        fill = pic.radial([(0, colour), (0.7, colour), (1, deep)], cx=0.5, cy=0.6, r=0.55)
    items = [circle(x, y, r, fill, OUTLINE, 2.5)]
    if style == "ring":
        items.append(circle(x, y + 1, r * 0.72, None, "#ffffff", r * 0.12, 0.7))
    if style == "flower":
        for i in range(8):
            a = math.radians(i * 45)
            items.append(ellipse(x + r * 0.62 * math.cos(a), y + 1 + r * 0.62 * math.sin(a),
                                 r * 0.2, r * 0.2, "#b9f5c8", None, 0, 0.8))
    if style == "galaxy":
        for dx, dy, s in ((-0.55, 0.3, 0.14), (0.5, 0.45, 0.12), (-0.2, 0.7, 0.1), (0.62, -0.1,
                                                                                   0.1)):
            items.append(star(x + r * dx, y + r * dy, r * s * 1.6, r * s * 0.7, "#fff3a0",
                              stroke=None, sw=0))
    # The pupil.
    if style == "starPupil":
        items.append(star(x, y + 1, r * 0.55, r * 0.25, "#3a230f", stroke=None, sw=0))
    elif style == "heartPupil":
        items.append(heart(x, y + 1, r * 0.38, "#4a2370", stroke=None, sw=0))
    else:
        items.append(circle(x, y + 1, r * 0.48, "#2b1b14", None, 0))
    # The shines.
    if style == "heart":
        items.append(heart(x + r * 0.34, y - r * 0.38, r * 0.28, "#ffffff", None, 0))
    elif style == "star":
        items.append(star(x + r * 0.34, y - r * 0.38, r * 0.38, r * 0.16, "#ffffff", stroke=None,
                          sw=0))
    elif style == "bigShine":
        items.append(circle(x + r * 0.34, y - r * 0.36, r * 0.36, "#ffffff", None, 0))
        items.append(sparkle(x - r * 0.38, y + r * 0.3, r * 0.32, "#ffffff", None, 0))
    else:
        items.append(circle(x + r * 0.36, y - r * 0.4, r * 0.3, "#ffffff", None, 0))
    items.append(circle(x - r * 0.35, y + r * 0.35, r * 0.14, "#ffffff", None, 0, 0.9))
    return group(items)


def eyes(colour, deep, style):
    def draw(pic):
        return group([iris(pic, x, IRIS_Y, IRIS_R, colour, deep, style) for x in (-EYE_X, EYE_X)])
    return draw


def eye_icon(colour, deep, style):
    """An open eye with the irises of the item, lashes up, on the item card."""
    def draw(pic):
        white = pic.linear([(0, "#eef4ff"), (0.35, "#ffffff")])
        eye_d = "M -36 4 Q 0 -34 36 4 Q 0 34 -36 4 Z"
        lid = "M -38 4 Q 0 -36 38 4"
        return group([
            item_card(pic),
            path(eye_d, white, OUTLINE, 3),
            iris(pic, 0, 4, 17, colour, deep, style),
            path(eye_d, None, OUTLINE, 3),
            path(lid, None, OUTLINE, 4.5),
            curve([(26, -10), (36, -20)], sw=3.5), curve([(32, -4), (42, -12)], sw=3.5),
            curve([(18, -16), (24, -28)], sw=3.5),
        ])
    return draw


# ==================================================================================================
# Eye shadow and blush (category 3, on "MakeUpItem3")
# ==================================================================================================

# eye shadow, blush, style
LOOKS = [
    ("#ff8fc8", "#ff7fa6", "round"),  # pink
    ("#ffb27a", "#ff9a7a", "round"),  # peach
    ("#c49af5", "#ff8fbf", "round"),  # lilac and rose
    ("#7cc6ff", "#ff9eb0", "sparkle"),  # sky blue, sparkly
    ("#7ce0b8", "#ffa3a3", "round"),  # mint
    ("#f5cf4a", "#ffa070", "sparkle"),  # gold
    ("#ff7f7f", "#ff6f8f", "stripes"),  # coral stripes
    ("#e86fb8", "#ff5fa0", "hearts"),  # rose with heart blush
    ("#ffa04a", "#ff6f9f", "sunset"),  # sunset
    ("#8a5ad0", "#d86fb0", "smoky"),  # purple smoky
    ("#5ad0d8", "#ff8fb0", "dots"),  # turquoise with dotted blush
    ("rainbow", "#ff8fb8", "round"),  # rainbow lids
]

RAINBOW = ["#ff6f6f", "#ffb04a", "#ffe14a", "#7ddc6a", "#5ab4ff", "#b48cf2"]
CHEEK_X, CHEEK_Y = 54, -312


def _lid_shape(side):
    """The eye-shadow crescent between one eye's lid and brow, flaring into a wing at the outer
    corner."""
    s = side
    return [(s * 12, -343), (s * 18, -358), (s * 34, -365), (s * 50, -361), (s * 57, -350),
            (s * 68, -360), (s * 58, -369), (s * 46, -373), (s * 32, -375), (s * 18, -369)]


def _eye_shadow(pic, colour, style):
    items = []
    for s in (-1, 1):
        if colour == "rainbow":
            fill = pic.linear([(i / 5.0, c) for i, c in enumerate(RAINBOW)], x1=0, y1=0, x2=1,
                              y2=0)
        elif style in ("smoky", "sunset"):
            fill = pic.linear([(0, art.mix(colour, "#ffffff", 0.5)), (1, colour)])
        else:
            fill = pic.linear([(0, art.mix(colour, "#ffffff", 0.45)), (1, colour)])
        items.append(blob(_lid_shape(s), fill, None, 0, opacity=0.9, tension=0.8))
        if style in ("sparkle", "smoky"):
            items.append(sparkle(s * 64, -370, 4.5, "#ffffff", OUTLINE, 1.2))
            items.append(circle(s * 28, -369, 1.3, "#ffffff", None, 0))
            items.append(circle(s * 42, -368, 1.1, "#ffffff", None, 0))
    # Her lid lines and lashes stay crisp on top of the colour.
    items.append(characters.lid_lines())
    return group(items)


def _blush(pic, colour, style):
    items = []
    soft = pic.radial([(0, colour, 0.95), (0.6, colour, 0.7), (1, colour, 0)])
    for s in (-1, 1):
        cx = s * CHEEK_X
        if style == "hearts":
            items.append(heart(cx, CHEEK_Y, 9, colour, OUTLINE, 1.6))
            items.append(ellipse(cx - 3, CHEEK_Y - 4, 2.5, 1.6, "#ffffff", None, 0, 0.7))
        elif style == "stripes":
            for dx in (-9, 0, 9):
                items.append(curve([(cx + dx - 3, CHEEK_Y + 6), (cx + dx + 3, CHEEK_Y - 6)],
                                   stroke=colour, sw=3.6))
        elif style == "dots":
            items.append(ellipse(cx, CHEEK_Y, 20, 12, soft, None, 0))
            for dx, dy in ((-9, -3), (0, 3), (9, -3), (-4, -8), (5, -8)):
                items.append(circle(cx + dx, CHEEK_Y + dy, 2.2, "#ffffff", None, 0, 0.85))
        elif style == "sunset":
            items.append(ellipse(cx, CHEEK_Y, 24, 13, soft, None, 0))
            items.append(ellipse(s * 30, -320, 10, 5, soft, None, 0, 0.7))  # over the nose side
        else:
            items.append(ellipse(cx, CHEEK_Y, 21, 13, soft, None, 0))
            if style == "sparkle":
                items.append(sparkle(cx + s * 10, CHEEK_Y - 8, 5, "#ffffff", OUTLINE, 1.2))
    return group(items)


def look(shadow, blush, style):
    def draw(pic):
        return group([_eye_shadow(pic, shadow, style), _blush(pic, blush, style)])
    return draw


def palette_icon(shadow, blush, style):
    """An open compact: the eye shadow above, the blush below, a brush across."""
    def draw(pic):
        case = pic.linear([(0, "#ffd6ea"), (1, "#f59ac4")])
        if shadow == "rainbow":
            top = pic.linear([(i / 5.0, c) for i, c in enumerate(RAINBOW)], x2=1, y2=0)
        else:
            top = pic.linear([(0, art.mix(shadow, "#ffffff", 0.3)), (1, shadow)])
        bottom = pic.linear([(0, art.mix(blush, "#ffffff", 0.3)), (1, blush)])
        items = [item_card(pic),
                 circle(0, 0, 38, case, OUTLINE, 3.5),
                 ellipse(0, -14, 26, 13, top, OUTLINE, 2.5),
                 ellipse(0, 16, 26, 13, bottom, OUTLINE, 2.5),
                 ellipse(-8, -18, 8, 3, "#ffffff", None, 0, 0.5)]
        if style == "hearts":
            items.append(heart(0, 16, 7, art.mix(blush, "#ffffff", 0.5), None, 0))
        if style in ("sparkle", "smoky", "dots"):
            items.append(sparkle(28, -30, 7, "#fff7b0"))
        if style == "stripes":
            for dx in (-8, 0, 8):
                items.append(curve([(dx - 3, 22), (dx + 3, 10)], stroke="#ffffff", sw=2,
                                   opacity=0.7))
        return group(items)
    return draw


# ==================================================================================================
# Stickers and glitter (category 4, on "MakeUpItem4")
# ==================================================================================================


def st_star(x, y, s):
    return group([star(x, y, 11 * s, 5 * s, "#ffd54a", sw=2.2),
                  star(x + 15 * s, y - 12 * s, 5 * s, 2.3 * s, "#fff0a0", sw=1.6),
                  circle(x - 3 * s, y - 3 * s, 2 * s, "#ffffff", None, 0, 0.8)])


def st_heart(x, y, s):
    return group([heart(x, y, 8.5 * s, "#ff5f98", sw=2.2),
                  heart(x + 14 * s, y - 11 * s, 3.8 * s, "#ff9ec7", sw=1.6),
                  ellipse(x - 3.5 * s, y - 3.5 * s, 2.4 * s, 1.6 * s, "#ffffff", None, 0, 0.8)])


def st_butterfly(x, y, s):
    wing = "#b48cf2"
    return group([
        ellipse(x - 7 * s, y - 6 * s, 8 * s, 9 * s, wing, sw=2),
        ellipse(x + 7 * s, y - 6 * s, 8 * s, 9 * s, wing, sw=2),
        ellipse(x - 6 * s, y + 7 * s, 6 * s, 6 * s, "#ff8fbf", sw=2),
        ellipse(x + 6 * s, y + 7 * s, 6 * s, 6 * s, "#ff8fbf", sw=2),
        circle(x - 7 * s, y - 7 * s, 2.4 * s, "#ffffff", None, 0, 0.85),
        circle(x + 7 * s, y - 7 * s, 2.4 * s, "#ffffff", None, 0, 0.85),
        ellipse(x, y, 2.2 * s, 10 * s, "#5b3a29", None, 0),
        curve([(x - 1 * s, y - 9 * s), (x - 4 * s, y - 15 * s)], sw=1.5),
        curve([(x + 1 * s, y - 9 * s), (x + 4 * s, y - 15 * s)], sw=1.5),
    ])


def st_rainbow(x, y, s):
    items = []
    for i, c in enumerate(RAINBOW[:5]):
        r = (15 - 2.6 * i) * s
        items.append(curve([(x - r, y), (x - r * 0.7, y - r * 0.7), (x, y - r),
                            (x + r * 0.7, y - r * 0.7), (x + r, y)], stroke=c, sw=2.8 * s))
    items.append(art.cloud(x - 14 * s, y + 1 * s, 12 * s, sw=1.4))
    items.append(art.cloud(x + 14 * s, y + 1 * s, 12 * s, sw=1.4))
    return group(items)


def st_flower(x, y, s):
    return group([flower(x, y, 14 * s, "#ffffff", "#ffd54a", 6, sw=1.8),
                  flower(x + 15 * s, y - 12 * s, 7 * s, "#ffb3d6", "#ffd54a", 5, sw=1.4)])


def st_glitter(x, y, s):
    colours = ("#ffffff", "#fff3a0", "#ff9ec7", "#9fe0ff", "#d4b8ff")
    items = []
    for i, (dx, dy) in enumerate(((-12, -6), (-4, 4), (6, -4), (14, 5), (-14, 8), (2, -12),
                                  (10, 12), (-6, 13), (18, -8))):
        c = colours[i % len(colours)]
        if i % 3 == 0:
            items.append(sparkle(x + dx * s, y + dy * s, 4 * s, c, OUTLINE, 1.0))
        else:
            items.append(circle(x + dx * s, y + dy * s, 1.8 * s, c, OUTLINE, 0.8))
    return group(items)


def st_moon(x, y, s):
    d = ("M %s Q %s %s Q %s %s Q %s %s Q %s %s Z"
         % (pts([(x + 2 * s, y - 13 * s)]), pts([(x - 16 * s, y - 8 * s)]),
            pts([(x - 10 * s, y + 8 * s)]), pts([(x - 2 * s, y + 16 * s)]),
            pts([(x + 11 * s, y + 9 * s)]), pts([(x - 4 * s, y + 6 * s)]),
            pts([(x - 4 * s, y - 4 * s)]), pts([(x - 3 * s, y - 12 * s)]),
            pts([(x + 2 * s, y - 13 * s)])))
    return group([path(d, "#fff0a0", OUTLINE, 2),
                  star(x + 10 * s, y - 8 * s, 5 * s, 2.2 * s, "#ffd54a", sw=1.4),
                  star(x + 13 * s, y + 6 * s, 3.6 * s, 1.6 * s, "#ffffff", sw=1.2)])


def st_freckles(x, y, s):
    dots = ((-10, -4), (-3, 2), (4, -5), (10, 1), (-6, 7), (6, 8))
    return group([circle(x + dx * s, y + dy * s, 1.7 * s, "#c47a4a", None, 0, 0.85)
                  for dx, dy in dots])


def st_twinkles(x, y, s):
    return group([sparkle(x, y, 8 * s, "#ffffff", OUTLINE, 1.4),
                  sparkle(x + 12 * s, y - 9 * s, 4.5 * s, "#fff3a0", OUTLINE, 1.2),
                  sparkle(x - 11 * s, y + 7 * s, 4 * s, "#9fe0ff", OUTLINE, 1.2)])


def st_strawberry(x, y, s):
    d = ("M %s C %s %s %s C %s %s %s Z"
         % (pts([(x, y + 13 * s)]), pts([(x - 16 * s, y + 2 * s)]), pts([(x - 12 * s, y - 10 * s)]),
            pts([(x, y - 8 * s)]), pts([(x + 12 * s, y - 10 * s)]), pts([(x + 16 * s, y + 2 * s)]),
            pts([(x, y + 13 * s)])))
    items = [path(d, "#ff5a5a", OUTLINE, 2),
             star(x, y - 9 * s, 7 * s, 3 * s, "#7ddc6a", 5, OUTLINE, 1.6, rotation=90)]
    for dx, dy in ((-5, -2), (3, -3), (-2, 4), (5, 3), (0, 9)):
        items.append(ellipse(x + dx * s, y + dy * s, 0.9 * s, 1.4 * s, "#fff3a0", None, 0))
    return group(items)


def st_notes(x, y, s):
    def note(nx, ny, k, colour):
        return group([ellipse(nx, ny, 4.5 * k, 3.4 * k, colour, OUTLINE, 1.6),
                      path("M %s L %s L %s" % (pts([(nx + 4 * k, ny)]), pts([(nx + 4 * k, ny - 14 * k)]),
                                               pts([(nx + 10 * k, ny - 10 * k)])), None, OUTLINE,
                           2.2)])
    return group([note(x - 6 * s, y + 5 * s, s, "#5ab4ff"), note(x + 9 * s, y - 4 * s, 0.8 * s,
                                                                  "#ff8fbf")])


def st_gems(x, y, s):
    items = []
    for i, (dx, dy, r, c) in enumerate(((-14, -2, 3.2, "#9fe0ff"), (-6, 2, 3.8, "#ff9ec7"),
                                        (3, 3, 3.2, "#d4b8ff"), (11, 0, 2.8, "#9fe0ff"))):
        gx, gy, rr = x + dx * s, y + dy * s, r * s
        d = "M %s L %s L %s L %s Z" % (pts([(gx, gy - rr)]), pts([(gx + rr, gy)]),
                                       pts([(gx, gy + rr)]), pts([(gx - rr, gy)]))
        items.append(path(d, c, OUTLINE, 1.2))
        items.append(circle(gx - rr * 0.3, gy - rr * 0.3, rr * 0.25, "#ffffff", None, 0))
    return group(items)


STICKER_SCALE = 1.25

# name, motif, where on the face (body space), whether it is on both cheeks
STICKERS = [
    ("star", st_star, (-60, -312), False),
    ("heart", st_heart, (58, -312), False),
    ("butterfly", st_butterfly, (64, -316), False),
    ("rainbow", st_rainbow, (-56, -306), False),
    ("flower", st_flower, (58, -314), False),
    ("glitter", st_glitter, (54, -316), True),
    ("moon", st_moon, (-62, -316), False),
    ("freckles", st_freckles, (40, -318), True),
    ("twinkles", st_twinkles, (40, -310), True),
    ("strawberry", st_strawberry, (60, -310), False),
    ("notes", st_notes, (-62, -314), False),
    ("gems", st_gems, (36, -308), True),
]


def stickers(motif, at, both):
    def draw(pic):
        x, y = at
        items = [motif(x, y, STICKER_SCALE)]
        if both:
            items.append(motif(-x, y, STICKER_SCALE))
        return group(items)
    return draw


# Small motifs are drawn larger on their cards so that every card reads at a glance.
ICON_SCALES = {st_freckles: 3.6, st_gems: 2.8}


def sticker_icon(motif):
    def draw(pic):
        return group([item_card(pic), motif(0, 2, ICON_SCALES.get(motif, 2.3))])
    return draw


# ==================================================================================================
# The room, the panel and the buttons
# ==================================================================================================


def item_card(pic):
    """The rounded card every small item sits on."""
    fill = pic.linear([(0, "#ffffff"), (1, "#ffe3f1")])
    return group([rect(-46, -44, 92, 92, "#f7b6d6", r=20, sw=0, stroke=None),
                  rect(-46, -48, 92, 92, fill, r=20, sw=3.5),
                  rect(-40, -42, 80, 80, None, r=15, stroke="#ffffff", sw=2.5)])


def room(pic):
    """The vanity: a wall with little hearts, fairy lights, and the big mirror with bulbs."""
    wall = pic.linear([(0, "#ffd9ec"), (1, "#e9c9ff")])
    glass = pic.linear([(0, "#f2fbff"), (0.6, "#d6effc"), (1, "#c4e4f7")])
    frame = pic.linear([(0, "#fff6e0"), (1, "#f0cf9c")])
    items = [rect(0, 0, W, H, wall, stroke=None, sw=0)]
    for row in range(9):
        for col in range(13):
            x = col * 80 + (40 if row % 2 else 0)
            y = row * 76 + 20
            if row % 2:
                items.append(heart(x, y, 6, "#ffffff", None, 0))
            else:
                items.append(circle(x, y, 3.5, "#ffffff", None, 0, 0.7))
    mirror = "M 160 660 L 160 250 Q 160 40 480 40 Q 800 40 800 250 L 800 660 Z"
    inner = "M 190 660 L 190 256 Q 190 72 480 72 Q 770 72 770 256 L 770 660 Z"
    items += [path(mirror, frame, OUTLINE, 5), path(inner, glass, OUTLINE, 3.5),
              path("M 250 560 L 420 110", None, "#ffffff", 22, 0.5),
              path("M 300 600 L 470 150", None, "#ffffff", 10, 0.4)]
    for i in range(15):
        t = i / 14.0
        a = math.pi * (1 - t)
        x = 480 + 305 * math.cos(a)
        y = 250 - 195 * math.sin(a) if 0 < t < 1 else 250
        items.append(circle(x, y, 13, "#fff7c2", OUTLINE, 3))
        items.append(circle(x - 4, y - 4, 4, "#ffffff", None, 0, 0.9))
    for y in (330, 430, 530, 630):
        for x in (175, 785):
            items.append(circle(x, y, 13, "#fff7c2", OUTLINE, 3))
            items.append(circle(x - 4, y - 4, 4, "#ffffff", None, 0, 0.9))
    # Fairy lights across the top corners.
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        string = [(x0, 30), (x0 - side * 70, 62), (x0 - side * 140, 48)]
        items.append(curve(string, stroke="#8a6a5a", sw=2))
        for j, (bx, by) in enumerate(((x0 - side * 35, 50), (x0 - side * 80, 60),
                                      (x0 - side * 125, 52))):
            c = ("#ff8fbf", "#ffd54a", "#74e0c4")[j]
            items.append(ellipse(bx, by + 8, 6, 8, c, OUTLINE, 2))
    return group(items)


def grid_board(pic):
    """The panel behind the three slots and the page buttons (panel space, y down)."""
    w, h = PANEL_SIZE
    fill = pic.linear([(0, "#ffc2de"), (1, "#d7a8f5")])
    items = [rect(2, 4, w - 4, h - 6, "#c48be0", r=26, stroke=None, sw=0),
             rect(2, 1, w - 4, h - 6, fill, r=26, sw=4),
             rect(9, 8, w - 18, h - 20, None, r=20, stroke="#ffffff", sw=3, opacity=0.7)]
    for _, y in SLOTS:
        items.append(circle(SLOTS[0][0], h - y, 46, "#ffffff", None, 0, 0.35))
    items.append(rect(14, h - 78, w - 28, 64, "#ffffff", r=20, stroke=None, sw=0, opacity=0.35))
    return group(items)


def _icon_lipstick():
    return group([rect(-11, 4, 22, 22, "#ffffff", r=4, sw=3.5),
                  path("M -8 4 L -8 -14 Q -5 -24 8 -27 L 8 4 Z", "#ff5f98", OUTLINE, 3.5),
                  rect(-13, 2, 26, 6, "#ffe28a", r=2, sw=3)])


def _icon_eye():
    return group([path("M -28 2 Q 0 -26 28 2 Q 0 28 -28 2 Z", "#ffffff", OUTLINE, 3.5),
                  circle(0, 2, 11, "#5aa9ff", OUTLINE, 3), circle(0, 3, 5, "#2b1b14", None, 0),
                  circle(4, -2, 3, "#ffffff", None, 0),
                  curve([(18, -12), (26, -20)], sw=3.5), curve([(8, -18), (12, -27)], sw=3.5)])


def _icon_brush():
    return group([circle(-8, 8, 15, "#ffffff", OUTLINE, 3.5),
                  ellipse(-8, 8, 9, 5, "#ff8fbf", None, 0),
                  path("M 2 -2 L 22 -22", None, OUTLINE, 11), path("M 2 -2 L 22 -22", None,
                                                                   "#ffe28a", 5),
                  blob([(16, -18), (26, -30), (32, -26), (22, -14)], "#ffffff", OUTLINE, 3)])


def _icon_sticker():
    return group([star(0, 2, 24, 11, "#ffffff", sw=3.5), circle(-5, -2, 3, "#ffd54a", None, 0),
                  sparkle(22, -20, 7, "#ffffff"), heart(-22, 20, 6, "#ffffff", sw=2.5)])


CATEGORY_BUTTONS = [
    ("#ff8fbf", "#e2508c", _icon_lipstick),
    ("#7cc6ff", "#3d8fe6", _icon_eye),
    ("#c49af5", "#8c6be0", _icon_brush),
    ("#ffc94a", "#f0952a", _icon_sticker),
]


def category_button(colour, dark, icon):
    def draw(pic):
        return group([art.round_button(pic, 0, 0, 46, colour, dark), icon()])
    return draw


# ==================================================================================================
# The catalogue
# ==================================================================================================

BUTTON_VIEW = (-52, -52, 104, 108)


def pictures():
    """name -> (search-path folder, draw, fixed view or None)."""
    lip_view, face_view = characters.G_LIP_VIEW, characters.G_FACE_LAYER_VIEW
    eye_view = characters.G_LEN_VIEW
    table = {
        P + "Room.png": (FOLDER, room, (0, 0, W, H)),
        P + "GridBoard.png": (FOLDER, grid_board, (0, 0) + PANEL_SIZE),
        P + "ArrowNext.png": (FOLDER, art.page_arrow("right", "#8edb6b", "#5cb947"),
                              art.PAGE_ARROW_VIEW),
        P + "ArrowPrevious.png": (FOLDER, art.page_arrow("left", "#8edb6b", "#5cb947"),
                                  art.PAGE_ARROW_VIEW),
    }
    for i, (colour, dark, icon) in enumerate(CATEGORY_BUTTONS):
        table[P + "Btn%d.png" % (i + 1)] = (FOLDER, category_button(colour, dark, icon),
                                            BUTTON_VIEW)
    families = [
        (1, [(lips(*v), lipstick_icon(*v)) for v in LIPSTICKS], lip_view),
        (2, [(eyes(*v), eye_icon(*v)) for v in EYES], eye_view),
        (3, [(look(*v), palette_icon(*v)) for v in LOOKS], face_view),
        (4, [(stickers(m, at, both), sticker_icon(m)) for _, m, at, both in STICKERS], face_view),
    ]
    for category, items, view in families:
        assert len(items) == ITEMS
        for n, (full, small) in enumerate(items, start=1):
            table["%s%d.png" % (folder(category), n)] = (FOLDER, full, view)
            table["%sSmall/%d.png" % (folder(category), n)] = (FOLDER, small, ICON_VIEW)
    return table


def build_pictures(assets_root):
    return art.render_table(assets_root, pictures())


# ==================================================================================================
# MakeUp.csb
# ==================================================================================================

ITEM_COMING = (0, 100)
BUTTON_ANI = (110, 230)


def make_up():
    root = node("MakeUp", size=(W, H))
    root.add(sprite("bg", P + "Room.png", position=(W / 2, H / 2)))
    root.add(instance("Girl", "Character2.csb", position=GIRL_FEET, scale=GIRL_SCALE))
    grid = node("grid", position=PANEL_AT, size=PANEL_SIZE, visible=False, z=3)
    grid.add(sprite("gridBoard", P + "GridBoard.png",
                    position=(PANEL_SIZE[0] / 2.0, PANEL_SIZE[1] / 2.0)))
    grid.add(sprite("girdbtn1", P + "ArrowNext.png", position=ARROW_NEXT_AT, z=3))
    grid.add(sprite("girdbtn2", P + "ArrowPrevious.png", position=ARROW_PREVIOUS_AT, z=3))
    root.add(grid)
    for i, y in enumerate(BUTTON_YS):
        root.add(sprite("btn%d" % (i + 1), P + "Btn%d.png" % (i + 1), position=(BUTTON_AWAY_X, y),
                        z=2))

    tl = Timeline(duration=BUTTON_ANI[1])
    tl.animation("ItemComing", *ITEM_COMING)
    tl.animation("ButtonAni", *BUTTON_ANI)
    a0, a1 = BUTTON_ANI
    for i, y in enumerate(BUTTON_YS):
        name = "btn%d" % (i + 1)
        start = ITEM_COMING[0] + 12 * i
        tl.keys(name, "position", [(0, (BUTTON_AWAY_X, y)), (start, (BUTTON_AWAY_X, y), "backOut"),
                                   (start + 40, (BUTTON_X, y))])
        # A bounce that runs down the column, starting and ending at rest so the loop has no seam.
        b = a0 + 18 * i
        tl.keys(name, "scale", [(a0, (1, 1)), (b, (1, 1), "sineInOut"), (b + 15, (1.12, 1.12),
                                                                       "sineInOut"),
                                (b + 30, (1, 1)), (a1, (1, 1))])
        tl.keys(name, "rotation", [(a0, 0), (b, 0, "sineInOut"), (b + 10, -8, "sineInOut"),
                                   (b + 20, 8, "sineInOut"), (b + 30, 0), (a1, 0)])
    return root, tl


def scenes(assets_root):
    s = os.path.join(assets_root, "scenes")
    return [(os.path.join(s, "MakeUp.csb"), make_up)]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return scenekit.builder_main("build_makeup", "Draw the make-up level and write its scene.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
