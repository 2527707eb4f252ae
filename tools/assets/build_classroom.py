#!/usr/bin/env python3
"""Draw the classroom level's pictures and write its scene files.

    python3 tools/assets/build_classroom.py [--assets DIR]

The classroom ("ClassRoom.csb"): the chalkboard on the wall ("ClassRoomBoard.csb"), the girl
("HighSchoolGirl.csb", from the high-school generator) and the boy (Character1.csb) at their desks.
The lesson comes in panels over the room: the rainbow colouring book and its four spray cans (in
the room's own timeline), the counting sums on the board ("ClassRoomCounting.csb", painted with
the brush), the paper folded into a plane ("ClassRoomPalne.csb") and the three fruits coloured with
brushes ("ClassRoomFruitPainting.csb"). The intro board's picture is "BoardPop/2.png".

Everything is drawn in one 960 x 640 space (SVG, y down) and cut into the props, each placed where
it was drawn. The counting, plane and fruit panels rest at (0, 0) with no scale and their zoom
panels end at scale 1 on the screen's centre: the level puts a dragged brush at the touch point and
tests its box against targets in other panels, so every panel's space is the level's.

Run after build_highschool.py (the girl) and build_breakfast.py (the intro board's scene).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import build_breakfast  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, circle, curve, ellipse,  # noqa: E402
                 group, heart, path, rect, star)
from build_breakfast import shine, wiggle  # noqa: E402
from build_highschool import H, W, PictureTable, pop, rounded  # noqa: E402
from scenekit import (Timeline, instance, builder_main, node, sprite,  # noqa: E402
                      write_scenes)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
P = "ClassRoom/"  # picture name prefix


def sy(y):
    """A design y (up) as a drawing y (down)."""
    return H - y


# ==================================================================================================
# The room
# ==================================================================================================

FLOOR = 470  # drawing y where the wall meets the floor


def room(pic):
    wall = pic.linear(["#fff3d6", "#ffe2b0"])
    items = [rect(0, 0, W, FLOOR, wall, stroke=None, sw=0)]
    for x in range(0, W, 48):
        items.append(rect(x, 0, 24, FLOOR, "#ffffff", stroke=None, sw=0, opacity=0.25))
    items.append(rect(0, FLOOR, W, H - FLOOR, pic.linear(["#e9b57a", "#c98b50"]), stroke=None,
                      sw=0))
    for y in (FLOOR + 40, FLOOR + 100):
        items.append(curve([(0, y), (W, y)], sw=OUTLINE_THIN, opacity=0.35))
    items.append(rect(-5, FLOOR - 12, W + 10, 16, "#ffffff", r=4, sw=3))
    # A window with the sky, and a clock.
    items.append(rounded(640, 40, 260, 170, 14, "#ffffff"))
    items.append(rounded(654, 54, 232, 142, 8, pic.linear(["#8fd8fb", "#d8f3ff"]), OUTLINE, 3))
    items.append(art.cloud(720, 100, 80))
    items.append(circle(840, 90, 22, PALETTE["sun"], OUTLINE, 3))
    items.append(curve([(770, 54), (770, 196)], sw=4))
    items.append(circle(560, 70, 30, "#ffffff", OUTLINE, OUTLINE_W))
    items += [curve([(560, 70), (560, 52)], sw=3.5), curve([(560, 70), (572, 76)], sw=3.5)]
    # Alphabet cards along the wall.
    for i, (ch, c) in enumerate(zip("ABCDE", (PALETTE["coral"], PALETTE["sun"], PALETTE["mint"],
                                             PALETTE["blue"], PALETTE["purple"]))):
        x = 520 + i * 50
        items.append(rounded(x - 18, 230, 36, 40, 6, "#ffffff", OUTLINE, 3))
        items.append(art.text(x, 260, ch, 24, c, OUTLINE, 1))
    return group(items)


def desk(x0, x1, top):
    def draw(pic):
        wood = pic.linear(["#f2c38a", PALETTE["wood"]])
        return group([rounded(x0 + 14, top + 16, 16, 150, 6, wood),
                      rounded(x1 - 30, top + 16, 16, 150, 6, wood),
                      rounded(x0 + 6, top + 20, x1 - x0 - 12, 70, 10, pic.linear(
                          ["#ffd9a8", "#e8a86a"])),
                      rounded(x0, top, x1 - x0, 24, 10, wood),
                      shine(x0 + 14, top + 5, (x1 - x0) * 0.5, 6, 0.6)])
    return draw


GIRL_DESK = (500, 720, sy(225))
BOY_DESK = (740, 950, sy(225))


def book(colour, deep, label):
    def draw(pic):
        return group([rounded(-36, -26, 72, 52, 8, pic.linear([colour, deep])),
                      rounded(-26, -14, 52, 22, 5, "#ffffff", OUTLINE, 2.5),
                      art.text(0, 3, label, 15, deep)])
    return draw


BOOK1_AT = (580, 250)
BOOK2_AT = (165.6, 392.41)  # on the board's chalk tray; the hint hand shows it there


# ==================================================================================================
# The chalkboard and the counting sums
# ==================================================================================================

BOARD = (30, sy(612), 450, 212)  # drawing x, y, w, h


def board(pic):
    x, y, w, h = BOARD
    return group([rounded(x, y, w, h, 16, pic.linear(["#d9a066", "#a0643a"])),
                  rounded(x + 14, y + 14, w - 28, h - 32, 8, pic.linear(["#4f8a6a", "#3b6e54"]),
                          OUTLINE, 3),
                  rounded(x + 20, y + h - 16, w - 40, 12, 5, "#c98b50", OUTLINE, 3)])


def board_clean(pic):
    """The board's writing surface, wiped: the sums are written on it."""
    x, y, w, h = BOARD
    return group([rounded(x + 14, y + 14, w - 28, h - 32, 8, pic.linear(["#4f8a6a", "#3b6e54"]),
                          OUTLINE, 3),
                  curve([(x + 60, y + 150), (x + 200, y + 140)], stroke="#ffffff", sw=10,
                        opacity=0.08)])


