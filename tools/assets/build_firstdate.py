#!/usr/bin/env python3
"""Draw the first-date level's pictures and write its scene files.

    python3 tools/assets/build_firstdate.py [--assets DIR]

The date plays in two places, each a 960 x 640 panel: the cinema's snack bar ("FirstDate.csb",
with the street through its window "FirstDateCarAni.csb" and the girl "Character2.csb"), where
the player makes juice and popcorn, and the cinema hall ("FirstDateMovies.csb"), which holds the
film's hero on the screen ("FirstDateCharacter.csb"), the girl who knocks and comes in
("FirstDateGirlTalking.csb") and her close-up that pops up from below ("FistDatePop.csb").

Full-screen pictures are drawn in the panel's 960 x 640 space (SVG, y down). Props are drawn round
their own origin on a fixed view centred on it, so a prop's scene position is where its middle
goes, and pictures that swap for one another on one sprite (the glass filling up, the bucket
emptying, the lips moving) share a view. The hall rests at (0, 0) with no scale, so its space is
the level's: the treats' boxes are tested against the touch point as they stand.

Run after build_pictures.py and build_scenes.py (it nests the girl and the hint hand).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, blob, circle, curve, ellipse,  # noqa
                 group, heart, path, pts, rect, sparkle, star)
from build_breakfast import offset, wiggle  # noqa: E402  (the same moves as in the breakfast)
from scenekit import (Timeline, builder_main, instance, node, sprite,  # noqa: E402
                      write_scenes)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"
P = "FirstDate/"
FULL = (0, 0, W, H)


def sy(y):
    """A design y (up) as a drawing y (down)."""
    return H - y


def centred(w, h):
    """A fixed view of w x h centred on the drawing's origin."""
    return (-w / 2.0, -h / 2.0, w, h)


def rr(x, y, w, h, r, fill, stroke=OUTLINE, sw=OUTLINE_W, **extra):
    return rect(x, y, w, h, fill, r=r, stroke=stroke, sw=sw, **extra)


# ==================================================================================================
# The snack bar
# ==================================================================================================

WINDOW = (700, 70, 230, 150)  # drawing space: x, y, w, h
COUNTER_TOP = 400  # drawing y of the counter's top
JUICER_AT = (540, 362)  # design points where the machines stand (their middle)
POPCORN_AT = (560, 392)
AWAY_DX = 700  # how far right the machines wait before they roll in
SPOUT = (130, 24)  # the juicer's nozzle, in its drawing
GIRL_FEET = (170, 24)
GLASS_AT_MACHINE = (JUICER_AT[0] + SPOUT[0], 292)
GLASS_ON_COUNTER = (400, 292)
BUCKET_AT = (760, 300)
BUTTON_AT = (580, 372)  # the tap area over either machine


def lobby_wall(pic):
    x, y, w, h = WINDOW
    hole = "M %s L %s L %s L %s Z" % (pts([(x, y)]), pts([(x + w, y)]), pts([(x + w, y + h)]),
                                      pts([(x, y + h)]))
    wall = pic.linear(["#c99cf5", "#9b6ee0"])
    items = [path("M 0 0 L %d 0 L %d %d L 0 %d Z " % (W, W, H, H) + hole, wall, None, 0,
                  fill_rule="evenodd")]
    for sx_ in range(0, W, 56):
        items.append(rect(sx_, 40, 26, COUNTER_TOP - 40, "#ffffff", stroke=None, sw=0,
                          opacity=0.12))
    # The marquee along the top with its bulbs.
    items.append(rect(-6, -6, W + 12, 46, pic.linear(["#ff6f9a", "#e0457a"]), sw=OUTLINE_W))
    for bx in range(20, W, 40):
        items.append(circle(bx, 18, 7, "#fff3a0", OUTLINE, 2))
    # The window frame and its sill.
    items.append(rr(x - 12, y - 12, w + 24, h + 24, 14, None, "#ffffff", 14))
    items.append(rr(x - 14, y - 14, w + 28, h + 28, 16, None, OUTLINE, 3))
    items.append(rr(x + 2, y + 2, w - 4, h - 4, 6, None, OUTLINE, 3))
    items.append(rr(x - 24, y + h + 8, w + 48, 16, 6, "#ffffff"))
    # The film poster: a heart and a title.
    items.append(rr(300, 80, 150, 200, 12, pic.linear(["#ffe7f1", "#ffb3d1"])))
    items.append(rr(310, 90, 130, 180, 8, None, PALETTE["rose"], 3))
    items.append(heart(375, 150, 40, PALETTE["rose"]))
    items.append(sparkle(335, 110, 10, "#fff3a0"))
    items.append(sparkle(420, 205, 8, "#fff3a0"))
    items.append(art.outlined_text(375, 250, "LOVE", 26, PALETTE["sun"]))
    # The snack-bar sign.
    items.append(art.outlined_text(575, 76, "SNACKS", 30, PALETTE["sun"]))
    # The counter and the floor.
    items.append(rect(-6, COUNTER_TOP + 200, W + 12, 50, pic.linear(["#ffd7a8", "#e8a86c"]),
                      sw=OUTLINE_W))
    front = pic.linear(["#ff8fb1", "#e95d8a"])
    items.append(rect(270, COUNTER_TOP + 12, W - 260, 200, front, sw=OUTLINE_W))
    for i in range(4):
        x0 = 290 + i * 166
        items.append(rr(x0, COUNTER_TOP + 40, 140, 140, 16, "#ffb3cb", OUTLINE, 3))
        items.append(star(x0 + 70, COUNTER_TOP + 110, 22, 10, "#fff3a0", sw=2.5))
    items.append(rr(256, COUNTER_TOP - 8, W - 240, 26, 8, pic.linear(["#ffe3b3", "#ffc27a"])))
    return group(items)


