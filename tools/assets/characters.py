"""The girl and the boy: body-part pictures on a skeleton of named bones.

Each character is drawn in one body space (design points, x right, y down, the feet's centre at
(0, 0)); every part is cut out of that space as its own picture and hung on a bone. A bone is a
plain node at a joint, so turning a bone turns what hangs on it around the joint. The game finds parts by
path ("Main" / "BodyCenter" / "FaceBone" / "lenBone" / "len" is the eye it moves towards the finger;
the dress-up level swaps the pictures of the dress parts), and the characters' own timelines address
bones by name, so they drive a character nested anywhere.

Pictures go to assets/Armatures/Character1/ (boy) and Character2/ (girl); the skeletons are
written as Character1.csb and Character2.csb by build_scenes.py.
"""

import math
import os

import art
import scenekit
from art import (OUTLINE, OUTLINE_THIN, PALETTE, blob, circle, curve, ellipse, group,
                 heart, limb, path, pts, star)

# --- Skeleton description ------------------------------------------------------------------------


class Bone:
    def __init__(self, name, joint, children=()):
        self.name, self.joint, self.children = name, joint, list(children)


class Part:
    """A picture on a bone. `view` fixes the cut (x, y, w, h) in body space when its centre matters
    (the eye's rest position is its bone's origin)."""

    def __init__(self, name, draw, visible=True, view=None, opacity=None):
        self.name, self.draw, self.visible, self.view = name, draw, visible, view
        self.opacity = opacity  # a layer that a level fades in starts clear (None: opaque)


# --- Shared face drawing -------------------------------------------------------------------------



def wave_keys(start, up, down, step, swing, margin=None):
    """Rotation keys of a waving forearm: it bends up to 30 degrees from `start` to `up`, swings
    `swing` degrees either way every `step` frames until `margin` frames before `down` (default
    step - 5), then comes back to rest."""
    margin = step - 5 if margin is None else margin
    keys = [(start, 0, "sineInOut"), (up, 30, "sineInOut")]
    f, sign = up + step, 1
    while f < down - margin:
        keys.append((f, 30 + swing * sign, "sineInOut"))
        f += step
        sign = -sign
    keys += [(down, 30, "sineInOut"), (down + step + 10, 0)]
    return keys

def _ears(pic, cx, cy, rx, skin):
    items = []
    for s in (-1, 1):
        items.append(ellipse(cx + s * rx, cy + 6, 15, 18, skin))
        items.append(curve([(cx + s * (rx + 6), cy - 2), (cx + s * (rx + 1), cy + 6),
                            (cx + s * (rx + 5), cy + 14)], sw=OUTLINE_THIN))
    return group(items)


def _head(pic, cx, cy, rx, ry, skin):
    face = pic.radial([(0, "#fff3ea"), (0.55, skin), (1, skin)], cx=0.45, cy=0.4, r=0.7)
    return group([
        _ears(pic, cx, cy, rx - 2, skin),
        ellipse(cx, cy, rx, ry, face),
        ellipse(cx - 52, cy + 36, 16, 10, PALETTE["blush"], None, 0, 0.6),
        ellipse(cx + 52, cy + 36, 16, 10, PALETTE["blush"], None, 0, 0.6),
    ])


def _eye_whites(pic, ex, ey, rx, ry):
    fill = pic.linear([(0, "#eef4ff"), (0.35, "#ffffff")])
    return group([ellipse(-ex, ey, rx, ry, fill, sw=3), ellipse(ex, ey, rx, ry, fill, sw=3)])


def _irises(pic, ex, ey, r, colour, deep):
    items = []
    for x in (-ex, ex):
        iris = pic.radial([(0, colour), (0.7, colour), (1, deep)], cx=0.5, cy=0.6, r=0.55)
        items += [
            circle(x, ey, r, iris, OUTLINE, 2.5),
            circle(x, ey + 1, r * 0.48, "#2b1b14", None, 0),
            circle(x + r * 0.36, ey - r * 0.4, r * 0.3, "#ffffff", None, 0),
            circle(x - r * 0.35, ey + r * 0.35, r * 0.14, "#ffffff", None, 0, 0.9),
        ]
    return group(items)


def _lids(ex, ey, rx, ry, lashes):
    """The upper lid line over each eye, and a girl's lashes at the outer corners."""
    items = []
    for s in (-1, 1):
        x = s * ex
        items.append(curve([(x - rx - 2, ey - 2), (x - rx * 0.5, ey - ry - 1), (x + rx * 0.5,
                                                                                ey - ry - 1),
                            (x + rx + 2, ey - 2)], sw=4.5))
        if lashes:
            ox = x + s * (rx - 2)
            items.append(curve([(ox, ey - ry * 0.55), (ox + s * 9, ey - ry * 0.85)], sw=3.5))
            items.append(curve([(ox - s * 5, ey - ry * 0.85), (ox + s * 3, ey - ry * 1.2)], sw=3.5))
    return group(items)


def _brows(ex, y, colour, thick, tilt=0):
    items = []
    for s in (-1, 1):
        x = s * ex
        items.append(curve([(x - 14, y + 3 + s * tilt), (x, y - 3), (x + 14, y + 3 - s * tilt)],
                           stroke=colour, sw=thick))
    return group(items)


def _mouth_closed(cx, cy, w):
    return group([
        curve([(cx - w / 2, cy - 3), (cx, cy + w * 0.28), (cx + w / 2, cy - 3)], sw=3.5),
    ])


def _mouth_open(cx, cy, w):
    d = ("M %s Q %s %s Q %s %s Z"
         % (pts([(cx - w / 2, cy - 4)]), pts([(cx, cy - 8)]), pts([(cx + w / 2, cy - 4)]),
            pts([(cx, cy + w * 0.75)]), pts([(cx - w / 2, cy - 4)])))
    tongue = ellipse(cx, cy + w * 0.36, w * 0.22, w * 0.14, "#ff7b8a", None, 0)
    return group([path(d, "#a8363f", OUTLINE, 3), tongue,
                  path("M %s Q %s %s Z" % (pts([(cx - w * 0.36, cy - 4)]), pts([(cx, cy - 1)]),
                                           pts([(cx + w * 0.36, cy - 4)])), "#ffffff", None, 0)])


