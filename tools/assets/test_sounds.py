#!/usr/bin/env python3
"""Checks of the sounds the pipeline wrote: every one at its loudness under its peak ceiling (see
loudness.py), and the background music a long piece that loops without a gap.

    python3 tools/assets/test_sounds.py
"""

import array
import math
import os
import subprocess
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import loudness  # noqa: E402
import make_sounds  # noqa: E402

SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds")
LOUDNESS_SPREAD = 2.5  # LU either side of the target that still counts as "about"
PEAK_BOUND_DB = 1.5  # a sound this close to its ceiling was held there by its peaks


def decoded(path):
    """The samples of an MP3 as the player hears them (mono, 16 bit, 22050 Hz)."""
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-ar",
                          str(make_sounds.RATE), "-"], check=True, stdout=subprocess.PIPE).stdout
    return array.array("h", raw)


def level_db(samples):
    if not samples:
        return float("-inf")
    rms = math.sqrt(sum(v * v for v in samples) / len(samples)) / 32768.0
    return 20 * math.log10(rms) if rms > 0 else float("-inf")


class WrittenSounds(unittest.TestCase):
    def test_every_sound_is_at_its_loudness_under_its_ceiling(self):
        made = sorted(n for n, make in make_sounds.SOUNDS.items() if make is not None)
        paths = [make_sounds.output_path(SOUNDS, n) for n in made]
        with ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
            figures = list(pool.map(loudness.measure, paths))
        for name, (level, peak) in zip(made, figures):
            with self.subTest(name, level=level, peak=peak):
                target, ceiling = loudness.targets(name in make_sounds.MUSIC)
                self.assertLessEqual(peak, ceiling)
                self.assertLessEqual(level, target + LOUDNESS_SPREAD)
                held_by_peaks = peak >= ceiling - PEAK_BOUND_DB
                if not held_by_peaks:
                    self.assertGreaterEqual(level, target - LOUDNESS_SPREAD)

    def test_the_background_music_is_a_long_piece_with_no_gap_at_its_seam(self):
        samples = decoded(make_sounds.output_path(SOUNDS, "sounds/bg.mp3"))
        seconds = len(samples) / make_sounds.RATE
        self.assertGreaterEqual(seconds, 60.0)
        self.assertLessEqual(seconds, 90.0)
        # Looped, the end runs straight into the start: the seam sounds like any other bar line.
        beat = int(0.45 * make_sounds.RATE)
        bar = 4 * beat
        window = int(0.02 * make_sounds.RATE)

        def across(at):
            return level_db(samples[at - window:at + window])

        bar_lines = [across(at) for at in range(bar, len(samples) - window, bar)]
        seam = level_db(samples[-window:] + samples[:window])
        self.assertGreaterEqual(seam, min(bar_lines) - 3.0)

if __name__ == "__main__":
    unittest.main()