def _orange(cx, cy, r):
    return group([circle(cx, cy, r, "#ffad33", OUTLINE, 3),
                  circle(cx - r * 0.35, cy - r * 0.35, r * 0.28, "#ffffff", None, 0, 0.6),
                  ellipse(cx + 2, cy - r + 2, 6, 3, PALETTE["grassDeep"], OUTLINE, 1.5)])


def juice_maker(pic):
    """A juicer with a jar of oranges on top and a spout over the glass."""
    jar = "M -70 -120 L 70 -120 L 58 -10 L -58 -10 Z"
    return group([
        path(jar, "#ffffff", OUTLINE, OUTLINE_W, fill_opacity="0.45"),
        path("M -64 -70 L 64 -70 L 58 -10 L -58 -10 Z", pic.linear(["#ffc94a", "#ff9a2e"]), None,
             0),
        _orange(-30, -92, 20), _orange(18, -98, 22), _orange(44, -82, 16),
        curve([(-56, -110), (-48, -24)], stroke="#ffffff", sw=6, opacity=0.7),
        rr(-86, -16, 172, 30, 10, pic.linear(["#7ee0c9", "#3fbf9f"])),
        rr(-96, 10, 192, 110, 20, pic.linear(["#8fe6d2", "#47c2a4"])),
        # The spout reaches out over the glass.
        path("M 90 0 L 126 0 Q 138 0 138 12 L 138 %d L 122 %d L 122 16 L 90 16 Z"
             % (SPOUT[1], SPOUT[1]), "#e0fff6", OUTLINE, 3),
        circle(-62, 80, 10, PALETTE["rose"], OUTLINE, 3),
        circle(62, 80, 10, PALETTE["sun"], OUTLINE, 3),
        heart(0, 96, 12, "#ffffff", sw=2.5),
    ])


def _glass(level):
    def draw(pic):
        items = []
        if level > 0:
            top = 44 - 80 * level
            items.append(path("M %s L %s L %s L %s Z" % (pts([(-28 - (44 - top) * 0.05, top)]),
                                                        pts([(28 + (44 - top) * 0.05, top)]),
                                                        pts([(24, 46)]), pts([(-24, 46)])),
                              pic.linear(["#ffc94a", "#ff9a2e"]), None, 0))
            items.append(ellipse(0, top, 28, 4, "#ffe08a", None, 0))
        items.append(path("M -34 -44 L 34 -44 L 26 50 L -26 50 Z", "#ffffff", OUTLINE, OUTLINE_W,
                          fill_opacity="0.35"))
        items.append(curve([(-22, -30), (-18, 36)], stroke="#ffffff", sw=5, opacity=0.8))
        straw = "M 6 30 L 16 -62 L 30 -72"
        items.append(path(straw, None, OUTLINE, 10))
        items.append(path(straw, None, PALETTE["rose"], 5))
        if level > 0:
            items.append(circle(-32, -44, 14, "#ffb13b", OUTLINE, 3))
            items.append(circle(-32, -44, 9, "#ffe08a", None, 0))
        return group(items)
    return draw


def juice_stream(pic):
    return group([path("M -6 -28 Q -9 0 -7 28 L 7 28 Q 9 0 6 -28 Z", "#ffb13b", "#e08a1e", 2.5),
                  curve([(-1, -20), (-2, 20)], stroke="#ffffff", sw=2.5, opacity=0.8)])


def popcorn_machine(pic):
    """A red popcorn cart: a glass cabinet with the kettle, a sign on top and a chute."""
    red = pic.linear(["#ff6f6f", "#d93d4a"])
    return group([
        rr(-100, -150, 200, 46, 14, red),
        art.outlined_text(0, -116, "POPCORN", 26, PALETTE["sun"]),
        rr(-92, -104, 184, 150, 8, "#fff6d8", OUTLINE, OUTLINE_W, fill_opacity="0.55"),
        rect(-92, -104, 10, 150, red, sw=3), rect(82, -104, 10, 150, red, sw=3),
        curve([(-70, -94), (-66, 30)], stroke="#ffffff", sw=6, opacity=0.7),
        # The kettle hangs in the cabinet.
        path("M -30 -96 L 30 -96 L 22 -58 L -22 -58 Z", "#c9d3dc", OUTLINE, 3),
        line_(0, -104, 0, -96),
        rr(-110, 44, 220, 80, 16, red),
        rr(-36, 52, 72, 34, 8, "#ffe08a", OUTLINE, 3),  # the chute's door
        star(-72, 86, 14, 6, "#fff3a0", sw=2.5), star(72, 86, 14, 6, "#fff3a0", sw=2.5),
        circle(-80, 136, 14, "#5b3a29", OUTLINE, 3), circle(80, 136, 14, "#5b3a29", OUTLINE, 3),
    ])


def line_(x0, y0, x1, y1):
    return art.line((x0, y0), (x1, y1), sw=3)


def _puff(cx, cy, r):
    return group([circle(cx - r * 0.5, cy, r * 0.7, "#fffbe8", OUTLINE, 2),
                  circle(cx + r * 0.5, cy - r * 0.2, r * 0.7, "#fffbe8", OUTLINE, 2),
                  circle(cx, cy - r * 0.55, r * 0.65, "#fff3b8", OUTLINE, 2)])


PILE_PUFFS = [(-60, 8), (-36, 4), (-12, 8), (12, 2), (36, 8), (60, 6), (-48, -10), (-22, -12),
              (4, -14), (28, -10), (50, -10), (-10, -26), (18, -28)]


def popcorn_pile(pic):
    return group([_puff(x, y, 12) for x, y in PILE_PUFFS])


def kernel(pic):
    return _puff(0, 2, 11)


