#!/usr/bin/env python3
"""Draw the car-washing level's pictures and write its scene files.

    python3 tools/assets/build_carwashing.py [--assets DIR]

The boy brings his car to the car wash. "CarWashing.csb" is the whole level in one 960 x 640
space: the car-wash yard ("BackCarBg", an instance of "CarwashingCarAni.csb" whose bubbles and sign
lights loop in "NormalAni"), the car with its mud, the two stubborn dirty spots the shiner rubs
away, the tray of six car-care items, the boy ("Boy", Character1.csb), the hint hand ("Hand",
"CarWashingHand.csb", showing the rub between the two spots), and for decorating the grid panel,
the three tab buttons and the three decoration places on the car: a sticker on the door
("DressUpItem1"), a roof rack ("DressUpItem2") and a load on the rack ("DressUpItem3").

Props are drawn where they sit in the scene (SVG, y down) and cut out; a prop's place in the scene
is where it sat in the drawing. The root rests at (0, 0) with no scale, so its space is the
level's: the level puts the shiner at the touch point and tests boxes in its own space.

Run after build_pictures.py and build_scenes.py (it uses the hint hand and the boy).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import build_pictures as bp  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, blob, circle, curve, ellipse,  # noqa
                 flower, group, heart, path, pts, rect, sparkle, star)
from build_menus import rounded_rect_d  # noqa: E402
from scenekit import Timeline, builder_main, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "CarWashing/"
DECO = "CarWashingDressUp/AppledItem%d/"


def sy(y):
    """A design y (up) as a drawing y (down)."""
    return H - y


def rrect(x, y, w, h, r, fill, stroke=OUTLINE, sw=OUTLINE_W, opacity=None):
    return path(rounded_rect_d(x, y, w, h, r), fill, stroke, sw, opacity)


def seg(p0, p1, stroke=OUTLINE, sw=OUTLINE_THIN, opacity=None):
    return path("M %s L %s" % (pts([p0]), pts([p1])), None, stroke, sw, opacity)


# ==================================================================================================
# Where things are (design points, y up)
# ==================================================================================================

CAR_LEFT, CAR_RIGHT = 228, 712
GROUND = 110  # where the tyres stand
TYRE_R = 42
TYRES = {"TyreFront": (330, GROUND + TYRE_R), "TyreBack": (610, GROUND + TYRE_R)}
BELT = 275  # the top of the lower body
ROOF = 372
FUEL_CAP = (684, 252)
SPOTS = {1: (402, 214), 2: (566, 206)}
DECO_AT = {1: (475, 212), 2: (466, ROOF + 12), 3: (466, ROOF + 80)}
TRAY_Y = 78.98
SHINER_HOME = (548.79, TRAY_Y)
ITEM_STEP = 92
ITEM_HOME = {n: (SHINER_HOME[0] + (n - 4) * ITEM_STEP, TRAY_Y) for n in range(1, 7)}
BOY_FEET = (812, 36)
BOY_SCALE = 0.6
TABS = {1: (905, 430), 2: (905, 310), 3: (905, 190)}
GRID_AT = (78, 300)  # the panel's centre; it is 140 x 560
GRID_SIZE = (140, 560)
SLOTS = ((70, 423), (70, 265), (70, 114))  # in the panel's space (the level's grid layout)
ARROWS = {"girdbtn2": (70, 526), "girdbtn1": (70, 32)}  # previous page above, next page below

CAR_BLUE = ("#9fe0ff", "#3fa7ea")


# ==================================================================================================
# The car-wash yard (CarwashingCarAni.csb)
# ==================================================================================================


def yard(pic):
    sky = pic.linear([(0, "#6fcdf7"), (0.6, "#bfeaff"), (1, "#eafaff")])
    items = [rect(0, 0, W, H, sky, stroke=None, sw=0)]
    items += [art.cloud(820, 80, 150), art.cloud(620, 150, 110, opacity=0.9),
              art.cloud(90, 210, 100, opacity=0.85)]
    hills = pic.linear(["#b4ee8c", "#86d465"])
    items.append(path("M -10 330 Q 200 250 420 320 Q 640 380 820 300 Q 900 270 970 300 L 970 420 "
                      "L -10 420 Z", hills, sw=OUTLINE_W))
    # The car-wash hall behind the car: pastel walls, a striped roof, a big open bay.
    wall = pic.linear(["#fff6e0", "#ffe3b0"])
    items.append(rrect(150, 170, 660, 280, 18, wall))
    for i in range(11):
        x = 150 + i * 60
        colour = PALETTE["coral"] if i % 2 == 0 else "#ffffff"
        items.append(path("M %s L %s L %s L %s Z" % (pts([(x, 150)]), pts([(x + 60, 150)]),
                                                     pts([(x + 66, 196)]), pts([(x + 6, 196)])),
                          colour, OUTLINE, 3))
    items.append(rrect(140, 140, 680, 16, 8, PALETTE["orange"], sw=3.5))
    bay = pic.linear(["#5e7fa8", "#8fb2d6"])
    items.append(path("M 200 450 L 200 290 Q 200 230 260 230 L 700 230 Q 760 230 760 290 L 760 450 "
                      "Z", bay, OUTLINE, OUTLINE_W))
    # Hanging wash rollers in the bay.
    for x in (300, 480, 660):
        items.append(rect(x - 4, 232, 8, 50, PALETTE["grey"], sw=2.5))
        items.append(rrect(x - 26, 278, 52, 150, 24, pic.linear(["#ff9fd0", PALETTE["pink"]]), sw=3))
        for k in range(5):
            items.append(curve([(x - 22, 300 + k * 26), (x, 306 + k * 26), (x + 22, 300 + k * 26)],
                               stroke="#ffffff", sw=3, opacity=0.8))
    # The yard floor: wet tiles with a blue wash bay and a drain.
    floor = pic.linear(["#e2ecf4", "#c4d3e0"])
    items.append(rect(-5, 440, W + 10, 210, floor, stroke=OUTLINE, sw=OUTLINE_W))
    for x in range(-40, W + 80, 110):
        items.append(seg((x, 444), (x - 70, H + 4), "#a9bccc", 3, 0.8))
    items.append(seg((-5, 520), (W + 5, 520), "#a9bccc", 3, 0.8))
    items.append(ellipse(470, 540, 330, 42, pic.linear(["#bfe9ff", "#8fd0f5"]), None, 0, 0.8))
    items.append(rrect(440, 592, 60, 16, 8, "#8ea3b5", sw=2.5))
    for x in (452, 466, 480, 494):
        items.append(seg((x - 2, 596), (x - 2, 604), OUTLINE, 2))
    for x, y, r in ((120, 560, 24), (870, 580, 30), (760, 610, 18)):
        items.append(ellipse(x, y, r * 1.6, r * 0.45, "#9fdcff", None, 0, 0.7))
    return group(items)


def sign(pic):
    """The car-wash sign over the left of the hall."""
    board = pic.linear(["#9fe2ff", PALETTE["skyDeep"]])
    return group([
        rect(96, 118, 10, 60, PALETTE["grey"], sw=3), rect(300, 118, 10, 60, PALETTE["grey"], sw=3),
        rrect(40, 28, 330, 100, 26, board),
        rrect(52, 40, 306, 76, 18, None, "#ffffff", 3, 0.7),
        art.outlined_text(205, 94, "CAR WASH", 44, pic.linear(["#fff6a8", PALETTE["sun"]]),
                          spacing=1),
    ])


def sign_lights(pic):
    items = []
    for i in range(9):
        x = 56 + i * 37
        items.append(circle(x, 20, 7, "#fff3a0", OUTLINE, 2.5))
        items.append(circle(x, 136, 7, "#fff3a0", OUTLINE, 2.5))
    return group(items)


def bubble(pic):
    return group([circle(0, 0, 22, pic.radial([(0, "#ffffff", 0.2), (0.8, "#d6f3ff", 0.5),
                                               (1, "#9fdcff", 0.9)]), "#6fb8e0", 3),
                  ellipse(-8, -9, 7, 4, "#ffffff", None, 0, 0.9)])


BUBBLES = ((120, 400), (300, 470), (690, 430), (860, 380))


# ==================================================================================================
# The car
# ==================================================================================================


def _body_d():
    top, bottom = sy(BELT), sy(GROUND + 28)
    return ("M %s Q %s %s L %s Q %s %s L %s Q %s %s L %s Q %s %s Z"
            % (pts([(CAR_LEFT + 30, top)]), pts([(CAR_LEFT, top)]), pts([(CAR_LEFT, top + 40)]),
               pts([(CAR_LEFT + 4, bottom - 22)]), pts([(CAR_LEFT + 8, bottom)]),
               pts([(CAR_LEFT + 40, bottom)]), pts([(CAR_RIGHT - 40, bottom)]),
               pts([(CAR_RIGHT - 4, bottom)]), pts([(CAR_RIGHT - 4, bottom - 26)]),
               pts([(CAR_RIGHT, top + 30)]), pts([(CAR_RIGHT, top)]),
               pts([(CAR_RIGHT - 40, top)])))


def _cabin_points():
    b, t = sy(BELT) + 4, sy(ROOF)
    return [(300, b), (346, t + 10), (372, t), (590, t), (616, t + 10), (660, b)]


def _arch(cx):
    y = sy(GROUND + 28)
    return path("M %s C %s %s %s Z" % (pts([(cx - 56, y)]), pts([(cx - 56, y - 74)]),
                                       pts([(cx + 56, y - 74)]), pts([(cx + 56, y)])),
                "#3b4a66", OUTLINE, 3)


def car_body(pic):
    paint = pic.linear(list(CAR_BLUE))
    glass = pic.linear(["#e6f8ff", "#9fd8f5"])
    b, t = sy(BELT), sy(ROOF)
    items = [
        blob(_cabin_points(), paint, tension=0.35),
        path("M %s L %s L %s L %s Z" % (pts([(318, b - 6)]), pts([(356, t + 14)]),
                                        pts([(470, t + 14)]), pts([(470, b - 6)])), glass, OUTLINE,
             3),
        path("M %s L %s L %s L %s Z" % (pts([(486, b - 6)]), pts([(486, t + 14)]),
                                        pts([(598, t + 14)]), pts([(640, b - 6)])), glass, OUTLINE,
             3),
        seg((372, t + 22), (400, t + 22), "#ffffff", 5, 0.7),
        seg((500, t + 22), (540, t + 22), "#ffffff", 5, 0.7),
        path(_body_d(), paint, OUTLINE, OUTLINE_W),
        # Wheel arches.
        _arch(TYRES["TyreFront"][0]),
        _arch(TYRES["TyreBack"][0]),
        # Doors, handles, lights, bumpers.
        seg((478, b + 4), (478, sy(GROUND + 34)), OUTLINE, 3),
        rrect(430, b + 22, 30, 9, 4, "#ffffff", sw=2.5),
        rrect(498, b + 22, 30, 9, 4, "#ffffff", sw=2.5),
        ellipse(CAR_LEFT + 14, b + 36, 14, 12, "#fff6a8", sw=3),
        rrect(CAR_RIGHT - 14, b + 22, 16, 30, 6, PALETTE["red"], sw=3),
        rrect(CAR_LEFT - 8, sy(GROUND + 60), 44, 20, 9, PALETTE["grey"], sw=3),
        rrect(CAR_RIGHT - 34, sy(GROUND + 60), 44, 20, 9, PALETTE["grey"], sw=3),
        circle(FUEL_CAP[0], sy(FUEL_CAP[1]), 11, "#2f8fd0", OUTLINE, 2.5),
        seg((CAR_LEFT + 30, b + 14), (CAR_RIGHT - 40, b + 14), "#ffffff", 6, 0.5),
    ]
    return group(items)


def tyre(pic):
    return group([circle(0, 0, TYRE_R, "#3f4250", sw=OUTLINE_W),
                  circle(0, 0, 24, pic.linear(["#f4f8fb", PALETTE["grey"]]), sw=3),
                  star(0, 0, 15, 7, "#ffffff", sw=2),
                  circle(0, 0, 4, OUTLINE, None, 0)])


def _mud(pic, blobs, colour="#8a5a32", opacity=0.78):
    items = []
    for x, y, r in blobs:
        pts_ = [(x + r * math.cos(a) * (1 + 0.25 * math.sin(3 * a + x)),
                 y + r * 0.75 * math.sin(a) * (1 + 0.25 * math.cos(2 * a + y)))
                for a in [i * math.pi / 4 for i in range(8)]]
        items.append(blob(pts_, colour, None, 0, opacity, tension=0.9))
    return group(items)


def car_dirt(pic):
    """Mud all over the car: the brush takes most of it, the shower the rest."""
    low = sy(GROUND + 46)
    blobs = [(250, low - 4, 18), (282, low - 22, 14), (390, low, 20), (438, low - 14, 12),
             (520, low - 4, 22), (668, low - 6, 18), (700, low - 30, 12), (250, sy(BELT) + 30, 12),
             (330, sy(BELT) + 20, 10), (620, sy(BELT) + 24, 14), (470, sy(BELT) + 44, 9),
             (400, sy(ROOF) + 40, 14), (560, sy(ROOF) + 52, 16), (430, sy(ROOF) + 70, 9),
             (610, sy(ROOF) + 34, 8), (360, sy(BELT) - 10, 8)]
    drips = [seg((x, low - 10), (x + 2, low + 8), "#7a4c28", 5, 0.7) for x in (300, 410, 530, 690)]
    return group([_mud(pic, blobs)] + drips)


def _spot(pic, cx, cy, turn):
    blobs = [(cx, cy, 34), (cx - 26, cy + 10, 16), (cx + 28, cy - 8, 15), (cx + 8, cy + 22, 12)]
    return group([_mud(pic, blobs, "#6b4022", 0.95),
                  _mud(pic, [(cx - 8, cy - 6, 12), (cx + 14, cy + 6, 8)], "#9a6a3e", 0.9)],
                 rotate=turn, pivot=(cx, cy))


def dust1(pic):
    x, y = SPOTS[1]
    return _spot(pic, x, sy(y), 0)


def dust2(pic):
    x, y = SPOTS[2]
    return _spot(pic, x, sy(y), 160)


def car_foam(pic):
    items = []
    extra = tuple((250 + 36 * k, 330 + (18 if k % 2 else 0), 15 + (k % 3) * 3) for k in range(13))
    extra += tuple((330 + 40 * k, 262 + (10 if k % 2 else 0), 12 + (k % 2) * 4) for k in range(8))
    for i, (x, y, r) in enumerate(extra + ((262, 390, 22), (300, 372, 16), (350, 398, 24), (402, 380, 20),
                                   (450, 404, 26), (506, 384, 20), (556, 402, 24), (606, 380, 20),
                                   (656, 398, 22), (694, 378, 16), (370, 300, 18), (420, 288, 14),
                                   (530, 292, 18), (590, 304, 14), (470, 318, 12), (280, 430, 14),
                                   (680, 430, 14))):
        items.append(circle(x, y, r, "#ffffff", "#8fc7e8", 2.5))
        items.append(circle(x - r * 0.3, y - r * 0.35, r * 0.3, "#dff3ff", None, 0))
    return group(items)


def car_shine(pic):
    items = []
    for x, y, r in ((300, 330, 16), (410, 300, 12), (560, 296, 18), (640, 360, 12), (360, 410, 14),
                    (520, 400, 10), (690, 410, 14), (260, 440, 10)):
        items.append(sparkle(x, y, r, "#fffbd0", OUTLINE, 2))
    return group(items)


def air_puff(pic):
    x, y = TYRES["TyreFront"][0] - 40, sy(TYRES["TyreFront"][1]) + 4
    return group([art.cloud(x - 20, y, 36, opacity=0.9), art.cloud(x - 46, y - 18, 24, opacity=0.7)])


def water_spray(pic):
    """A fan of water from the shower gun, drawn with its top at (0, 0)."""
    items = []
    for i in range(-3, 4):
        items.append(path("M 0 0 L %s" % pts([(i * 26, 230)]), None, "#9fdcff", 9, 0.75))
        items.append(path("M 0 0 L %s" % pts([(i * 26, 230)]), None, "#ffffff", 3, 0.8))
    for x, y in ((-70, 220), (-36, 240), (10, 236), (50, 226), (82, 240), (-86, 196), (92, 196)):
        items.append(path("M %s Q %s %s Q %s %s Z" % (pts([(x, y - 10)]), pts([(x + 7, y)]),
                                                     pts([(x, y + 6)]), pts([(x - 7, y)]),
                                                     pts([(x, y - 10)])), "#9fdcff", OUTLINE, 1.5))
    return group(items)


def gas_mist(pic):
    items = [ellipse(0, 0, 70, 36, "#f2e6ff", None, 0, 0.7),
             ellipse(40, -10, 40, 24, "#ffffff", None, 0, 0.6)]
    for x, y in ((-40, -10), (10, 14), (50, -20), (70, 10)):
        items.append(sparkle(x, y, 10, "#fff7b0", OUTLINE, 1.5))
    return group(items)


# ==================================================================================================
# The six car-care items (drawn around (0, 0), about 80 points)
# ==================================================================================================


def air_pump(pic):
    return group([
        rrect(-30, -10, 60, 44, 12, pic.linear(["#ff9fa8", "#ff5f6f"])),
        circle(0, -14, 18, "#ffffff", sw=3), seg((0, -14), (9, -24), OUTLINE, 3),
        circle(0, -14, 3, OUTLINE, None, 0),
        curve([(26, 14), (44, 10), (40, -12), (30, -30), (36, -38)], PALETTE["navy"], 6),
        rect(30, -44, 12, 10, PALETTE["grey"], sw=2.5),
        rect(-26, 34, 14, 6, OUTLINE, stroke=None, sw=0), rect(12, 34, 14, 6, OUTLINE, stroke=None,
                                                           sw=0),
    ])


def brush_item(pic):
    return group([
        rrect(-10, -40, 20, 44, 8, pic.linear(["#9fe2ff", PALETTE["skyDeep"]])),
        rrect(-38, 2, 76, 26, 10, pic.linear(["#fff3a0", PALETTE["sun"]])),
        path("M -34 28 L -34 42 M -22 28 L -22 44 M -10 28 L -10 42 M 2 28 L 2 44 M 14 28 L 14 42 "
             "M 26 28 L 26 44", None, "#e0a020", 5),
        seg((-28, 10), (28, 10), "#ffffff", 4, 0.6),
    ])


def shower_gun(pic):
    green = pic.linear(["#a6ec7e", PALETTE["grassDeep"]])
    return group([
        curve([(10, 34), (30, 40), (40, 24)], "#4f9a3a", 8),
        path("M -36 -16 L 16 -22 Q 26 -22 26 -12 L 26 0 Q 26 8 16 8 L -6 8 L 2 34 Q 4 40 -4 40 "
             "L -14 40 Q -20 40 -22 34 L -28 8 L -36 6 Z", green, OUTLINE, OUTLINE_W),
        rect(-46, -18, 12, 26, PALETTE["grey"], r=4, sw=3),
        seg((-16, -10), (10, -12), "#ffffff", 4, 0.6),
    ])


def shiner(pic):
    return group([
        ellipse(0, 14, 38, 18, pic.linear(["#ffc2dc", PALETTE["pink"]])),
        ellipse(0, 10, 30, 10, None, "#ffffff", 3, 0.7),
        rrect(-14, -26, 28, 36, 10, pic.linear(["#d9ccff", PALETTE["purple"]])),
        sparkle(24, -22, 10, "#fff7b0", OUTLINE, 2),
    ])


def petrol_can(pic):
    red = pic.linear(["#ff8f8f", "#e8434f"])
    return group([
        path("M 14 -30 L 30 -44", None, OUTLINE, 12), path("M 14 -30 L 30 -44", None, "#ffd54a", 6),
        rrect(-30, -30, 56, 70, 10, red),
        rrect(-22, -40, 24, 14, 6, red, sw=3),
        path("M -18 -14 L 16 24 M 16 -14 L -18 24", None, "#ffffff", 5, 0.7),
    ])


def gas_can(pic):
    purple = pic.linear(["#d9ccff", PALETTE["violet"]])
    return group([
        rrect(-20, -22, 40, 62, 10, purple),
        rrect(-14, -36, 28, 16, 6, "#ffffff", sw=3),
        rect(8, -34, 16, 7, PALETTE["grey"], r=3, sw=2),
        star(0, 10, 12, 5, "#fff3a0", sw=2),
        sparkle(-32, -34, 9, "#fff7b0", OUTLINE, 1.5), sparkle(32, -48, 7, "#fff7b0", OUTLINE, 1.5),
    ])


ITEMS = {1: air_pump, 2: brush_item, 3: shower_gun, 4: shiner, 5: petrol_can, 6: gas_can}


def tray(pic):
    x0, x1 = ITEM_HOME[1][0] - 56, ITEM_HOME[6][0] + 56
    y = sy(TRAY_Y) + 30
    wood = pic.linear(["#f2c48a", PALETTE["wood"]])
    return group([
        rect(x0 + 20, y + 10, 10, 26, PALETTE["grey"], sw=3),
        rect(x1 - 30, y + 10, 10, 26, PALETTE["grey"], sw=3),
        rrect(x0, y - 6, x1 - x0, 22, 10, wood),
        seg((x0 + 14, y + 1), (x1 - 14, y + 1), "#ffffff", 4, 0.5),
    ])


# ==================================================================================================
# Decorations: stickers for the door, roof racks, loads on the rack
# ==================================================================================================

STICKER_VIEW = (-95, -55, 190, 110)
RACK_VIEW = (-150, -34, 300, 58)
LOAD_VIEW = (-144, -94, 288, 138)  # the load stands on y 40 (the rack's top)


def _flame(x0, y, length, width):
    """One tongue of flame, wide at x0 and licking to the left, with a wavy top."""
    return [(x0, y - width), (x0 - length * 0.3, y - width * 1.3), (x0 - length * 0.45, y - width * 0.4),
            (x0 - length * 0.62, y - width * 1.0), (x0 - length, y - width * 0.9),
            (x0 - length * 0.7, y + width * 0.2), (x0 - length * 0.35, y + width * 0.9),
            (x0, y + width)]


def sticker_flames(pic):
    """Hot-rod flames licking back along the door."""
    items = []
    for dy, length, width in ((-26, 150, 16), (0, 178, 18), (26, 140, 16)):
        items.append(blob(_flame(88, dy, length, width), pic.linear(["#ff8a3c", "#ff4a3c"]),
                          tension=0.7))
        items.append(blob(_flame(80, dy + 2, length * 0.7, width * 0.5), "#fff3a0", None, 0,
                          tension=0.7))
    return group(items)


def sticker_stars(pic):
    return group([star(-48, -6, 30, 13, "#fff3a0", sw=3), star(10, 14, 22, 10, PALETTE["pink"], sw=3),
                  star(54, -18, 18, 8, "#ffffff", sw=3), star(62, 28, 12, 5, PALETTE["sun"], sw=2.5),
                  star(-8, -34, 12, 5, "#ffffff", sw=2.5)])


def sticker_hearts(pic):
    return group([heart(-46, 0, 30, PALETTE["rose"], sw=3), heart(14, -10, 22, PALETTE["pink"], sw=3),
                  heart(58, 16, 18, "#ffffff", sw=3), heart(-2, 30, 12, PALETTE["coral"], sw=2.5)])


def sticker_stripes(pic):
    items = []
    for dy, colour in ((-26, "#ffffff"), (0, PALETTE["red"]), (26, "#ffffff")):
        items.append(path("M %s L %s L %s L %s Z" % (pts([(-90, dy - 9)]), pts([(70, dy - 9)]),
                                                     pts([(90, dy + 9)]), pts([(-70, dy + 9)])),
                          colour, OUTLINE, 3))
    items.append(circle(0, 0, 0.1, None, None, 0))
    return group(items)


def sticker_flowers(pic):
    return group([flower(-50, 4, 26, PALETTE["pink"]), flower(8, -16, 20, PALETTE["purple"]),
                  flower(56, 14, 24, "#ffffff"), flower(10, 30, 12, PALETTE["sun"], "#ff8f4d"),
                  curve([(-76, 40), (-20, 30), (30, 44), (80, 36)], PALETTE["grassDeep"], 5)])


def sticker_lightning(pic):
    bolt = [(-30, -44), (30, -44), (4, -8), (36, -8), (-34, 48), (-8, 4), (-40, 4)]
    return group([path("M %s Z" % " L ".join(pts([p]) for p in bolt),
                       pic.linear(["#fff6a8", PALETTE["sun"], PALETTE["orange"]]), OUTLINE, 3.5),
                  sparkle(54, -20, 14, "#ffffff", OUTLINE, 2), sparkle(-64, 24, 10, "#ffffff",
                                                                       OUTLINE, 2)])


def _bars(pic, colour, deep, extra=()):
    fill = pic.linear([colour, deep])
    return group([rect(-110, -2, 10, 22, deep, sw=2.5), rect(100, -2, 10, 22, deep, sw=2.5),
                  rrect(-140, -16, 280, 16, 8, fill, sw=3)] + list(extra))


def rack_silver(pic):
    return _bars(pic, "#f4f8fb", "#9aa8b6")


def rack_red(pic):
    return _bars(pic, "#ff9fa8", "#e8434f", [seg((-120, -8), (120, -8), "#ffffff", 3, 0.6)])


def rack_basket(pic):
    wicker = pic.linear(["#f2c48a", "#c98a52"])
    items = [rect(-110, 4, 10, 16, "#9a6a3e", sw=2.5), rect(100, 4, 10, 16, "#9a6a3e", sw=2.5),
             rrect(-136, -20, 272, 26, 8, wicker, sw=3)]
    for x in range(-120, 130, 20):
        items.append(seg((x, -18), (x + 10, 4), "#9a6a3e", 2.5))
    return group(items)


def rack_lights(pic):
    lights = [circle(x, -22, 8, "#fff6a8", OUTLINE, 2.5) for x in (-90, -30, 30, 90)]
    return _bars(pic, "#5e6a80", "#3b4a66", lights)


def rack_flowers(pic):
    blooms = [flower(x, -20, 9, c) for x, c in ((-100, PALETTE["pink"]), (-40, "#ffffff"),
                                                 (20, PALETTE["sun"]), (80, PALETTE["purple"]))]
    return _bars(pic, "#bff5e6", PALETTE["mint"], blooms)


def rack_gold(pic):
    stars = [star(x, -8, 7, 3, "#ffffff", sw=1.5) for x in (-100, -50, 0, 50, 100)]
    return _bars(pic, "#fff3a0", "#e8b020", stars)


def load_surfboard(pic):
    board = pic.linear(["#9fe2ff", PALETTE["skyDeep"]], x2=1, y2=0)
    return group([path("M -136 30 Q -120 0 -40 -2 L 110 -2 Q 140 10 136 24 Q 120 38 -100 38 Z",
                       board, OUTLINE, OUTLINE_W),
                  seg((-110, 18), (120, 18), "#ffffff", 5, 0.8),
                  path("M 60 -2 L 80 -26 L 92 -2 Z", PALETTE["orange"], OUTLINE, 3)])


def load_suitcases(pic):
    return group([rrect(-110, -40, 110, 80, 12, pic.linear(["#ffb3d6", PALETTE["pink"]])),
                  rrect(-74, -54, 38, 18, 6, None, OUTLINE, 4),
                  seg((-80, -40), (-80, 40), "#ffffff", 4, 0.6),
                  rrect(10, -16, 100, 56, 10, pic.linear(["#a6ec7e", PALETTE["grassDeep"]])),
                  rrect(44, -28, 32, 14, 5, None, OUTLINE, 4),
                  star(60, 14, 10, 4, "#ffffff", sw=2)])


def load_balloons(pic):
    items = []
    for x, y, c in ((-70, -40, PALETTE["red"]), (-20, -64, PALETTE["sun"]), (30, -44, PALETTE["blue"]),
                    (76, -60, PALETTE["pink"]), (4, -20, PALETTE["mint"])):
        items.append(curve([(x, y + 26), (x * 0.3, 10), (0, 38)], OUTLINE, 2))
        items.append(ellipse(x, y, 22, 26, c, sw=3))
        items.append(ellipse(x - 7, y - 10, 6, 8, "#ffffff", None, 0, 0.6))
    items.append(rrect(-12, 28, 24, 12, 4, PALETTE["grey"], sw=2.5))
    return group(items)


def load_teddy(pic):
    fur = pic.linear(["#d9a066", "#b9783e"])
    return group([circle(-30, -52, 14, fur, sw=3), circle(30, -52, 14, fur, sw=3),
                  ellipse(0, 12, 42, 28, fur, sw=3.5), circle(0, -28, 34, fur, sw=3.5),
                  ellipse(0, -18, 14, 10, "#f3d2a8", sw=2),
                  circle(-11, -34, 4, OUTLINE, None, 0), circle(11, -34, 4, OUTLINE, None, 0),
                  circle(0, -22, 4, OUTLINE, None, 0), heart(0, 16, 10, PALETTE["rose"], sw=2),
                  ellipse(-40, 30, 14, 9, fur, sw=3), ellipse(40, 30, 14, 9, fur, sw=3)])


def load_flowers(pic):
    pot = pic.linear(["#ffb37a", "#e8743a"])
    items = [curve([(x, 0), (x * 0.6, -40)], PALETTE["grassDeep"], 4) for x in (-50, -20, 20, 50)]
    items += [flower(-50, -44, 18, PALETTE["pink"]), flower(-16, -62, 18, "#ffffff"),
              flower(20, -58, 18, PALETTE["purple"]), flower(52, -40, 18, PALETTE["sun"], "#ff8f4d")]
    items.append(path("M -60 -2 L 60 -2 L 46 40 L -46 40 Z", pot, OUTLINE, OUTLINE_W))
    items.append(rrect(-66, -10, 132, 16, 6, pot, sw=3))
    return group(items)


def load_gift(pic):
    box = pic.linear(["#d9ccff", PALETTE["purple"]])
    return group([rrect(-60, -40, 120, 80, 8, box),
                  rect(-10, -40, 20, 80, "#fff3a0", sw=3), rect(-60, -6, 120, 16, "#fff3a0", sw=3),
                  path("M 0 -40 Q -40 -80 -44 -54 Q -40 -40 0 -40 Z", PALETTE["rose"], OUTLINE, 3),
                  path("M 0 -40 Q 40 -80 44 -54 Q 40 -40 0 -40 Z", PALETTE["rose"], OUTLINE, 3),
                  circle(0, -40, 8, PALETTE["rose"], sw=3)])


DECORATIONS = {
    1: ((sticker_flames, sticker_stars, sticker_hearts, sticker_stripes, sticker_flowers,
         sticker_lightning), STICKER_VIEW),
    2: ((rack_silver, rack_red, rack_basket, rack_lights, rack_flowers, rack_gold), RACK_VIEW),
    3: ((load_surfboard, load_suitcases, load_balloons, load_teddy, load_flowers, load_gift),
        LOAD_VIEW),
}
THUMB = 116


def thumbnail(draw, view):
    """The small picture of a decoration in the grid: a rounded card with the item fitted in."""
    x, y, w, h = view
    k = min(1.0, 92.0 / max(w, h))

    def card(pic):
        return group([
            rrect(2, 2, THUMB - 4, THUMB - 4, 20, pic.linear(["#ffffff", "#ffe9f3"]), sw=3.5),
            group([draw(pic)], translate=(THUMB / 2.0 - (x + w / 2.0), THUMB / 2.0 - (y + h / 2.0)),
                  scale=k, pivot=(x + w / 2.0, y + h / 2.0)),
        ])
    return card


# ==================================================================================================
# Decorating: the panel, the arrows, the tabs
# ==================================================================================================


def grid_panel(pic):
    w, h = GRID_SIZE
    return group([rrect(2, 2, w - 4, h - 4, 26, pic.linear(["#ffe9f3", "#ffc2dc"])),
                  rrect(12, 12, w - 24, h - 24, 18, None, "#ffffff", 3, 0.8)])


def roof_icon(pic):
    """A car's cabin with a rack on its roof: the roof-rack tab."""
    paint = pic.linear(list(CAR_BLUE))
    return group([blob([(-90, 60), (-60, -4), (60, -4), (90, 60)], paint, tension=0.35),
                  path("M -56 54 L -40 10 L -4 10 L -4 54 Z", "#e6f8ff", OUTLINE, 3),
                  path("M 6 54 L 6 10 L 40 10 L 56 54 Z", "#e6f8ff", OUTLINE, 3),
                  rect(-50, -20, 10, 18, "#e8434f", sw=3), rect(40, -20, 10, 18, "#e8434f", sw=3),
                  rrect(-80, -34, 160, 16, 8, pic.linear(["#ff9fa8", "#e8434f"]), sw=3)])


