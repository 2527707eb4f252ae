"""Vector art for Brindlewood's pictures.

A picture is built in Python as SVG shapes, in an authoring space where one unit is one design point
(x right, y down, as in SVG), and rendered to PNG by Debian's `rsvg-convert`. Every shape knows its
bounding box (conservatively: curve control points count), so a picture can be cut to the ink it
holds and a caller can tell where the picture sits in the authoring space. That is how character
parts are drawn in one shared body space and then placed on their bones.

The house style (see README.md): soft dark-brown outlines of OUTLINE_W points with round joins,
bright friendly colours from PALETTE, rounded shapes, a white gloss on buttons.
"""

import base64
import math
import os
import re
import struct
import subprocess

import packed_picture

OUTLINE = "#5b3a29"  # warm dark brown: every outline
OUTLINE_W = 4.0  # points, for bodies, props and buttons
OUTLINE_THIN = 2.5  # points, for details inside a shape (lashes, mouth, folds)

PALETTE = {
    "outline": OUTLINE,
    "white": "#ffffff",
    "cream": "#fff6e0",
    "sky": "#8fd8fb",
    "skyDeep": "#4fb5ee",
    "grass": "#8edb6b",
    "grassDeep": "#5cb947",
    "sun": "#ffd54a",
    "orange": "#ffa94d",
    "coral": "#ff7f8f",
    "pink": "#ff8fbf",
    "rose": "#ff5f98",
    "red": "#ff5a5a",
    "purple": "#b48cf2",
    "violet": "#8c6be0",
    "mint": "#74e0c4",
    "blue": "#5aa9ff",
    "navy": "#3b5aa8",
    "brown": "#a0643a",
    "wood": "#d9a066",
    "grey": "#c9d3dc",
    "skinGirl": "#ffdcc4",
    "skinBoy": "#f6c9a2",
    "skinShade": "#f2b996",
    "blush": "#ff9eb0",
    "hairGirl": "#a8592c",
    "hairGirlLight": "#cc7a44",
    "hairBoy": "#5e3b22",
    "hairBoyLight": "#7f5334",
}

# Text fills that read on the white ring of outlined_text (at least 4:1 against white): the
# bubbles' and the intro boards' lines.
INK_BLUE = ("#2d7bcc", "#174a8f")
INK_ROSE = ("#d94682", "#9c2458")

FONT_FAMILY = "DejaVu Sans"
FONT_FILE_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def fmt(v):
    """A number as SVG and scene files like it: short, stable, no '-0'."""
    if isinstance(v, bool):
        raise TypeError("not a number")
    r = round(float(v), 3)
    if r == 0:
        return "0"
    if r == int(r):
        return str(int(r))
    return ("%.3f" % r).rstrip("0").rstrip(".")


