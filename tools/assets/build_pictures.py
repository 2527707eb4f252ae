#!/usr/bin/env python3
"""Draw every picture of the game's shared screens into assets/.

    python3 tools/assets/build_pictures.py [--assets DIR]

Pictures are drawn at design size (one pixel is one point of the 960 x 640 design area). A picture
named "soundOn.png" is written to assets/misc/soundOn.png, "levelupNumebrs/4.png" to
assets/starsPop/levelupNumebrs/4.png, the characters' parts to assets/Armatures/. Pictures that a
scene lays out together (the splash logo, the hint hand) are drawn in one shared space and cut
apart; build_scenes.py asks the same layout functions where each piece sits.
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

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640

# --- Round buttons --------------------------------------------------------------------------------


def _speaker(cx, cy, s=1.0):
    body = rect(cx - 20 * s, cy - 9 * s, 12 * s, 18 * s, "#ffffff", r=3 * s, sw=3)
    cone = path("M %s L %s L %s L %s Z" % (pts([(cx - 10 * s, cy - 9 * s)]),
                                           pts([(cx + 4 * s, cy - 20 * s)]),
                                           pts([(cx + 4 * s, cy + 20 * s)]),
                                           pts([(cx - 10 * s, cy + 9 * s)])), "#ffffff", sw=3)
    return group([cone, body])


def sound_button(on):
    """The same round button as home and next (90 x 90), so the three sit in a row alike."""
    def draw(pic):
        items = [art.round_button(pic, 45, 45, 40, PALETTE["sky"], PALETTE["skyDeep"]),
                 _speaker(40, 45, 1.14)]
        if on:
            for i, r in enumerate((11.5, 23)):
                a = math.radians(42)
                p0 = (47 + r * math.cos(a), 45 - r * math.sin(a))
                p1 = (47 + r * 1.25, 45)
                p2 = (47 + r * math.cos(a), 45 + r * math.sin(a))
                items.append(outlined_stroke("M %s Q %s %s" % (pts([p0]), pts([p1]), pts([p2])),
                                             5, sw=2.5))
        else:
            d = "M 54 36 L 70 54 M 70 36 L 54 54"
            items.append(outlined_stroke(d, 5.5, "#ffffff", 2.5))
        return group(items)
    return draw


def _house(cx, cy):
    roof = path("M %s L %s L %s Z" % (pts([(cx - 27, cy - 2)]), pts([(cx, cy - 26)]),
                                      pts([(cx + 27, cy - 2)])), PALETTE["red"], sw=3.5)
    wall = rect(cx - 18, cy - 6, 36, 28, "#ffffff", r=4, sw=3.5)
    door = rect(cx - 6, cy + 6, 12, 16, PALETTE["wood"], r=3, sw=2.5)
    chimney = rect(cx + 10, cy - 24, 7, 12, PALETTE["red"], r=1.5, sw=3)
    return group([chimney, wall, roof, door])


def home_button(pic):
    return group([art.round_button(pic, 45, 45, 40, "#ffc266", "#ff8c2e"), _house(45, 48)])


def next_button(pic):
    arrow = path("M 36 24 Q 34 20 38 21 L 66 41 Q 70 45 66 49 L 38 69 Q 34 70 36 66 Z", "#ffffff",
                 sw=3.5)
    return group([art.round_button(pic, 45, 45, 40, "#9be86f", "#4fbf3c"), arrow])


def camera_button(pic):
    body = rect(20, 33, 50, 34, "#ffffff", r=8, sw=3.5)
    bump = rect(34, 26, 20, 10, "#ffffff", r=3, sw=3)
    lens = circle(45, 50, 12, PALETTE["skyDeep"], sw=3.5)
    shine = circle(41, 46, 3.5, "#ffffff", None, 0)
    flash = circle(62, 40, 3, PALETTE["sun"], sw=2)
    return group([art.round_button(pic, 45, 45, 40, "#c8a8ff", "#8c6be0"), bump, body, lens, shine,
                  flash])


def black(pic):
    return rect(0, 0, 100, 64, "#000000", stroke=None, sw=0)


# --- Backgrounds ---------------------------------------------------------------------------------


def _tree(cx, base, h, leaf, pic):
    trunk = rect(cx - 8, base - h * 0.45, 16, h * 0.45, PALETTE["brown"], r=4, sw=3)
    crown = blob([(cx - h * 0.38, base - h * 0.5), (cx - h * 0.42, base - h * 0.78),
                  (cx - h * 0.16, base - h), (cx + h * 0.2, base - h * 0.98),
                  (cx + h * 0.42, base - h * 0.74), (cx + h * 0.34, base - h * 0.46),
                  (cx, base - h * 0.4)], pic.linear(["#a6ec7e", leaf]), sw=3.5)
    return group([trunk, crown, circle(cx - h * 0.14, base - h * 0.78, h * 0.06, "#ffffff", None,
                                       0, 0.35)])


def scenery(pic, slot=False, sun=True):
    """A sunny park: sky, sun, clouds, two hills, trees and flowers. The loading screen adds the
    slot the progress bar fills."""
    sky = pic.linear([(0, "#6fcdf7"), (0.6, "#bfeaff"), (1, "#eafaff")])
    items = [rect(0, 0, W, H, sky, stroke=None, sw=0)]
    if sun:
        rays = []
        for i in range(12):
            a0 = math.radians(i * 30)
            a1 = math.radians(i * 30 + 13)
            rays.append("M 850 100 L %s L %s Z" % (pts([(850 + 180 * math.cos(a0),
                                                         100 + 180 * math.sin(a0))]),
                                                   pts([(850 + 180 * math.cos(a1),
                                                         100 + 180 * math.sin(a1))])))
        items.append(path(" ".join(rays), "#fff7c2", None, 0, 0.45))
        items.append(circle(850, 100, 52, pic.radial(["#fff6a8", PALETTE["sun"]]), sw=OUTLINE_W))
        items.append(group([circle(832, 92, 5.5, OUTLINE, None, 0), circle(868, 92, 5.5, OUTLINE,
                                                                          None, 0),
                            curve([(830, 110), (850, 123), (870, 110)], sw=4),
                            ellipse(820, 112, 8, 5, PALETTE["blush"], None, 0, 0.7),
                            ellipse(880, 112, 8, 5, PALETTE["blush"], None, 0, 0.7)]))
    items += [cloud(170, 110, 190), cloud(470, 70, 150), cloud(640, 190, 120, opacity=0.9)]
    far = pic.linear(["#b4ee8c", "#86d465"])
    near = pic.linear(["#9be67a", PALETTE["grassDeep"]])
    items.append(path("M -10 430 Q 160 330 360 410 Q 560 480 760 380 Q 880 330 970 380 L 970 650 "
                      "L -10 650 Z", far, sw=OUTLINE_W))
    items.append(_tree(110, 440, 150, "#58c04a", pic))
    items.append(_tree(850, 420, 130, "#4fb744", pic))
    items.append(path("M -10 500 Q 240 440 480 490 Q 720 540 970 470 L 970 650 L -10 650 Z", near,
                      sw=OUTLINE_W))
    # Flowers keep clear of the loading slot (x 196..764, y 520..555).
    for i, (x, y) in enumerate(((60, 560), (150, 610), (300, 600), (420, 618), (560, 604),
                                (690, 600), (820, 556), (905, 612))):
        colour = (PALETTE["pink"], PALETTE["sun"], PALETTE["purple"], "#ffffff")[i % 4]
        items.append(flower(x, y, 13, colour))
    if slot:
        items.append(rect(480 - 284, 537.6 - 17, 568, 34, "#7a5a44", r=17, stroke=None, sw=0,
                          opacity=0.35))
    return group(items)


def park(pic):
    return scenery(pic)


def loading_bg(pic):
    return group([scenery(pic, slot=True),
                  outlined_text(480, 492, "Loading...", 44, PALETTE["orange"], spacing=2)])


# --- Loading bar ----------------------------------------------------------------------------------

STRIP_W, STRIP_H = 600, 60
WINDOW = (20, 16, 560, 28)  # x, y, w, h of the transparent window inside the strip


def _rounded_rect_d(x, y, w, h, r):
    return ("M %s L %s Q %s %s L %s Q %s %s L %s Q %s %s L %s Q %s %s Z"
            % (pts([(x + r, y)]), pts([(x + w - r, y)]), pts([(x + w, y)]),
               pts([(x + w, y + r)]), pts([(x + w, y + h - r)]), pts([(x + w, y + h)]),
               pts([(x + w - r, y + h)]), pts([(x + r, y + h)]), pts([(x, y + h)]),
               pts([(x, y + h - r)]), pts([(x, y + r)]), pts([(x, y)]), pts([(x + r, y)])))


def strip(pic):
    wx, wy, ww, wh = WINDOW
    frame_d = (_rounded_rect_d(3, 3, STRIP_W - 6, STRIP_H - 6, (STRIP_H - 6) / 2) + " " +
               _rounded_rect_d(wx, wy, ww, wh, wh / 2))
    fill = pic.linear(["#ffe27a", "#ffab3d"])
    return group([
        path(frame_d, fill, OUTLINE, OUTLINE_W, fill_rule="evenodd"),
        path(_rounded_rect_d(wx + 8, wy + 3, ww - 16, 7, 3.5), "#ffffff", None, 0, 0.4),
        ellipse(60, 10, 26, 4, "#ffffff", None, 0, 0.6),
        ellipse(540, 10, 26, 4, "#ffffff", None, 0, 0.6),
    ])


def bar(pic):
    wx, wy, ww, wh = WINDOW
    shape = _rounded_rect_d(0, 0, ww, wh, wh / 2)
    clip = pic.clip('<path d="%s"/>' % shape)
    stripes = []
    for i in range(-1, ww // 28 + 2):
        x = i * 28
        stripes.append("M %s L %s L %s L %s Z" % (pts([(x, wh)]), pts([(x + 14, wh)]),
                                                  pts([(x + 28, 0)]), pts([(x + 14, 0)])))
    inner = group([
        path(shape, pic.linear(["#9dee6f", "#45b83a"]), None, 0),
        path(" ".join(stripes), "#ffffff", None, 0, 0.28),
        path(_rounded_rect_d(6, 3, ww - 12, 8, 4), "#ffffff", None, 0, 0.45),
    ])
    return art.Shape('<g clip-path="%s">%s</g>' % (clip, inner.svg), art.Box(0, 0, ww, wh))


# --- Photo frame ---------------------------------------------------------------------------------


def photo_frame(pic):
    b = 34
    band = ("M 0 0 L %d 0 L %d %d L 0 %d Z " % (W, W, H, H) +
            _rounded_rect_d(b, b, W - 2 * b, H - 2 * b, 22))
    fill = pic.linear(["#ffb3d1", PALETTE["pink"]])
    items = [path(band, fill, OUTLINE, OUTLINE_W, fill_rule="evenodd"),
             path(_rounded_rect_d(b - 8, b - 8, W - 2 * b + 16, H - 2 * b + 16, 28), None,
                  "#ffffff", 3, 0.8)]
    dots = [(x, y) for x in range(80, W - 60, 44) for y in (b / 2 - 1, H - b / 2 + 1)]
    dots += [(x, y) for y in range(80, H - 60, 44) for x in (b / 2 - 1, W - b / 2 + 1)]
    for x, y in dots:
        colour = ("#ffffff", PALETTE["sun"])[int(x + y) // 44 % 2]
        items.append(circle(x, y, 5, colour, None, 0, 0.9))
    for (x, y, c) in ((40, 40, PALETTE["sun"]), (W - 40, 40, PALETTE["purple"]),
                      (40, H - 40, PALETTE["mint"]), (W - 40, H - 40, PALETTE["orange"])):
        items.append(flower(x, y, 32, c, "#ffffff"))
    items.append(heart(W / 2, 20, 15, PALETTE["red"]))
    items.append(heart(W / 2, H - 16, 15, PALETTE["red"]))
    items.append(star(20, H / 2, 16, 8, PALETTE["sun"], sw=3))
    items.append(star(W - 20, H / 2, 16, 8, PALETTE["sun"], sw=3))
    return group(items)


# --- Level numbers -------------------------------------------------------------------------------

NUMBER_SIZE = 120


def level_number(n):
    def draw(pic):
        fill = pic.linear(["#fff27a", PALETTE["sun"], "#ff9a2e"])
        return outlined_text(0, 0, str(n), NUMBER_SIZE, fill, ring_w=14, outline_w=26)
    return draw


# --- Test picture --------------------------------------------------------------------------------


def _girl_face(pic, at, scale):
    """The girl's head as the character is drawn, moved to `at` and scaled (a portrait)."""
    c = characters
    parts = [c._g_hair_back(pic), c._g_head(pic), c._g_eye_whites(pic), c._g_len(pic),
             c._g_face_front(pic), c._g_mouth_open(pic), c._g_hair_front(pic)]
    pivot = (0, -350)
    return group(parts, translate=(at[0] - pivot[0], at[1] - pivot[1]), scale=scale, pivot=pivot)


