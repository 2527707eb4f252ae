#!/usr/bin/env python3
"""Draw the shopping level's pictures and write its scene files.

    python3 tools/assets/build_pickingitem.py [--assets DIR]

The level has two places, each a 960 x 640 panel: the cash machine in the street
("PickingItemAtm.csb", with the girl who draws her cash) and the shop ("PickingItem.csb", which
holds everything else: the boy and the girl behind the display table, the ten items, the box
("PickingBox.csb"), the pop-up panel ("PickingItemPopGirl.csb") where the boy
("PickingItemCh1.csb") or the girl ("PickingItemCh2.csb") asks for the next item in a bubble
("PickingItemPop.csb")).

The shop's root and the cash machine's panel rest at (0, 0) with no scale: the level puts the
card and the items at the touch point and tests their boxes against the hint hand and the box,
which live under other parents, so every panel's space is the level's. The items' homes are the
level's numbers; the pictures are drawn around their own centre.

Run after build_pictures.py and build_scenes.py (it uses the characters and the hint hand).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, blob, circle, curve, ellipse,  # noqa
                 group, heart, path, rect, sparkle, star)
from build_breakfast import offset, sy, wiggle  # noqa: E402  (the same drawing conventions)
from scenekit import Timeline, builder_main, instance, node, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "PickingItem/"  # picture name prefix


def shine(x, y, w, h, opacity=0.5):
    return rect(x, y, w, h, "#ffffff", r=min(w, h) / 2, stroke=None, sw=0, opacity=opacity)


# ==================================================================================================
# The ten shop items, each drawn round its own centre (about 84 points across)
# ==================================================================================================


def apple(pic):
    return group([
        curve([(2, -34), (4, -46)], sw=5),
        blob([(-6, -46), (12, -52), (26, -44), (10, -40)], PALETTE["grass"], tension=0.8),
        blob([(0, -30), (20, -38), (38, -22), (38, 8), (22, 34), (0, 30), (-22, 34), (-38, 8),
              (-38, -22), (-20, -38)], pic.linear(["#ff8a7a", "#e8403f"]), tension=0.9),
        ellipse(-18, -14, 7, 11, "#ffffff", None, 0, 0.55),
    ])


def bananas(pic):
    fill = pic.linear(["#fff08a", "#ffcf3a"])
    items = []
    for angle in (-24, 0, 24):
        items.append(group([
            path("M -8 -40 Q 34 -20 26 30 Q 18 40 10 30 Q 14 -8 -14 -30 Z", fill, OUTLINE,
                 OUTLINE_W),
            curve([(0, -26), (18, -6), (18, 22)], stroke="#ffffff", sw=3, opacity=0.7),
        ], rotate=angle, pivot=(-10, -36)))
    items.append(rect(-18, -48, 16, 16, "#8a6a2a", r=4, sw=3))
    return group(items, translate=(-4, 6))


def juice_bottle(pic):
    return group([
        rect(-9, -48, 18, 12, PALETTE["coral"], r=3, sw=3),
        path("M -10 -36 L 10 -36 L 12 -24 Q 26 -16 26 0 L 26 34 Q 26 42 18 42 L -18 42 "
             "Q -26 42 -26 34 L -26 0 Q -26 -16 -12 -24 Z",
             pic.linear(["#ffd27a", PALETTE["orange"]]), OUTLINE, OUTLINE_W),
        rect(-26, 0, 52, 26, "#ffffff", sw=3),
        circle(0, 13, 8, PALETTE["orange"], sw=2),
        blob([(-2, 5), (4, 3), (2, 8)], PALETTE["grass"], sw=1.5),
        shine(-20, -12, 6, 26),
    ])


def bread(pic):
    crust = pic.linear(["#f2b35e", "#c97a2e"])
    return group([
        blob([(-44, 10), (-44, -10), (-30, -26), (0, -32), (30, -26), (44, -10), (44, 10),
              (36, 22), (-36, 22)], crust, tension=0.8),
        curve([(-22, -20), (-14, -4)], stroke="#ffe2a8", sw=5),
        curve([(-4, -24), (4, -8)], stroke="#ffe2a8", sw=5),
        curve([(14, -22), (22, -6)], stroke="#ffe2a8", sw=5),
        shine(-34, -10, 18, 6, 0.35),
    ])


def cheese(pic):
    fill = pic.linear(["#fff3a0", "#ffd23f"])
    return group([
        path("M -42 26 L -42 -2 L 40 -30 L 42 26 Z", fill, OUTLINE, OUTLINE_W),
        path("M -42 -2 L 40 -30 L 42 -16 L -42 8 Z", "#fff8c8", OUTLINE, 3),
        circle(-18, 14, 6, "#f5c02a", OUTLINE, 2),
        circle(8, 4, 5, "#f5c02a", OUTLINE, 2),
        circle(22, 16, 7, "#f5c02a", OUTLINE, 2),
        circle(-30, 2, 3, "#f5c02a", OUTLINE, 1.5),
    ])


def cupcake(pic):
    return group([
        path("M -30 4 L 30 4 L 22 40 L -22 40 Z", pic.linear(["#9fe2ff", PALETTE["skyDeep"]]),
             OUTLINE, OUTLINE_W),
        curve([(-12, 8), (-10, 38)], sw=2.5), curve([(0, 8), (0, 38)], sw=2.5),
        curve([(12, 8), (10, 38)], sw=2.5),
        blob([(-36, 6), (-34, -10), (-20, -22), (0, -30), (20, -22), (34, -10), (36, 6)],
             pic.linear(["#ffd0e6", PALETTE["pink"]]), tension=0.8),
        circle(2, -36, 9, PALETTE["red"], sw=3),
        curve([(2, -44), (8, -54)], sw=3),
        circle(-14, -10, 2.5, "#ffffff", None, 0), circle(12, -14, 2.5, PALETTE["sun"], None, 0),
        circle(20, -2, 2.5, "#ffffff", None, 0), circle(-24, 0, 2.5, PALETTE["mint"], None, 0),
    ])


def _half_disc(r):
    """The lower half of a disc round (0, -10), from two quarter curves."""
    k = r * 1.0
    return ("M %s -10 C %s %s %s %s 0 %s C %s %s %s %s %s -10 Z"
            % (art.fmt(-r), art.fmt(-r), art.fmt(-10 + 0.55 * k), art.fmt(-0.55 * k),
               art.fmt(-10 + k), art.fmt(-10 + k), art.fmt(0.55 * k), art.fmt(-10 + k),
               art.fmt(r), art.fmt(-10 + 0.55 * k), art.fmt(r)))


def watermelon(pic):
    return group([
        path(_half_disc(44), PALETTE["grassDeep"], OUTLINE, OUTLINE_W),
        path(_half_disc(36), "#ffffff", None, 0),
        path(_half_disc(31), pic.linear(["#ff8a9a", "#ff4f6a"]), None, 0),
        path("M -44 -10 L 44 -10", None, OUTLINE, OUTLINE_W),
        ellipse(-14, 2, 3, 4.5, OUTLINE, None, 0), ellipse(0, 10, 3, 4.5, OUTLINE, None, 0),
        ellipse(14, 2, 3, 4.5, OUTLINE, None, 0), ellipse(-4, -2, 3, 4.5, OUTLINE, None, 0),
        ellipse(8, 16, 3, 4.5, OUTLINE, None, 0),
    ], translate=(0, 6))


def grapes(pic):
    fill = pic.linear(["#d5b8ff", PALETTE["violet"]])
    items = [curve([(0, -34), (4, -46)], sw=5),
             blob([(4, -40), (22, -48), (30, -36), (12, -34)], PALETTE["grass"], tension=0.8)]
    for x, y in ((-20, -22), (0, -24), (20, -22), (-12, -6), (10, -6), (-24, -6), (24, -6),
                 (-2, 10), (-16, 10), (14, 10), (-6, 26), (8, 26), (0, 40)):
        items.append(circle(x, y, 11, fill, sw=3))
        items.append(circle(x - 4, y - 4, 3, "#ffffff", None, 0, 0.7))
    return group(items)


def lollipop(pic):
    items = [rect(-4, 4, 8, 46, "#ffffff", r=4, sw=3),
             circle(0, -14, 32, pic.linear(["#ffe0ef", PALETTE["rose"]]), sw=OUTLINE_W)]
    spiral = ("M 0 -14 Q 10 -24 18 -14 Q 24 0 6 4 Q -16 6 -20 -14 Q -20 -38 4 -40 "
              "Q 28 -40 32 -18")
    items.append(path(spiral, None, "#ffffff", 5))
    items.append(rect(-16, 10, 32, 10, PALETTE["sky"], r=4, sw=2.5))
    return group(items)


def popcorn(pic):
    items = []
    for x, y in ((-22, -26), (-6, -34), (12, -32), (26, -22), (-28, -12), (0, -20), (18, -14),
                 (-14, -16)):
        items.append(blob([(x - 9, y), (x - 6, y - 9), (x + 3, y - 10), (x + 10, y - 3),
                           (x + 6, y + 7), (x - 4, y + 8)], "#fff6d0", OUTLINE, 2.5))
    cup = "M -32 -8 L 32 -8 L 24 44 L -24 44 Z"
    items.append(path(cup, "#ffffff", OUTLINE, OUTLINE_W))
    for x0, x1 in ((-24, -12), (0, 12)):
        items.append(path("M %d -8 L %d -8 L %d 44 L %d 44 Z" % (x0, x1, x1 - 2, x0 + 2),
                          PALETTE["red"], None, 0))
    items.append(path(cup, None, OUTLINE, OUTLINE_W))
    items.append(star(0, 18, 11, 5, PALETTE["sun"], sw=2.5))
    return group(items)


ITEMS = (apple, bananas, juice_bottle, bread, cheese, cupcake, watermelon, grapes, lollipop,
         popcorn)
ITEM_NAMES = ("Apple", "Bananas", "Juice", "Bread", "Cheese", "Cupcake", "Watermelon", "Grapes",
              "Lollipop", "Popcorn")


def item_picture(n):
    return P + "Item%d%s.png" % (n, ITEM_NAMES[n - 1])


# Where the level keeps each item on the table (its code holds the same numbers).
ITEM_HOMES = {1: (328.4, 137.28), 2: (239.02, 290.94), 3: (410, 333.84), 4: (460.77, 204.08),
              5: (583.01, 316.91), 6: (680.47, 280.08), 7: (527.76, 101.32), 8: (743.03, 78.3),
              9: (868.94, 134.06), 10: (784.4, 252.78)}


# ==================================================================================================
# The cash machine in the street
# ==================================================================================================

MACHINE = (560, 30, 290, 560)  # x, y (bottom), w, h of the cash machine (design)
SLOT = (705, 362)  # the card slot; the hint hand's fingertip rests on it
CASH_SLOT = (705, 296)
CASH_OUT = (705, 262)  # where the notes hang out of the machine
SCREEN_AT = (705, 452)
CARD_HOME = (80.85, 361.25)
ATM_GIRL_FEET = (400, 14)
ATM_GIRL_SCALE = 0.95
GIRL_HAND = (470, 250)  # where the notes go when she takes them


def street(pic):
    wall = pic.linear(["#d7ecff", "#a9cdf0"])
    items = [rect(-4, -4, W + 8, H + 8, wall, stroke=None, sw=0)]
    for row, y in enumerate(range(0, sy(110), 40)):
        off = 0 if row % 2 else 40
        for x in range(-40 + off, W, 80):
            items.append(rect(x + 2, y + 2, 76, 36, "#ffffff", r=6, stroke=None, sw=0,
                              opacity=0.22))
    items.append(rect(-6, sy(110), W + 12, 120, pic.linear(["#f3e2c6", "#d9bf97"]), sw=OUTLINE_W))
    for x in range(40, W, 120):
        items.append(curve([(x, sy(110) + 6), (x - 30, H)], stroke="#c4a677", sw=3))
    # A shop window and the bank's awning.
    items.append(rect(40, sy(560), 380, 230, "#bfe9ff", r=14, sw=OUTLINE_W))
    items.append(path("M 60 %d L 120 %d M 150 %d L 250 %d" % (sy(540), sy(460), sy(540),
                                                             sy(400)), None, "#ffffff", 8))
    for i in range(8):
        colour = PALETTE["coral"] if i % 2 == 0 else "#ffffff"
        items.append(path("M %d %d L %d %d L %d %d Q %d %d %d %d Z"
                          % (20 + i * 52.5, sy(600), 72.5 + i * 52.5, sy(600), 72.5 + i * 52.5,
                             sy(570), 46 + i * 52.5, sy(552), 20 + i * 52.5, sy(570)),
                          colour, OUTLINE, 3))
    items.append(rect(14, sy(612), 432, 18, PALETTE["coral"], r=6, sw=3))
    items.append(art.outlined_text(705, sy(598), "BANK", 34, PALETTE["sun"]))
    return group(items)


def bench(pic):
    """The little table by the wall where her purse lies."""
    x, top = CARD_HOME[0], sy(300)
    wood = pic.linear(["#ffc98a", "#e39a52"])
    return group([
        rect(x - 14, top + 10, 10, sy(110) - top - 6, PALETTE["brown"], sw=3),
        rect(x + 14, top + 10, 10, sy(110) - top - 6, PALETTE["brown"], sw=3),
        rect(x - 64, top, 138, 18, wood, r=8, sw=OUTLINE_W),
    ])


def purse(pic):
    x, base = CARD_HOME[0], sy(298)
    fill = pic.linear(["#ffc2dc", PALETTE["pink"]])
    return group([
        path("M %s %s Q %s %s %s %s" % (x - 26, base - 50, x, base - 84, x + 26, base - 50), None,
             OUTLINE, 5),
        path("M %s %s Q %s %s %s %s" % (x - 26, base - 50, x, base - 84, x + 26, base - 50), None,
             PALETTE["rose"], 2.5),
        rect(x - 50, base - 52, 100, 52, fill, r=14, sw=OUTLINE_W),
        heart(x, base - 22, 11, "#ffffff", sw=2.5),
    ])


def card(pic):
    return group([
        rect(-46, -29, 92, 58, pic.linear(["#c6a8ff", PALETTE["violet"]]), r=9, sw=OUTLINE_W),
        rect(-34, -14, 20, 15, PALETTE["sun"], r=3, sw=2.5),
        rect(-46, 8, 92, 8, PALETTE["navy"], stroke=None, sw=0),
        curve([(-30, 22), (0, 22)], stroke="#ffffff", sw=3),
        star(28, -14, 9, 4, "#ffffff", sw=2),
    ])


def notes(pic):
    items = []
    for i, (dx, angle) in enumerate(((-6, -8), (4, 5), (0, 0))):
        items.append(group([
            rect(-50, -26, 100, 52, pic.linear(["#c9f5b5", "#7fd66a"]), r=6, sw=3),
            rect(-42, -18, 84, 36, None, r=4, stroke="#4f9e3f", sw=2),
            circle(0, 0, 13, "#e8ffd9", "#4f9e3f", 2),
            art.text(0, 6, "$", 18, "#3f8a30"),
        ], translate=(dx, -i * 4), rotate=angle))
    return group(items)


def machine(pic):
    x, y, w, h = MACHINE
    top = sy(y + h)
    body = pic.linear(["#fdfdff", "#c9d3e6"])
    sx_, sl_y = SLOT[0], sy(SLOT[1])
    cx_, cs_y = CASH_SLOT[0], sy(CASH_SLOT[1])
    items = [
        rect(x - 10, sy(y) - 20, w + 20, 24, "#9aa9c2", r=6, sw=OUTLINE_W),
        rect(x, top, w, h - 10, body, r=26, sw=OUTLINE_W),
        rect(x, top, w, 56, pic.linear(["#7fc4ff", PALETTE["blue"]]), r=22, sw=OUTLINE_W),
        art.outlined_text(x + w / 2, top + 42, "ATM", 30, "#ffffff"),
        # The screen's frame; the screen itself is a sprite of its own.
        rect(SCREEN_AT[0] - 112, sy(SCREEN_AT[1]) - 72, 224, 144, "#5b6b8a", r=16, sw=OUTLINE_W),
        # The card slot with a green light, and the cash slot.
        rect(sx_ - 64, sl_y - 16, 128, 32, "#e4eaf5", r=10, sw=3),
        rect(sx_ - 50, sl_y - 5, 100, 10, OUTLINE, r=5, stroke=None, sw=0),
        circle(sx_ + 82, sl_y, 7, PALETTE["grass"], sw=2.5),
        rect(cx_ - 84, cs_y - 18, 168, 36, "#e4eaf5", r=10, sw=3),
        rect(cx_ - 70, cs_y - 6, 140, 12, OUTLINE, r=6, stroke=None, sw=0),
    ]
    # The keypad.
    for row in range(4):
        for col in range(3):
            kx, ky = x + 78 + col * 44, sy(214) + row * 30
            colour = ("#ffffff", "#ffffff", "#ffffff", PALETTE["grass"] if col == 2 else
                      (PALETTE["coral"] if col == 0 else "#ffffff"))[row]
            items.append(rect(kx - 17, ky - 11, 34, 22, colour, r=7, sw=2.5))
    items.append(shine(x + 16, top + 74, 12, h - 170, 0.45))
    return group(items)


def _screen(pic, colour, deep, content):
    return group([rect(-100, -60, 200, 120, pic.linear([colour, deep]), r=10, sw=3)] + content)


def screen_hello(pic):
    return _screen(pic, "#b9f3ff", "#6fd2f0", [
        art.outlined_text(0, -6, "HELLO!", 30, PALETTE["sun"]),
        art.text(0, 32, "insert card", 17, PALETTE["navy"]),
    ])


def screen_wait(pic):
    items = [art.text(0, -16, "please wait", 18, PALETTE["navy"])]
    for i in range(3):
        items.append(circle(-30 + i * 30, 18, 9, ("#ffffff", PALETTE["sun"], "#ffffff")[i], sw=2.5))
    return _screen(pic, "#fff1b8", "#ffd86e", items)


def screen_cash(pic):
    return _screen(pic, "#d4ffc4", "#8fe07a", [
        art.outlined_text(0, -8, "TAKE CASH", 24, "#ffffff"),
        path("M -10 14 L 10 14 L 10 26 L 20 26 L 0 44 L -20 26 L -10 26 Z", "#ffffff", OUTLINE,
             2.5),
    ])


def screen_thanks(pic):
    return _screen(pic, "#ffd6ea", "#ff9cc8", [
        heart(0, -14, 18, PALETTE["rose"], sw=3),
        art.text(0, 36, "thank you", 18, "#ffffff"),
    ])


# ==================================================================================================
# The shop
# ==================================================================================================

TABLE_TOP = 352  # design y of the display table's back edge
TABLE_LEFT = 208
BOX_AT = (98, 206)  # the box's middle (design)
BOX_W, BOX_H = 184, 156
SHOP_BOY = ((520, 300), 0.6)  # both left of the girl's pop-up window (x 750 to 934)
SHOP_GIRL = ((666, 300), 0.62)


def shop_wall(pic):
    wall = pic.linear(["#fff3d6", "#ffd9a8"])
    items = [rect(-4, -4, W + 8, H + 8, wall, stroke=None, sw=0)]
    for x in range(0, W, 60):
        items.append(rect(x, 0, 28, sy(130), "#ffffff", stroke=None, sw=0, opacity=0.3))
    # Shelves of stock along the back wall.
    stock = (PALETTE["coral"], PALETTE["sky"], PALETTE["sun"], PALETTE["mint"],
             PALETTE["purple"], PALETTE["pink"], PALETTE["orange"])
    for row, y in enumerate((430, 520)):
        top = sy(y)
        for i, x in enumerate(range(260 + row * 14, W - 10, 38)):
            colour = stock[(i * 3 + row * 2) % len(stock)]
            hgt = (46, 34, 54, 40)[(i + row) % 4]
            items.append(rect(x, top - hgt, 30, hgt, colour, r=5, sw=2.5))
            items.append(rect(x + 6, top - hgt + 10, 18, 10, "#ffffff", r=3, stroke=None, sw=0,
                              opacity=0.7))
        items.append(rect(240, top, W - 230, 16, pic.linear(["#ffc98a", "#d98c44"]), r=4,
                          sw=OUTLINE_W))
    # The floor.
    items.append(rect(-6, sy(130), W + 12, 140, pic.linear(["#bfe6c8", "#8fcfa0"]), sw=OUTLINE_W))
    for x in range(-40, W, 90):
        items.append(curve([(x + 60, sy(130) + 4), (x, H)], stroke="#ffffff", sw=3, opacity=0.5))
    # The shop's sign.
    items.append(rect(300, sy(628), 250, 62, pic.linear(["#ffb3d6", PALETTE["rose"]]), r=20,
                      sw=OUTLINE_W))
    items.append(art.outlined_text(425, sy(578), "SHOP", 40, PALETTE["sun"]))
    items.append(heart(280, sy(598), 12, PALETTE["coral"], sw=2.5))
    items.append(heart(570, sy(598), 12, PALETTE["coral"], sw=2.5))
    return group(items)


def table(pic):
    """The display table the ten items lie on, in front of the boy and the girl."""
    top, front = sy(TABLE_TOP), sy(34)
    cloth = pic.linear(["#fffaf0", "#ffe8c4"])
    items = [path("M %d %d L %d %d L %d %d L %d %d Z" % (TABLE_LEFT + 40, top, W + 6, top, W + 6,
                                                         front, TABLE_LEFT, front),
                  cloth, OUTLINE, OUTLINE_W)]
    # A checked pattern on the cloth.
    for i in range(1, 9):
        y = top + (front - top) * i / 9.0
        x0 = TABLE_LEFT + 40 - 40 * i / 9.0
        items.append(rect(x0, y - 5, W + 6 - x0, 10, PALETTE["coral"], stroke=None, sw=0,
                          opacity=0.18))
    for x in range(TABLE_LEFT + 80, W, 72):
        items.append(curve([(x, top + 2), (x - 30, front - 2)], stroke=PALETTE["coral"], sw=10,
                           opacity=0.18))
    items.append(rect(TABLE_LEFT - 6, front, W - TABLE_LEFT + 12, 30,
                      pic.linear(["#ff9aa8", PALETTE["coral"]]), r=8, sw=OUTLINE_W))
    return group(items)


def item_shadow(pic):
    """The soft shadow under an item's home: a sprite of its own, so that it goes with the item."""
    return ellipse(0, 0, 36, 8, "#000000", None, 0, 0.1)