def mix(a, b, t):
    """Colour a moved t of the way towards colour b ("#rrggbb")."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


class Box:
    """An axis-aligned box in authoring space."""

    def __init__(self, x0, y0, x1, y1):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1

    @staticmethod
    def of_points(points):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return Box(min(xs), min(ys), max(xs), max(ys))

    def union(self, other):
        if other is None:
            return self
        return Box(min(self.x0, other.x0), min(self.y0, other.y0), max(self.x1, other.x1),
                   max(self.y1, other.y1))

    def grow(self, d):
        return Box(self.x0 - d, self.y0 - d, self.x1 + d, self.y1 + d)

    def corners(self):
        return [(self.x0, self.y0), (self.x1, self.y0), (self.x1, self.y1), (self.x0, self.y1)]

    @property
    def w(self):
        return self.x1 - self.x0

    @property
    def h(self):
        return self.y1 - self.y0

    def snapped(self):
        """The smallest box on whole points that holds this one."""
        return Box(math.floor(self.x0), math.floor(self.y0), math.ceil(self.x1), math.ceil(self.y1))


class Shape:
    """An SVG fragment and the box of its ink."""

    def __init__(self, svg, box):
        self.svg = svg
        self.box = box


def _paint(fill, stroke, sw, opacity, extra):
    attrs = []
    attrs.append('fill="%s"' % (fill if fill is not None else "none"))
    if stroke and sw > 0:
        attrs.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                     % (stroke, fmt(sw)))
    if opacity is not None and opacity < 1:
        attrs.append('opacity="%s"' % fmt(opacity))
    for k in sorted(extra):
        attrs.append('%s="%s"' % (k.replace("_", "-"), extra[k]))
    return " ".join(attrs)


def _stroke_pad(stroke, sw):
    return sw / 2.0 if stroke and sw > 0 else 0.0


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=OUTLINE_W, opacity=None, **extra):
    return Shape('<circle cx="%s" cy="%s" r="%s" %s/>' % (fmt(cx), fmt(cy), fmt(r),
                                                        _paint(fill, stroke, sw, opacity, extra)),
                 Box(cx - r, cy - r, cx + r, cy + r).grow(_stroke_pad(stroke, sw)))


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=OUTLINE_W, opacity=None, **extra):
    return Shape('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
                 % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), _paint(fill, stroke, sw, opacity, extra)),
                 Box(cx - rx, cy - ry, cx + rx, cy + ry).grow(_stroke_pad(stroke, sw)))


def rect(x, y, w, h, fill, r=0, stroke=OUTLINE, sw=OUTLINE_W, opacity=None, **extra):
    rr = ' rx="%s" ry="%s"' % (fmt(r), fmt(r)) if r else ""
    return Shape('<rect x="%s" y="%s" width="%s" height="%s"%s %s/>'
                 % (fmt(x), fmt(y), fmt(w), fmt(h), rr, _paint(fill, stroke, sw, opacity, extra)),
                 Box(x, y, x + w, y + h).grow(_stroke_pad(stroke, sw)))


_PATH_TOKEN = re.compile(r"[MLCQZ]|-?\d*\.?\d+(?:e-?\d+)?")


def path_box(d):
    """Box of a path written with absolute M, L, C, Q and Z only (control points included)."""
    tokens = _PATH_TOKEN.findall(d)
    leftover = _PATH_TOKEN.sub("", d).replace(",", "").strip()
    if leftover:
        raise ValueError("path uses unsupported commands: %r" % leftover)
    nums = [float(t) for t in tokens if t not in "MLCQZ"]
    if len(nums) % 2:
        raise ValueError("odd number of coordinates in path")
    return Box.of_points(list(zip(nums[0::2], nums[1::2])))


def path(d, fill, stroke=OUTLINE, sw=OUTLINE_W, opacity=None, **extra):
    return Shape('<path d="%s" %s/>' % (d, _paint(fill, stroke, sw, opacity, extra)),
                 path_box(d).grow(_stroke_pad(stroke, sw)))


def pts(points):
    return " ".join("%s %s" % (fmt(x), fmt(y)) for x, y in points)


def poly_d(points, closed=True):
    d = "M " + pts(points[:1]) + "".join(" L " + pts([p]) for p in points[1:])
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=1.0):
    """A smooth path through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    if n < 3:
        return poly_d(points, closed)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if closed or i > 0 else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[(i + 1) % n]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        segs.append(" C " + pts([c1, c2, p2]))
    return "M " + pts(points[:1]) + "".join(segs) + (" Z" if closed else "")


def blob(points, fill, stroke=OUTLINE, sw=OUTLINE_W, opacity=None, tension=1.0, **extra):
    """A soft closed shape through the points: the workhorse of hair, clothes and clouds."""
    return path(smooth_d(points, True, tension), fill, stroke, sw, opacity, **extra)


def line(p0, p1, stroke=OUTLINE, sw=OUTLINE_THIN, opacity=None):
    return path("M %s L %s" % (pts([p0]), pts([p1])), None, stroke, sw, opacity)


def curve(points, stroke=OUTLINE, sw=OUTLINE_THIN, opacity=None):
    """An open smooth stroke through the points (a smile, a lash, a fold)."""
    return path(smooth_d(points, False), None, stroke, sw, opacity)


