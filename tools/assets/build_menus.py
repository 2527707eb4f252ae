#!/usr/bin/env python3
"""Draw the pictures and write the scene files of the main menu, the level map and the
level-complete board.

    python3 tools/assets/build_menus.py [--assets DIR] [--fixtures DIR]

Run after build_pictures.py and build_scenes.py: these scenes nest the hint hand (HandAni1.csb)
and use "home.png", "next.png", "black.png" and the level numbers. Each screen is drawn in its own
960 x 640 space (x right, y down); the scene builders place every piece at the design point
(y up) where its drawing put it, so moving a piece in a drawing moves it in the scene.

What the game finds by name, and the animations it plays:

    MainMenu.csb           "moreFun", "Title", "Play", "Character" (nested files below)
    MoreFun.csb            "moreAni"
    MainTitle.csb          "TitleCome" (drops in from above), "TitleAni" (floats, twinkles)
    MainPlay.csb           "playAni"
    MainMenuCharacter.csb  "JointMain" / "GirlMain" and "JointMain" / "Main", each with
                           "BodyCenter" / "FaceBone" / "lenBone" / "len"; "BreathAni", "CommonAni"
    SelectionScence.csb    "HandPointer", "bg" / "ButtonBg", "CarBg", "light", widgets
                           "btn1" .. "btn10"; "TreeAni"
    SelectionBtnAni.csb    "ButtonComing", "ButtonAni"
    SelectionCarAni.csb    "CarMove"
    SelectionLight.csb     "lightAni"
    levelUpMenu.csb        "bg" / "home", "refresh", "next", "levelNo", "particleStar1..3";
                           "enter" (the board drops in from above), "star1", "star2"
    CompletionEffect.csb   "Star1" .. "Star5" (star bursts, started by the game)
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, blob, circle, cloud, curve,  # noqa
                 ellipse, flower, group, heart, outlined_stroke, outlined_text, path, pts, rect,
                 sparkle, star)
from scenekit import (Timeline, instance, node, particle, seconds,  # noqa: E402
                      sprite, widget, write_scenes)

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
FIXTURES = os.path.join(REPO, "tests", "fixtures", "scenes")
W, H = 960, 640


def design(p):
    """A point of a 960 x 640 drawing (y down) as a design point (y up)."""
    return (p[0], H - p[1])


def rounded_rect_d(x, y, w, h, r):
    return ("M %s L %s Q %s %s L %s Q %s %s L %s Q %s %s L %s Q %s %s Z"
            % (pts([(x + r, y)]), pts([(x + w - r, y)]), pts([(x + w, y)]),
               pts([(x + w, y + r)]), pts([(x + w, y + h - r)]), pts([(x + w, y + h)]),
               pts([(x + w - r, y + h)]), pts([(x + r, y + h)]), pts([(x, y + h)]),
               pts([(x, y + h - r)]), pts([(x, y + r)]), pts([(x, y)]), pts([(x + r, y)])))


def sun(pic, cx, cy, r):
    rays = []
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 13)
        rays.append("M %s L %s L %s Z" % (pts([(cx, cy)]),
                                          pts([(cx + 3.2 * r * math.cos(a0),
                                                cy + 3.2 * r * math.sin(a0))]),
                                          pts([(cx + 3.2 * r * math.cos(a1),
                                                cy + 3.2 * r * math.sin(a1))])))
    k = r / 52.0
    return group([
        path(" ".join(rays), "#fff7c2", None, 0, 0.45),
        circle(cx, cy, r, pic.radial(["#fff6a8", PALETTE["sun"]]), sw=OUTLINE_W),
        circle(cx - 18 * k, cy - 8 * k, 5.5 * k, OUTLINE, None, 0),
        circle(cx + 18 * k, cy - 8 * k, 5.5 * k, OUTLINE, None, 0),
        curve([(cx - 20 * k, cy + 10 * k), (cx, cy + 23 * k), (cx + 20 * k, cy + 10 * k)], sw=4),
        ellipse(cx - 30 * k, cy + 12 * k, 8 * k, 5 * k, PALETTE["blush"], None, 0, 0.7),
        ellipse(cx + 30 * k, cy + 12 * k, 8 * k, 5 * k, PALETTE["blush"], None, 0, 0.7),
    ])


def round_tree(pic, cx, base, h, leaf):
    """A round tree standing on (cx, base)."""
    trunk = rect(cx - h * 0.07, base - h * 0.42, h * 0.14, h * 0.42, PALETTE["brown"], r=4, sw=3)
    crown = blob([(cx - h * 0.36, base - h * 0.48), (cx - h * 0.4, base - h * 0.78),
                  (cx - h * 0.16, base - h), (cx + h * 0.2, base - h * 0.98),
                  (cx + h * 0.4, base - h * 0.74), (cx + h * 0.32, base - h * 0.46),
                  (cx, base - h * 0.38)], pic.linear(["#a6ec7e", leaf]), sw=3.5)
    return group([trunk, crown,
                  circle(cx - h * 0.13, base - h * 0.78, h * 0.07, "#ffffff", None, 0, 0.35)])


def candy_pill(pic, x, y, w, h, colour, dark):
    """A pill-shaped candy button: rim below, gradient top, white inner ring, gloss."""
    fill = pic.linear([(0, colour), (1, dark)])
    r = h / 2.0
    return group([
        path(rounded_rect_d(x, y + 4, w, h, r), dark, OUTLINE, OUTLINE_W),
        path(rounded_rect_d(x, y, w, h, r), fill, OUTLINE, OUTLINE_W),
        path(rounded_rect_d(x + 7, y + 7, w - 14, h - 14, r - 7), None, "#ffffff", 3, 0.55),
        ellipse(x + w * 0.5, y + h * 0.26, w * 0.38, h * 0.13, "#ffffff", None, 0, 0.4),
    ])


# --- Main menu: pictures -------------------------------------------------------------------------

GIRL_FEET = (150, 40)  # design points where each character stands
BOY_FEET = (380, 40)
CHARACTER_SCALE = 0.85
TITLE_AT = (480, 545)
PLAY_AT = (720, 305)
MORE_FUN_AT = (720, 122)
TITLE_WORD = "Brindlewood"
TITLE_SIZE = 92
TITLE_COLOURS = (PALETTE["coral"], PALETTE["orange"], "#ffc72e", PALETTE["grassDeep"],
                 PALETTE["mint"], PALETTE["skyDeep"], PALETTE["blue"], PALETTE["violet"],
                 PALETTE["purple"], PALETTE["pink"], PALETTE["rose"])


def town_house(pic, cx, base, w, h, wall, roof):
    """A small house of the far-away town."""
    body = rect(cx - w / 2, base - h, w, h, wall, r=3, sw=3)
    top = path("M %s L %s L %s Z" % (pts([(cx - w / 2 - 6, base - h + 2)]),
                                      pts([(cx, base - h - w * 0.55)]),
                                      pts([(cx + w / 2 + 6, base - h + 2)])), roof, sw=3)
    window = rect(cx - w * 0.18, base - h * 0.7, w * 0.36, h * 0.32, "#bfeaff", r=2, sw=2)
    return group([body, top, window])


def main_menu_bg(pic):
    sky = pic.linear([(0, "#6fcdf7"), (0.55, "#bfeaff"), (1, "#eafaff")])
    items = [rect(0, 0, W, H, sky, stroke=None, sw=0)]
    # A rainbow rising behind the town.
    for i, colour in enumerate(("#ff8f8f", "#ffc46b", "#fff07a", "#9be67a", "#8fd0ff",
                                "#c3a6ff")):
        items.append(circle(560, 470, 360 - i * 16, None, colour, 16, 0.75))
    items.append(sun(pic, 80, 80, 44))
    items += [cloud(250, 200, 150), cloud(880, 250, 120, opacity=0.95),
              cloud(560, 60, 110, opacity=0.9)]
    far = pic.linear(["#b4ee8c", "#86d465"])
    items.append(path("M -10 430 Q 170 350 380 405 Q 600 460 790 380 Q 900 340 970 370 "
                      "L 970 650 L -10 650 Z", far, sw=OUTLINE_W))
    houses = ((470, 432, 40, 34, "#fff6e0", PALETTE["coral"]),
              (530, 442, 34, 30, "#ffe6f1", PALETTE["purple"]),
              (600, 436, 44, 40, "#fff3c4", PALETTE["skyDeep"]),
              (670, 420, 36, 32, "#e8fff4", PALETTE["orange"]),
              (735, 402, 40, 36, "#fff6e0", PALETTE["rose"]),
              (800, 385, 32, 28, "#ffe6f1", PALETTE["grassDeep"]))
    for cx, base, w, h, wall, roof in houses:
        items.append(town_house(pic, cx, base, w, h, wall, roof))
    items.append(round_tree(pic, 905, 400, 120, "#4fb744"))
    near = pic.linear(["#9be67a", PALETTE["grassDeep"]])
    items.append(path("M -10 500 Q 240 450 480 495 Q 720 540 970 480 L 970 650 L -10 650 Z", near,
                      sw=OUTLINE_W))
    # Soft shadows where the two characters stand.
    for feet in (GIRL_FEET, BOY_FEET):
        x, y = feet[0], H - feet[1]
        items.append(ellipse(x, y - 2, 70, 14, "#3f8f34", None, 0, 0.35))
    for i, (x, y) in enumerate(((40, 560), (560, 610), (620, 560), (880, 600), (930, 540),
                                (480, 560), (270, 620))):
        colour = (PALETTE["pink"], PALETTE["sun"], PALETTE["purple"], "#ffffff")[i % 4]
        items.append(flower(x, y, 13, colour))
    return group(items)


def title_letters():
    """(x centre, letter) of the title laid out by the font's advances, centred on 0."""
    return art.letter_centres(TITLE_WORD, TITLE_SIZE, spacing=2)