def chalk_text(x, y, s, size=30, colour="#ffffff"):
    return art.text(x, y, s, size, colour, opacity=0.92)


def board_hello(pic):
    x, y, w, h = BOARD
    return group([chalk_text(x + w / 2, y + 70, "Good morning, class!", 28),
                  curve([(x + 80, y + 92), (x + w - 80, y + 92)], stroke="#ffffff", sw=3,
                        opacity=0.7)])


def chalk_star(pic):
    return star(0, 0, 16, 7, "#fff7b0", stroke="#ffffff", sw=2)


def chalk_apples(count_left, count_right, y):
    def draw(pic):
        items = []
        x = 185
        for i in range(count_left + count_right):
            if i == count_left:
                items.append(chalk_text(x + 4, y + 10, "+", 30))
                x += 34
            items.append(circle(x, y, 12, PALETTE["red"], "#ffffff", 2.5))
            items.append(curve([(x, y - 12), (x + 3, y - 20)], stroke="#ffffff", sw=2.5))
            x += 32
        return group(items)
    return draw


SUMS = {1: (2, 2, 4), 2: (3, 2, 5)}
ANSWER_AT = {1: (112.64, 505.33), 2: (121.34, 448.13)}  # the hint hand shows each answer box


def answer_box(pic):
    return group([rounded(-30, -26, 60, 52, 10, None, "#ffffff", 3.5),
                  chalk_text(0, 12, "?", 34)])


def answer(n):
    def draw(pic):
        fill = pic.linear(["#fff3a0", PALETTE["orange"]]) if n == 1 else \
            pic.linear(["#ffc2dc", PALETTE["rose"]])
        return group([rounded(-30, -26, 60, 52, 10, "#ffffff", OUTLINE, 3.5),
                      art.outlined_text(0, 14, str(SUMS[n][2]), 38, fill)])
    return draw


def count_title(pic):
    x, y, w, h = BOARD
    return chalk_text(x + w / 2, y + 56, "Count the apples!", 26, "#fff3a0")


BRUSH_HOME = (283.92, 425.0)  # lying on the board's chalk ledge (its top at design y 416)


def paint_brush(pic):
    # Lying flat, the bristles to the right: turned by 91.42 degrees they point down.
    return group([rounded(-64, -6, 80, 12, 6, pic.linear(["#ffb3d6", PALETTE["rose"]])),
                  rect(14, -9, 18, 18, "#c9d3dc", r=3, sw=3),
                  path("M 32 -9 Q 58 -8 66 0 Q 58 8 32 9 Z", "#fff6e0", OUTLINE, 3)])


def paint_blob(colour):
    def draw(pic):
        return group([path("M 60 -7 Q 74 -4 76 2 Q 72 10 58 8 Z", colour, OUTLINE, 2.5),
                      circle(80, 10, 4, colour, OUTLINE, 2)])
    return draw


# ==================================================================================================
# The rainbow colouring book and the spray cans
# ==================================================================================================

RAINBOW = (480, 310)  # drawing centre of the arcs
ARC_R = (150, 126, 102, 78)
ARC_COLOURS = (PALETTE["red"], PALETTE["sun"], PALETTE["grass"], PALETTE["blue"])
COLOUR_BOOK = (270, 150, 420, 250)  # drawing x, y, w, h


def colour_book(pic):
    x, y, w, h = COLOUR_BOOK
    paper = pic.linear(["#ffffff", "#fff3dc"])
    return group([rounded(x - 12, y - 10, w + 24, h + 20, 24, pic.linear(["#b4ecff",
                                                                        PALETTE["skyDeep"]])),
                  path("M %g %g L %g %g L %g %g L %g %g Z" % (x, y, x + w / 2 - 4, y + 6,
                                                              x + w / 2 - 4, y + h, x, y + h),
                       paper, OUTLINE, 3),
                  path("M %g %g L %g %g L %g %g L %g %g Z" % (x + w / 2 + 4, y + 6, x + w, y,
                                                              x + w, y + h, x + w / 2 + 4, y + h),
                       paper, OUTLINE, 3)])


def _arc_d(r, centre=RAINBOW):
    """The upper half of a circle, left to right, as two cubic quarters."""
    cx, cy = centre
    k = 0.5523 * r
    return ("M %g %g C %g %g %g %g %g %g C %g %g %g %g %g %g"
            % (cx - r, cy, cx - r, cy - k, cx - k, cy - r, cx, cy - r, cx + k, cy - r, cx + r,
               cy - k, cx + r, cy))


def rainbow_outline(pic):
    items = []
    for r in ARC_R:
        items.append(path(_arc_d(r), None, OUTLINE, 24))
        items.append(path(_arc_d(r), None, "#ffffff", 17))
    cx, cy = RAINBOW
    items += [art.cloud(cx - 140, cy + 6, 90), art.cloud(cx + 140, cy + 6, 90)]
    return group(items)


def rainbow_colour(n):
    def draw(pic):
        return path(_arc_d(ARC_R[n - 1]), None, ARC_COLOURS[n - 1], 17)
    return draw