def _tab(icon, colour, dark, scale=0.42):
    def draw(pic):
        return group([art.round_button(pic, 48, 48, 42, colour, dark),
                      group([icon(pic)], translate=(48, 50), scale=scale)])
    return draw


# ==================================================================================================
# The intro board
# ==================================================================================================


def board(pic):
    cx, cy = 480, 320
    items = [
        rrect(cx - 280, cy - 170, 560, 340, 40, pic.linear(["#9fe2ff", PALETTE["skyDeep"]])),
        rrect(cx - 256, cy - 146, 512, 292, 28, pic.linear(["#fff6e0", "#ffe3b0"]), sw=3),
        art.outlined_text(cx, cy - 76, "Car Wash Day!", 56, pic.linear(["#ffe27a", "#ff9a2e"]),
                          spacing=1),
        art.outlined_text(cx, cy + 4, "Pump, wash and shine his car,", 26,
                          pic.linear(list(art.INK_ROSE))),
        art.outlined_text(cx, cy + 42, "then make it look great!", 26,
                          pic.linear(list(art.INK_ROSE))),
        group([bubble(pic)], translate=(cx - 170, cy + 100)),
        group([bubble(pic)], translate=(cx - 130, cy + 84), scale=0.6),
        group([brush_item(pic)], translate=(cx, cy + 100), scale=0.8),
        group([sticker_stars(pic)], translate=(cx + 160, cy + 100), scale=0.5),
    ]
    for x, y in ((cx - 236, cy - 126), (cx + 236, cy - 126), (cx - 236, cy + 126),
                 (cx + 236, cy + 126)):
        items.append(circle(x, y, 7, "#ffffff", OUTLINE, 2.5))
    return group(items)


