#!/usr/bin/env python3
"""Draw the high-school level's pictures and write its scene files.

    python3 tools/assets/build_highschool.py [--assets DIR]

The girl sits on a tree stump under the big tree in the school park, reading a story book. The
story opens as a big book ("HighSchoolBook.csb"), the boy walks in and the two talk in speech
pop-ups ("HighSchoolPop1.csb", "HighSchoolPop2.csb"); then the eight school things lying around
are packed into the bag on the picnic table ("HighSchoolBag.csb"), and the phone rings twice
("HighSchoolMobile.csb"). The whole park is "HighSchool.csb"; the background with the swaying tree
is "HighSchoolTree.csb". The reading girl in her school clothes is "HighSchoolGirl.csb", which the
classroom level uses too.

Everything is drawn in one 960 x 640 space (SVG, y down) and cut into the props; a prop's place in
the scene is where it sat in the drawing. Full-screen nodes rest at (0, 0) with no scale, so the
level's space is every panel's: it puts a dragged item at the touch point and tests its box
against the bag's and the phone's.

Run after build_pictures.py and build_scenes.py (it uses the characters' pictures and the hint hand).
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, blob, circle, curve, ellipse,  # noqa
                 group, heart, path, rect, sparkle, star)
from build_breakfast import _joint, _rr_d, shine, wiggle  # noqa: E402
from scenekit import (Timeline, instance, builder_main, node, sprite,  # noqa: E402
                      write_scenes)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "HighSchool/"  # picture name prefix


def rounded(x, y, w, h, r, fill, stroke=OUTLINE, sw=OUTLINE_W):
    return path(_rr_d(x, y, w, h, r), fill, stroke, sw)


# ==================================================================================================
# The park
# ==================================================================================================

GROUND = 330  # drawing y of the far edge of the lawn
TREE_X = 110  # the trunk's middle
STUMP = (173, 400)  # drawing centre of the stump's top, where the girl sits


def park(pic):
    sky = pic.linear([(0, "#6fcdf7"), (0.6, "#bfeaff"), (1, "#eafaff")])
    items = [rect(0, 0, W, H, sky, stroke=None, sw=0),
             art.cloud(420, 80, 150), art.cloud(640, 140, 110, opacity=0.9)]
    # The school behind the fence: a brick front, a clock, windows and a flag.
    brick = pic.linear(["#ffb08a", "#f08a66"])
    items += [rounded(560, 120, 380, 230, 14, brick),
              path("M 540 130 L 750 40 L 960 130 Z", pic.linear(["#ff8f8f", "#e45d6a"]), OUTLINE,
                   OUTLINE_W),
              circle(750, 100, 30, "#ffffff", OUTLINE, 3.5),
              curve([(750, 100), (750, 80)], sw=3.5), curve([(750, 100), (764, 106)], sw=3.5)]
    for row in (160, 230):
        for x in (590, 670, 810, 890):
            items.append(rounded(x - 26, row, 52, 46, 8, pic.linear(["#dff5ff", "#9fd9f7"]),
                                 OUTLINE, 3))
            items.append(curve([(x, row + 2), (x, row + 44)], sw=2.5))
    items.append(rounded(716, 250, 68, 100, 10, pic.linear(["#ffd27a", "#e8a23d"]), OUTLINE, 3.5))
    items.append(art.text(750, 150, "SCHOOL", 20, "#ffffff", OUTLINE, 1.2))
    items.append(curve([(600, 120), (600, 40)], sw=4))
    items.append(path("M 600 40 Q 630 50 650 44 L 650 74 Q 630 80 600 70 Z", PALETTE["sun"],
                      OUTLINE, 3))
    # The lawn and a white fence along its far edge.
    lawn = pic.linear(["#a6ec7e", PALETTE["grassDeep"]])
    items.append(path("M -10 %d Q 240 %d 480 %d Q 720 %d 970 %d L 970 650 L -10 650 Z"
                      % (GROUND, GROUND - 20, GROUND, GROUND + 16, GROUND - 6), lawn, OUTLINE,
                      OUTLINE_W))
    for x in range(250, 960, 44):
        items.append(rounded(x - 8, GROUND - 58, 16, 60, 6, "#ffffff", OUTLINE, 3))
    items.append(rect(240, GROUND - 44, 730, 10, "#ffffff", r=4, sw=3))
    for x, y, c in ((300, 600, PALETTE["pink"]), (470, 560, PALETTE["sun"]),
                    (640, 610, PALETTE["purple"]), (880, 560, PALETTE["coral"]),
                    (560, 470, PALETTE["pink"]), (920, 400, PALETTE["sun"])):
        items.append(art.flower(x, y, 10, c))
    for x, y in ((360, 520), (820, 620), (700, 450)):
        items.append(curve([(x - 8, y), (x - 4, y - 12), (x, y)], stroke=PALETTE["grassDeep"],
                           sw=3))
    return group(items)


def trunk(pic):
    bark = pic.linear(["#c58450", "#8f5530"], x2=1.0, y2=0.0)
    return group([
        path("M 60 470 Q 86 400 82 250 Q 80 160 96 110 L 130 110 Q 146 170 142 260 Q 138 400 "
             "170 470 Q 114 452 60 470 Z", bark, OUTLINE, OUTLINE_W),
        curve([(102, 180), (98, 250), (104, 320)], sw=OUTLINE_THIN, opacity=0.6),
        curve([(124, 300), (128, 360), (122, 420)], sw=OUTLINE_THIN, opacity=0.6),
        path("M 128 200 Q 170 170 210 176", None, OUTLINE, 14),
        path("M 128 200 Q 170 170 210 176", None, "#a86a3e", 8),
    ])


def crown(pic):
    leaf = pic.linear(["#a6ec7e", "#4fb744"])
    pts_ = [(-40, 120), (-30, 10), (60, -30), (170, -10), (260, 40), (330, 20), (360, 110),
            (310, 190), (220, 220), (150, 250), (60, 230), (-20, 220)]
    items = [blob(pts_, leaf, tension=0.9)]
    for x, y, r in ((40, 60, 26), (160, 40, 22), (260, 110, 24), (110, 160, 20)):
        items.append(circle(x, y, r, "#ffffff", None, 0, 0.25))
    for x, y in ((70, 120), (200, 90), (290, 160), (150, 200), (20, 170)):
        items.append(circle(x, y, 9, PALETTE["red"], OUTLINE, 2.5))
        items.append(circle(x - 3, y - 3, 2.5, "#ffffff", None, 0))
    return group(items)


def leaf(pic):
    return group([path("M 0 -12 Q 12 0 0 12 Q -12 0 0 -12 Z", "#8edb6b", OUTLINE, 2.5),
                  curve([(0, -9), (0, 9)], sw=1.5)])


def stump(pic):
    x, y = STUMP
    wood = pic.linear(["#c58450", "#8f5530"])
    return group([
        path("M %g %g L %g %g Q %g %g %g %g L %g %g Z"
             % (x - 62, y, x - 58, y + 80, x, y + 96, x + 58, y + 80, x + 62, y), wood, OUTLINE,
             OUTLINE_W),
        ellipse(x, y, 62, 16, "#f5d3a0", OUTLINE, OUTLINE_W),
        ellipse(x, y, 40, 9, None, OUTLINE, 2),
        ellipse(x, y, 18, 4, None, OUTLINE, 2),
    ])


TABLE_TOP = 330  # drawing y of the picnic table's top
TABLE_X = (460, 660)


def table(pic):
    x0, x1 = TABLE_X
    wood = pic.linear(["#f2c38a", PALETTE["wood"]])
    items = [rounded(x0 + 20, TABLE_TOP + 10, 18, 130, 6, wood),
             rounded(x1 - 38, TABLE_TOP + 10, 18, 130, 6, wood),
             rounded(x0, TABLE_TOP, x1 - x0, 26, 10, wood)]
    items.append(shine(x0 + 14, TABLE_TOP + 5, 120, 6, 0.6))
    return group(items)


BENCH = (650, 800, 430)  # x0, x1, drawing y of the seat


def bench(pic):
    x0, x1, y = BENCH
    wood = pic.linear(["#b4d8ff", PALETTE["blue"]])
    return group([rounded(x0 + 14, y + 10, 14, 60, 5, wood),
                  rounded(x1 - 28, y + 10, 14, 60, 5, wood),
                  rounded(x0, y - 60, x1 - x0, 20, 8, wood),
                  rounded(x0, y, x1 - x0, 20, 8, wood)])


# ==================================================================================================
# The eight school things (drawn where they lie; item k is packed k-th)
# ==================================================================================================

ITEM_HOME = {1: (758.56, 129.09), 2: (720.51, 220.13), 3: (344.67, 67.15), 4: (389.47, 57.03),
             5: (212.26, 65.51), 6: (89.44, 55.4), 7: (90.88, 100.19), 8: (173.47, 270.45)}


def _home(k):
    """Item k's home as a drawing point (y down)."""
    x, y = ITEM_HOME[k]
    return x, H - y