CAN_HOME = {n: (345 + 90 * (n - 1), 150) for n in range(1, 5)}  # design, under the book


def spray_can(colour):
    def draw(pic):
        return group([rounded(-22, -30, 44, 74, 12, pic.linear(["#ffffff", "#dfe8f5"])),
                      rounded(-22, -8, 44, 34, 4, colour, OUTLINE, 3),
                      rounded(-12, -44, 24, 16, 5, colour, OUTLINE, 3),
                      rect(-4, -52, 12, 10, "#c9d3dc", r=2, sw=2.5),
                      shine(-16, -24, 6, 56, 0.6)])
    return draw


def mist(colour):
    def draw(pic):
        items = []
        for i, (x, y, r) in enumerate(((0, 0, 16), (22, -10, 12), (26, 14, 11), (44, 2, 14),
                                       (10, 22, 10), (60, -8, 9), (58, 16, 8))):
            items.append(circle(x, y, r, colour, None, 0, 0.55 if i % 2 else 0.75))
        return group(items)
    return draw


def shade(pic):
    return rect(0, 0, W, H, "#2b1b14", stroke=None, sw=0, opacity=0.35)


# ==================================================================================================
# The paper plane
# ==================================================================================================

PAPER_AT = (340.41, 438.03)  # the hint hand shows the paper here
ZOOM_PLANE = (340, 420, 185)  # design centre and radius of the zoom panel
PAPER_VIEW = (-110, -80, 220, 160)  # every stage of the paper is cut to this box


def zoom_circle(colour, deep, r):
    def draw(pic):
        return group([circle(0, 0, r, pic.linear([colour, deep])),
                      circle(0, 0, r - 14, "#ffffff", OUTLINE, 3, opacity=0.9)])
    return draw


def paper_stage(stage):
    """The sheet after `stage` folds (0: flat, 6: the plane)."""
    def draw(pic):
        paper = "#ffffff"
        line = dict(stroke=OUTLINE, sw=2, opacity=0.5)
        if stage == 0:
            return group([rect(-90, -64, 180, 128, paper, r=4, sw=3)])
        if stage == 1:
            return group([rect(-90, -64, 180, 128, paper, r=4, sw=3),
                          curve([(0, -64), (0, 64)], **line)])
        if stage == 2:
            return group([path("M -90 -24 L -50 -64 L 0 -64 L 0 64 L -90 64 Z", paper, OUTLINE, 3),
                          path("M 90 -24 L 50 -64 L 0 -64 L 0 64 L 90 64 Z", paper, OUTLINE, 3),
                          curve([(-90, -24), (0, -64)], **line), curve([(90, -24), (0, -64)],
                                                                       **line)])
        if stage == 3:
            return group([path("M -90 64 L -90 -24 L 0 -70 L 90 -24 L 90 64 Z", paper, OUTLINE,
                               3),
                          curve([(0, -70), (-40, 64)], **line), curve([(0, -70), (40, 64)],
                                                                      **line)])
        if stage == 4:
            return group([path("M -50 64 L 0 -72 L 50 64 Z", paper, OUTLINE, 3),
                          curve([(0, -72), (0, 64)], **line)])
        if stage == 5:
            return group([path("M -18 64 L 0 -72 L 18 64 Z", paper, OUTLINE, 3),
                          path("M 0 -72 L 36 64 L 18 64 Z", "#eef4ff", OUTLINE, 3)])
        return plane(pic)
    return draw


def plane(pic):
    return group([path("M -96 10 L 96 -24 L -40 40 Z", "#ffffff", OUTLINE, 3),
                  path("M -96 10 L 96 -24 L -30 -6 Z", "#dff3ff", OUTLINE, 3),
                  path("M -40 40 L -30 -6 L -18 24 Z", "#c9e8ff", OUTLINE, 2.5),
                  heart(-30, 20, 6, PALETTE["pink"], sw=1.6)])


# ==================================================================================================
# The fruits
# ==================================================================================================

FRUIT_AT = {1: (240, 408), 2: (170, 256), 3: (407, 227)}  # banana, apple, mango (design)
FRUIT_BRUSH_HOME = {1: (821.96, 127.74), 2: (821.96, 128.74), 3: (821.96, 128.74)}
FRUIT_COLOURS = {1: ("#fff3a0", PALETTE["sun"]), 2: ("#ff9a9a", PALETTE["red"]),
                 3: ("#ffd27a", PALETTE["orange"])}
FRUIT_PANEL = (60, sy(560), 520, 440)  # drawing x, y, w, h


def fruit_paper(pic):
    x, y, w, h = FRUIT_PANEL
    return group([rounded(x - 12, y - 12, w + 24, h + 24, 30, pic.linear(["#ffe3b0",
                                                                        PALETTE["orange"]])),
                  rounded(x, y, w, h, 20, pic.linear(["#ffffff", "#fff6e0"]), OUTLINE, 3),
                  art.outlined_text(x + w / 2, y + 44, "Colour the fruits!", 30,
                                    pic.linear(["#b7f5c6", PALETTE["grassDeep"]]))])


def _banana(fill, deep):
    x, y = FRUIT_AT[1][0], sy(FRUIT_AT[1][1])
    return group([path("M %g %g Q %g %g %g %g Q %g %g %g %g Z"
                       % (x - 80, y - 30, x - 10, y + 96, x + 76, y - 20, x - 6, y + 40, x - 80,
                          y - 30), fill, OUTLINE, OUTLINE_W),
                  path("M %g %g L %g %g" % (x - 78, y - 22, x - 86, y - 38), None, "#8f5530", 8),
                  curve([(x - 46, y + 18), (x + 4, y + 34), (x + 50, y + 12)], stroke=deep,
                        sw=3)])