def box_back(pic):
    w = BOX_W
    return group([
        path("M 0 %d L -26 %d L 14 %d Z" % (26, -18, 0), "#e0a866", OUTLINE, 3),
        path("M %d %d L %d %d L %d %d Z" % (w, 26, w + 26, -18, w - 14, 0), "#e0a866", OUTLINE, 3),
        rect(0, 0, w, 40, "#a86a36", r=6, sw=OUTLINE_W),
    ])


def box_front(pic):
    w, h = BOX_W, BOX_H
    return group([
        rect(0, 22, w, h - 22, pic.linear(["#f2bd7c", "#d38b46"]), r=10, sw=OUTLINE_W),
        rect(w / 2 - 16, 22, 32, 30, "#f8e1b6", stroke=OUTLINE, sw=2.5),
        heart(w / 2, 96, 20, PALETTE["coral"], sw=3),
        shine(10, 34, 10, 60, 0.35),
    ])


def bubble(pic):
    items = [blob([(-96, 0), (-84, -52), (-30, -80), (30, -80), (84, -52), (96, 0), (80, 52),
                   (30, 76), (-30, 76), (-80, 52)], "#ffffff", tension=0.9)]
    items.append(sparkle(80, -66, 12, PALETTE["sun"]))
    return group(items)


def bubble_tail(side):
    """The little thought circles from the bubble towards whoever asks (side -1 left, 1 right)."""
    def draw(pic):
        return group([circle(side * 112, 40, 12, "#ffffff", sw=3),
                      circle(side * 140, 58, 7, "#ffffff", sw=3)])
    return draw