def _eyes_closed(ex, ey, rx, ry, skin, lashes):
    """Both eyes shut: lids in skin over the whites, a happy downward arc, lashes for the girl."""
    items = []
    for s in (-1, 1):
        x = s * ex
        items.append(ellipse(x, ey, rx + 2.5, ry + 2.5, skin, None, 0))
        items.append(curve([(x - rx, ey - 2), (x, ey + ry * 0.45), (x + rx, ey - 2)], sw=4.5))
        if lashes:
            ox = x + s * rx
            items.append(curve([(ox - s * 2, ey - 1), (ox + s * 7, ey - 7)], sw=3.5))
    return group(items)


def _nose(cx, cy):
    return curve([(cx - 5, cy), (cx, cy + 4), (cx + 5, cy)], stroke="#d9916e", sw=3)


# --- The girl (Character2) -----------------------------------------------------------------------

G_SKIN = PALETTE["skinGirl"]
G_HEAD = (0, -350, 88, 82)
G_EYE_X, G_EYE_Y, G_EYE_RX, G_EYE_RY = 34, -338, 20, 24
G_IRIS_Y, G_IRIS_R = -335, 16


def _g_hair_back(pic):
    hair = pic.linear([PALETTE["hairGirlLight"], PALETTE["hairGirl"]])
    items = [ellipse(0, -360, 96, 90, hair)]
    for s in (-1, 1):
        p = [(s * 78, -394), (s * 112, -384), (s * 132, -348), (s * 136, -300), (s * 126, -258),
             (s * 108, -246), (s * 98, -272), (s * 96, -318), (s * 84, -352)]
        items.append(blob(p, hair))
        items.append(curve([(s * 110, -370), (s * 120, -320), (s * 114, -272)],
                           stroke=PALETTE["hairGirlLight"], sw=4))
    return group(items)


def _g_head(pic):
    cx, cy, rx, ry = G_HEAD
    return _head(pic, cx, cy, rx, ry, G_SKIN)


def _g_eye_whites(pic):
    return _eye_whites(pic, G_EYE_X, G_EYE_Y, G_EYE_RX, G_EYE_RY)


def _g_len(pic):
    return _irises(pic, G_EYE_X, G_IRIS_Y, G_IRIS_R, "#49b3e8", "#2577b8")


def _g_face_front(pic):
    return group([_lids(G_EYE_X, G_EYE_Y, G_EYE_RX, G_EYE_RY, True),
                  _brows(G_EYE_X, -378, PALETTE["hairGirl"], 4.5),
                  _nose(0, -318)])


def _g_mouth(pic):
    return _mouth_closed(0, -300, 26)


def _g_mouth_open(pic):
    return _mouth_open(0, -302, 28)


def _g_eyes_closed(pic):
    return _eyes_closed(G_EYE_X, G_EYE_Y, G_EYE_RX, G_EYE_RY, G_SKIN, True)


# --- Make-up layers: where they sit on the girl's face (body space), and her plain lips ---------

G_LEN_VIEW = (-54, G_IRIS_Y - 19, 108, 38)  # both irises; every eye picture shares this cut
G_LIP_VIEW = (-24, -318, 48, 38)  # the lips round the closed mouth at (0, -300)
G_FACE_LAYER_VIEW = (-96, -400, 192, 136)  # the face below the fringe: lids, cheeks, chin


def lips_shape(cx=0.0, cy=-300.0, w=36.0):
    """The paths of both lips round the closed smile at (cx, cy): the upper lip with its bow, the
    lower lip, and the smile line between them."""
    h = w / 2.0
    left, right = (cx - h, cy - 3), (cx + h, cy - 3)
    mid = (cx, cy + w * 0.1)
    to_mid, to_right = (cx - h * 0.5, cy + w * 0.08), (cx + h * 0.5, cy + w * 0.08)
    upper = ("M %s C %s %s %s C %s %s %s Q %s %s Q %s %s Z"
             % (pts([left]), pts([(cx - h * 0.8, cy - 7)]), pts([(cx - h * 0.45, cy - 10)]),
                pts([(cx, cy - 6)]), pts([(cx + h * 0.45, cy - 10)]), pts([(cx + h * 0.8, cy - 7)]),
                pts([right]), pts([to_right]), pts([mid]), pts([to_mid]), pts([left])))
    lower = ("M %s Q %s %s Q %s %s Q %s %s Z"
             % (pts([left]), pts([to_mid]), pts([mid]), pts([to_right]), pts([right]),
                pts([(cx, cy + w * 0.92)]), pts([left])))
    line = "M %s Q %s %s Q %s %s" % (pts([left]), pts([to_mid]), pts([mid]), pts([to_right]),
                                     pts([right]))
    return upper, lower, line


def lid_lines():
    """The girl's upper lid lines and lashes, for a layer that paints over her lids."""
    return _lids(G_EYE_X, G_EYE_Y, G_EYE_RX, G_EYE_RY, True)


def _g_lips_plain(pic):
    upper, lower, line = lips_shape()
    return group([path(upper, "#f59aa0", OUTLINE, 2.5), path(lower, "#f7a7ad", OUTLINE, 2.5),
                  path(line, None, OUTLINE, 2.5)])


def _g_face_layer_empty(pic):
    """A face layer with nothing on it yet (clear, the size of the layer)."""
    x, y, w, h = G_FACE_LAYER_VIEW
    return art.rect(x, y, w, h, "#ffffff", stroke=None, sw=0, opacity=0)


