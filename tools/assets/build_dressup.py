#!/usr/bin/env python3
"""Draw the dress-up level's pictures and write its scene files.

    python3 tools/assets/build_dressup.py [--assets DIR]

The level is a boutique with a round stage: "DressUp.csb" holds the room, the item grid "grid"
with its arrows, the two character buttons and two nested files: the stage "DressUpGirl.csb"
(the boy "ch1" and the girl "ch2", who take turns on it) and the tab column "DressUpBtn.csb" (the
girl's tabs btn1..btn3 and the boy's btn4..btn6 share three places on the right).

Every item is drawn in the body space of the character it dresses (characters.py) and cut
centred on the part it replaces, so that a picture given to a part lands exactly in place:

  DressUp/AppledItem1/N.png   the whole dress at twice the girl's size (it flies at half size)
  DressUp/AppledItem2/N.png   a necklace, on "Neckle"
  DressUp/AppledItem3/N.png   the girl's left shoe, on "legLeftShoes"
  DressUp/AppledItem4/N.png   the whole suit, on "DressFull1" (hidden once the suit is on)
  DressUp/AppledItem5/N.png   glasses, on "Glasses"
  DressUp/AppledItem6/N.png   the boy's left shoe, on "leftShoes"
  DressUp/AppledItemC/Small/N.png   the grid's tile of each item
  GrilDressUp/DressN/1.png, 2.png   the dress's skirt (DressDown2) and top (DressUpper2)
  GrilDressUp/ShoesRight/N.png      the girl's right shoe (legRightShoes)
  BoyDressUp/DressN/1.png .. 9.png  the suit's nine parts, in the order the level dresses them
  BoyDressUp/ShoesRight/N.png       the boy's right shoe (RightShoes)

Run after build_pictures.py and build_scenes.py (it nests the characters' scene files).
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
                 group, heart, limb, path, pts, rect, sparkle, star)
from scenekit import Timeline, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "DressUp/"
GIRL, BOY = "Character2", "Character1"
ITEMS = 6  # per category: two pages of three

# ==================================================================================================
# Placing pictures on the characters' parts
# ==================================================================================================


def part_centre(stem, part):
    """Where a character's part sits in its body space: the centre of its cut."""
    draw, view, _ = characters._parts(stem)[part]
    x, y, w, h = characters._cut(stem, part, draw, view)[1]
    return (x + w / 2.0, y + h / 2.0)


def centred_view(draw, centre):
    """The smallest cut around the centre that holds all of the drawing's ink: a picture cut this
    way and given to a sprite at the centre shows its drawing where it was drawn."""
    _, (x, y, w, h) = art.cut("probe", draw)
    cx, cy = centre
    half_w = math.ceil(max(cx - x, x + w - cx))
    half_h = math.ceil(max(cy - y, y + h - cy))
    return (cx - half_w, cy - half_h, 2 * half_w, 2 * half_h)


def scaled(draw, factor, pivot):
    return lambda pic: group([draw(pic)], scale=factor, pivot=pivot)


def together(*draws):
    return lambda pic: group([d(pic) for d in draws])


TILE = 120  # the grid's tiles
TILE_INK = 92


def tile(draw, colour):
    """A grid tile: a rounded card with the item drawn to fit in the middle."""
    _, (x, y, w, h) = art.cut("probe", draw)
    s = min(TILE_INK / w, TILE_INK / h, 1.6)

    def picture(pic):
        card = pic.linear(["#ffffff", colour])
        return group([
            rect(4, 6, TILE - 8, TILE - 8, card, r=22),
            rect(12, 12, TILE - 24, 20, "#ffffff", r=10, stroke=None, sw=0, opacity=0.6),
            group([draw(pic)], translate=(TILE / 2.0 - (x + w / 2.0), TILE / 2.0 + 2 - (y + h / 2.0)),
                  scale=s, pivot=(x + w / 2.0, y + h / 2.0)),
        ])
    return picture


# ==================================================================================================
# The girl's dresses (category 0), necklaces (1) and shoes (2)
# ==================================================================================================

G_TOP = [(-20, -262), (0, -250), (20, -262), (46, -260), (62, -252), (68, -234), (56, -220),
         (40, -226), (36, -198), (36, -166), (0, -162), (-36, -166), (-36, -198), (-40, -226),
         (-56, -220), (-68, -234), (-62, -252), (-46, -260)]

# name: top colour, top deep, skirt colour, skirt deep, decoration, skirt hem
DRESSES = [
    ("sunny", "#fff08a", "#ffc93c", "#ffc27a", PALETTE["orange"], "flower", -104),
    ("berry", "#d8c2ff", PALETTE["purple"], "#c7a8ff", PALETTE["violet"], "heart", -88),
    ("sky", "#d2f1ff", PALETTE["sky"], "#9fd2ff", PALETTE["blue"], "cloud", -100),
    ("rose", "#ff9a9a", PALETTE["red"], "#ff8080", "#e04848", "dots", -94),
    ("mint", "#ffffff", "#e6fff6", "#a6f3db", PALETTE["mint"], "stripes", -106),
    ("party", "#ffc1dd", PALETTE["pink"], "#ffb0d6", PALETTE["rose"], "stars", -70),
]


def _deco(kind, spots, size, colour):
    items = []
    for x, y in spots:
        if kind == "flower":
            items.append(flower(x, y, size, colour))
        elif kind == "heart":
            items.append(heart(x, y, size * 0.8, colour, sw=2))
        elif kind == "dots":
            items.append(circle(x, y, size * 0.55, colour, None, 0))
        elif kind == "stars":
            items.append(star(x, y, size, size * 0.45, colour, sw=2))
        elif kind == "cloud":
            items.append(art.cloud(x, y, size * 3.2, sw=1.6))
    return items


