#!/usr/bin/env python3
"""A local stand-in for the maker's promotion server, for tests and demos.

Serves, on 127.0.0.1 only:
  /veltrix_extra/universal/start_universal_landscape.txt   the start rules
  /veltrix_extra/universal/back_exit.xml                   the exit rules
  /veltrix_extra/images/exitImage.png                      exit sheet, 400x400, four 200x200 cells
  /veltrix_extra/images/newImage.png                       thumbnail sheet, 300x300, four 150x150 cells
  /veltrix_extra/images/adImage.png                        the ad picture, 480x320
The rules texts point at this server's own picture addresses.

Broken answers, for the client's error paths:
  any path + "?mode=M"                 this one answer is broken the way M says
  /__mode?name=M[&path=/some/path]     from now on, every answer (or that path's) is broken so
  --mode M                             the same from the start, for every path
  --path-mode PATH M                   the same from the start, for that path only
where M is one of: ok, 404, garbage (status 200, a body that is neither text nor a picture),
truncated (Content-Length larger than what is sent), slow (waits --slow-seconds before answering),
reset (half the body, then the connection is reset), stall (the headers, then nothing for
--slow-seconds), silent (no answer at all for --slow-seconds), huge (announces a 5 GiB body and
sends a little of it), redirect-file (302 to file:///etc/passwd), redirect-scheme (302 to an
ftp:// address on 127.0.0.1), redirect-elsewhere (302 to the same path on --redirect-to), trickle (the body at 2 bytes a second), crlf (a rules text ending in
CRLF, as many servers send it; pictures as usual), and for pictures only: liar (a 68-byte PNG
whose header claims 30000 x 30000), bomb (a real PNG of 16000 x 16000 grey pixels, a few hundred
KB packed) and oversized (an ordinary opaque 1920 x 1280 picture, larger than any card).

With --tls CERT KEY it speaks https instead, with that certificate.

The server stops by itself after --time-limit seconds, so a test can never leave it running.
With --port 0 it picks a free port; either way its first line on standard output is "port N".
"""

import argparse
import http.server
import os
import socket
import socketserver
import ssl
import struct
import sys
import threading
import time
import urllib.parse
import zlib

MODES = ("ok", "404", "garbage", "truncated", "slow", "reset", "stall", "silent", "huge",
         "redirect-file", "redirect-scheme", "redirect-elsewhere", "trickle", "crlf", "liar", "bomb",
         "oversized")
PICTURE_MODES = ("liar", "bomb", "oversized")
TRICKLE_BYTES_PER_SECOND = 2
HUGE_LENGTH = 5 * 1024 ** 3

START_RULES_PATH = "/veltrix_extra/universal/start_universal_landscape.txt"
EXIT_RULES_PATH = "/veltrix_extra/universal/back_exit.xml"
IMAGE_DIR = "/veltrix_extra/images/"

DEFAULT_START_RULES = (
    "adSwitchOne=on|adSwitchTwo=off|useCase=1|load=3|show=2"
    "|newApps=com.veltrix.appone,com.veltrix.apptwo,com.veltrix.appthree,com.veltrix.appfour"
    "|newAppsImage={base}" + IMAGE_DIR + "newImage.png"
    "|adApp=com.veltrix.adapp"
    "|adImage={base}" + IMAGE_DIR + "adImage.png"
)
DEFAULT_EXIT_RULES = (
    "<ids>com.veltrix.exitone,com.veltrix.exittwo,com.veltrix.exitthree,com.veltrix.exitfour</ids>"
    "<img>{base}" + IMAGE_DIR + "exitImage.png</img>"
)

GARBAGE = bytes([0x00, 0xFF, 0xFE, 0x7B, 0x22, 0x8F, 0xC3, 0x28, 0x7C, 0x3D, 0x2C]) * 24


def png(width, height, pixel):
    """A real RGB PNG; pixel(x, y) answers (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # filter: none
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def png_from_rows(width, height, colour_type, row):
    """A PNG streamed row by row (row(y) answers the row's bytes), packed as it goes."""
    packer = zlib.compressobj(9)
    packed = []
    for y in range(height):
        packed.append(packer.compress(b"\0" + row(y)))
    packed.append(packer.flush())

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", b"".join(packed))
            + chunk(b"IEND", b""))


def lying_png():
    """68 bytes: a header claiming 30000 x 30000 and one row of pixels, no more."""
    header = struct.pack(">IIBBBBB", 30000, 30000, 8, 2, 0, 0, 0)
    body = zlib.compress(b"\0" + b"\0" * 9)

    def chunk(kind, data):
        whole = kind + data
        return struct.pack(">I", len(data)) + whole + struct.pack(">I", zlib.crc32(whole) & 0xFFFFFFFF)

    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", body) + chunk(b"IEND", b"")


