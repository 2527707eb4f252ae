#!/usr/bin/env python3
"""Draw a scene file as the game would show it, at one timeline frame, to a PNG.

For looking at generated scenes without building the game: positions, anchors, scale, rotation,
visibility, opacity, z order, nested instances and timeline tracks (with their eases) are applied as
docs/scene-files.md describes them. Colour tints, labels' fonts and particles are only sketched.

    preview.py assets/scenes/splashLandWQ.csb --anim timeLineSN --at 40 -o /tmp/splash.png
    preview.py tests/fixtures/scenes/NestedCharacter.csb --anim Wave --at 60 \
        --run Girl=Character2.csb:BreathAni:30 -o /tmp/nested.png
"""

import argparse
import copy
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import scenekit  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))


def load(path_or_name, assets_root=ASSETS):
    p = path_or_name if os.path.isfile(path_or_name) else scenekit.resolve(assets_root,
                                                                             path_or_name)
    if p is None:
        raise FileNotFoundError(path_or_name)
    with open(p, encoding="utf-8") as f:
        doc = json.load(f)
    if doc.get("format") != scenekit.FORMAT or doc.get("version") != scenekit.VERSION:
        raise ValueError("%s is not a scene file of our format" % p)
    return doc


def expand(n, assets_root, depth=0):
    """The tree with every instance built in place, as the loader builds it."""
    if depth > 16:
        raise ValueError("instances nested too deep")
    n = copy.deepcopy(n)
    if n.get("type") == "instance":
        inner = expand(load(n["file"], assets_root)["root"], assets_root, depth + 1)
        own_children = n.get("children", [])
        for k, v in n.items():
            if k not in ("type", "file", "children"):
                inner[k] = v
        inner["children"] = inner.get("children", []) + own_children
        n = inner
    n["children"] = [expand(c, assets_root, depth + 1) for c in n.get("children", [])]
    return n


def find(n, name):
    if n.get("name", "") == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r is not None:
            return r
    return None


def ease(kind, t):
    if kind == "sineInOut":
        return -(math.cos(math.pi * t) - 1) / 2
    if kind == "cubicInOut":
        return 4 * t ** 3 if t < 0.5 else 1 - (-2 * t + 2) ** 3 / 2
    if kind == "backOut":
        c1 = 1.70158
        return 1 + (c1 + 1) * (t - 1) ** 3 + c1 * (t - 1) ** 2
    if kind == "bounceOut":
        n1, d1 = 7.5625, 2.75
        if t < 1 / d1:
            return n1 * t * t
        if t < 2 / d1:
            t -= 1.5 / d1
            return n1 * t * t + 0.75
        if t < 2.5 / d1:
            t -= 2.25 / d1
            return n1 * t * t + 0.9375
        t -= 2.625 / d1
        return n1 * t * t + 0.984375
    return t


def track_value(keys, frame):
    if frame <= keys[0]["frame"]:
        return keys[0]["value"]
    if frame >= keys[-1]["frame"]:
        return keys[-1]["value"]
    for a, b in zip(keys, keys[1:]):
        if a["frame"] <= frame < b["frame"]:
            kind = a.get("ease", "linear")
            va, vb = a["value"], b["value"]
            if kind == "constant" or isinstance(va, (bool, str)):
                return va
            t = ease(kind, (frame - a["frame"]) / (b["frame"] - a["frame"]))
            if isinstance(va, list):
                return [x + (y - x) * t for x, y in zip(va, vb)]
            return va + (vb - va) * t
    return keys[-1]["value"]


def apply_timeline(tree_root, timeline, frame, warn=True):
    for tr in timeline.get("tracks", []):
        target = find(tree_root, tr["node"])
        if target is None:
            if warn:
                print("preview: track node %r not found" % tr["node"], file=sys.stderr)
            continue
        target[tr["property"]] = track_value(tr["keys"], frame)


def frame_of(timeline, anim, at):
    if anim is None:
        return at
    for a in timeline["animations"]:
        if a["name"] == anim:
            return min(a["start"] + at, a["end"])
    raise ValueError("no animation %r" % anim)


def mul(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * e2 + c * f2 + e, b * e2 + d * f2 + f)


DEFAULT_ANCHORED = ("sprite", "label", "widget", "particle")