def pencil_case(pic):
    x, y = _home(1)
    return group([rounded(x - 52, y - 20, 104, 40, 18, pic.linear(["#ffb3d6", PALETTE["pink"]])),
                  curve([(x - 40, y - 18), (x + 40, y - 18)], stroke="#ffffff", sw=3),
                  circle(x + 36, y - 18, 6, PALETTE["sun"], OUTLINE, 2.5),
                  heart(x - 14, y + 2, 8, "#ffffff", sw=2), heart(x + 12, y + 2, 8, "#ffffff",
                                                                  sw=2)])


def bottle(pic):
    x, y = _home(2)
    water = pic.linear(["#c9f1ff", "#7fd0f5"])
    return group([rounded(x - 22, y - 36, 44, 80, 14, water),
                  rounded(x - 12, y - 52, 24, 18, 5, PALETTE["mint"], OUTLINE, 3),
                  rect(x - 22, y - 6, 44, 22, "#ffffff", r=3, sw=2.5),
                  star(x, y + 5, 8, 4, PALETTE["sun"], sw=1.8),
                  shine(x - 16, y - 28, 7, 40, 0.7)])


def ruler(pic):
    x, y = _home(3)
    items = [rounded(x - 56, y - 12, 112, 24, 5, pic.linear(["#fff3a0", PALETTE["sun"]]))]
    for i in range(13):
        tx = x - 48 + i * 8
        items.append(curve([(tx, y - 12), (tx, y - (2 if i % 2 else -2))], sw=2))
    return group(items)


def eraser(pic):
    x, y = _home(4)
    return group([rounded(x - 26, y - 14, 52, 28, 8, "#ffffff"),
                  path("M %g %g L %g %g L %g %g L %g %g Z" % (x - 26, y - 14 + 8, x - 4, y - 14,
                                                              x - 4, y + 14, x - 26, y + 14),
                       PALETTE["blue"], OUTLINE, 3)])


def notebook(pic):
    x, y = _home(5)
    items = [rounded(x - 40, y - 30, 84, 60, 8, pic.linear(["#b7f5c6", "#5fcf7f"])),
             rect(x - 22, y - 14, 50, 20, "#ffffff", r=4, sw=2.5)]
    for i in range(5):
        items.append(circle(x - 40, y - 22 + i * 11, 3.5, "#ffffff", OUTLINE, 1.8))
    items.append(curve([(x - 16, y - 6), (x + 22, y - 6)], sw=2))
    return group(items)


def pencil(pic):
    x, y = _home(6)
    return group([
        path("M %g %g L %g %g L %g %g L %g %g Z" % (x - 50, y - 8, x + 30, y - 8, x + 30, y + 8,
                                                    x - 50, y + 8), PALETTE["orange"], OUTLINE, 3),
        path("M %g %g L %g %g L %g %g Z" % (x + 30, y - 8, x + 54, y, x + 30, y + 8), "#ffe3b0",
             OUTLINE, 3),
        path("M %g %g L %g %g L %g %g Z" % (x + 46, y - 3, x + 54, y, x + 46, y + 3), OUTLINE,
             None, 0),
        rounded(x - 60, y - 8, 14, 16, 4, PALETTE["pink"], OUTLINE, 3),
    ])