POP_UP_WINDOW = (184, 204)  # w, h of the round window the boy or the girl asks from


def pop_up_window(colour, deep):
    def draw(pic):
        w, h = POP_UP_WINDOW
        return group([
            rect(-w / 2, -h / 2, w, h, "#ffffff", r=34, sw=OUTLINE_W),
            rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, pic.linear([colour, deep]), r=26,
                 stroke=OUTLINE, sw=OUTLINE_THIN),
            sparkle(-w / 2 + 34, -h / 2 + 36, 9, "#ffffff", sw=1.5),
            sparkle(w / 2 - 30, -h / 2 + 56, 6, "#ffffff", sw=1.5),
        ])
    return draw


def pop_up_sill(colour, deep):
    """The front of the window's lower edge, over the asker's waist."""
    def draw(pic):
        w = POP_UP_WINDOW[0]
        return group([rect(-w / 2 - 6, -22, w + 12, 44, pic.linear([colour, deep]), r=18,
                           sw=OUTLINE_W),
                      heart(0, 0, 10, "#ffffff", sw=2)])
    return draw


# ==================================================================================================
# The catalogue
# ==================================================================================================

# name -> (draw, fixed view or None)
PICTURES = {
    P + "Street.png": (street, (0, 0, W, H)),
    P + "Bench.png": (bench, None),
    P + "Purse.png": (purse, None),
    P + "Card.png": (card, None),
    P + "Notes.png": (notes, None),
    P + "Machine.png": (machine, None),
    P + "ScreenHello.png": (screen_hello, "screen"),
    P + "ScreenWait.png": (screen_wait, "screen"),
    P + "ScreenCash.png": (screen_cash, "screen"),
    P + "ScreenThanks.png": (screen_thanks, "screen"),
    P + "ShopWall.png": (shop_wall, (0, 0, W, H)),
    P + "Table.png": (table, None),
    P + "ItemShadow.png": (item_shadow, None),
    P + "BoxBack.png": (box_back, None),
    P + "BoxFront.png": (box_front, None),
    P + "Bubble.png": (bubble, None),
    P + "BubbleTailLeft.png": (bubble_tail(-1), None),
    P + "BubbleTailRight.png": (bubble_tail(1), None),
    P + "WindowBoy.png": (pop_up_window("#c8ecff", "#7fc4f5"), None),
    P + "WindowGirl.png": (pop_up_window("#ffe0ef", "#ffadd2"), None),
    P + "SillBoy.png": (pop_up_sill("#8fd8fb", PALETTE["skyDeep"]), None),
    P + "SillGirl.png": (pop_up_sill("#ffb3d6", PALETTE["pink"]), None),
}
for _n, _draw in enumerate(ITEMS, start=1):
    PICTURES[item_picture(_n)] = (_draw, None)
