#!/usr/bin/env python3
"""The game's packed pictures (docs/picture-files.md): premultiplied RGBA pixels in runs, the
opaque flag in the header, decoded by a plain loop in the engine many times faster than a PNG.

The pipeline renders every picture to PNG with rsvg-convert and stores it packed: "home.png" is
written as assets/misc/home.bwp, and the game still asks for "home.png".

    python3 tools/assets/packed_picture.py pack IN.png OUT.bwp
    python3 tools/assets/packed_picture.py unpack IN.bwp OUT.png
    python3 tools/assets/packed_picture.py info FILE.bwp ...

Standard library only. Packing is exact: a picture that premultiplying would change (a straight
colour under partial alpha that no premultiplied colour turns back into) is refused, so what the
game draws is what the PNG held, to the last bit.
"""

import os
import struct
import sys
import zlib
from array import array

MAGIC = b"BWPK"
VERSION = 1
HEADER = struct.Struct("<4sHHIIII")  # magic, version, flags, width, height, payload, adler32
FLAG_OPAQUE = 1
FLAG_PREMULTIPLIED = 2
EXTENSION = ".bwp"

# One op byte: the kind in the top two bits, the count in the low six (1..63 as they stand; 0 says a
# little-endian base-128 number follows, the count minus 64).
ZERO, RUN, UP, LITERAL = 0, 1, 2, 3
SHORT = 63

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


# ---- PNG ---------------------------------------------------------------------------------------

_LOW7 = {}


def _masks(nbytes):
    masks = _LOW7.get(nbytes)
    if masks is None:
        masks = (int.from_bytes(b"\x7f" * nbytes, "little"), int.from_bytes(b"\x80" * nbytes, "little"))
        _LOW7[nbytes] = masks
    return masks


def _add_bytes(x, y, nbytes):
    """Byte by byte x + y modulo 256, on whole rows held as integers."""
    low, high = _masks(nbytes)
    return ((x & low) + (y & low)) ^ ((x ^ y) & high)


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray(height * stride)
    prev = bytes(stride)
    full = (1 << (8 * stride)) - 1
    pos = 0
    for y in range(height):
        kind = raw[pos]
        line = raw[pos + 1:pos + 1 + stride]
        pos += 1 + stride
        if kind == 0:
            rec = bytes(line)
        elif kind == 1:
            acc = int.from_bytes(line, "little")
            shift = 8 * bpp
            while shift < 8 * stride:
                acc = _add_bytes(acc, (acc << shift) & full, stride)
                shift *= 2
            rec = acc.to_bytes(stride, "little")
        elif kind == 2:
            rec = _add_bytes(int.from_bytes(line, "little"), int.from_bytes(prev, "little"),
                             stride).to_bytes(stride, "little")
        elif kind == 3:
            rec = bytearray(line)
            for i in range(bpp):
                rec[i] = (rec[i] + (prev[i] >> 1)) & 255
            for i in range(bpp, stride):
                rec[i] = (rec[i] + ((rec[i - bpp] + prev[i]) >> 1)) & 255
        elif kind == 4:
            rec = bytearray(line)
            for i in range(bpp):
                rec[i] = (rec[i] + prev[i]) & 255
            for i in range(bpp, stride):
                a = rec[i - bpp]
                b = prev[i]
                c = prev[i - bpp]
                pa = b - c
                pb = a - c
                pc = pa + pb
                if pa < 0:
                    pa = -pa
                if pb < 0:
                    pb = -pb
                if pc < 0:
                    pc = -pc
                if pa <= pb and pa <= pc:
                    rec[i] = (rec[i] + a) & 255
                elif pb <= pc:
                    rec[i] = (rec[i] + b) & 255
                else:
                    rec[i] = (rec[i] + c) & 255
        else:
            raise ValueError("unknown PNG filter %d" % kind)
        out[y * stride:(y + 1) * stride] = rec
        prev = rec
    return out