def crayons(pic):
    x, y = _home(7)
    items = []
    for i, c in enumerate((PALETTE["red"], PALETTE["sun"], PALETTE["blue"], PALETTE["purple"])):
        cx = x - 21 + i * 14
        items.append(path("M %g %g L %g %g L %g %g L %g %g Z" % (cx - 6, y - 14, cx, y - 28,
                                                                 cx + 6, y - 14, cx + 6, y),
                          c, OUTLINE, 2.5))
    items.append(rounded(x - 32, y - 16, 64, 40, 6, pic.linear(["#fff6e0", "#ffd27a"])))
    items.append(art.text(x, y + 10, "ABC", 14, PALETTE["rose"]))
    return group(items)


def story_book(pic):
    x, y = _home(8)
    cover = pic.linear(["#ffc2dc", PALETTE["rose"]])
    return group([rounded(x - 44, y - 32, 88, 64, 8, cover),
                  path("M %g %g L %g %g" % (x, y - 32, x, y + 32), None, OUTLINE, 3),
                  star(x - 22, y - 4, 11, 5, PALETTE["sun"], sw=2.2),
                  heart(x + 22, y - 2, 9, "#ffffff", sw=2.2)])


ITEM_PICTURES = {1: "PencilCase", 2: "Bottle", 3: "Ruler", 4: "Eraser", 5: "Notebook",
                 6: "Pencil", 7: "Crayons", 8: "StoryBook"}
ITEM_DRAW = {1: pencil_case, 2: bottle, 3: ruler, 4: eraser, 5: notebook, 6: pencil, 7: crayons,
             8: story_book}


def item_picture(k):
    return P + ITEM_PICTURES[k] + ".png"


# ==================================================================================================
# The bag
# ==================================================================================================

BAG = (560, 380)  # design centre of the bag on the table
BAG_SIZE = (170, 170)


def bag_back(pic):
    # Drawn in the bag's own 170 x 170 box (drawing y down).
    blue = pic.linear(["#9fd0ff", PALETTE["blue"]])
    return group([path("M 55 22 Q 85 -6 115 22", None, OUTLINE, 14),
                  path("M 55 22 Q 85 -6 115 22", None, PALETTE["navy"], 8),
                  rounded(14, 20, 142, 148, 40, blue),
                  ellipse(85, 58, 56, 14, "#35508f", OUTLINE, 3)])


def bag_front(pic):
    blue = pic.linear(["#8cc4ff", "#3f8fe6"])
    return group([path("M 14 70 Q 85 56 156 70 L 156 128 Q 156 168 116 168 L 54 168 Q 14 168 14 "
                       "128 Z", blue, OUTLINE, OUTLINE_W),
                  rounded(44, 102, 82, 50, 16, pic.linear(["#ffd27a", PALETTE["orange"]]),
                          OUTLINE, 3),
                  curve([(50, 112), (120, 112)], stroke="#ffffff", sw=3),
                  star(85, 132, 10, 5, "#ffffff", sw=2),
                  curve([(24, 80), (146, 80)], stroke="#ffffff", sw=3, opacity=0.7)])


# ==================================================================================================
# The story book
# ==================================================================================================

BOOK_SIZE = (620, 400)
STORY = {
    1: ["Once upon a time,", "there was a little", "girl who loved", "every new day."],
    2: ["One sunny morning,", "she met a new", "friend on her way", "to school."],
}


def book_open(pic):
    w, h = BOOK_SIZE
    cover = pic.linear(["#ff9fc4", PALETTE["rose"]])
    paper = pic.linear(["#fffdf6", "#fff0d2"])
    return group([
        rounded(6, 16, w - 12, h - 24, 28, cover),
        path("M 28 40 Q 160 22 306 44 L 306 370 Q 160 350 28 368 Z", paper, OUTLINE, 3.5),
        path("M 592 40 Q 460 22 314 44 L 314 370 Q 460 350 592 368 Z", paper, OUTLINE, 3.5),
        curve([(310, 40), (310, 372)], sw=3),
    ])


def page_picture(page):
    """The left page's picture: the girl's sunny day, then the friend on the way to school."""
    def draw(pic):
        items = [rounded(60, 70, 220, 200, 18, pic.linear(["#d8f3ff", "#9fdcf7"]), OUTLINE, 3)]
        items.append(path("M 60 220 Q 170 196 280 222 L 280 254 Q 280 270 262 270 L 78 270 Q 60 "
                          "270 60 254 Z", PALETTE["grass"], OUTLINE, 3))
        items.append(circle(240, 110, 20, PALETTE["sun"], OUTLINE, 3))
        if page == 1:
            items += [heart(150, 160, 34, PALETTE["pink"], sw=3),
                      art.flower(100, 236, 10, PALETTE["purple"]),
                      art.flower(210, 240, 10, PALETTE["coral"])]
        else:
            items += [circle(130, 170, 24, PALETTE["skinGirl"], OUTLINE, 3),
                      circle(200, 170, 24, PALETTE["skinBoy"], OUTLINE, 3),
                      curve([(122, 176), (130, 182), (138, 176)], sw=2.5),
                      curve([(192, 176), (200, 182), (208, 176)], sw=2.5),
                      heart(165, 126, 12, PALETTE["red"], sw=2.2)]
        items.append(art.text(170, 320, "Page %d" % page, 22, PALETTE["rose"]))
        return group(items)
    return draw


def page_line(page, i):
    def draw(pic):
        return art.text(456, 110 + i * 62, STORY[page][i], 24, OUTLINE)
    return draw


def page_flip(pic):
    paper = pic.linear(["#fffdf6", "#ffe7bd"], x2=1.0, y2=0.0)
    return path("M 314 44 Q 420 20 520 60 L 470 380 Q 400 350 314 370 Z", paper, OUTLINE, 3.5)


# ==================================================================================================
# Speech pop-ups and the phone
# ==================================================================================================