def _bucket(fill):
    def draw(pic):
        items = []
        heap = PILE_PUFFS[: int(len(PILE_PUFFS) * fill)]
        for x, y in heap:
            items.append(_puff(x * 0.62, y * 0.9 - 42, 11))
        body = "M -44 -40 L 44 -40 L 32 58 L -32 58 Z"
        items.append(path(body, "#ffffff", OUTLINE, OUTLINE_W))
        for sx_ in (-26, 0, 26):
            items.append(path("M %s L %s L %s L %s Z" % (pts([(sx_ - 8, -40)]),
                                                        pts([(sx_ + 8, -40)]),
                                                        pts([(sx_ * 0.73 + 6, 58)]),
                                                        pts([(sx_ * 0.73 - 6, 58)])),
                              "#ff5a5a", None, 0))
        items.append(path(body, None, OUTLINE, OUTLINE_W))
        items.append(rr(-48, -46, 96, 14, 6, "#ffffff"))
        items.append(star(0, 10, 14, 6, "#fff3a0", sw=2.5))
        return group(items)
    return draw


def street(pic):
    w, h = WINDOW[2], WINDOW[3]
    return group([
        rect(0, 0, w, h, pic.linear(["#ffb27a", "#ff8fbf"]), stroke=None, sw=0),
        circle(170, 50, 22, "#fff3a0", None, 0),
        rect(0, 70, 60, 60, "#8c6be0", stroke=OUTLINE, sw=2.5),
        rect(70, 56, 50, 74, "#5aa9ff", stroke=OUTLINE, sw=2.5),
        rect(180, 80, 60, 50, "#74e0c4", stroke=OUTLINE, sw=2.5),
        rect(0, 118, w, 32, "#7a7f8c", stroke=None, sw=0),
        rect(0, 132, w, 4, "#ffffff", stroke=None, sw=0, opacity=0.8),
    ])


def car(pic):
    body = pic.linear(["#ff9ac4", "#ff5f98"])
    return group([
        path("M -34 -8 Q -26 -28 -6 -28 L 14 -28 Q 28 -26 34 -8 Z", "#d8f3ff", OUTLINE, 3),
        rr(-48, -10, 96, 26, 12, body, OUTLINE, 3),
        circle(-26, 16, 9, "#5b3a29", OUTLINE, 2.5), circle(26, 16, 9, "#5b3a29", OUTLINE, 2.5),
        circle(44, 0, 4, "#fff3a0", OUTLINE, 1.5),
    ])


# ==================================================================================================
# The cinema hall
# ==================================================================================================

SCREEN = (90, 40, 560, 290)  # drawing space
DOOR = (836, 150, 104, 330)
TABLE_AT = (704, 276)  # design: the middle of the table's top
CHOCOLATES_AT = (704, 317)
JUICE_SEAT = (470, 112)
POPCORN_SEAT = (600, 120)
GIRL_IN = (826, 60)
GIRL_OUT = (1160, 60)
POP_HIDDEN = (382, -290)


def hall_wall(pic):
    x, y, w, h = SCREEN
    items = [rect(-4, -4, W + 8, H + 8, pic.linear(["#6a2c5e", "#3b1840"]), stroke=None, sw=0)]
    for px in range(0, W, 64):
        items.append(rect(px, 0, 28, 500, "#ffffff", stroke=None, sw=0, opacity=0.05))
    # The screen with the film's backdrop: a pink sky, a sun going down, two hills.
    items.append(rr(x - 14, y - 14, w + 28, h + 28, 10, "#fff6e0"))
    items.append(rect(x, y, w, h, pic.linear(["#ffb3d1", "#ffd9a0"]), stroke=OUTLINE, sw=3))
    items.append(circle(x + w * 0.7, y + h * 0.62, 48, "#fff3a0", None, 0))
    items.append(path("M %s Q %s %s Q %s %s L %s L %s Z"
                      % (pts([(x, y + h - 60)]), pts([(x + 140, y + h - 130)]),
                         pts([(x + 300, y + h - 70)]), pts([(x + 430, y + h - 120)]),
                         pts([(x + w, y + h - 70)]), pts([(x + w, y + h)]), pts([(x, y + h)])),
                      pic.linear(["#b7ec8e", "#7fcf5c"]), OUTLINE, 2.5))
    # Curtains on both sides of the screen and a pelmet over it.
    red = pic.linear(["#ff5a6e", "#c12a45"], 0, 0, 1, 0)
    for x0, x1 in ((x - 70, x + 10), (x + w - 10, x + w + 70)):
        items.append(blob([(x0, y - 30), (x1, y - 30), (x1 - 8, y + h + 40), (x0 + 12, y + h + 50)],
                          red, tension=0.4))
        for fx in range(int(x0) + 18, int(x1) - 6, 20):
            items.append(curve([(fx, y - 20), (fx + 3, y + h + 30)], stroke="#8e1f36", sw=3))
    items.append(rr(x - 80, y - 40, w + 160, 34, 12, pic.linear(["#ff7b8c", "#d83d58"])))
    # The door on the right wall, with its little window.
    dx, dy, dw, dh = DOOR
    items.append(rr(dx - 8, dy - 8, dw + 16, dh + 8, 10, "#b07a4a"))
    items.append(rr(dx, dy, dw, dh, 6, pic.linear(["#e0a36c", "#b8743e"])))
    items.append(circle(dx + 16, dy + dh * 0.55, 7, PALETTE["sun"], OUTLINE, 2.5))
    items.append(rr(dx + 26, dy + 30, dw - 52, 60, 20, "#ffe9a8", OUTLINE, 3))
    items.append(art.outlined_text(dx + dw / 2, dy - 22, "EXIT", 20, "#8edb6b"))
    # The little round table by the aisle, where the chocolates wait.
    tx, ty = TABLE_AT[0], sy(TABLE_AT[1])
    items.append(rect(tx - 8, ty, 16, 170, "#c9d3dc", stroke=OUTLINE, sw=3))
    items.append(ellipse(tx, ty + 170, 46, 10, "#c9d3dc", OUTLINE, 3))
    items.append(ellipse(tx, ty, 74, 16, pic.linear(["#fff6e0", "#ffd7a8"]), OUTLINE, OUTLINE_W))
    # The row of seats in front, and the armrest ledge the treats stand on.
    seat = pic.linear(["#ff5a6e", "#b82a44"])
    for i in range(7):
        sx_ = 14 + i * 108
        items.append(rr(sx_, 520, 96, 140, 30, seat))
        items.append(curve([(sx_ + 20, 540), (sx_ + 76, 540)], stroke="#ffffff", sw=4,
                           opacity=0.35))
    items.append(rr(-10, sy(70), 790, 30, 10, pic.linear(["#a0643a", "#6e4024"])))
    for lx in range(40, 780, 120):
        items.append(circle(lx, sy(40), 5, "#fff3a0", None, 0, 0.9))
    return group(items)