def title_word(pic):
    items = []
    for i, (x, ch) in enumerate(title_letters()):
        colour = TITLE_COLOURS[i % len(TITLE_COLOURS)]
        fill = pic.linear([(0, art.mix(colour, "#ffffff", 0.55)), (0.5, colour),
                           (1, art.mix(colour, "#000000", 0.1))])
        # Letters bob up and down a little, like a hand-drawn logo.
        lift = 6 * math.sin(i * 1.3)
        items.append(outlined_text(x, 30 + lift, ch, TITLE_SIZE, fill, ring_w=11, outline_w=21))
    return group(items)


def title_sparkle(pic):
    return sparkle(0, 0, 22, "#fff7b0", OUTLINE, 3)


def play_button(pic):
    r = 88
    tri = [(-26, -44), (48, 0), (-26, 44)]
    arrow = blob([(tri[0][0] + 4, tri[0][1] + 2), (tri[1][0] - 2, tri[1][1] - 5),
                  (tri[1][0] - 2, tri[1][1] + 5), (tri[2][0] + 4, tri[2][1] - 2),
                  (tri[2][0] - 2, tri[2][1] - 6), (tri[0][0] - 2, tri[0][1] + 6)], "#ffffff",
                 sw=5, tension=0.5)
    return group([art.round_button(pic, 0, 0, r, "#9be86f", "#3fae34"),
                  circle(0, 0, r - 18, None, "#ffffff", 4, 0.35),
                  group([arrow], translate=(6, 0))])


def play_glow(pic):
    rays = []
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 14)
        rays.append("M 0 0 L %s L %s Z" % (pts([(150 * math.cos(a0), 150 * math.sin(a0))]),
                                           pts([(150 * math.cos(a1), 150 * math.sin(a1))])))
    fill = pic.radial([(0, "#ffffff", 0.95), (0.6, "#fff3a0", 0.6), (1, "#fff3a0", 0)], user=True,
                      cx=0, cy=0, r=150)
    return path(" ".join(rays), fill, None, 0)


def play_label(pic):
    fill = pic.linear(["#fff27a", PALETTE["sun"], "#ff9a2e"])
    return outlined_text(0, 0, "PLAY", 44, fill, ring_w=8, outline_w=15, spacing=2)


MORE_FUN_W, MORE_FUN_H = 236, 82


def more_fun_button(pic):
    w, h = MORE_FUN_W, MORE_FUN_H
    label = outlined_text(w / 2 + 22, h / 2 + 12, "More Fun", 32, "#ffffff", ring=OUTLINE,
                          ring_w=6, outline_w=6, spacing=1)
    return group([candy_pill(pic, 0, 0, w, h, "#d0b4ff", PALETTE["violet"]),
                  star(42, h / 2, 22, 10, PALETTE["sun"], sw=3), label])


# --- Level map: pictures -------------------------------------------------------------------------

# Badge centres of the ten levels (design points): five along the bottom from left to right, up at
# the right, five along the top from right to left. The bottom right corner is kept free for the
# home and sound buttons (780, 60) and (900, 60).
LEVEL_SPOTS = [(100, 128), (280, 112), (470, 126), (660, 112), (860, 148),
               (860, 402), (670, 394), (480, 402), (290, 394), (100, 402)]
BADGE_R = 40
STREET_Y = 310  # design y of the middle of the street the car drives along
BADGE_COLOURS = (("#ff9fa8", "#ff5f6f"), ("#ffc27a", "#ff8c2e"), ("#ffe27a", "#f5b800"),
                 ("#9be86f", "#4fbf3c"), ("#8ff0d4", "#2fc29c"), ("#9fe2ff", "#3fa2e6"),
                 ("#9fbcff", "#4a6ce0"), ("#d0b4ff", "#8c6be0"), ("#ffb3d6", "#ff6fae"),
                 ("#ff9fc8", "#e8457f"))
