"""SDL_main of libbrindlewood.so, called the way SDL's Java activity calls it on a phone: the
library loaded on its own, argv[0] "app_process", then the activity's arguments (the app's files
folder). As on the phone, the assets are named relative to where SDL's file access looks (there the
APK's assets, here the current folder), never copied out. Headless here, for a fixed number of
frames."""

import argparse
import ctypes
import json
import os
import shutil
import sys
import tempfile
import unittest

LIBRARY = None
ASSETS = None


def call_sdl_main(words, log_file):
    """SDL_main with standard error (the engine's log) going to log_file."""
    os.chdir(ASSETS)
    os.environ["BRINDLEWOOD_ASSETS"] = "."
    sys.stderr.flush()
    saved = os.dup(2)
    os.dup2(log_file.fileno(), 2)
    try:
        return load_and_call(words)
    finally:
        os.dup2(saved, 2)
        os.close(saved)


def load_and_call(words):
    library = ctypes.CDLL(LIBRARY)
    library.SDL_main.argtypes = [ctypes.c_int, ctypes.POINTER(ctypes.c_char_p)]
    library.SDL_main.restype = ctypes.c_int
    argv = (ctypes.c_char_p * (len(words) + 1))(*[w.encode() for w in words], None)
    return library.SDL_main(len(words), argv)


class SdlMain(unittest.TestCase):
    def test_runs_the_game_from_the_start_to_the_main_menu(self):
        files = tempfile.mkdtemp(prefix="brindlewood-app-files-")
        try:
            # 8 s of frames: the first scene, the splash and the fade to the main menu.
            with tempfile.TemporaryFile(mode="w+") as log:
                status = call_sdl_main(["app_process", "--headless", "--frames", "240",
                                        "--data-dir", files], log)
                log.seek(0)
                lines = log.read().splitlines()
            self.assertEqual(status, 0, lines[-10:])
            problems = [l for l in lines if "cannot" in l or "not found" in l or "missing" in l]
            self.assertEqual(problems, [], "every asset read through SDL's file access")
            with open(os.path.join(files, "settings.json"), encoding="utf-8") as f:
                settings = json.load(f)
            self.assertIs(settings.get("isOnMain"), True, settings)
        finally:
            shutil.rmtree(files, ignore_errors=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--library", required=True)
    parser.add_argument("--assets", required=True)
    args, rest = parser.parse_known_args()
    LIBRARY, ASSETS = args.library, args.assets
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
