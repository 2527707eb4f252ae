"""The soak's verdict on made-up runs: a bounded swing passes, any steady growth fails."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monkey  # noqa: E402

LEVELS = monkey.LEVEL_BUTTONS


def run(samples_count, grow=None):
    """Map samples one level apart; the level held swings between a small and a big one."""
    samples = []
    for index in range(samples_count):
        big = index % 3 == 0
        sample = {"time": 60.0 * index, "nextLevel": LEVELS[index % len(LEVELS)],
                  "nodes": 380 if big else 200, "textures": 200 if big else 96,
                  "textureBytes": 33_000_000 if big else 12_000_000, "actions": 6 if big else 5,
                  "residentBytes": 60_000_000 + (big and 15_000_000)}
        if grow:
            key, step = grow
            sample[key] += step * index
        samples.append(sample)
    return samples


class Verdict(unittest.TestCase):
    def test_a_bounded_swing_is_flat(self):
        monkey.judge(run(60), 300, 0.10, LEVELS)

    def test_resident_memory_swinging_round_a_flat_middle_passes(self):
        samples = run(60)
        for index, sample in enumerate(samples):  # the lowest sample of all in the earlier half
            sample["residentBytes"] = 47_000_000 if index == 20 else 52_000_000 + index % 5 * 2_000_000
        monkey.judge(samples, 300, 0.10, LEVELS)

    def test_steady_growth_of_any_measure_fails(self):
        for grow in (("nodes", 2), ("textures", 1), ("textureBytes", 100_000), ("actions", 1),
                     ("residentBytes", 500_000)):
            with self.subTest(grow=grow), self.assertRaises(monkey.SoakFailed):
                monkey.judge(run(60, grow), 300, 0.10, LEVELS)

    def test_a_run_without_two_rounds_after_the_warm_up_is_not_judged(self):
        with self.assertRaisesRegex(monkey.SoakFailed, "too short"):
            monkey.judge(run(25), 300, 0.10, LEVELS)


if __name__ == "__main__":
    unittest.main()
