#!/usr/bin/env python3
"""Draw the breakfast level's pictures and write its scene files.

    python3 tools/assets/build_breakfast.py [--assets DIR]

The level plays in four rooms, each a 960 x 640 panel: the girl's bedroom ("BreakFast.csb", which
also holds the three other panels), the bathroom mirror where she brushes her teeth
("BreakFastBrush.csb" with the girl "BreakFastBrushGirl.csb"), the sink where she washes her hands
("BreakFastHandWash.csb") and the kitchen where she makes breakfast ("BreakFastMaking.csb" with the
view from its window "BreakFastCar.csb", the girl "BreakFastMakingGirl.csb" and the microwave
"BreakFastCakeOven.csb"); the intro board is "BoardPopUp.csb".

Each room is drawn in one 960 x 640 space (SVG, y down) and cut into the props the level moves; a
prop's place in the scene is where it sat in the drawing, so moving a prop in the drawing moves it
in the scene. Panels rest at (0, 0) with no scale: the level puts the brush and the soap at the
touch point and tests boxes in its own space, so every panel's space is the level's.

Run after build_pictures.py and build_scenes.py (it uses the girl's pictures and the hint hand).
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import characters  # noqa: E402
import scenekit  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, blob, circle, curve, ellipse,  # noqa
                 flower, group, heart, path, pts, rect, sparkle, star)
from scenekit import (Timeline, instance, node, seconds, sprite,  # noqa: E402
                      write_scenes)

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"  # search path of every picture below
P = "BreakFast/"  # picture name prefix


def sy(y):
    """A design y (up) as a drawing y (down)."""
    return H - y


def rrect(x, y, w, h, r):
    """A rounded rectangle path in drawing space."""
    return art.path(_rr_d(x, y, w, h, r), None)


def _rr_d(x, y, w, h, r):
    return ("M %s L %s Q %s %s L %s Q %s %s L %s Q %s %s L %s Q %s %s Z"
            % (pts([(x + r, y)]), pts([(x + w - r, y)]), pts([(x + w, y)]),
               pts([(x + w, y + r)]), pts([(x + w, y + h - r)]), pts([(x + w, y + h)]),
               pts([(x + w - r, y + h)]), pts([(x + r, y + h)]), pts([(x, y + h)]),
               pts([(x, y + h - r)]), pts([(x, y + r)]), pts([(x, y)]), pts([(x + r, y)])))


def shine(x, y, w, h, opacity=0.5):
    return path(_rr_d(x, y, w, h, min(w, h) / 2), "#ffffff", None, 0, opacity)


# ==================================================================================================
# The girl in pyjamas
# ==================================================================================================

GIRL = "Character2"


def _joint(name):
    """Where a bone of the girl's skeleton sits in her body space."""
    def visit(b):
        if isinstance(b, characters.Bone):
            if b.name == name:
                return b.joint
            for c in b.children:
                found = visit(c)
                if found:
                    return found
        return None
    return visit(characters.girl_skeleton())


def pyjama_top(pic):
    fill = pic.linear(["#d9ccff", "#a993f0"])
    body = [(-20, -262), (0, -250), (20, -262), (46, -260), (62, -252), (68, -234), (56, -220),
            (40, -226), (36, -198), (36, -166), (0, -162), (-36, -166), (-36, -198), (-40, -226),
            (-56, -220), (-68, -234), (-62, -252), (-46, -260)]
    items = [blob(body, fill, tension=0.8),
             path("M -20 -262 Q 0 -240 20 -262", "#ffffff", OUTLINE, 3),
             curve([(-56, -224), (-50, -240), (-44, -254)], sw=OUTLINE_THIN),
             curve([(56, -224), (50, -240), (44, -254)], sw=OUTLINE_THIN)]
    for x, y in ((-16, -222), (18, -208), (-10, -186), (22, -180)):
        items.append(star(x, y, 6.5, 3, "#fff3a0", sw=1.6))
    items.append(path("M -8 -236 Q -22 -222 -6 -212 Q -14 -224 -8 -236 Z", "#fff3a0", OUTLINE,
                      1.6))
    for y in (-238, -206, -176):
        items.append(circle(0, y, 3, "#ffffff", OUTLINE, 1.5))
    return group(items)


def pyjama_shorts(pic):
    fill = pic.linear(["#d9ccff", "#a993f0"])
    shape = [(-36, -176), (36, -176), (44, -150), (48, -118), (8, -114), (0, -140), (-8, -114),
             (-48, -118), (-44, -150)]
    return group([blob(shape, fill, tension=0.55),
                  curve([(-44, -124), (-10, -121)], stroke="#ffffff", sw=3, opacity=0.8),
                  curve([(10, -121), (44, -124)], stroke="#ffffff", sw=3, opacity=0.8),
                  star(-24, -150, 6, 3, "#fff3a0", sw=1.6), star(26, -146, 6, 3, "#fff3a0", sw=1.6)])


def _mouth_teeth(pic):
    """A wide open mouth with the teeth showing: the girl says 'aaah' for the brush."""
    cx, cy = 0, -298
    lips = ("M %s Q %s %s Q %s %s Z" % (pts([(cx - 22, cy - 6)]), pts([(cx, cy - 14)]),
                                       pts([(cx + 22, cy - 6)]), pts([(cx, cy + 30)]),
                                       pts([(cx - 22, cy - 6)])))
    return group([
        path(lips, "#a8363f", OUTLINE, 3),
        path("M %s Q %s %s L %s Q %s %s Z" % (pts([(cx - 18, cy - 6)]), pts([(cx, cy - 11)]),
                                             pts([(cx + 18, cy - 6)]), pts([(cx + 15, cy + 1)]),
                                             pts([(cx, cy - 3)]), pts([(cx - 15, cy + 1)])),
             "#ffffff", OUTLINE, 1.5),
        path("M %s Q %s %s L %s Q %s %s Z" % (pts([(cx - 12, cy + 19)]), pts([(cx, cy + 15)]),
                                             pts([(cx + 12, cy + 19)]), pts([(cx + 9, cy + 24)]),
                                             pts([(cx, cy + 23)]), pts([(cx - 9, cy + 24)])),
             "#ffffff", OUTLINE, 1.5),
        ellipse(cx, cy + 12, 8, 4, "#ff7b8a", None, 0),
    ])


def _mouth_puff(pic):
    """Lips pursed round a mouthful of water."""
    return group([ellipse(0, -296, 9, 8, "#c94a55", OUTLINE, 3),
                  ellipse(0, -296, 4, 3.5, "#7a2830", None, 0)])


def _cheeks_puffed(pic):
    """Cheeks full of water: each pushes the face's outline out in a round bulge, from the
    cheekbone down to the jaw (points on the head's ellipse, characters.G_HEAD)."""
    skin = art.PALETTE["skinGirl"]
    items = []
    for s in (-1, 1):
        top, jaw, out = (s * 83.5, -324), (s * 49.2, -282), (s * 106, -294)
        bulge = "M %s Q %s %s" % (pts([top]), pts([out]), pts([jaw]))
        items.append(path(bulge + " Z", skin, None, 0))
        items.append(path(bulge, None, OUTLINE, 3))
        items.append(ellipse(s * 60, -304, 14, 8, PALETTE["blush"], None, 0, 0.75))
    return group(items)


def _brush_bubble(pic):
    """Toothpaste foam round the mouth."""
    items = []
    for i, (x, y, r) in enumerate(((-26, -300, 9), (-18, -286, 8), (-4, -282, 9), (12, -284, 8),
                                   (24, -294, 9), (22, -308, 7), (-24, -312, 6), (2, -278, 6),
                                   (32, -282, 6), (-34, -290, 6))):
        items.append(circle(x, y, r, "#ffffff", "#8fc7e8", 2))
        items.append(circle(x - r * 0.3, y - r * 0.35, r * 0.28, "#dff3ff", None, 0))
    return group(items)


GIRL_PICTURES = {
    P + "PyjamaTop.png": pyjama_top,
    P + "PyjamaShorts.png": pyjama_shorts,
    P + "MouthTeeth.png": _mouth_teeth,
    P + "MouthPuff.png": _mouth_puff,
    P + "CheeksPuffed.png": _cheeks_puffed,
    P + "MouthFoam.png": _brush_bubble,
}


def _on_bone(picture, bone):
    """The position of a body-space picture on a bone, as the character's tree places its parts."""
    view = art.cut(picture, GIRL_PICTURES[picture])[1]
    cx, cy = art.centre(view)
    jx, jy = _joint(bone)
    return (cx - jx, -(cy - jy))


def girl_in_pyjamas(root_name, renames=()):
    """The girl's own tree, dressed for bed: pyjamas instead of her school clothes, barefoot in
    socks. Names in `renames` are changed so that a timeline of the including file can address
    them without meeting the same name in another nested girl."""
    root = characters.build_tree(GIRL, root_name=root_name)
    top = root.find("DressUpper1")
    top.props["image"] = P + "PyjamaTop.png"
    top.props["position"] = _on_bone(P + "PyjamaTop.png", "DressUpperBone")
    shorts = root.find("DressDown1")
    shorts.props["image"] = P + "PyjamaShorts.png"
    shorts.props["position"] = _on_bone(P + "PyjamaShorts.png", "DressDownBone")
    for shoe in ("legLeftShoes", "legRightShoes"):
        root.find(shoe).props["visible"] = False
    for old, new in renames:
        root.find(old).name = new
    return root


def girl_root_point(root, body_point):
    """A point of the girl's body space in her root's space (the root is sized to her, with the feet
    at the middle of its bottom edge)."""
    w = root.props["size"][0]
    return (w / 2.0 + body_point[0], -body_point[1])


# ==================================================================================================
# Bedroom
# ==================================================================================================

WINDOW = (600, 300, 280, 260)  # design x, y (bottom), w, h of the bedroom window
GLASS = (616, 316, 248, 228)
BED_FEET = (500, 212)  # where the sleeping girl's feet are (design)
GIRL_BED_SCALE = 0.62


def room_wall(pic):
    wall = pic.linear(["#ffe9f3", "#ffd3e6"])
    items = [rect(0, 0, W, H, wall, stroke=None, sw=0)]
    # Wallpaper: rows of little stars and hearts.
    for row in range(7):
        for col in range(13):
            x = col * 80 + (40 if row % 2 else 0) + 20
            y = row * 72 + 30
            if row % 2:
                items.append(star(x, y, 7, 3.2, "#ffffff", sw=0, stroke=None))
            else:
                items.append(heart(x, y, 5, "#ffc2dc", stroke=None, sw=0))
    # Skirting and wooden floor.
    floor = pic.linear(["#e7b27a", "#c98a52"])
    items.append(rect(-5, sy(150), W + 10, 160, floor, stroke=OUTLINE, sw=OUTLINE_W))
    for x in range(-40, W + 40, 120):
        items.append(path("M %s L %s" % (pts([(x, sy(150))]), pts([(x - 60, H + 5)])), None,
                          "#b07444", 3, 0.6))
    items.append(rect(-5, sy(156), W + 10, 14, "#ffffff", stroke=OUTLINE, sw=3))
    # A round rug.
    items.append(ellipse(330, sy(50), 230, 38, pic.linear(["#b9e8ff", "#7ccaf2"]), sw=OUTLINE_W))
    items.append(ellipse(330, sy(50), 180, 26, None, "#ffffff", 4, 0.8))
    # A shelf with a teddy bear and books.
    items.append(rect(110, sy(420), 230, 16, PALETTE["wood"], r=5, sw=3.5))
    for i, (x, h, c) in enumerate(((128, 62, PALETTE["coral"]), (150, 54, PALETTE["sky"]),
                                   (170, 66, PALETTE["mint"]))):
        items.append(rect(x, sy(420) - h, 20, h, c, r=3, sw=3))
    items += _teddy(pic, 270, sy(420))
    # A framed star picture.
    items.append(rect(362, sy(520), 108, 96, "#ffffff", r=10, sw=OUTLINE_W))
    items.append(rect(373, sy(509), 86, 74, pic.linear(["#b9e8ff", "#fff3c4"]), r=6, sw=2.5))
    items.append(star(416, sy(472), 24, 11, PALETTE["sun"], sw=3))
    # Window sill shadow.
    return group(items)


def _teddy(pic, cx, base):
    fur = pic.linear(["#d9a066", "#b9783e"])
    return [
        circle(cx - 22, base - 58, 11, fur, sw=3), circle(cx + 22, base - 58, 11, fur, sw=3),
        ellipse(cx, base - 22, 28, 24, fur, sw=3.5),
        circle(cx, base - 48, 23, fur, sw=3.5),
        ellipse(cx, base - 42, 10, 7, "#f3d2a8", sw=2),
        circle(cx - 8, base - 53, 3, OUTLINE, None, 0), circle(cx + 8, base - 53, 3, OUTLINE, None, 0),
        circle(cx, base - 44, 3, OUTLINE, None, 0),
        heart(cx, base - 18, 7, PALETTE["rose"], sw=2),
    ]