# ==================================================================================================
# The catalogue
# ==================================================================================================

FULL = (0, 0, W, H)
PICTURES = {
    P + "Yard.png": (yard, FULL),
    P + "Sign.png": (sign, None),
    P + "SignLights.png": (sign_lights, None),
    P + "Bubble.png": (bubble, None),
    P + "CarBody.png": (car_body, None),
    P + "Tyre.png": (tyre, None),
    P + "CarDirt.png": (car_dirt, None),
    P + "Dust1.png": (dust1, None),
    P + "Dust2.png": (dust2, None),
    P + "CarFoam.png": (car_foam, None),
    P + "CarShine.png": (car_shine, None),
    P + "AirPuff.png": (air_puff, None),
    P + "WaterSpray.png": (water_spray, None),
    P + "GasMist.png": (gas_mist, None),
    P + "Tray.png": (tray, None),
    P + "Grid.png": (grid_panel, (0, 0) + GRID_SIZE),
    P + "ArrowUp.png": (art.page_arrow("up", "#a6ec7e", PALETTE["grassDeep"]), art.PAGE_ARROW_VIEW),
    P + "ArrowDown.png": (art.page_arrow("down", "#a6ec7e", PALETTE["grassDeep"]),
                          art.PAGE_ARROW_VIEW),
    P + "Tab1.png": (_tab(sticker_stars, PALETTE["pink"], PALETTE["rose"]), (0, 0, 96, 100)),
    P + "Tab2.png": (_tab(roof_icon, PALETTE["orange"], "#e8743a", 0.36), (0, 0, 96, 100)),
    P + "Tab3.png": (_tab(load_balloons, PALETTE["purple"], PALETTE["violet"]), (0, 0, 96, 100)),
    "BoardPop/1.png": (board, None),
}
for _n, _draw in ITEMS.items():
    PICTURES[P + "Item%d.png" % _n] = (_draw, None)
