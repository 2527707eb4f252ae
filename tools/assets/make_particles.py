#!/usr/bin/env python3
"""Writes the game's particle files and the pictures they use into assets/misc/particles/.

The output is the same on every run: run it again after changing a design below and commit what
it writes. The keys are described in docs/particle-files.md.

    python3 tools/assets/make_particles.py [--out DIR]
"""

import argparse
import math
import os

import packed_picture

# --- pictures --------------------------------------------------------------------------------


def write_picture(path, width, height, rgba_rows):
    """The picture the game names path ("X.png"), from RGBA8 rows of bytes, top row first, stored
    packed ("X.bwp", packed_picture.py) as every bundled picture is."""
    packed = packed_picture.packed_path(path)
    with open(packed, "wb") as f:
        f.write(packed_picture.pack(width, height, b"".join(bytes(row) for row in rgba_rows)))
    if packed != path and os.path.exists(path):
        os.remove(path)


def picture(width, height, coverage, samples=4):
    """White pixels whose alpha is the share of sub-samples for which coverage(x, y) holds, in
    coordinates 0..1 across the picture (y down). coverage may also answer a float 0..1."""
    rows = []
    for py in range(height):
        row = bytearray()
        for px in range(width):
            total = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / width
                    y = (py + (sy + 0.5) / samples) / height
                    total += float(coverage(x, y))
            alpha = round(255 * total / (samples * samples))
            row += bytes((255, 255, 255, alpha))
        rows.append(row)
    return rows


def soft_dot(x, y):
    d = math.hypot(x - 0.5, y - 0.5) / 0.5
    a = max(0.0, 1.0 - d)
    return a * a * (3 - 2 * a)


def star_polygon(points=5, outer=0.47, inner=0.22):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / points
        corners.append((0.5 + r * math.cos(angle), 0.53 + r * math.sin(angle)))
    return corners


STAR = star_polygon()