def _glass_box():
    x, y, w, h = GLASS
    return x, sy(y + h), w, h


def window_day(pic):
    x, y, w, h = _glass_box()
    sky = pic.linear(["#7fd0fa", "#d9f4ff"])
    return group([
        rect(x, y, w, h, sky, stroke=None, sw=0),
        circle(x + 70, y + 70, 34, pic.radial(["#fff6a8", PALETTE["sun"]]), sw=3),
        art.cloud(x + 170, y + 60, 90), art.cloud(x + 100, y + 150, 70, opacity=0.9),
        path("M %s Q %s %s Q %s %s L %s L %s Z" % (pts([(x, y + h - 50)]),
                                                 pts([(x + 80, y + h - 90)]),
                                                 pts([(x + 150, y + h - 60)]),
                                                 pts([(x + 210, y + h - 40)]),
                                                 pts([(x + w, y + h - 70)]), pts([(x + w, y + h)]),
                                                 pts([(x, y + h)])),
             pic.linear(["#a6ec7e", PALETTE["grassDeep"]]), None, 0),
    ])


def window_night(pic):
    x, y, w, h = _glass_box()
    sky = pic.linear(["#1f2a66", "#48479a"])
    items = [rect(x, y, w, h, sky, stroke=None, sw=0),
             circle(x + 180, y + 62, 30, "#fff6c9", sw=3),
             circle(x + 195, y + 52, 26, "#2b3575", None, 0)]
    for sx_, sy_, r in ((x + 40, y + 40, 6), (x + 90, y + 90, 4), (x + 60, y + 150, 5),
                        (x + 130, y + 30, 4), (x + 220, y + 140, 5), (x + 150, y + 120, 3),
                        (x + 30, y + 200, 4)):
        items.append(sparkle(sx_, sy_, r * 1.6, "#fff7c2", None, 0))
    items.append(path("M %s Q %s %s Q %s %s L %s L %s Z" % (pts([(x, y + h - 50)]),
                                                          pts([(x + 80, y + h - 90)]),
                                                          pts([(x + 150, y + h - 60)]),
                                                          pts([(x + 210, y + h - 40)]),
                                                          pts([(x + w, y + h - 70)]),
                                                          pts([(x + w, y + h)]), pts([(x, y + h)])),
                      "#2d5a4a", None, 0))
    return group(items)


def window_frame(pic):
    x, y, w, h = WINDOW
    top = sy(y + h)
    wood = "#ffffff"
    d = _rr_d(x, top, w, h, 14) + " " + _rr_d(GLASS[0], sy(GLASS[1] + GLASS[3]), GLASS[2],
                                              GLASS[3], 6)
    return group([
        path(d, wood, OUTLINE, OUTLINE_W, fill_rule="evenodd"),
        rect(x + w / 2 - 6, top + 12, 12, h - 24, wood, sw=3),
        rect(x + 12, top + h / 2 - 6, w - 24, 12, wood, sw=3),
        rect(x - 16, sy(y) - 4, w + 32, 20, "#ffffff", r=6, sw=OUTLINE_W),  # sill
        flower(x + 40, sy(y) - 14, 12, PALETTE["coral"]),
    ])


def _curtain(pic, x0, x1, side):
    fill = pic.linear(["#ffb3d6", PALETTE["pink"]], x1=0, y1=0, x2=1, y2=0)
    top, bottom = sy(585), sy(285)
    if side < 0:
        pts_ = [(x0, top), (x1, top), (x1 - 20, (top + bottom) / 2), (x1 + 6, bottom - 6),
                (x0 + 20, bottom), (x0, bottom - 10)]
    else:
        pts_ = [(x0, top), (x1, top), (x1, bottom - 10), (x1 - 20, bottom), (x0 - 6, bottom - 6),
                (x0 + 20, (top + bottom) / 2)]
    folds = [curve([(x0 + (x1 - x0) * t, top + 10), (x0 + (x1 - x0) * t + 6, bottom - 20)],
                   stroke="#ff6fae", sw=3, opacity=0.7) for t in (0.3, 0.55, 0.8)]
    return group([blob(pts_, fill, tension=0.5)] + folds +
                 [rect(x0 + 6, sy(470), x1 - x0 - 12, 14, PALETTE["sun"], r=7, sw=2.5)])


def curtain_left(pic):
    return _curtain(pic, 598, 748, -1)


def curtain_right(pic):
    return _curtain(pic, 732, 882, 1)


def curtain_rod(pic):
    return group([rect(570, sy(596), 340, 12, PALETTE["wood"], r=6, sw=3),
                  circle(570, sy(590), 10, PALETTE["sun"], sw=3),
                  circle(910, sy(590), 10, PALETTE["sun"], sw=3)])


def bed(pic):
    frame = pic.linear(["#ffd08a", "#e9a24f"])
    items = [
        # Headboard with a heart.
        path(_rr_d(62, sy(380), 70, 300, 30), frame, OUTLINE, OUTLINE_W),
        heart(97, sy(330), 18, PALETTE["rose"], sw=3),
        # Legs.
        rect(80, sy(110), 22, 70, frame, r=6, sw=3.5),
        rect(540, sy(110), 22, 70, frame, r=6, sw=3.5),
        # Mattress and sheet.
        path(_rr_d(96, sy(225), 476, 120, 22), "#ffffff", OUTLINE, OUTLINE_W),
        rect(96, sy(130), 476, 32, frame, r=12, sw=OUTLINE_W),
        # Footboard.
        path(_rr_d(548, sy(270), 44, 180, 20), frame, OUTLINE, OUTLINE_W),
        # The pillow.
        blob([(160, sy(244)), (230, sy(254)), (300, sy(246)), (306, sy(214)), (240, sy(204)),
              (166, sy(208))], pic.linear(["#ffffff", "#e6eeff"]), tension=0.9),
        curve([(182, sy(222)), (236, sy(216)), (286, sy(222))], stroke="#c9d6f2", sw=3),
    ]
    return group(items)


def blanket(pic):
    fill = pic.linear(["#9fd8ff", PALETTE["blue"]])
    d = [(350, sy(262)), (420, sy(276)), (490, sy(272)), (560, sy(262)), (586, sy(236)),
         (584, sy(140)), (362, sy(136)), (340, sy(180)), (338, sy(236))]
    items = [blob(d, fill, tension=0.8),
             path("M %s Q %s %s Q %s %s" % (pts([(340, sy(236))]), pts([(430, sy(258))]),
                                           pts([(470, sy(250))]), pts([(540, sy(244))]),
                                           pts([(584, sy(236))])), None, "#ffffff", 10, 0.9)]
    for x, y in ((390, 200), (460, 180), (525, 205), (420, 160), (500, 150), (560, 175)):
        items.append(star(x, sy(y), 9, 4, "#fff3a0", sw=2))
    return group(items)


def nightstand(pic):
    wood = pic.linear(["#ffd08a", "#e9a24f"])
    return group([
        rect(612, sy(170), 110, 130, wood, r=10, sw=OUTLINE_W),
        rect(622, sy(150), 90, 44, "#ffe3b0", r=8, sw=3),
        rect(622, sy(96), 90, 44, "#ffe3b0", r=8, sw=3),
        circle(667, sy(128), 5, PALETTE["brown"], sw=2), circle(667, sy(74), 5, PALETTE["brown"],
                                                               sw=2),
        # A lamp.
        rect(694, sy(240), 8, 70, "#ffffff", r=3, sw=3),
        ellipse(698, sy(172), 20, 6, "#ffffff", sw=3),
        path("M %s L %s L %s L %s Z" % (pts([(676, sy(285))]), pts([(720, sy(285))]),
                                        pts([(732, sy(238))]), pts([(664, sy(238))])),
             pic.linear(["#fff3a0", PALETTE["sun"]]), OUTLINE, 3.5),
    ])


CLOCK_AT = (643, 200)


def clock(pic):
    cx, cy = CLOCK_AT[0], sy(CLOCK_AT[1])
    face = pic.radial(["#ffffff", "#f2f2f2"])
    return group([
        circle(cx - 17, cy - 24, 9, PALETTE["red"], sw=3), circle(cx + 17, cy - 24, 9,
                                                                  PALETTE["red"], sw=3),
        path("M %s L %s M %s L %s" % (pts([(cx - 14, cy + 18)]), pts([(cx - 20, cy + 30)]),
                                      pts([(cx + 14, cy + 18)]), pts([(cx + 20, cy + 30)])),
             None, OUTLINE, 5),
        circle(cx, cy, 26, PALETTE["red"], sw=OUTLINE_W),
        circle(cx, cy, 19, face, sw=2.5),
        path("M %s L %s L %s" % (pts([(cx, cy - 13)]), pts([(cx, cy)]), pts([(cx + 9, cy + 4)])),
             None, OUTLINE, 3),
        circle(cx, cy, 2.5, OUTLINE, None, 0),
    ])


def zzz(pic):
    return group([art.outlined_text(300, sy(330), "z", 26, "#ffffff", ring_w=3, outline_w=8),
                  art.outlined_text(326, sy(356), "z", 34, "#ffffff", ring_w=4, outline_w=9),
                  art.outlined_text(358, sy(390), "Z", 44, "#ffffff", ring_w=5, outline_w=10)])


def night(pic):
    return rect(0, 0, W, H, "#1b2157", stroke=None, sw=0)


# ==================================================================================================
# Bathroom: brushing
# ==================================================================================================

BRUSH_REST = (200, 162)  # the brush head's rest place (design), in its tray on the counter top;
# the level puts it back here
BRUSH_GIRL_FEET = (480, -74)
BRUSH_GIRL_SCALE = 1.2
MOUTH_BODY = (0, -296)


def _tiles(pic, top, bottom, colour, line_colour, size=64):
    items = [rect(0, top, W, bottom - top, colour, stroke=None, sw=0)]
    d = []
    y = top
    while y <= bottom:
        d.append("M 0 %s L %d %s" % (art.fmt(y), W, art.fmt(y)))
        y += size
    for x in range(0, W + 1, size):
        d.append("M %d %s L %d %s" % (x, art.fmt(top), x, art.fmt(bottom)))
    items.append(path(" ".join(d), None, line_colour, 3))
    return items


def bath_wall(pic):
    items = _tiles(pic, 0, H, "#dff4ff", "#b8e2f8")
    # A mirror behind the girl.
    items.append(path(_rr_d(300, sy(590), 360, 380, 60), "#ffffff", OUTLINE, OUTLINE_W))
    items.append(path(_rr_d(318, sy(572), 324, 344, 48), pic.linear(["#e9fbff", "#b9e6fa"]),
                      OUTLINE, 2.5))
    items.append(path("M %s L %s L %s L %s Z" % (pts([(356, sy(520))]), pts([(396, sy(560))]),
                                                 pts([(430, sy(560))]), pts([(356, sy(486))])),
                      "#ffffff", None, 0, 0.7))
    # A shelf with a cup and a little plant, a towel on a ring.
    items.append(rect(720, sy(420), 200, 14, "#ffffff", r=6, sw=3.5))
    items.append(path("M 744 %s L 792 %s L 786 %s L 750 %s Z" % (art.fmt(sy(482)),
                                                                 art.fmt(sy(482)),
                                                                 art.fmt(sy(420)),
                                                                 art.fmt(sy(420))),
                      pic.linear(["#ffc2dc", PALETTE["pink"]]), OUTLINE, 3))
    items.append(rect(762, sy(530), 6, 52, PALETTE["mint"], r=3, sw=2))
    items.append(rect(778, sy(520), 6, 42, PALETTE["sun"], r=3, sw=2))
    items.append(rect(846, sy(462), 50, 42, PALETTE["coral"], r=8, sw=3))
    items.append(blob([(850, sy(462)), (858, sy(500)), (872, sy(474)), (884, sy(506)),
                       (892, sy(462))], PALETTE["grass"], sw=3))
    items.append(circle(120, sy(470), 30, None, "#ffffff", 8))
    items.append(circle(120, sy(470), 30, None, OUTLINE, 2.5))
    items.append(path(_rr_d(76, sy(450), 88, 170, 18), pic.linear(["#a8f0d8", PALETTE["mint"]]),
                      OUTLINE, OUTLINE_W))
    items.append(path("M 84 %s L 156 %s" % (art.fmt(sy(320)), art.fmt(sy(320))), None, "#ffffff",
                      6, 0.8))
    return group(items)