def girl_top(style):
    _, colour, deep, _, _, deco, _ = style

    def draw(pic):
        items = [blob(G_TOP, pic.linear([colour, deep]), tension=0.8)]
        if deco == "stripes":
            for y in (-244, -228, -212, -196, -180):
                items.append(curve([(-36, y), (0, y + 3), (36, y)], stroke=PALETTE["mint"], sw=5))
        else:
            spots = ((-18, -232), (16, -222), (-6, -194), (22, -188), (-24, -182))
            accent = {"flower": PALETTE["orange"], "heart": PALETTE["rose"],
                      "cloud": "#ffffff", "dots": "#ffffff", "stars": PALETTE["sun"]}[deco]
            items += _deco(deco, spots, 7, accent)
        items += [curve([(-56, -224), (-50, -240), (-44, -254)], sw=OUTLINE_THIN),
                  curve([(56, -224), (50, -240), (44, -254)], sw=OUTLINE_THIN),
                  path("M -20 -262 Q 0 -244 20 -262", "#ffffff", OUTLINE, 2.5)]
        if style[0] == "party":
            items.append(characters._bow(0, -172, PALETTE["sun"], 0.7))
        return group(items)
    return draw


def girl_skirt(style):
    _, _, _, colour, deep, deco, hem = style

    def draw(pic):
        w = 56 + (-hem - 70) * -0.5 + 28  # longer skirts flare wider
        shape = [(-35, -174), (35, -174), (46, -150)]
        n = 8
        for i in range(n + 1):
            x = w - 2 * w * i / n
            shape.append((x, hem + (5 if i % 2 else -2)))
        shape.append((-46, -150))
        items = [blob(shape, pic.linear([colour, deep]), tension=0.7)]
        for x in (-30, -10, 10, 30):
            items.append(curve([(x * 0.6, -166), (x * w / 50.0, hem + 10)], sw=OUTLINE_THIN,
                               opacity=0.5))
        if deco == "stripes":
            items.append(curve([(-w + 6, hem - 14), (0, hem - 10), (w - 6, hem - 14)],
                               stroke="#ffffff", sw=6))
        else:
            spots = [(-w * 0.55, hem - 16), (0, hem - 12), (w * 0.55, hem - 16), (-20, -150),
                     (22, -148)]
            accent = {"flower": "#ffffff", "heart": "#ffffff", "cloud": "#ffffff",
                      "dots": "#ffffff", "stars": PALETTE["sun"]}[deco]
            items += _deco(deco if deco != "cloud" else "dots", spots, 7, accent)
        items.append(rect(-36, -180, 72, 10, "#ffffff", r=5, sw=2.5))  # the waistband
        return group(items)
    return draw


NECKLACES = [
    ("pearls", "#ffffff", "#ffffff"),
    ("gold star", PALETTE["sun"], PALETTE["sun"]),
    ("flowers", PALETTE["pink"], PALETTE["pink"]),
    ("rainbow", None, PALETTE["purple"]),
    ("blue gem", "#dfe8f2", PALETTE["blue"]),
    ("bow", PALETTE["rose"], PALETTE["rose"]),
]
RAINBOW = (PALETTE["red"], PALETTE["orange"], PALETTE["sun"], PALETTE["grass"], PALETTE["blue"],
           PALETTE["purple"])


def necklace(style):
    name, bead, pendant = style
    beads = [(-22, -260), (-16, -253), (-9, -248), (-2, -246), (5, -247), (12, -250), (18, -255),
             (23, -261)]

    def draw(pic):
        items = [curve([(-24, -263), (-12, -250), (0, -246), (12, -250), (24, -263)],
                       stroke=PALETTE["sun"] if name == "gold star" else "#ffffff", sw=2.2)]
        for i, (x, y) in enumerate(beads):
            if name == "flowers":
                if i % 2 == 0:
                    items.append(flower(x, y, 4.6, bead))
            else:
                colour = RAINBOW[i % len(RAINBOW)] if bead is None else bead
                items.append(circle(x, y, 3.4, colour, sw=1.5))
        if name == "pearls":
            items.append(circle(0, -238, 6, "#ffffff", sw=2))
            items.append(circle(-1.8, -240, 1.8, PALETTE["sky"], None, 0))
        elif name == "gold star":
            items.append(star(0, -236, 11, 5, pendant, sw=2))
        elif name == "flowers":
            items.append(flower(0, -238, 9, pendant))
        elif name == "rainbow":
            items.append(heart(0, -236, 8, pendant, sw=2))
        elif name == "blue gem":
            gem = "M -8 -240 L 0 -248 L 8 -240 L 0 -226 Z"
            items.append(path(gem, pic.linear(["#bfe3ff", pendant]), OUTLINE, 2))
            items.append(path("M -3 -241 L 0 -244 L 2 -241 Z", "#ffffff", None, 0))
        else:
            items.append(characters._bow(0, -240, pendant, 0.55))
        # A little larger than life, so that it reads at the girl's size on stage.
        return group(items, scale=1.3, pivot=(0, -250))
    return draw


# name: colour, deep, kind
GIRL_SHOES = [
    ("ruby", "#ff7a8c", "#d93a52", "strap"),
    ("sunny sneakers", "#fff08a", "#f2b51f", "laces"),
    ("purple boots", "#cdb2ff", PALETTE["violet"], "boot"),
    ("blue flats", "#9ad4ff", PALETTE["blue"], "bow"),
    ("white sandals", "#ffffff", "#e3e9ef", "sandal"),
    ("pink hearts", "#ffc1dd", PALETTE["rose"], "heart"),
]