def hall_dark(pic):
    """The dark of the hall while the film runs, with the screen left lit."""
    x, y, w, h = SCREEN
    hole = "M %s L %s L %s L %s Z" % (pts([(x, y)]), pts([(x + w, y)]), pts([(x + w, y + h)]),
                                      pts([(x, y + h)]))
    return path("M -4 -4 L %d -4 L %d %d L -4 %d Z " % (W + 4, W + 4, H + 4, H + 4) + hole,
                "#120822", None, 0, fill_rule="evenodd")


def chocolates(pic):
    """A heart-shaped box of chocolates with a bow."""
    return group([
        heart(0, 4, 42, pic.linear(["#ff7fae", "#e0457a"])),
        heart(0, 2, 30, "#ffd0e2", sw=2.5),
        circle(-10, -2, 6, "#8a4a2a", OUTLINE, 2), circle(10, -2, 6, "#8a4a2a", OUTLINE, 2),
        circle(0, 12, 6, "#8a4a2a", OUTLINE, 2),
        characters._bow(0, -26, PALETTE["sun"], 1.0),
    ])


def movie_star(pic):
    """The film's hero: a round little bunny with big eyes."""
    white = pic.linear(["#ffffff", "#f1e6ff"])
    items = []
    for s in (-1, 1):
        items.append(ellipse(s * 26, -62, 14, 36, white, OUTLINE, OUTLINE_W))
        items.append(ellipse(s * 26, -60, 6, 24, "#ffc0d8", None, 0))
    items += [
        ellipse(0, 10, 52, 46, white, OUTLINE, OUTLINE_W),
        ellipse(0, -22, 46, 40, white, OUTLINE, OUTLINE_W),
    ]
    for s in (-1, 1):
        items.append(ellipse(s * 17, -26, 9, 11, "#5b3a29", None, 0))
        items.append(circle(s * 17 - 3, -30, 3.5, "#ffffff", None, 0))
        items.append(ellipse(s * 30, -8, 8, 5, PALETTE["blush"], None, 0, 0.8))
    items.append(path("M -8 -12 Q 0 -4 8 -12", None, OUTLINE, 2.5))
    items.append(heart(0, 22, 16, PALETTE["rose"], sw=2.5))
    return group(items)


def small_heart(pic):
    return heart(0, 2, 14, PALETTE["rose"], sw=3)


def bubble(pic):
    return group([
        path("M 40 30 L 70 58 L 20 34 Z", "#ffffff", OUTLINE, OUTLINE_W),
        rr(-96, -50, 192, 86, 36, "#ffffff"),
        path("M 36 32 L 66 54", None, "#ffffff", 6),
    ])


def _words(text, size=26, colour=None):
    def draw(pic):
        return art.outlined_text(0, size * 0.36, text, size, colour or PALETTE["pink"])
    return draw


def pop_panel(pic):
    return group([
        rr(-146, 0, 292, POP_H - 4, 40, pic.linear(["#ffe3f0", "#ffb8d6"])),
        rr(-134, 12, 268, POP_H - 28, 32, None, "#ffffff", 4),
        sparkle(-110, 40, 10, "#fff3a0"), sparkle(112, 60, 8, "#fff3a0"),
    ])


# The close-up is shorter than the 290 points the level lowers it by, so none of it shows below.
POP_W, POP_H = 300, 284
POP_FACE_SCALE = 1.0
POP_FACE_AT = (0, 146)  # where her face's middle sits in the panel (drawing space)


def pop_face(pic):
    """The girl's face up close, from her own parts, without the mouth (the lips move)."""
    parts = [characters._g_hair_back(pic), characters._g_head(pic),
             characters._g_eye_whites(pic), characters._g_len(pic),
             characters._g_face_front(pic), characters._g_hair_front(pic)]
    cx, cy = characters.G_HEAD[0], characters.G_HEAD[1]
    return group(parts, translate=(POP_FACE_AT[0] - cx, POP_FACE_AT[1] - cy),
                 scale=POP_FACE_SCALE, pivot=(cx, cy))


def lips_closed(pic):
    return group([path("M -26 0 Q 0 14 26 0 Q 0 22 -26 0 Z", "#ff5f7e", OUTLINE, 3),
                  ellipse(-30, -10, 12, 7, PALETTE["blush"], None, 0, 0.8),
                  ellipse(30, -10, 12, 7, PALETTE["blush"], None, 0, 0.8)])


def lips_open(pic):
    return group([path("M -26 -4 Q 0 -12 26 -4 Q 0 34 -26 -4 Z", "#a8363f", OUTLINE, 3),
                  ellipse(0, 10, 10, 5, "#ff7b8a", None, 0),
                  ellipse(-30, -10, 12, 7, PALETTE["blush"], None, 0, 0.8),
                  ellipse(30, -10, 12, 7, PALETTE["blush"], None, 0, 0.8)])