POP_SIZE = (360, 170)
POP_TEXT = {1: ["Hi! Shall we go", "to school together?"],
            2: ["Oh yes! Let me pack", "my school bag first."]}


def bubble(tail):
    """A speech bubble in a 360 x 170 box with its tail towards `tail` ('left' or 'right')."""
    def draw(pic):
        fill = pic.linear(["#ffffff", "#eef8ff"])
        tx = 70 if tail == "left" else 290
        tip = 20 if tail == "left" else 340
        return group([
            path("M %g 130 L %g 168 L %g 130 Z" % (tx - 20, tip, tx + 24), fill, OUTLINE,
                 OUTLINE_W),
            rounded(6, 6, 348, 130, 44, fill),
            path("M %g 128 L %g 134 L %g 128 Z" % (tx - 17, tx, tx + 21), fill, None, 0),
        ])
    return draw


def pop_text(n):
    def draw(pic):
        fill = pic.linear(list(art.INK_BLUE if n == 1 else art.INK_ROSE))
        return group([art.outlined_text(222, 58 + i * 40, line, 20, fill)
                      for i, line in enumerate(POP_TEXT[n])])
    return draw


PHONE = (486, 330)  # design centre of the phone when it is up
PHONE_SIZE = (196, 340)
ANSWER = (486, 248)  # design centre of the answer button (the hint hand points at it)


def phone(pic):
    w, h = PHONE_SIZE
    return group([rounded(4, 4, w - 8, h - 8, 34, pic.linear(["#b48cf2", PALETTE["violet"]])),
                  rounded(20, 40, w - 40, h - 92, 16, pic.linear(["#e6f7ff", "#b9e6ff"]),
                          OUTLINE, 3),
                  rounded(w / 2 - 22, 18, 44, 8, 4, OUTLINE, None, 0),
                  circle(w / 2, h - 26, 12, "#ffffff", OUTLINE, 3)])


def caller(pic):
    return group([circle(0, 0, 40, pic.linear(["#ffe3b0", PALETTE["orange"]]), OUTLINE, 3.5),
                  circle(0, -8, 16, PALETTE["skinBoy"], OUTLINE, 3),
                  path("M -26 28 Q 0 4 26 28", PALETTE["blue"], OUTLINE, 3),
                  path("M -16 -16 Q 0 -34 16 -16 Q 6 -22 -16 -16 Z", PALETTE["hairBoy"], OUTLINE,
                       2.5),
                  art.text(0, 70, "Mike", 24, OUTLINE)])


def answer_button(pic):
    return group([circle(0, 0, 28, pic.linear(["#9ff0a0", "#3fbf55"]), OUTLINE, OUTLINE_W),
                  path("M -12 -6 Q -12 -14 -6 -14 L -2 -6 L -6 -2 Q -2 6 6 10 L 10 6 L 16 10 Q 16 "
                       "16 8 16 Q -12 12 -12 -6 Z", "#ffffff", OUTLINE, 2)])


def ring_wave(pic):
    return group([path("M -14 -26 Q -30 0 -14 26", None, "#ffffff", 5),
                  path("M -26 -40 Q -48 0 -26 40", None, "#ffffff", 5)])


def talk_bubble(lines, colour):
    def draw(pic):
        fill = pic.linear(["#ffffff", "#f3f0ff"])
        items = [rounded(4, 4, 252, 96, 34, fill),
                 path("M 110 98 L 128 130 L 150 98 Z", fill, OUTLINE, OUTLINE_W),
                 path("M 113 96 L 128 102 L 147 96 Z", fill, None, 0)]
        for i, line in enumerate(lines):
            items.append(art.text(130, 46 + i * 32, line, 23, colour))
        return group(items)
    return draw


# ==================================================================================================
# The girl in her school clothes
# ==================================================================================================

GIRL = "Character2"


def girl_blouse(pic):
    items = [characters._g_top(pic, "#ffffff", "#dfe8f5", None)]
    items.append(path("M -20 -262 L 0 -244 L 20 -262 L 10 -264 L 0 -254 L -10 -264 Z",
                      "#ffffff", OUTLINE, 2.5))
    items.append(path("M 0 -246 L -14 -254 L -14 -236 Z", PALETTE["red"], OUTLINE, 2.2))
    items.append(path("M 0 -246 L 14 -254 L 14 -236 Z", PALETTE["red"], OUTLINE, 2.2))
    items.append(circle(0, -245, 4, PALETTE["red"], OUTLINE, 2))
    for y in (-226, -204, -182):
        items.append(circle(0, y, 3, "#ffffff", OUTLINE, 1.5))
    return group(items)


def girl_skirt(pic):
    return characters._g_skirt(pic, "#6f8fe0", PALETTE["navy"], False)


GIRL_PICTURES = {P + "GirlBlouse.png": ("DressUpper1", "DressUpperBone", girl_blouse),
                 P + "GirlSkirt.png": ("DressDown1", "DressDownBone", girl_skirt)}


# The reading pose: she sits, her knees just under the skirt, her forearms bent up to hold the
# book in front of her.
READ_POSE = {"RightArmBone1": 18, "RightArmBone2": -96, "LeftArmBone1": -18, "LeftArmBone2": 96}
KNEE_SITTING = {"LegLeftBone2": (6, -14), "LegRightBone2": (-6, -14)}


def reading_girl(root_name):
    """The girl's own tree in her school clothes, sitting with a book. Her face hangs straight from
    "Main" (Main / FaceBone / lenBone / len) so that her head turns on its own while she reads."""
    root = characters.build_tree(GIRL, root_name=root_name)
    for picture, (part, bone, draw) in GIRL_PICTURES.items():
        sprite_ = root.find(part)
        view = art.cut(picture, draw)[1]
        cx, cy = art.centre(view)
        jx, jy = _joint(bone)
        sprite_.props["image"] = picture
        sprite_.props["position"] = (cx - jx, -(cy - jy))
    main = root.find("Main")
    body = main.path("BodyCenter")
    face = body.path("FaceBone")
    at = body.children.index(face)
    front = body.children[at + 1:]
    body.children = body.children[:at]
    main.children += [face] + front
    for thigh in ("LegLeft1", "LegRight1"):
        root.find(thigh).props["visible"] = False
    for bone, position in KNEE_SITTING.items():
        root.find(bone).props["position"] = position
    for bone, degrees in READ_POSE.items():
        root.find(bone).props["rotation"] = degrees
    return root