def test_picture(pic):
    return group([
        scenery(pic),
        _girl_face(pic, (480, 360), 1.45),
        outlined_text(460, 110, "Brindlewood", 80, pic.linear(["#ffc4e0", PALETTE["rose"]]),
                      spacing=2),
        sparkle(160, 250, 22, PALETTE["sun"]), sparkle(800, 300, 18, "#ffffff"),
        sparkle(250, 430, 14, "#ffffff"), sparkle(700, 470, 24, PALETTE["sun"]),
    ])


# --- Splash logo: "Veltrix Studio" ----------------------------------------------------------------

LOGO_WORD = "Veltrix"
LOGO_SIZE = 112
LOGO_BASELINE = 462  # picture space (y down) of the 960 x 640 layout
LOGO_COLOURS = (PALETTE["coral"], PALETTE["orange"], "#ffc72e", PALETTE["grassDeep"],
                PALETTE["skyDeep"], PALETTE["violet"], PALETTE["rose"])
MARK_CENTRE = (480, 222)
SPARKLES = ((300, 120, 26), (660, 110, 22), (250, 330, 18), (712, 318, 24), (190, 470, 20),
            (780, 452, 22))


def splash_bg(pic):
    fill = pic.radial([(0, "#fffbe8"), (0.45, "#fff0c2"), (1, "#ffc9dd")], cx=0.5, cy=0.4, r=0.75)
    items = [rect(0, 0, W, H, fill, stroke=None, sw=0)]
    for i, (x, y, r) in enumerate(((90, 90, 40), (880, 560, 56), (860, 70, 26), (80, 580, 30),
                                   (200, 610, 14), (760, 40, 12))):
        items.append(circle(x, y, r, ("#ffffff", "#ffe6f1", "#fff3c4")[i % 3], None, 0, 0.7))
    return group(items)