# The screen's pictures swap on one sprite: one cut for all.
SCREEN_VIEW = (-102, -62, 204, 124)


def view_of(name):
    """Where a picture sits in the space it was drawn in: (x, y, w, h), y down."""
    draw, view = PICTURES[name]
    if view == "screen":
        view = SCREEN_VIEW
    return art.cut(name, draw, view)[1]


def at(name):
    """A picture drawn in a 960 x 640 panel: its centre as a design point."""
    return art.centre(view_of(name), H)


def centre_of(name):
    """A picture drawn round its own origin: where that origin lies from its centre, y up."""
    x, y, w, h = view_of(name)
    return (-(x + w / 2.0), y + h / 2.0)


def build_pictures(assets_root):
    table_ = {name: (FOLDER, draw, view_of(name)) for name, (draw, _v) in PICTURES.items()}
    return art.render_table(assets_root, table_)


# ==================================================================================================
# Scene files
# ==================================================================================================


def placed(name, picture, origin, **keys):
    """A sprite of a picture drawn round its own origin, with that origin at a design point."""
    dx, dy = centre_of(picture)
    return sprite(name, picture, position=(origin[0] - dx, origin[1] - dy), **keys)


def walk(tl, name, start, end, a, b, step=12):
    """Position keys of a walk from a to b: a little hop every step frames."""
    keys = []
    f = start
    while f < end:
        t = (f - start) / float(end - start)
        x = a[0] + (b[0] - a[0]) * t
        keys.append((f, (x, a[1]), "sineInOut"))
        keys.append((min(end - 1, f + step // 2), (x + (b[0] - a[0]) * step / 2.0 /
                                                   (end - start), a[1] + 10), "sineInOut"))
        f += step
    keys.append((end, b))
    tl.keys(name, "position", keys)