def _apple(fill, deep):
    x, y = FRUIT_AT[2][0], sy(FRUIT_AT[2][1])
    return group([path("M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z"
                       % (x, y - 36, x + 60, y - 64, x + 56, y + 6, x + 46, y + 60, x, y + 52,
                          x - 46, y + 60, x - 56, y + 6, x - 60, y - 64, x, y - 36), fill,
                       OUTLINE, OUTLINE_W),
                  curve([(x, y - 36), (x + 6, y - 58)], sw=5),
                  path("M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (x + 6, y - 52, x + 30, y - 70,
                                                                  x + 44, y - 56, x + 24, y - 42,
                                                                  x + 6, y - 52),
                       PALETTE["grass"], OUTLINE, 2.5),
                  ellipse(x - 24, y - 10, 8, 14, "#ffffff", None, 0, 0.5),
                  curve([(x - 30, y + 30), (x, y + 40)], stroke=deep, sw=3)])


def _mango(fill, deep):
    x, y = FRUIT_AT[3][0], sy(FRUIT_AT[3][1])
    return group([path("M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z"
                       % (x - 10, y - 52, x + 76, y - 48, x + 56, y + 30, x + 30, y + 70, x - 40,
                          y + 48, x - 84, y + 10, x - 60, y - 40, x - 44, y - 56, x - 10, y - 52),
                       fill, OUTLINE, OUTLINE_W),
                  path("M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (x - 10, y - 52, x - 4, y - 80,
                                                                  x + 26, y - 80, x + 10, y - 60,
                                                                  x - 10, y - 52),
                       PALETTE["grass"], OUTLINE, 2.5),
                  ellipse(x - 30, y - 8, 9, 16, "#ffffff", None, 0, 0.5),
                  curve([(x + 20, y + 40), (x + 44, y + 10)], stroke=deep, sw=3)])


FRUIT_DRAW = {1: _banana, 2: _apple, 3: _mango}


def fruit(n, coloured):
    def draw(pic):
        if coloured:
            light, deep = FRUIT_COLOURS[n]
            return FRUIT_DRAW[n](pic.linear([light, deep]), deep)
        return FRUIT_DRAW[n]("#f3f3f3", "#c9d3dc")
    return draw


def palette_tray(pic):
    x, y = FRUIT_BRUSH_HOME[1][0], sy(FRUIT_BRUSH_HOME[1][1])
    items = [path("M %g %g Q %g %g %g %g Q %g %g %g %g Q %g %g %g %g Z"
                  % (x - 110, y - 10, x - 100, y - 70, x, y - 64, x + 120, y - 50, x + 110, y + 20,
                     x + 40, y + 70, x - 110, y - 10), pic.linear(["#ffe3b0", PALETTE["wood"]]),
                  OUTLINE, OUTLINE_W)]
    for i, c in enumerate((FRUIT_COLOURS[1][1], FRUIT_COLOURS[2][1], FRUIT_COLOURS[3][1])):
        items.append(ellipse(x - 66 + 50 * i, y - 36, 18, 12, c, OUTLINE, 2.5))
    return group(items)


def fruit_brush(colour):
    def draw(pic):
        return group([rounded(-64, -6, 80, 12, 6, pic.linear(["#b4ecff", PALETTE["blue"]])),
                      rect(14, -9, 18, 18, "#c9d3dc", r=3, sw=3),
                      path("M 32 -9 Q 58 -8 66 0 Q 58 8 32 9 Z", colour, OUTLINE, 3)])
    return draw


# ==================================================================================================
# The intro board
# ==================================================================================================


def intro_board(pic):
    cx, cy = 480, 320
    frame = pic.linear(["#b4ecff", PALETTE["skyDeep"]])
    blue = pic.linear(list(art.INK_BLUE))
    items = [rounded(cx - 280, cy - 170, 560, 340, 40, frame),
             rounded(cx - 256, cy - 146, 512, 292, 28, pic.linear(["#fff6e0", "#ffe3b0"]),
                     OUTLINE, 3),
             art.outlined_text(cx, cy - 78, "Class Time!", 58, pic.linear(["#ffe27a", "#ff9a2e"]),
                               spacing=1),
             art.outlined_text(cx, cy + 4, "Spray, count, fold a plane", 28, blue),
             art.outlined_text(cx, cy + 44, "and colour the fruits!", 28, blue)]
    for i, c in enumerate(ARC_COLOURS):
        items.append(path(_arc_d(40 - 8 * i, (cx - 150, cy + 118)), None, c, 7))
    items.append(group([plane(pic)], translate=(cx, cy + 100), scale=0.45))
    items.append(group([_apple("#ff7a7a", PALETTE["red"])],
                       translate=(cx + 150 - FRUIT_AT[2][0], cy + 104 - sy(FRUIT_AT[2][1])),
                       scale=0.6, pivot=(FRUIT_AT[2][0], sy(FRUIT_AT[2][1]))))
    for x, y in ((cx - 236, cy - 126), (cx + 236, cy - 126), (cx - 236, cy + 126),
                 (cx + 236, cy + 126)):
        items.append(circle(x, y, 7, "#ffffff", OUTLINE, 2.5))
    return group(items)


# ==================================================================================================
# The catalogue
# ==================================================================================================