def inside_polygon(x, y, corners):
    inside = False
    j = len(corners) - 1
    for i, (xi, yi) in enumerate(corners):
        xj, yj = corners[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def star(x, y):
    # A plump star with a faint halo, so it reads as a sparkle when small.
    if inside_polygon(x, y, STAR):
        return 1.0
    d = math.hypot(x - 0.5, y - 0.53) / 0.5
    return max(0.0, 0.18 * (1 - d))


def confetti(x, y):
    # A rounded paper strip filling the picture.
    rx, ry, radius = 0.5, 0.5, 0.2
    dx = max(abs(x - 0.5) - (rx - radius), 0.0)
    dy = max(abs(y - 0.5) - (ry - radius), 0.0)
    return math.hypot(dx, dy) <= radius


PICTURES = {
    "dot.png": (64, 64, soft_dot),
    "star.png": (64, 64, star),
    "confetti.png": (32, 20, confetti),
}

# --- particle files --------------------------------------------------------------------------

# Every file names each of these keys, in this order (docs/particle-files.md).
KEY_ORDER = [
    "maxParticles", "duration", "emissionRate",
    "life", "lifeVariance",
    "angle", "angleVariance", "speed", "speedVariance",
    "gravityX", "gravityY", "positionVarianceX", "positionVarianceY",
    "startSize", "startSizeVariance", "endSize", "endSizeVariance",
    "startSpin", "startSpinVariance", "endSpin", "endSpinVariance",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
    "startColorVarianceAlpha",
    "endColorRed", "endColorGreen", "endColorBlue", "endColorAlpha",
    "endColorVarianceRed", "endColorVarianceGreen", "endColorVarianceBlue",
    "endColorVarianceAlpha",
    "textureFileName", "blendAdditive", "positionType",
]


def colour(prefix, rgba, variance=(0, 0, 0, 0)):
    names = ("Red", "Green", "Blue", "Alpha")
    out = {}
    for name, value in zip(names, rgba):
        out[prefix + name] = value
    for name, value in zip(names, variance):
        out[prefix + "Variance" + name] = value
    return out


def design(**values):
    base = {
        "lifeVariance": 0, "angle": 90, "angleVariance": 0, "speed": 0, "speedVariance": 0,
        "gravityX": 0, "gravityY": 0, "positionVarianceX": 0, "positionVarianceY": 0,
        "startSizeVariance": 0, "endSize": -1, "endSizeVariance": 0,
        "startSpin": 0, "startSpinVariance": 0, "endSpin": 0, "endSpinVariance": 0,
        "blendAdditive": False, "positionType": "free",
    }
    base.update(colour("startColor", (1, 1, 1, 1)))
    base.update(colour("endColor", (1, 1, 1, 0)))
    base.update(values)
    missing = [k for k in KEY_ORDER if k not in base]
    unknown = [k for k in base if k not in KEY_ORDER]
    assert not missing and not unknown, (missing, unknown)
    return base


def star_burst(rgb):
    """One of the five level-complete stars: a quick pop of stars in one colour."""
    r, g, b = rgb
    return design(
        maxParticles=60, duration=0.3, emissionRate=200, life=1.2, lifeVariance=0.3,
        angleVariance=180, speed=260, speedVariance=80, gravityY=-150,
        positionVarianceX=10, positionVarianceY=10,
        startSize=40, startSizeVariance=10, endSize=12, endSizeVariance=4,
        startSpinVariance=90, endSpin=180, endSpinVariance=180,
        **colour("startColor", (r, g, b, 1), (0.1, 0.1, 0.1, 0)),
        **colour("endColor", (min(1, r + 0.2), min(1, g + 0.2), min(1, b + 0.2), 0)),
        textureFileName="particles/star.png")


PARTICLE_FILES = {
    # The splash logo's celebration: a fountain of confetti for about a second and a half.
    "onPodium.plist": design(
        maxParticles=220, duration=1.5, emissionRate=130, life=1.6, lifeVariance=0.4,
        angle=90, angleVariance=50, speed=380, speedVariance=120, gravityY=-420,
        positionVarianceX=60, positionVarianceY=10,
        startSize=22, startSizeVariance=8, endSize=14, endSizeVariance=4,
        startSpinVariance=180, endSpin=360, endSpinVariance=360,
        **colour("startColor", (0.65, 0.6, 0.6, 1), (0.35, 0.4, 0.4, 0)),
        **colour("endColor", (0.65, 0.6, 0.6, 0), (0.35, 0.4, 0.4, 0)),
        textureFileName="particles/confetti.png"),
    # The sparkle trail under the finger: endless, small, glowing (added light), left behind as
    # the finger moves.
    "tinyExp.plist": design(
        maxParticles=60, duration=-1, emissionRate=40, life=0.6, lifeVariance=0.2,
        angleVariance=180, speed=40, speedVariance=20, gravityY=-60,
        positionVarianceX=6, positionVarianceY=6,
        startSize=18, startSizeVariance=6, endSize=4,
        startSpinVariance=45, endSpin=90, endSpinVariance=90,
        **colour("startColor", (1, 0.9, 0.5, 1), (0, 0.1, 0.5, 0)),
        **colour("endColor", (1, 0.6, 1, 0)),
        textureFileName="particles/star.png", blendAdditive=True),
    # A pop of stars where a level button is touched on the map.
    "selectiontouch.plist": design(
        maxParticles=60, duration=0.4, emissionRate=120, life=0.7, lifeVariance=0.15,
        angleVariance=180, speed=160, speedVariance=60, gravityY=-200,
        positionVarianceX=8, positionVarianceY=8,
        startSize=26, startSizeVariance=8, endSize=6,
        startSpinVariance=90, endSpin=270, endSpinVariance=90,
        **colour("startColor", (0.7, 0.7, 0.7, 1), (0.3, 0.3, 0.3, 0)),
        **colour("endColor", (1, 1, 1, 0)),
        textureFileName="particles/star.png"),
    # The levels' big moments: a short, wide burst of colourful stars falling back down.
    "explosion.plist": design(
        maxParticles=250, duration=0.5, emissionRate=500, life=1.2, lifeVariance=0.3,
        angleVariance=180, speed=420, speedVariance=160, gravityY=-350,
        positionVarianceX=20, positionVarianceY=20,
        startSize=34, startSizeVariance=12, endSize=10, endSizeVariance=4,
        startSpinVariance=90, endSpinVariance=540,
        **colour("startColor", (0.7, 0.7, 0.7, 1), (0.3, 0.3, 0.3, 0)),
        **colour("endColor", (0.7, 0.7, 0.7, 0), (0.3, 0.3, 0.3, 0)),
        textureFileName="particles/star.png"),
    # A new piece of clothing: pink and gold sparkles shooting up from the bottom.
    "dressExp.plist": design(
        maxParticles=120, duration=0.6, emissionRate=200, life=1.0, lifeVariance=0.3,
        angle=90, angleVariance=30, speed=380, speedVariance=100, gravityY=-300,
        positionVarianceX=80, positionVarianceY=10,
        startSize=24, startSizeVariance=8, endSize=6,
        startSpinVariance=90, endSpin=180, endSpinVariance=180,
        **colour("startColor", (1, 0.7, 0.85, 1), (0, 0.3, 0.15, 0)),
        **colour("endColor", (1, 0.95, 0.6, 0)),
        textureFileName="particles/star.png"),
    # The level-complete stars, one colour each.
    "star1.plist": star_burst((1.0, 0.85, 0.2)),   # gold
    "star2.plist": star_burst((1.0, 0.45, 0.75)),  # pink
    "star3.plist": star_burst((0.35, 0.75, 1.0)),  # sky blue
    "star4.plist": star_burst((0.45, 0.95, 0.4)),  # green
    "star5.plist": star_burst((0.75, 0.5, 1.0)),   # violet
    # A golden glitter around a star the player earned on the level-complete board; carried
    # along with the board as it moves.
    "levelStar.plist": design(
        maxParticles=50, duration=1.0, emissionRate=50, life=0.8, lifeVariance=0.2,
        angleVariance=180, speed=60, speedVariance=30,
        positionVarianceX=40, positionVarianceY=40,
        startSize=30, startSizeVariance=10, endSize=0,
        startSpinVariance=90, endSpin=180, endSpinVariance=90,
        **colour("startColor", (1, 0.85, 0.3, 1), (0, 0.15, 0.2, 0)),
        **colour("endColor", (1, 1, 0.8, 0)),
        textureFileName="particles/star.png", positionType="relative"),
}


def format_number(value):
    text = format(float(value), ".6g")
    return text if any(c in text for c in ".e") else text + ".0"


def plist_text(values):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key in KEY_ORDER:
        value = values[key]
        lines.append(f"  <key>{key}</key>")
        if isinstance(value, bool):
            lines.append("  <true/>" if value else "  <false/>")
        elif key == "maxParticles":
            lines.append(f"  <integer>{int(value)}</integer>")
        elif isinstance(value, str):
            lines.append(f"  <string>{value}</string>")
        else:
            lines.append(f"  <real>{format_number(value)}</real>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "misc", "particles"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (width, height, coverage) in PICTURES.items():
        out = os.path.join(args.out, name)
        write_picture(out, width, height, picture(width, height, coverage))
        # The sharp twin: the same shape over twice the pixels.
        hd = packed_picture.hd_path(out)
        if hd is not None:
            scale = packed_picture.HD_SCALE
            os.makedirs(os.path.dirname(hd), exist_ok=True)
            write_picture(hd, width * scale, height * scale,
                          picture(width * scale, height * scale, coverage))
    for name, values in PARTICLE_FILES.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist_text(values))
    print(f"wrote {len(PICTURES)} pictures and {len(PARTICLE_FILES)} particle files to {args.out}")


if __name__ == "__main__":
    main()