def leg_swing(tl, start, end, step=12, degrees=12):
    """The legs swing while a character walks, back at rest at the end."""
    for bone, sign in (("LegLeftBone1", 1), ("LegRightBone1", -1)):
        keys = [(start, 0, "sineInOut")]
        f, s = start + step // 2, sign
        while f < end - step // 2:
            keys.append((f, degrees * s, "sineInOut"))
            f += step
            s = -s
        keys.append((end, 0))
        tl.keys(bone, "rotation", keys)


# --- PickingItemAtm.csb: the cash machine -------------------------------------------------------

GIRL_COMING = (10, 110)
CARD_ANI = (120, 160)
CARD_WORKING = (170, 530)
CASH_COMES = 440  # 4.5 s into the card's working, when the level hears the notes come
CASH_MOV = (540, 620)
REMOVE_GIRL = (630, 720)


def picking_atm():
    root = node("AtmBg", size=(W, H))
    root.add(sprite("Street", P + "Street.png", position=(W / 2, H / 2)))
    root.add(sprite("Machine", P + "Machine.png", position=at(P + "Machine.png")))
    root.add(sprite("Screen", P + "ScreenHello.png", position=SCREEN_AT))
    root.add(placed("CardIn", P + "Card.png", SLOT, visible=False))
    root.add(placed("Item2", P + "Notes.png", CASH_OUT, visible=False))
    girl = characters.build_tree("Character2", root_name="AtmGirl")
    girl.props.update(position=ATM_GIRL_FEET, scale=ATM_GIRL_SCALE)
    root.add(girl)
    root.add(sprite("Bench", P + "Bench.png", position=at(P + "Bench.png")))
    # The level puts the card back at this very point: the sprite's own position. It sticks out
    # of the purse.
    root.add(sprite("Item1", P + "Card.png", position=CARD_HOME))
    root.add(sprite("Purse", P + "Purse.png", position=at(P + "Purse.png")))

    tl = Timeline(duration=REMOVE_GIRL[1])
    tl.animation("GirlComing", *GIRL_COMING)
    tl.animation("CardAni", *CARD_ANI)
    tl.animation("CardWorking", *CARD_WORKING)
    tl.animation("CashMov", *CASH_MOV)
    tl.animation("RemoveGirl", *REMOVE_GIRL)

    # Frame 0 is the pose the level holds while the card is carried: she waits at the machine.
    # She walks in from the left (behind the loading screen's last moment), later away again.
    away_in, away_out = (-220, ATM_GIRL_FEET[1]), (-260, ATM_GIRL_FEET[1])
    g0, g1 = GIRL_COMING
    r0, r1 = REMOVE_GIRL
    walk(tl, "AtmGirl", g0, g1, away_in, ATM_GIRL_FEET)
    tl.key("AtmGirl", "position", 0, ATM_GIRL_FEET, "constant")
    walk(tl, "AtmGirl", r0, r1, ATM_GIRL_FEET, away_out)
    tl.key("AtmGirl", "position", CASH_MOV[1], ATM_GIRL_FEET)
    leg_swing(tl, g0, g1)
    leg_swing(tl, r0, r1)

    # The card wiggles on the purse: take me.
    wiggle(tl, "Item1", *CARD_ANI, degrees=10, grow=1.1)

    # The card slides into the slot, the machine thinks, the notes come out.
    w0 = CARD_WORKING[0]
    slot_above = offset(SLOT, 0, 26)
    dx, dy = centre_of(P + "Card.png")
    tl.keys("CardIn", "visible", [(0, False), (w0, True), (w0 + 34, False)])
    tl.keys("CardIn", "position", [(0, (slot_above[0] - dx, slot_above[1] - dy)),
                                   (w0, (slot_above[0] - dx, slot_above[1] - dy)),
                                   (w0 + 32, (SLOT[0] - dx, SLOT[1] - dy))])
    tl.keys("CardIn", "scale", [(0, (0.8, 0.8)), (w0, (0.8, 0.8)), (w0 + 32, (0.8, 0.05))])
    tl.keys("Screen", "image", [(0, P + "ScreenHello.png"), (w0 + 30, P + "ScreenWait.png"),
                                (CASH_COMES, P + "ScreenCash.png"),
                                (CASH_MOV[0], P + "ScreenThanks.png")])
    tl.keys("Screen", "scale", [(0, (1, 1)), (w0 + 30, (1, 1), "sineInOut"),
                                (w0 + 60, (1.04, 1.04), "sineInOut"), (w0 + 90, (1, 1))])
    nx, ny = centre_of(P + "Notes.png")
    out = (CASH_OUT[0] - nx, CASH_OUT[1] - ny)
    inside = (CASH_SLOT[0] - nx, CASH_SLOT[1] - ny)
    hand = (GIRL_HAND[0] - nx, GIRL_HAND[1] - ny)
    tl.keys("Item2", "visible", [(0, False), (CASH_COMES, True), (CASH_MOV[1], False)])
    tl.keys("Item2", "position", [(0, out), (CASH_COMES, inside, "backOut"), (CASH_COMES + 50, out),
                                  (CASH_MOV[0], out, "sineInOut"), (CASH_MOV[1] - 16, hand)])
    tl.keys("Item2", "scale", [(0, (1, 1)), (CASH_COMES, (0.4, 0.4), "backOut"),
                               (CASH_COMES + 50, (1, 1)), (CASH_MOV[0], (1, 1), "sineInOut"),
                               (CASH_MOV[1] - 16, (0.5, 0.5))])
    tl.keys("Item2", "opacity", [(0, 255), (CASH_MOV[1] - 20, 255), (CASH_MOV[1], 0)])
    # She is happy with her money.
    c0, c1 = CASH_MOV
    tl.keys("RightArmBone1", "rotation", [(0, 0), (c0, 0, "sineInOut"), (c0 + 40, 60, "sineInOut"),
                                          (c1, 0)])
    tl.keys("Mouth", "image", [(0, characters.picture_name("Character2", "Mouth")),
                               (c0 + 20, characters.picture_name("Character2", "MouthOpen")),
                               (r0 + 10, characters.picture_name("Character2", "Mouth"))])
    return root, tl