def read_png(data):
    """(width, height, straight RGBA bytes) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG")
    pos = 8
    header = None
    idat = []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError("PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("PNG kind not packed: depth %d, colour type %d, interlace %d"
                         % (depth, colour, interlace))
    bpp = 4 if colour == 6 else 3
    pixels = _unfilter(zlib.decompress(b"".join(idat)), width, height, bpp)
    if bpp == 3:
        rgba = bytearray(width * height * 4)
        for c in range(3):
            rgba[c::4] = pixels[c::3]
        rgba[3::4] = b"\xff" * (width * height)
        pixels = rgba
    return width, height, bytes(pixels)


def write_png(width, height, rgba):
    """A plain RGBA PNG of the pixels (for the preview tools, which embed pictures in SVG)."""
    stride = width * 4
    raw = b"".join(b"\x00" + rgba[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


# ---- premultiplying ----------------------------------------------------------------------------

# The straight colour the engine gives back for a premultiplied one (rounded, as the renderer that
# drew the PNG rounded it), and the premultiplied colour for a straight one.
def _unpremultiply(p, a):
    return (p * 255 + a // 2) // a


def _premultiply(c, a):
    return (c * a + 127) // 255


_PREMULTIPLIED = [bytes(_premultiply(c, a) for c in range(256)) for a in range(256)]


def premultiply(rgba):
    """Premultiplied pixels, or None when some pixel would not come back as it was."""
    out = bytearray(rgba)
    # Opaque and clear pixels are the bulk: only the ones in between are looked at one by one.
    alphas = rgba[3::4]
    for i in range(len(alphas)):
        a = alphas[i]
        if a == 255:
            continue
        k = 4 * i
        if a == 0:
            if rgba[k] or rgba[k + 1] or rgba[k + 2]:
                return None
            continue
        table = _PREMULTIPLIED[a]
        for c in range(3):
            p = table[rgba[k + c]]
            if _unpremultiply(p, a) != rgba[k + c]:
                return None
            out[k + c] = p
    return bytes(out)


def unpremultiply(rgba):
    out = bytearray(rgba)
    alphas = rgba[3::4]
    for i in range(len(alphas)):
        a = alphas[i]
        if a == 255 or a == 0:
            continue
        k = 4 * i
        for c in range(3):
            out[k + c] = _unpremultiply(rgba[k + c], a)
    return bytes(out)


# ---- packing -----------------------------------------------------------------------------------

def _op(out, kind, count):
    if count <= SHORT:
        out.append(kind << 6 | count)
        return
    out.append(kind << 6)
    rest = count - 64
    while True:
        byte = rest & 127
        rest >>= 7
        if rest:
            out.append(byte | 128)
        else:
            out.append(byte)
            return


def _same_span(data, a, b, limit):
    """How many 4-byte pixels from pixel a on equal those from pixel b on (at most limit)."""
    if limit <= 0 or data[4 * a:4 * a + 4] != data[4 * b:4 * b + 4]:
        return 0
    # Galloping, then halving: slice compares run at memcmp speed.
    good, step = 1, 1
    while good < limit:
        n = min(limit, good + step)
        if data[4 * a + 4 * good:4 * a + 4 * n] != data[4 * b + 4 * good:4 * b + 4 * n]:
            break
        good = n
        step *= 2
    else:
        return good
    lo, hi = good, min(limit, good + step)  # data equal up to lo, unequal somewhere below hi
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if data[4 * a + 4 * lo:4 * a + 4 * mid] == data[4 * b + 4 * lo:4 * b + 4 * mid]:
            lo = mid
        else:
            hi = mid
    return lo


def _run_length(data, i, limit):
    """How many pixels from pixel i on equal pixel i (at most limit)."""
    pixel = data[4 * i:4 * i + 4]
    good, step = 1, 1
    while good < limit:
        n = min(limit, good + step)
        if data[4 * (i + good):4 * (i + n)] != pixel * (n - good):
            break
        good = n
        step *= 2
    else:
        return good
    lo, hi = good, min(limit, good + step)
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if data[4 * (i + lo):4 * (i + mid)] == pixel * (mid - lo):
            lo = mid
        else:
            hi = mid
    return lo


_CLEAR = b"\x00\x00\x00\x00"


def encode_ops(width, height, pixels):
    """The op stream of the pixels (4 bytes a pixel, rows from the top)."""
    count = width * height
    out = bytearray()
    literal_from = 0
    i = 0

    def flush(upto):
        if upto > literal_from:
            _op(out, LITERAL, upto - literal_from)
            out.extend(pixels[4 * literal_from:4 * upto])

    while i < count:
        left = count - i
        run = _run_length(pixels, i, left)
        up = _same_span(pixels, i, i - width, left) if i >= width else 0
        clear = pixels[4 * i:4 * i + 4] == _CLEAR
        # A copy or a clear run costs one byte, a coloured run five: the cheapest that covers the
        # most wins; a lone pixel nothing covers joins the literals.
        if clear and run >= up:
            kind, n = ZERO, run
        elif up >= 1 and up >= run:
            kind, n = UP, up
        elif run >= 2:
            kind, n = RUN, run
        else:
            i += 1
            continue
        flush(i)
        _op(out, kind, n)
        if kind == RUN:
            out.extend(pixels[4 * i:4 * i + 4])
        i += n
        literal_from = i
    flush(count)
    return bytes(out)


def decode_ops(width, height, payload):
    """The pixels of an op stream; ValueError on anything malformed."""
    count = width * height
    out = bytearray(4 * count)
    i = 0
    pos = 0
    end = len(payload)
    while i < count:
        if pos >= end:
            raise ValueError("the pixels stop short")
        op = payload[pos]
        pos += 1
        kind, n = op >> 6, op & SHORT
        if n == 0:
            rest, shift = 0, 0
            while True:
                if pos >= end or shift > 28:
                    raise ValueError("bad count")
                byte = payload[pos]
                pos += 1
                rest |= (byte & 127) << shift
                shift += 7
                if not byte & 128:
                    break
            n = 64 + rest
        if n > count - i:
            raise ValueError("an op runs past the picture")
        if kind == ZERO:
            pass
        elif kind == RUN:
            if pos + 4 > end:
                raise ValueError("the pixels stop short")
            out[4 * i:4 * (i + n)] = payload[pos:pos + 4] * n
            pos += 4
        elif kind == UP:
            if i < width:
                raise ValueError("a copy from above on the first row")
            k = i
            while k < i + n:  # a row at a time: a long copy reads what it wrote
                m = min(i + n - k, width)
                out[4 * k:4 * (k + m)] = out[4 * (k - width):4 * (k - width + m)]
                k += m
        else:
            if pos + 4 * n > end:
                raise ValueError("the pixels stop short")
            out[4 * i:4 * (i + n)] = payload[pos:pos + 4 * n]
            pos += 4 * n
        i += n
    if pos != end:
        raise ValueError("bytes after the last pixel")
    return bytes(out)


def pack(width, height, rgba):
    """The packed file of straight RGBA pixels."""
    premultiplied = premultiply(rgba)
    flags = 0
    pixels = rgba
    if premultiplied is not None:
        pixels = premultiplied
        flags |= FLAG_PREMULTIPLIED
    if rgba[3::4] == b"\xff" * (width * height):
        flags |= FLAG_OPAQUE
    payload = encode_ops(width, height, pixels)
    checksum = zlib.adler32(pixels) & 0xFFFFFFFF
    return HEADER.pack(MAGIC, VERSION, flags, width, height, len(payload), checksum) + payload


def read_header(data):
    if len(data) < HEADER.size:
        raise ValueError("too short for a packed picture")
    magic, version, flags, width, height, size, checksum = HEADER.unpack_from(data)
    if magic != MAGIC or version != VERSION:
        raise ValueError("not a packed picture")
    return {"flags": flags, "width": width, "height": height, "payload": size,
            "checksum": checksum, "opaque": bool(flags & FLAG_OPAQUE),
            "premultiplied": bool(flags & FLAG_PREMULTIPLIED)}


def unpack(data):
    """(width, height, straight RGBA bytes) of a packed file; ValueError when it is damaged."""
    head = read_header(data)
    payload = data[HEADER.size:]
    if len(payload) != head["payload"]:
        raise ValueError("the payload is %d bytes, the header says %d" % (len(payload), head["payload"]))
    pixels = decode_ops(head["width"], head["height"], payload)
    if zlib.adler32(pixels) & 0xFFFFFFFF != head["checksum"]:
        raise ValueError("the pixels do not match their checksum")
    if head["premultiplied"]:
        pixels = unpremultiply(pixels)
    return head["width"], head["height"], pixels


def pack_png(png_bytes):
    return pack(*read_png(png_bytes))


# ---- names -------------------------------------------------------------------------------------

def packed_path(path):
    """Where the picture the game names `path` ("X.png") is stored: "X.bwp"."""
    stem, ext = os.path.splitext(path)
    return stem + EXTENSION if ext.lower() == ".png" else path


# The sharp set: every bundled picture is also drawn at twice its size for screens that draw the
# design area at 1.5 times or more. It mirrors the asset tree under "hd/" at the assets root:
# assets/misc/home.bwp (90 x 90) has assets/hd/misc/home.bwp (180 x 180).
HD_FOLDER = "hd"
HD_SCALE = 2
# The folders at the assets root that the game's search paths name; a picture lives below one.
SEARCH_FOLDERS = ("Armatures", "misc", "scenes", "sounds", "starsPop")


def hd_path(path):
    """Where the sharp twin of the picture at `path` lives, or None for a path in no asset tree
    (a scratch file). The last search folder on the path marks the root, which names never hold."""
    parts = os.path.abspath(path).split(os.sep)
    for i in range(len(parts) - 1, 0, -1):
        if parts[i] in SEARCH_FOLDERS:
            if parts[i - 1] == HD_FOLDER:
                return None  # already a twin
            return os.sep.join(parts[:i] + [HD_FOLDER] + parts[i:])
    return None


def stored_path(path):
    """The file that holds the picture named `path`: the packed one, else the PNG itself."""
    packed = packed_path(path)
    if packed != path and os.path.isfile(packed):
        return packed
    return path


def exists(path):
    return os.path.isfile(stored_path(path))


def size_of(path):
    """(width, height) of the picture named `path`, from whichever file holds it."""
    stored = stored_path(path)
    with open(stored, "rb") as f:
        head = f.read(HEADER.size)
    if head[:8] == PNG_SIGNATURE:
        return struct.unpack(">II", head[16:24])
    h = read_header(head)
    return h["width"], h["height"]


def png_bytes(path):
    """The picture named `path` as PNG bytes, whichever file holds it."""
    stored = stored_path(path)
    with open(stored, "rb") as f:
        data = f.read()
    if data[:8] == PNG_SIGNATURE:
        return data
    return write_png(*unpack(data))


def write_packed(png_data, path):
    """Stores rendered PNG bytes as the picture named `path`; a PNG left there is removed."""
    packed = packed_path(path)
    data = pack_png(png_data)
    os.makedirs(os.path.dirname(os.path.abspath(packed)), exist_ok=True)
    with open(packed, "wb") as f:
        f.write(data)
    if packed != path and os.path.exists(path):
        os.remove(path)
    return packed


def main(argv):
    if len(argv) >= 3 and argv[0] == "pack":
        with open(argv[1], "rb") as f:
            data = pack_png(f.read())
        with open(argv[2], "wb") as f:
            f.write(data)
        return 0
    if len(argv) >= 3 and argv[0] == "unpack":
        with open(argv[1], "rb") as f:
            png = write_png(*unpack(f.read()))
        with open(argv[2], "wb") as f:
            f.write(png)
        return 0
    if len(argv) >= 2 and argv[0] == "info":
        for path in argv[1:]:
            with open(path, "rb") as f:
                h = read_header(f.read(HEADER.size))
            print("%s: %d x %d, %d bytes of pixels%s%s" % (
                path, h["width"], h["height"], h["payload"], ", opaque" if h["opaque"] else "",
                ", premultiplied" if h["premultiplied"] else ""))
        return 0
    print(__doc__.strip().splitlines()[5].strip(), file=sys.stderr)
    sys.stderr.write("usage: packed_picture.py pack IN.png OUT.bwp | unpack IN.bwp OUT.png | "
                     "info FILE...\n")
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