def bath_counter(pic):
    top = sy(150)
    body = pic.linear(["#ffffff", "#e5eef5"])
    items = [
        rect(-6, top, W + 12, H - top + 6, pic.linear(["#a8e4ff", "#6fc2ee"]), sw=OUTLINE_W),
        rect(-6, top - 8, W + 12, 26, body, r=10, sw=OUTLINE_W),
        # The basin's rim seen from the front, and the tap behind it.
        rect(472, top - 62, 16, 50, "#dfe6ec", r=6, sw=3.5),
        path("M %s Q %s %s L %s" % (pts([(480, top - 58)]), pts([(480, top - 76)]),
                                    pts([(450, top - 74)]), pts([(440, top - 60)])),
             None, OUTLINE, 14),
        path("M %s Q %s %s L %s" % (pts([(480, top - 58)]), pts([(480, top - 76)]),
                                    pts([(450, top - 74)]), pts([(440, top - 60)])),
             None, "#dfe6ec", 8),
        ellipse(480, top + 6, 130, 12, "#c4dbe8", None, 0),
        # Drawers.
        rect(60, top + 40, 380, 90, "#d6f3ff", r=12, sw=3),
        rect(520, top + 40, 380, 90, "#d6f3ff", r=12, sw=3),
        rect(230, top + 80, 40, 10, "#ffffff", r=5, sw=2.5),
        rect(690, top + 80, 40, 10, "#ffffff", r=5, sw=2.5),
        # The brush's tray, standing on the counter top left of the basin.
        path(_rr_d(30, top - 24, 270, 28, 12), pic.linear(["#ffe3f0", "#ffb3d1"]), OUTLINE, 3.5),
        # A cup with a tube of toothpaste.
        path("M 760 %s L 820 %s L 812 %s L 768 %s Z" % (art.fmt(top - 70), art.fmt(top - 70),
                                                        art.fmt(top), art.fmt(top)),
             pic.linear(["#fff3a0", PALETTE["sun"]]), OUTLINE, 3.5),
        path(_rr_d(836, top - 30, 90, 26, 10), pic.linear(["#ffffff", "#e0f0ff"]), OUTLINE, 3),
        rect(922, top - 24, 14, 14, PALETTE["blue"], r=3, sw=2.5),
        path("M 850 %s L 900 %s" % (art.fmt(top - 17), art.fmt(top - 17)), None, PALETTE["blue"],
             5),
    ]
    return group(items)


def brush(pic):
    hx, hy = BRUSH_REST[0], sy(BRUSH_REST[1])
    handle = pic.linear([PALETTE["sky"], PALETTE["skyDeep"]])
    return group([
        path("M %s Q %s %s L %s Q %s %s Z" % (pts([(hx - 170, hy + 2)]),
                                              pts([(hx - 178, hy - 9)]),
                                              pts([(hx - 166, hy - 12)]),
                                              pts([(hx + 26, hy - 4)]),
                                              pts([(hx + 30, hy + 8)]),
                                              pts([(hx + 18, hy + 10)])), handle, OUTLINE, 3.5),
        rect(hx - 24, hy - 34, 52, 28, "#ffffff", r=5, sw=3),
        path(" ".join("M %s L %s" % (pts([(hx - 18 + 8 * i, hy - 30)]),
                                     pts([(hx - 18 + 8 * i, hy - 10)])) for i in range(6)),
             None, "#9fd8ff", 3),
        ellipse(hx - 110, hy - 3, 30, 3, "#ffffff", None, 0, 0.6),
    ])


def paste(pic):
    hx, hy = BRUSH_REST[0], sy(BRUSH_REST[1])
    return group([
        blob([(hx - 26, hy - 34), (hx - 16, hy - 48), (hx + 2, hy - 44), (hx + 14, hy - 52),
              (hx + 30, hy - 40), (hx + 24, hy - 30), (hx - 20, hy - 28)], "#bff5e6", sw=2.5),
        curve([(hx - 16, hy - 38), (hx + 20, hy - 40)], stroke="#ffffff", sw=3, opacity=0.9),
    ])


def brush_bubble(pic):
    hx, hy = BRUSH_REST[0], sy(BRUSH_REST[1])
    items = []
    for x, y, r in ((-24, -40, 9), (-10, -48, 10), (6, -44, 9), (20, -50, 8), (30, -38, 8),
                    (-30, -28, 7), (14, -30, 7)):
        items.append(circle(hx + x, hy + y, r, "#ffffff", "#8fc7e8", 2))
        items.append(circle(hx + x - r * 0.3, hy + y - r * 0.35, r * 0.28, "#dff3ff", None, 0))
    return group(items)


# ==================================================================================================
# Bathroom: washing hands
# ==================================================================================================

SOAP_REST = (152.69, 143.26)
TAP_KNOB = (678, 366)
HANDS_AT = (470, 200)
SPOUT_END = (500, 326)


def wash_wall(pic):
    items = _tiles(pic, 0, sy(300), "#dff4ff", "#b8e2f8")
    # The counter around the basin, and the basin.
    counter = pic.linear(["#ffffff", "#e8eef3"])
    items.append(rect(-6, sy(330), W + 12, 340, counter, stroke=OUTLINE, sw=OUTLINE_W))
    items.append(rect(-6, sy(330), W + 12, 26, "#f5f8fb", stroke=OUTLINE, sw=3))
    items.append(ellipse(470, sy(180), 330, 140, pic.linear(["#cde6f2", "#ffffff"]), sw=OUTLINE_W))
    items.append(ellipse(470, sy(165), 290, 110, pic.radial(["#f4fbff", "#d6ecf7"]), sw=2.5))
    items.append(ellipse(470, sy(110), 26, 10, "#9fb6c4", sw=2.5))
    # A soap dish at the front left.
    items.append(ellipse(152, sy(118), 78, 26, pic.linear(["#ffe3f0", "#ffb3d1"]), sw=3.5))
    items.append(ellipse(152, sy(124), 60, 16, "#ffd1e6", None, 0))
    # A bottle of lotion and a rubber duck at the back.
    items.append(path(_rr_d(820, sy(460), 64, 130, 18), pic.linear(["#c8f7e8", PALETTE["mint"]]),
                      OUTLINE, OUTLINE_W))
    items.append(rect(838, sy(500), 28, 44, "#ffffff", r=6, sw=3))
    items.append(rect(832, sy(418), 40, 40, "#ffffff", r=8, sw=2.5))
    items.append(heart(852, sy(396), 10, PALETTE["rose"], sw=2))
    duck = pic.linear(["#fff27a", PALETTE["sun"]])
    items.append(ellipse(150, sy(362), 46, 28, duck, sw=3.5))
    items.append(circle(176, sy(398), 22, duck, sw=3.5))
    items.append(path("M 194 %s L 214 %s L 194 %s Z" % (art.fmt(sy(392)), art.fmt(sy(398)),
                                                        art.fmt(sy(404))),
                      PALETTE["orange"], OUTLINE, 2.5))
    items.append(circle(182, sy(404), 3.5, OUTLINE, None, 0))
    return group(items)


def tap(pic):
    kx, ky = TAP_KNOB[0], sy(TAP_KNOB[1])
    metal = pic.linear(["#ffffff", "#b9c8d3"])
    sx_, sy_ = SPOUT_END[0], sy(SPOUT_END[1])
    spout = "M %s L %s Q %s %s L %s" % (pts([(600, sy(345))]), pts([(600, sy(396))]),
                                        pts([(600, sy(420))]), pts([(570, sy(420))]),
                                        pts([(sx_ + 4, sy_ - 58)]))
    return group([
        rect(560, sy(350), 160, 26, metal, r=10, sw=OUTLINE_W),
        path(spout, None, OUTLINE, 34),
        path(spout, None, "#dfe7ee", 26),
        path("M %s L %s" % (pts([(sx_, sy_ - 56)]), pts([(sx_, sy_ - 4)])), None, OUTLINE, 34),
        path("M %s L %s" % (pts([(sx_, sy_ - 56)]), pts([(sx_, sy_ - 6)])), None, "#dfe7ee", 26),
        rect(sx_ - 18, sy_ - 8, 36, 12, "#c9d6df", r=4, sw=3),
        # The knob the player taps.
        rect(kx - 8, ky - 16, 16, 36, metal, r=5, sw=3),
        circle(kx, ky - 24, 20, pic.radial(["#ffffff", "#9fd8ff"]), sw=OUTLINE_W),
        circle(kx, ky - 24, 8, PALETTE["red"], sw=2.5),
        shine(584, sy(398), 10, 34, 0.6),
    ])


def water(pic):
    sx_, sy_ = SPOUT_END[0], sy(SPOUT_END[1])
    fill = pic.linear([(0, "#c9ecff", 0.95), (1, "#8fd4ff", 0.85)])
    items = [path("M %s L %s Q %s %s L %s Z" % (pts([(sx_ - 13, sy_ + 2)]),
                                                 pts([(sx_ + 13, sy_ + 2)]),
                                                 pts([(sx_ + 20, sy_ + 80)]),
                                                 pts([(sx_ + 24, sy(150))]),
                                                 pts([(sx_ - 24, sy(150))])),
                  fill, "#5aa9ff", 2.5)]
    for i in range(4):
        items.append(curve([(sx_ - 6 + 4 * i, sy_ + 10), (sx_ - 8 + 5 * i, sy(170))],
                           stroke="#ffffff", sw=2.5, opacity=0.8))
    for x, y in ((-50, 150), (40, 160), (-70, 175), (60, 140)):
        items.append(circle(sx_ + x, sy(y), 6, "#c9ecff", "#5aa9ff", 2))
    return group(items)


def hands(pic):
    cx, cy = HANDS_AT[0], sy(HANDS_AT[1])
    skin = pic.linear(["#ffe6d2", PALETTE["skinGirl"]])
    sleeve = pic.linear(["#d9ccff", "#a993f0"])
    items = []
    for s in (-1, 1):
        x = cx + s * 52
        items.append(art.limb((x + s * 60, cy + 170), (x + s * 8, cy + 40), 44, sleeve))
        items.append(blob([(x - 34, cy + 10), (x - 30, cy - 36), (x - 12, cy - 52), (x + 12, cy - 52),
                           (x + 30, cy - 36), (x + 34, cy + 10), (x + 20, cy + 44),
                           (x - 20, cy + 44)], skin, tension=0.9))
        for k in (-14, 0, 14):
            items.append(curve([(x + k, cy - 44), (x + k, cy - 22)], sw=2))
        items.append(ellipse(x - s * 34, cy - 4, 10, 16, skin, sw=3))
        items.append(rect(x + s * 40 - 26, cy + 38, 52, 18, "#ffffff", r=8, sw=3))
    return group(items)


def foam(pic):
    cx, cy = HANDS_AT[0], sy(HANDS_AT[1])
    items = []
    puffs = ((-110, -10, 34), (-70, -46, 38), (-20, -60, 40), (30, -56, 40), (80, -40, 38),
             (118, -6, 32), (90, 30, 34), (40, 44, 36), (-10, 48, 36), (-60, 40, 34),
             (-100, 24, 30), (0, -8, 44), (-50, 0, 40), (56, 0, 40))
    for x, y, r in puffs:
        items.append(circle(cx + x, cy + y, r, "#ffffff", "#a8d8f0", 3))
    for x, y, r in ((-70, -46, 12), (30, -56, 12), (-10, 48, 10), (90, 30, 10), (0, -8, 14)):
        items.append(circle(cx + x - r, cy + y - r, r * 0.6, "#e2f4ff", None, 0))
    for x, y, r in ((-140, -70, 12), (150, -60, 10), (140, 60, 13), (-150, 50, 9)):
        items.append(circle(cx + x, cy + y, r, "#ffffff", "#a8d8f0", 2.5))
    return group(items)


def soap(pic):
    cx, cy = SOAP_REST[0], sy(SOAP_REST[1])
    return group([
        path(_rr_d(cx - 48, cy - 26, 96, 52, 24), pic.linear(["#ffd1e8", PALETTE["pink"]]), OUTLINE,
             OUTLINE_W),
        heart(cx, cy + 2, 11, "#ffffff", sw=2.5),
        shine(cx - 34, cy - 18, 40, 8, 0.7),
    ])


# ==================================================================================================
# Kitchen
# ==================================================================================================

KITCHEN_WINDOW = (600, 360, 300, 210)  # design x, y (bottom), w, h of the window hole
COUNTER_TOP = 215
GIRL_KITCHEN_FEET = (745, 100)
GIRL_KITCHEN_SCALE = 0.86
BOWL_AT = (490, 250)
ITEM_AT = {1: (78, 296), 2: (172, 272), 3: (258, 250), 4: (345, 282), 5: (636, 270)}
# The juice glass's straw tip (design), where her mouth goes when she drinks.
STRAW_TIP = (ITEM_AT[5][0] + 38, ITEM_AT[5][1] - 58 + 116 + 44)
MICROWAVE = (262, 392, 330, 214)  # x, y (bottom), w, h; the hint hand shows its door at (320, 517)
OVEN_BOWL_AT = (MICROWAVE[0] + 12 + (MICROWAVE[2] - 92) / 2.0, MICROWAVE[1] + 96)