# --- PickingBox.csb: the box the items go into -------------------------------------------------

ITEM_MOVE = {n: (10 + (n - 1) * 40, 10 + (n - 1) * 40 + 36) for n in range(1, 11)}  # 0: empty
PACKED_SCALE = 0.72
# Where each packed item sits in the box (box space, origin at its lower left): two heaps that
# grow above the rim.
PACKED_AT = {1: (44, 132), 2: (140, 132), 3: (92, 126), 4: (30, 154), 5: (154, 154),
             6: (70, 164), 7: (116, 166), 8: (46, 192), 9: (138, 194), 10: (92, 206)}


def picking_box():
    w, h = BOX_W, BOX_H
    root = node("Box", size=(w, h), anchor=(0.5, 0.5))
    bx, by, bw, bh = view_of(P + "BoxBack.png")
    root.add(sprite("BoxBack", P + "BoxBack.png", position=(bx + bw / 2.0, h - (by + bh / 2.0))))
    tl = Timeline(duration=ITEM_MOVE[10][1])
    for n in range(1, 11):
        picture = item_picture(n)
        dx, dy = centre_of(picture)
        px, py = PACKED_AT[n]
        rest = (px - dx * PACKED_SCALE, py - dy * PACKED_SCALE)
        above = offset(rest, 0, 230)
        root.add(sprite("Packed%d" % n, picture, position=rest, scale=PACKED_SCALE,
                        visible=False))
        s, e = ITEM_MOVE[n]
        tl.animation("ItemMove%d" % n, s, e)
        tl.keys("Packed%d" % n, "visible", [(0, False), (s, True)])
        tl.keys("Packed%d" % n, "position", [(0, rest), (s, above, "bounceOut"), (s + 26, rest)])
    # The lower heap sits inside the box, behind its front.
    fx, fy, fw, fh = view_of(P + "BoxFront.png")
    front = sprite("BoxFront", P + "BoxFront.png", position=(fx + fw / 2.0, h - (fy + fh / 2.0)))
    root.children.insert(6, front)
    squash = [(0, (1, 1))]
    for n in range(1, 11):
        s, e = ITEM_MOVE[n]
        squash += [(s + 24, (1, 1), "sineInOut"), (s + 29, (1.07, 0.93), "sineInOut"),
                   (e, (1, 1))]
    tl.keys("Box", "scale", squash)
    return root, tl