def shoe(side, style, for_boy=False):
    """One shoe in body space; side 1 is the character's left (the right of the screen)."""
    _, colour, deep, kind = style
    s = side
    lift = 0 if not for_boy else 0

    def draw(pic):
        fill = pic.linear([colour, deep])
        top = -58 if kind == "boot" else -24
        if kind == "boot":
            shape = [(s * 6, top), (s * 32, top), (s * 32, -26), (s * 48, -14), (s * 46, -2),
                     (s * 2, -2), (s * 2, -30)]
        else:
            shape = [(s * 4, -22 + lift), (s * 30, -26), (s * 48, -14), (s * 46, -2), (s * 2, -2),
                     (s * 0, -12)]
        items = [blob(shape, fill, tension=0.8 if kind != "boot" else 0.35),
                 curve([(s * 4, -6), (s * 44, -6)], stroke="#ffffff", sw=3, opacity=0.7)]
        if kind == "strap":
            items += [curve([(s * 10, -24), (s * 24, -18), (s * 34, -22)], sw=3),
                      circle(s * 31, -20, 3, "#ffffff", sw=1.5)]
        elif kind == "laces":
            for x in (12, 20, 28):
                items.append(curve([(s * x, -25), (s * (x + 5), -16)], stroke="#ffffff", sw=3))
            items.append(rect(-2 if s > 0 else -48, -8, 50, 6, "#ffffff", r=3, sw=2))
        elif kind == "boot":
            items += [rect(s * 6 - (0 if s > 0 else 26), top - 2, 26, 9, "#ffffff", r=4, sw=2),
                      circle(s * 24, -38, 2.6, PALETTE["sun"], sw=1.2),
                      circle(s * 24, -30, 2.6, PALETTE["sun"], sw=1.2)]
        elif kind == "bow":
            items.append(characters._bow(s * 26, -20, PALETTE["rose"], 0.42))
        elif kind == "sandal":
            items = [blob([(s * 2, -10), (s * 48, -10), (s * 48, -2), (s * 2, -2)],
                          pic.linear(["#ffe0a8", PALETTE["wood"]]), tension=0.3)]
            for x in (10, 22, 34):
                items.append(curve([(s * x, -26), (s * (x + 6), -11)], stroke=PALETTE["coral"],
                                   sw=4))
            items.append(curve([(s * 6, -20), (s * 44, -14)], stroke=PALETTE["coral"], sw=4))
            items.append(flower(s * 40, -14, 5, PALETTE["sun"]))
        elif kind == "heart":
            items.append(heart(s * 26, -18, 6.5, "#ffffff", sw=1.8))
        return group(items)
    return draw


# ==================================================================================================
# The boy's suits (category 3), glasses (4) and shoes (5)
# ==================================================================================================

B_SHOULDER, B_ELBOW, B_WRIST = characters.B_SHOULDER, characters.B_ELBOW, characters.B_WRIST
B_HIP, B_KNEE, B_ANKLE = characters.B_HIP, characters.B_KNEE, characters.B_ANKLE
B_TORSO = [(-22, -264), (0, -252), (22, -264), (52, -258), (54, -236), (46, -210), (46, -166),
           (0, -160), (-46, -166), (-46, -210), (-54, -236), (-52, -258)]

# name: jacket, jacket deep, sleeve, trousers, trousers deep, style
SUITS = [
    ("tuxedo", "#4a4c63", "#2c2d3d", "#3a3c52", "#3a3c52", "#26273a", "tuxedo"),
    ("football", "#ff6b6b", "#e03c3c", "#ff6b6b", "#ffffff", "#dfe6ee", "jersey"),
    ("hoodie", "#8fe07a", PALETTE["grassDeep"], "#7ad066", "#b9c3cc", "#8f9aa6", "hoodie"),
    ("sailor", "#ffffff", "#e6eef6", "#ffffff", PALETTE["navy"], "#2b4487", "sailor"),
    ("blazer", "#5b7fd6", "#3b5aa8", "#4b6cc0", "#d9b98a", "#b8935e", "blazer"),
    ("summer", "#ffe37a", "#ffc93c", "#ffd95a", "#8fd8fb", "#4fb5ee", "summer"),
]


def _trouser_top(pic, colour, deep):
    return group([
        blob([(-42, -176), (42, -176), (46, -150), (40, -134), (-40, -134), (-46, -150)],
             pic.linear([colour, deep]), tension=0.6),
        rect(-42, -178, 84, 10, "#6b4a2e", r=4, sw=3),
        rect(-7, -179, 14, 12, PALETTE["sun"], r=3, sw=2.5),
    ])