for _c, (_draws, _view) in DECORATIONS.items():
    for _i, _draw in enumerate(_draws, 1):
        PICTURES[DECO % _c + "%d.png" % _i] = (_draw, _view)
        PICTURES[DECO % _c + "Small/%d.png" % _i] = (thumbnail(_draw, _view), (0, 0, THUMB, THUMB))


def view_of(name):
    draw, view = PICTURES[name]
    return art.cut(name, draw, view)[1]


def at(name):
    """A picture's centre as a design point of the 960 x 640 space it was drawn in."""
    return art.centre(view_of(name), H)


def build_pictures(assets_root):
    return art.render_table(assets_root, {n: (FOLDER, d, v) for n, (d, v) in PICTURES.items()})


# ==================================================================================================
# Scene files
# ==================================================================================================


def prop(name, picture, **keys):
    return sprite(name, picture, position=keys.pop("position", at(picture)), **keys)


def offset(p, dx, dy):
    return (p[0] + dx, p[1] + dy)


def wiggle(tl, name, start, end, degrees=8, grow=1.12):
    """A looping nudge that starts and ends in the rest pose: the hint that an item is ready."""
    q = (end - start) / 4.0
    tl.keys(name, "rotation", [(start, 0, "sineInOut"), (int(start + q), -degrees, "sineInOut"),
                               (int(start + 3 * q), degrees, "sineInOut"), (end, 0)])
    tl.keys(name, "scale", [(start, (1, 1), "sineInOut"), ((start + end) // 2, (grow, grow),
                                                           "sineInOut"), (end, (1, 1))])