def splash_rays(pic):
    cx, cy, r = 300, 300, 296
    d = []
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 11)
        d.append("M %d %d L %s L %s Z" % (cx, cy, pts([(cx + r * math.cos(a0),
                                                         cy + r * math.sin(a0))]),
                                          pts([(cx + r * math.cos(a1), cy + r * math.sin(a1))])))
    fill = pic.radial([(0, "#ffffff", 0.9), (1, "#ffffff", 0)], user=True, cx=cx, cy=cy, r=r)
    return path(" ".join(d), fill, None, 0)


def logo_mark(pic):
    cx, cy = MARK_CENTRE
    badge = pic.linear(["#9fe2ff", PALETTE["skyDeep"]])
    face = pic.radial(["#fff6a0", PALETTE["sun"], "#ffb52e"], cx=0.45, cy=0.4, r=0.6)
    s = star(cx, cy + 4, 74, 40, face, sw=5)
    return group([
        circle(cx, cy + 4, 104, "#ffffff", OUTLINE, 5),
        circle(cx, cy, 92, badge, OUTLINE, 4),
        art.gloss(cx - 20, cy - 58, 46, 16, 0.5),
        s,
        ellipse(cx - 16, cy, 7, 10, OUTLINE, None, 0),
        ellipse(cx + 16, cy, 7, 10, OUTLINE, None, 0),
        circle(cx - 14, cy - 4, 2.5, "#ffffff", None, 0), circle(cx + 18, cy - 4, 2.5, "#ffffff",
                                                                 None, 0),
        curve([(cx - 14, cy + 18), (cx, cy + 28), (cx + 14, cy + 18)], sw=4),
        ellipse(cx - 30, cy + 16, 8, 5, PALETTE["coral"], None, 0, 0.7),
        ellipse(cx + 30, cy + 16, 8, 5, PALETTE["coral"], None, 0, 0.7),
        sparkle(cx + 70, cy - 64, 14, "#ffffff"),
    ])