# --- PickingItemPop.csb: the bubble that shows the next item -----------------------------------

POP_UP_COME = {n: (10 + (n - 1) * 40, 10 + (n - 1) * 40 + 30) for n in range(1, 11)}
BUBBLE_BESIDE_BOY = (363.69, 405.27)  # the girl's place, (596.31, 405.27), mirrored


def picking_pop():
    bx, by, _bw, bh = view_of(P + "Bubble.png")
    root = sprite("PopUp", P + "Bubble.png", scale=0.01)
    # The bubble is drawn round (0, 0): in the sprite's space (origin at its lower left) that is
    # its middle.
    middle = (-bx, bh + by)
    for side in ("Left", "Right"):
        picture = P + "BubbleTail%s.png" % side
        dx, dy = centre_of(picture)
        root.add(sprite("Tail" + side, picture, position=(middle[0] - dx, middle[1] - dy)))
    tl = Timeline(duration=POP_UP_COME[10][1] + 10)
    scale = []
    for n in range(1, 11):
        s, e = POP_UP_COME[n]
        picture = item_picture(n)
        dx, dy = centre_of(picture)
        root.add(sprite("Want%d" % n, picture, position=(middle[0] - dx, middle[1] - dy),
                        visible=False))
        tl.animation("PopUpCome%d" % n, s, e)
        scale += [(s, (0.01, 0.01), "backOut"), (s + 20, (1, 1), "constant")]
        visible = [(0, False), (s, True)]
        if n < 10:
            visible.append((POP_UP_COME[n + 1][0], False))
        tl.keys("Want%d" % n, "visible", visible)
        # The boy asks for the first five items from the left, the girl for the rest from the
        # right.
        boy_asks = n <= 5
        tl.key("TailLeft", "visible", s, boy_asks)
        tl.key("TailRight", "visible", s, not boy_asks)
        tl.keys("Want%d" % n, "rotation", [(s, -12, "sineInOut"), (s + 14, 8, "sineInOut"),
                                           (e, 0)])
    tl.keys("PopUp", "scale", scale)
    return root, tl


# --- PickingItemCh1.csb and PickingItemCh2.csb: the boy and the girl in the pop-up --------------

POP_UP_ANI = (0, 90)


POP_UP_FEET = (0, -178)  # in the window's space: the head in its upper half, the waist at the sill
POP_UP_BODY_SCALE = 0.56
SILL_AT = (0, -92)


def pop_up_character(stem, root_name, who):
    def build():
        root = node(root_name)
        root.add(sprite("Window", P + "Window%s.png" % who, position=(0, 0)))
        body = characters.build_tree(stem, root_name=who)
        body.props.update(position=POP_UP_FEET, scale=POP_UP_BODY_SCALE)
        # Only the upper body shows in the window.
        for hidden in ("LegLeftBone1", "LegRightBone1", "DressDownBone"):
            found = body.find(hidden)
            if found:
                found.props["visible"] = False
        root.add(body)
        root.add(sprite("Sill", P + "Sill%s.png" % who, position=SILL_AT))
        a0, a1 = POP_UP_ANI
        tl = Timeline(duration=a1)
        tl.animation("PopUpAni", a0, a1)
        # A nod, a few words, a wave: "and now this one, please".
        tl.keys("FaceBone", "rotation", [(a0, 0, "sineInOut"), (a0 + 15, 6, "sineInOut"),
                                         (a0 + 45, -6, "sineInOut"), (a0 + 72, 3, "sineInOut"),
                                         (a1, 0)])
        mouth, open_ = (characters.picture_name(stem, "Mouth"),
                        characters.picture_name(stem, "MouthOpen"))
        talk = [(a0, mouth)]
        for i, f in enumerate(range(a0 + 6, a1 - 12, 9)):
            talk.append((f, open_ if i % 2 == 0 else mouth))
        talk.append((a1 - 12, mouth))
        tl.keys("Mouth", "image", talk)
        tl.keys("RightArmBone1", "rotation", [(a0, 0, "backOut"), (a0 + 18, 120),
                                              (a1 - 24, 120, "sineInOut"), (a1, 0)])
        tl.keys("RightArmBone2", "rotation",
                characters.wave_keys(a0, a0 + 18, a1 - 40, step=12, swing=22))
        return root, tl
    return build


