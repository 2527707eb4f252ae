"""The desktop icon: the girl's face on a candy-pink tile, rendered in the freedesktop hicolor
sizes into packaging/linux/icons/<size>/brindlewood.png (and a scalable SVG beside them).

    python3 tools/assets/build_icons.py [--out DIR]
"""

import argparse
import os
import subprocess

import art
import characters
from art import OUTLINE, group, rect, sparkle, star

SIZES = (32, 48, 64, 128, 256, 512)
TILE = 256.0
FACE_CENTRE = (0.0, -350.0)  # the middle of her hair and face in her body space
FACE_SCALE = 0.74

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT_OUT = os.path.join(ROOT, "packaging", "linux", "icons")


def icon(pic):
    tile = pic.linear([(0, "#ffb3d9"), (1, "#ff6fae")])
    face = [getattr(characters, part)(pic) for part in (
        "_g_hair_back", "_g_head", "_g_eye_whites", "_g_len", "_g_face_front", "_g_mouth",
        "_g_hair_front")]
    return group([
        rect(6, 6, TILE - 12, TILE - 12, tile, r=52, stroke=OUTLINE, sw=6),
        rect(18, 18, TILE - 36, TILE - 36, None, r=42, stroke="#ffffff", sw=4, opacity=0.6),
        star(206, 54, 22, 10, "#ffe066", sw=3),
        sparkle(50, 206, 14),
        group(face, translate=(TILE / 2, TILE / 2 + 6 - FACE_CENTRE[1]), scale=FACE_SCALE,
              pivot=FACE_CENTRE),
    ])


def build(out):
    pic = art.Picture("icon")
    pic.add(icon(pic))
    svg = pic.svg((0, 0, int(TILE), int(TILE)))
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "brindlewood.svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    for size in SIZES:
        folder = os.path.join(out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["rsvg-convert", "--format", "png", "--width", str(size), "--height",
                        str(size), "--output", os.path.join(folder, "brindlewood.png")],
                       input=svg.encode("utf-8"), check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT)
    build(parser.parse_args().out)


if __name__ == "__main__":
    main()