def lips_kiss(pic):
    return group([ellipse(0, 4, 12, 11, "#ff5f7e", OUTLINE, 3),
                  path("M -8 4 Q 0 0 8 4", None, OUTLINE, 2),
                  ellipse(-30, -10, 12, 7, PALETTE["blush"], None, 0, 0.8),
                  ellipse(30, -10, 12, 7, PALETTE["blush"], None, 0, 0.8)])


# ==================================================================================================
# The catalogue
# ==================================================================================================

PICTURES = {
    P + "LobbyWall.png": (lobby_wall, FULL),
    P + "JuiceMaker.png": (juice_maker, centred(300, 280)),
    P + "GlassEmpty.png": (_glass(0.0), centred(100, 160)),
    P + "GlassHalf.png": (_glass(0.5), centred(100, 160)),
    P + "GlassFull.png": (_glass(1.0), centred(100, 160)),
    P + "JuiceStream.png": (juice_stream, centred(24, 64)),
    P + "PopcornMachine.png": (popcorn_machine, centred(240, 320)),
    P + "PopcornPile.png": (popcorn_pile, centred(160, 70)),
    P + "Kernel.png": (kernel, centred(28, 28)),
    P + "BucketEmpty.png": (_bucket(0.0), centred(110, 150)),
    P + "BucketHalf.png": (_bucket(0.5), centred(110, 150)),
    P + "BucketFull.png": (_bucket(1.0), centred(110, 150)),
    P + "Street.png": (street, (0, 0, WINDOW[2], WINDOW[3])),
    P + "Car.png": (car, centred(104, 64)),
    P + "HallWall.png": (hall_wall, FULL),
    P + "HallDark.png": (hall_dark, FULL),
    P + "Chocolates.png": (chocolates, centred(110, 110)),
    P + "MovieStar.png": (movie_star, centred(124, 200)),
    P + "Heart.png": (small_heart, centred(36, 36)),
    P + "Bubble.png": (bubble, centred(204, 130)),
    P + "TextHi.png": (_words("Hi there!"), centred(180, 50)),
    P + "TextBye.png": (_words("Back soon!", colour=PALETTE["purple"]), centred(180, 50)),
    P + "PopPanel.png": (pop_panel, (-150, -2, POP_W, POP_H)),
    P + "PopFace.png": (pop_face, (-150, -2, POP_W, POP_H)),
    P + "LipsClosed.png": (lips_closed, centred(90, 50)),
    P + "LipsOpen.png": (lips_open, centred(90, 50)),
    P + "LipsKiss.png": (lips_kiss, centred(90, 50)),
}


def build_pictures(assets_root):
    table = {name: (FOLDER, draw, view) for name, (draw, view) in PICTURES.items()}
    return art.render_table(assets_root, table)


# ==================================================================================================
# Scene files
# ==================================================================================================


# --- FirstDate.csb: the snack bar, holding the hall ----------------------------------------------

JUICE_COMING = (0, 60)
JUICE_POURING = (70, 250)  # 3 s, while the pouring sound runs
POPCORN_COMING = (260, 380)
POPCORN_WORKING = (390, 570)
CHANGE_BG = (580, 700)
KERNELS = [(-60, -70), (-20, -60), (24, -66), (62, -58), (-40, -50), (40, -46)]
PILE_AT = offset(POPCORN_AT, 0, -10)
STREAM_AT = (GLASS_AT_MACHINE[0], 336)
HAND_AT_MACHINE = (600, 352)


def kernel_at(k):
    """A popcorn puff resting in the cabinet (k is its place from the cart's middle, y up)."""
    return offset(POPCORN_AT, k[0], k[1] + 60)


def away(p):
    return offset(p, AWAY_DX, 0)