MAP_TREES = [(190, 500), (375, 505), (565, 500), (760, 505), (195, 236), (385, 240),
             (575, 236), (765, 240)]  # (x, foot) in the map drawing (y down)
MAP_CLOUDS = [(160, 50, 120), (520, 40, 100), (720, 70, 90)]


def _sign(pic, cx, y, colour, icon):
    """A round sign on a building's front with its icon."""
    return group([circle(cx, y, 17, "#ffffff", sw=3), icon])


def _dress_icon(cx, cy, colour):
    return blob([(cx - 5, cy - 10), (cx + 5, cy - 10), (cx + 7, cy - 3), (cx + 12, cy + 10),
                 (cx - 12, cy + 10), (cx - 7, cy - 3)], colour, sw=2, tension=0.6)


def _lipstick_icon(cx, cy):
    return group([rect(cx - 6, cy, 12, 11, PALETTE["sun"], r=2, sw=2),
                  path("M %s L %s L %s L %s Z" % (pts([(cx - 5, cy)]), pts([(cx - 5, cy - 8)]),
                                                  pts([(cx + 5, cy - 13)]), pts([(cx + 5, cy)])),
                       PALETTE["rose"], sw=2)])


def _scissors_icon(cx, cy):
    return group([line_(cx - 9, cy - 10, cx + 8, cy + 6), line_(cx + 9, cy - 10, cx - 8, cy + 6),
                  circle(cx - 9, cy + 8, 4.5, "#ffffff", sw=2.5),
                  circle(cx + 9, cy + 8, 4.5, "#ffffff", sw=2.5)])


def line_(x0, y0, x1, y1, colour=OUTLINE, w=3):
    return path("M %s L %s" % (pts([(x0, y0)]), pts([(x1, y1)])), None, colour, w)


def _book_icon(cx, cy):
    return group([path("M %s L %s L %s L %s Z" % (pts([(cx, cy - 7)]), pts([(cx - 13, cy - 10)]),
                                                  pts([(cx - 13, cy + 8)]), pts([(cx, cy + 11)])),
                       PALETTE["skyDeep"], sw=2),
                  path("M %s L %s L %s L %s Z" % (pts([(cx, cy - 7)]), pts([(cx + 13, cy - 10)]),
                                                  pts([(cx + 13, cy + 8)]), pts([(cx, cy + 11)])),
                       PALETTE["blue"], sw=2)])


def _bubbles_icon(cx, cy):
    return group([circle(cx - 5, cy + 3, 7, "#bfeaff", sw=2), circle(cx + 6, cy - 4, 5, "#dff4ff",
                                                                   sw=2),
                  circle(cx + 5, cy + 7, 3.5, "#ffffff", sw=1.5)])


def _bag_icon(cx, cy):
    return group([curve([(cx - 5, cy - 4), (cx, cy - 13), (cx + 5, cy - 4)], sw=2.5),
                  rect(cx - 10, cy - 5, 20, 16, PALETTE["coral"], r=3, sw=2)])


def _cup_icon(cx, cy):
    return group([curve([(cx + 7, cy - 3), (cx + 13, cy), (cx + 7, cy + 5)], sw=2.5),
                  path("M %s L %s L %s L %s Z" % (pts([(cx - 9, cy - 6)]), pts([(cx + 8, cy - 6)]),
                                                  pts([(cx + 6, cy + 9)]), pts([(cx - 7, cy + 9)])),
                       PALETTE["coral"], sw=2)])


def building(pic, level, cx, base):
    """The place of one level, standing on (cx, base) of the map drawing (y down)."""
    w, h = 116, 80
    walls = ("#fff6e0", "#ffe6f1", "#fff3c4", "#e8fff4", "#ffe6f1", "#f1e8ff", "#fff6e0",
             "#e6f6ff", "#fff3c4", "#ffe6f1")
    roofs = (PALETTE["coral"], PALETTE["pink"], PALETTE["skyDeep"], PALETTE["mint"],
             PALETTE["rose"], PALETTE["purple"], PALETTE["orange"], PALETTE["blue"],
             PALETTE["grassDeep"], PALETTE["violet"])
    wall, roof = walls[level], roofs[level]
    top = base - h
    items = []
    if level == 2:  # the high school: wider, with a clock tower and a flag
        items.append(rect(cx - 16, top - 30, 32, 34, wall, r=3, sw=3))
        items.append(path("M %s L %s L %s Z" % (pts([(cx - 22, top - 28)]), pts([(cx, top - 52)]),
                                                pts([(cx + 22, top - 28)])), roof, sw=3))
        items.append(circle(cx, top - 13, 9, "#ffffff", sw=2.5))
        items.append(line_(cx, top - 13, cx, top - 19, OUTLINE, 2))
        items.append(line_(cx, top - 13, cx + 5, top - 13, OUTLINE, 2))
    body = rect(cx - w / 2, top, w, h, wall, r=5, sw=3.5)
    if level in (8, 9):  # a shop and a cinema: a flat roof with an awning or a marquee
        roof_shape = rect(cx - w / 2 - 6, top - 18, w + 12, 22, roof, r=6, sw=3.5)
    else:
        roof_shape = path("M %s L %s L %s Z" % (pts([(cx - w / 2 - 10, top + 4)]),
                                                pts([(cx, top - 38)]),
                                                pts([(cx + w / 2 + 10, top + 4)])), roof, sw=3.5)
    items += [body, roof_shape]
    for wx in (cx - 42, cx + 24):
        items.append(rect(wx, top + 14, 18, 20, "#bfeaff", r=3, sw=2.5))
        items.append(line_(wx + 9, top + 14, wx + 9, top + 34, OUTLINE, 1.5))
    if level == 8:
        for i in range(6):
            colour = ("#ffffff", PALETTE["coral"])[i % 2]
            x0 = cx - w / 2 - 6 + i * (w + 12) / 6
            items.append(path("M %s L %s L %s Q %s %s Z"
                              % (pts([(x0, top + 4)]), pts([(x0 + (w + 12) / 6, top + 4)]),
                                 pts([(x0 + (w + 12) / 6, top + 14)]),
                                 pts([(x0 + (w + 12) / 12, top + 22)]),
                                 pts([(x0, top + 14)])), colour, sw=2))
    if level == 9:
        for i in range(7):
            items.append(circle(cx - 48 + i * 16, top - 7, 3.5, PALETTE["sun"], sw=1.5))
    sign_y = top - 12 if level not in (8, 9) else top + 30
    sign_x = cx if level not in (8, 9) else cx
    icons = {
        0: heart(sign_x, sign_y + 1, 8, PALETTE["red"], sw=2),
        1: _dress_icon(sign_x, sign_y, PALETTE["pink"]),
        2: star(sign_x, sign_y + 1, 11, 5, PALETTE["sun"], sw=2),
        3: flower(sign_x, sign_y, 12, PALETTE["pink"], sw=1.5),
        4: _lipstick_icon(sign_x, sign_y),
        5: _scissors_icon(sign_x, sign_y),
        6: _book_icon(sign_x, sign_y),
        7: _bubbles_icon(sign_x, sign_y),
        8: _bag_icon(sign_x, sign_y + 2),
        9: heart(sign_x, sign_y + 1, 8, PALETTE["rose"], sw=2),
    }
    if level in (8, 9):
        items.append(_sign(pic, sign_x, sign_y, wall, icons[level]))
    else:
        items.append(_sign(pic, sign_x, sign_y, wall, icons[level]))
    if level == 0:
        items.append(_cup_icon(cx + 31, top + 26))
    return group(items)


