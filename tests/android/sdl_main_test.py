"""SDL_main of libbrindlewood.so, called the way SDL's Java activity calls it on a phone: the
library loaded on its own, argv[0] "app_process", then the activity's arguments (the app's files
folder and its unpacked assets). Headless here, for a fixed number of frames."""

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


def call_sdl_main(words):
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
            status = call_sdl_main(["app_process", "--headless", "--frames", "240", "--data-dir",
                                    files, "--assets-dir", ASSETS])
            self.assertEqual(status, 0)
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