def _bow(cx, cy, colour, size=1.0):
    s = size
    left = [(cx - 4 * s, cy), (cx - 22 * s, cy - 14 * s), (cx - 28 * s, cy + 2 * s),
            (cx - 20 * s, cy + 14 * s)]
    right = [(cx + 4 * s, cy), (cx + 22 * s, cy - 14 * s), (cx + 28 * s, cy + 2 * s),
             (cx + 20 * s, cy + 14 * s)]
    return group([blob(left, colour, sw=3), blob(right, colour, sw=3),
                  circle(cx, cy, 7 * s, colour, sw=3),
                  circle(cx - 1.5 * s, cy - 2 * s, 2.2 * s, "#ffffff", None, 0, 0.8)])


def _fringe_d(tips, top_y, side_x, side_y):
    """Hair over the head's top with a fringe whose strands end in the tips (right to left)."""
    d = ("M %s C %s %s %s C %s %s %s"
         % (pts([(-side_x, side_y)]), pts([(-side_x - 8, side_y - 78)]),
            pts([(-side_x * 0.66, top_y)]), pts([(0, top_y)]),
            pts([(side_x * 0.66, top_y)]), pts([(side_x + 8, side_y - 78)]),
            pts([(side_x, side_y)])))
    prev = (side_x, side_y)
    for tip in tips + [(-side_x, side_y)]:
        ctrl = ((prev[0] + tip[0]) / 2, min(prev[1], tip[1]) - 12)
        d += " Q %s %s" % (pts([ctrl]), pts([tip]))
        prev = tip
    return d + " Z"


def _g_hair_front(pic):
    hair = pic.linear([PALETTE["hairGirlLight"], PALETTE["hairGirl"]])
    tips = [(70, -378), (38, -380), (6, -372), (-28, -382), (-62, -376)]
    return group([
        path(_fringe_d(tips, -452, 94, -318), hair),
        curve([(-54, -428), (-26, -440), (4, -442)], stroke="#ffffff", sw=6, opacity=0.45),
        _bow(-86, -398, PALETTE["rose"]),
        _bow(86, -398, PALETTE["rose"]),
    ])


def _g_body(pic):
    return group([
        art.rect(-13, -296, 26, 48, G_SKIN),
        blob([(-44, -258), (44, -258), (38, -200), (36, -160), (-36, -160), (-38, -200)], G_SKIN),
    ])


def _g_top(pic, colour, deep, deco):
    fill = pic.linear([colour, deep])
    body = [(-20, -262), (0, -250), (20, -262), (46, -260), (62, -252), (68, -234), (56, -220),
            (40, -226), (36, -198), (36, -166), (0, -162), (-36, -166), (-36, -198), (-40, -226),
            (-56, -220), (-68, -234), (-62, -252), (-46, -260)]
    items = [blob(body, fill, tension=0.8),
             curve([(-56, -224), (-50, -240), (-44, -254)], sw=OUTLINE_THIN),
             curve([(56, -224), (50, -240), (44, -254)], sw=OUTLINE_THIN)]
    if deco == "star":
        items.append(star(0, -214, 15, 7, PALETTE["sun"], sw=3))
    elif deco == "dots":
        for x, y in ((-18, -236), (16, -230), (-8, -198), (20, -186), (-24, -180), (4, -220)):
            items.append(circle(x, y, 4, "#ffffff", None, 0, 0.9))
    return group(items)


def _g_upper1(pic):
    return _g_top(pic, "#8ff0d4", PALETTE["mint"], "star")


def _g_upper2(pic):
    return _g_top(pic, "#ffb3d6", PALETTE["pink"], "dots")


def _g_necklace(pic):
    items = [curve([(-22, -262), (-12, -250), (0, -247), (12, -250), (22, -262)], stroke="#ffffff",
                   sw=2)]
    for i, (x, y) in enumerate(((-20, -259), (-13, -252), (-6, -248), (6, -248), (13, -252),
                                (20, -259))):
        items.append(circle(x, y, 3.6, ("#ffffff", PALETTE["pink"])[i % 2], sw=1.6))
    items.append(heart(0, -240, 7, PALETTE["red"], sw=2))
    return group(items)


def _g_skirt(pic, colour, deep, long_):
    hem = -92 if long_ else -106
    fill = pic.linear([colour, deep])
    pts_ = [(-35, -174), (35, -174), (48, -146)]
    n = 6
    w = 62 if not long_ else 70
    for i in range(n + 1):
        x = w - 2 * w * i / n
        pts_.append((x, hem + (4 if i % 2 else -1)))
    pts_ += [(-48, -146)]
    items = [blob(pts_, fill, tension=0.7)]
    for x in (-30, -10, 10, 30):
        items.append(curve([(x * 0.6, -166), (x, hem + 8)], sw=OUTLINE_THIN, opacity=0.6))
    items.append(curve([(-w + 4, hem - 8), (0, hem - 5), (w - 4, hem - 8)], stroke="#ffffff",
                       sw=4, opacity=0.8))
    if long_:
        items.append(_bow(0, -170, PALETTE["rose"], 0.8))
    return group(items)


def _g_lower1(pic):
    return _g_skirt(pic, "#ff9fb0", PALETTE["coral"], False)


def _g_lower2(pic):
    return _g_skirt(pic, "#ffb3d6", PALETTE["pink"], True)


def _arm_upper(side, shoulder, elbow, skin, width=18):
    s = side
    return limb((s * shoulder[0], shoulder[1]), (s * elbow[0], elbow[1]), width, skin)


def _arm_lower(side, elbow, wrist, hand_r, skin, width=16):
    s = side
    return group([limb((s * elbow[0], elbow[1]), (s * wrist[0], wrist[1]), width, skin,
                       open_start=True),
                  circle(s * (wrist[0] + 2), wrist[1] + 9, hand_r, skin),
                  curve([(s * (wrist[0] - 4), wrist[1] + 4), (s * (wrist[0] - 6), wrist[1] + 12)],
                        sw=2)])


