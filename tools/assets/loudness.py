"""Loudness and peak of a sound file, as ffmpeg's EBU R 128 meter reads them.

The sound pipeline normalises with these figures and the asset checks hold every sound to them:
music at about -20 LUFS with peaks at or below -6 dBFS, effects and voices at about -16 LUFS with
peaks at or below -3 dBFS. A sound shorter than the meter's 0.4 s block is measured as one block,
padded with silence.
"""

import re
import subprocess

MUSIC_LUFS, MUSIC_PEAK_DB = -20.0, -6.0
EFFECT_LUFS, EFFECT_PEAK_DB = -16.0, -3.0
QUIETEST_LUFS = -70.0  # the meter's floor: anything quieter reads as silence


def targets(is_music):
    """(loudness in LUFS, highest peak in dBFS) a sound is made to."""
    return (MUSIC_LUFS, MUSIC_PEAK_DB) if is_music else (EFFECT_LUFS, EFFECT_PEAK_DB)


def measure(path):
    """(integrated loudness in LUFS, sample peak in dBFS) of any file ffmpeg reads."""
    done = subprocess.run(
        ["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af",
         "apad=whole_dur=0.4,ebur128=peak=sample", "-f", "null", "-"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    summary = done.stderr[done.stderr.rfind("Summary:"):]
    loudness = re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary)
    peak = re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary)
    if not loudness or not peak:
        raise ValueError("%s: no loudness summary from ffmpeg" % path)
    as_number = lambda text: float("-inf") if text == "-inf" else float(text)  # noqa: E731
    return as_number(loudness.group(1)), as_number(peak.group(1))
