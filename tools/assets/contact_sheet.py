#!/usr/bin/env python3
"""One picture that shows every generated picture and the scenes posed at a few frames.

    python3 tools/assets/contact_sheet.py -o /tmp/assets-contact.png

For reviewing the art after a change: pictures from assets/misc and assets/starsPop on a checked
background (so transparency shows), both characters at rest and mid-wave, the splash logo coming
in, the hint hand tapping and the nested-character fixture walking.
"""

import argparse
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import packed_picture  # noqa: E402
import preview  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
FIXTURE = os.path.join(REPO, "tests", "fixtures", "scenes", "NestedCharacter.csb")
CELL = 180


def _pictures(assets_root):
    out = []
    for folder in ("misc", "starsPop"):
        base = os.path.join(assets_root, folder)
        for d, dirs, files in os.walk(base):
            dirs.sort()
            if "particles" in os.path.relpath(d, base).split(os.sep):
                continue  # another tool's pictures
            for f in sorted(files):
                if f.endswith(packed_picture.EXTENSION):
                    name = os.path.join(d, f[:-len(packed_picture.EXTENSION)] + ".png")
                    out.append((name, os.path.relpath(name, base)))
    return out


def _posed(tmp, assets_root):
    """(png, caption) of scenes drawn at chosen frames."""
    shots = []

    def shot(caption, scene, anim, at, runs=(), size=(960, 640), origin=(0, 0), bg="#bfe8ff",
             place=None):
        tree = preview.pose(scene, anim, at, runs, assets_root)
        if place is not None:
            tree["position"] = list(place)
        out = os.path.join(tmp, "%d.png" % len(shots))
        preview.render_tree(tree, out, size[0], size[1], bg, origin, assets_root)
        shots.append((out, caption))

    for stem, who in (("Character2", "girl"), ("Character1", "boy")):
        scene = os.path.join(assets_root, "Armatures", stem + ".csb")
        for anim, at in (("BreathAni", 50), ("MainAni", 70), ("CommonAni", 55)):
            shot("%s %s @%d" % (who, anim, at), scene, anim, at, size=(300, 500), place=(150, 10))
    splash = os.path.join(assets_root, "scenes", "splashLandWQ.csb")
    for at in (0, 30, 60, 120):
        shot("splash timeLineSN @%d" % at, splash, "timeLineSN", at)
    hand = os.path.join(assets_root, "scenes", "HandAni1.csb")
    for at in (0, 22, 40):
        shot("HandAni @%d" % at, hand, "HandAni", at, size=(220, 240), origin=(70, 170),
             bg="#fff6e0")
    if os.path.isfile(FIXTURE):
        for at in (0, 60, 120):
            shot("NestedCharacter Wave @%d" % at, FIXTURE, "Wave", at,
                 runs=(("Girl", "Character2.csb", "MainAni", at),))
    return shots


def build(out_path, assets_root=ASSETS):
    with tempfile.TemporaryDirectory() as tmp:
        entries = _pictures(assets_root) + _posed(tmp, assets_root)
        cols = 8
        items = ['<defs><pattern id="chk" width="16" height="16" patternUnits="userSpaceOnUse">'
                 '<rect width="16" height="16" fill="#e4e8ee"/><rect width="8" height="8" '
                 'fill="#cfd5de"/><rect x="8" y="8" width="8" height="8" fill="#cfd5de"/>'
                 '</pattern></defs>']
        for i, (png, caption) in enumerate(entries):
            w, h = art.png_size(png)
            s = min(1.0, (CELL - 16) / w, (CELL - 34) / h)
            x, y = (i % cols) * CELL, (i // cols) * CELL
            items.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#chk)" '
                         'stroke="#9aa3ad"/>' % (x + 2, y + 2, CELL - 4, CELL - 4))
            items.append('<image x="%s" y="%s" width="%s" height="%s" xlink:href="%s"/>'
                         % (art.fmt(x + (CELL - w * s) / 2),
                            art.fmt(y + 6 + (CELL - 32 - h * s) / 2),
                            art.fmt(w * s), art.fmt(h * s), art.data_uri(png)))
            items.append('<text x="%d" y="%d" font-family="DejaVu Sans" font-size="10" '
                         'text-anchor="middle" fill="#333">%s</text>'
                         % (x + CELL // 2, y + CELL - 9, caption[-32:]))
        rows = (len(entries) + cols - 1) // cols
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               'width="%d" height="%d">%s</svg>' % (cols * CELL, rows * CELL, "".join(items)))
        art.render_svg(svg, out_path)
    return len(entries)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("-o", "--output", default="/tmp/assets-contact.png")
    ap.add_argument("--assets", default=ASSETS)
    a = ap.parse_args()
    n = build(a.output, a.assets)
    print("contact_sheet: %d entries in %s" % (n, a.output))


if __name__ == "__main__":
    main()