G_SHOULDER, G_ELBOW, G_WRIST = (48, -250), (57, -198), (63, -152)
G_HIP, G_KNEE, G_ANKLE = (18, -152), (19, -82), (20, -26)


def _g_leg_upper(side):
    return lambda pic: limb((side * G_HIP[0], G_HIP[1]), (side * G_KNEE[0], G_KNEE[1]), 22, G_SKIN)


def _g_leg_lower(side):
    def draw(pic):
        s = side
        return group([
            limb((s * G_KNEE[0], G_KNEE[1]), (s * G_ANKLE[0], G_ANKLE[1]), 20, G_SKIN,
                 open_start=True),
            limb((s * 20, -48), (s * 20, -26), 22, "#ffffff"),
            curve([(s * 10, -46), (s * 30, -46)], sw=2, opacity=0.5),
        ])
    return draw


def _shoe(side, colour, deep, strap):
    def draw(pic):
        s = side
        fill = pic.linear([colour, deep])
        shoe = blob([(s * 4, -22), (s * 30, -26), (s * 46, -14), (s * 44, -2), (s * 2, -2),
                     (s * 0, -12)], fill, tension=0.9)
        items = [shoe, curve([(s * 4, -6), (s * 44, -6)], stroke="#ffffff", sw=3, opacity=0.7)]
        if strap:
            items.append(curve([(s * 10, -24), (s * 24, -18), (s * 34, -22)], sw=3))
            items.append(circle(s * 31, -20, 3, "#ffffff", sw=1.5))
        else:  # laces of a sneaker
            for x in (14, 22, 30):
                items.append(curve([(s * x, -24), (s * (x + 4), -16)], stroke="#ffffff", sw=2.5))
        return group(items)
    return draw


# --- Face-spa layers of the girl -----------------------------------------------------------------
# The face-spa level shows the spots, rubs the two masks on, washes them off (the wet sheen), puts
# cucumber slices on her eyes and plucks the stray hairs by her brows. In every other level the
# layers are hidden or fully clear, and the stray hairs are a few short, natural hairs.

G_SPA_EYE_HOLE = (25, 29)
G_SPA_MOUTH_HOLE = (0, -300, 17, 10)
G_BROW_HAIRS = ((-50, -371, -12), (-40, -368, 8), (-26, -369, -6), (-15, -374, 14),
                (15, -374, -14), (26, -369, 6), (40, -368, -8), (50, -371, 12))


def _ellipse_d(cx, cy, rx, ry):
    k = 0.5523
    return ("M %s C %s %s %s C %s %s %s C %s %s %s C %s %s %s Z"
            % (pts([(cx - rx, cy)]), pts([(cx - rx, cy - ry * k)]), pts([(cx - rx * k, cy - ry)]),
               pts([(cx, cy - ry)]), pts([(cx + rx * k, cy - ry)]), pts([(cx + rx, cy - ry * k)]),
               pts([(cx + rx, cy)]), pts([(cx + rx, cy + ry * k)]), pts([(cx + rx * k, cy + ry)]),
               pts([(cx, cy + ry)]), pts([(cx - rx * k, cy + ry)]), pts([(cx - rx, cy + ry * k)]),
               pts([(cx - rx, cy)])))


def _g_spa_mask(pic, light, deep, rim, dots):
    """A face mask over the cheeks, nose and chin, with holes for the eyes and the mouth."""
    outer = art.smooth_d([(-78, -372), (-84, -340), (-70, -304), (-46, -282), (0, -275),
                          (46, -282), (70, -304), (84, -340), (78, -372), (40, -386), (0, -389),
                          (-40, -386)], True, 1.0)
    ex, (hx, hy) = G_EYE_X, G_SPA_EYE_HOLE
    mx, my, mrx, mry = G_SPA_MOUTH_HOLE
    d = " ".join([outer, _ellipse_d(-ex, G_EYE_Y, hx, hy), _ellipse_d(ex, G_EYE_Y, hx, hy),
                  _ellipse_d(mx, my, mrx, mry)])
    items = [path(d, pic.linear([light, deep]), rim, 3, fill_rule="evenodd")]
    for x, y, r in dots:
        items.append(circle(x, y, r, "#ffffff", None, 0, 0.55))
    items.append(curve([(-66, -350), (-60, -322), (-48, -304)], stroke="#ffffff", sw=4,
                       opacity=0.5))
    return group(items)


def _g_spa_clay_mask(pic):
    return _g_spa_mask(pic, "#b9f0b0", "#7fd48a", "#4f9e5c",
                       ((-62, -330, 3), (58, -318, 2.5), (-20, -292, 2.5), (24, -290, 3),
                        (66, -346, 2), (-6, -358, 2.5)))


def _g_spa_cream_mask(pic):
    return _g_spa_mask(pic, "#fff3f6", "#ffc9da", "#e58aa6",
                       ((-60, -318, 3.5), (62, -330, 3), (-28, -290, 2.5), (30, -292, 3),
                        (0, -356, 2.5)))


def _g_spa_spots(pic):
    """Red spots and a few blackheads: what the lotion clears."""
    items = []
    for x, y, r in ((-62, -322, 4.5), (-50, -306, 3.5), (-70, -338, 3), (58, -316, 4.5),
                    (68, -332, 3.5), (48, -300, 3), (14, -284, 3.5), (-22, -368, 3.5)):
        items.append(circle(x, y, r + 2.5, "#ff9a9a", None, 0, 0.6))
        items.append(circle(x, y, r, "#f0606a", "#c8464f", 1.2))
        items.append(circle(x - r * 0.35, y - r * 0.35, r * 0.3, "#ffffff", None, 0, 0.8))
    for x, y in ((-5, -322), (4, -320), (0, -326), (-9, -316), (8, -315)):
        items.append(circle(x, y, 1.4, "#6b4a3a", None, 0, 0.85))
    return group(items)