def oversized_picture():
    """An opaque 1920 x 1280 picture in four colour bands, with a dark frame."""
    bands = [(220, 60, 60), (60, 180, 80), (60, 90, 220), (230, 200, 40)]
    width, height = 1920, 1280
    plain = [bytes(bands[(x * 4) // width]) for x in range(width)]
    middle = bytes(24) + b"".join(plain[8:width - 8]) + bytes(24)
    edge = bytes(width * 3)
    return png_from_rows(width, height, 2, lambda y: edge if y < 8 or y >= height - 8 else middle)


def decompression_bomb():
    """16000 x 16000 grey pixels, all the same: 256 MB unpacked, a few hundred KB packed."""
    row = bytes(16000)
    return png_from_rows(16000, 16000, 0, lambda y: row)


HOSTILE_PICTURES = {"liar": lying_png, "bomb": decompression_bomb, "oversized": oversized_picture}


def cell_sheet(size, cell, colours):
    """A 2 x 2 sheet: each cell one colour with a darker border, so a wrong cut shows."""
    def pixel(x, y):
        index = (y // cell) * 2 + (x // cell)
        r, g, b = colours[index]
        if x % cell < 4 or y % cell < 4 or x % cell >= cell - 4 or y % cell >= cell - 4:
            return (r // 2, g // 2, b // 2)
        return (r, g, b)
    return png(size, size, pixel)


def pictures():
    cells = [(220, 60, 60), (60, 180, 80), (60, 90, 220), (230, 200, 40)]
    return {
        "exitImage.png": cell_sheet(400, 200, cells),
        "newImage.png": cell_sheet(300, 150, cells),
        "adImage.png": png(480, 320, lambda x, y: cells[(x // 120 + y // 160) % 4]),
    }


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_handler(state):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"  # one answer per connection: a truncated body ends there

        def log_message(self, fmt, *args):
            if state["verbose"]:
                sys.stderr.write("promo_server: " + (fmt % args) + "\n")

        def do_GET(self):
            parsed = urllib.parse.urlsplit(self.path)
            query = urllib.parse.parse_qs(parsed.query)
            path = parsed.path
            if path == "/__mode":
                self.set_mode(query)
                return
            body, kind = self.content(path)
            if body is None:
                self.answer(404, b"not found\n", "text/plain")
                return
            mode = (query.get("mode") or [None])[0]
            if mode is None:
                with state["lock"]:
                    mode = state["path_modes"].get(path, state["mode"])
            self.broken(mode, body, kind)

        def set_mode(self, query):
            name = (query.get("name") or [""])[0]
            if name not in MODES:
                self.answer(400, ("unknown mode; use one of %s\n" % ", ".join(MODES)).encode(),
                            "text/plain")
                return
            path = (query.get("path") or [None])[0]
            with state["lock"]:
                if path:
                    state["path_modes"][path] = name
                else:
                    state["mode"] = name
                    state["path_modes"].clear()
            self.answer(200, ("mode %s\n" % name).encode(), "text/plain")

        def content(self, path):
            base = "http://127.0.0.1:%d" % self.server.server_address[1]
            if path == START_RULES_PATH:
                return state["start_rules"].replace("{base}", base).encode(), "text/plain"
            if path == EXIT_RULES_PATH:
                return state["exit_rules"].replace("{base}", base).encode(), "text/xml"
            if path.startswith(IMAGE_DIR):
                picture = state["pictures"].get(path[len(IMAGE_DIR):])
                if picture is not None:
                    return picture, "image/png"
            return None, None

        def hostile_picture(self, mode):
            with state["lock"]:
                if mode not in state["hostile"]:
                    state["hostile"][mode] = HOSTILE_PICTURES[mode]()
                return state["hostile"][mode]

        def broken(self, mode, body, kind):
            is_picture = kind == "image/png"
            if mode in PICTURE_MODES:
                if is_picture:
                    body = self.hostile_picture(mode)
                mode = "ok"
            if mode == "crlf":
                if not is_picture:
                    body = body + b"\r\n"
                mode = "ok"
            if mode == "trickle":
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    for at in range(0, len(body), TRICKLE_BYTES_PER_SECOND):
                        self.wfile.write(body[at:at + TRICKLE_BYTES_PER_SECOND])
                        self.wfile.flush()
                        time.sleep(1)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the client gave up
                self.close_connection = True
            elif mode == "404":
                self.answer(404, b"not found\n", "text/plain")
            elif mode == "garbage":
                self.answer(200, GARBAGE, "application/octet-stream")
            elif mode == "truncated":
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body) * 2 + 100))
                self.end_headers()
                self.wfile.write(body[: max(1, len(body) // 2)])
                self.wfile.flush()
                self.close_connection = True
            elif mode == "slow":
                time.sleep(state["slow_seconds"])
                self.answer(200, body, kind)
            elif mode in ("reset", "stall", "huge"):
                self.send_response(200)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length",
                                 str(HUGE_LENGTH if mode == "huge" else len(body)))
                self.end_headers()
                if mode != "stall":
                    self.wfile.write(body[: max(1, len(body) // 2)])
                self.wfile.flush()
                if mode == "stall":
                    time.sleep(state["slow_seconds"])
                elif mode == "reset":
                    # Closing with a zero linger time sends a reset instead of an orderly end.
                    self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER,
                                               struct.pack("ii", 1, 0))
                self.close_connection = True
            elif mode == "silent":
                time.sleep(state["slow_seconds"])
                self.close_connection = True
            elif mode in ("redirect-file", "redirect-scheme", "redirect-elsewhere"):
                if mode == "redirect-file":
                    target = "file:///etc/passwd"
                elif mode == "redirect-scheme":
                    target = "ftp://127.0.0.1:%d%s" % (self.server.server_address[1], self.path)
                else:
                    target = state["redirect_to"] + self.path.split("?")[0]
                self.send_response(302)
                self.send_header("Location", target)
                self.send_header("Content-Length", "0")
                self.end_headers()
            else:
                self.answer(200, body, kind)

        def answer(self, code, body, kind):
            try:
                self.send_response(code)
                self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the client gave up (its time-out); nothing to tell it

    return Handler


def read_template(path, default):
    if not path:
        return default
    with open(path, encoding="utf-8") as source:
        return source.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (0: a free one)")
    parser.add_argument("--time-limit", type=float, default=300.0,
                        help="seconds after which the server stops by itself (default 300)")
    parser.add_argument("--mode", choices=MODES, default="ok", help="how every answer starts out")
    parser.add_argument("--path-mode", nargs=2, action="append", default=[], metavar=("PATH", "MODE"),
                        help="how answers for PATH start out (repeatable)")
    parser.add_argument("--slow-seconds", type=float, default=10.0,
                        help="how long a slow answer waits (default 10)")
    parser.add_argument("--start-rules", help="file with the start rules; {base} = this server")
    parser.add_argument("--exit-rules", help="file with the exit rules; {base} = this server")
    parser.add_argument("--write-assets", metavar="DIR",
                        help="write the three pictures into DIR and exit")
    parser.add_argument("--redirect-to", default="", metavar="BASE",
                        help="where redirect-elsewhere leads (BASE + the path asked for)")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"),
                        help="speak https with this certificate and key (PEM files)")
    parser.add_argument("--verbose", action="store_true", help="log each request to stderr")
    args = parser.parse_args()

    if args.write_assets:
        os.makedirs(args.write_assets, exist_ok=True)
        for name, data in pictures().items():
            with open(os.path.join(args.write_assets, name), "wb") as out:
                out.write(data)
        return 0

    state = {
        "lock": threading.Lock(),
        "mode": args.mode,
        "path_modes": {},
        "slow_seconds": args.slow_seconds,
        "start_rules": read_template(args.start_rules, DEFAULT_START_RULES),
        "exit_rules": read_template(args.exit_rules, DEFAULT_EXIT_RULES),
        "pictures": pictures(),
        "hostile": {},  # hostile pictures, made on first use
        "verbose": args.verbose,
        "redirect_to": args.redirect_to.rstrip("/"),
    }
    for path, mode in args.path_mode:
        if mode not in MODES:
            parser.error("unknown mode %s; use one of %s" % (mode, ", ".join(MODES)))
        state["path_modes"][path] = mode
    # Hostile pictures asked for from the start are made before the port is announced, so the
    # first request is answered at once (the bomb takes a moment to pack).
    for mode in {args.mode, *state["path_modes"].values()} & set(HOSTILE_PICTURES):
        state["hostile"][mode] = HOSTILE_PICTURES[mode]()
    server = Server(("127.0.0.1", args.port), make_handler(state))
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*args.tls)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port %d" % server.server_address[1], flush=True)

    stopper = threading.Timer(args.time_limit, server.shutdown)
    stopper.daemon = True
    stopper.start()
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        stopper.cancel()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
