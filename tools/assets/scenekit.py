"""Build scene files (".csb": our JSON node tree and timeline, see docs/scene-files.md) in Python.

    root = node("Root", size=(960, 640))
    logo = root.add(sprite("Logo", "Splash/logo.png", position=(480, 320)))
    tl = Timeline()
    tl.animation("timeLineSN", 0, 90)
    tl.key("Logo", "position", 0, (480, 900), "backOut")
    tl.key("Logo", "position", 40, (480, 320))
    write_scene("assets/scenes/splashLandWQ.csb", root, tl)

Output is reproducible: keys in a fixed order, numbers rounded to 3 decimals and written without
needless digits, small number arrays on one line, tracks in the order they were first keyed.
Mistakes that the engine would only log at run time (unknown property or ease, a track whose node
does not exist, an animation outside the timeline) are raised here, when the file is written.
"""

import argparse
import json
import os
import sys

import packed_picture

FORMAT = "brindlewood-scene"
VERSION = 1
FPS = 60

NODE_TYPES = ("node", "sprite", "label", "widget", "particle", "instance")
PROPERTIES = ("position", "scale", "rotation", "opacity", "visible", "color", "image")
EASES = ("linear", "constant", "sineInOut", "cubicInOut", "backOut", "bounceOut")

# Key order of a node object: identity, geometry, look, then the type's own keys, children last.
_NODE_KEYS = ("type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "visible",
              "opacity", "color", "z", "globalZ",
              "image", "rect", "flipX", "blend", "text", "fontSize", "font", "touchEnabled", "file",
              "autoStart")
_TYPE_KEYS = {
    "node": (),
    "sprite": ("image", "rect", "flipX", "blend"),
    "label": ("text", "fontSize", "font"),
    "widget": ("touchEnabled", "image"),
    "particle": ("file", "autoStart"),
    "instance": ("file",),
}
_COMMON_KEYS = ("tag", "position", "anchor", "size", "scale", "rotation", "visible", "opacity",
                "color", "z", "globalZ")


def seconds(s):
    """Seconds as a whole timeline frame."""
    return int(round(s * FPS))


def _num(v):
    if isinstance(v, bool):
        return v
    if isinstance(v, int):
        return v
    r = round(float(v), 3)
    if r == int(r):
        return int(r)
    return r


def _clean(v):
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    if isinstance(v, float) or isinstance(v, int):
        return _num(v)
    return v


class Node:
    """One node of a scene file's tree."""

    def __init__(self, type_="node", name="", **props):
        if type_ not in NODE_TYPES:
            raise ValueError("unknown node type %r" % type_)
        allowed = set(_COMMON_KEYS) | set(_TYPE_KEYS[type_])
        for k in props:
            if k not in allowed:
                raise ValueError("node %r (%s) has no key %r" % (name, type_, k))
        if "opacity" in props and not 0 <= props["opacity"] <= 255:
            raise ValueError("node %r: opacity out of 0..255" % name)
        self.type = type_
        self.name = name
        self.props = {k: v for k, v in props.items() if v is not None}
        self.children = []

    def add(self, *children):
        for c in children:
            if not isinstance(c, Node):
                raise TypeError("child of %r is not a Node" % self.name)
            self.children.append(c)
        return children[0] if len(children) == 1 else children

    def walk(self):
        """Depth first, this node first: the order the engine searches names in."""
        yield self
        for c in self.children:
            yield from c.walk()

    def find(self, name):
        for n in self.walk():
            if n.name == name:
                return n
        return None

    def path(self, *names):
        """Child by child, as the game looks nodes up ("Main", "BodyCenter", ...)."""
        n = self
        for name in names:
            n = next((c for c in n.children if c.name == name), None)
            if n is None:
                return None
        return n

    def to_json(self):
        out = {"type": self.type, "name": self.name}
        for k in _NODE_KEYS:
            if k in self.props:
                out[k] = _clean(self.props[k])
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


def node(name, **props):
    return Node("node", name, **props)


def sprite(name, image, **props):
    return Node("sprite", name, image=image, **props)