def _g_spa_wet(pic):
    """Water on her face after the shower: drops and a cool sheen."""
    items = [path(_ellipse_d(0, -326, 80, 54), "#bfe8ff", None, 0, 0.35)]
    for x, y, s in ((-66, -346, 1.0), (-48, -300, 0.8), (-20, -280, 0.9), (18, -284, 0.7),
                    (50, -298, 1.0), (70, -340, 0.8), (0, -340, 0.6), (-74, -318, 0.7),
                    (66, -318, 0.6), (-30, -370, 0.7), (34, -370, 0.8)):
        d = ("M %s Q %s %s Q %s %s Z"
             % (pts([(x, y - 9 * s)]), pts([(x + 7 * s, y + 2 * s)]), pts([(x, y + 6 * s)]),
                pts([(x - 7 * s, y + 2 * s)]), pts([(x, y - 9 * s)])))
        items.append(path(d, "#8fd3ff", "#3f9ad6", 1.6))
        items.append(circle(x - 2 * s, y, 1.6 * s, "#ffffff", None, 0, 0.9))
    return group(items)


def _g_spa_cucumber(side):
    def draw(pic):
        x, y = side * G_EYE_X, G_EYE_Y
        items = [circle(x, y, 31, "#5fb84f", "#3d7f34", 3),
                 circle(x, y, 26, pic.radial(["#f4ffd9", "#c9ef9c"]), None, 0),
                 circle(x, y, 26, None, "#9ed77c", 1.5)]
        for i in range(7):
            a = math.radians(i * 360 / 7.0 + 10)
            items.append(ellipse(x + math.cos(a) * 13, y + math.sin(a) * 13, 2.6, 4.2, "#fffbe8",
                                 "#a9cf86", 1, transform="rotate(%s %s %s)" % (
                                     art.fmt(i * 360 / 7.0 + 100), art.fmt(x + math.cos(a) * 13),
                                     art.fmt(y + math.sin(a) * 13))))
        items.append(_g_spa_gloss(x, y))
        return group(items)
    return draw


def _g_spa_gloss(x, y):
    return curve([(x - 18, y - 12), (x - 8, y - 20), (x + 4, y - 21)], stroke="#ffffff", sw=3,
                 opacity=0.7)


def _g_brow_hair(x, y, tilt):
    def draw(pic):
        a = math.radians(tilt)
        dx, dy = math.sin(a) * 4.5, math.cos(a) * 4.5
        return curve([(x - dx, y - dy), (x + dx * 0.2 + 0.8, y), (x + dx, y + dy)],
                     stroke="#6e3518", sw=2.2)
    return draw


def _g_spa_layers():
    hairs = [Part("Hair%d" % (i + 1), _g_brow_hair(*h)) for i, h in enumerate(G_BROW_HAIRS)]
    return [
        Part("SpaItem1", _g_spa_spots, visible=False),
        Part("SpaItem2", _g_spa_clay_mask, opacity=0),
        Part("SpaItem3", _g_spa_cream_mask, opacity=0),
        Part("SpaItem4", _g_spa_wet, visible=False),
        Part("SpaItem5", _g_spa_cucumber(-1), visible=False),
        Part("SpaItem6", _g_spa_cucumber(1), visible=False),
        Bone("EyeBrowBone", (0, -378), hairs),
    ]



def girl_skeleton():
    L, R = 1, -1
    face = Bone("FaceBone", (0, -272), [
        Part("HairBack", _g_hair_back),
        Part("Head", _g_head),
        Part("EyeWhites", _g_eye_whites),
        Bone("lenBone", (0, G_IRIS_Y), [
            Part("len", _g_len, view=G_LEN_VIEW),
        ]),
        Part("FaceFront", _g_face_front),
        Part("Mouth", _g_mouth, view=G_MOUTH_VIEW),
        # --- Make-up layers (the make-up level dresses them) ---
        # Lipstick over the mouth, then the eye-shadow-and-blush layer, then the sticker layer;
        # all hidden until made up. Every picture that replaces one of them is cut to the same
        # view, so it lands in the same place.
        Part("lip1", _g_lips_plain, visible=False, view=G_LIP_VIEW),
        Part("MakeUpItem3", _g_face_layer_empty, visible=False, view=G_FACE_LAYER_VIEW),
        Part("MakeUpItem4", _g_face_layer_empty, visible=False, view=G_FACE_LAYER_VIEW),
        # --- end of the make-up layers ---
        Part("EyesClosed", _g_eyes_closed, visible=False),
        # --- Face-spa layers (the face-spa level shows and fades them; hidden or clear in every
        # other level). Stray eyebrow hairs the tweezers pluck hang on their own bone.
        *_g_spa_layers(),
        # --- end of the face-spa layers
        Part("HairFront", _g_hair_front),
    ])

    def arm(side, prefix):
        return Bone(prefix + "Bone1", (side * G_SHOULDER[0], G_SHOULDER[1]), [
            Part(prefix + "1", lambda pic: _arm_upper(side, G_SHOULDER, G_ELBOW, G_SKIN)),
            Bone(prefix + "Bone2", (side * G_ELBOW[0], G_ELBOW[1]), [
                Part(prefix + "2", lambda pic: _arm_lower(side, G_ELBOW, G_WRIST, 11, G_SKIN)),
            ]),
        ])

    def leg(side, prefix, shoe):
        return Bone(prefix + "Bone1", (side * G_HIP[0], G_HIP[1]), [
            Part(prefix + "1", _g_leg_upper(side)),
            Bone(prefix + "Bone2", (side * G_KNEE[0], G_KNEE[1]), [
                Part(prefix + "2", _g_leg_lower(side)),
                Part(shoe, _shoe(side, "#ff7a8c", "#e8455c", True)),
            ]),
        ])

    body = Bone("BodyCenter", (0, 0), [
        leg(L, "LegLeft", "legLeftShoes"),
        leg(R, "LegRight", "legRightShoes"),
        Part("Body", _g_body),
        # The head comes before the arms so a raised hand waves in front of the pigtails; the top
        # comes after them so its puffed sleeves cover the shoulders.
        face,
        arm(L, "LeftArm"),
        arm(R, "RightArm"),
        Bone("DressDownBone", (0, -170), [
            Part("DressDown1", _g_lower1),
            Part("DressDown2", _g_lower2, visible=False),
        ]),
        Bone("DressUpperBone", (0, -215), [
            Part("DressUpper1", _g_upper1),
            Part("DressUpper2", _g_upper2, visible=False),
            Part("Neckle", _g_necklace, visible=False),
        ]),
    ])
    return Bone("Main", (0, 0), [body])