def map_picture(pic):
    """The town: grass, the footpath from level to level, the street, the places, a pond."""
    grass = pic.linear([(0, "#b8f08f"), (1, "#7fd05c")])
    sky = pic.linear([(0, "#8fd8fb"), (1, "#d8f3ff")])
    items = [rect(0, 0, W, H, grass, stroke=None, sw=0),
             path("M 0 0 L 960 0 L 960 92 Q 720 120 480 96 Q 240 74 0 104 Z", sky, None, 0)]
    items.append(path("M -10 104 Q 240 74 480 96 Q 720 120 970 92", None, OUTLINE, OUTLINE_W))
    # Lighter meadow patches.
    for x, y, rx, ry in ((200, 520, 150, 40), (700, 560, 180, 40), (420, 190, 170, 34)):
        items.append(ellipse(x, y, rx, ry, "#c9f7a6", None, 0, 0.6))
    # The footpath joining the ten places in order.
    spots = [design(p) for p in LEVEL_SPOTS]
    d = art.smooth_d(spots, closed=False, tension=0.8)
    items.append(path(d, None, "#c99a6a", 34))
    items.append(path(d, None, "#f3d9a8", 26))
    items.append(path(d, None, "#ffffff", 4, 0.7, stroke_dasharray="10 14"))
    # The street across the town, for the car.
    sy = H - STREET_Y
    items.append(rect(-10, sy - 28, W + 20, 56, "#8a94a6", stroke=OUTLINE, sw=OUTLINE_W))
    items.append(rect(-10, sy - 28, W + 20, 8, "#b6bfcc", stroke=None, sw=0))
    crossing = design(LEVEL_SPOTS[4])[0]  # where the footpath crosses from level 5 to 6
    for x in range(10, W, 70):
        if abs(x + 19 - crossing) > 60:
            items.append(rect(x, sy - 3, 38, 6, "#ffffff", r=3, stroke=None, sw=0))
    for i in range(5):
        items.append(rect(crossing - 40, sy - 22 + i * 9.5, 80, 5, "#ffffff", r=2, stroke=None,
                          sw=0, opacity=0.9))
    # A pond in the meadow.
    items.append(ellipse(560, 598, 60, 22, pic.linear(["#9fe2ff", PALETTE["skyDeep"]]), sw=3.5))
    items.append(ellipse(546, 591, 24, 6, "#ffffff", None, 0, 0.5))
    for level, spot in enumerate(LEVEL_SPOTS):
        x, y = design(spot)
        items.append(building(pic, level, x, y - 18))
    for i, (x, y) in enumerate(((30, 600), (230, 615), (370, 600), (600, 622), (700, 610),
                                (330, 470), (600, 470), (930, 470), (20, 250), (940, 250))):
        colour = (PALETTE["pink"], PALETTE["sun"], PALETTE["purple"], "#ffffff")[i % 4]
        items.append(flower(x, y, 11, colour))
    return group(items)


def map_tree(pic):
    return round_tree(pic, 0, 0, 96, "#58c04a")


def map_cloud(pic):
    return cloud(0, 0, 110)


def badge(level):
    def draw(pic):
        colour, dark = BADGE_COLOURS[level]
        fill = pic.linear(["#fff8b0", PALETTE["sun"], "#ffa42e"])
        number = outlined_text(0, 17, str(level + 1), 46, "#ffffff", ring=OUTLINE, ring_w=7,
                               outline_w=7)
        return group([art.round_button(pic, 0, 0, BADGE_R, colour, dark),
                      circle(0, 0, BADGE_R + 7, None, fill, 5, 0.9), number])
    return draw


def car_body(pic):
    body = pic.linear(["#ff9fa8", "#ff5f6f"])
    return group([
        blob([(-70, 14), (-72, -6), (-58, -18), (-34, -22), (-18, -48), (30, -48), (46, -22),
              (68, -16), (74, 6), (70, 16)], body, tension=0.6),
        path("M -12 -42 L 24 -42 L 36 -22 L -28 -22 Z", "#bfeaff", sw=3),
        line_(8, -42, 8, -22, OUTLINE, 3),
        ellipse(66, -6, 6, 5, PALETTE["sun"], sw=2),
        rect(-74, 2, 12, 8, PALETTE["grey"], r=3, sw=2),
        ellipse(-8, -34, 10, 4, "#ffffff", None, 0, 0.6),
        line_(-36, -8, 40, -8, OUTLINE, 2),
    ])


def car_wheel(pic):
    return group([circle(0, 0, 17, "#4a4a5a", sw=3.5), circle(0, 0, 8, PALETTE["grey"], sw=2.5),
                  line_(0, -7, 0, 7, OUTLINE, 2), line_(-7, 0, 7, 0, OUTLINE, 2)])


GARLAND = [40 + i * 80 for i in range(12)]  # x of each bulb along the string


def garland_y(x):
    """Where a bulb hangs on the festival string across the sky (drawing y, y down): the string
    sags between its three spans."""
    return 34 + 20 * math.sin(math.pi * ((x % 320) / 320.0))


def garland_string(pic):
    items = []
    for x0 in (0, 320, 640):
        p = [(x0 + t * 320 / 8.0, garland_y(x0 + t * 320 / 8.0) - 12) for t in range(9)]
        items.append(curve(p, sw=2.5))
    return group(items)


def bulb(colour):
    def draw(pic):
        return group([rect(-4, -14, 8, 6, PALETTE["grey"], r=1.5, sw=1.5),
                      ellipse(0, 0, 8, 10, colour, sw=2.5),
                      ellipse(-2.5, -3, 2.5, 3.5, "#ffffff", None, 0, 0.7)])
    return draw


