#!/usr/bin/env python3
"""Checks of the storyboard's sound track plan and of its contact sheet's labels.

    python3 tools/test_storyboard.py
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import storyboard  # noqa: E402
from storyboard import FPS, RATE, contact_sheet, label, plan_soundtrack  # noqa: E402


def at(seconds):
    """The sample a request made at that game time lands on."""
    return int(round((seconds - 1.0 / FPS) * RATE))


def effect(time, file, loop=False):
    return {"time": time, "kind": "effect", "file": file, "loop": loop}


def music(time, file):
    return {"time": time, "kind": "music", "file": file, "loop": True}


END = 60 * RATE


class SoundtrackPlan(unittest.TestCase):
    def test_effects_sound_until_all_effects_stop(self):
        pieces, _ = plan_soundtrack([
            effect(1, "sounds/time-clock.mp3", loop=True),
            effect(2, "sounds/drop.mp3"),
            {"time": 5, "kind": "stopEffects"},
            effect(6, "sounds/pop.mp3"),
            effect(7, "sounds/tap.mp3", loop=True),
        ], END)
        self.assertEqual(sorted(pieces), sorted([
            ("effects", "sounds/time-clock.mp3", at(1), at(5), True),
            ("effects", "sounds/drop.mp3", at(2), at(5), False),
            ("effects", "sounds/pop.mp3", at(6), END, False),
            ("effects", "sounds/tap.mp3", at(7), END, True),
        ]))

    def test_one_music_track_at_a_time(self):
        pieces, volumes = plan_soundtrack([
            music(6, "sounds/bg.mp3"),
            {"time": 8, "kind": "volume", "value": 0.2},
            music(10, "sounds/bg.mp3"),  # already playing: it goes on
            music(20, "sounds/movie.mp3"),
            {"time": 30, "kind": "stopMusic"},
            {"time": 31, "kind": "volume", "value": 1.0},
            music(40, "sounds/bg.mp3"),
        ], END)
        self.assertEqual(pieces, [
            ("music", "sounds/bg.mp3", at(6), at(20), True),
            ("music", "sounds/movie.mp3", at(20), at(30), True),
            ("music", "sounds/bg.mp3", at(40), END, True),
        ])
        self.assertEqual(volumes, [(at(8), 0.2), (at(31), 1.0)])

    def test_requests_out_of_order_or_past_the_end(self):
        pieces, _ = plan_soundtrack([
            {"time": 5, "kind": "stopEffects"},
            effect(3, "sounds/drop.mp3"),
            effect(0, "sounds/first.mp3"),
            effect(90, "sounds/late.mp3"),
        ], END)
        self.assertEqual(sorted(pieces), sorted([
            ("effects", "sounds/drop.mp3", at(3), at(5), False),
            ("effects", "sounds/first.mp3", 0, at(5), False),
            ("effects", "sounds/late.mp3", END, END, False),
        ]))

    @unittest.skipIf(storyboard.numpy is None, "numpy is not installed")
    def test_a_looped_sound_fills_its_piece(self):
        numpy = storyboard.numpy
        track = numpy.zeros(10, numpy.float32)
        storyboard.lay(track, numpy.array([1, 2, 3], numpy.float32), 2, 9, True)
        storyboard.lay(track, numpy.array([5, 5, 5, 5], numpy.float32), 8, 20, False)
        self.assertEqual(track.tolist(), [0, 0, 1, 2, 3, 1, 2, 3, 6, 5])


class ContactSheetLabels(unittest.TestCase):
    def test_the_sheet_is_laid_out_with_the_bundled_font(self):
        # montage fails on a font it cannot find; the sheet must not depend on the machine's.
        work = tempfile.mkdtemp(prefix="brindlewood-sheet-")
        try:
            shots = []
            for n, colour in enumerate(("#c04040", "#4040c0")):
                shot = os.path.join(work, "breakfast-%02d-step-%d.png" % (n, n))
                subprocess.run(["convert", "-size", "96x64", "xc:" + colour, shot], check=True)
                shots.append((shot, 10.0 * n))
            sheet = os.path.join(work, "sheet.png")
            contact_sheet(shots, sheet)
            self.assertTrue(os.path.getsize(sheet) > 0)
        finally:
            shutil.rmtree(work, ignore_errors=True)

    def test_labels_name_the_level_and_the_step(self):
        for shot, seconds, text in (
                ("shots/highschool-04-packing-bag.png", 221.4, "3 High school: packing bag, 3:41"),
                ("breakfast-01-intro-board.png", 19.9, "1 Breakfast: intro board, 0:19"),
                ("firstdate-12-photo.png", 731, "10 First date: photo, 12:11"),
                ("day-02-main-menu.png", 10.1, "main menu, 0:10")):
            self.assertEqual(label(shot, seconds), text)


if __name__ == "__main__":
    unittest.main()