def kitchen_wall(pic):
    x, y, w, h = KITCHEN_WINDOW
    hole = _rr_d(x, sy(y + h), w, h, 12)
    wall = pic.linear(["#fff5cf", "#ffe39a"])
    items = [path("M 0 0 L %d 0 L %d %d L 0 %d Z " % (W, W, H, H) + hole, wall, None, 0,
                  fill_rule="evenodd")]
    # Stripes on the wall.
    for sx_ in range(0, W, 48):
        items.append(rect(sx_, 0, 22, sy(COUNTER_TOP + 90), "#ffffff", stroke=None, sw=0,
                          opacity=0.25))
    # The window frame over the hole's edge, with a cross and a sill.
    d = _rr_d(x - 14, sy(y + h) - 14, w + 28, h + 28, 20) + " " + hole
    items.append(path(d, "#ffffff", OUTLINE, OUTLINE_W, fill_rule="evenodd"))
    items.append(path(hole, None, OUTLINE, 2.5))
    items.append(rect(x + w / 2 - 6, sy(y + h), 12, h, "#ffffff", sw=3))
    items.append(rect(x, sy(y + h / 2) - 6, w, 12, "#ffffff", sw=3))
    items.append(rect(x - 26, sy(y) - 2, w + 52, 20, "#ffffff", r=6, sw=OUTLINE_W))
    items.append(flower(x + 10, sy(y) - 14, 13, PALETTE["coral"]))
    items.append(flower(x + w - 14, sy(y) - 14, 13, PALETTE["purple"]))
    # Tiles behind the counter.
    tile_top, tile_bottom = sy(COUNTER_TOP + 90), sy(COUNTER_TOP)
    items += [rect(-6, tile_top, W + 12, tile_bottom - tile_top, "#d8f3ea", stroke=OUTLINE,
                   sw=3)]
    d = []
    for tx in range(0, W + 1, 45):
        d.append("M %d %s L %d %s" % (tx, art.fmt(tile_top), tx, art.fmt(tile_bottom)))
    d.append("M 0 %s L %d %s" % (art.fmt((tile_top + tile_bottom) / 2), W,
                                 art.fmt((tile_top + tile_bottom) / 2)))
    items.append(path(" ".join(d), None, "#a8e0cd", 2.5))
    return group(items)


def kitchen_counter(pic):
    top = sy(COUNTER_TOP)
    wood = pic.linear(["#ffc98a", "#e39a52"])
    doors = pic.linear(["#8fdcff", "#5ab4ea"])
    items = [rect(-6, top + 14, W + 12, H - top, doors, sw=OUTLINE_W),
             rect(-8, top - 6, W + 16, 26, wood, r=8, sw=OUTLINE_W)]
    for i in range(4):
        x0 = 16 + i * 238
        items.append(path(_rr_d(x0, top + 40, 214, 170, 16), "#b7e8ff", OUTLINE, 3))
        items.append(rect(x0 + 90, top + 60, 34, 10, "#ffffff", r=5, sw=2.5))
    return group(items)


def _bowl_body(pic, cx, cy, colour, deep):
    """The front of a round bowl whose rim's middle is at (cx, cy) in drawing space."""
    fill = pic.linear([colour, deep])
    return group([
        path("M %s Q %s %s Q %s %s Z" % (pts([(cx - 80, cy)]), pts([(cx - 74, cy + 80)]),
                                         pts([(cx, cy + 80)]), pts([(cx + 74, cy + 80)]),
                                         pts([(cx + 80, cy)])), fill, OUTLINE, OUTLINE_W),
        ellipse(cx, cy + 80, 36, 8, deep, OUTLINE, 3),
        curve([(cx - 58, cy + 22), (cx - 40, cy + 50)], stroke="#ffffff", sw=6, opacity=0.6),
        heart(cx + 30, cy + 40, 9, "#ffffff", sw=2),
    ])