READ = (0, 120)
MIND = (130, 250)


def high_school_girl():
    root = reading_girl("HighSchoolGirl")
    tl = Timeline(duration=MIND[1])
    tl.animation("GrilReadAni", *READ)
    tl.animation("GirlMindAni", *MIND)
    r0, r1 = READ
    # Reading: her head follows the lines down the page and back, a blink, the book bobs.
    tl.keys("FaceBone", "rotation", [(r0, 0, "sineInOut"), (r0 + 40, 4, "sineInOut"),
                                     (r0 + 80, -2, "sineInOut"), (r1, 0),
                                     (MIND[0], 0, "backOut"), (MIND[0] + 20, -9, "sineInOut"),
                                     (MIND[0] + 60, 6, "sineInOut"), (MIND[1] - 20, -4,
                                                                      "sineInOut"), (MIND[1], 0)])
    for bone, degrees in READ_POSE.items():
        s = 1 if degrees > 0 else -1
        keys = [(r0, degrees, "sineInOut"), ((r0 + r1) // 2, degrees + s * 3, "sineInOut"),
                (r1, degrees)]
        if bone.endswith("2"):
            # Surprised: she lifts the book and lets it down again.
            keys += [(MIND[0], degrees, "backOut"), (MIND[0] + 20, degrees + s * 20, "sineInOut"),
                     (MIND[1] - 30, degrees + s * 20, "sineInOut"), (MIND[1], degrees)]
        tl.keys(bone, "rotation", keys)
    tl.key("EyesClosed", "visible", 0, False)
    for f in (r0 + 60, MIND[0] + 90):
        tl.key("EyesClosed", "visible", f, True)
        tl.key("EyesClosed", "visible", f + 7, False)
    mouth, smile = characters.picture_name(GIRL, "Mouth"), characters.picture_name(GIRL,
                                                                                   "MouthOpen")
    tl.keys("Mouth", "image", [(0, mouth), (MIND[0] + 14, smile), (MIND[1] - 16, mouth)])
    return root, tl


# ==================================================================================================
# The catalogue
# ==================================================================================================

PICTURES = {
    P + "Park.png": (park, (0, 0, W, H)),
    P + "Trunk.png": (trunk, None),
    P + "Crown.png": (crown, None),
    P + "Leaf.png": (leaf, None),
    P + "Stump.png": (stump, None),
    P + "Table.png": (table, None),
    P + "Bench.png": (bench, None),
    P + "BagBack.png": (bag_back, (0, -10, BAG_SIZE[0], BAG_SIZE[1] + 10)),
    P + "BagFront.png": (bag_front, None),
    P + "BookOpen.png": (book_open, (0, 0) + BOOK_SIZE),
    P + "PageFlip.png": (page_flip, None),
    P + "Bubble1.png": (bubble("left"), (0, 0) + POP_SIZE),
    P + "Bubble2.png": (bubble("left"), (0, 0) + POP_SIZE),
    P + "Phone.png": (phone, (0, 0) + PHONE_SIZE),
    P + "Caller.png": (caller, None),
    P + "Answer.png": (answer_button, None),
    P + "RingWave.png": (ring_wave, None),
    P + "GirlSays.png": (talk_bubble(["Hello? Hi!", "Yes, I'm ready!"], PALETTE["rose"]), None),
    P + "BoySays.png": (talk_bubble(["Great! See you", "at school!"], PALETTE["skyDeep"]), None),
    P + "Sparkle.png": (lambda pic: sparkle(0, 0, 18, "#fff7b0", OUTLINE, 2.5), None),
}
for _k in ITEM_PICTURES:
    PICTURES[item_picture(_k)] = (ITEM_DRAW[_k], None)
for _page in STORY:
    PICTURES[P + "PagePicture%d.png" % _page] = (page_picture(_page), None)
    for _i in range(len(STORY[_page])):
        PICTURES[P + "Page%dLine%d.png" % (_page, _i + 1)] = (page_line(_page, _i), None)
for _n in POP_TEXT:
    PICTURES[P + "PopText%d.png" % _n] = (pop_text(_n), None)
for _name, (_part, _bone, _draw) in GIRL_PICTURES.items():
    PICTURES[_name] = (_draw, None)


class PictureTable:
    """A level's pictures {name: (draw, fixed view or None)}, all drawn in one 960 x 640 space and
    kept in the misc folder: where each sits, and sprites placed where they were drawn."""

    def __init__(self, pictures):
        self.pictures = pictures

    def view_of(self, name):
        draw, view = self.pictures[name]
        return art.cut(name, draw, view)[1]

    def at(self, name, height=H):
        """A picture's centre as a design point of the space it was drawn in."""
        return art.centre(self.view_of(name), height)

    def prop(self, name, picture, **keys):
        """A sprite of the picture where it was drawn."""
        return sprite(name, picture, position=keys.pop("position", self.at(picture)), **keys)

    def build(self, assets_root):
        return art.render_table(assets_root, {n: (FOLDER, d, v)
                                              for n, (d, v) in self.pictures.items()})


TABLE = PictureTable(PICTURES)
view_of, at, prop, build_pictures = TABLE.view_of, TABLE.at, TABLE.prop, TABLE.build


def pop(tl, name, start, end, size=1.0, shown=None):
    """A node that pops up from nothing (start..end), or shrinks away when shown is given."""
    if shown is None:
        tl.keys(name, "visible", [(0, False), (start, True)])
        tl.keys(name, "scale", [(0, (0.01, 0.01)), (start, (0.01, 0.01), "backOut"),
                                (end, (size, size))])
    else:
        tl.key(name, "scale", start, (size, size), "sineInOut")
        tl.key(name, "scale", end, (0.01, 0.01))
        tl.key(name, "visible", end, False)


# --- HighSchoolTree.csb: the park and the swaying tree ---------------------------------------------

TREE_SWAY = (0, 240)
LEAVES = ((150, 420, 0), (250, 450, 60), (60, 400, 120), (200, 380, 180))


def high_school_tree():
    root = node("HighSchoolTree", size=(W, H))
    root.add(prop("Park", P + "Park.png", position=(W / 2, H / 2)))
    root.add(prop("Trunk", P + "Trunk.png"))
    # The crown turns about the top of the trunk.
    cx, cy, cw, ch = view_of(P + "Crown.png")
    pivot = (TREE_X + 10, H - 150)
    anchor = ((pivot[0] - cx) / cw, 1 - ((H - pivot[1]) - cy) / ch)
    root.add(sprite("Crown", P + "Crown.png", position=pivot, anchor=anchor))
    for i, (x, y, _) in enumerate(LEAVES):
        root.add(sprite("Leaf%d" % (i + 1), P + "Leaf.png", position=(x, y), opacity=0))
    tl = Timeline(duration=TREE_SWAY[1])
    tl.animation("MainTreeAni", *TREE_SWAY)
    s0, s1 = TREE_SWAY
    tl.keys("Crown", "rotation", [(s0, 0, "sineInOut"), (s1 // 4, 2, "sineInOut"),
                                  (3 * s1 // 4, -2, "sineInOut"), (s1, 0)])
    tl.keys("Crown", "scale", [(s0, (1, 1), "sineInOut"), (s1 // 2, (1.02, 0.99), "sineInOut"),
                               (s1, (1, 1))])
    for i, (x, y, f) in enumerate(LEAVES):
        name = "Leaf%d" % (i + 1)
        tl.keys(name, "position", [(s0, (x, y)), (f, (x, y), "sineInOut"),
                                   (f + 110, (x + 60, y - 250))])
        tl.keys(name, "opacity", [(s0, 0), (f, 0), (f + 10, 255), (f + 90, 255), (f + 110, 0)])
        tl.keys(name, "rotation", [(s0, 0), (f, 0, "sineInOut"), (f + 110, 200)])
    return root, tl


# --- HighSchoolBook.csb: the story book ------------------------------------------------------------

TEXT1 = (0, 120)
PAGE_CHANGE = (130, 170)
TEXT2 = (180, 300)


def high_school_book():
    w, h = BOOK_SIZE
    root = node("HighSchoolBook", size=BOOK_SIZE, anchor=(0.5, 0.5))
    root.add(sprite("Pages", P + "BookOpen.png", position=(w / 2, h / 2)))
    for page in STORY:
        root.add(sprite("PagePicture%d" % page, P + "PagePicture%d.png" % page,
                        position=art.centre(view_of(P + "PagePicture%d.png" % page), h),
                        opacity=0))
        for i in range(len(STORY[page])):
            name = "Page%dLine%d" % (page, i + 1)
            root.add(sprite(name, P + name + ".png",
                            position=art.centre(view_of(P + name + ".png"), h), opacity=0))
    root.add(sprite("PageFlip", P + "PageFlip.png",
                    position=(314, h / 2), anchor=(0, 0.5), visible=False))
    for i, (x, y) in enumerate(((120, 360), (520, 340), (470, 60), (80, 60))):
        root.add(sprite("BookSparkle%d" % (i + 1), P + "Sparkle.png", position=(x, y),
                        scale=0.01))
    tl = Timeline(duration=TEXT2[1])
    tl.animation("TextSprak1", *TEXT1)
    tl.animation("PageChange", *PAGE_CHANGE)
    tl.animation("TextSprak2", *TEXT2)
    for page, (start, end) in ((1, TEXT1), (2, TEXT2)):
        shown = [(0, 0), (start, 0), (start + 16, 255)]
        if page == 1:
            shown += [(PAGE_CHANGE[0] + 10, 255), (PAGE_CHANGE[0] + 20, 0)]
        tl.keys("PagePicture%d" % page, "opacity", shown)
        for i in range(len(STORY[page])):
            f = start + 10 + 24 * i
            keys = [(0, 0), (f, 0), (f + 16, 255)]
            if page == 1:
                keys += [(PAGE_CHANGE[0] + 4, 255), (PAGE_CHANGE[0] + 12, 0)]
            tl.keys("Page%dLine%d" % (page, i + 1), "opacity", keys)
        for j in range(4):
            name = "BookSparkle%d" % (j + 1)
            f = start + 8 + 22 * j
            tl.keys(name, "scale", [(start, (0.01, 0.01)), (f, (0.01, 0.01), "backOut"),
                                    (f + 12, (1.2, 1.2), "sineInOut"), (f + 30, (0.01, 0.01))])
    p0, p1 = PAGE_CHANGE
    tl.keys("PageFlip", "visible", [(0, False), (p0, True), (p1, False)])
    tl.keys("PageFlip", "scale", [(p0, (1, 1), "sineInOut"), (p1, (-1, 1))])
    return root, tl


# --- HighSchoolBag.csb: the bag the items go into ---------------------------------------------------

DROP_LAP = 60
IN_BAG = {1: (60, 118, -14), 2: (120, 132, 8), 3: (92, 128, 70), 4: (46, 112, -30),
          5: (100, 116, 4), 6: (70, 126, 60), 7: (130, 112, 16), 8: (84, 110, -6)}


def drop_frames(k):
    start = 10 + (k - 1) * DROP_LAP
    return start, start + 50


def high_school_bag():
    w, h = BAG_SIZE
    root = node("HighSchoolBag", size=BAG_SIZE, anchor=(0.5, 0.5))
    body = root.add(node("BagBody", position=(w / 2, 0)))
    back_view = view_of(P + "BagBack.png")
    body.add(sprite("BagBack", P + "BagBack.png",
                    position=(art.centre(back_view, h)[0] - w / 2, art.centre(back_view, h)[1])))
    for k in sorted(IN_BAG):
        x, y, rot = IN_BAG[k]
        body.add(sprite("InBag%d" % k, item_picture(k), position=(x - w / 2, y), rotation=rot,
                        scale=0.55, visible=False))
        body.add(sprite("Falling%d" % k, item_picture(k), position=(x - w / 2, y + 140),
                        rotation=rot, scale=0.55, visible=False))
    front_view = view_of(P + "BagFront.png")
    body.add(sprite("BagFront", P + "BagFront.png",
                    position=(art.centre(front_view, h)[0] - w / 2, art.centre(front_view, h)[1])))
    tl = Timeline(duration=drop_frames(8)[1])
    for k in sorted(IN_BAG):
        x, y, rot = IN_BAG[k]
        start, end = drop_frames(k)
        tl.animation("ItemDrop%d" % k, start, end)
        fall = "Falling%d" % k
        tl.keys(fall, "visible", [(0, False), (start, True), (start + 24, False)])
        tl.keys(fall, "position", [(0, (x - w / 2, y + 140)), (start, (x - w / 2, y + 140),
                                                                "sineInOut"),
                                   (start + 24, (x - w / 2, y - 10))])
        tl.keys("InBag%d" % k, "visible", [(0, False), (start + 22, True)])
        tl.keys("InBag%d" % k, "position", [(0, (x - w / 2, y - 20)), (start + 22, (x - w / 2,
                                                                                    y - 20),
                                                                        "backOut"),
                                            (start + 40, (x - w / 2, y))])
    bounce = [(0, (1, 1))]
    for k in sorted(IN_BAG):
        start, end = drop_frames(k)
        bounce += [(start + 22, (1, 1), "sineInOut"), (start + 30, (1.08, 0.9), "backOut"),
                   (end, (1, 1))]
    tl.keys("BagBody", "scale", bounce)
    return root, tl


# --- HighSchoolPop1.csb, HighSchoolPop2.csb: the speech pop-ups -------------------------------------

LIP = (0, 40)


def face_of(stem, name, scale):
    """A character's head on its own, from the character's tree (the same pictures)."""
    face = characters.build_tree(stem).find("FaceBone")
    face.name = name
    face.props["scale"] = scale
    return face


def speech_pop(n):
    def build():
        w, h = POP_SIZE
        stem = "Character1" if n == 1 else "Character2"
        root = node("HighSchoolPop%d" % n, size=POP_SIZE, anchor=(0.5, 0.5))
        root.add(sprite("Bubble", P + "Bubble%d.png" % n, position=(w / 2, h / 2)))
        root.add(sprite("Text", P + "PopText%d.png" % n,
                        position=art.centre(view_of(P + "PopText%d.png" % n), h)))
        root.add(face_of(stem, "Face", 0.34)).props["position"] = (62, 26)
        tl = Timeline(duration=LIP[1])
        tl.animation("lipAni", *LIP)
        mouth = characters.picture_name(stem, "Mouth")
        open_ = characters.picture_name(stem, "MouthOpen")
        tl.keys("Mouth", "image", [(0, open_), (10, mouth), (20, open_), (30, mouth)])
        tl.keys("Face", "rotation", [(0, 0, "sineInOut"), (20, 4, "sineInOut"), (40, 0)])
        return root, tl
    return build


# --- HighSchoolMobile.csb: the phone -----------------------------------------------------------------

MOBILE_COMING = (0, 60)
GIRL_SPEAKING = (70, 250)
BOY_SPEAKING = (260, 380)
MOBILE_OUT = (390, 430)
PHONE_AWAY = (PHONE[0], -220)
TALK_SCALE = 0.85  # the call's speech bubbles keep clear of the buttons and the phone


def high_school_mobile():
    root = node("HighSchoolMobile", size=(W, H))
    w, h = PHONE_SIZE
    mobile = root.add(sprite("Mobile", P + "Phone.png", position=PHONE_AWAY))
    mobile.add(sprite("Caller", P + "Caller.png", position=(w / 2, h - 120)))
    mobile.add(sprite("Answer", P + "Answer.png",
                      position=(ANSWER[0] - PHONE[0] + w / 2, ANSWER[1] - PHONE[1] + h / 2)))
    for side, x in (("RingLeft", -20), ("RingRight", w + 20)):
        mobile.add(sprite(side, P + "RingWave.png", position=(x, h - 100), opacity=0,
                          scale=(1, 1) if side == "RingLeft" else (-1, 1)))
    root.add(sprite("GirlSays", P + "GirlSays.png", position=(285, 462), visible=False))
    root.add(sprite("BoySays", P + "BoySays.png", position=(730, 520), visible=False))
    tl = Timeline(duration=MOBILE_OUT[1])
    tl.animation("MobileComing", *MOBILE_COMING)
    tl.animation("GirlSpeking", *GIRL_SPEAKING)
    tl.animation("BoySpeaking", *BOY_SPEAKING)
    tl.animation("MobileOut", *MOBILE_OUT)
    m0, m1 = MOBILE_COMING
    tl.keys("Mobile", "position", [(0, PHONE_AWAY), (m0, PHONE_AWAY, "backOut"), (m0 + 30, PHONE),
                                   (MOBILE_OUT[0], PHONE, "sineInOut"),
                                   (MOBILE_OUT[1], PHONE_AWAY)])
    # Ringing: the phone shakes and the waves pulse until it is answered.
    shake = [(0, 0)]
    for i, f in enumerate(range(m0 + 30, m1, 4)):
        shake.append((f, 6 if i % 2 else -6))
    shake.append((m1, 0))
    tl.keys("Mobile", "rotation", shake)
    for side in ("RingLeft", "RingRight"):
        tl.keys(side, "opacity", [(0, 0), (m0 + 30, 0), (m0 + 34, 255), (m1, 255),
                                  (GIRL_SPEAKING[0], 0)])
    for name, (start, end) in (("GirlSays", GIRL_SPEAKING), ("BoySays", BOY_SPEAKING)):
        pop(tl, name, start, start + 20, TALK_SCALE)
        pop(tl, name, end - 20, end, TALK_SCALE, shown=True)
    # While she talks the caller's picture nods along.
    g0, g1 = GIRL_SPEAKING
    tl.keys("Caller", "scale", [(0, (1, 1)), (g0, (1, 1), "sineInOut"), (g0 + 30, (1.1, 1.1),
                                                                          "sineInOut"),
                                (g0 + 60, (1, 1), "sineInOut"), (g0 + 90, (1.1, 1.1), "sineInOut"),
                                (g1, (1, 1)), (BOY_SPEAKING[0] + 30, (1.1, 1.1), "sineInOut"),
                                (BOY_SPEAKING[1], (1, 1))])
    return root, tl


# --- HighSchool.csb: the park with everything in it ---------------------------------------------------

BOOK_COMING = (0, 40)
BOOK_OUT = (45, 75)
BOY_COME = (80, 140)
POP_COME1 = (145, 175)
POP_OUT1 = (180, 200)
POP_COME2 = (205, 235)
POP_OUT2 = (240, 260)
BOY_OUT = (265, 335)
HELD_FIRST = 350  # item k is held at 350 + 40 (k - 1), the first frame of its highlight
HELD_STEP = 40
GIRL_AT = (173, 150)
GIRL_SCALE = 0.6
BOY_SCALE = 0.62
BOY_IN, BOY_STANDS, BOY_GONE = (1120, 110), (330, 110), (1120, 110)
BOOK_AT = (480, 340)
POP_AT = {1: (500, 520), 2: (450, 500)}
HAND_AT_BOOK = (180, 262)


def held_frame(k):
    return HELD_FIRST + HELD_STEP * (k - 1)


def high_school():
    root = node("HighSchool", size=(W, H))
    root.add(instance("TreeBg", "HighSchoolTree.csb", position=(0, 0)))
    root.add(prop("Table", P + "Table.png"))
    root.add(prop("Bench", P + "Bench.png"))
    root.add(prop("Stump", P + "Stump.png"))
    root.add(instance("Bag", "HighSchoolBag.csb", position=BAG))
    root.add(instance("Girl", "HighSchoolGirl.csb", position=GIRL_AT, scale=GIRL_SCALE))
    for k in sorted(ITEM_PICTURES):
        root.add(sprite("Item%d" % k, item_picture(k), position=ITEM_HOME[k]))
    root.add(instance("Boy", "Character1.csb", position=BOY_IN, scale=BOY_SCALE))
    root.add(instance("BookOpen", "HighSchoolBook.csb", position=BOOK_AT, scale=0.01,
                      visible=False))
    for n in (1, 2):
        root.add(instance("PopUp%d" % n, "HighSchoolPop%d.csb" % n, position=POP_AT[n],
                          scale=0.01, visible=False))
    root.add(instance("MobileBg", "HighSchoolMobile.csb", position=(0, 0)))
    root.add(instance("HandPointer", "HandAni1.csb", position=HAND_AT_BOOK, visible=False))

    tl = Timeline(duration=held_frame(8) + HELD_STEP)
    for name, frames in (("BookComing", BOOK_COMING), ("BookOut", BOOK_OUT),
                         ("BoyCome", BOY_COME), ("PopUpCome1", POP_COME1),
                         ("PopUpOut1", POP_OUT1), ("PopUpCome2", POP_COME2),
                         ("PopUpOut2", POP_OUT2), ("BoyOut", BOY_OUT)):
        tl.animation(name, *frames)
    # The book opens out of the one in her hands, big in the middle, and goes back.
    b0, b1 = BOOK_COMING
    o0, o1 = BOOK_OUT
    tl.keys("BookOpen", "visible", [(0, False), (b0 + 1, True), (o1, False)])
    tl.keys("BookOpen", "position", [(0, ITEM_HOME[8]), (b0, ITEM_HOME[8], "backOut"),
                                     (b1, BOOK_AT), (o0, BOOK_AT, "sineInOut"), (o1, ITEM_HOME[8])])
    tl.keys("BookOpen", "scale", [(0, (0.01, 0.01)), (b0, (0.14, 0.14), "backOut"), (b1, (1, 1)),
                                  (o0, (1, 1), "sineInOut"), (o1, (0.14, 0.14))])
    # The boy walks in with a bounce in his step, and out again after the talk.
    walk_in = [(0, BOY_IN), (BOY_COME[0], BOY_IN, "sineInOut"), (BOY_COME[1], BOY_STANDS),
               (BOY_OUT[0], BOY_STANDS, "sineInOut"), (BOY_OUT[1], BOY_GONE)]
    tl.keys("Boy", "position", walk_in)
    steps = [(0, 0)]
    for start, end in (BOY_COME, BOY_OUT):
        for i, f in enumerate(range(start, end, 10)):
            steps.append((f, 4 if i % 2 else -4))
        steps.append((end, 0))
    tl.keys("Boy", "rotation", steps)
    for n, (come, out) in ((1, (POP_COME1, POP_OUT1)), (2, (POP_COME2, POP_OUT2))):
        name = "PopUp%d" % n
        pop(tl, name, *come)
        pop(tl, name, *out, shown=True)
    for k in sorted(ITEM_PICTURES):
        start = held_frame(k)
        tl.animation("ItemAni%d" % k, start, start + HELD_STEP)
        wiggle(tl, "Item%d" % k, start, start + HELD_STEP, degrees=10, grow=1.15)
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "HighSchoolGirl.csb"), high_school_girl),
        (os.path.join(s, "HighSchoolTree.csb"), high_school_tree),
        (os.path.join(s, "HighSchoolBook.csb"), high_school_book),
        (os.path.join(s, "HighSchoolBag.csb"), high_school_bag),
        (os.path.join(s, "HighSchoolPop1.csb"), speech_pop(1)),
        (os.path.join(s, "HighSchoolPop2.csb"), speech_pop(2)),
        (os.path.join(s, "HighSchoolMobile.csb"), high_school_mobile),
        (os.path.join(s, "HighSchool.csb"), high_school),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


if __name__ == "__main__":
    sys.exit(builder_main("build_highschool", "the high-school level", build, ASSETS))