PICTURES = {
    P + "Room.png": (room, (0, 0, W, H)),
    P + "GirlDesk.png": (desk(*GIRL_DESK), None),
    P + "BoyDesk.png": (desk(*BOY_DESK), None),
    P + "Book1.png": (book("#ffc2dc", PALETTE["rose"], "ART"), None),
    P + "Book2.png": (book("#b7f5c6", PALETTE["grassDeep"], "1 2 3"), None),
    P + "Board.png": (board, None),
    P + "BoardHello.png": (board_hello, None),
    P + "ChalkStar.png": (chalk_star, None),
    P + "CountTitle.png": (count_title, None),
    P + "BoardClean.png": (board_clean, None),
    P + "AnswerBox.png": (answer_box, None),
    P + "Apples1.png": (chalk_apples(2, 2, sy(ANSWER_AT[1][1])), None),
    P + "Apples2.png": (chalk_apples(3, 2, sy(ANSWER_AT[2][1])), None),
    P + "PaintBrush.png": (paint_brush, None),
    P + "PaintBlob.png": (paint_blob(PALETTE["orange"]), None),
    P + "ColourBook.png": (colour_book, None),
    P + "RainbowOutline.png": (rainbow_outline, None),
    P + "Shade.png": (shade, (0, 0, W, H)),
    P + "PlaneZoom.png": (zoom_circle("#b4ecff", PALETTE["skyDeep"], ZOOM_PLANE[2]), None),
    P + "Plane.png": (plane, None),
    P + "FruitPaper.png": (fruit_paper, None),
    P + "PaletteTray.png": (palette_tray, None),
    "BoardPop/2.png": (intro_board, None),
}
for _n in (1, 2):
    PICTURES[P + "Answer%d.png" % _n] = (answer(_n), None)
for _n, _c in enumerate(ARC_COLOURS, 1):
    PICTURES[P + "Rainbow%d.png" % _n] = (rainbow_colour(_n), None)
    PICTURES[P + "Can%d.png" % _n] = (spray_can(_c), None)
    PICTURES[P + "Mist%d.png" % _n] = (mist(_c), None)
for _stage in range(7):
    PICTURES[P + "Paper%d.png" % _stage] = (paper_stage(_stage), PAPER_VIEW)
for _n in FRUIT_AT:
    PICTURES[P + "FruitGrey%d.png" % _n] = (fruit(_n, False), None)
    PICTURES[P + "FruitColour%d.png" % _n] = (fruit(_n, True), None)
    PICTURES[P + "FruitBrush%d.png" % _n] = (fruit_brush(FRUIT_COLOURS[_n][1]), None)
    PICTURES[P + "FruitPaint%d.png" % _n] = (paint_blob(FRUIT_COLOURS[_n][1]), None)

TABLE = PictureTable(PICTURES)
view_of, at, prop = TABLE.view_of, TABLE.at, TABLE.prop


def local_centre(picture):
    """The centre of a picture drawn about (0, 0), relative to that origin (design, y up)."""
    x, y, w, h = view_of(picture)
    return (x + w / 2.0, -(y + h / 2.0))


def around(picture, origin, **keys):
    """A sprite of a picture drawn about (0, 0), placed so that its origin is at `origin`."""
    cx, cy = local_centre(picture)
    return sprite(keys.pop("name", picture), picture,
                  position=(origin[0] + cx, origin[1] + cy), **keys)


# --- ClassRoomBoard.csb: the chalkboard ----------------------------------------------------------

BOARD_ANI = (0, 120)
STARS = ((50, 66), (400, 66), (230, 30))  # clear of the greeting across the top


def class_room_board():
    x, y, w, h = view_of(P + "Board.png")
    bx, by = x, sy(y + h)  # the board's lower left (design)
    root = node("ClassRoomBoard", size=(w, h))
    root.add(sprite("Board", P + "Board.png", position=(w / 2, h / 2)))
    hx, hy = at(P + "BoardHello.png")
    root.add(sprite("Hello", P + "BoardHello.png", position=(hx - bx, hy - by)))
    for i, p in enumerate(STARS):
        root.add(sprite("ChalkStar%d" % (i + 1), P + "ChalkStar.png", position=p))
    tl = Timeline(duration=BOARD_ANI[1])
    tl.animation("BoardAni", *BOARD_ANI)
    a0, a1 = BOARD_ANI
    for i in range(len(STARS)):
        f = a0 + 40 * i
        name = "ChalkStar%d" % (i + 1)
        tl.keys(name, "scale", [(a0, (1, 1)), (f, (1, 1), "sineInOut"), (f + 20, (1.4, 1.4),
                                                                          "sineInOut"),
                                (f + 40, (1, 1)), (a1, (1, 1))])
        tl.keys(name, "rotation", [(a0, 0), (f, 0, "sineInOut"), (f + 40, 72), (a1, 72)])
    return root, tl


BOARD_AT = (view_of(P + "Board.png")[0], sy(view_of(P + "Board.png")[1]
                                            + view_of(P + "Board.png")[3]))


# --- ClassRoomCounting.csb: the sums on the board ----------------------------------------------

BRUSH_ANI = {1: (0, 60), 2: (70, 130)}  # the last frame of each is held while the brush is dragged


