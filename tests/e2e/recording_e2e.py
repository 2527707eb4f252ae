"""Recording a run: `record FILE` appends every frame the run advances as raw RGBA pixels, the
same picture `shot` writes, until `record stop`; a file that cannot be written, or a reader of a
pipe that goes away, ends the script with a reason instead of taking the game down."""

import os
import struct
import tempfile
import zlib

from game_driver import Game, GameFailed, check, main

SIZE = ("--size", "120x80")  # small frames: the pictures are compared byte by byte
FRAME_BYTES = 120 * 80 * 4


def png_pixels(path):
    """The RGBA bytes of an 8-bit RGB or RGBA PNG, top row first."""
    with open(path, "rb") as picture:
        data = picture.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s is a PNG" % path)
    pos, packed, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    check(depth == 8 and colour in (2, 6), "8-bit RGB(A) PNG: %s" % (header,))
    step = 4 if colour == 6 else 3
    raw, rows, previous = zlib.decompress(packed), [], bytearray(width * step)
    stride = width * step
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                           (abs(guess - corner), 2, corner))[2]
                row[i] = (row[i] + near) & 255
        rows.append(bytes(row))
        previous = row
    pixels = b"".join(rows)
    if step == 3:
        pixels = b"".join(pixels[i:i + 3] + b"\xff" for i in range(0, len(pixels), 3))
    return pixels


def records_the_frames_a_player_sees(game_path, folder):
    frames, shot = os.path.join(folder, "frames.rgba"), os.path.join(folder, "now.png")
    game = Game(game_path, extra=SIZE)
    game.wait(1.5)  # the splash has come in
    game.send("record " + frames)
    game.wait(1)
    game.send("shot " + shot)
    game.send("record stop")
    game.wait(0.5)
    game.send("tap 480 320")
    game.close()
    with open(frames, "rb") as recorded:
        video = recorded.read()
    check(len(video) == 30 * FRAME_BYTES,
          "one whole frame for each of the 30 frames until the stop, got %d bytes" % len(video))
    check(video[:FRAME_BYTES] != video[-FRAME_BYTES:], "the splash moves from frame to frame")
    check(video[-FRAME_BYTES:] == png_pixels(shot), "the last frame is the picture a shot takes")


def cannot_record(game_path, folder):
    for script, reason in (
            (["record " + os.path.join(folder, "no-such-folder", "frames.rgba")],
             "cannot record to"),
            (["record"], "cannot parse")):
        game = Game(game_path, extra=SIZE)
        for line in script:
            game.send(line)
        try:
            game.close()
            failed = ""
        except GameFailed as failure:
            failed = str(failure)
        check(reason in failed, "%s: expected a failure with %r, got %r" % (script, reason, failed))


def reader_going_away_ends_the_script(game_path, folder):
    pipe = os.path.join(folder, "frames.pipe")
    os.mkfifo(pipe)
    game = Game(game_path, extra=SIZE)
    game.send("record " + pipe)
    reader = os.open(pipe, os.O_RDONLY)
    game.wait(0.2)
    first = b""
    while len(first) < FRAME_BYTES:
        first += os.read(reader, FRAME_BYTES - len(first))
    os.close(reader)
    try:
        game.wait(1)
    except BrokenPipeError:
        pass  # the game may already have ended at the frame it could not write
    try:
        game.close()
        failed = ""
    except GameFailed as failure:
        failed = str(failure)
    check("exited with 1" in failed and "cannot write a frame" in failed,
          "a closed pipe fails the script with its reason: %r" % failed)


def test(args):
    for case in (records_the_frames_a_player_sees, cannot_record,
                 reader_going_away_ends_the_script):
        case(args.game, tempfile.mkdtemp(prefix="brindlewood-record-"))


if __name__ == "__main__":
    main(test)