def logo_letters():
    """(x centre, glyph) of each letter of the word, laid out by the font's own advances."""
    return art.letter_centres(LOGO_WORD, LOGO_SIZE, spacing=4, centre_x=W / 2)


def logo_letter(i):
    def draw(pic):
        x, ch = logo_letters()[i]
        colour = LOGO_COLOURS[i % len(LOGO_COLOURS)]
        fill = pic.linear([(0, art.mix(colour, "#ffffff", 0.55)), (0.45, colour),
                           (1, art.mix(colour, "#000000", 0.12))])
        return outlined_text(x, LOGO_BASELINE, ch, LOGO_SIZE, fill, ring_w=12, outline_w=22)
    return draw


def logo_studio(pic):
    cx, cy = 480, 528
    ribbon = pic.linear(["#c9adff", PALETTE["violet"]])
    tails = [path("M %s L %s L %s L %s Z" % (pts([(cx - 118, cy - 12)]), pts([(cx - 150, cy - 14)]),
                                             pts([(cx - 136, cy + 6)]), pts([(cx - 150, cy + 26)])),
                  "#8c6be0", sw=3.5),
             path("M %s L %s L %s L %s Z" % (pts([(cx + 118, cy - 12)]), pts([(cx + 150, cy - 14)]),
                                             pts([(cx + 136, cy + 6)]), pts([(cx + 150, cy + 26)])),
                  "#8c6be0", sw=3.5)]
    band = path(_rounded_rect_d(cx - 124, cy - 24, 248, 44, 14), ribbon, OUTLINE, OUTLINE_W)
    return group(tails + [band, text_centered(cx, cy + 10, "STUDIO", 28)])