def class_room_counting():
    root = node("ClassRoomCounting", size=(W, H))
    root.add(prop("BoardClean", P + "BoardClean.png"))
    root.add(prop("CountTitle", P + "CountTitle.png"))
    for n in (1, 2):
        root.add(prop("Apples%d" % n, P + "Apples%d.png" % n))
        # The question mark fades as the brush paints the answer in.
        root.add(around(P + "AnswerBox.png", ANSWER_AT[n], name="PaintCount%d" % (2 * n - 1)))
        root.add(around(P + "Answer%d.png" % n, ANSWER_AT[n], name="PaintCount%d" % (2 * n),
                        opacity=0))
    brush = root.add(around(P + "PaintBrush.png", BRUSH_HOME, name="PaintBrush"))
    bx, by, bw, bh = view_of(P + "PaintBrush.png")
    brush.props["anchor"] = (-bx / bw, 1 - (-by) / bh)  # the node's position is the brush's middle
    brush.props["position"] = BRUSH_HOME
    brush.add(around(P + "PaintBlob.png", (-bx, bh + by), name="Paint", visible=False))
    tl = Timeline(duration=BRUSH_ANI[2][1])
    for n, (start, end) in BRUSH_ANI.items():
        tl.animation("BrushAni%d" % n, start, end)
        wiggle(tl, "PaintBrush", start, end, degrees=10, grow=1.15)
    return root, tl


# --- ClassRoomPalne.csb: folding the paper plane ---------------------------------------------

PLANE_ZOOM_IN = (0, 40)
FOLD_LAP = 24
PLANE_REMOVE = (50 + 6 * FOLD_LAP, 50 + 6 * FOLD_LAP + 30)


def fold_frames(n):
    start = 50 + (n - 1) * FOLD_LAP
    return start, start + FOLD_LAP - 4


def zoom_in_and_out(tl, name, come, gone):
    """A zoom panel on the screen's centre: grows in, and shrinks away again."""
    pop(tl, name, *come)
    pop(tl, name, *gone, shown=True)


def class_room_palne():
    root = node("ClassRoomPalne", size=(W, H))
    zoom = root.add(node("ZoomBg", size=(W, H), anchor=(0.5, 0.5), position=(W / 2, H / 2),
                         scale=0.01, visible=False))
    zx, zy, _ = ZOOM_PLANE
    zoom.add(around(P + "PlaneZoom.png", (zx, zy), name="PlaneZoom"))
    zoom.add(sprite("Paper", P + "Paper0.png", position=PAPER_AT))
    tl = Timeline(duration=PLANE_REMOVE[1])
    tl.animation("ZoomBgComing", *PLANE_ZOOM_IN)
    zoom_in_and_out(tl, "ZoomBg", PLANE_ZOOM_IN, PLANE_REMOVE)
    tl.animation("PlaneRemove", *PLANE_REMOVE)
    tl.key("Paper", "image", 0, P + "Paper0.png")
    for n in range(1, 7):
        start, end = fold_frames(n)
        tl.animation("PlaneAni%d" % n, start, end)
        tl.key("Paper", "image", start + 8, P + "Paper%d.png" % n)
        tl.keys("Paper", "scale", [(start, (1, 1), "sineInOut"), (start + 8, (0.8, 1.1),
                                                                   "backOut"), (end, (1, 1))])
    return root, tl


# --- ClassRoomFruitPainting.csb: colouring the fruits -----------------------------------------

FRUIT_ZOOM_IN = (0, 40)
FRUIT_BRUSH_ANI = {1: (40, 80), 2: (140, 180), 3: (240, 280)}  # ends are the held frames
FRUIT_BRUSH_OUT = {1: (90, 130), 2: (190, 230), 3: (290, 310)}  # the next brush comes in
FRUIT_REMOVE = (320, 350)


def class_room_fruit_painting():
    root = node("ClassRoomFruitPainting", size=(W, H))
    zoom = root.add(node("ZoomBg", size=(W, H), anchor=(0.5, 0.5), position=(W / 2, H / 2),
                         scale=0.01, visible=False))
    zoom.add(prop("FruitPaper", P + "FruitPaper.png"))
    for n in FRUIT_AT:
        zoom.add(prop("FruitShadow%d" % (2 * n - 1), P + "FruitGrey%d.png" % n))
        zoom.add(prop("FruitShadow%d" % (2 * n), P + "FruitColour%d.png" % n, opacity=0))
    zoom.add(prop("PaletteTray", P + "PaletteTray.png"))
    # The brushes lie on the panel itself, so that their space is the level's while dragged.
    bx, by, bw, bh = view_of(P + "FruitBrush1.png")
    for n in FRUIT_AT:
        brush = root.add(sprite("Brush%d" % n, P + "FruitBrush%d.png" % n,
                                position=FRUIT_BRUSH_HOME[n], anchor=(-bx / bw, 1 - (-by) / bh),
                                scale=0.01, visible=False))
        brush.add(around(P + "FruitPaint%d.png" % n, (-bx, bh + by), name="Paint",
                         visible=False))
    tl = Timeline(duration=FRUIT_REMOVE[1])
    tl.animation("ZoomBgComing", *FRUIT_ZOOM_IN)
    tl.animation("PlaneRemove", *FRUIT_REMOVE)
    zoom_in_and_out(tl, "ZoomBg", FRUIT_ZOOM_IN, FRUIT_REMOVE)
    for n in FRUIT_AT:
        start, end = FRUIT_BRUSH_ANI[n]
        tl.animation("BrushAni%d" % n, start, end)
        o0, o1 = FRUIT_BRUSH_OUT[n]
        tl.animation("BrOut%d" % n, o0, o1)
        name = "Brush%d" % n
        # Brush 1 comes with the panel, each later one as the one before goes.
        come = FRUIT_ZOOM_IN if n == 1 else (FRUIT_BRUSH_OUT[n - 1][0] + 20,
                                             FRUIT_BRUSH_OUT[n - 1][1])
        pop(tl, name, *come)
        wiggle(tl, name, start, end, degrees=10, grow=1.15)
        pop(tl, name, o0, o0 + 20, shown=True)
    return root, tl