# --- The boy (Character1) ------------------------------------------------------------------------

B_SKIN = PALETTE["skinBoy"]
B_HEAD = (0, -350, 86, 80)
B_EYE_X, B_EYE_Y, B_EYE_RX, B_EYE_RY = 32, -338, 18, 22
B_IRIS_Y, B_IRIS_R = -335, 14
B_SHOULDER, B_ELBOW, B_WRIST = (50, -250), (60, -198), (66, -152)
B_HIP, B_KNEE, B_ANKLE = (20, -150), (21, -82), (22, -26)
B_SHIRT, B_SHIRT_DEEP = "#6fbaff", "#3d8fe6"
B_JEANS, B_JEANS_DEEP = "#4a6cc0", "#34509a"
B_SUIT, B_SUIT_DEEP = "#5a5fb8", "#3f4390"


def _b_hair_back(pic):
    hair = pic.linear([PALETTE["hairBoyLight"], PALETTE["hairBoy"]])
    return ellipse(0, -372, 92, 76, hair)


def _b_head(pic):
    cx, cy, rx, ry = B_HEAD
    return _head(pic, cx, cy, rx, ry, B_SKIN)


def _b_eye_whites(pic):
    return _eye_whites(pic, B_EYE_X, B_EYE_Y, B_EYE_RX, B_EYE_RY)


def _b_len(pic):
    return _irises(pic, B_EYE_X, B_IRIS_Y, B_IRIS_R, "#a0692f", "#6a4118")


def _b_face_front(pic):
    return group([_lids(B_EYE_X, B_EYE_Y, B_EYE_RX, B_EYE_RY, False),
                  _brows(B_EYE_X, -372, PALETTE["hairBoy"], 6),
                  _nose(0, -318)])


def _b_mouth(pic):
    return _mouth_closed(0, -298, 30)


def _b_mouth_open(pic):
    return _mouth_open(0, -300, 30)


def _b_eyes_closed(pic):
    return _eyes_closed(B_EYE_X, B_EYE_Y, B_EYE_RX, B_EYE_RY, B_SKIN, False)


def _b_hair_front(pic):
    hair = pic.linear([PALETTE["hairBoyLight"], PALETTE["hairBoy"]])
    tips = [(74, -370), (50, -372), (28, -386), (2, -374), (-22, -390), (-48, -378), (-70, -392)]
    tuft = blob([(-6, -446), (8, -478), (30, -486), (22, -462), (16, -446)], hair, tension=0.9)
    return group([
        tuft,
        path(_fringe_d(tips, -454, 92, -330), hair),
        curve([(-50, -428), (-20, -442), (10, -444)], stroke="#ffffff", sw=6, opacity=0.35),
    ])


def _b_glasses(pic):
    lens = pic.linear([(0, "#dff4ff", 0.55), (1, "#9fd8ff", 0.35)])
    items = []
    for s in (-1, 1):
        items.append(circle(s * B_EYE_X, B_EYE_Y + 2, 24, lens, "#e2483f", 5))
    items.append(curve([(-10, -340), (0, -346), (10, -340)], stroke="#e2483f", sw=5))
    items.append(curve([(-56, -342), (-82, -348)], stroke="#e2483f", sw=5))
    items.append(curve([(56, -342), (82, -348)], stroke="#e2483f", sw=5))
    return group(items)


def _b_body(pic):
    return group([
        art.rect(-14, -296, 28, 48, B_SKIN),
        blob([(-48, -258), (48, -258), (42, -200), (40, -156), (-40, -156), (-42, -200)], B_SKIN),
    ])


def _b_trouser_top(pic):
    fill = pic.linear([B_JEANS, B_JEANS_DEEP])
    return group([
        blob([(-42, -176), (42, -176), (46, -150), (40, -134), (-40, -134), (-46, -150)], fill,
             tension=0.6),
        art.rect(-42, -178, 84, 10, "#6b4a2e", r=4, sw=3),
        art.rect(-7, -179, 14, 12, PALETTE["sun"], r=3, sw=2.5),
    ])


def _b_full1(pic):
    shirt = pic.linear([B_SHIRT, B_SHIRT_DEEP])
    body = [(-22, -264), (0, -252), (22, -264), (50, -258), (52, -236), (44, -212), (44, -170),
            (0, -166), (-44, -170), (-44, -212), (-52, -236), (-50, -258)]
    return group([
        _b_trouser_top(pic),
        blob(body, shirt, tension=0.7),
        art.rect(-44, -226, 88, 14, PALETTE["sun"], sw=3),
        path("M -22 -264 Q 0 -236 22 -264", "#ffffff", OUTLINE, 3),
    ])