def suit_torso(style):
    name, jacket, deep, _, trousers, trousers_deep, kind = style

    def draw(pic):
        items = [_trouser_top(pic, trousers, trousers_deep),
                 blob(B_TORSO, pic.linear([jacket, deep]), tension=0.7)]
        if kind == "tuxedo":
            items += [path("M -20 -262 L 0 -192 L 20 -262 Z", "#ffffff", OUTLINE, 3),
                      path("M -14 -252 L -2 -246 L -14 -240 Z M 14 -252 L 2 -246 L 14 -240 Z",
                           PALETTE["red"], OUTLINE, 2.5),
                      circle(0, -246, 4, PALETTE["red"], sw=2.5),
                      circle(0, -220, 3, "#ffffff", sw=1.5), circle(0, -206, 3, "#ffffff", sw=1.5),
                      path("M 26 -226 L 40 -226 L 40 -220 L 26 -220 Z", "#ffffff", OUTLINE, 2)]
        elif kind == "jersey":
            items += [path("M -22 -264 Q 0 -240 22 -264", "#ffffff", OUTLINE, 3),
                      star(0, -214, 22, 10, "#ffffff", sw=3),
                      curve([(-46, -178), (46, -178)], stroke="#ffffff", sw=6)]
        elif kind == "hoodie":
            items += [path("M -30 -262 Q 0 -286 30 -262 Q 0 -246 -30 -262 Z", "#6cc45a", OUTLINE,
                           3),
                      curve([(-8, -254), (-10, -226)], stroke="#ffffff", sw=3),
                      curve([(8, -254), (10, -226)], stroke="#ffffff", sw=3),
                      path("M -26 -200 L 26 -200 L 32 -172 L -32 -172 Z", "#7ad066", OUTLINE, 3)]
        elif kind == "sailor":
            items += [path("M -50 -258 L -22 -264 L 0 -214 L 22 -264 L 50 -258 L 40 -236 "
                           "L 0 -196 L -40 -236 Z", PALETTE["navy"], OUTLINE, 3),
                      curve([(-34, -240), (0, -206), (34, -240)], stroke="#ffffff", sw=3),
                      path("M -10 -206 L 0 -198 L 10 -206 L 6 -186 L 0 -194 L -6 -186 Z",
                           PALETTE["red"], OUTLINE, 2)]
        elif kind == "blazer":
            items += [path("M -20 -262 L 0 -206 L 20 -262 Z", "#ffffff", OUTLINE, 3),
                      path("M -5 -256 L 5 -256 L 8 -214 L 0 -204 L -8 -214 Z", PALETTE["sun"],
                           OUTLINE, 2.5),
                      path("M 22 -232 L 40 -232 L 40 -220 L 22 -220 Z", "#ffffff", OUTLINE, 2),
                      circle(-12, -190, 3.5, PALETTE["sun"], sw=2),
                      circle(-12, -176, 3.5, PALETTE["sun"], sw=2)]
        else:  # summer shirt with flowers
            items += [path("M -22 -264 L -8 -240 L 0 -252 L 8 -240 L 22 -264 Z", "#ffffff",
                           OUTLINE, 2.5)]
            for x, y in ((-28, -228), (20, -220), (-6, -196), (28, -184), (-30, -180)):
                items.append(flower(x, y, 7, PALETTE["coral"]))
        return group(items)
    return draw


def sleeve_upper(side, colour):
    s = side
    return lambda pic: limb((s * (B_SHOULDER[0] - 2), B_SHOULDER[1] - 4),
                            (s * B_ELBOW[0], B_ELBOW[1] + 2), 26, colour)


def sleeve_lower(side, colour, cuff):
    s = side

    def draw(pic):
        return group([
            limb((s * B_ELBOW[0], B_ELBOW[1]), (s * (B_WRIST[0] - 1), B_WRIST[1] - 6), 24, colour,
                 open_start=True),
            curve([(s * (B_WRIST[0] - 12), B_WRIST[1] - 12),
                   (s * (B_WRIST[0] + 10), B_WRIST[1] - 10)], stroke=cuff, sw=4),
        ])
    return draw


def trouser_upper(side, colour):
    s = side
    return lambda pic: limb((s * B_HIP[0], B_HIP[1] - 6), (s * B_KNEE[0], B_KNEE[1] - 2), 32,
                            colour)


def trouser_lower(side, colour, hem):
    s = side

    def draw(pic):
        return group([
            limb((s * B_KNEE[0], B_KNEE[1] - 4), (s * B_ANKLE[0], B_ANKLE[1] - 4), 30, colour,
                 open_start=True),
            curve([(s * (B_ANKLE[0] - 14), B_ANKLE[1] - 10), (s * (B_ANKLE[0] + 14),
                                                             B_ANKLE[1] - 10)],
                  stroke=hem, sw=4),
        ])
    return draw


# The nine parts of a suit, in the order the level dresses them: (part replaced, drawing).
SUIT_PARTS = ("DressFull2", "LeftArmCloth1", "LeftArmCloth2", "RightArmCloth1", "RightArmCloth2",
              "legLeftDress1", "legLeftDress2", "legRightDress1", "legRightDress2")


def suit_pieces(style):
    _, jacket, _, sleeve, trousers, _, kind = style
    cuff = {"tuxedo": "#ffffff", "jersey": "#ffffff", "hoodie": "#6cc45a",
            "sailor": PALETTE["navy"], "blazer": PALETTE["sun"], "summer": "#ffffff"}[kind]
    hem = "#ffffff" if kind != "jersey" else PALETTE["red"]
    L, R = 1, -1
    return [suit_torso(style),
            sleeve_upper(L, sleeve), sleeve_lower(L, sleeve, cuff),
            sleeve_upper(R, sleeve), sleeve_lower(R, sleeve, cuff),
            trouser_upper(L, trousers), trouser_lower(L, trousers, hem),
            trouser_upper(R, trousers), trouser_lower(R, trousers, hem)]


def whole_suit(style):
    """The suit as the boy wears it, for the flying copy and the tile: legs, torso, then arms."""
    p = suit_pieces(style)
    return together(p[5], p[6], p[7], p[8], p[0], p[1], p[2], p[3], p[4])


B_EYE_X, B_EYE_Y = characters.B_EYE_X, characters.B_EYE_Y

# name: frame colour, lens colour, lens opacity, shape
GLASSES = [
    ("blue round", PALETTE["blue"], "#dff4ff", 0.5, "round"),
    ("sunglasses", "#3a3240", "#3a3240", 0.85, "square"),
    ("hearts", PALETTE["rose"], "#ffd0e4", 0.6, "heart"),
    ("stars", "#f2b51f", "#fff4b0", 0.6, "star"),
    ("green square", PALETTE["grassDeep"], "#e4ffd8", 0.5, "square"),
    ("purple", PALETTE["violet"], "#efe4ff", 0.55, "cat"),
]