def limb(p0, p1, width, fill, stroke=OUTLINE, sw=OUTLINE_W, open_start=False):
    """A rounded capsule from p0 to p1: an arm, a leg, a sleeve. With open_start the end at p0 has
    no outline, so a limb hung below another one (a forearm under an upper arm) joins it without a
    seam: its fill covers the end of the one above."""
    if not open_start:
        d = "M %s L %s" % (pts([p0]), pts([p1]))
        return group([path(d, None, stroke, width + 2 * sw), path(d, None, fill, width)])
    r = width / 2.0
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ln = math.hypot(dx, dy) or 1.0
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux
    k = 0.5523 * r

    def at(p, a, b):
        return (p[0] + a * ux * r + b * nx * r, p[1] + a * uy * r + b * ny * r)

    def off(p, a, b):
        return (p[0] + a * ux * k + b * nx * k, p[1] + a * uy * k + b * ny * k)

    A, B, C, D, E, F = at(p0, 0, 1), at(p1, 0, 1), at(p1, 1, 0), at(p1, 0, -1), at(p0, 0, -1), \
        at(p0, -1, 0)
    end_arc = " C %s C %s" % (pts([off(B, 1, 0), off(C, 0, 1), C]),
                              pts([off(C, 0, -1), off(D, 1, 0), D]))
    start_arc = " C %s C %s" % (pts([off(E, -1, 0), off(F, 0, -1), F]),
                                pts([off(F, 0, 1), off(A, -1, 0), A]))
    body = "M %s L %s%s L %s" % (pts([A]), pts([B]), end_arc, pts([E]))
    return group([path(body + start_arc + " Z", fill, None, 0),
                  path(body, None, stroke, sw)])


def star_d(cx, cy, r_out, r_in, n=5, rotation=-90.0):
    points = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / n)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def star(cx, cy, r_out, r_in, fill, n=5, stroke=OUTLINE, sw=OUTLINE_W, rotation=-90.0, round_=True):
    points = star_d(cx, cy, r_out, r_in, n, rotation)
    if round_:
        return path(poly_d(points), fill, stroke, sw)
    return path(poly_d(points), fill, stroke, sw, stroke_linejoin="miter")


def sparkle(cx, cy, r, fill="#ffffff", stroke=OUTLINE, sw=OUTLINE_THIN):
    """A four-pointed twinkle."""
    k = r * 0.28
    d = ("M %s Q %s %s Q %s %s Q %s %s Q %s %s Z"
         % (pts([(cx, cy - r)]), pts([(cx + k, cy - k)]), pts([(cx + r, cy)]),
            pts([(cx + k, cy + k)]), pts([(cx, cy + r)]), pts([(cx - k, cy + k)]),
            pts([(cx - r, cy)]), pts([(cx - k, cy - k)]), pts([(cx, cy - r)])))
    return path(d, fill, stroke, sw)


def heart(cx, cy, s, fill, stroke=OUTLINE, sw=OUTLINE_W):
    """A heart of width about 2s centred on (cx, cy)."""
    d = ("M %s C %s %s %s C %s %s %s Z"
         % (pts([(cx, cy + s * 0.9)]),
            pts([(cx - s * 1.5, cy - s * 0.1)]), pts([(cx - s * 0.9, cy - s * 1.3)]),
            pts([(cx, cy - s * 0.45)]),
            pts([(cx + s * 0.9, cy - s * 1.3)]), pts([(cx + s * 1.5, cy - s * 0.1)]),
            pts([(cx, cy + s * 0.9)])))
    return path(d, fill, stroke, sw)


def flower(cx, cy, r, petal, centre="#ffd54a", petals=5, sw=OUTLINE_THIN):
    items = []
    for i in range(petals):
        a = math.radians(-90 + i * 360.0 / petals)
        items.append(circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.45,
                            petal, sw=sw))
    items.append(circle(cx, cy, r * 0.38, centre, sw=sw))
    return group(items)


def outlined_union(shapes_fn):
    """Overlapping shapes drawn as one: first all of them with their outline, then all again
    without, so only the outline of their union shows. shapes_fn(stroke, sw) makes the shapes."""
    return group(shapes_fn(OUTLINE, OUTLINE_THIN * 2) + shapes_fn(None, 0))


def cloud(cx, cy, w, fill="#ffffff", sw=OUTLINE_THIN, opacity=None):
    """A puffy cloud of width w with a flat-ish bottom at about cy + 0.16 w."""
    puffs = ((-0.3, 0.02, 0.2), (-0.08, -0.1, 0.26), (0.2, -0.04, 0.22), (0.36, 0.06, 0.14),
             (-0.42, 0.08, 0.1))

    def shapes(stroke, width):
        items = [circle(cx + dx * w, cy + dy * w, r * w, fill, stroke, width)
                 for dx, dy, r in puffs]
        items.append(rect(cx - 0.46 * w, cy - 0.02 * w, 0.9 * w, 0.18 * w, fill, r=0.09 * w,
                          stroke=stroke, sw=width))
        return items

    return group([outlined_union(shapes)], opacity=opacity)