# --- ClassRoom.csb: the room and the lesson ----------------------------------------------------

SPRAY_BOOK_COMING = (0, 50)
SPRAY_ANI = {1: (50, 80), 2: (240, 270), 3: (430, 460), 4: (620, 650)}
SPRAY_WORKING = {1: (80, 240), 2: (270, 430), 3: (460, 620), 4: (650, 810)}
REMOVE_BOTTLE = (810, 850)
TEXT_MOVE_ON_BOARD = (850, 900)
PLANE_ON_TABLE = (900, 940)
PLANE_ANI = (940, 970)
THROW = (970, 1060)  # frame 970 is held before the first throw is played
PLANE_ANI_AGAIN = (1060, 1088)
THROW_AGAIN = (1090, 1200)  # frame 1090 is held before the second
BOY_PLANE_AT = (790, 246)
GIRL_PLANE_AT = (650, 246)
GIRL_HEAD = (612, 330)
GIRL_AT, GIRL_SCALE = (612, 118), 0.58
BOY_AT, BOY_SCALE = (850, 140), 0.56
HAND_AT_BOOK1 = (BOOK1_AT[0] + 6, BOOK1_AT[1] - 6)
CAN_OFF = (1040, 150)


def _arc_top(n):
    """Where a can sprays arc n from (design)."""
    cx, cy = RAINBOW
    return (cx + 40 + 30 * n, sy(cy) + ARC_R[n - 1] + 70)


def spray_working(tl, n):
    s, e = SPRAY_WORKING[n]
    can, home, over = "SPrayItem%d" % n, CAN_HOME[n], _arc_top(n)
    tl.keys(can, "position", [(s, home, "sineInOut"), (s + 20, over), (e - 20, over, "sineInOut"),
                              (e, home)])
    tl.keys(can, "rotation", [(s, 0, "sineInOut"), (s + 20, -35), (e - 20, -35, "sineInOut"),
                              (e, 0)])
    mist_name = "Mist%d" % n
    tl.keys(mist_name, "visible", [(0, False), (s + 30, True), (e - 20, False)])
    tl.keys(mist_name, "scale", [(0, (0.4, 0.4)), (s + 30, (0.4, 0.4), "sineInOut"),
                                 (s + 60, (1.1, 1.1), "sineInOut"), (s + 90, (0.8, 0.8),
                                                                     "sineInOut"),
                                 (e - 20, (1.1, 1.1))])
    tl.keys("Rainbow%d" % n, "opacity", [(0, 0), (s + 30, 0), (e - 20, 255)])


def flight(tl, start, end, landing):
    """The plane thrown from the boy's desk to the girl's head, then down to `landing`."""
    mid = (start + end) // 2
    tl.keys("SPrayItem5", "position", [(start, BOY_PLANE_AT, "sineInOut"),
                                       (start + 10, offset(BOY_PLANE_AT, 10, -6), "sineInOut"),
                                       (mid - 10, (700, 400), "sineInOut"), (mid, GIRL_HEAD),
                                       (mid + 10, offset(GIRL_HEAD, 16, 20), "sineInOut"),
                                       (end, landing)])
    tl.keys("SPrayItem5", "rotation", [(start, 0, "sineInOut"), (start + 10, 15, "sineInOut"),
                                       (mid, -20, "sineInOut"), (mid + 10, 30, "sineInOut"),
                                       (end, 0)])
    tl.keys("Char1", "rotation", [(start, 0, "sineInOut"), (start + 10, 6, "backOut"),
                                  (start + 24, -4, "sineInOut"), (start + 40, 0)])


def offset(p, dx, dy):
    return (p[0] + dx, p[1] + dy)