def glasses(style):
    _, frame, lens, alpha, shape = style

    def draw(pic):
        fill = pic.linear([(0, lens, alpha), (1, lens, alpha * 0.7)])
        items = []
        for s in (-1, 1):
            x, y = s * B_EYE_X, B_EYE_Y + 2
            if shape == "round":
                items.append(circle(x, y, 24, fill, frame, 5))
            elif shape == "square":
                items.append(rect(x - 26, y - 19, 52, 38, fill, r=9, stroke=frame, sw=5))
            elif shape == "heart":
                items.append(heart(x, y - 2, 20, fill, stroke=frame, sw=5))
            elif shape == "star":
                items.append(star(x, y, 30, 15, fill, stroke=frame, sw=5))
            else:
                items.append(blob([(x - 26, y - 14), (x + 26 * s * -0.2, y - 18),
                                   (x + 28, y - 20), (x + 24, y + 8), (x, y + 18),
                                   (x - 22, y + 10)] if s > 0 else
                                  [(x + 26, y - 14), (x - 5, y - 18), (x - 28, y - 20),
                                   (x - 24, y + 8), (x, y + 18), (x + 22, y + 10)],
                                  fill, frame, 5, tension=0.8))
            if shape != "square" or alpha < 0.8:
                items.append(curve([(x - 8, y - 10), (x - 2, y - 14)], stroke="#ffffff", sw=3,
                                   opacity=0.9))
            else:
                items.append(curve([(x - 14, y - 8), (x - 4, y - 12)], stroke="#ffffff", sw=3,
                                   opacity=0.7))
        items.append(curve([(-10, -340), (0, -346), (10, -340)], stroke=frame, sw=5))
        items.append(curve([(-58, -342), (-82, -348)], stroke=frame, sw=5))
        items.append(curve([(58, -342), (82, -348)], stroke=frame, sw=5))
        return group(items)
    return draw


BOY_SHOES = [
    ("red sneakers", "#ff8080", "#e04848", "laces"),
    ("brown boots", "#c8915c", PALETTE["brown"], "boot"),
    ("black shoes", "#55556a", "#2c2d3d", "strap"),
    ("blue sneakers", "#9ad4ff", PALETTE["blue"], "laces"),
    ("sandals", "#ffffff", "#e3e9ef", "sandal"),
    ("orange trainers", "#ffc27a", PALETTE["orange"], "heart"),
]


# ==================================================================================================
# The catalogue: every picture of the level
# ==================================================================================================

TILE_COLOURS = ("#ffd6ea", "#fff0b8", "#dff3ff", "#dce4ff", "#e4ffd8", "#ffe4cc")


def item_pictures():
    """{name: (drawing, view)} of every dressing picture."""
    out = {}
    upper1 = part_centre(GIRL, "DressUpper1")
    centres = {stem: {} for stem in (GIRL, BOY)}

    def on(stem, part):
        if part not in centres[stem]:
            centres[stem][part] = part_centre(stem, part)
        return centres[stem][part]

    def add(name, draw, centre):
        out[name] = (draw, centred_view(draw, centre))

    for n in range(1, ITEMS + 1):
        dress = DRESSES[n - 1]
        top, skirt = girl_top(dress), girl_skirt(dress)
        add("GrilDressUp/Dress%d/1.png" % n, skirt, on(GIRL, "DressDown2"))
        add("GrilDressUp/Dress%d/2.png" % n, top, on(GIRL, "DressUpper2"))
        whole = together(skirt, top)
        # Drawn at twice the girl's size: the level flies it from a quarter to half its size.
        add(P + "AppledItem1/%d.png" % n, scaled(whole, 2, upper1), (upper1[0], upper1[1]))
        out[P + "AppledItem1/Small/%d.png" % n] = (tile(whole, TILE_COLOURS[0]), None)

        chain = necklace(NECKLACES[n - 1])
        add(P + "AppledItem2/%d.png" % n, chain, on(GIRL, "Neckle"))
        out[P + "AppledItem2/Small/%d.png" % n] = (tile(chain, TILE_COLOURS[1]), None)

        left, right = shoe(1, GIRL_SHOES[n - 1]), shoe(-1, GIRL_SHOES[n - 1])
        add(P + "AppledItem3/%d.png" % n, left, on(GIRL, "legLeftShoes"))
        add("GrilDressUp/ShoesRight/%d.png" % n, right, on(GIRL, "legRightShoes"))
        out[P + "AppledItem3/Small/%d.png" % n] = (tile(_pair(left, right), TILE_COLOURS[2]),
                                                   None)

        suit = SUITS[n - 1]
        for k, (part, draw) in enumerate(zip(SUIT_PARTS, suit_pieces(suit)), start=1):
            add("BoyDressUp/Dress%d/%d.png" % (n, k), draw, on(BOY, part))
        add(P + "AppledItem4/%d.png" % n, whole_suit(suit), on(BOY, "DressFull1"))
        out[P + "AppledItem4/Small/%d.png" % n] = (tile(whole_suit(suit), TILE_COLOURS[3]), None)

        pair = glasses(GLASSES[n - 1])
        add(P + "AppledItem5/%d.png" % n, pair, on(BOY, "Glasses"))
        out[P + "AppledItem5/Small/%d.png" % n] = (tile(pair, TILE_COLOURS[4]), None)

        left, right = shoe(1, BOY_SHOES[n - 1], True), shoe(-1, BOY_SHOES[n - 1], True)
        add(P + "AppledItem6/%d.png" % n, left, on(BOY, "leftShoes"))
        add("BoyDressUp/ShoesRight/%d.png" % n, right, on(BOY, "RightShoes"))
        out[P + "AppledItem6/Small/%d.png" % n] = (tile(_pair(left, right), TILE_COLOURS[5]),
                                                   None)
    for name in list(out):
        if out[name][1] is None:
            out[name] = (out[name][0], (0, 0, TILE, TILE))
    return out