def _b_full2(pic):
    suit = pic.linear([B_SUIT, B_SUIT_DEEP])
    body = [(-22, -264), (0, -252), (22, -264), (52, -258), (54, -236), (46, -210), (46, -166),
            (0, -160), (-46, -166), (-46, -210), (-54, -236), (-52, -258)]
    return group([
        _b_trouser_top(pic),
        blob(body, suit, tension=0.7),
        path("M -20 -262 L 0 -196 L 20 -262 Z", "#ffffff", OUTLINE, 3),
        path("M -16 -248 L -2 -242 L -16 -236 Z M 16 -248 L 2 -242 L 16 -236 Z", PALETTE["red"],
             OUTLINE, 2.5),
        circle(0, -242, 4, PALETTE["red"], sw=2.5),
        circle(0, -190, 3.5, PALETTE["sun"], sw=2), circle(0, -174, 3.5, PALETTE["sun"], sw=2),
    ])


def _b_arm_upper(side):
    return lambda pic: _arm_upper(side, B_SHOULDER, B_ELBOW, B_SKIN)


def _b_arm_lower(side):
    return lambda pic: _arm_lower(side, B_ELBOW, B_WRIST, 12, B_SKIN)


def _b_sleeve_upper(side):
    s = side
    return lambda pic: limb((s * (B_SHOULDER[0] - 2), B_SHOULDER[1] - 4),
                            (s * B_ELBOW[0], B_ELBOW[1] + 2), 26, B_SHIRT_DEEP)


def _b_sleeve_lower(side):
    s = side

    def draw(pic):
        return group([
            limb((s * B_ELBOW[0], B_ELBOW[1]), (s * (B_WRIST[0] - 1), B_WRIST[1] - 6), 24,
                 B_SHIRT_DEEP, open_start=True),
            curve([(s * (B_WRIST[0] - 12), B_WRIST[1] - 12), (s * (B_WRIST[0] + 10),
                                                              B_WRIST[1] - 10)],
                  stroke="#ffffff", sw=3, opacity=0.8),
        ])
    return draw


def _b_leg_upper(side):
    return lambda pic: limb((side * B_HIP[0], B_HIP[1]), (side * B_KNEE[0], B_KNEE[1]), 22, B_SKIN)


def _b_leg_lower(side):
    return lambda pic: limb((side * B_KNEE[0], B_KNEE[1]), (side * B_ANKLE[0], B_ANKLE[1]), 20,
                            B_SKIN, open_start=True)


def _b_trouser_upper(side):
    s = side
    return lambda pic: limb((s * B_HIP[0], B_HIP[1] - 6), (s * B_KNEE[0], B_KNEE[1] - 2), 32,
                            B_JEANS)


def _b_trouser_lower(side):
    s = side

    def draw(pic):
        return group([
            limb((s * B_KNEE[0], B_KNEE[1] - 4), (s * B_ANKLE[0], B_ANKLE[1] - 4), 30, B_JEANS,
                 open_start=True),
            curve([(s * (B_ANKLE[0] - 14), B_ANKLE[1] - 10), (s * (B_ANKLE[0] + 14),
                                                              B_ANKLE[1] - 10)],
                  stroke="#ffffff", sw=3, opacity=0.6),
        ])
    return draw


def boy_skeleton():
    L, R = 1, -1
    face = Bone("FaceBone", (0, -272), [
        Part("HairBack", _b_hair_back),
        Part("Head", _b_head),
        Part("EyeWhites", _b_eye_whites),
        Bone("lenBone", (0, B_IRIS_Y), [
            Part("len", _b_len, view=(-50, B_IRIS_Y - 17, 100, 34)),
        ]),
        Part("FaceFront", _b_face_front),
        Part("Mouth", _b_mouth, view=B_MOUTH_VIEW),
        Part("EyesClosed", _b_eyes_closed, visible=False),
        Part("HairFront", _b_hair_front),
        Part("Glasses", _b_glasses, visible=False),
    ])

    def arm(side, prefix):
        return Bone(prefix + "Bone1", (side * B_SHOULDER[0], B_SHOULDER[1]), [
            Part(prefix + "1", _b_arm_upper(side)),
            Part(prefix + "Cloth1", _b_sleeve_upper(side)),
            Bone(prefix + "Bone2", (side * B_ELBOW[0], B_ELBOW[1]), [
                Part(prefix + "2", _b_arm_lower(side)),
                Part(prefix + "Cloth2", _b_sleeve_lower(side)),
            ]),
        ])

    def leg(side, prefix, dress, shoe):
        return Bone(prefix + "Bone1", (side * B_HIP[0], B_HIP[1]), [
            Part(prefix + "1", _b_leg_upper(side)),
            Part(dress + "1", _b_trouser_upper(side)),
            Bone(prefix + "Bone2", (side * B_KNEE[0], B_KNEE[1]), [
                Part(prefix + "2", _b_leg_lower(side)),
                Part(dress + "2", _b_trouser_lower(side)),
                Part(shoe, _shoe(side, "#7ee07a", "#44b04a", False)),
            ]),
        ])

    body = Bone("BodyCenter", (0, 0), [
        leg(L, "LegLeft", "legLeftDress", "leftShoes"),
        leg(R, "LegRight", "legRightDress", "RightShoes"),
        Part("Body", _b_body),
        face,  # before the clothes and arms, so a raised hand waves in front of the head
        Part("DressFull1", _b_full1),
        Part("DressFull2", _b_full2, visible=False),
        arm(L, "LeftArm"),
        arm(R, "RightArm"),
    ])
    return Bone("Main", (0, 0), [body])


# Extra pictures a character's timeline swaps in (by image track), drawn in the same body space.
# A swapped picture shares the cut of the one it replaces, so it lands in the same place.
G_MOUTH_VIEW = (-20, -315, 40, 38)
B_MOUTH_VIEW = (-22, -313, 44, 40)
EXTRA_PICTURES = {
    "Character2": {"MouthOpen": (_g_mouth_open, G_MOUTH_VIEW)},
    "Character1": {"MouthOpen": (_b_mouth_open, B_MOUTH_VIEW)},
}