# --- CarwashingCarAni.csb: the yard behind the car --------------------------------------------------

NORMAL_ANI = (0, 240)


def carwashing_car_ani():
    root = node("BackCarBg", size=(W, H))
    root.add(prop("Yard", P + "Yard.png", position=(W / 2, H / 2)))
    root.add(prop("Sign", P + "Sign.png"))
    root.add(prop("SignLights", P + "SignLights.png"))
    tl = Timeline(duration=NORMAL_ANI[1])
    tl.animation("NormalAni", *NORMAL_ANI)
    for i, (x, y) in enumerate(BUBBLES):
        name = "Bubble%d" % (i + 1)
        root.add(sprite(name, P + "Bubble.png", position=(x, y), scale=0.6 + 0.15 * (i % 3)))
        tl.keys(name, "position", [(0, (x, y), "sineInOut"), (120, (x + 12, y + 60), "sineInOut"),
                                   (240, (x, y))])
        tl.keys(name, "opacity", [(0, 255), (60 + 30 * i % 120, 150, "sineInOut"), (240, 255)])
    tl.keys("SignLights", "opacity", [(0, 255), (30, 255, "constant"), (31, 90), (60, 90, "constant"),
                                      (61, 255), (90, 255, "constant"), (91, 90),
                                      (120, 90, "constant"), (121, 255), (240, 255)])
    return root, tl