def bulb_glow(pic):
    fill = pic.radial([(0, "#ffffff", 0.95), (0.4, "#fff6a0", 0.6), (1, "#fff6a0", 0)])
    return circle(0, 0, 26, fill, None, 0)


BULB_COLOURS = (PALETTE["red"], PALETTE["sun"], PALETTE["grass"], PALETTE["blue"],
                PALETTE["pink"], PALETTE["orange"])


# --- Level-complete board: pictures --------------------------------------------------------------

BOARD_W, BOARD_H = 560, 440  # the board picture; the panel fills the lower 380 points
BOARD_AT = (480, 300)        # design centre of the board when it is in
BOARD_AWAY = (480, 1000)     # above the screen: its pose before "enter"
STAR_ONE = (280, 304)        # board space (y up): one earned star, or the two
STAR_TWO = ((205, 298), (355, 298))
LEVEL_WORD_BASELINE = 226
LEVEL_NO_AT = (280, 146)
BOARD_BUTTONS = {"home": (130, 30), "refresh": (280, 22), "next": (430, 30)}


def board(pic):
    panel_top = BOARD_H - 380
    wood = pic.linear([(0, "#fff9ec"), (1, "#ffe7c2")])
    frame = pic.linear([(0, "#ffb3c8"), (1, "#ff7f9f")])
    ribbon = pic.linear(["#ffd86b", "#ffa42e"])
    cx = BOARD_W / 2
    items = [
        path(rounded_rect_d(6, panel_top + 6, BOARD_W - 12, 370, 44), "#e36d8a", OUTLINE,
             OUTLINE_W),
        path(rounded_rect_d(6, panel_top, BOARD_W - 12, 370, 44), frame, OUTLINE, OUTLINE_W),
        path(rounded_rect_d(28, panel_top + 22, BOARD_W - 56, 326, 30), wood, OUTLINE,
             OUTLINE_THIN),
        path(rounded_rect_d(36, panel_top + 30, BOARD_W - 72, 310, 24), None, "#ffffff", 3, 0.8),
    ]
    for x, y in ((18, panel_top + 60), (BOARD_W - 18, panel_top + 60), (18, panel_top + 300),
                 (BOARD_W - 18, panel_top + 300)):
        items.append(circle(x, y, 5, "#ffffff", None, 0, 0.9))
    items.append(outlined_text(cx, BOARD_H - LEVEL_WORD_BASELINE, "LEVEL", 34, PALETTE["skyDeep"], ring_w=6,
                               outline_w=12, spacing=3))
    # The ribbon across the top with its two tails.
    for s in (-1, 1):
        x0 = cx + s * 170
        items.append(path("M %s L %s L %s L %s Z"
                          % (pts([(x0, 38)]), pts([(x0 + s * 64, 34)]), pts([(x0 + s * 46, 60)]),
                             pts([(x0 + s * 64, 86)])), "#f08a1f", OUTLINE, 3.5))
    items.append(path("M %s Q %s %s L %s Q %s %s Z"
                      % (pts([(cx - 190, 22)]), pts([(cx, 2)]), pts([(cx + 190, 22)]),
                         pts([(cx + 190, 78)]), pts([(cx, 58)]), pts([(cx - 190, 78)])),
                      ribbon, OUTLINE, OUTLINE_W))
    items.append(outlined_text(cx, 56, "Well Done!", 38, "#ffffff", ring=PALETTE["rose"],
                               ring_w=5, outline_w=11, spacing=1))
    return group(items)


def earned_star(pic):
    fill = pic.radial(["#fff6a0", PALETTE["sun"], "#ffae2e"], cx=0.45, cy=0.4, r=0.6)
    return group([star(0, 0, 48, 23, fill, sw=4.5),
                  ellipse(-12, -16, 9, 5, "#ffffff", None, 0, 0.7)])


def refresh_button(pic):
    d = "M 62 38 Q 56 24 42 24 Q 24 24 24 45 Q 24 66 45 66 Q 58 66 64 56"
    head = path("M 70 24 L 68 44 L 50 38 Z", "#ffffff", OUTLINE, 3)
    return group([art.round_button(pic, 45, 45, 40, "#9fe2ff", "#3fa2e6"),
                  outlined_stroke(d, 8, "#ffffff", 3), head])


# --- The catalogue -------------------------------------------------------------------------------

# name as the game asks for it -> (search-path folder, draw, fixed view or None)
PICTURES = {
    "MainMenu/bg.png": ("misc", main_menu_bg, (0, 0, W, H)),
    "MainMenu/title.png": ("misc", title_word, None),
    "MainMenu/titleSparkle.png": ("misc", title_sparkle, None),
    "MainMenu/play.png": ("misc", play_button, None),
    "MainMenu/playGlow.png": ("misc", play_glow, (-150, -150, 300, 300)),
    "MainMenu/playLabel.png": ("misc", play_label, None),
    "MainMenu/moreFun.png": ("misc", more_fun_button, None),
    "Selection/map.png": ("misc", map_picture, (0, 0, W, H)),
    "Selection/tree.png": ("misc", map_tree, None),
    "Selection/cloud.png": ("misc", map_cloud, None),
    "Selection/carBody.png": ("misc", car_body, None),
    "Selection/carWheel.png": ("misc", car_wheel, None),
    "Selection/garland.png": ("misc", garland_string, (0, 0, W, 140)),
    "Selection/glow.png": ("misc", bulb_glow, None),
    "LevelUp/board.png": ("starsPop", board, (0, 0, BOARD_W, BOARD_H)),
    "LevelUp/star.png": ("starsPop", earned_star, None),
    "LevelUp/refresh.png": ("starsPop", refresh_button, (0, 0, 90, 90)),
}
for _level in range(10):
    PICTURES["Selection/badge%d.png" % (_level + 1)] = ("misc", badge(_level), None)
for _i, _colour in enumerate(BULB_COLOURS):
    PICTURES["Selection/bulb%d.png" % (_i + 1)] = ("misc", bulb(_colour), None)


def view_of(name):
    folder, draw, view = PICTURES[name]
    return art.cut(name, draw, view)[1]


def anchor_of(name, point=(0, 0)):
    """The anchor that puts a point of the picture's drawing space (y down) on the node's
    position."""
    x, y, w, h = view_of(name)
    return ((point[0] - x) / w, 1 - (point[1] - y) / h)


def build_pictures(assets_root):
    return art.render_table(assets_root, PICTURES)


# --- Main menu: scenes ---------------------------------------------------------------------------