def bowl_back(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
    return group([ellipse(cx, cy, 80, 22, "#ffffff", OUTLINE, OUTLINE_W),
                  ellipse(cx, cy + 2, 70, 16, "#dfe9f0", None, 0)])


def bowl_front(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
    return _bowl_body(pic, cx, cy, "#ffb3d6", PALETTE["pink"])


def milk(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
    return group([ellipse(cx, cy + 3, 66, 14, "#ffffff", "#c9d6df", 2),
                  ellipse(cx - 20, cy, 18, 4, "#f0f6fa", None, 0)])


def batter(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
    return group([ellipse(cx, cy + 3, 66, 14, "#ffe08a", "#e0b04a", 2),
                  curve([(cx - 30, cy + 2), (cx, cy - 2), (cx + 24, cy + 4)], stroke="#fff3c4",
                        sw=3)])


def sugar_heap(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
    return group([blob([(cx - 34, cy + 4), (cx - 18, cy - 14), (cx, cy - 22), (cx + 18, cy - 14),
                        (cx + 34, cy + 4), (cx, cy + 10)], "#ffffff", "#c9d6df", 2),
                  circle(cx - 8, cy - 8, 2, "#c9d6df", None, 0),
                  circle(cx + 10, cy - 4, 2, "#c9d6df", None, 0)])


def yolk(pic):
    cx, cy = BOWL_AT[0] + 14, sy(BOWL_AT[1]) - 4
    return group([ellipse(cx, cy + 2, 26, 9, "#ffffff", "#e0e0e0", 2),
                  ellipse(cx, cy, 12, 8, "#ffb52e", "#e08a1a", 2)])


def milk_carton(pic):
    cx, base = ITEM_AT[1][0], sy(ITEM_AT[1][1] - 76)
    fill = pic.linear(["#ffffff", "#e8f2ff"])
    return group([
        path("M %s L %s L %s L %s L %s Z" % (pts([(cx - 34, base)]), pts([(cx - 34, base - 110)]),
                                             pts([(cx, base - 148)]), pts([(cx + 34, base - 110)]),
                                             pts([(cx + 34, base)])), fill, OUTLINE, OUTLINE_W),
        path("M %s L %s L %s Z" % (pts([(cx - 34, base - 110)]), pts([(cx, base - 148)]),
                                   pts([(cx + 34, base - 110)])), PALETTE["sky"], OUTLINE, 3),
        rect(cx - 34, base - 76, 68, 40, PALETTE["blue"], sw=3),
        art.text(cx, base - 50, "MILK", 15, "#ffffff"),
        blob([(cx - 14, base - 22), (cx - 6, base - 30), (cx + 8, base - 26), (cx + 14, base - 12),
              (cx - 10, base - 10)], "#ffffff", OUTLINE, 2),
        circle(cx - 6, base - 20, 2.5, OUTLINE, None, 0),
    ])


def sugar_jar(pic):
    cx, base = ITEM_AT[2][0], sy(ITEM_AT[2][1] - 52)
    return group([
        path(_rr_d(cx - 38, base - 90, 76, 90, 20), pic.linear(["#f2fbff", "#cbe7f6"]), OUTLINE,
             OUTLINE_W),
        path(_rr_d(cx - 32, base - 56, 64, 50, 14), "#ffffff", None, 0),
        rect(cx - 42, base - 112, 84, 26, PALETTE["coral"], r=10, sw=OUTLINE_W),
        circle(cx, base - 118, 8, PALETTE["coral"], sw=3),
        rect(cx - 28, base - 64, 56, 24, "#ffffff", r=6, sw=2.5),
        art.text(cx, base - 46, "SUGAR", 12, PALETTE["rose"]),
    ])


def egg(pic):
    cx, base = ITEM_AT[3][0], sy(ITEM_AT[3][1] - 35)
    return group([
        ellipse(cx, base - 2, 26, 6, "#000000", None, 0, 0.12),
        ellipse(cx, base - 34, 25, 33, pic.linear(["#ffffff", "#fff0dc"]), sw=OUTLINE_W),
        ellipse(cx - 9, base - 48, 6, 9, "#ffffff", None, 0, 0.9),
    ])


def egg_cracked(pic):
    cx, base = ITEM_AT[3][0], sy(ITEM_AT[3][1] - 35) + 28
    zig = [(cx - 25, base - 62), (cx - 14, base - 54), (cx - 6, base - 66), (cx + 4, base - 54),
           (cx + 14, base - 66), (cx + 25, base - 58)]
    top_half = "M %s Q %s %s Q %s %s " % (pts([zig[0]]), pts([(cx - 26, base - 100)]),
                                         pts([(cx, base - 96)]), pts([(cx + 26, base - 96)]),
                                         pts([zig[-1]]))
    for p in reversed(zig[:-1]):
        top_half += "L %s " % pts([p])
    bottom_half = "M %s " % pts([zig[0]])
    for p in zig[1:]:
        bottom_half += "L %s " % pts([p])
    bottom_half += "Q %s %s Q %s %s Z" % (pts([(cx + 26, base - 26)]), pts([(cx, base - 28)]),
                                         pts([(cx - 26, base - 26)]), pts([zig[0]]))
    return group([
        path(bottom_half, pic.linear(["#ffffff", "#fff0dc"]), OUTLINE, 3.5),
        group([path(top_half + "Z", "#ffffff", OUTLINE, 3.5)], translate=(4, -16), rotate=14,
              pivot=(cx, base - 60)),
        ellipse(cx, base - 46, 12, 7, "#ffb52e", "#e08a1a", 2),
    ])


def mixer(pic):
    cx, base = ITEM_AT[4][0], sy(ITEM_AT[4][1] - 66)
    body = pic.linear(["#d4c2ff", PALETTE["purple"]])
    return group([
        path("M %s L %s" % (pts([(cx - 10, base - 50)]), pts([(cx - 10, base)])), None, OUTLINE, 8),
        path("M %s L %s" % (pts([(cx + 10, base - 50)]), pts([(cx + 10, base)])), None, OUTLINE, 8),
        path("M %s L %s" % (pts([(cx - 10, base - 50)]), pts([(cx - 10, base)])), None, "#dfe7ee", 4),
        path("M %s L %s" % (pts([(cx + 10, base - 50)]), pts([(cx + 10, base)])), None, "#dfe7ee", 4),
        ellipse(cx - 10, base - 6, 9, 14, None, OUTLINE, 3),
        ellipse(cx + 10, base - 6, 9, 14, None, OUTLINE, 3),
        blob([(cx - 40, base - 52), (cx + 44, base - 52), (cx + 48, base - 92), (cx + 20, base - 116),
              (cx - 40, base - 108)], body, tension=0.8),
        path(_rr_d(cx - 10, base - 140, 60, 32, 14), body, OUTLINE, OUTLINE_W),
        circle(cx - 18, base - 84, 8, PALETTE["sun"], sw=2.5),
        shine(cx - 30, base - 104, 30, 7, 0.55),
    ])


JUICE_GLASS_VIEW = None  # the three juice pictures share one cut (filled in by juice_view())


def _juice(level):
    def draw(pic):
        cx, base = ITEM_AT[5][0], sy(ITEM_AT[5][1] - 58)
        top = base - 116
        items = []
        if level > 0:
            jt = base - 10 - 96 * level
            items.append(path("M %s L %s L %s L %s Z" % (pts([(cx - 36 + (base - jt) * 0.06, jt)]),
                                                        pts([(cx + 36 - (base - jt) * 0.06, jt)]),
                                                        pts([(cx + 30, base - 6)]),
                                                        pts([(cx - 30, base - 6)])),
                              pic.linear(["#ffc94a", "#ff9a2e"]), None, 0))
            items.append(ellipse(cx, jt, 36 - (base - jt) * 0.06, 5, "#ffe08a", None, 0))
        items.append(path("M %s L %s L %s L %s Z" % (pts([(cx - 40, top)]), pts([(cx + 40, top)]),
                                                     pts([(cx + 32, base)]),
                                                     pts([(cx - 32, base)])),
                          "#ffffff", OUTLINE, OUTLINE_W, opacity=None, fill_opacity="0.35"))
        items.append(curve([(cx - 28, top + 16), (cx - 24, base - 18)], stroke="#ffffff", sw=5,
                           opacity=0.8))
        # A straw and an orange slice on the rim.
        items.append(path("M %s L %s L %s" % (pts([(cx + 8, base - 20)]),
                                              pts([(cx + 20, top - 34)]),
                                              pts([(cx + 38, top - 44)])), None, OUTLINE, 10))
        items.append(path("M %s L %s L %s" % (pts([(cx + 8, base - 20)]),
                                              pts([(cx + 20, top - 34)]),
                                              pts([(cx + 38, top - 44)])), None, PALETTE["rose"], 5))
        items.append(circle(cx - 38, top + 2, 18, "#ffb13b", OUTLINE, 3))
        items.append(circle(cx - 38, top + 2, 12, "#ffe08a", None, 0))
        return group(items)
    return draw


def stream(colour, edge, top_design, bottom_design, x):
    def draw(pic):
        t, b = sy(top_design), sy(bottom_design)
        return group([path("M %s Q %s %s L %s Q %s %s Z" % (pts([(x - 7, t)]), pts([(x - 12, (t + b) / 2)]),
                                                           pts([(x - 9, b)]), pts([(x + 9, b)]),
                                                           pts([(x + 12, (t + b) / 2)]),
                                                           pts([(x + 7, t)])), colour, edge, 2.5),
                      curve([(x - 2, t + 10), (x - 3, b - 10)], stroke="#ffffff", sw=2.5,
                            opacity=0.8)])
    return draw


def sugar_stream(pic):
    t, b, x = sy(365), sy(262), BOWL_AT[0]
    items = []
    for i in range(16):
        yy = t + (b - t) * i / 15.0
        xx = x + (8 if i % 2 else -8) * (0.5 + i / 30.0)
        items.append(circle(xx, yy, 3.2, "#ffffff", "#a8b8c4", 1.5))
    return group(items)


def cake(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
    plate = ellipse(cx, cy + 34, 108, 20, "#ffffff", OUTLINE, OUTLINE_W)
    sponge = pic.linear(["#ffd88a", "#e9a24f"])
    return group([
        plate, ellipse(cx, cy + 32, 84, 12, "#eef4f8", None, 0),
        path("M %s L %s Q %s %s Q %s %s L %s Z" % (pts([(cx - 70, cy + 30)]), pts([(cx - 70, cy - 16)]),
                                                 pts([(cx, cy - 40)]), pts([(cx + 70, cy - 16)]),
                                                 pts([(cx + 70, cy + 4)]), pts([(cx + 70, cy + 30)]),
                                                 pts([(cx - 70, cy + 30)])), sponge, OUTLINE,
             OUTLINE_W),
        blob([(cx - 70, cy - 16), (cx - 40, cy - 36), (cx, cy - 42), (cx + 40, cy - 36),
              (cx + 70, cy - 16), (cx + 56, cy - 4), (cx + 40, cy - 12), (cx + 20, cy),
              (cx, cy - 10), (cx - 24, cy + 2), (cx - 44, cy - 10), (cx - 60, cy - 2)],
             "#ffffff", OUTLINE, 3, tension=0.7),
        circle(cx, cy - 48, 10, PALETTE["red"], sw=3),
        curve([(cx, cy - 58), (cx + 8, cy - 68)], stroke=PALETTE["grassDeep"], sw=3),
        circle(cx - 36, cy - 26, 4, PALETTE["pink"], None, 0),
        circle(cx + 30, cy - 24, 4, PALETTE["sky"], None, 0),
        circle(cx + 8, cy - 30, 4, PALETTE["sun"], None, 0),
    ])


# The view out of the kitchen window: its own space is the window hole (x right, y down).

def street(pic):
    w, h = KITCHEN_WINDOW[2], KITCHEN_WINDOW[3]
    road = h - 40
    items = [rect(0, 0, w, h, pic.linear(["#8fd8fb", "#dff6ff"]), stroke=None, sw=0),
             circle(w - 50, 40, 22, pic.radial(["#fff6a8", PALETTE["sun"]]), sw=3),
             art.cloud(70, 36, 70)]
    for i, (x, roof, wall) in enumerate(((16, PALETTE["red"], "#ffffff"),
                                         (112, PALETTE["blue"], "#fff3c4"),
                                         (208, PALETTE["purple"], "#ffe3f0"))):
        items.append(rect(x, road - 66, 80, 66, wall, sw=3))
        items.append(path("M %s L %s L %s Z" % (pts([(x - 8, road - 64)]), pts([(x + 40, road - 100)]),
                                                pts([(x + 88, road - 64)])), roof, OUTLINE, 3))
        items.append(rect(x + 14, road - 48, 20, 20, "#9fe2ff", r=3, sw=2))
        items.append(rect(x + 48, road - 36, 18, 36, PALETTE["wood"], r=3, sw=2))
    items.append(rect(-4, road - 4, w + 8, 14, PALETTE["grass"], stroke=OUTLINE, sw=2.5))
    items.append(rect(-4, road + 8, w + 8, h - road, "#8a8fa3", stroke=OUTLINE, sw=2.5))
    items.append(path(" ".join("M %d %d L %d %d" % (x, road + 22, x + 24, road + 22)
                               for x in range(0, w, 48)), None, "#ffffff", 4))
    return group(items)


def school_bus(pic):
    body = pic.linear(["#ffe27a", "#ffb52e"])
    return group([
        path(_rr_d(0, 0, 150, 58, 14), body, OUTLINE, 3.5),
        rect(132, 16, 24, 36, body, r=8, sw=3),
        rect(10, 10, 26, 20, "#9fe2ff", r=4, sw=2.5), rect(42, 10, 26, 20, "#9fe2ff", r=4, sw=2.5),
        rect(74, 10, 26, 20, "#9fe2ff", r=4, sw=2.5), rect(106, 10, 26, 22, "#9fe2ff", r=4, sw=2.5),
        rect(4, 36, 146, 6, PALETTE["red"], stroke=None, sw=0),
        circle(30, 60, 12, "#4a4a5a", sw=3), circle(30, 60, 4, "#ffffff", None, 0),
        circle(118, 60, 12, "#4a4a5a", sw=3), circle(118, 60, 4, "#ffffff", None, 0),
        circle(154, 44, 4, PALETTE["sun"], sw=2),
    ])


# The microwave and the bowl that goes into it.

# The microwave's parts, across its width: the inside and the door on the left, the control panel
# on the right.
MW_PANEL_W = 56
MW_DOOR_W = MICROWAVE[2] - MW_PANEL_W - 36  # the door covers the inside with a small rim


def microwave(pic):
    x, y, w, h = MICROWAVE
    top = sy(y + h)
    body = pic.linear(["#ffffff", "#dfe7ee"])
    inside_w = MW_DOOR_W - 20
    panel_x = x + w - MW_PANEL_W - 12
    items = [
        rect(x - 20, sy(y) + 2, w + 40, 16, PALETTE["wood"], r=6, sw=3.5),  # the wall shelf
        path(_rr_d(x, top, w, h, 22), body, OUTLINE, OUTLINE_W),
        # The dark inside seen through the open door.
        path(_rr_d(x + 22, top + 20, inside_w, h - 40, 14), pic.linear(["#5b6479", "#3a4156"]),
             OUTLINE, 3),
        ellipse(x + 22 + inside_w / 2.0, sy(y) - 34, inside_w * 0.4, 14, "#8090a8", None, 0),
        # The control panel.
        rect(panel_x, top + 20, MW_PANEL_W, h - 40, "#eef3f7", r=10, sw=3),
        rect(panel_x + 8, top + 30, 40, 22, "#2b3140", r=4, sw=2.5),
        art.text(panel_x + 28, top + 47, "12:00", 11, "#7dff9a"),
    ]
    for i, c in enumerate((PALETTE["coral"], PALETTE["mint"], PALETTE["sun"])):
        items.append(circle(panel_x + 28, top + 84 + 32 * i, 11, c, sw=2.5))
    items.append(rect(panel_x + 10, top + h - 46, 36, 20, PALETTE["rose"], r=8, sw=2.5))
    return group(items)


def microwave_door(pic):
    x, y, w, h = MICROWAVE
    top = sy(y + h)
    glass_w = MW_DOOR_W - 78
    glass = _rr_d(x + 34, top + 32, glass_w, h - 64, 10)
    return group([
        path(_rr_d(x + 12, top + 12, MW_DOOR_W, h - 24, 16) + " " + glass,
             pic.linear(["#ffffff", "#e3ebf1"]), OUTLINE, OUTLINE_W, fill_rule="evenodd"),
        path(glass, pic.linear([(0, "#c9e6ff", 0.3), (1, "#8fb4d8", 0.4)]), OUTLINE, 3),
        path("M %s L %s L %s L %s Z" % (pts([(x + 52, top + 40)]), pts([(x + 92, top + 40)]),
                                        pts([(x + 62, top + h - 40)]), pts([(x + 40, top + h - 40)])),
             "#ffffff", None, 0, 0.35),
        rect(x + MW_DOOR_W - 26, top + 40, 16, h - 80, "#c9d6df", r=7, sw=3),
    ])


def oven_light(pic):
    x, y, w, h = MICROWAVE
    top = sy(y + h)
    return path(_rr_d(x + 22, top + 20, MW_DOOR_W - 20, h - 40, 14),
                pic.radial([(0, "#fff3a0", 0.85), (1, "#ffc94a", 0.35)]), None, 0)


def bowl_with(filling):
    def draw(pic):
        cx, cy = BOWL_AT[0], sy(BOWL_AT[1])
        items = [ellipse(cx, cy, 80, 22, "#ffffff", OUTLINE, OUTLINE_W)]
        if filling == "batter":
            items.append(ellipse(cx, cy + 3, 66, 14, "#ffe08a", "#e0b04a", 2))
        else:
            items.append(blob([(cx - 66, cy + 4), (cx - 50, cy - 26), (cx, cy - 40),
                               (cx + 50, cy - 26), (cx + 66, cy + 4)],
                              pic.linear(["#ffd88a", "#e9a24f"]), OUTLINE, 3))
            items.append(blob([(cx - 50, cy - 22), (cx, cy - 42), (cx + 50, cy - 22),
                               (cx + 30, cy - 14), (cx, cy - 24), (cx - 30, cy - 12)],
                              "#ffffff", OUTLINE, 2.5, tension=0.8))
            items.append(circle(cx, cy - 46, 8, PALETTE["red"], sw=2.5))
        items.append(_bowl_body(pic, cx, cy, "#ffb3d6", PALETTE["pink"]))
        return group(items)
    return draw


def steam(pic):
    cx, cy = BOWL_AT[0], sy(BOWL_AT[1]) - 60
    return group([curve([(cx + dx, cy), (cx + dx + 10, cy - 26), (cx + dx - 6, cy - 50),
                         (cx + dx + 6, cy - 74)], stroke="#ffffff", sw=7, opacity=0.85)
                  for dx in (-30, 0, 30)])


# ==================================================================================================
# The intro board
# ==================================================================================================


def board(pic):
    cx, cy = 480, 320
    wood = pic.linear(["#fff6e0", "#ffe3b0"])
    frame = pic.linear(["#ffc2dc", PALETTE["pink"]])
    items = [
        path(_rr_d(cx - 280, cy - 170, 560, 340, 40), frame, OUTLINE, OUTLINE_W),
        path(_rr_d(cx - 256, cy - 146, 512, 292, 28), wood, OUTLINE, 3),
        art.outlined_text(cx, cy - 78, "Good Morning!", 58, pic.linear(["#ffe27a", "#ff9a2e"]),
                          spacing=1),
        art.outlined_text(cx, cy + 4, "Wake up, brush and wash,", 28,
                          pic.linear(list(art.INK_BLUE))),
        art.outlined_text(cx, cy + 44, "then make breakfast!", 28,
                          pic.linear(list(art.INK_BLUE))),
    ]
    # A sun, a toothbrush, a cake along the bottom.
    items.append(circle(cx - 150, cy + 100, 28, pic.radial(["#fff6a8", PALETTE["sun"]]), sw=3.5))
    items.append(group([circle(cx - 160, cy + 96, 3, OUTLINE, None, 0),
                        circle(cx - 140, cy + 96, 3, OUTLINE, None, 0),
                        curve([(cx - 160, cy + 108), (cx - 150, cy + 114), (cx - 140, cy + 108)],
                              sw=3)]))
    items.append(path("M %s L %s" % (pts([(cx - 40, cy + 118)]), pts([(cx + 40, cy + 90)])), None,
                      OUTLINE, 14))
    items.append(path("M %s L %s" % (pts([(cx - 40, cy + 118)]), pts([(cx + 40, cy + 90)])), None,
                      PALETTE["sky"], 8))
    items.append(rect(cx + 26, cy + 70, 30, 18, "#ffffff", r=4, sw=2.5))
    items.append(group([cake(pic)], translate=(cx + 150 - 430, cy + 100 - 390), scale=0.5,
                       pivot=(430, 390)))
    for x, y in ((cx - 236, cy - 126), (cx + 236, cy - 126), (cx - 236, cy + 126),
                 (cx + 236, cy + 126)):
        items.append(circle(x, y, 7, "#ffffff", OUTLINE, 2.5))
    return group(items)


def board_spark(pic):
    return sparkle(0, 0, 22, "#fff7b0", OUTLINE, 3)


# ==================================================================================================
# The catalogue
# ==================================================================================================

# name -> (draw, fixed view or None)
PICTURES = {
    P + "RoomWall.png": (room_wall, (0, 0, W, H)),
    P + "WindowDay.png": (window_day, None),
    P + "WindowNight.png": (window_night, None),
    P + "WindowFrame.png": (window_frame, None),
    P + "CurtainLeft.png": (curtain_left, None),
    P + "CurtainRight.png": (curtain_right, None),
    P + "CurtainRod.png": (curtain_rod, None),
    P + "Bed.png": (bed, None),
    P + "Blanket.png": (blanket, None),
    P + "Nightstand.png": (nightstand, None),
    P + "Clock.png": (clock, None),
    P + "Zzz.png": (zzz, None),
    P + "Night.png": (night, (0, 0, W, H)),
    P + "BathWall.png": (bath_wall, (0, 0, W, H)),
    P + "BathCounter.png": (bath_counter, None),
    P + "Brush.png": (brush, None),
    P + "Paste.png": (paste, None),
    P + "BrushBubble.png": (brush_bubble, None),
    P + "WashWall.png": (wash_wall, (0, 0, W, H)),
    P + "Tap.png": (tap, None),
    P + "Water.png": (water, None),
    P + "Hands.png": (hands, None),
    P + "Foam.png": (foam, None),
    P + "Soap.png": (soap, None),
    P + "KitchenWall.png": (kitchen_wall, (0, 0, W, H)),
    P + "KitchenCounter.png": (kitchen_counter, None),
    P + "BowlBack.png": (bowl_back, None),
    P + "BowlFront.png": (bowl_front, None),
    P + "Milk.png": (milk, None),
    P + "Batter.png": (batter, None),
    P + "SugarHeap.png": (sugar_heap, None),
    P + "Yolk.png": (yolk, None),
    P + "MilkCarton.png": (milk_carton, None),
    P + "SugarJar.png": (sugar_jar, None),
    P + "Egg.png": (egg, None),
    P + "EggCracked.png": (egg_cracked, None),
    P + "Mixer.png": (mixer, None),
    P + "MilkStream.png": (stream("#ffffff", "#c9d6df", 386, 262, BOWL_AT[0]), None),
    P + "SugarStream.png": (sugar_stream, None),
    P + "Cake.png": (cake, None),
    P + "Street.png": (street, (0, 0, KITCHEN_WINDOW[2], KITCHEN_WINDOW[3])),
    P + "Bus.png": (school_bus, None),
    P + "Microwave.png": (microwave, None),
    P + "MicrowaveDoor.png": (microwave_door, None),
    P + "OvenLight.png": (oven_light, None),
    P + "BowlBatter.png": (bowl_with("batter"), None),
    P + "BowlCake.png": (bowl_with("cake"), None),
    P + "Steam.png": (steam, None),
    P + "Board.png": (board, None),
    P + "BoardSpark.png": (board_spark, None),
}
for _level, _name in ((1.0, "JuiceFull"), (0.55, "JuiceHalf"), (0.0, "JuiceEmpty")):
    PICTURES[P + _name + ".png"] = (_juice(_level), "juice")
for _name, _draw in GIRL_PICTURES.items():
    PICTURES[_name] = (_draw, None)
# Pictures that swap for one another on one sprite share one cut.
SHARED_VIEWS = {"juice": P + "JuiceFull.png", "bowl": P + "BowlCake.png"}
PICTURES[P + "BowlBatter.png"] = (bowl_with("batter"), "bowl")
PICTURES[P + "BowlCake.png"] = (bowl_with("cake"), "bowl")
PICTURES[P + "Egg.png"] = (egg, "egg")
PICTURES[P + "EggCracked.png"] = (egg_cracked, "egg")
SHARED_VIEWS["egg"] = P + "EggCracked.png"
PICTURES[P + "Milk.png"] = (milk, "milk")
PICTURES[P + "Batter.png"] = (batter, "milk")
SHARED_VIEWS["milk"] = P + "Batter.png"


def view_of(name):
    """Where a picture sits in the space it was drawn in: (x, y, w, h), y down."""
    draw, view = PICTURES[name]
    if isinstance(view, str):
        union = None
        for other, (d, v) in PICTURES.items():
            if v == view:
                b = art.cut(other, d)[1]
                box = art.Box(b[0], b[1], b[0] + b[2], b[1] + b[3])
                union = box if union is None else union.union(box)
        return (union.x0, union.y0, int(union.w), int(union.h))
    return art.cut(name, draw, view)[1]


def at(name, height=H):
    """A picture's centre as a design point of the space it was drawn in."""
    return art.centre(view_of(name), height)


def size_of(name):
    v = view_of(name)
    return (v[2], v[3])


def bottom_left(name, height=H):
    x, y, w, h = view_of(name)
    return (x, height - (y + h))


def local(name, parent_name, height=H):
    """A child picture's centre in its parent sprite's space (origin at the parent's lower left)."""
    cx, cy = at(name, height)
    bx, by = bottom_left(parent_name, height)
    return (cx - bx, cy - by)


def anchor_at(name, point_design, height=H):
    """The anchor that puts a design point of the drawing at the sprite's position."""
    x, y, w, h = view_of(name)
    px, py = point_design[0], height - point_design[1]
    return ((px - x) / w, 1 - (py - y) / h)


def build_pictures(assets_root):
    written = []
    for name in sorted(PICTURES):
        draw, _ = PICTURES[name]
        pic, _view = art.cut(name, draw)
        out = os.path.join(assets_root, FOLDER, name)
        art.render(pic, out, view=view_of(name))
        written.append(out)
    return written


# ==================================================================================================
# Scene files
# ==================================================================================================


def prop(name, picture, **keys):
    """A sprite of a picture drawn in its room's 960 x 640 space, where it was drawn."""
    return sprite(name, picture, position=keys.pop("position", at(picture)), **keys)


def offset(p, dx, dy):
    return (p[0] + dx, p[1] + dy)


def wiggle(tl, name, start, end, degrees=8, grow=1.1):
    """A looping nudge that starts and ends in the rest pose: the hint that a prop is ready."""
    mid = (start + end) // 2
    q = (end - start) / 4.0
    tl.keys(name, "rotation", [(start, 0, "sineInOut"), (int(start + q), -degrees, "sineInOut"),
                               (int(start + 3 * q), degrees, "sineInOut"), (end, 0)])
    tl.keys(name, "scale", [(start, (1, 1), "sineInOut"), (mid, (grow, grow), "sineInOut"),
                            (end, (1, 1))])


# --- BreakFast.csb: the bedroom, holding the other rooms ------------------------------------------

MORNING = (0, 200)
GIRL_WALK = (210, 320)
BRUSH_IN = (330, 370)
HAND_IN = (380, 420)
HAND_OUT = (430, 480)
HAND_AT_GIRL = (352, 258)


def brush_mouth():
    """Where the brushing girl's mouth is on the screen (the lip the brush must touch)."""
    fx, fy = BRUSH_GIRL_FEET
    return (fx + MOUTH_BODY[0] * BRUSH_GIRL_SCALE, fy - MOUTH_BODY[1] * BRUSH_GIRL_SCALE)


def breakfast():
    root = node("BreakFast", size=(W, H))
    root.add(prop("RoomWall", P + "RoomWall.png", position=(W / 2, H / 2)))
    for name in ("WindowDay", "WindowNight", "WindowFrame", "CurtainLeft", "CurtainRight",
                 "CurtainRod", "Nightstand", "Clock", "Bed"):
        root.add(prop(name, P + name + ".png"))
    girl = girl_in_pyjamas("girl", renames=(("EyesClosed", "GirlSleepEyes"),))
    girl.props.update(position=BED_FEET, rotation=-90, scale=GIRL_BED_SCALE)
    girl.find("GirlSleepEyes").props["visible"] = True
    root.add(girl)
    root.add(prop("Blanket", P + "Blanket.png"))
    root.add(prop("Zzz", P + "Zzz.png"))
    root.add(prop("Night", P + "Night.png", position=(W / 2, H / 2), opacity=170))
    root.add(instance("MakingBg", "BreakFastMaking.csb", position=(0, 0), visible=False))
    root.add(instance("BrushBg", "BreakFastBrush.csb", position=(W, 0), visible=False))
    root.add(instance("HandWashBg", "BreakFastHandWash.csb", position=(W, 0), visible=False))
    root.add(node("OpenLip", position=brush_mouth(), size=(104, 64), anchor=(0.5, 0.5)))
    root.add(instance("HandPointer", "HandAni1.csb", position=HAND_AT_GIRL, visible=False))

    tl = Timeline(duration=HAND_OUT[1])
    tl.animation("MorningComing", *MORNING)
    tl.animation("GirlWalk", *GIRL_WALK)
    tl.animation("BrushBgComing", *BRUSH_IN)
    tl.animation("HandBgComing", *HAND_IN)
    tl.animation("HandBgOut", *HAND_OUT)

    # Morning: the curtains open, the night goes, the alarm clock rings, she opens her eyes.
    tl.keys("Night", "opacity", [(0, 170, "sineInOut"), (20, 170, "sineInOut"), (120, 0)])
    tl.keys("WindowNight", "opacity", [(0, 255), (20, 255, "sineInOut"), (110, 0)])
    left, right = at(P + "CurtainLeft.png"), at(P + "CurtainRight.png")
    tl.keys("CurtainLeft", "position", [(0, left), (20, left, "sineInOut"),
                                        (100, offset(left, -100, 0))])
    tl.keys("CurtainRight", "position", [(0, right), (20, right, "sineInOut"),
                                         (100, offset(right, 104, 0))])
    ring = [(0, 0)]
    for i, f in enumerate(range(4, 150, 6)):
        ring.append((f, 14 if i % 2 else -14))
    ring.append((156, 0))
    tl.keys("Clock", "rotation", ring)
    zzz_at = at(P + "Zzz.png")
    tl.keys("Zzz", "opacity", [(0, 255), (90, 255), (130, 0)])
    tl.keys("Zzz", "position", [(0, zzz_at), (90, zzz_at, "sineInOut"), (130, offset(zzz_at, 10, 34))])
    tl.keys("GirlSleepEyes", "visible", [(0, True), (150, False)])
    # A stretch as she wakes, then she jumps out of bed and runs to the bathroom.
    feet = BED_FEET
    tl.keys("girl", "rotation", [(0, -90), (150, -90, "sineInOut"), (164, -83, "sineInOut"),
                                 (180, -90), (214, -90, "backOut"), (238, 0),
                                 (262, 0, "sineInOut"), (276, 5, "sineInOut"),
                                 (290, -5, "sineInOut"), (304, 5, "sineInOut"), (320, 0)])
    tl.keys("girl", "position", [(0, feet), (238, feet, "sineInOut"), (250, (575, 262), "sineInOut"),
                                 (262, (650, 36)), (320, (1090, 36))])
    blanket_at = at(P + "Blanket.png")
    tl.keys("Blanket", "position", [(0, blanket_at), (210, blanket_at, "sineInOut"),
                                    (232, offset(blanket_at, 56, -70))])
    tl.keys("Blanket", "rotation", [(0, 0), (210, 0, "sineInOut"), (232, 10)])
    # The rooms slide in over the bedroom; the kitchen is left when the sink goes.
    tl.keys("BrushBg", "visible", [(0, False), (BRUSH_IN[0], True), (HAND_OUT[0], False)])
    tl.keys("BrushBg", "position", [(0, (W, 0)), (BRUSH_IN[0], (W, 0), "cubicInOut"),
                                    (BRUSH_IN[0] + 34, (0, 0))])
    tl.keys("HandWashBg", "visible", [(0, False), (HAND_IN[0], True), (HAND_OUT[1], False)])
    tl.keys("HandWashBg", "position", [(0, (W, 0)), (HAND_IN[0], (W, 0), "cubicInOut"),
                                       (HAND_IN[0] + 34, (0, 0)),
                                       (HAND_OUT[0], (0, 0), "cubicInOut"),
                                       (HAND_OUT[1] - 6, (-W, 0))])
    tl.keys("MakingBg", "visible", [(0, False), (HAND_OUT[0], True)])
    return root, tl


# --- BreakFastBrush.csb and BreakFastBrushGirl.csb: brushing at the mirror ------------------------

BRUSH_COMING = (0, 30)
BRUSH_ANI = (30, 70)  # its end is the pose the level holds while the brush is dragged
BRUSH_OUT = (70, 100)


def breakfast_brush():
    root = node("BrushBg", size=(W, H))
    root.add(prop("BathWall", P + "BathWall.png", position=(W / 2, H / 2)))
    root.add(instance("Girl", "BreakFastBrushGirl.csb", position=BRUSH_GIRL_FEET,
                      scale=BRUSH_GIRL_SCALE))
    root.add(prop("BathCounter", P + "BathCounter.png"))
    away = (-210, BRUSH_REST[1])
    brush_ = root.add(prop("brushaBack", P + "Brush.png", position=away,
                           anchor=anchor_at(P + "Brush.png", BRUSH_REST)))
    brush_.add(sprite("paste", P + "Paste.png", position=local(P + "Paste.png", P + "Brush.png")))
    brush_.add(sprite("Bubble", P + "BrushBubble.png",
                      position=local(P + "BrushBubble.png", P + "Brush.png"), visible=False))

    tl = Timeline(duration=BRUSH_OUT[1])
    tl.animation("BrushComing", *BRUSH_COMING)
    tl.animation("BrushAni", *BRUSH_ANI)
    tl.animation("BrushOut", *BRUSH_OUT)
    tl.keys("brushaBack", "position", [(0, away, "backOut"), (BRUSH_COMING[1], BRUSH_REST, "constant"),
                                       (BRUSH_OUT[0], BRUSH_REST, "sineInOut"),
                                       (BRUSH_OUT[1], away)])
    wiggle(tl, "brushaBack", *BRUSH_ANI, degrees=10, grow=1.12)
    return root, tl


BRUSH_GIRL_OPEN = (0, 20)
BRUSH_GIRL_CLOSE = (30, 50)
BRUSH_GIRL_GARGLE = (60, 250)


def breakfast_brush_girl():
    root = girl_in_pyjamas("Girl")
    face = root.path("Main", "BodyCenter", "FaceBone")
    for name, picture in (("CheeksPuffed", "CheeksPuffed.png"), ("TeethMouth", "MouthTeeth.png"),
                          ("PuffMouth", "MouthPuff.png")):
        face.add(sprite(name, P + picture, position=_on_bone(P + picture, "FaceBone"),
                        visible=False))
    foam_view = art.cut(P + "MouthFoam.png", GIRL_PICTURES[P + "MouthFoam.png"])[1]
    root.add(sprite("BurshBubble", P + "MouthFoam.png",
                    position=girl_root_point(root, art.centre(foam_view)), visible=False))

    tl = Timeline(duration=BRUSH_GIRL_GARGLE[1])
    tl.animation("OpenMouth", *BRUSH_GIRL_OPEN)
    tl.animation("CloseMouth", *BRUSH_GIRL_CLOSE)
    tl.animation("MouthAni", *BRUSH_GIRL_GARGLE)
    g0, g1 = BRUSH_GIRL_GARGLE
    tl.keys("Mouth", "visible", [(0, True), (4, False), (36, True), (g0, False), (g1 - 20, True)])
    tl.keys("Mouth", "image", [(0, characters.picture_name(GIRL, "Mouth")),
                               (g1 - 20, characters.picture_name(GIRL, "MouthOpen"))])
    tl.keys("TeethMouth", "visible", [(0, False), (4, True), (36, False)])
    tl.keys("TeethMouth", "scale", [(0, (0.5, 0.5)), (4, (0.5, 0.5), "backOut"), (16, (1, 1))])
    tl.keys("CheeksPuffed", "visible", [(0, False), (g0, True), (g1 - 20, False)])
    tl.keys("PuffMouth", "visible", [(0, False), (g0, True), (g1 - 20, False)])
    puff = [(g0, (0.9, 0.9))]
    for i, f in enumerate(range(g0 + 12, g1 - 24, 12)):
        puff.append((f, (1.08, 1.04) if i % 2 == 0 else (0.96, 0.98)))
    puff.append((g1 - 22, (1, 1)))
    tl.keys("CheeksPuffed", "scale", [(0, (1, 1))] + [(f, v, "sineInOut") for f, v in puff])
    tilt = [(0, 0), (g0, 0, "sineInOut")]
    for i, f in enumerate(range(g0 + 20, g1 - 30, 20)):
        tilt.append((f, 6 if i % 2 == 0 else -6, "sineInOut"))
    tilt.append((g1 - 20, 0))
    tl.keys("FaceBone", "rotation", tilt)
    tl.keys("EyesClosed", "visible", [(0, False), (g0 + 30, True), (g0 + 60, False),
                                      (g0 + 100, True), (g0 + 130, False)])
    return root, tl


# --- BreakFastHandWash.csb: soap and water ---------------------------------------------------------

SOAP_COMING = (0, 30)
SOAP_ANI = (30, 80)  # its end is the pose the level holds while the soap is dragged
SOAP_REMOVE = (80, 110)
NAL_WORKING = (110, 390)


def breakfast_hand_wash():
    root = node("HandWashBg", size=(W, H))
    root.add(prop("WashWall", P + "WashWall.png", position=(W / 2, H / 2)))
    hands_at = at(P + "Hands.png")
    root.add(prop("Hands", P + "Hands.png"))
    root.add(prop("Jhug", P + "Foam.png", opacity=0))  # the foam starts fully transparent
    root.add(prop("Water", P + "Water.png", visible=False))
    root.add(prop("Nal", P + "Tap.png"))
    away = (-130, SOAP_REST[1])
    root.add(prop("Soap", P + "Soap.png", position=away))

    tl = Timeline(duration=NAL_WORKING[1])
    tl.animation("SoapComing", *SOAP_COMING)
    tl.animation("SoapAni", *SOAP_ANI)
    tl.animation("SoapRemove", *SOAP_REMOVE)
    tl.animation("NalWorking", *NAL_WORKING)
    tl.keys("Soap", "position", [(0, away, "backOut"), (SOAP_COMING[1], SOAP_REST, "constant"),
                                 (SOAP_REMOVE[0], SOAP_REST, "sineInOut"), (SOAP_REMOVE[1], away)])
    wiggle(tl, "Soap", *SOAP_ANI, degrees=8, grow=1.12)
    n0, n1 = NAL_WORKING
    on, off = n0 + 14, n1 - 30
    tl.keys("Nal", "scale", [(0, (1, 1)), (n0, (1, 1), "sineInOut"), (n0 + 8, (1.05, 0.95),
                                                                      "sineInOut"),
                             (n0 + 16, (1, 1))])
    tl.keys("Water", "visible", [(0, False), (on, True), (off, False)])
    wobble = [(0, (1, 1)), (on, (1, 1), "sineInOut")]
    rub = [(0, hands_at), (on, hands_at, "sineInOut")]
    for i, f in enumerate(range(on + 10, off - 10, 10)):
        wobble.append((f, (1.04, 1) if i % 2 == 0 else (0.97, 1), "sineInOut"))
        rub.append((f, offset(hands_at, 7 if i % 2 == 0 else -7, 0), "sineInOut"))
    wobble.append((off, (1, 1)))
    rub.append((off, hands_at))
    tl.keys("Water", "scale", wobble)
    tl.keys("Hands", "position", rub)
    return root, tl


# --- BreakFastMaking.csb and its parts: the kitchen ------------------------------------------------

ITEM_COMING = (0, 60)
ITEM_ANI = {1: (60, 95), 2: (152, 180), 3: (235, 270), 4: (350, 390)}
ITEM_MOVE1, ITEM_REMOVE1 = (95, 126), (127, 152)
ITEM_MOVE2, ITEM_REMOVE2 = (180, 206), (207, 232)
ITEM_WORKING3 = (270, 350)
ITEM_WORKING4 = (390, 520)
REMOVE_ITEM = (520, 578)
OVEN_COMING = (580, 618)
OVEN_OUT = (620, 660)
JUICE_COMING = (662, 680)
JUICE_ANI = (680, 710)
JUICE_DRINK = (710, 900)  # from the frame the level holds before it plays
CARTON_POURING = ((416, 412), 100)  # where the carton tips and how far
JAR_POURING = ((432, 402), 118)
OVEN_AWAY = (0, 430)


def breakfast_making():
    root = node("MakingBg", size=(W, H))
    wx, wy, ww, wh = KITCHEN_WINDOW
    root.add(instance("CarBg", "BreakFastCar.csb", position=(wx, wy)))
    root.add(prop("KitchenWall", P + "KitchenWall.png", position=(W / 2, H / 2)))
    root.add(instance("Girl", "BreakFastMakingGirl.csb", position=GIRL_KITCHEN_FEET,
                      scale=GIRL_KITCHEN_SCALE))
    root.add(prop("KitchenCounter", P + "KitchenCounter.png"))
    bowl = root.add(prop("BowalBack", P + "BowlBack.png"))
    for name, picture, extra in (("milk1", "Milk.png", {"scale": 0.01}),
                                 ("milk2", "SugarHeap.png", {"scale": 0.01}),
                                 ("Yolk", "Yolk.png", {"visible": False}),
                                 ("BowlFront", "BowlFront.png", {})):
        bowl.add(sprite(name, P + picture, position=local(P + picture, P + "BowlBack.png"),
                        **extra))
    root.add(prop("MilkStream", P + "MilkStream.png", visible=False))
    root.add(prop("SugarStream", P + "SugarStream.png", visible=False))
    pictures = {1: "MilkCarton.png", 2: "SugarJar.png", 3: "Egg.png", 4: "Mixer.png"}
    rest = {i: at(P + pictures[i]) for i in pictures}
    for i in (1, 2, 3, 4):
        root.add(prop("Item%d" % i, P + pictures[i], position=offset(rest[i], 0, 520)))
    root.add(prop("Cake", P + "Cake.png", visible=False))
    root.add(instance("OvenBg", "BreakFastCakeOven.csb", position=OVEN_AWAY, visible=False))
    juice_rest = at(P + "JuiceFull.png")
    juice_away = (W + 90, juice_rest[1])
    root.add(prop("Item5", P + "JuiceFull.png", position=juice_away, visible=False))

    tl = Timeline(duration=JUICE_DRINK[1])
    tl.animation("ItemComing", *ITEM_COMING)
    for i, r in ITEM_ANI.items():
        tl.animation("ItemAni%d" % i, *r)
    tl.animation("ItemMove1", *ITEM_MOVE1)
    tl.animation("ItemRemove1", *ITEM_REMOVE1)
    tl.animation("ItemMove2", *ITEM_MOVE2)
    tl.animation("ItemRemove2", *ITEM_REMOVE2)
    tl.animation("ItemWorking3", *ITEM_WORKING3)
    tl.animation("ItemWorking4", *ITEM_WORKING4)
    tl.animation("RemoveItem", *REMOVE_ITEM)
    tl.animation("OvenBgComing", *OVEN_COMING)
    tl.animation("OvenBgOut", *OVEN_OUT)
    tl.animation("JucieComing", *JUICE_COMING)
    tl.animation("JucieAni", *JUICE_ANI)
    tl.animation("jucieDrink", *JUICE_DRINK)

    # The four items drop onto the counter one after another.
    for i in (1, 2, 3, 4):
        start = (i - 1) * 8
        tl.keys("Item%d" % i, "position", [(0, offset(rest[i], 0, 520)),
                                           (start, offset(rest[i], 0, 520), "bounceOut"),
                                           (start + 34, rest[i])])
    for i, (a, b) in ITEM_ANI.items():
        wiggle(tl, "Item%d" % i, a, b)

    def pour(item, move, remove, stream, pouring):
        (at_, tip) = pouring
        name = "Item%d" % item
        m0, m1 = move
        r0, r1 = remove
        tl.keys(name, "position", [(m0, rest[item], "sineInOut"), (m0 + 18, at_, "constant"),
                                   (r0 + 8, at_, "sineInOut"), (r1, offset(rest[item], -40, 520))])
        tl.keys(name, "rotation", [(m0, 0, "sineInOut"), (m0 + 10, 0, "sineInOut"),
                                   (m1 - 2, tip, "constant"), (r0, tip, "sineInOut"),
                                   (r0 + 10, 0)])
        tl.keys(name, "visible", [(0, True), (r1, False)])
        tl.keys(stream, "visible", [(0, False), (m1 - 2, True), (r0, False)])

    pour(1, ITEM_MOVE1, ITEM_REMOVE1, "MilkStream", CARTON_POURING)
    pour(2, ITEM_MOVE2, ITEM_REMOVE2, "SugarStream", JAR_POURING)

    # The egg cracks over the bowl; the yolk drops in.
    e0, e1 = ITEM_WORKING3
    over_bowl = offset(BOWL_AT, 6, 96)
    tl.keys("Item3", "position", [(e0, rest[3], "sineInOut"), (e0 + 24, over_bowl, "sineInOut"),
                                  (e0 + 40, offset(over_bowl, 0, -16), "sineInOut"),
                                  (e0 + 60, offset(over_bowl, 0, -4))])
    tl.keys("Item3", "image", [(0, P + "Egg.png"), (e0 + 40, P + "EggCracked.png")])
    tl.keys("Item3", "visible", [(0, True), (e1 - 10, False)])
    tl.keys("Item3", "scale", [(0, (1, 1)), (e1 - 24, (1, 1)), (e1 - 10, (0.6, 0.6))])
    tl.keys("Yolk", "visible", [(0, False), (e0 + 50, True), (ITEM_WORKING4[0] + 70, False)])

    # The mixer whirs in the bowl; the milk, sugar and egg turn into batter.
    x0, x1 = ITEM_WORKING4
    in_bowl = offset(BOWL_AT, 18, 70)
    shake = [(x0, rest[4], "sineInOut"), (x0 + 20, in_bowl)]
    spin = [(x0, 0), (x0 + 20, 0)]
    for i, f in enumerate(range(x0 + 24, x1 - 24, 4)):
        shake.append((f, offset(in_bowl, 3 if i % 2 else -3, 2 if i % 3 else -2)))
        spin.append((f, 4 if i % 2 else -4))
    shake += [(x1 - 20, in_bowl, "sineInOut"), (x1, rest[4])]
    spin += [(x1 - 20, 0)]
    tl.keys("Item4", "position", shake)
    tl.keys("Item4", "rotation", spin)
    tl.keys("milk1", "image", [(0, P + "Milk.png"), (x0 + 70, P + "Batter.png")])
    rm0, rm1 = REMOVE_ITEM
    tl.keys("Item4", "position", [(rm0, rest[4], "sineInOut"), (rm1 - 8, offset(rest[4], 520, 40))])
    tl.keys("Item4", "visible", [(0, True), (rm1, False)])

    # The microwave comes down from the wall; later it goes up again and leaves the cake.
    o0, o1 = OVEN_COMING
    tl.keys("OvenBg", "visible", [(0, False), (o0, True), (OVEN_OUT[1], False)])
    tl.keys("OvenBg", "position", [(0, OVEN_AWAY), (o0, OVEN_AWAY, "backOut"), (o1, (0, 0)),
                                   (OVEN_OUT[0], (0, 0), "sineInOut"), (OVEN_OUT[1] - 4, OVEN_AWAY)])
    tl.keys("Cake", "visible", [(0, False), (OVEN_OUT[0], True)])

    # The juice slides in and she drinks it.
    j0, j1 = JUICE_COMING
    mouth = (GIRL_KITCHEN_FEET[0] - MOUTH_BODY[0] * GIRL_KITCHEN_SCALE,
             GIRL_KITCHEN_FEET[1] - MOUTH_BODY[1] * GIRL_KITCHEN_SCALE - 4)
    sip = offset(juice_rest, mouth[0] - STRAW_TIP[0], mouth[1] - STRAW_TIP[1])
    d0, d1 = JUICE_DRINK
    tl.keys("Item5", "visible", [(0, False), (j0, True)])
    tl.keys("Item5", "position", [(0, juice_away), (j0, juice_away, "backOut"), (j1, juice_rest),
                                  (d0, juice_rest, "sineInOut"), (d0 + 30, sip, "constant"),
                                  (d1 - 40, sip, "sineInOut"), (d1 - 10, juice_rest)])
    wiggle(tl, "Item5", *JUICE_ANI, degrees=6, grow=1.08)
    tl.keys("Item5", "image", [(0, P + "JuiceFull.png"), (d0 + 80, P + "JuiceHalf.png"),
                               (d0 + 140, P + "JuiceEmpty.png")])
    return root, tl


def breakfast_car():
    """The street outside the kitchen window, with the school bus going by."""
    w, h = KITCHEN_WINDOW[2], KITCHEN_WINDOW[3]
    root = node("CarBg", size=(w, h))
    root.add(sprite("Street", P + "Street.png", position=(w / 2.0, h / 2.0)))
    bus_w, bus_h = size_of(P + "Bus.png")
    y = 8 + bus_h / 2.0
    start, end = (-bus_w / 2.0 - 10, y), (w + bus_w / 2.0 + 10, y)
    root.add(sprite("Bus", P + "Bus.png", position=start))
    tl = Timeline(duration=300)
    tl.animation("NormalAni", 0, 300)
    tl.keys("Bus", "position", [(0, start), (30, start), (170, end)])
    tl.keys("Bus", "rotation", [(30, 0), (40, 1.5), (50, -1.5), (60, 1.5), (70, -1.5), (80, 1.5),
                                (90, -1.5), (100, 1.5), (110, -1.5), (120, 1.5), (130, -1.5),
                                (140, 1.5), (150, -1.5), (160, 0)])
    return root, tl


GIRL_BREATH = (0, 100)
GIRL_MILK = (110, 200)
GIRL_SUGAR = (210, 300)


def breakfast_making_girl():
    """The girl at the kitchen counter: she breathes, and says 'wow' to the milk and the sugar."""
    root = girl_in_pyjamas("Girl")
    tl = Timeline(duration=GIRL_SUGAR[1])
    tl.animation("BreathAni", *GIRL_BREATH)
    tl.animation("milkDrop", *GIRL_MILK)
    tl.animation("SugarDrop", *GIRL_SUGAR)
    b0, b1 = GIRL_BREATH
    tl.keys("BodyCenter", "scale", [(b0, (1, 1), "sineInOut"), ((b0 + b1) // 2, (1.012, 1.024),
                                                               "sineInOut"), (b1, (1, 1))])
    rest, wow = characters.picture_name(GIRL, "Mouth"), characters.picture_name(GIRL, "MouthOpen")
    m0, m1 = GIRL_MILK
    s0, s1 = GIRL_SUGAR
    tl.keys("FaceBone", "rotation", [(0, 0), (m0, 0, "sineInOut"), (m0 + 20, -8, "constant"),
                                     (m1 - 20, -8, "sineInOut"), (m1, 0),
                                     (s0, 0, "sineInOut"), (s0 + 20, -6, "sineInOut"),
                                     (s0 + 45, 6, "sineInOut"), (s1 - 20, -4, "sineInOut"), (s1, 0)])
    tl.keys("Mouth", "image", [(0, rest), (m0 + 14, wow), (m1 - 10, rest), (s0 + 14, wow),
                               (s1 - 10, rest)])
    tl.keys("RightArmBone1", "rotation", [(0, 0), (s0, 0, "backOut"), (s0 + 20, 110),
                                          (s1 - 30, 110, "sineInOut"), (s1 - 5, 0)])
    tl.keys("RightArmBone2", "rotation", [(0, 0), (s0, 0, "sineInOut"), (s0 + 20, 30, "sineInOut"),
                                          (s0 + 35, 55, "sineInOut"), (s0 + 50, 10, "sineInOut"),
                                          (s0 + 65, 55, "sineInOut"), (s1 - 30, 30, "sineInOut"),
                                          (s1 - 5, 0)])
    tl.keys("EyesClosed", "visible", [(0, False), (m0 + 4, True), (m0 + 10, False),
                                      (s1 - 14, True), (s1 - 8, False)])
    return root, tl


BOWL_SHOW = (0, 40)
BOWL_ANI = (40, 60)  # its end is the pose the level holds before the bowl goes in
BOWL_IN_OVEN = (60, 140)
OVEN_WORKING = (150, 400)


def breakfast_cake_oven():
    root = node("OvenBg", size=(W, H))
    root.add(prop("Microwave", P + "Microwave.png"))
    root.add(prop("OvenLight", P + "OvenLight.png", visible=False))
    out = at(P + "BowlBatter.png")
    root.add(prop("Bowal", P + "BowlBatter.png", visible=False))
    door_view = view_of(P + "MicrowaveDoor.png")
    hinge = (door_view[0], H - (door_view[1] + door_view[3] / 2.0))
    root.add(sprite("Door", P + "MicrowaveDoor.png", position=hinge, anchor=(0, 0.5)))
    root.add(prop("Steam", P + "Steam.png", visible=False))

    tl = Timeline(duration=OVEN_WORKING[1])
    tl.animation("BowalShow", *BOWL_SHOW)
    tl.animation("BowalAni", *BOWL_ANI)
    tl.animation("BowalInOven", *BOWL_IN_OVEN)
    tl.animation("OvenWorking", *OVEN_WORKING)
    a0, a1 = BOWL_SHOW
    tl.keys("Bowal", "visible", [(0, False), (a0 + 2, True)])
    i0, i1 = BOWL_IN_OVEN
    w0, w1 = OVEN_WORKING
    done = w0 + 180  # 3 s of baking
    tl.keys("Bowal", "position", [(0, out), (i0 + 18, out, "sineInOut"), (i0 + 52, OVEN_BOWL_AT,
                                                                          "constant"),
                                  (done + 16, OVEN_BOWL_AT, "sineInOut"), (done + 44, out)])
    tl.keys("Bowal", "scale", [(0, (0.6, 0.6)), (a0 + 2, (0.6, 0.6), "backOut"), (a0 + 24, (1, 1)),
                               (BOWL_ANI[0], (1, 1), "sineInOut"), (50, (1.08, 1.08), "sineInOut"),
                               (BOWL_ANI[1], (1, 1)), (i0 + 18, (1, 1), "sineInOut"),
                               (i0 + 52, (0.7, 0.7), "constant"), (done + 16, (0.7, 0.7),
                                                                   "sineInOut"),
                               (done + 44, (1, 1))])
    tl.keys("Bowal", "rotation", [(0, 0), (BOWL_ANI[0], 0, "sineInOut"), (45, -6, "sineInOut"),
                                  (55, 6, "sineInOut"), (BOWL_ANI[1], 0),
                                  (w0 + 10, 0, "sineInOut"), (w0 + 50, -5, "sineInOut"),
                                  (w0 + 90, 5, "sineInOut"), (w0 + 130, -5, "sineInOut"),
                                  (done - 10, 0)])
    tl.keys("Bowal", "image", [(0, P + "BowlBatter.png"), (done, P + "BowlCake.png")])
    tl.keys("Door", "scale", [(0, (1, 1)), (i0, (1, 1), "sineInOut"), (i0 + 16, (0.12, 1),
                                                                      "constant"),
                              (i1 - 16, (0.12, 1), "sineInOut"), (i1, (1, 1)),
                              (done, (1, 1), "sineInOut"), (done + 16, (0.12, 1), "constant"),
                              (done + 46, (0.12, 1), "sineInOut"), (done + 62, (1, 1))])
    tl.keys("OvenLight", "visible", [(0, False), (w0 + 2, True), (done, False)])
    tl.keys("OvenLight", "opacity", [(0, 255), (w0 + 2, 160, "sineInOut"), (w0 + 40, 255,
                                                                             "sineInOut"),
                                     (w0 + 80, 160, "sineInOut"), (w0 + 120, 255, "sineInOut"),
                                     (done, 200)])
    tl.keys("Steam", "visible", [(0, False), (done + 44, True)])
    tl.keys("Steam", "opacity", [(0, 0), (done + 44, 0), (done + 70, 255)])
    return root, tl


# --- BoardPopUp.csb: the intro board ---------------------------------------------------------------

BOARD_COME = (0, 40)
BOARD_SPARK = (40, 100)
BOARD_OUT = (100, 130)
SPARKS = ((232, 452), (730, 470), (214, 190), (748, 176), (480, 520))


def board_pop_up():
    root = node("BoardPopUp", size=(W, H))
    shown, away = (W / 2, H / 2), (W / 2, H + 260)
    # Other levels show their own board picture on "boardpopups".
    root.add(sprite("boardpopups", P + "Board.png", position=away))
    for i, p in enumerate(SPARKS):
        root.add(sprite("BoardSpark%d" % (i + 1), P + "BoardSpark.png", position=p, scale=0.01,
                        opacity=0))
    tl = Timeline(duration=BOARD_OUT[1])
    tl.animation("BoardPopUpCome", *BOARD_COME)
    tl.animation("SprakAni", *BOARD_SPARK)
    tl.animation("BoardPopUpOut", *BOARD_OUT)
    tl.keys("boardpopups", "position", [(0, away, "bounceOut"), (BOARD_COME[1], shown, "constant"),
                                  (BOARD_OUT[0], shown, "sineInOut"), (BOARD_OUT[1], away)])
    s0, s1 = BOARD_SPARK
    for i in range(len(SPARKS)):
        name = "BoardSpark%d" % (i + 1)
        f = s0 + 8 * i
        tl.keys(name, "scale", [(0, (0.01, 0.01)), (f, (0.01, 0.01), "backOut"), (f + 10, (1, 1)),
                                (f + 24, (1, 1), "sineInOut"), (f + 32, (0.01, 0.01))])
        tl.keys(name, "opacity", [(0, 0), (f, 0), (f + 4, 255), (f + 24, 255), (f + 32, 0)])
        tl.keys(name, "rotation", [(0, 0), (f, 0), (f + 32, 90)])
    return root, tl


def scenes(assets_root):
    """(path, builder) of every scene file of the level, nested files first."""
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "BreakFastBrushGirl.csb"), breakfast_brush_girl),
        (os.path.join(s, "BreakFastBrush.csb"), breakfast_brush),
        (os.path.join(s, "BreakFastHandWash.csb"), breakfast_hand_wash),
        (os.path.join(s, "BreakFastCar.csb"), breakfast_car),
        (os.path.join(s, "BreakFastMakingGirl.csb"), breakfast_making_girl),
        (os.path.join(s, "BreakFastCakeOven.csb"), breakfast_cake_oven),
        (os.path.join(s, "BreakFastMaking.csb"), breakfast_making),
        (os.path.join(s, "BreakFast.csb"), breakfast),
        (os.path.join(s, "BoardPopUp.csb"), board_pop_up),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return scenekit.builder_main("build_breakfast", "Draw the breakfast level and write its scenes.", build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