def first_date():
    root = node("FirstDate", size=(W, H))
    root.add(sprite("LobbyWall", P + "LobbyWall.png", position=(W / 2, H / 2)))
    root.add(instance("CarBg", "FirstDateCarAni.csb",
                      position=(WINDOW[0], sy(WINDOW[1] + WINDOW[3]))))
    root.add(instance("Girl", "Character2.csb", position=GIRL_FEET, scale=0.92))
    root.add(sprite("PopcornPile", P + "PopcornPile.png", position=away(PILE_AT), scale=0.01,
                    visible=False))
    for i, k in enumerate(KERNELS):
        root.add(sprite("Kernel%d" % (i + 1), P + "Kernel.png", position=away(kernel_at(k)),
                        visible=False))
    root.add(sprite("PopcornMachine", P + "PopcornMachine.png", position=away(POPCORN_AT)))
    root.add(sprite("Bucket", P + "BucketEmpty.png", position=away(BUCKET_AT)))
    root.add(sprite("JuiceMaker", P + "JuiceMaker.png", position=away(JUICER_AT)))
    root.add(sprite("JuiceStream", P + "JuiceStream.png", position=STREAM_AT, visible=False))
    root.add(sprite("JuiceGlass", P + "GlassEmpty.png", position=away(GLASS_AT_MACHINE)))
    root.add(node("DummyBtn1", position=BUTTON_AT, size=(300, 300), anchor=(0.5, 0.5)))
    root.add(instance("MoviesBg", "FirstDateMovies.csb", position=(0, 0), visible=False))
    root.add(instance("HandPointer", "HandAni1.csb", position=HAND_AT_MACHINE, visible=False))

    tl = Timeline(duration=CHANGE_BG[1])
    tl.animation("JuiceItemComing", *JUICE_COMING)
    tl.animation("juiceDropInGlass", *JUICE_POURING)
    tl.animation("PopConMachineComing", *POPCORN_COMING)
    tl.animation("PopConMachineWorking", *POPCORN_WORKING)
    tl.animation("ChangeBg", *CHANGE_BG)

    # The juicer rolls in; it pours; it lifts away and the glass slides along the counter.
    c0, c1 = JUICE_COMING
    p0, p1 = JUICE_POURING
    m0, m1 = POPCORN_COMING
    tl.keys("JuiceMaker", "position", [(0, away(JUICER_AT)), (c0, away(JUICER_AT), "backOut"),
                                       (c1, JUICER_AT), (m0, JUICER_AT, "sineInOut"),
                                       (m0 + 40, offset(JUICER_AT, 0, 460))])
    tl.keys("JuiceMaker", "rotation", [(0, 0), (p0, 0), (p0 + 10, -2), (p0 + 20, 2),
                                       (p0 + 30, -2), (p0 + 40, 2), (p0 + 50, 0), (p1, 0)])
    tl.keys("JuiceGlass", "position", [(0, away(GLASS_AT_MACHINE)),
                                       (c0, away(GLASS_AT_MACHINE), "backOut"),
                                       (c1, GLASS_AT_MACHINE),
                                       (m0 + 20, GLASS_AT_MACHINE, "sineInOut"),
                                       (m0 + 60, GLASS_ON_COUNTER)])
    tl.keys("JuiceGlass", "image", [(0, P + "GlassEmpty.png"), (p0 + 70, P + "GlassHalf.png"),
                                    (p0 + 140, P + "GlassFull.png")])
    tl.keys("JuiceStream", "visible", [(0, False), (p0 + 10, True), (p1 - 10, False)])
    tl.keys("JuiceStream", "scale", [(0, (1, 1)), (p0 + 10, (1, 1)), (p0 + 20, (1.2, 1)),
                                     (p0 + 30, (1, 1)), (p0 + 40, (1.2, 1)), (p0 + 50, (1, 1))])

    # The popcorn cart rolls in; the kettle pops; the bucket fills up beside it.
    w0, w1 = POPCORN_WORKING
    for name, at_ in (("PopcornMachine", POPCORN_AT), ("Bucket", BUCKET_AT)):
        tl.keys(name, "position", [(0, away(at_)), (m0 + 30, away(at_), "backOut"), (m1, at_)])
    tl.keys("Bucket", "image", [(0, P + "BucketEmpty.png"), (w0 + 90, P + "BucketHalf.png"),
                                (w1 - 40, P + "BucketFull.png")])
    tl.keys("PopcornPile", "position", [(0, away(PILE_AT)), (m0 + 30, away(PILE_AT), "backOut"),
                                        (m1, PILE_AT)])
    tl.keys("PopcornPile", "visible", [(0, False), (w0 + 10, True)])
    tl.keys("PopcornPile", "scale", [(0, (0.01, 0.01)), (w0 + 10, (0.2, 0.2)), (w1 - 20, (1, 1))])
    for i, k in enumerate(KERNELS):
        name = "Kernel%d" % (i + 1)
        base = kernel_at(k)
        keys = [(0, base)]
        for j, f in enumerate(range(w0 + 6 + i * 5, w1 - 20, 30)):
            keys.append((f, base, "sineInOut"))
            keys.append((f + 14, offset(base, (-1) ** j * 8, 60 - 6 * (i % 3)), "sineInOut"))
        keys.append((w1 - 10, base))
        tl.keys(name, "position", keys)
        tl.keys(name, "visible", [(0, False), (w0 + 6, True), (w1, False)])

    # The hall fades in over the snack bar.
    g0, g1 = CHANGE_BG
    tl.keys("MoviesBg", "visible", [(0, False), (g0, True)])
    tl.keys("MoviesBg", "opacity", [(0, 0), (g0, 0, "sineInOut"), (g0 + 60, 255)])
    return root, tl


def first_date_car():
    """The street through the snack bar's window, with a little car going by."""
    w, h = WINDOW[2], WINDOW[3]
    root = node("CarBg", size=(w, h))
    root.add(sprite("Street", P + "Street.png", position=(w / 2.0, h / 2.0)))
    # The window does not clip: the car fades in and out inside its frame.
    start, end = (56, 26), (w - 56, 26)
    root.add(sprite("Car", P + "Car.png", position=start, opacity=0))
    tl = Timeline(duration=300)
    tl.animation("NormalAni", 0, 300)
    tl.keys("Car", "position", [(0, start), (40, start), (220, end)])
    tl.keys("Car", "opacity", [(0, 0), (40, 0), (60, 255), (200, 255), (220, 0)])
    tl.keys("Car", "rotation", [(40, 0), (60, 2), (80, -2), (100, 2), (120, -2), (140, 2),
                                (160, -2), (180, 2), (200, 0)])
    return root, tl


# --- FirstDateMovies.csb: the hall ---------------------------------------------------------------

ENTER_GIRL = (0, 80)  # 1.33 s: she walks in before her face pops up
EXIT_GIRL = (90, 150)
REMOVE_DARK = (150, 180)
JUICE_ANI = (180, 200)  # its end is frame 200, the pose the juice is served from
JUICE_DRINK = (200, 380)
POPCORN_ANI = (380, 410)  # its end is frame 410, the pose the popcorn is served from
POPCORN_EATING = (410, 530)
SIP_AT = (480, 150)