# --- CarWashingHand.csb: the hint hand rubbing between the two spots ---------------------------------

HAND_RUB = (0, 120)


def carwashing_hand():
    """The hand shows the rub: it strokes over the first spot, slides to the second and strokes
    there. Its root stays at (0, 0), so its children's places are the level's."""
    root = node("Hand")
    root.add(sprite("ring", "HandAni/ring.png", position=SPOTS[1], opacity=0, scale=0.3))
    view = bp.view_of("HandAni/hand.png")
    root.add(sprite("hand", "HandAni/hand.png", position=SPOTS[1], anchor=bp.hand_anchor(view)))
    tl = Timeline(duration=HAND_RUB[1])
    tl.animation("HandAni", *HAND_RUB)
    a, b = SPOTS[1], SPOTS[2]
    tl.keys("hand", "position", [(0, a, "sineInOut"), (12, offset(a, 24, 6), "sineInOut"),
                                 (24, offset(a, -20, -4), "sineInOut"), (36, a, "sineInOut"),
                                 (60, b, "sineInOut"), (72, offset(b, 24, 6), "sineInOut"),
                                 (84, offset(b, -20, -4), "sineInOut"), (96, b, "sineInOut"),
                                 (120, a)])
    tl.keys("ring", "position", [(0, a), (50, a, "constant"), (51, b), (110, b, "constant"),
                                 (111, a)])
    tl.keys("ring", "opacity", [(0, 200), (40, 0), (51, 200), (100, 0), (120, 200)])
    tl.keys("ring", "scale", [(0, (0.3, 0.3)), (40, (1.1, 1.1)), (51, (0.3, 0.3)),
                              (100, (1.1, 1.1)), (120, (0.3, 0.3))])
    return root, tl