def text_centered(x, baseline, s, size):
    return art.text(x, baseline, s, size, "#ffffff", None, 0, "middle", spacing=6)


def splash_sparkle(pic):
    return sparkle(0, 0, 20, "#fff7b0", OUTLINE, 3)


# --- Hint hand -----------------------------------------------------------------------------------

HAND_TILT = -28.0  # degrees, the finger leans to the upper left


def hand(pic):
    skin = pic.linear(["#ffe6d2", PALETTE["skinGirl"], "#f6c4a4"])
    parts = [
        art.limb((0, 10), (0, 66), 26, "#ffe1cc"),  # the pointing finger; its tip is the point
        blob([(-16, 54), (-4, 48), (24, 50), (46, 60), (50, 92), (40, 120), (6, 126), (-20, 110),
              (-26, 80)], skin, tension=0.9),
        curve([(14, 66), (30, 66), (42, 72)], sw=OUTLINE_THIN),
        curve([(14, 82), (32, 82), (44, 88)], sw=OUTLINE_THIN),
        curve([(14, 98), (30, 99), (40, 104)], sw=OUTLINE_THIN),
        blob([(-24, 74), (-40, 66), (-46, 78), (-30, 96), (-16, 96)], skin, tension=0.9),
        rect(-22, 116, 66, 26, pic.linear(["#9fe2ff", PALETTE["skyDeep"]]), r=10),
        ellipse(-4, 22, 5, 8, "#ffffff", None, 0, 0.5),
    ]
    return group(parts, rotate=HAND_TILT, pivot=(0, 0))


