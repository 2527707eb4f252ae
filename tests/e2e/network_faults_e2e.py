"""Harsh network faults under the promotion downloader: the game still reaches the main menu on
time, no half-written file sits under a picture's name, and nothing outside the writable folder
is touched.

Each case starts the game afresh, with the local promotion server (127.0.0.1) broken one way, or
with a server address that never answers or does not resolve. The game runs from an empty
folder of its own, so a file written anywhere but the writable folder would show there.
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from game_driver import Game, check, main

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
IMAGES = ("exitImage.png", "adImage.png", "newImage.png")
IMAGE_PATH = "/veltrix_extra/images/"
RULES_PATHS = ("/veltrix_extra/universal/start_universal_landscape.txt",
               "/veltrix_extra/universal/back_exit.xml")
# Every file the game may keep in its writable folder.
WRITABLE_FILES = {"settings.json"} | set(IMAGES)
# Its first label is longer than a name may be, so the lookup fails on this machine without a
# query ever leaving it.
UNRESOLVABLE = "http://" + "a" * 64 + ".brindlewood.invalid"
PICTURE_FAULTS = ("reset", "stall", "silent", "huge", "redirect-file", "redirect-scheme")
STALL_SECONDS = 8


class PromoServer:
    """tools/promo_server.py on a free port; every path named in `broken` answers in `mode`."""

    def __init__(self, mode=None, broken=()):
        args = [sys.executable, os.path.join(REPO, "tools", "promo_server.py"), "--port", "0",
                "--time-limit", "120", "--slow-seconds", str(STALL_SECONDS)]
        for path in broken:
            args += ["--path-mode", path, mode]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, text=True)
        self.url = "http://127.0.0.1:%d" % int(self.proc.stdout.readline().split()[1])

    def close(self):
        self.proc.terminate()
        self.proc.wait(timeout=30)


class UnansweredPort:
    """A port on 127.0.0.1 whose connection queue is kept full: connections are never answered."""

    def __init__(self):
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(0)
        port = self.listener.getsockname()[1]
        self.fillers = []
        for _ in range(3):
            filler = socket.socket()
            filler.setblocking(False)
            try:
                filler.connect(("127.0.0.1", port))
            except BlockingIOError:
                pass
            self.fillers.append(filler)
        time.sleep(0.2)
        self.url = "http://127.0.0.1:%d" % port

    def close(self):
        for filler in self.fillers:
            filler.close()
        self.listener.close()


def served_pictures():
    pictures = {}
    for name in IMAGES:
        with open(os.path.join(REPO, "tools", "promo_assets", name), "rb") as source:
            pictures[name] = source.read()
    return pictures


def failed_downloads(game, expected, deadline):
    """Game time moves on (a frame at a time) until the promotion has logged the failure of the
    expected number of picture downloads, or the wall-clock deadline passes (a guard against a
    hang, not a speed check). Answers the failures logged."""
    failures = []
    while True:
        game.wait(0.2)
        failures += [line for line in game.log() if line.startswith("download of ")]
        if len(failures) >= expected or time.time() > deadline:
            return failures
        time.sleep(0.2)


def run_case(args, name, promo_url, expect_pictures_refused):
    run_folder = tempfile.mkdtemp(prefix="brindlewood-netfault-run-")
    data = tempfile.mkdtemp(prefix="brindlewood-netfault-data-")
    started = time.time()
    game = Game(os.path.abspath(args.game), data_dir=data,
                extra=("--ads", "test", "--promo-url", promo_url), cwd=run_folder)
    # Headless game time runs far ahead of the clock: give the rules requests a moment of real
    # time during the splash (which drops what has not answered after 5 s of game time).
    game.wait(0.5)
    time.sleep(1.5)
    game.wait(6.7)
    scene = game.expect_scene("MainMenu")
    check(not scene["transition"], "%s: the main menu has settled: %s" % (name, scene))
    failures = failed_downloads(game, len(IMAGES) if expect_pictures_refused else 0,
                                time.time() + 3 * STALL_SECONDS)
    settings = game.settings()
    game.close()
    check(time.time() - started < 6 * STALL_SECONDS, "%s: the game ended promptly" % name)

    kept = set(os.listdir(data))
    check(kept <= WRITABLE_FILES | {name + ".part" for name in IMAGES},
          "%s: only the settings and the pictures in the writable folder: %s" % (name, kept))
    check(os.listdir(run_folder) == [], "%s: nothing written beside the game: %s"
          % (name, os.listdir(run_folder)))
    pictures = served_pictures()
    for picture in IMAGES:
        path = os.path.join(data, picture)
        if os.path.exists(path):
            with open(path, "rb") as stored:
                check(stored.read() == pictures[picture],
                      "%s: %s is the whole picture or nothing" % (name, picture))
    if expect_pictures_refused:
        check(len(failures) == len(IMAGES), "%s: every picture download gave up in time: %s"
              % (name, failures))
        check(not any(os.path.exists(os.path.join(data, p)) for p in IMAGES),
              "%s: no picture stored: %s" % (name, kept))
        for key in ("downloadExitImageComplete", "downloadAdImageComplete",
                    "downloadThumbImageComplete"):
            check(settings.get(key) is False, "%s: %s is false" % (name, key))
    print("%s: main menu on time, writable folder %s" % (name, sorted(kept)), flush=True)
    # Kept only when a check failed, to be looked at.
    shutil.rmtree(run_folder)
    shutil.rmtree(data)


def test(args):
    for mode in PICTURE_FAULTS:
        server = PromoServer(mode, [IMAGE_PATH + picture for picture in IMAGES])
        try:
            run_case(args, "pictures " + mode, server.url, expect_pictures_refused=True)
        finally:
            server.close()
    for mode in ("stall", "silent", "reset"):
        server = PromoServer(mode, RULES_PATHS)
        try:
            run_case(args, "rules " + mode, server.url, expect_pictures_refused=False)
        finally:
            server.close()
    unanswered = UnansweredPort()
    try:
        run_case(args, "a server that never answers the connection", unanswered.url,
                 expect_pictures_refused=False)
    finally:
        unanswered.close()
    run_case(args, "an address that does not resolve", UNRESOLVABLE,
             expect_pictures_refused=False)


if __name__ == "__main__":
    main(test)