class TextMetrics:
    """Advance widths of a TrueType font, read straight from its tables (cmap format 4, hmtx)."""

    def __init__(self, file):
        with open(file, "rb") as f:
            data = f.read()
        num = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num):
            tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (off, ln)
        head = tables["head"][0]
        self.upem = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", data[hhea + 4:hhea + 8])
        n_metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(n_metrics)]
        self.cmap = self._read_cmap(data, tables["cmap"][0])

    @staticmethod
    def _read_cmap(data, cmap):
        n = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + off
            if struct.unpack(">H", data[sub:sub + 2])[0] == 4 and pid in (0, 3):
                seg2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
                segs = seg2 // 2
                ends = struct.unpack(">%dH" % segs, data[sub + 14:sub + 14 + seg2])
                starts_at = sub + 16 + seg2
                starts = struct.unpack(">%dH" % segs, data[starts_at:starts_at + seg2])
                deltas = struct.unpack(">%dh" % segs, data[starts_at + seg2:starts_at + 2 * seg2])
                ro_at = starts_at + 2 * seg2
                offsets = struct.unpack(">%dH" % segs, data[ro_at:ro_at + seg2])
                table = {}
                for s in range(segs):
                    for c in range(starts[s], min(ends[s], 0x2FFF) + 1):
                        if offsets[s] == 0:
                            g = (c + deltas[s]) & 0xFFFF
                        else:
                            at = ro_at + 2 * s + offsets[s] + 2 * (c - starts[s])
                            g = struct.unpack(">H", data[at:at + 2])[0]
                            if g:
                                g = (g + deltas[s]) & 0xFFFF
                        table[c] = g
                return table
        raise ValueError("no unicode cmap")

    def width(self, text, size):
        total = 0
        for ch in text:
            g = self.cmap.get(ord(ch), 0)
            total += self.advances[min(g, len(self.advances) - 1)]
        return total * size / self.upem


_metrics = None


def text_metrics():
    global _metrics
    if _metrics is None:
        _metrics = TextMetrics(FONT_FILE_BOLD)
    return _metrics



def letter_centres(word, size, spacing, centre_x=0):
    """(x centre, letter) of each letter of a word laid out by the font's own advances, the whole
    word centred on centre_x."""
    m = text_metrics()
    widths = [m.width(ch, size) for ch in word]
    total = sum(widths) + spacing * (len(widths) - 1)
    x = centre_x - total / 2
    out = []
    for ch, w in zip(word, widths):
        out.append((x + w / 2, ch))
        x += w + spacing
    return out

def text(x, y, s, size, fill, stroke=None, sw=0, anchor="middle", spacing=0.0, opacity=None):
    """Bold text with its baseline at y; anchor 'start', 'middle' or 'end'."""
    m = text_metrics()
    w = m.width(s, size) + spacing * max(0, len(s) - 1)
    x0 = {"start": x, "middle": x - w / 2, "end": x - w}[anchor]
    box = Box(x0, y - size * m.ascent / m.upem, x0 + w, y - size * m.descent / m.upem)
    extra = {}
    if spacing:
        extra["letter_spacing"] = fmt(spacing)
    esc = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    svg = ('<text x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" '
           'text-anchor="%s" %s>%s</text>'
           % (fmt(x), fmt(y), FONT_FAMILY, fmt(size), anchor,
              _paint(fill, stroke, sw, opacity, extra), esc))
    return Shape(svg, box.grow(_stroke_pad(stroke, sw)))


def outlined_text(x, y, s, size, fill, ring="#ffffff", ring_w=None, outline=OUTLINE, outline_w=None,
                  anchor="middle", spacing=0.0):
    """Cartoon text: a dark outline, a white ring inside it, then the fill."""
    ring_w = ring_w if ring_w is not None else max(4.0, size * 0.12)
    outline_w = outline_w if outline_w is not None else ring_w + max(4.0, size * 0.08)
    return group([text(x, y, s, size, outline, outline, outline_w, anchor, spacing),
                  text(x, y, s, size, ring, ring, ring_w, anchor, spacing),
                  text(x, y, s, size, fill, None, 0, anchor, spacing)])