HAND_TIP = (0.0, -3.0)  # where the finger points, in the hand's drawing space


def hand_anchor(view):
    x, y, w, h = view
    return ((HAND_TIP[0] - x) / w, 1 - (HAND_TIP[1] - y) / h)


def tap_ring(pic):
    return group([circle(50, 50, 42, None, OUTLINE, 10, 0.5), circle(50, 50, 42, None, "#ffffff",
                                                                    6)])


# --- The catalogue -------------------------------------------------------------------------------

# name as the game asks for it -> (search-path folder, draw, fixed view or None)
PICTURES = {
    "soundOn.png": ("misc", sound_button(True), (0, 0, 90, 90)),
    "soundOff.png": ("misc", sound_button(False), (0, 0, 90, 90)),
    "home.png": ("misc", home_button, (0, 0, 90, 90)),
    "next.png": ("misc", next_button, (0, 0, 90, 90)),
    "camera.png": ("misc", camera_button, (0, 0, 90, 90)),
    "black.png": ("misc", black, (0, 0, 100, 64)),
    "frame.png": ("misc", photo_frame, (0, 0, W, H)),
    "Adloading/bg.png": ("misc", loading_bg, (0, 0, W, H)),
    "Adloading/strip.png": ("misc", strip, (0, 0, STRIP_W, STRIP_H)),
    "Adloading/bar.png": ("misc", bar, (0, 0, WINDOW[2], WINDOW[3])),
    "test-picture.png": ("misc", test_picture, (0, 0, W, H)),
    "Scenery/park.png": ("misc", park, (0, 0, W, H)),
    "Splash/bg.png": ("misc", splash_bg, (0, 0, W, H)),
    "Splash/rays.png": ("misc", splash_rays, (0, 0, 600, 600)),
    "Splash/mark.png": ("misc", logo_mark, None),
    "Splash/studio.png": ("misc", logo_studio, None),
    "Splash/sparkle.png": ("misc", splash_sparkle, None),
    "HandAni/hand.png": ("misc", hand, None),
    "HandAni/ring.png": ("misc", tap_ring, (0, 0, 100, 100)),
}
for _i in range(len(LOGO_WORD)):
    PICTURES["Splash/letter%d.png" % (_i + 1)] = ("misc", logo_letter(_i), None)
for _n in range(1, 11):
    PICTURES["levelupNumebrs/%d.png" % _n] = ("starsPop", level_number(_n), None)


def view_of(name):
    """Where a catalogue picture sits in the space it was drawn in (x, y, w, h, y down)."""
    folder, draw, view = PICTURES[name]
    return art.cut(name, draw, view)[1]


def build(assets_root):
    return art.render_table(assets_root, PICTURES) + characters.build_pictures(assets_root)


def main():
    ap = argparse.ArgumentParser(description="Draw the game's pictures.")
    ap.add_argument("--assets", default=ASSETS, help="the assets folder (default: the game's)")
    a = ap.parse_args()
    written = build(a.assets)
    print("build_pictures: %d pictures under %s" % (len(written), a.assets))


if __name__ == "__main__":
    main()