CHARACTERS = {
    # file stem: (skeleton, what it is)
    "Character1": (boy_skeleton, "boy"),
    "Character2": (girl_skeleton, "girl"),
}


# --- Building ------------------------------------------------------------------------------------


def _parts(stem):
    """Every picture of a character: {name: (draw, view or None, on the skeleton)}."""
    skeleton, _ = CHARACTERS[stem]
    found = {}

    def visit(b):
        for c in b.children:
            if isinstance(c, Part):
                found[c.name] = (c.draw, c.view, True)
            else:
                visit(c)

    visit(skeleton())
    for name, (draw, view) in EXTRA_PICTURES[stem].items():
        found[name] = (draw, view, False)
    return found


def _cut(stem, name, draw, view):
    """The part drawn, and its cut in body space: its ink plus a margin, or the fixed view."""
    pic = art.Picture(stem + name)
    pic.add(draw(pic))
    if view is None:
        b = pic.box().grow(1.5).snapped()
        view = (b.x0, b.y0, int(b.w), int(b.h))
    return pic, view


def build_pictures(assets_root):
    """Draw every part of both characters into assets/Armatures/<stem>/<part>.png."""
    out_dir = os.path.join(assets_root, "Armatures")
    written = []
    for stem in sorted(CHARACTERS):
        for name, (draw, view, _) in sorted(_parts(stem).items()):
            pic, view = _cut(stem, name, draw, view)
            out = os.path.join(out_dir, stem, name + ".png")
            art.render(pic, out, view=view)
            written.append(out)
    return written


def picture_name(stem, part):
    """The name the game looks a part's picture up by (search path "Armatures")."""
    return "%s/%s.png" % (stem, part)


def build_tree(stem, root_name=None, main_name="Main"):
    """The character's node tree. The root is sized to the character with its anchor at the feet
    (0.5, 0), so placing the root places the feet; "Main" (or main_name) stands at the feet's centre
    inside it."""
    skeleton, _ = CHARACTERS[stem]
    top = skeleton()
    views = {name: _cut(stem, name, draw, view)[1]
             for name, (draw, view, on_skeleton) in _parts(stem).items() if on_skeleton}
    x_extent = max(max(abs(v[0]), abs(v[0] + v[2])) for v in views.values())
    top_y = min(v[1] for v in views.values())
    width, height = 2 * int(x_extent), int(-top_y)

    def make(b, parent_joint):
        n = scenekit.node(b.name if b.name != "Main" else main_name,
                          position=(b.joint[0] - parent_joint[0], -(b.joint[1] - parent_joint[1])))
        for c in b.children:
            if isinstance(c, Part):
                x, y, w, h = views[c.name]
                cx, cy = x + w / 2.0, y + h / 2.0
                n.add(scenekit.sprite(c.name, picture_name(stem, c.name),
                                      position=(cx - b.joint[0], -(cy - b.joint[1])),
                                      visible=None if c.visible else False,
                                      **({} if c.opacity is None else {"opacity": c.opacity})))
            else:
                n.add(make(c, b.joint))
        return n

    root = scenekit.node(root_name or stem, size=(width, height), anchor=(0.5, 0))
    main = make(top, (0, 0))
    main.props["position"] = (width / 2.0, 0)
    root.add(main)
    return root


# Timeline frames (60 a second). BreathAni fits the 2 s the game waits after starting it; MainAni
# and BoyMainAni fit the 4.3 s and 5 s the dress-up level waits; CommonAni the 2.5 s of the main menu.
BREATH = (0, 100)
WAVE = (110, 300)
COMMON = (310, 440)


def timeline(stem):
    """BreathAni (a breath of the whole body), MainAni / BoyMainAni (a blink, a wave and a smile)
    and CommonAni (a blink and a tilt of the head). Every animation starts and ends in the rest
    pose, and no track touches the eye ("len") or the dress parts, which the game moves itself."""
    tl = scenekit.Timeline(duration=COMMON[1])
    tl.animation("BreathAni", *BREATH)
    tl.animation("MainAni", *WAVE)
    tl.animation("BoyMainAni", *WAVE)
    tl.animation("CommonAni", *COMMON)

    b0, b1 = BREATH
    mid = (b0 + b1) // 2
    tl.keys("BodyCenter", "scale", [(b0, (1, 1), "sineInOut"), (mid, (1.012, 1.024), "sineInOut"),
                                     (b1, (1, 1))])

    closed, mouth = "EyesClosed", "Mouth"
    shut = 7
    blinks = [WAVE[0] + 10, WAVE[1] - 30, COMMON[0] + 50]
    tl.key(closed, "visible", 0, False)
    for f in blinks:
        tl.key(closed, "visible", f, True)
        tl.key(closed, "visible", f + shut, False)

    w0, w1 = WAVE
    up, down = w0 + 40, w1 - 50
    tl.keys("RightArmBone1", "rotation", [(w0 + 20, 0, "backOut"), (up, 120), (down, 120,
                                                                              "sineInOut"),
                                          (down + 25, 0)])
    # The forearm bends up and swings around that bend: the wave.
    tl.keys("RightArmBone2", "rotation", wave_keys(w0 + 20, up, down, step=15, swing=25))
    tl.keys("FaceBone", "rotation", [(w0 + 20, 0, "sineInOut"), (up, -5, "sineInOut"),
                                     (down, -5, "sineInOut"), (down + 25, 0),
                                     (COMMON[0] + 10, 0, "sineInOut"), (COMMON[0] + 40, 7,
                                                                        "sineInOut"),
                                     (COMMON[0] + 80, -7, "sineInOut"), (COMMON[1] - 10, 0)])
    smile, rest = picture_name(stem, "MouthOpen"), picture_name(stem, "Mouth")
    tl.keys(mouth, "image", [(0, rest), (up, smile), (down + 10, rest), (COMMON[0] + 30, smile),
                             (COMMON[1] - 20, rest)])
    return tl