def first_date_movies():
    root = node("MoviesBg", size=(W, H))
    root.add(sprite("HallWall", P + "HallWall.png", position=(W / 2, H / 2)))
    x, y, w, h = SCREEN
    root.add(instance("MovieCh", "FirstDateCharacter.csb",
                      position=(x + w * 0.4, sy(y + h) + 120)))
    root.add(sprite("BlackScreen", P + "HallDark.png", position=(W / 2, H / 2), opacity=190))
    root.add(sprite("EatItem1", P + "Chocolates.png", position=CHOCOLATES_AT))
    root.add(sprite("EatItem2", P + "GlassFull.png", position=JUICE_SEAT))
    root.add(sprite("EatItem3", P + "BucketFull.png", position=POPCORN_SEAT))
    root.add(instance("GirlTalkingBg", "FirstDateGirlTalking.csb", position=GIRL_OUT))
    root.add(instance("PopUp", "FistDatePop.csb", position=POP_HIDDEN))

    tl = Timeline(duration=POPCORN_EATING[1])
    tl.animation("EnterGirlIn1", *ENTER_GIRL)
    tl.animation("EnterGirlOut11", *EXIT_GIRL)
    tl.animation("RemoveBlackScreen", *REMOVE_DARK)
    tl.animation("juiceGlassAni", *JUICE_ANI)
    tl.animation("JuiceDrink", *JUICE_DRINK)
    tl.animation("PopConAni", *POPCORN_ANI)
    tl.animation("PopConEating", *POPCORN_EATING)

    # She comes in through the door at the right and goes out again.
    e0, e1 = ENTER_GIRL
    x0, x1 = EXIT_GIRL
    tl.keys("GirlTalkingBg", "position", [(0, GIRL_OUT), (e0 + 4, GIRL_OUT, "sineInOut"),
                                          (e1 - 6, GIRL_IN), (x0, GIRL_IN, "sineInOut"),
                                          (x1 - 4, GIRL_OUT)])
    sway = [(0, 0)]
    for i, f in enumerate(range(e0 + 4, e1 - 6, 12)):
        sway.append((f, 4 if i % 2 else -4))
    sway.append((e1 - 6, 0))
    for i, f in enumerate(range(x0, x1 - 4, 12)):
        sway.append((f, 4 if i % 2 else -4))
    sway.append((x1 - 4, 0))
    tl.keys("GirlTalkingBg", "rotation", sway)

    # The lights come up for the snacks.
    d0, d1 = REMOVE_DARK
    tl.keys("BlackScreen", "opacity", [(0, 190), (d0, 190, "sineInOut"), (d1, 0)])
    tl.keys("BlackScreen", "visible", [(0, True), (d1, False)])

    # The juice: a nudge, then a long sip through the straw, and back on the ledge empty.
    wiggle(tl, "EatItem2", *JUICE_ANI, degrees=7, grow=1.12)
    j0, j1 = JUICE_DRINK
    tl.keys("EatItem2", "position", [(0, JUICE_SEAT), (j0, JUICE_SEAT, "sineInOut"),
                                     (j0 + 24, SIP_AT, "constant"), (j1 - 30, SIP_AT, "sineInOut"),
                                     (j1, JUICE_SEAT)])
    tl.keys("EatItem2", "scale", [(0, (1, 1)), (JUICE_ANI[1], (1, 1)), (j0, (1, 1), "sineInOut"),
                                  (j0 + 24, (1.5, 1.5), "constant"), (j1 - 30, (1.5, 1.5),
                                                                      "sineInOut"),
                                  (j1, (1, 1))])
    tl.keys("EatItem2", "image", [(0, P + "GlassFull.png"), (j0 + 70, P + "GlassHalf.png"),
                                  (j0 + 130, P + "GlassEmpty.png")])

    # The popcorn: a nudge, then handfuls until the bucket is half empty.
    wiggle(tl, "EatItem3", *POPCORN_ANI, degrees=7, grow=1.12)
    k0, k1 = POPCORN_EATING
    tl.keys("EatItem3", "position", [(0, POPCORN_SEAT), (k0, POPCORN_SEAT, "sineInOut"),
                                     (k0 + 20, offset(SIP_AT, 60, 0), "constant"),
                                     (k1 - 20, offset(SIP_AT, 60, 0), "sineInOut"),
                                     (k1, POPCORN_SEAT)])
    shake = [(0, 0), (k0 + 20, 0)]
    for i, f in enumerate(range(k0 + 26, k1 - 26, 8)):
        shake.append((f, 6 if i % 2 else -6))
    shake.append((k1 - 20, 0))
    tl.keys("EatItem3", "rotation", shake)
    tl.keys("EatItem3", "image", [(0, P + "BucketFull.png"), (k0 + 60, P + "BucketHalf.png")])
    return root, tl


LOVE = (0, 90)


def first_date_character():
    """The film's hero on the screen: he bobs and hearts float up round him."""
    root = node("MovieCh", size=(200, 220), anchor=(0.5, 0.5))
    root.add(sprite("StarBody", P + "MovieStar.png", position=(100, 100)))
    hearts = [(40, 150), (160, 170), (100, 200)]
    for i, p in enumerate(hearts):
        root.add(sprite("StarHeart%d" % (i + 1), P + "Heart.png", position=p, opacity=0))
    tl = Timeline(duration=LOVE[1])
    tl.animation("LoveAni", *LOVE)
    l0, l1 = LOVE
    tl.keys("StarBody", "position", [(l0, (100, 100), "sineInOut"), (l0 + 22, (100, 110),
                                                                      "sineInOut"),
                                     (l0 + 45, (100, 100), "sineInOut"), (l0 + 67, (100, 110),
                                                                          "sineInOut"),
                                     (l1, (100, 100))])
    tl.keys("StarBody", "rotation", [(l0, 0, "sineInOut"), (l0 + 45, 5, "sineInOut"),
                                     (l1, 0)])
    for i, (hx, hy) in enumerate(hearts):
        name = "StarHeart%d" % (i + 1)
        f = l0 + i * 24
        tl.keys(name, "position", [(l0, (hx, hy - 40)), (f, (hx, hy - 40)), (f + 50, (hx, hy + 20)),
                                   (l1, (hx, hy + 20))])
        tl.keys(name, "opacity", [(l0, 0), (f, 0), (f + 10, 255), (f + 40, 255), (f + 50, 0),
                                  (l1, 0)])
    return root, tl


# --- FirstDateGirlTalking.csb: the girl at the door -----------------------------------------------

TALKING = (0, 60)
EXPRESSION = (70, 150)
CHANGE_TEXT = (160, 200)
TALK_W, TALK_H = 420, 480
TALK_GIRL_AT = (230, 0)
BUBBLE_AT = (110, 410)