def group(items, translate=(0.0, 0.0), rotate=0.0, scale=1.0, opacity=None, pivot=(0.0, 0.0)):
    """Shapes under one transform: translate, then rotate (degrees, clockwise on screen) and scale
    about the pivot."""
    items = [i for i in items if i is not None]
    inner = "".join(i.svg for i in items)
    box = None
    for i in items:
        box = i.box if box is None else box.union(i.box)
    if box is None:
        return Shape("", None)
    sx, sy = (scale, scale) if not isinstance(scale, (tuple, list)) else scale
    tx, ty = translate
    px, py = pivot
    parts = []
    if tx or ty:
        parts.append("translate(%s %s)" % (fmt(tx), fmt(ty)))
    if rotate or sx != 1 or sy != 1:
        parts.append("translate(%s %s)" % (fmt(px), fmt(py)))
        if rotate:
            parts.append("rotate(%s)" % fmt(rotate))
        if sx != 1 or sy != 1:
            parts.append("scale(%s %s)" % (fmt(sx), fmt(sy)))
        parts.append("translate(%s %s)" % (fmt(-px), fmt(-py)))
    a = math.radians(rotate)

    def carry(p):
        x, y = (p[0] - px) * sx, (p[1] - py) * sy
        x, y = x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
        return (x + px + tx, y + py + ty)

    tbox = Box.of_points([carry(c) for c in box.corners()])
    attrs = ""
    if parts:
        attrs += ' transform="%s"' % " ".join(parts)
    if opacity is not None and opacity < 1:
        attrs += ' opacity="%s"' % fmt(opacity)
    return Shape("<g%s>%s</g>" % (attrs, inner), tbox)


class Picture:
    """One picture being drawn: shapes in order, and the gradients they use."""

    def __init__(self, name="pic"):
        self.name = re.sub(r"[^A-Za-z0-9]", "", name) or "pic"
        self.defs = []
        self.items = []
        self._ids = 0

    def _id(self, kind):
        self._ids += 1
        return "%s%s%d" % (self.name, kind, self._ids)

    def _stops(self, stops):
        out = []
        for i, s in enumerate(stops):
            if isinstance(s, str):
                off, col, op = i / max(1, len(stops) - 1), s, 1.0
            else:
                off, col = s[0], s[1]
                op = s[2] if len(s) > 2 else 1.0
            extra = ' stop-opacity="%s"' % fmt(op) if op < 1 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (fmt(off), col, extra))
        return "".join(out)

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """A linear gradient; by default top to bottom across the shape's own box."""
        gid = self._id("L")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s'
                         '</linearGradient>' % (gid, fmt(x1), fmt(y1), fmt(x2), fmt(y2), units,
                                                self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("R")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = ' fx="%s" fy="%s"' % (fmt(fx), fmt(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>'
                         % (gid, fmt(cx), fmt(cy), fmt(r), focus, units, self._stops(stops)))
        return "url(#%s)" % gid

    def clip(self, shape_svg):
        cid = self._id("C")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape_svg))
        return "url(#%s)" % cid

    def add(self, *shapes):
        for s in shapes:
            if s is not None:
                self.items.append(s)
        return shapes[0] if len(shapes) == 1 else shapes

    def box(self):
        box = None
        for i in self.items:
            if i.box is not None:
                box = i.box if box is None else box.union(i.box)
        return box

    def svg(self, view):
        x, y, w, h = view
        return ('<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" viewBox="%s %s %s %s"><defs>%s</defs>%s</svg>\n'
                % (w, h, fmt(x), fmt(y), fmt(w), fmt(h), "".join(self.defs),
                   "".join(i.svg for i in self.items)))


def render_svg(svg_text, out_path):
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    subprocess.run(["rsvg-convert", "--format", "png", "--output", out_path],
                   input=svg_text.encode("utf-8"), check=True)


def render_png(svg_text, zoom=1):
    """The PNG bytes rsvg-convert draws of the SVG, at `zoom` pixels a point."""
    return subprocess.run(["rsvg-convert", "--format", "png", "--zoom", str(zoom)],
                          input=svg_text.encode("utf-8"), stdout=subprocess.PIPE,
                          check=True).stdout