# --- CarWashing.csb: the level --------------------------------------------------------------------

ITEM_COMING = (0, 60)
ITEM_ANI1 = (60, 100)
ITEM_WORKING1 = (100, 230)
ITEM_ANI2 = (240, 280)
ITEM_WORKING2 = (280, 495)
ITEM_ANI3 = (500, 540)
ITEM_WORKING3 = (540, 725)
ITEM_ANI4 = (730, 760)
ITEM_ANI5 = (770, 800)
ITEM_WORKING5 = (800, 910)
ITEM_ANI6 = (912, 940)
ITEM_WORKING6 = (940, 1240)
REMOVE_ITEM = (1250, 1330)
BUTTON_COMING = (1340, 1440)
BUTTON_ANI = (1440, 1500)
GUN_ABOVE = 44  # the shower gun's centre above the top of its spray
BELOW = -90  # where the tray and items wait below the screen
TAB_AWAY = 1060


def carwashing():
    root = node("CarWashing", size=(W, H))
    root.add(instance("BackCarBg", "CarwashingCarAni.csb", position=(0, 0)))
    root.add(prop("CarBody", P + "CarBody.png"))
    flat = TYRES["TyreFront"]
    root.add(sprite("TyreBack", P + "Tyre.png", position=TYRES["TyreBack"]))
    root.add(sprite("TyreFront", P + "Tyre.png", position=offset(flat, 0, -8), scale=(1.1, 0.8)))
    root.add(prop("CarDirt", P + "CarDirt.png"))
    root.add(prop("RemoveWorkingDust1", P + "Dust1.png"))
    root.add(prop("RemoveWorkingDust2", P + "Dust2.png"))
    root.add(prop("CarFoam", P + "CarFoam.png", opacity=0))
    root.add(prop("CarShine", P + "CarShine.png", opacity=0))
    root.add(sprite("DressUpItem2", DECO % 2 + "1.png", position=DECO_AT[2], visible=False))
    root.add(sprite("DressUpItem3", DECO % 3 + "1.png", position=DECO_AT[3], visible=False))
    root.add(sprite("DressUpItem1", DECO % 1 + "1.png", position=DECO_AT[1], visible=False))
    root.add(sprite("Tray", P + "Tray.png", position=offset(at(P + "Tray.png"), 0, BELOW - TRAY_Y)))
    for n in range(1, 7):
        home = ITEM_HOME[n]
        root.add(sprite("Item%d" % n, P + "Item%d.png" % n, position=(home[0], BELOW)))
    # He stands in front of the tray.
    root.add(instance("Boy", "Character1.csb", position=BOY_FEET, scale=BOY_SCALE))
    pump_at = (178, 128)
    root.add(sprite("PumpWork", P + "Item1.png", position=pump_at, visible=False))
    root.add(prop("AirPuff", P + "AirPuff.png", visible=False))
    shower_top = (660, 430)
    root.add(sprite("ShowerSpray", P + "WaterSpray.png", position=shower_top, anchor=(0.5, 1),
                    visible=False))
    root.add(sprite("ShowerWork", P + "Item3.png", position=offset(shower_top, 0, GUN_ABOVE),
                    rotation=-90, visible=False))
    root.add(sprite("GasMist", P + "GasMist.png", position=(470, 330), opacity=0))
    root.add(instance("Hand", "CarWashingHand.csb", position=(0, 0), visible=False))
    grid = root.add(sprite("grid", P + "Grid.png", position=GRID_AT, visible=False))
    grid.add(sprite("girdbtn2", P + "ArrowUp.png", position=ARROWS["girdbtn2"]))
    grid.add(sprite("girdbtn1", P + "ArrowDown.png", position=ARROWS["girdbtn1"]))
    for n, (x, y) in TABS.items():
        root.add(sprite("btn%d" % n, P + "Tab%d.png" % n, position=(TAB_AWAY, y), visible=False))

    tl = Timeline(duration=BUTTON_ANI[1])
    for name, span in (("ItemComing", ITEM_COMING), ("itemAni1", ITEM_ANI1),
                       ("ItemWorking1", ITEM_WORKING1), ("itemAni2", ITEM_ANI2),
                       ("ItemWorking2", ITEM_WORKING2), ("ItemAni3", ITEM_ANI3),
                       ("ItemWorking3", ITEM_WORKING3), ("ItemAni4", ITEM_ANI4),
                       ("ItemAni5", ITEM_ANI5), ("ItemWorking5", ITEM_WORKING5),
                       ("ItemAni6", ITEM_ANI6), ("ItemWorking6", ITEM_WORKING6),
                       ("RemoveItem", REMOVE_ITEM), ("ButtonComing", BUTTON_COMING),
                       ("ButtonAni", BUTTON_ANI)):
        tl.animation(name, *span)

    # The tray rises with the items, which pop up onto it one after another.
    tray_home = at(P + "Tray.png")
    r0, r1 = REMOVE_ITEM
    tl.keys("Tray", "position", [(0, offset(tray_home, 0, BELOW - TRAY_Y), "backOut"),
                                 (24, tray_home), (r0 + 20, tray_home, "sineInOut"),
                                 (r1, offset(tray_home, 0, BELOW - TRAY_Y))])
    for n in range(1, 7):
        home = ITEM_HOME[n]
        start = 6 + (n - 1) * 5
        keys = [(0, (home[0], BELOW)), (start, (home[0], BELOW), "backOut"), (start + 24, home)]
        keys += [(r0 + (n - 1) * 6, home, "sineInOut"), (r0 + (n - 1) * 6 + 30, (home[0], BELOW))]
        tl.keys("Item%d" % n, "position", keys)
    for n, (a, b) in ((1, ITEM_ANI1), (2, ITEM_ANI2), (3, ITEM_ANI3), (4, ITEM_ANI4),
                      (5, ITEM_ANI5), (6, ITEM_ANI6)):
        wiggle(tl, "Item%d" % n, a, b)

    # The air pump goes to the flat tyre and pumps it up.
    w0, w1 = ITEM_WORKING1
    tl.keys("PumpWork", "visible", [(0, False), (w0, True), (w1, False)])
    tl.keys("PumpWork", "position", [(0, ITEM_HOME[1]), (w0, ITEM_HOME[1], "sineInOut"),
                                     (w0 + 20, pump_at)] +
            [(w0 + 26 + 12 * k, offset(pump_at, 0, 8 if k % 2 == 0 else 0), "sineInOut")
             for k in range(7)] + [(w1 - 14, pump_at, "sineInOut"), (w1, offset(pump_at, -260, 0))])
    tl.keys("AirPuff", "visible", [(0, False), (w0 + 26, True), (w1 - 16, False)])
    tl.keys("AirPuff", "opacity", [(0, 0), (w0 + 26, 0)] +
            [(w0 + 32 + 12 * k, 255 if k % 2 == 0 else 60) for k in range(7)])
    tl.keys("TyreFront", "scale", [(0, (1.1, 0.8)), (w0 + 26, (1.1, 0.8), "sineInOut"),
                                   (w1 - 20, (1, 1))])
    tl.keys("TyreFront", "position", [(0, offset(flat, 0, -8)), (w0 + 26, offset(flat, 0, -8),
                                                                  "sineInOut"), (w1 - 20, flat)])

    # The brush scrubs along the car; the foam grows and the mud goes.
    b0, b1 = ITEM_WORKING2
    strokes = [(b0, ITEM_HOME[2], "sineInOut"), (b0 + 20, (300, 230))]
    for k, f in enumerate(range(b0 + 32, b1 - 30, 14)):
        x = 300 + (k % 12) * 34 if (k // 12) % 2 == 0 else 674 - (k % 12) * 34
        strokes.append((f, (x, 230 + (20 if k % 2 else -20)), "sineInOut"))
    strokes += [(b1 - 20, (500, 240), "sineInOut"), (b1, ITEM_HOME[2])]
    tl.keys("Item2", "position", strokes)
    tl.keys("Item2", "rotation", [(b0, 0), (b0 + 20, -20, "sineInOut"), (b1 - 20, -20), (b1, 0)])
    tl.keys("CarFoam", "opacity", [(0, 0), (b0 + 30, 0), (b1 - 30, 255)])
    tl.keys("CarDirt", "opacity", [(0, 255), (b0 + 30, 255), (b1 - 30, 110)])

    # The shower gun sprays the car from end to end and rinses off the foam and the last mud.
    s0, s1 = ITEM_WORKING3
    left, right = (290, 430), (660, 430)
    sweep = [(0, right), (s0, ITEM_HOME[3], "sineInOut"), (s0 + 20, right, "sineInOut"),
             (s0 + 80, left, "sineInOut"), (s0 + 140, right, "sineInOut"), (s1 - 20, (470, 430),
                                                                             "sineInOut"),
             (s1, ITEM_HOME[3])]
    tl.keys("ShowerWork", "position", [(f, offset(p, 0, GUN_ABOVE)) + tuple(e)
                                       for f, p, *e in sweep])
    tl.keys("ShowerSpray", "position", sweep)
    tl.keys("ShowerWork", "visible", [(0, False), (s0, True), (s1, False)])
    tl.keys("ShowerSpray", "visible", [(0, False), (s0 + 18, True), (s1 - 20, False)])
    tl.keys("CarFoam", "opacity", [(s0 + 40, 255), (s1 - 40, 0)])
    tl.keys("CarDirt", "opacity", [(s0 + 40, 110), (s1 - 40, 0)])

    # Petrol: the can tips over the fuel cap.
    p0, p1 = ITEM_WORKING5
    pour_at = offset(FUEL_CAP, 56, 6)  # the can's spout over the cap once it is tipped
    tl.keys("Item5", "position", [(p0, ITEM_HOME[5], "sineInOut"), (p0 + 22, pour_at, "constant"),
                                  (p1 - 22, pour_at, "sineInOut"), (p1, ITEM_HOME[5])])
    tl.keys("Item5", "rotation", [(p0, 0), (p0 + 16, 0, "sineInOut"), (p0 + 30, -125, "constant"),
                                  (p1 - 30, -125, "sineInOut"), (p1 - 18, 0)])

    # The shine spray: the can mists the car from end to end and the car sparkles.
    g0, g1 = ITEM_WORKING6
    mist_path = [(g0 + 30, (300, 330)), (g0 + 120, (640, 330)), (g0 + 200, (300, 300)),
                 (g0 + 270, (560, 320))]
    can = [(g0, ITEM_HOME[6], "sineInOut")] + [(f, offset(p, 40, 70), "sineInOut")
                                              for f, p in mist_path] + [(g1, ITEM_HOME[6])]
    tl.keys("Item6", "position", can)
    tl.keys("GasMist", "position", [(0, (470, 330))] + [(f, p, "sineInOut") for f, p in mist_path])
    tl.keys("GasMist", "opacity", [(0, 0), (g0 + 30, 0), (g0 + 40, 230), (g1 - 30, 230), (g1, 0)])
    tl.keys("CarShine", "opacity", [(0, 0), (g0 + 60, 0), (g1 - 40, 255)])

    # The tabs fly in from the right and pulse.
    c0, c1 = BUTTON_COMING
    for n, (x, y) in TABS.items():
        name = "btn%d" % n
        start = c0 + (n - 1) * 15
        tl.keys(name, "visible", [(0, False), (c0, True)])
        tl.keys(name, "position", [(0, (TAB_AWAY, y)), (start, (TAB_AWAY, y), "backOut"),
                                   (start + 40, (x, y))])
        a0, a1 = BUTTON_ANI
        mid = a0 + 15 + (n - 1) * 10
        tl.keys(name, "scale", [(0, (1, 1)), (a0, (1, 1), "sineInOut"), (mid, (1.08, 1.08),
                                                                           "sineInOut"),
                                (a1, (1, 1))])
    return root, tl


def scenes(assets_root):
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "CarwashingCarAni.csb"), carwashing_car_ani),
        (os.path.join(s, "CarWashingHand.csb"), carwashing_hand),
        (os.path.join(s, "CarWashing.csb"), carwashing),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return builder_main("build_carwashing", "Draw the car-washing level and write its scenes.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