def first_date_girl_talking():
    root = node("GirlTalkingBg", size=(TALK_W, TALK_H), anchor=(0.5, 0))
    # Her own tree rather than an instance, so that this file's tracks can reach her face.
    girl = characters.build_tree("Character2", root_name="TalkGirl")
    girl.props.update(position=TALK_GIRL_AT, scale=0.8)
    root.add(girl)
    root.add(sprite("TalkBubble", P + "Bubble.png", position=BUBBLE_AT))
    root.add(sprite("TalkText", P + "TextHi.png", position=offset(BUBBLE_AT, 0, 6)))
    root.add(sprite("TalkHeart", P + "Heart.png", position=(330, 330), visible=False))

    tl = Timeline(duration=CHANGE_TEXT[1])
    tl.animation("GirlTalkingAni", *TALKING)
    tl.animation("GirlExpreChange", *EXPRESSION)
    tl.animation("ChangeText", *CHANGE_TEXT)
    mouth = characters.picture_name("Character2", "Mouth")
    talk = characters.picture_name("Character2", "MouthOpen")
    t0, t1 = TALKING
    e0, e1 = EXPRESSION
    c0, c1 = CHANGE_TEXT
    tl.keys("Mouth", "image", [(0, mouth), (t0 + 8, talk), (t0 + 20, mouth), (t0 + 30, talk),
                               (t0 + 44, mouth), (e0, mouth), (c0 + 6, talk), (c0 + 20, mouth)])
    tl.keys("TalkBubble", "scale", [(t0, (1, 1), "sineInOut"), (t0 + 30, (1.06, 1.06),
                                                                "sineInOut"),
                                    (t1, (1, 1)), (e0, (1, 1))])
    tl.keys("TalkBubble", "visible", [(0, True), (e0, False), (c0, True)])
    tl.keys("TalkText", "visible", [(0, True), (e0, False), (c0, True)])
    tl.keys("TalkText", "image", [(0, P + "TextHi.png"), (c0, P + "TextBye.png")])
    # Her face lights up: eyes shut in a smile, a tilt, a heart over her head.
    tl.keys("EyesClosed", "visible", [(0, False), (e0 + 6, True), (e1 - 10, False)])
    tl.keys("FaceBone", "rotation", [(0, 0), (e0, 0, "sineInOut"), (e0 + 20, -8, "sineInOut"),
                                     (e1 - 20, -8, "sineInOut"), (e1, 0)])
    tl.keys("TalkHeart", "visible", [(0, False), (e0 + 4, True), (e1, False)])
    tl.keys("TalkHeart", "scale", [(0, (0.2, 0.2)), (e0 + 4, (0.2, 0.2), "backOut"),
                                   (e0 + 24, (1.6, 1.6))])
    tl.keys("TalkHeart", "position", [(0, (330, 330)), (e0 + 4, (330, 330), "sineInOut"),
                                      (e1, (330, 390))])
    return root, tl


# --- FistDatePop.csb: her close-up, popping up from below -----------------------------------------

LIP_TALK = (0, 60)
LIP_KISS = (70, 130)


def fist_date_pop():
    root = node("PopUp", size=(POP_W, POP_H), anchor=(0.5, 0))
    mid = POP_W / 2.0
    # Both pictures are cut to the panel's view, whose top edge (drawing y -2) is the root's top.
    root.add(sprite("PopPanel", P + "PopPanel.png", position=(mid, POP_H / 2.0)))
    root.add(sprite("PopFace", P + "PopFace.png", position=(mid, POP_H / 2.0)))
    # The face's mouth, where the lips go: under the nose.
    lips_y = POP_H - 2 - (POP_FACE_AT[1] + (-300 - characters.G_HEAD[1]) * POP_FACE_SCALE)
    lips = (mid, lips_y)
    root.add(sprite("Lips", P + "LipsClosed.png", position=lips))
    for i, p in enumerate(((70, 220), (230, 240))):
        root.add(sprite("PopHeart%d" % (i + 1), P + "Heart.png", position=p, opacity=0))

    tl = Timeline(duration=LIP_KISS[1])
    tl.animation("lipAni", *LIP_TALK)
    tl.animation("lipAni1", *LIP_KISS)
    a0, a1 = LIP_TALK
    b0, b1 = LIP_KISS
    tl.keys("Lips", "image", [(0, P + "LipsClosed.png"), (a0 + 6, P + "LipsOpen.png"),
                              (a0 + 18, P + "LipsClosed.png"), (a0 + 26, P + "LipsOpen.png"),
                              (a0 + 40, P + "LipsClosed.png"), (a0 + 48, P + "LipsOpen.png"),
                              (a1 - 4, P + "LipsClosed.png"), (b0 + 10, P + "LipsKiss.png"),
                              (b1 - 10, P + "LipsClosed.png")])
    for i, (hx, hy) in enumerate(((70, 220), (230, 240))):
        name = "PopHeart%d" % (i + 1)
        f = b0 + 10 + i * 14
        tl.keys(name, "opacity", [(0, 0), (f, 0), (f + 8, 255), (b1 - 8, 255), (b1, 0)])
        tl.keys(name, "position", [(0, (hx, hy)), (f, (hx, hy), "sineInOut"),
                                   (b1, (hx, hy + 50))])
        tl.keys(name, "scale", [(0, (1, 1)), (f, (0.4, 0.4), "backOut"), (f + 16, (1.3, 1.3))])
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "FirstDateCarAni.csb"), first_date_car),
        (os.path.join(s, "FirstDateCharacter.csb"), first_date_character),
        (os.path.join(s, "FirstDateGirlTalking.csb"), first_date_girl_talking),
        (os.path.join(s, "FistDatePop.csb"), fist_date_pop),
        (os.path.join(s, "FirstDateMovies.csb"), first_date_movies),
        (os.path.join(s, "FirstDate.csb"), first_date),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return builder_main("build_firstdate", "Draw the first-date level and write its scenes.",
                        build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