def main_menu():
    """The title screen's layout. Each part is another file nested here; the game runs that
    file's timeline on it. This file's own timeline has nothing to play: the game holds it at
    frame 0."""
    root = node("Root", size=(W, H))
    root.add(sprite("bg", "MainMenu/bg.png", position=(W / 2, H / 2)))
    root.add(instance("Character", "MainMenuCharacter.csb", position=(0, 0)))
    root.add(instance("Title", "MainTitle.csb", position=TITLE_AT))
    root.add(instance("Play", "MainPlay.csb", position=PLAY_AT))
    root.add(instance("moreFun", "MoreFun.csb", position=MORE_FUN_AT))
    return root, Timeline(duration=0)


TITLE_BOX = (700, 170)


def main_title():
    """"TitleCome" drops the word in from above the screen with a bounce; "TitleAni" (looping)
    lets it float and its sparkles twinkle. Frame 0 holds the word out of view."""
    w, h = TITLE_BOX
    root = node("Title", size=(w, h), anchor=(0.5, 0.5))
    rest = (w / 2, h / 2)
    away = (w / 2, h / 2 + 460)
    root.add(sprite("TitleWord", "MainMenu/title.png", position=away,
                    anchor=anchor_of("MainMenu/title.png", (0, 0))))
    sparkles = [("TitleSparkle1", (40, 120), 1.0), ("TitleSparkle2", (650, 132), 0.8),
                ("TitleSparkle3", (600, 24), 0.7), ("TitleSparkle4", (96, 20), 0.6)]
    for name, at, _ in sparkles:
        root.add(sprite(name, "MainMenu/titleSparkle.png", position=at, scale=0.01, opacity=0))
    tl = Timeline(duration=200)
    tl.animation("TitleCome", 0, 60)
    tl.animation("TitleAni", 70, 190)
    tl.keys("TitleWord", "position", [(0, away, "bounceOut"), (50, rest), (70, rest, "sineInOut"),
                                      (130, (rest[0], rest[1] + 8), "sineInOut"), (190, rest)])
    tl.keys("TitleWord", "scale", [(0, (1, 1)), (50, (1, 1), "backOut"), (56, (1.04, 0.96),
                                                                           "sineInOut"),
                                   (60, (1, 1)), (70, (1, 1), "sineInOut"),
                                   (130, (1.02, 1.02), "sineInOut"), (190, (1, 1))])
    for i, (name, _, s) in enumerate(sparkles):
        f = 70 + 26 * i
        tl.keys(name, "scale", [(0, (0.01, 0.01)), (f, (0.01, 0.01), "backOut"),
                                (f + 12, (s, s), "sineInOut"), (f + 30, (0.01, 0.01)),
                                (190, (0.01, 0.01))])
        tl.keys(name, "opacity", [(0, 0), (f, 0), (f + 6, 255), (f + 24, 255), (f + 30, 0),
                                  (190, 0)])
        tl.keys(name, "rotation", [(0, 0), (f, 0), (f + 30, 90), (190, 90)])
    return root, tl


PLAY_BOX = (220, 250)


def main_play():
    """The big play button: it breathes and its glow turns ("playAni", looping)."""
    w, h = PLAY_BOX
    root = node("Play", size=(w, h), anchor=(0.5, 0.5))
    centre = (w / 2, h / 2 + 16)
    root.add(sprite("PlayGlow", "MainMenu/playGlow.png", position=centre, opacity=200))
    root.add(sprite("PlayButton", "MainMenu/play.png", position=centre,
                    anchor=anchor_of("MainMenu/play.png")))
    label_at = (w / 2, 22)
    root.add(sprite("PlayLabel", "MainMenu/playLabel.png", position=label_at))
    tl = Timeline(duration=120)
    tl.animation("playAni", 0, 120)
    tl.keys("PlayButton", "scale", [(0, (1, 1), "sineInOut"), (30, (1.08, 1.08), "sineInOut"),
                                    (60, (1, 1), "sineInOut"), (90, (1.08, 1.08), "sineInOut"),
                                    (120, (1, 1))])
    # The rays repeat every 30 degrees, so a turn of 30 per lap loops without a seam.
    tl.keys("PlayGlow", "rotation", [(0, 0), (120, 30)])
    tl.keys("PlayLabel", "position", [(0, label_at, "sineInOut"),
                                      (60, (label_at[0], label_at[1] - 5), "sineInOut"),
                                      (120, label_at)])
    return root, tl


def more_fun():
    """The more-fun button wiggles now and then ("moreAni", looping)."""
    w, h = MORE_FUN_W + 10, MORE_FUN_H + 14
    root = node("moreFun", size=(w, h), anchor=(0.5, 0.5))
    centre = (w / 2, h / 2)
    root.add(sprite("MoreFunButton", "MainMenu/moreFun.png", position=centre))
    tl = Timeline(duration=150)
    tl.animation("moreAni", 0, 150)
    tl.keys("MoreFunButton", "rotation", [(0, 0, "sineInOut"), (10, -5, "sineInOut"),
                                          (20, 5, "sineInOut"), (30, -4, "sineInOut"),
                                          (40, 3, "sineInOut"), (50, 0), (150, 0)])
    tl.keys("MoreFunButton", "scale", [(0, (1, 1), "sineInOut"), (25, (1.06, 1.06), "sineInOut"),
                                       (50, (1, 1)), (150, (1, 1))])
    return root, tl


# The two characters share one file, so the bones both have are renamed where this file's
# timeline drives them (a track drives the first node of its name); the bones on the eye paths
# keep the names the game looks up.
CHARACTER_TRACKED = ("EyesClosed", "Mouth", "RightArmBone1", "RightArmBone2", "LeftArmBone1",
                     "LeftArmBone2")


def _character_main(stem, main_name, prefix, feet):
    tree = characters.build_tree(stem, main_name=main_name)
    main = tree.children[0]
    for n in main.walk():
        if n.name in CHARACTER_TRACKED:
            n.name = prefix + n.name
    main.props["position"] = feet
    main.props["scale"] = (CHARACTER_SCALE, CHARACTER_SCALE)
    return main


BREATH = (0, 100)   # fits the 2 s the menu waits after starting it
COMMON = (110, 250)  # fits the 2.5 s the menu waits after starting it


