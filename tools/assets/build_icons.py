"""The app icon: the girl's face on a candy-pink tile, rendered in the freedesktop hicolor sizes
into packaging/linux/icons/<size>/brindlewood.png (and a scalable SVG beside them), for the
window itself into assets/misc/AppIcon/brindlewood.png, and in the phone's launcher sizes into
android/app/src/main/res/mipmap-<density>/: ic_launcher.png for phones before Android 8, and the
adaptive icon's foreground (the face, star and sparkle on nothing, inside the launcher's safe
zone) as ic_launcher_foreground.png; its background is the tile's gradient, a drawable beside it.

    python3 tools/assets/build_icons.py [--out DIR] [--android-res DIR]
"""

import argparse
import os
import subprocess

import art
import characters
from art import OUTLINE, group, rect, sparkle, star

SIZES = (32, 48, 64, 128, 256, 512)
LAUNCHER_SIZES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}
TILE = 256.0
FACE_CENTRE = (0.0, -350.0)  # the middle of her hair and face in her body space
FACE_SCALE = 0.74

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DEFAULT_OUT = os.path.join(ROOT, "packaging", "linux", "icons")
DEFAULT_ANDROID_RES = os.path.join(ROOT, "android", "app", "src", "main", "res")
WINDOW_ICON = os.path.join(ROOT, "assets", "misc", "AppIcon", "brindlewood.png")
WINDOW_ICON_SIZE = 128
# An adaptive icon's layers are 108 dp square; the launcher's mask keeps the inner 66 dp.
ADAPTIVE_SIZES = {density: size * 108 // 48 for density, size in LAUNCHER_SIZES.items()}
ADAPTIVE_SHRINK = 0.62


def foreground(pic):
    face = [getattr(characters, part)(pic) for part in (
        "_g_hair_back", "_g_head", "_g_eye_whites", "_g_len", "_g_face_front", "_g_mouth",
        "_g_hair_front")]
    return [
        star(206, 54, 22, 10, "#ffe066", sw=3),
        sparkle(50, 206, 14),
        group(face, translate=(TILE / 2, TILE / 2 + 6 - FACE_CENTRE[1]), scale=FACE_SCALE,
              pivot=FACE_CENTRE),
    ]


def icon(pic):
    tile = pic.linear([(0, "#ffb3d9"), (1, "#ff6fae")])
    return group([
        rect(6, 6, TILE - 12, TILE - 12, tile, r=52, stroke=OUTLINE, sw=6),
        rect(18, 18, TILE - 36, TILE - 36, None, r=42, stroke="#ffffff", sw=4, opacity=0.6),
    ] + foreground(pic))


def adaptive_foreground(pic):
    return group(foreground(pic), translate=(TILE * (1 - ADAPTIVE_SHRINK) / 2,) * 2,
                 scale=ADAPTIVE_SHRINK)


def render_png(svg, size, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format", "png", "--width", str(size), "--height",
                    str(size), "--output", path], input=svg.encode("utf-8"), check=True)


def build(out, android_res):
    pic = art.Picture("icon")
    pic.add(icon(pic))
    svg = pic.svg((0, 0, int(TILE), int(TILE)))
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "brindlewood.svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    for size in SIZES:
        render_png(svg, size, os.path.join(out, "%dx%d" % (size, size), "brindlewood.png"))
    render_png(svg, WINDOW_ICON_SIZE, WINDOW_ICON)
    for density, size in LAUNCHER_SIZES.items():
        render_png(svg, size, os.path.join(android_res, "mipmap-" + density, "ic_launcher.png"))
    layer = art.Picture("icon-foreground")
    layer.add(adaptive_foreground(layer))
    layer_svg = layer.svg((0, 0, int(TILE), int(TILE)))
    for density, size in ADAPTIVE_SIZES.items():
        render_png(layer_svg, size,
                   os.path.join(android_res, "mipmap-" + density, "ic_launcher_foreground.png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--android-res", default=DEFAULT_ANDROID_RES)
    args = parser.parse_args()
    build(args.out, args.android_res)


if __name__ == "__main__":
    main()