def _pair(left, right):
    """Both shoes side by side, for a tile."""
    return lambda pic: group([group([right(pic)], translate=(-8, 0)),
                              group([left(pic)], translate=(8, 0))])


# --- The room, the grid panel, the buttons ---------------------------------------------------------

STAGE_X, STAGE_FEET = 460, 36  # where the character on stage stands (design, y up)
PANEL_AT, PANEL_SIZE = (85, 318), (150, 604)  # the grid panel (centre, design)
SLOTS = ((68, 441), (68, 286), (68, 131))  # in the panel's space
ARROW_NEXT_AT, ARROW_PREVIOUS_AT = (75, 34), (75, 572)  # in the panel's space
TAB_AT = ((890, 360), (890, 245), (890, 130))  # design
TAB_AWAY_DX = 190
CHARACTER_BUTTON_AT = ((890, 565), (890, 470))  # girl, boy


def room(pic):
    """The boutique: striped wallpaper, a wardrobe of clothes, curtains and a round stage."""
    wall = pic.linear(["#ffe6f2", "#ffd0e6"])
    items = [rect(0, 0, W, H, wall, stroke=None, sw=0)]
    for x in range(0, W, 48):
        items.append(rect(x, 0, 22, 470, "#ffffff", stroke=None, sw=0, opacity=0.45))
    for x in range(24, W, 96):
        for y in (70, 190, 310, 430):
            items.append(heart(x, y + (x // 96 % 2) * 60, 6, "#ffb3d1", stroke=None, sw=0))
    # The wardrobe rail behind the stage, hung with clothes.
    items.append(rect(236, 96, 448, 14, PALETTE["wood"], r=7))
    for i, x in enumerate(range(262, 684, 54)):
        colour = (PALETTE["sky"], PALETTE["pink"], PALETTE["sun"], PALETTE["mint"],
                  PALETTE["purple"], PALETTE["coral"], PALETTE["blue"], PALETTE["orange"])[i % 8]
        items.append(curve([(x, 104), (x, 122)], sw=3))
        items.append(blob([(x - 20, 124), (x + 20, 124), (x + 24, 150), (x + 18, 214),
                           (x - 18, 214), (x - 24, 150)], pic.linear(["#ffffff", colour]),
                          sw=3, tension=0.6))
    # The floor and the stage.
    items.append(rect(0, 470, W, 170, pic.linear(["#e9b886", "#c98e5a"]), stroke=None, sw=0))
    for x in range(-40, W + 40, 80):
        items.append(curve([(x, 470), (x - 30, 640)], stroke="#b77b48", sw=2, opacity=0.6))
    items.append(curve([(0, 470), (W, 470)], sw=4))
    items.append(ellipse(STAGE_X, 600, 250, 46, "#c2406e", OUTLINE, 4))
    items.append(ellipse(STAGE_X, 590, 250, 46, pic.linear(["#ff9cc4", PALETTE["rose"]]),
                         OUTLINE, 4))
    items.append(ellipse(STAGE_X, 588, 200, 32, None, "#ffffff", 3, 0.7))
    # Curtains at both sides.
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        drape = [(x0, 0), (x0 + side * -150, 0), (x0 + side * -120, 200), (x0 + side * -70, 330),
                 (x0 + side * -96, 420), (x0, 440)]
        items.append(blob(drape, pic.linear([PALETTE["red"], "#c8323e"]), tension=0.5))
        items.append(curve([(x0 + side * -60, 10), (x0 + side * -48, 200), (x0 + side * -30, 400)],
                           stroke="#ff9a9a", sw=4, opacity=0.8))
    items.append(rect(0, 0, W, 26, pic.linear([PALETTE["red"], "#c8323e"]), stroke=OUTLINE))
    return group(items)


def spotlight(pic):
    fill = pic.linear([(0, "#fffbd0", 0.75), (1, "#fffbd0", 0.0)])
    return path("M 420 0 L 500 0 L 700 600 L 220 600 Z", fill, None, 0)


def wall_sparkle(pic):
    return sparkle(0, 0, 16, "#ffffff")


def grid_panel(pic):
    w, h = PANEL_SIZE
    fill = pic.linear(["#fff6fb", "#ffd6ea"])
    items = [rect(4, 4, w - 8, h - 8, fill, r=30),
             rect(14, 14, w - 28, h - 28, None, r=22, stroke="#ffffff", sw=3, opacity=0.8)]
    for i, (x, y) in enumerate(SLOTS):  # a soft dip under each tile
        items.append(ellipse(x, h - y + 56, 50, 8, "#e89abd", None, 0, 0.5))
    return group(items)


def portrait(pic, kind):
    """A character's head as it is drawn on stage, shrunk into a button."""
    c = characters
    if kind == "girl":
        parts = [c._g_hair_back(pic), c._g_head(pic), c._g_eye_whites(pic), c._g_len(pic),
                 c._g_face_front(pic), c._g_mouth_open(pic), c._g_hair_front(pic)]
    else:
        parts = [c._b_hair_back(pic), c._b_head(pic), c._b_eye_whites(pic), c._b_len(pic),
                 c._b_face_front(pic), c._b_mouth_open(pic), c._b_hair_front(pic)]
    return group(parts, translate=(0, 356 + 4), scale=0.33, pivot=(0, -356))


def character_button(kind):
    colour, deep = ((PALETTE["pink"], PALETTE["rose"]) if kind == "girl"
                    else (PALETTE["blue"], PALETTE["navy"]))

    def draw(pic):
        return group([art.round_button(pic, 0, 0, 40, colour, deep), portrait(pic, kind)])
    return draw


def tab_button(icon, colour, deep):
    def draw(pic):
        return group([art.round_button(pic, 0, 0, 46, colour, deep), icon(pic)])
    return draw


def _icon(draw, size):
    """An item drawing fitted around (0, 0) into `size` points up and a little more across (a
    pair of shoes or glasses is wide)."""
    def icon(pic):
        _, (x, y, w, h) = art.cut("probe", draw)
        s = min(size * 1.25 / w, size / h)
        return group([draw(pic)], translate=(-(x + w / 2.0), -(y + h / 2.0)), scale=s,
                     pivot=(x + w / 2.0, y + h / 2.0))
    return icon


def tab_panel(pic):
    fill = pic.linear([(0, "#ffffff", 0.85), (1, "#ffe0ef", 0.85)])
    return rect(0, 0, 124, 362, fill, r=40, stroke=OUTLINE)


def level_pictures():
    d = DRESSES
    tabs = [
        (together(girl_skirt(d[0]), girl_top(d[0])), PALETTE["pink"], PALETTE["rose"]),
        (necklace(NECKLACES[1]), PALETTE["sun"], "#f2b51f"),
        (_pair(shoe(1, GIRL_SHOES[0]), shoe(-1, GIRL_SHOES[0])), PALETTE["coral"], "#e04860"),
        (whole_suit(SUITS[0]), PALETTE["blue"], PALETTE["navy"]),
        (glasses(GLASSES[1]), PALETTE["mint"], "#3fbf9c"),
        (_pair(shoe(1, BOY_SHOES[0]), shoe(-1, BOY_SHOES[0])), PALETTE["orange"], "#e8872b"),
    ]
    out = {
        P + "Room.png": (room, (0, 0, W, H)),
        P + "Spotlight.png": (spotlight, None),
        P + "Sparkle.png": (wall_sparkle, None),
        P + "GridPanel.png": (grid_panel, (0, 0) + PANEL_SIZE),
        P + "ArrowDown.png": (art.page_arrow("down", PALETTE["purple"], PALETTE["violet"]),
                              art.PAGE_ARROW_VIEW),
        P + "ArrowUp.png": (art.page_arrow("up", PALETTE["purple"], PALETTE["violet"]),
                            art.PAGE_ARROW_VIEW),
        P + "GirlButton.png": (character_button("girl"), (-45, -45, 90, 90)),
        P + "BoyButton.png": (character_button("boy"), (-45, -45, 90, 90)),
        P + "TabPanel.png": (tab_panel, (-2, -2, 128, 366)),
    }
    for i, (draw, colour, deep) in enumerate(tabs, start=1):
        out[P + "Tab%d.png" % i] = (tab_button(_icon(draw, 58), colour, deep), (-51, -51, 102, 102))
    return out


def pictures():
    out = item_pictures()
    out.update(level_pictures())
    return out


# ==================================================================================================
# Scene files
# ==================================================================================================

# DressUpGirl.csb: the girl starts on stage; each "Come" sends the other one off and brings hers.
GIRL_COME = (10, 100)
BOY_COME = (110, 200)
OFF_LEFT, OFF_RIGHT = -340, 1300

# DressUpBtn.csb: frame 0 shows no tab and no panel; each "Ani" loops over its character's three
# tabs, each "Out" sends them off to the right. The level holds frame 240 between a character
# button and its "Out".
BUTTON_ANI1 = (10, 130)
BUTTON_ANI2 = (140, 260)
BUTTON_OUT1 = (270, 320)
BUTTON_OUT2 = (330, 380)

MAIN_ANI = (0, 240)
SPARKLES = ((210, 470), (745, 520), (300, 560), (650, 420), (120, 300))


def dressup_stage():
    root = node("ChBg", size=(W, H))
    root.add(instance("ch1", "Character1.csb", position=(OFF_RIGHT, STAGE_FEET), visible=False))
    root.add(instance("ch2", "Character2.csb", position=(STAGE_X, STAGE_FEET)))
    tl = Timeline(duration=BOY_COME[1])
    tl.animation("GirlCome", *GIRL_COME)
    tl.animation("BoyCome", *BOY_COME)
    on, off_l, off_r = (STAGE_X, STAGE_FEET), (OFF_LEFT, STAGE_FEET), (OFF_RIGHT, STAGE_FEET)

    def swap(leaving, away, coming, start_from, span):
        a, b = span
        tl.keys(leaving, "position", [(a, on, "sineInOut"), (a + 40, away)])
        tl.keys(leaving, "visible", [(a, True), (a + 40, False)])
        tl.keys(coming, "position", [(a, start_from), (a + 30, start_from, "backOut"), (b, on)])
        tl.keys(coming, "visible", [(a, False), (a + 30, True)])

    tl.keys("ch1", "position", [(0, off_r)])
    tl.keys("ch1", "visible", [(0, False)])
    tl.keys("ch2", "position", [(0, on)])
    tl.keys("ch2", "visible", [(0, True)])
    swap("ch1", off_r, "ch2", off_l, GIRL_COME)
    swap("ch2", off_l, "ch1", off_r, BOY_COME)
    return root, tl


def dressup_buttons():
    root = node("BtnBg", size=(W, H))
    panel_at = (TAB_AT[0][0], (TAB_AT[0][1] + TAB_AT[2][1]) / 2.0)
    root.add(sprite("TabPanel", P + "TabPanel.png", position=panel_at, visible=False))
    for i in range(1, 7):
        root.add(sprite("btn%d" % i, P + "Tab%d.png" % i, position=TAB_AT[(i - 1) % 3],
                        visible=False))
    tl = Timeline(duration=BUTTON_OUT2[1])
    tl.animation("ButtonAni1", *BUTTON_ANI1)
    tl.animation("ButtonAni2", *BUTTON_ANI2)
    tl.animation("ButtonOut1", *BUTTON_OUT1)
    tl.animation("ButtonOut2", *BUTTON_OUT2)

    girls, boys = (1, 2, 3), (4, 5, 6)
    for i in girls + boys:
        name, rest = "btn%d" % i, TAB_AT[(i - 1) % 3]
        away = (rest[0] + TAB_AWAY_DX, rest[1])
        shown_in = BUTTON_ANI1 if i in girls else BUTTON_ANI2
        out = BUTTON_OUT1 if i in girls else BUTTON_OUT2
        visible = [(0, False)]
        for a, b in (BUTTON_ANI1, BUTTON_ANI2, BUTTON_OUT1, BUTTON_OUT2):
            visible.append((a, (a, b) in (shown_in, out)))
        visible.append((out[1], False))
        tl.keys(name, "visible", visible)
        # A pulse that runs down the column and loops seamlessly.
        a, b = shown_in
        k = (i - 1) % 3
        beat = a + 10 + 24 * k
        tl.keys(name, "scale", [(0, (1, 1)), (beat, (1, 1), "sineInOut"),
                                (beat + 12, (1.12, 1.12), "sineInOut"), (beat + 24, (1, 1)),
                                (b, (1, 1))])
        tl.keys(name, "rotation", [(0, 0), (beat, 0, "sineInOut"), (beat + 8, -8, "sineInOut"),
                                   (beat + 16, 8, "sineInOut"), (beat + 24, 0)])
        o0, o1 = out
        tl.keys(name, "position", [(0, rest), (o0 + 6 * k, rest, "sineInOut"),
                                   (o1 - 14 + 4 * k, away, "constant"), (o1, rest)])
    # The panel is there only while tabs are: it shows with them and leaves with the last one.
    (a1, _), (a2, _), (o1a, o1b), (o2a, o2b) = BUTTON_ANI1, BUTTON_ANI2, BUTTON_OUT1, BUTTON_OUT2
    tl.keys("TabPanel", "visible", [(0, False), (a1, True), (a2, True), (o1a, True), (o1b, False),
                                    (o2a, True), (o2b, False)])
    panel_away = (panel_at[0] + TAB_AWAY_DX, panel_at[1])
    tl.keys("TabPanel", "position", [(0, panel_at), (o1a + 6, panel_at, "sineInOut"),
                                     (o1b - 6, panel_away, "constant"), (o1b, panel_at),
                                     (o2a + 6, panel_at, "sineInOut"),
                                     (o2b - 6, panel_away, "constant"), (o2b, panel_at)])
    return root, tl


def dressup_main():
    root = node("DressUp", size=(W, H))
    root.add(sprite("Room", P + "Room.png", position=(W / 2.0, H / 2.0)))
    spot = art.cut("spot", spotlight)[1]
    root.add(sprite("Spotlight", P + "Spotlight.png", position=art.centre(spot, H), opacity=150))
    for i, p in enumerate(SPARKLES, start=1):
        root.add(sprite("WallSparkle%d" % i, P + "Sparkle.png", position=p, scale=0.2))
    root.add(instance("ChBg", "DressUpGirl.csb", position=(W / 2.0, H / 2.0),
                      anchor=(0.5, 0.5)))
    root.add(instance("BtnBg", "DressUpBtn.csb", position=(W / 2.0, H / 2.0), anchor=(0.5, 0.5)))
    panel = root.add(sprite("grid", P + "GridPanel.png", position=PANEL_AT, visible=False))
    panel.add(sprite("girdbtn1", P + "ArrowDown.png", position=ARROW_NEXT_AT, z=3))
    panel.add(sprite("girdbtn2", P + "ArrowUp.png", position=ARROW_PREVIOUS_AT, z=3))
    root.add(sprite("girlbtn1", P + "GirlButton.png", position=CHARACTER_BUTTON_AT[0]))
    root.add(sprite("girlbtn2", P + "BoyButton.png", position=CHARACTER_BUTTON_AT[1]))

    tl = Timeline(duration=MAIN_ANI[1])
    tl.animation("MainAni", *MAIN_ANI)
    a, b = MAIN_ANI
    tl.keys("Spotlight", "opacity", [(a, 150, "sineInOut"), ((a + b) // 2, 210, "sineInOut"),
                                     (b, 150)])
    for i in range(1, len(SPARKLES) + 1):
        f = a + 40 * (i - 1)
        tl.keys("WallSparkle%d" % i, "scale", [(a, (0.2, 0.2)), (f, (0.2, 0.2), "backOut"),
                                               (f + 20, (1, 1), "sineInOut"),
                                               (f + 50, (0.2, 0.2)), (b, (0.2, 0.2))])
        tl.keys("WallSparkle%d" % i, "rotation", [(a, 0), (f, 0), (f + 50, 90), (b, 90)])
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "DressUpGirl.csb"), dressup_stage),
        (os.path.join(s, "DressUpBtn.csb"), dressup_buttons),
        (os.path.join(s, "DressUp.csb"), dressup_main),
    ]


def build(assets_root):
    table = {name: (FOLDER, draw, view) for name, (draw, view) in pictures().items()}
    return art.render_table(assets_root, table) + write_scenes(assets_root, scenes(assets_root))


def main():
    return scenekit.builder_main("build_dressup", "Draw the dress-up level and write its scenes.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