def draw(n, parent_m, parent_op, out, assets_root):
    if not n.get("visible", True):
        return
    t = n.get("type", "node")
    op = parent_op * n.get("opacity", 255) / 255.0
    img_path = None
    size = n.get("size")
    if t in ("sprite", "widget") and n.get("image"):
        img_path = scenekit.resolve(assets_root, n["image"])
        if img_path is None:
            print("preview: picture %r not found" % n["image"], file=sys.stderr)
        elif size is None:
            size = list(art.png_size(img_path))
            if n.get("rect"):
                size = n["rect"][2:4]
    size = size or [0, 0]
    anchor = n.get("anchor", [0.5, 0.5] if t in DEFAULT_ANCHORED else [0, 0])
    sc = n.get("scale", 1)
    sx, sy = (sc, sc) if not isinstance(sc, list) else sc
    px, py = n.get("position", [0, 0])
    r = math.radians(n.get("rotation", 0))
    # y up: a clockwise turn by r.
    local = (math.cos(r) * sx, -math.sin(r) * sx, math.sin(r) * sy, math.cos(r) * sy, px, py)
    local = mul(local, (1, 0, 0, 1, -anchor[0] * size[0], -anchor[1] * size[1]))
    m = mul(parent_m, local)
    kids = sorted(enumerate(n.get("children", [])), key=lambda ic: (ic[1].get("z", 0), ic[0]))
    for _, c in kids:
        if c.get("z", 0) < 0:
            draw(c, m, op, out, assets_root)
    if img_path is not None and op > 0:
        w, h = art.png_size(img_path)
        rect = n.get("rect")
        flip = n.get("flipX", False)
        # Picture pixels (y down) into content space (y up), flipped when asked.
        pic = (-1 if flip else 1, 0, 0, -1, size[0] if flip else 0, size[1])
        mm = mul(m, pic)
        if rect:
            mm = mul(mm, (1, 0, 0, 1, -rect[0], -rect[1]))
        # A cell of the picture (rect) is sketched as the whole picture shifted into place.
        out.append('<g transform="matrix(%s)" opacity="%s"><image width="%d" height="%d" '
                   'xlink:href="%s"/></g>'
                   % (" ".join(art.fmt(v) for v in mm), art.fmt(op), w, h,
                      art.data_uri(img_path)))
    elif t == "label" and op > 0:
        mm = mul(m, (1, 0, 0, -1, 0, 0))
        col = n.get("color", [255, 255, 255])
        out.append('<g transform="matrix(%s)"><text font-family="DejaVu Sans" font-size="%s" '
                   'font-weight="bold" fill="rgb(%d,%d,%d)" opacity="%s">%s</text></g>'
                   % (" ".join(art.fmt(v) for v in mm), art.fmt(n.get("fontSize", 24)),
                      col[0], col[1], col[2], art.fmt(op), n.get("text", "")))
    elif t == "particle" and op > 0:
        x, y = m[4], m[5]
        out.append('<circle cx="%s" cy="%s" r="6" fill="#ffffff" opacity="0.6"/>'
                   % (art.fmt(x), art.fmt(y)))
    for _, c in kids:
        if c.get("z", 0) >= 0:
            draw(c, m, op, out, assets_root)


def render_tree(tree, out_path, width=960, height=640, background="#3a3a4a", origin=(0, 0),
                assets_root=ASSETS):
    """Draw a tree (already expanded and posed) with the design area's origin at the bottom left."""
    items = []
    root_m = (1, 0, 0, -1, origin[0], height - origin[1])  # design y up -> picture y down
    draw(tree, root_m, 1.0, items, assets_root)
    bg = ""
    if background:
        bg = '<rect width="%d" height="%d" fill="%s"/>' % (width, height, background)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>'
           % (width, height, width, height, bg, "".join(items)))
    art.render_svg(svg, out_path)


def pose(scene, anim=None, at=0, runs=(), assets_root=ASSETS):
    """Load, expand and pose a scene: its own timeline at a frame, then other files' timelines run
    on named nodes (runs: (node name, file, animation or None, frame))."""
    doc = load(scene, assets_root)
    tree = expand(doc["root"], assets_root)
    apply_timeline(tree, doc["timeline"], frame_of(doc["timeline"], anim, at))
    for node_name, file, ran, rat in runs:
        target = find(tree, node_name)
        if target is None:
            raise ValueError("no node %r to run %s on" % (node_name, file))
        tl = load(file, assets_root)["timeline"]
        apply_timeline(target, tl, frame_of(tl, ran, rat))
    return tree


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("scene")
    ap.add_argument("--anim", help="animation name; --at counts from its start")
    ap.add_argument("--at", type=int, default=0, help="frame (of the animation, if given)")
    ap.add_argument("--run", action="append", default=[],
                    help="NODE=FILE[:ANIM]:FRAME, run another file's timeline on a node")
    ap.add_argument("--size", default="960x640")
    ap.add_argument("--origin", default="0,0", help="where the tree's origin goes, design points")
    ap.add_argument("-o", "--output", required=True)
    a = ap.parse_args()
    runs = []
    for r in a.run:
        node_name, rest = r.split("=", 1)
        parts = rest.split(":")
        if len(parts) == 2:
            runs.append((node_name, parts[0], None, int(parts[1])))
        else:
            runs.append((node_name, parts[0], parts[1], int(parts[2])))
    w, h = (int(v) for v in a.size.split("x"))
    ox, oy = (float(v) for v in a.origin.split(","))
    render_tree(pose(a.scene, a.anim, a.at, runs), a.output, w, h, origin=(ox, oy))


if __name__ == "__main__":
    main()