def main_menu_character():
    """The girl ("GirlMain") and the boy ("Main") side by side under "JointMain". "BreathAni":
    both breathe in and out. "CommonAni": both blink, the girl waves and smiles, the boy sways
    and smiles. Every animation starts and ends in the rest pose and no track touches an eye."""
    root = node("Character", size=(W, H))
    joint = root.add(node("JointMain"))
    joint.add(_character_main("Character2", "GirlMain", "Girl", GIRL_FEET))
    joint.add(_character_main("Character1", "Main", "Boy", BOY_FEET))
    s = CHARACTER_SCALE
    tl = Timeline(duration=COMMON[1])
    tl.animation("BreathAni", *BREATH)
    tl.animation("CommonAni", *COMMON)
    b0, b1 = BREATH
    for name, delay in (("GirlMain", 0), ("Main", 8)):
        mid = (b0 + b1) // 2 + delay // 2
        tl.keys(name, "scale", [(b0, (s, s)), (b0 + delay, (s, s), "sineInOut"),
                                (mid, (s * 1.015, s * 1.03), "sineInOut"), (b1, (s, s))])
    c0, c1 = COMMON
    for prefix, blink in (("Girl", c0 + 12), ("Boy", c0 + 20)):
        tl.keys(prefix + "EyesClosed", "visible", [(0, False), (blink, True), (blink + 7, False)])
    up, down = c0 + 28, c1 - 34
    tl.keys("GirlRightArmBone1", "rotation", [(c0 + 8, 0, "backOut"), (up, 120),
                                              (down, 120, "sineInOut"), (down + 24, 0)])
    tl.keys("GirlRightArmBone2", "rotation",
            characters.wave_keys(c0 + 8, up, down, step=14, swing=24, margin=8))
    tl.keys("Main", "rotation", [(c0 + 20, 0, "sineInOut"), (c0 + 55, 3, "sineInOut"),
                                 (c0 + 95, -3, "sineInOut"), (c1 - 10, 0)])
    for prefix, stem, at in (("Girl", "Character2", up), ("Boy", "Character1", c0 + 40)):
        tl.keys(prefix + "Mouth", "image", [(0, characters.picture_name(stem, "Mouth")),
                                            (at, characters.picture_name(stem, "MouthOpen")),
                                            (c1 - 16, characters.picture_name(stem, "Mouth"))])
    return root, tl


# --- Level map: scenes ---------------------------------------------------------------------------


def selection_scene(missing_buttons=()):
    """The town map. "bg" holds the map picture, the trees and clouds this file's "TreeAni"
    sways and drifts, and three nested files the game animates: "light" (the festival lights),
    "CarBg" (the car on the street) and "ButtonBg" (the ten level badges). Over them lie the hint
    hand "HandPointer" (pointing at level 1) and the ten touch areas "btn1" .. "btn10" on the
    badges."""
    root = node("Root", size=(W, H))
    bg = root.add(node("bg", size=(W, H), position=(W / 2, H / 2), anchor=(0.5, 0.5)))
    bg.add(sprite("Map", "Selection/map.png", position=(W / 2, H / 2)))
    clouds = []
    for i, (x, y, w) in enumerate(MAP_CLOUDS):
        name = "Cloud%d" % (i + 1)
        at = design((x, y))
        clouds.append((name, at))
        bg.add(sprite(name, "Selection/cloud.png", position=at, scale=w / 110.0, opacity=235))
    bg.add(instance("light", "SelectionLight.csb", position=(0, 0)))
    trees = []
    tree_anchor = anchor_of("Selection/tree.png")
    for i, (x, base) in enumerate(MAP_TREES):
        name = "Tree%d" % (i + 1)
        trees.append(name)
        bg.add(sprite(name, "Selection/tree.png", position=design((x, base)), anchor=tree_anchor,
                      scale=0.75 if base < 300 else 0.9))
    bg.add(instance("CarBg", "SelectionCarAni.csb", position=(0, 0)))
    bg.add(instance("ButtonBg", "SelectionBtnAni.csb", position=(0, 0)))
    first = LEVEL_SPOTS[0]
    root.add(instance("HandPointer", "HandAni1.csb", position=(first[0] + 24, first[1] - 22)))
    for i, at in enumerate(LEVEL_SPOTS):
        if i + 1 in missing_buttons:
            continue
        root.add(widget("btn%d" % (i + 1), (2 * BADGE_R + 14, 2 * BADGE_R + 14), position=at))
    tl = Timeline(duration=240)
    tl.animation("TreeAni", 0, 240)
    for i, name in enumerate(trees):
        lean = 3 if i % 2 == 0 else -3
        tl.keys(name, "rotation", [(0, 0, "sineInOut"), (60, lean, "sineInOut"), (120, 0,
                                                                                "sineInOut"),
                                   (180, -lean, "sineInOut"), (240, 0)])
    for i, (name, at) in enumerate(clouds):
        drift = 30 if i % 2 == 0 else -24
        tl.keys(name, "position", [(0, at, "sineInOut"), (120, (at[0] + drift, at[1]),
                                                          "sineInOut"), (240, at)])
    return root, tl


def selection_buttons():
    """The ten level badges: "ButtonComing" pops them in one after another (frame 0 holds them
    hidden); "ButtonAni" (looping) lets them pulse in a wave."""
    root = node("ButtonBg", size=(W, H))
    for i, at in enumerate(LEVEL_SPOTS):
        root.add(sprite("Badge%d" % (i + 1), "Selection/badge%d.png" % (i + 1), position=at,
                        scale=0.01))
    tl = Timeline(duration=230)
    tl.animation("ButtonComing", 0, 80)
    tl.animation("ButtonAni", 110, 230)
    for i in range(len(LEVEL_SPOTS)):
        name = "Badge%d" % (i + 1)
        f = 6 * i
        p = 110 + 8 * i
        tl.keys(name, "scale", [(0, (0.01, 0.01)), (f, (0.01, 0.01), "backOut"),
                                (f + 20, (1, 1)), (110, (1, 1)), (p, (1, 1), "sineInOut"),
                                (p + 15, (1.1, 1.1), "sineInOut"), (p + 30, (1, 1)),
                                (230, (1, 1))])
        tl.keys(name, "rotation", [(0, -30), (f, -30, "backOut"), (f + 20, 0)])
    return root, tl


CAR_LAP = 480  # 8 s from off the left edge to off the right edge