def class_room():
    root = node("ClassRoom", size=(W, H))
    root.add(prop("Room", P + "Room.png", position=(W / 2, H / 2)))
    root.add(instance("BoardBg", "ClassRoomBoard.csb", position=BOARD_AT))
    root.add(instance("Char2", "HighSchoolGirl.csb", position=GIRL_AT, scale=GIRL_SCALE))
    root.add(prop("GirlDesk", P + "GirlDesk.png"))
    root.add(instance("Char1", "Character1.csb", position=BOY_AT, scale=BOY_SCALE))
    root.add(prop("BoyDesk", P + "BoyDesk.png"))
    root.add(around(P + "Book1.png", BOOK1_AT, name="book1"))
    root.add(around(P + "Book2.png", BOOK2_AT, name="book2"))
    root.add(instance("CountingBg", "ClassRoomCounting.csb", position=(0, 0), visible=False,
                      opacity=0))
    # The colouring book and its cans, over a shade.
    root.add(prop("SprayShade", P + "Shade.png", position=(W / 2, H / 2), visible=False))
    spray = root.add(node("SprayBook", size=(W, H), anchor=(0.5, 0.5), position=(W / 2, H / 2),
                          scale=0.01, visible=False))
    spray.add(prop("ColourBook", P + "ColourBook.png"))
    spray.add(prop("RainbowOutline", P + "RainbowOutline.png"))
    for n in CAN_HOME:
        spray.add(prop("Rainbow%d" % n, P + "Rainbow%d.png" % n, opacity=0))
    for n in CAN_HOME:
        root.add(around(P + "Can%d.png" % n, CAN_OFF, name="SPrayItem%d" % n))
        root.add(sprite("Mist%d" % n, P + "Mist%d.png" % n,
                        position=offset(_arc_top(n), -60, -40), visible=False))
    root.add(sprite("SPrayItem5", P + "Plane.png", position=PAPER_AT, scale=0.45, visible=False))
    for n, p in FRUIT_AT.items():
        root.add(node("DumFruit%d" % n, position=p, size=(120, 100), anchor=(0.5, 0.5)))
    root.add(instance("PlanBg", "ClassRoomPalne.csb", position=(0, 0)))
    root.add(instance("FrutiBg", "ClassRoomFruitPainting.csb", position=(0, 0)))
    root.add(instance("HandPointer", "HandAni1.csb", position=HAND_AT_BOOK1, visible=False))

    tl = Timeline(duration=THROW_AGAIN[1])
    for name, frames in (("SprayBookComing", SPRAY_BOOK_COMING), ("RemoveBottle", REMOVE_BOTTLE),
                         ("TextMoveOnBoard", TEXT_MOVE_ON_BOARD),
                         ("PlaneMoveonTable", PLANE_ON_TABLE), ("SprayItemAni5", PLANE_ANI),
                         ("SprayItemWorking5", THROW), ("SprayItemAni5Again", PLANE_ANI_AGAIN),
                         ("SprayItemWorking5Again", THROW_AGAIN)):
        tl.animation(name, *frames)
    # The colouring book opens out of the first book; the cans roll in beside it.
    b0, b1 = SPRAY_BOOK_COMING
    r0, r1 = REMOVE_BOTTLE
    zoom_in_and_out(tl, "SprayBook", SPRAY_BOOK_COMING, REMOVE_BOTTLE)
    tl.keys("SprayShade", "visible", [(0, False), (b0 + 1, True), (r1, False)])
    tl.keys("SprayShade", "opacity", [(0, 0), (b0, 0), (b1, 255), (r0, 255), (r1, 0)])
    tl.keys("book1", "visible", [(0, True), (b0 + 10, False)])
    for n, home in CAN_HOME.items():
        can = "SPrayItem%d" % n
        tl.keys(can, "position", [(0, CAN_OFF), (b0 + 6 * n, CAN_OFF, "backOut"),
                                  (b1 - 10 + 4 * n, home)])
        a0, a1 = SPRAY_ANI[n]
        tl.animation("SprayItemAni%d" % n, a0, a1)
        tl.keys(can, "scale", [(0, (1, 1)), (a0, (1, 1), "sineInOut"),
                               ((a0 + a1) // 2, (1.15, 1.15), "sineInOut"), (a1, (1, 1))])
        tl.keys(can, "rotation", [(0, 0), (a0, 0, "sineInOut"), (a0 + 8, -10, "sineInOut"),
                                  (a1 - 8, 10, "sineInOut"), (a1, 0)])
        tl.animation("SprayItemWorking%d" % n, *SPRAY_WORKING[n])
        spray_working(tl, n)
        tl.keys(can, "position", [(r0, home, "sineInOut"), (r1, CAN_OFF)])
    # The second book flies up onto the board and the sums appear.
    t0, t1 = TEXT_MOVE_ON_BOARD
    tl.keys("book2", "position", [(0, offset(BOOK2_AT, *local_centre(P + "Book2.png"))),
                                  (t0, offset(BOOK2_AT, *local_centre(P + "Book2.png")),
                                   "sineInOut"), (t0 + 30, (250, 520))])
    tl.keys("book2", "scale", [(0, (1, 1)), (t0, (1, 1), "sineInOut"), (t0 + 30, (2, 2))])
    tl.keys("book2", "visible", [(0, True), (t0 + 30, False)])
    tl.keys("CountingBg", "visible", [(0, False), (t0 + 24, True)])
    tl.keys("CountingBg", "opacity", [(0, 0), (t0 + 24, 0), (t1, 255)])
    # The folded plane glides from the paper to the boy's desk.
    p0, p1 = PLANE_ON_TABLE
    tl.keys("SPrayItem5", "visible", [(0, False), (p0 + 1, True)])
    tl.keys("SPrayItem5", "position", [(0, PAPER_AT), (p0, PAPER_AT, "sineInOut"),
                                       (p1, BOY_PLANE_AT)])
    tl.keys("SPrayItem5", "scale", [(0, (0.45, 0.45)), (p0, (1, 1), "sineInOut"),
                                    (p1, (0.45, 0.45)), (PLANE_ANI[0], (0.45, 0.45), "sineInOut"),
                                    ((PLANE_ANI[0] + PLANE_ANI[1]) // 2, (0.55, 0.55),
                                     "sineInOut"), (PLANE_ANI[1], (0.45, 0.45)),
                                    (PLANE_ANI_AGAIN[0], (0.45, 0.45), "sineInOut"),
                                    ((PLANE_ANI_AGAIN[0] + PLANE_ANI_AGAIN[1]) // 2, (0.55, 0.55),
                                     "sineInOut"), (PLANE_ANI_AGAIN[1], (0.45, 0.45))])
    # Thrown twice: the girl throws it back after the first time and keeps it the second.
    flight(tl, *THROW, BOY_PLANE_AT)
    flight(tl, *THROW_AGAIN, GIRL_PLANE_AT)
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "ClassRoomBoard.csb"), class_room_board),
        (os.path.join(s, "ClassRoomCounting.csb"), class_room_counting),
        (os.path.join(s, "ClassRoomPalne.csb"), class_room_palne),
        (os.path.join(s, "ClassRoomFruitPainting.csb"), class_room_fruit_painting),
        (os.path.join(s, "ClassRoom.csb"), class_room),
    ]


def build(assets_root):
    return TABLE.build(assets_root) + write_scenes(assets_root, scenes(assets_root))


if __name__ == "__main__":
    sys.exit(builder_main("build_classroom", "the classroom level", build, ASSETS))