def label(name, text, font_size=24, **props):
    return Node("label", name, text=text, fontSize=font_size, **props)


def widget(name, size, **props):
    return Node("widget", name, size=size, **props)


def particle(name, file, **props):
    return Node("particle", name, file=file, **props)


def instance(name, file, **props):
    """Another scene file built in place of this node; the keys given here override its root's."""
    return Node("instance", name, file=file, **props)


class Timeline:
    """Named frame ranges and keyframed tracks addressed by node name, at 60 frames a second."""

    def __init__(self, duration=None):
        self.fps = FPS
        self.duration = duration
        self.animations = []
        self.tracks = {}  # (node, property) -> {frame: (value, ease)}, in order of first key

    def animation(self, name, start, end):
        if any(a[0] == name for a in self.animations):
            raise ValueError("animation %r named twice" % name)
        if not 0 <= start <= end:
            raise ValueError("animation %r: bad range %d..%d" % (name, start, end))
        self.animations.append((name, int(start), int(end)))
        return self

    def key(self, node_name, prop, frame, value, ease=None):
        if prop not in PROPERTIES:
            raise ValueError("unknown property %r" % prop)
        if ease is not None and ease not in EASES:
            raise ValueError("unknown ease %r" % ease)
        if frame < 0 or int(frame) != frame:
            raise ValueError("frame must be a whole number >= 0, not %r" % frame)
        _check_value(prop, value)
        keys = self.tracks.setdefault((node_name, prop), {})
        keys[int(frame)] = (value, ease)
        return self

    def keys(self, node_name, prop, frames_values, ease=None):
        """Several keys at once: [(frame, value), ...] or [(frame, value, ease), ...]."""
        for fv in frames_values:
            self.key(node_name, prop, fv[0], fv[1], fv[2] if len(fv) > 2 else ease)
        return self

    def last_frame(self):
        frames = [e for _, _, e in self.animations]
        for keys in self.tracks.values():
            frames.extend(keys)
        return max(frames) if frames else 0

    def to_json(self):
        duration = self.duration if self.duration is not None else self.last_frame()
        for name, _, end in self.animations:
            if end > duration:
                raise ValueError("animation %r ends after the timeline (%d > %d)"
                                 % (name, end, duration))
        tracks = []
        for (node_name, prop), keys in self.tracks.items():
            out_keys = []
            for frame in sorted(keys):
                value, ease = keys[frame]
                k = {"frame": frame, "value": _clean(value)}
                if ease is not None and ease != "linear":
                    k["ease"] = ease
                out_keys.append(k)
            tracks.append({"node": node_name, "property": prop, "keys": out_keys})
        return {
            "fps": self.fps,
            "duration": duration,
            "animations": [{"name": n, "start": s, "end": e} for n, s, e in self.animations],
            "tracks": tracks,
        }


def _check_value(prop, value):
    if prop in ("position", "scale"):
        ok = isinstance(value, (list, tuple)) and len(value) == 2
    elif prop == "color":
        ok = (isinstance(value, (list, tuple)) and len(value) == 3 and
              all(0 <= c <= 255 for c in value))
    elif prop == "rotation":
        ok = isinstance(value, (int, float)) and not isinstance(value, bool)
    elif prop == "opacity":
        ok = isinstance(value, (int, float)) and not isinstance(value, bool) and 0 <= value <= 255
    elif prop == "visible":
        ok = isinstance(value, bool)
    else:  # image
        ok = isinstance(value, str) and value != ""
    if not ok:
        raise ValueError("bad %s value %r" % (prop, value))


def check(root, timeline, external_ok=()):
    """Refuse what the engine would only log: a track whose node is not in the tree (names that live
    in a nested file are named in external_ok), and a track on a name that appears twice (the
    engine drives only the first, depth first, which is rarely what was meant)."""
    names = {}
    for n in root.walk():
        names[n.name] = names.get(n.name, 0) + 1
    problems = []
    for (node_name, prop) in (timeline.tracks if timeline else {}):
        if node_name in external_ok:
            continue
        if node_name not in names:
            problems.append("track %s/%s: no node of that name" % (node_name, prop))
        elif names[node_name] > 1:
            problems.append("track %s/%s: %d nodes of that name" % (node_name, prop,
                                                                      names[node_name]))
    if problems:
        raise ValueError("; ".join(problems))