# --- PickingItemPopGirl.csb: the pop-up panel ------------------------------------------------

BOY_COME, BOY_OUT = (0, 40), (50, 80)
GIRL_COME, GIRL_OUT = (90, 130), (140, 170)
POP_UP_SCALE = 1.0
# Shown, away: the windows slide in from the sides beside the bubble's two places.
POP_BOY = ((118, 420), (-140, 420))
POP_GIRL = ((842, 420), (1100, 420))


def picking_pop_girl():
    root = node("GirlPopUpBg", size=(W, H))
    root.add(instance("Ch1", "PickingItemCh1.csb", position=POP_BOY[1], scale=POP_UP_SCALE))
    root.add(instance("Ch2", "PickingItemCh2.csb", position=POP_GIRL[1], scale=POP_UP_SCALE))
    root.add(instance("PopUp", "PickingItemPop.csb", position=BUBBLE_BESIDE_BOY))
    tl = Timeline(duration=GIRL_OUT[1])
    for name, r in (("BoyCome", BOY_COME), ("BoyOut", BOY_OUT), ("GirlCome", GIRL_COME),
                    ("GirlOut", GIRL_OUT)):
        tl.animation(name, *r)
    for who, (come, out), (shown, away) in (("Ch1", (BOY_COME, BOY_OUT), POP_BOY),
                                            ("Ch2", (GIRL_COME, GIRL_OUT), POP_GIRL)):
        tl.keys(who, "position", [(0, away), (come[0], away, "backOut"), (come[1], shown),
                                  (out[0], shown, "sineInOut"), (out[1], away)])
    # Every coming and going starts with the bubble folded away; the bubble's own timeline pops
    # it up with the next item.
    tl.key("PopUp", "scale", 0, (0.01, 0.01))
    return root, tl


# --- PickingItem.csb: the shop, holding the cash machine and the pop-up --------------------------

REMOVE_ATM_BG = (0, 110)
PICK_FRAMES = {n: 120 + 70 * (n - 1) for n in range(1, 10)}
PICK_FRAMES[10] = 760
ITEM_ANI_LAPS = 60
# The hint hand lies in a holder, mirrored and turned so that it reaches up to the card slot from
# the lower left, and, once the level turns the holder by 113.64 degrees, points down into the box
# with its palm on the screen's side.
HAND_HOLDER_TURN = 38.4
HAND_HOLDER_SCALE = (-1, 1)


def picking_item():
    root = node("PickingItem", size=(W, H))
    root.add(sprite("ShopWall", P + "ShopWall.png", position=(W / 2, H / 2)))
    (boy_at, boy_scale), (girl_at, girl_scale) = SHOP_BOY, SHOP_GIRL
    root.add(instance("Ch1", "Character1.csb", position=boy_at, scale=boy_scale))
    root.add(instance("Ch2", "Character2.csb", position=girl_at, scale=girl_scale))
    root.add(sprite("Table", P + "Table.png", position=at(P + "Table.png")))
    for n in range(1, 11):
        x, y = ITEM_HOMES[n]
        root.add(sprite("ItemShadow%d" % n, P + "ItemShadow.png", position=(x, y - 36)))
    root.add(instance("Box", "PickingBox.csb", position=BOX_AT))
    for n in range(1, 11):
        # The level flies a dropped item back to this very point: the sprite's own position.
        root.add(sprite("Item%d" % n, item_picture(n), position=ITEM_HOMES[n]))
    # Drawn over the shop until it slides away; the items come first, so that the shop's
    # timeline (which looks names up depth first) drives them and not the machine's card.
    root.add(instance("AtmBg", "PickingItemAtm.csb", position=(0, 0)))
    root.add(instance("GirlPopUpBg", "PickingItemPopGirl.csb", position=(0, 0)))
    hand = root.add(node("HandPointer", position=SLOT, visible=False))
    hand.add(instance("Hand", "HandAni1.csb", rotation=HAND_HOLDER_TURN, scale=HAND_HOLDER_SCALE))

    tl = Timeline(duration=PICK_FRAMES[10] + ITEM_ANI_LAPS)
    tl.animation("RemoveAtmBg", *REMOVE_ATM_BG)
    r0, r1 = REMOVE_ATM_BG
    tl.keys("AtmBg", "position", [(0, (0, 0)), (r0 + 10, (0, 0), "cubicInOut"), (r1, (-W, 0))])
    tl.keys("AtmBg", "visible", [(0, True), (r1, False)])
    for n in range(1, 11):
        start = PICK_FRAMES[n]
        tl.animation("ItemAni%d" % n, start, start + ITEM_ANI_LAPS)
        wiggle(tl, "Item%d" % n, start, start + ITEM_ANI_LAPS, grow=1.12)
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "PickingItemAtm.csb"), picking_atm),
        (os.path.join(s, "PickingBox.csb"), picking_box),
        (os.path.join(s, "PickingItemPop.csb"), picking_pop),
        (os.path.join(s, "PickingItemCh1.csb"),
         pop_up_character("Character1", "PopUpBoy", "Boy")),
        (os.path.join(s, "PickingItemCh2.csb"),
         pop_up_character("Character2", "PopUpGirl", "Girl")),
        (os.path.join(s, "PickingItemPopGirl.csb"), picking_pop_girl),
        (os.path.join(s, "PickingItem.csb"), picking_item),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return builder_main("build_pickingitem", "Draw the shopping level and write its scenes.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