def selection_car():
    """The car driving along the street, its wheels turning ("CarMove", looping)."""
    root = node("CarBg", size=(W, H))
    start, end = (-110, STREET_Y - 16), (W + 110, STREET_Y - 16)
    car = root.add(node("Car", position=start, size=(150, 80), anchor=(0.5, 0), scale=0.85))
    body_at = (75, 42)
    car.add(sprite("CarBody", "Selection/carBody.png", position=body_at,
                   anchor=anchor_of("Selection/carBody.png")))
    car.add(sprite("WheelBack", "Selection/carWheel.png", position=(32, 16)))
    car.add(sprite("WheelFront", "Selection/carWheel.png", position=(122, 16)))
    tl = Timeline(duration=CAR_LAP)
    tl.animation("CarMove", 0, CAR_LAP)
    tl.keys("Car", "position", [(0, start), (CAR_LAP, end)])
    for name in ("WheelBack", "WheelFront"):
        tl.keys(name, "rotation", [(0, 0), (CAR_LAP, 360 * 12)])
    bob = [(f, (body_at[0], body_at[1] + (2 if (f // 15) % 2 else 0)), "sineInOut")
           for f in range(0, CAR_LAP + 1, 15)]
    tl.keys("CarBody", "position", bob)
    return root, tl


def selection_light():
    """The festival lights strung across the top of the map; "lightAni" (looping) makes them
    twinkle, every other bulb in turn."""
    root = node("light", size=(W, H))
    root.add(sprite("String", "Selection/garland.png", position=design((W / 2, 70)),
                    anchor=(0.5, 0.5)))
    glows = []
    for i, x in enumerate(GARLAND):
        y = garland_y(x)
        at = design((x, y))
        glow = "Glow%d" % (i + 1)
        glows.append(glow)
        root.add(sprite(glow, "Selection/glow.png", position=at, opacity=0))
        root.add(sprite("Bulb%d" % (i + 1), "Selection/bulb%d.png" % (i % len(BULB_COLOURS) + 1),
                        position=at))
    tl = Timeline(duration=120)
    tl.animation("lightAni", 0, 120)
    for i, glow in enumerate(glows):
        on, off = (0, 60) if i % 2 == 0 else (60, 120)
        keys = [(0, 255 if on == 0 else 0)]
        if on == 0:
            keys += [(50, 255), (60, 0), (110, 0), (120, 255)]
        else:
            keys += [(50, 0), (60, 255), (110, 255), (120, 0)]
        tl.keys(glow, "opacity", keys)
    return root, tl


# --- Level-complete board: scenes ----------------------------------------------------------------


def level_up_menu():
    """The level-complete board. Frame 0 holds it above the screen (a star-burst overlay never
    plays "enter", so it never shows); "enter" drops it in and dims the level behind it; "star1"
    and "star2" pop in one or two stars. The game starts the glitter particles."""
    root = node("Root", size=(W, H))
    root.add(sprite("Shade", "black.png", position=(W / 2, H / 2), scale=(9.8, 10.2), opacity=0))
    bg = root.add(sprite("bg", "LevelUp/board.png", position=BOARD_AWAY))
    bg.add(particle("particleStar1", "particles/levelStar.plist", position=STAR_ONE,
                    autoStart=False))
    bg.add(particle("particleStar2", "particles/levelStar.plist", position=STAR_TWO[1],
                    autoStart=False))
    bg.add(particle("particleStar3", "particles/levelStar.plist", position=LEVEL_NO_AT,
                    autoStart=False))
    bg.add(sprite("Star1", "LevelUp/star.png", position=STAR_ONE, scale=0.01))
    bg.add(sprite("Star2", "LevelUp/star.png", position=STAR_TWO[1], scale=0.01))
    bg.add(sprite("levelNo", "levelupNumebrs/1.png", position=LEVEL_NO_AT))
    bg.add(sprite("home", "home.png", position=BOARD_BUTTONS["home"]))
    bg.add(sprite("refresh", "LevelUp/refresh.png", position=BOARD_BUTTONS["refresh"]))
    bg.add(sprite("next", "next.png", position=BOARD_BUTTONS["next"]))

    tl = Timeline(duration=160)
    tl.animation("enter", 0, 50)
    tl.animation("star1", 60, 100)
    tl.animation("star2", 110, 160)
    tl.keys("bg", "position", [(0, BOARD_AWAY, "bounceOut"), (44, BOARD_AT)])
    tl.keys("Shade", "opacity", [(0, 0), (24, 150)])
    # One star lands in the middle; two land left and right.
    tl.keys("Star1", "position", [(0, STAR_ONE, "constant"), (110, STAR_TWO[0])])
    tl.keys("particleStar1", "position", [(0, STAR_ONE, "constant"), (110, STAR_TWO[0])])
    tl.keys("Star1", "scale", [(0, (0.01, 0.01)), (60, (0.01, 0.01), "backOut"),
                               (76, (1.15, 1.15), "sineInOut"), (86, (1, 1), "constant"),
                               (110, (0.01, 0.01), "backOut"), (126, (1.15, 1.15), "sineInOut"),
                               (136, (1, 1))])
    tl.keys("Star1", "rotation", [(0, -40), (60, -40, "backOut"), (80, 0, "constant"),
                                  (110, -40, "backOut"), (130, 0)])
    tl.keys("Star2", "scale", [(0, (0.01, 0.01)), (118, (0.01, 0.01), "backOut"),
                               (134, (1.15, 1.15), "sineInOut"), (144, (1, 1))])
    tl.keys("Star2", "rotation", [(0, 40), (118, 40, "backOut"), (138, 0)])
    return root, tl


COMPLETION_STARS = [(200, 470), (760, 470), (480, 540), (300, 250), (660, 250)]


def completion_effect():
    """Five star bursts over the level, started one after another by the game."""
    root = node("Root", size=(W, H))
    for i, at in enumerate(COMPLETION_STARS):
        root.add(particle("Star%d" % (i + 1), "particles/star%d.plist" % (i + 1), position=at,
                          autoStart=False))
    return root, Timeline(duration=0)


def scenes(assets_root, fixtures_dir):
    """(path, builder) of every scene file of these screens."""
    a = os.path.join
    s = a(assets_root, "scenes")
    return [
        (a(s, "MainMenuCharacter.csb"), main_menu_character),
        (a(s, "MainTitle.csb"), main_title),
        (a(s, "MainPlay.csb"), main_play),
        (a(s, "MoreFun.csb"), more_fun),
        (a(s, "MainMenu.csb"), main_menu),
        (a(s, "SelectionBtnAni.csb"), selection_buttons),
        (a(s, "SelectionCarAni.csb"), selection_car),
        (a(s, "SelectionLight.csb"), selection_light),
        (a(s, "SelectionScence.csb"), selection_scene),
        (a(s, "levelUpMenu.csb"), level_up_menu),
        (a(s, "CompletionEffect.csb"), completion_effect),
        # A map whose third level button is missing (the map must still build).
        (a(fixtures_dir, "MenusSelectionNoBtn3.csb"), lambda: selection_scene(missing_buttons=(3,))),
    ]


def build_scenes(assets_root, fixtures_dir):
    return write_scenes(assets_root, scenes(assets_root, fixtures_dir))


def main():
    ap = argparse.ArgumentParser(description="Draw and lay out the menus.")
    ap.add_argument("--assets", default=ASSETS)
    ap.add_argument("--fixtures", default=FIXTURES)
    a = ap.parse_args()
    pictures = build_pictures(a.assets)
    try:
        written = build_scenes(a.assets, a.fixtures)
    except ValueError as e:
        print("build_menus: %s" % e, file=sys.stderr)
        return 1
    print("build_menus: %d pictures, %d scene files" % (len(pictures), len(written)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