def document(root, timeline=None):
    tl = timeline if timeline is not None else Timeline(duration=0)
    return {"format": FORMAT, "version": VERSION, "root": root.to_json(), "timeline": tl.to_json()}


def dumps(doc):
    """JSON with two-space indents, where arrays of plain values stay on one line."""

    def enc(v, indent):
        pad = "  " * indent
        if isinstance(v, dict):
            if not v:
                return "{}"
            items = ['%s  %s: %s' % (pad, json.dumps(k), enc(x, indent + 1)) for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list):
            if not v:
                return "[]"
            if all(not isinstance(x, (dict, list)) for x in v):
                return "[" + ", ".join(enc(x, indent) for x in v) + "]"
            if all(isinstance(x, dict) and all(not isinstance(y, (dict, list)) or
                                               (isinstance(y, list) and
                                                all(not isinstance(z, (dict, list)) for z in y))
                                               for y in x.values()) and len(x) <= 4 for x in v):
                # Small flat objects (keys, animations) one per line.
                items = [pad + "  " + json.dumps(x, ensure_ascii=False, separators=(", ", ": "))
                         for x in v]
                return "[\n" + ",\n".join(items) + "\n" + pad + "]"
            items = [pad + "  " + enc(x, indent + 1) for x in v]
            return "[\n" + ",\n".join(items) + "\n" + pad + "]"
        return json.dumps(v, ensure_ascii=False)

    return enc(doc, 0) + "\n"


def write_scene(path, root, timeline=None, external_ok=()):
    check(root, timeline, external_ok)
    text = dumps(document(root, timeline))
    json.loads(text)  # what we write must parse
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return path


def images_in(root):
    """Every picture name a tree uses (sprites and widgets)."""
    return sorted({n.props["image"] for n in root.walk() if "image" in n.props})


def images_in_timeline(timeline):
    out = set()
    for (node_name, prop), keys in timeline.tracks.items():
        if prop == "image":
            out.update(v for v, _ in keys.values())
    return sorted(out)


SEARCH_PATHS = ("Armatures", "misc", "scenes", "sounds", "starsPop")


def resolve(assets_root, name):
    """Where the game finds a name: the assets root, then each search path in order."""
    for base in ("",) + SEARCH_PATHS:
        p = os.path.join(assets_root, base, name)
        if packed_picture.exists(p):  # a picture is stored packed under its name
            return p
    return None


def check_files(assets_root, root, timeline=None):
    """Refuse a scene that names a picture or scene file the game would not find."""
    missing = [i for i in images_in(root) if resolve(assets_root, i) is None]
    if timeline is not None:
        missing += [i for i in images_in_timeline(timeline) if resolve(assets_root, i) is None]
    for n in root.walk():
        if n.type == "instance" and resolve(assets_root, n.props["file"]) is None:
            missing.append(n.props["file"])
    if missing:
        raise ValueError("not found under %s: %s" % (assets_root, ", ".join(sorted(set(missing)))))


def write_scenes(assets_root, entries):
    """Builds, checks and writes each (path, make) entry; make() answers (root, timeline).
    Answers the written paths."""
    written = []
    for path, make in entries:
        root, tl = make()
        check_files(assets_root, root, tl)
        written.append(write_scene(path, root, tl))
    return written


def builder_main(tool, description, build, default_assets):
    """The command line of a level's asset generator: `--assets DIR`, then build(DIR), which
    answers the written paths. Exit status 1, with the reason, when a scene is refused."""
    ap = argparse.ArgumentParser(description=description)
    ap.add_argument("--assets", default=default_assets,
                    help="the assets folder (default: the game's)")
    a = ap.parse_args()
    try:
        written = build(a.assets)
    except ValueError as e:
        print("%s: %s" % (tool, e), file=sys.stderr)
        return 1
    print("%s: %d files under %s" % (tool, len(written), a.assets))
    return 0