def render(picture, out_path, view=None, margin=1.0):
    """Render a game picture. Without a view the picture is cut to its ink plus a margin, on whole
    points. It is stored packed (packed_picture.py): the name "X.png" the game asks for is written
    as "X.bwp", and a picture under an asset tree gets its twin at twice the size under "hd/". Answers the view (x, y, w, h) in authoring space, so callers can place the picture."""
    if view is None:
        b = picture.box()
        if b is None:
            raise ValueError("empty picture %s" % out_path)
        b = b.grow(margin).snapped()
        view = (b.x0, b.y0, int(b.w), int(b.h))
    svg = picture.svg(view)
    packed_picture.write_packed(render_png(svg), out_path)
    # The sharp twin: the same drawing at twice the pixels, for big screens.
    hd = packed_picture.hd_path(out_path)
    if hd is not None:
        packed_picture.write_packed(render_png(svg, packed_picture.HD_SCALE), hd)
    return view


def cut(name, draw, view=None, margin=1.5):
    """Draw a picture with draw(pic) and answer (pic, view): its ink box on whole points, or the
    fixed view. Drawing is cheap and exact, so a scene generator can call this to learn where a
    picture sits without rendering it again."""
    pic = Picture(name)
    pic.add(draw(pic))
    if view is None:
        b = pic.box()
        if b is None:
            raise ValueError("empty picture %s" % name)
        b = b.grow(margin).snapped()
        view = (b.x0, b.y0, int(b.w), int(b.h))
    return pic, view



def render_table(assets_root, pictures):
    """Renders a table {name: (folder, draw, view)} under assets_root, in name order; answers the
    written paths."""
    written = []
    for name in sorted(pictures):
        folder, draw, view = pictures[name]
        pic, view = cut(name, draw, view)
        out = os.path.join(assets_root, folder, name)
        render(pic, out, view=view)
        written.append(out)
    return written

def centre(view, height=None):
    """A view's centre; with the height of the space it was drawn in (y down), as a design point
    (y up)."""
    x, y, w, h = view
    cx, cy = x + w / 2.0, y + h / 2.0
    return (cx, cy) if height is None else (cx, height - cy)


def outlined_stroke(d, width, colour="#ffffff", sw=OUTLINE_W):
    """A thick line in a colour with the house outline around it (sound waves, arrows)."""
    return group([path(d, None, OUTLINE, width + 2 * sw), path(d, None, colour, width)])


def png_size(path_):
    """(width, height) of the picture the game names path_, packed or PNG."""
    return packed_picture.size_of(path_)


def data_uri(path_):
    """The picture the game names path_ as a PNG data URI (for previews drawn with rsvg)."""
    return "data:image/png;base64," + base64.b64encode(packed_picture.png_bytes(path_)).decode("ascii")


# --- Shared building blocks of the house style -------------------------------------------------

def gloss(cx, cy, rx, ry, opacity=0.45):
    """The white shine on the top of a round button or a ball."""
    return ellipse(cx, cy, rx, ry, "#ffffff", None, 0, opacity)


def round_button(pic, cx, cy, r, colour, dark):
    """A round candy button: outlined disc with a lighter top, a darker rim and a gloss."""
    fill = pic.linear([(0, colour), (1, dark)])
    return group([
        circle(cx, cy + 3, r, dark, OUTLINE, OUTLINE_W),  # the rim shows below
        circle(cx, cy, r, fill, OUTLINE, OUTLINE_W),
        circle(cx, cy, r - 7, None, "#ffffff", 3, 0.55),
        gloss(cx - r * 0.18, cy - r * 0.52, r * 0.5, r * 0.22),
    ])


PAGE_ARROW_R = 24
PAGE_ARROW_VIEW = (-30, -30, 60, 62)  # the button with its rim and outline, centred on (0, 0)


def page_arrow(towards, colour, dark):
    """The item grids' page arrow, one look in every level: a round candy button in the panel's
    colour with a white chevron pointing "up", "down", "left" or "right"."""
    turn = {"up": 0, "right": 90, "down": 180, "left": 270}[towards]

    def draw(pic):
        chevron = group([outlined_stroke("M -10 5 L 0 -6 L 10 5", 6)], rotate=turn)
        return group([round_button(pic, 0, 0, PAGE_ARROW_R, colour, dark), chevron])
    return draw
