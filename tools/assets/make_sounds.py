#!/usr/bin/env python3
"""Makes every sound the game plays into assets/sounds/.

Effects are synthesised with sox, spoken lines with espeak-ng (then shaped with sox), the two
music tracks are note lists played with sox's synth; every sound is brought to its loudness under
its peak ceiling (loudness.py, measured with ffmpeg) and encoded with lame as mono 22050 Hz
constant bit rate MP3 without tags. The output is reproducible: sox runs in repeatable
mode (fixed noise seeds), Python's random generators have fixed seeds, and lame writes no ID3 tag
or replay gain, so two runs give the same bytes.

    python3 tools/assets/make_sounds.py            # all sounds into assets/sounds/
    python3 tools/assets/make_sounds.py --out DIR  # somewhere else (e.g. to compare two runs)
    python3 tools/assets/make_sounds.py --only sounds/bg.mp3 --only welcome
    python3 tools/assets/make_sounds.py --list     # the names, as the game asks for them

Names are the ones the game asks for; a name starting with "sounds/" lives below the assets root
(assets/sounds/...), any other name is found through the "sounds" search path, so it lives in
assets/sounds/ as well.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

import loudness

RATE = 22050
EFFECT_KBPS = 40
ENCODER_MARGIN_DB = 1.0  # room first left for the MP3 encoder's ringing, which lifts peaks
MOST_LIMITING_DB = 6.0  # the most an effect's peaks are pressed down to reach its loudness
MUSIC_KBPS = 64  # the smallest rate at which lame keeps its gapless (Info) frame: the tracks loop
GIRL = {"voice": "en+f3", "pitch": 72, "speed": 145}
BOY = {"voice": "en+m3", "pitch": 88, "speed": 150}
NARRATOR = {"voice": "en+f2", "pitch": 62, "speed": 140}


NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """A frequency in Hz from a number or a note name such as "A4", "F#6" or "Bb3"."""
    if not isinstance(note, str):
        return float(note)
    steps = NOTE_STEPS[note[0]] + {"#": 1, "b": -1}.get(note[1], 0)
    octave = int(note[2:] if note[1] in "#b" else note[1:])
    return round(440.0 * 2 ** ((steps + 12 * (octave - 4)) / 12), 3)


def fmt(value):
    """Numbers as sox reads them, always written the same way."""
    return f"{value:.4f}".rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


class Studio:
    """Makes the pieces of one sound as WAV files (mono, 22050 Hz, 16 bit) in a private folder."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def _new(self):
        self.count += 1
        return os.path.join(self.folder, f"part{self.count:04d}.wav")

    @staticmethod
    def _run(command):
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def _sox(self, inputs, effects, final=False):
        # Pieces are kept as floating point so that mixing them never clips; only the finished
        # sound becomes 16-bit.
        out = self._new()
        encoding = ["-b", "16", "-e", "signed-integer"] if final else ["-b", "32", "-e",
                                                                       "floating-point"]
        self._run(["sox", "-R", "-D", "-q", *inputs, "-r", str(RATE), "-c", "1", *encoding, out,
                   *[fmt(e) for e in effects]])
        return out

    def finish(self, source, is_music, margin=1.0):
        """Brought to its loudness (see loudness.py) under its peak ceiling, 16-bit: what the
        encoder gets. An effect whose peaks stand in the way has them taken off by a limiter, by
        at most MOST_LIMITING_DB; the music is only ever scaled, so that its loop stays whole."""
        target, ceiling = loudness.targets(is_music)
        ceiling -= margin
        level, peak = loudness.measure(source)
        if level <= loudness.QUIETEST_LUFS:  # nothing to measure: by its peak alone
            return self._sox([source], ["gain", "-n", ceiling], final=True)
        gain = target - level
        if peak + gain > ceiling and not is_music:
            gain = min(gain, ceiling - peak + MOST_LIMITING_DB)
            source = self._limit(source, gain, ceiling)
            gain = 0.0
            level, peak = loudness.measure(source)
        gain = min(gain, ceiling - peak)
        return self._sox([source], ["gain", round(gain, 2)], final=True)

    def _limit(self, source, gain, ceiling):
        out = self._new()
        self._run(["ffmpeg", "-nostdin", "-v", "error", "-bitexact", "-i", source, "-af",
                   f"volume={gain:.2f}dB,alimiter=limit={10 ** (ceiling / 20):.4f}:attack=2:"
                   "release=40:level=disabled:latency=1", "-ar", str(RATE), "-c:a", "pcm_f32le",
                   "-f", "wav", out])
        return out

    # -- sources ---------------------------------------------------------------------------------

    def synth(self, seconds, *waves, fx=()):
        """sox's synth: waves is its wave list, e.g. ("sine", "440") or ("pinknoise",)."""
        return self._sox(["-r", str(RATE), "-c", "1", "-n"],
                         ["synth", float(seconds), *waves, *fx])

    def silence(self, seconds):
        return self._sox(["-r", str(RATE), "-c", "1", "-n"], ["trim", 0, float(seconds)])

    def tone(self, seconds, freq, wave="sine", attack=0.005, release=None, gain=-3, fx=()):
        """A note with a soft attack and a fade to silence (no click at either end)."""
        seconds = float(seconds)
        release = seconds * 0.7 if release is None else min(release, seconds - attack)
        return self.synth(seconds, wave, hz(freq),
                          fx=["fade", "h", attack, seconds, release, "gain", gain, *fx])

    def bell(self, seconds, freq, gain=-6):
        """A bright, decaying bell: a sine and a quieter inharmonic partial."""
        seconds = float(seconds)
        freq = hz(freq)
        return self.synth(seconds, "sine", freq,
                          fx=["synth", seconds, "sine", "mix", freq * 2.76, "fade", "l", 0.002,
                              seconds, seconds - 0.002, "gain", gain])

    def noise(self, seconds, colour="pinknoise", fx=(), attack=0.01, release=0.05, gain=-6):
        seconds = float(seconds)
        return self.synth(seconds, colour,
                          fx=[*fx, "fade", "h", attack, seconds, release, "gain", gain])

    def speak(self, text, who=GIRL, cents=150, fx=()):
        """A spoken line: espeak-ng, raised a little and shaped with sox."""
        raw = self._new()
        self._run(["espeak-ng", "-v", who["voice"], "-p", str(who["pitch"]), "-s",
                   str(who["speed"]), "-w", raw, text])
        return self._sox([raw], ["highpass", 110, "pitch", cents, "equalizer", 3000, "1q", 3,
                                 "reverb", 12, 50, 40, "silence", 1, 0.02, "0.3%", "reverse",
                                 "silence", 1, 0.02, "0.3%", "reverse", "pad", 0.03, 0.08, *fx])

    # -- combining -------------------------------------------------------------------------------

    def fx(self, source, *effects):
        return self._sox([source], list(effects))

    def cat(self, *parts):
        return parts[0] if len(parts) == 1 else self._sox(list(parts), [])

    def mix(self, *placed):
        """Mixes (path, start seconds, volume) triples; the longest one sets the length."""
        inputs = []
        for path, start, volume in placed:
            if start > 0:
                path = self.fx(path, "pad", float(start), 0)
            inputs += ["-v", fmt(float(volume)), path]
        if len(placed) == 1:
            return self._sox(inputs, [])
        return self._sox(["-m", *inputs], [])

    def sequence(self, parts):
        """Plays (start seconds, path) pairs on one track, overlapping where they overlap."""
        return self.mix(*[(path, start, 1.0) for start, path in parts])

    def repeat(self, source, times, gap=0.0):
        parts = [source]
        for _ in range(times - 1):
            if gap > 0:
                parts.append(self.silence(gap))
            parts.append(source)
        return self.cat(*parts)

    def loop_to(self, source, seconds):
        """A steady texture cut to length with short fades so that it loops without a click."""
        return self.fx(source, "trim", 0, float(seconds), "fade", "h", 0.02, float(seconds), 0.02)


# -- effect recipes --------------------------------------------------------------------------------


def click(s, freq=1800, gain=-4):
    body = s.synth(0.035, "sine", f"{freq}:{freq * 0.6:.0f}", fx=["fade", "h", 0.001, 0.035, 0.03])
    tick = s.noise(0.012, "whitenoise", fx=["highpass", 3000], attack=0.001, release=0.01, gain=-12)
    return s.fx(s.mix((body, 0, 1), (tick, 0, 1)), "gain", gain)


def pop(s, high=900, low=220, seconds=0.09, gain=-3):
    return s.synth(seconds, "sine", f"{high}/{low}",
                   fx=["fade", "h", 0.002, seconds, seconds * 0.8, "gain", gain])


def bubble(s, low=350, high=1100, seconds=0.05, gain=-6):
    return s.synth(seconds, "sine", f"{low}/{high}",
                   fx=["fade", "h", 0.003, seconds, seconds * 0.7, "gain", gain])


def chime(s, notes, step=0.07, ring=0.6, gain=-4):
    parts = [(i * step, s.bell(ring, n, gain=gain)) for i, n in enumerate(notes)]
    return s.sequence(parts)


def sparkle(s, seed, count=7, low=1800, high=4200, seconds=0.8, ring=0.35):
    rnd = random.Random(seed)
    parts = []
    for i in range(count):
        at = i * seconds / count + rnd.uniform(0, seconds / (2 * count))
        parts.append((at, s.bell(ring, rnd.randint(low, high), gain=-10)))
    return s.sequence(parts)


def magic(s, seed, base=("C6", "E6", "G6", "C7")):
    """An upward chime over a soft sparkle: something looks prettier now."""
    return s.mix((chime(s, base, step=0.08, ring=0.7), 0, 1.0), (sparkle(s, seed), 0.1, 0.8))


def whoosh(s, seconds=0.5, centre=1200, gain=-4):
    return s.noise(seconds, "pinknoise", fx=["bandpass", centre, "0.9o"], attack=seconds * 0.45,
                   release=seconds * 0.5, gain=gain)


def rub(s, seconds=1.2, centre=900, rate=5, gain=-5):
    return s.noise(seconds, "pinknoise", fx=["bandpass", centre, "1.2o", "tremolo", rate, 85],
                   attack=0.05, release=0.15, gain=gain)


def scrub(s, seconds=1.2, rate=9, gain=-5):
    return s.noise(seconds, "whitenoise", fx=["highpass", 2200, "lowpass", 7000, "tremolo", rate, 90],
                   attack=0.03, release=0.1, gain=gain)


def water_bed(s, seconds, centre=1800, rate=6, gain=-7):
    return s.noise(seconds, "pinknoise",
                   fx=["bandpass", centre, "1.5o", "tremolo", rate, 40, "tremolo", rate * 1.7, 30],
                   attack=0.02, release=0.02, gain=gain)


def bubbles(s, seed, seconds, density=10, low=300, high=1200):
    rnd = random.Random(seed)
    parts, at = [], 0.0
    while at < seconds - 0.08:
        f0 = rnd.randint(low, high)
        parts.append((at, bubble(s, f0, int(f0 * rnd.uniform(1.8, 2.8)), rnd.uniform(0.03, 0.07),
                                 gain=rnd.uniform(-12, -6))))
        at += rnd.expovariate(density)
    parts.append((seconds - 0.001, s.silence(0.001)))
    return s.sequence(parts)


def pour(s, seed, seconds=2.0):
    return s.loop_to(s.mix((water_bed(s, seconds + 0.2, 1500, 7), 0, 1.0),
                           (bubbles(s, seed, seconds + 0.2, 14), 0, 0.8)), seconds)


def drips(s, seed, seconds=1.0, count=4):
    rnd = random.Random(seed)
    parts = []
    for i in range(count):
        f0 = rnd.randint(900, 1500)
        parts.append((i * seconds / count + rnd.uniform(0, 0.05),
                      s.synth(0.07, "sine", f"{f0}/{f0 // 3}", fx=["fade", "h", 0.002, 0.07, 0.06,
                                                                    "gain", -4])))
    parts.append((seconds - 0.001, s.silence(0.001)))
    return s.sequence(parts)


def hum(s, seconds, freq=110, wave="sawtooth", cutoff=700, wobble=3, gain=-8):
    return s.loop_to(s.synth(seconds, wave, freq,
                             fx=["synth", seconds, wave, "mix", freq * 2.005, "lowpass", cutoff, "tremolo", wobble, 20, "gain", gain]), seconds)


def knock(s):
    thump = s.mix((s.synth(0.14, "sine", "190/70", fx=["fade", "h", 0.001, 0.14, 0.12]), 0, 1.0),
                  (s.noise(0.05, "brownnoise", fx=["lowpass", 900], attack=0.001, release=0.04,
                           gain=-3), 0, 0.8))
    return s.sequence([(0.0, thump), (0.22, thump), (0.44, thump)])


def horn(s):
    honk = s.synth(0.34, "square", 392,
                   fx=["synth", 0.34, "square", "mix", 494, "lowpass", 1800, "overdrive", 8, "fade", "h", 0.02, 0.34, 0.06, "gain", -9])
    return s.sequence([(0.0, honk), (0.45, honk)])


def ring(s, rings=2):
    burst = s.synth(0.9, "sine", 880,
                    fx=["synth", 0.9, "sine", "mix", 1320, "tremolo", 18, 100, "fade", "h", 0.01, 0.9, 0.05, "gain", -8])
    return s.repeat(burst, rings, gap=0.45)


def keypad(s):
    beep = s.synth(0.12, "sine", 770,
                   fx=["synth", 0.12, "sine", "mix", 1336, "fade", "h", 0.003, 0.12, 0.03, "gain", -8])
    return s.sequence([(0.0, click(s, 2400, -10)), (0.02, beep)])


def crackle(s, seed, seconds=0.5, count=9):
    rnd = random.Random(seed)
    parts = []
    for _ in range(count):
        parts.append((rnd.uniform(0, seconds - 0.03),
                      s.noise(0.018, "whitenoise", fx=["bandpass", rnd.randint(1500, 4500), "1o"],
                              attack=0.001, release=0.015, gain=rnd.uniform(-6, 0))))
    return s.sequence(parts)


def pops(s, seed, seconds, density=8, low=500, high=1300):
    rnd = random.Random(seed)
    parts, at = [], 0.02
    while at < seconds - 0.1:
        f0 = rnd.randint(low, high)
        parts.append((at, pop(s, f0, f0 // 4, 0.06, gain=rnd.uniform(-9, -3))))
        at += rnd.expovariate(density)
    parts.append((seconds - 0.001, s.silence(0.001)))
    return s.sequence(parts)


def shutter(s):
    snap = s.noise(0.04, "whitenoise", fx=["bandpass", 3500, "1o"], attack=0.001, release=0.03,
                   gain=-2)
    return s.sequence([(0.0, click(s, 1500, -2)), (0.01, snap), (0.12, click(s, 1100, -4)),
                       (0.13, snap)])


def coins(s, seed):
    rnd = random.Random(seed)
    parts = [(i * 0.06 + rnd.uniform(0, 0.03), s.bell(0.4, rnd.choice([2637, 3136, 3520, 4186]),
                                                      gain=-9)) for i in range(9)]
    parts.append((0.62, chime(s, ["E6", "G6", "C7"], step=0.09, ring=0.8)))
    return s.sequence(parts)


def slide(s, seconds=0.35):
    return s.cat(s.noise(seconds, "pinknoise", fx=["bandpass", 2500, "1o"], attack=seconds * 0.8,
                         release=0.02, gain=-8), click(s, 1300, -12))


def page_turn(s, centre=2200, seconds=0.3):
    return s.noise(seconds, "pinknoise", fx=["highpass", 900, "bandpass", centre, "2o", "tremolo",
                                             27, 40], attack=seconds * 0.3, release=seconds * 0.6,
                   gain=-4)


def pencil(s, seconds=1.0):
    return s.noise(seconds, "whitenoise", fx=["bandpass", 4200, "1.5o", "tremolo", 13, 80,
                                              "tremolo", 3.1, 40], attack=0.03, release=0.1,
                   gain=-6)


def pump(s, strokes=3, stroke=0.45):
    puff = s.noise(stroke * 0.8, "whitenoise", fx=["highpass", 1500, "lowpass", 6000],
                   attack=stroke * 0.5, release=stroke * 0.3, gain=-8)
    return s.repeat(s.cat(puff, s.silence(stroke * 0.2)), strokes)


def engine(s, seconds):
    return s.loop_to(s.mix((hum(s, seconds + 0.1, 48, "sawtooth", 350, 11, -4), 0, 1.0),
                           (s.noise(seconds + 0.1, "brownnoise", fx=["lowpass", 500]), 0, 0.6)),
                     seconds)


def clock(s):
    tick = s.synth(0.02, "sine", 2600, fx=["fade", "h", 0.001, 0.02, 0.018, "gain", -6])
    tock = s.synth(0.02, "sine", 1900, fx=["fade", "h", 0.001, 0.02, 0.018, "gain", -6])
    return s.sequence([(0.0, tick), (0.5, tock), (0.999, s.silence(0.001))])


def fanfare(s):
    notes = [("C5", 0.0, 0.18), ("E5", 0.15, 0.18), ("G5", 0.3, 0.18), ("C6", 0.45, 0.9)]
    lead = [(at, s.tone(d, n, "square", release=d * 0.8, gain=-14, fx=["lowpass", 3000]))
            for n, at, d in notes]
    shine = [(at, s.bell(d + 0.3, n, gain=-10)) for n, at, d in notes]
    return s.sequence(lead + shine)


# -- music -----------------------------------------------------------------------------------------


def voice_track(s, notes, beat, wave, gain, ring=1.0):
    """notes: (note or None for a rest, beats). Each note rings at most `ring` beats."""
    parts, at = [], 0.0
    for note, beats in notes:
        seconds = beats * beat
        if note is not None:
            length = min(seconds, ring * beat) if ring else seconds
            parts.append((at, s.tone(length, note, wave, attack=0.008, release=length * 0.6,
                                     gain=gain)))
        at += seconds
    parts.append((at - 0.001, s.silence(0.001)))
    return s.sequence(parts)


def drums(s, bars, beat, quiet_bars=()):
    """Kick on beats 1 and 3, a hat on every off-beat; quiet bars keep only the hats."""
    kick = s.synth(0.14, "sine", "130/45", fx=["fade", "h", 0.002, 0.14, 0.12, "gain", -3])
    hat = s.noise(0.04, "whitenoise", fx=["highpass", 7000], attack=0.001, release=0.035, gain=-12)
    parts = []
    for bar in range(bars):
        for b in range(4):
            at = (bar * 4 + b) * beat
            if b in (0, 2) and bar not in quiet_bars:
                parts.append((at, kick))
            parts.append((at + beat / 2, hat))
    parts.append((bars * 4 * beat - 0.001, s.silence(0.001)))
    return s.sequence(parts)


def seamless(s, track, seconds):
    """A loop of exactly `seconds`: whatever rings on past the end is laid over the beginning,
    so the last bar runs into the first with neither a gap nor a cut."""
    longer = s.fx(track, "pad", 0, 2.0)
    head = s.fx(longer, "trim", 0, float(seconds))
    tail = s.fx(longer, "trim", float(seconds))
    return s.mix((head, 0, 1.0), (tail, 0, 1.0))


# The background music: five sections of eight bars in C, 72 s, looping from the last bar's
# pick-up into the first. Melodies are (note or None, beats); chords are (root, fifth) per bar.
THEME = [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1),
         ("D5", 1), ("G5", .5), ("F5", .5), ("E5", 1), ("D5", 1),
         ("C5", 1), ("E5", 1), ("A5", 1.5), ("G5", .5),
         ("F5", 1), ("A5", 1), ("G5", 2),
         ("E5", .5), ("F5", .5), ("G5", 1), ("E5", 1), ("C5", 1),
         ("D5", 1), ("G5", 1), ("B5", 1), ("G5", 1),
         ("A5", 1), ("G5", 1), ("F5", 1), ("D5", 1),
         ("E5", 1), ("D5", 1), ("C5", 1.5)]
THEME_CHORDS = [("C3", "G2"), ("G2", "D3"), ("A2", "E3"), ("F2", "C3"),
                ("C3", "G2"), ("G2", "D3"), ("F2", "C3"), ("C3", "G2")]
VERSE = [("A5", 1), ("C6", 1), ("B5", 1), ("A5", 1),
         ("F5", 1.5), ("A5", .5), ("C6", 2),
         ("G5", 1), ("E5", 1), ("C5", 1), ("E5", 1),
         ("D5", 2), ("G5", 1), ("B5", 1),
         ("C6", 1), ("B5", 1), ("A5", 1), ("E5", 1),
         ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1),
         ("B5", 1), ("A5", 1), ("G5", 1), ("F5", 1),
         ("D5", 1), ("G5", 1), ("G5", 1.5), (None, .5)]
VERSE_CHORDS = [("A2", "E3"), ("F2", "C3"), ("C3", "G2"), ("G2", "D3"),
                ("A2", "E3"), ("F2", "C3"), ("G2", "D3"), ("G2", "D3")]
BRIDGE = [("A5", 2), ("C6", 2),
          ("B5", 2), ("D6", 2),
          ("G5", 2), ("B5", 1), ("G5", 1),
          ("A5", 3), (None, 1),
          ("F5", 1), ("A5", 1), ("C6", 2),
          ("D6", 1), ("C6", 1), ("B5", 2),
          ("C6", 1), ("G5", 1), ("E5", 2),
          ("D5", 2), ("G5", 1), ("B4", 1)]
BRIDGE_CHORDS = [("F2", "C3"), ("G2", "D3"), ("E2", "B2"), ("A2", "E3"),
                 ("F2", "C3"), ("G2", "D3"), ("C3", "G2"), ("G2", "D3")]
# A bell on the off-beats of the theme's second time round.
COUNTER = [note for tone in ("E6", "D6", "C6", "A5", "E6", "D6", "A5", "G5")
           for note in [(None, .5), (tone, .5)] * 4]


def background_tune(s):
    """Theme, verse, theme with a bell line, a gentler bridge without the kick, theme again with
    a pick-up back to the top: C G Am F | C G F C, Am F C G, F G Em Am."""
    beat = 0.45
    melody = (THEME + [(None, .5)] + VERSE + THEME + [(None, .5)] + BRIDGE + THEME +
              [("G4", .5)])
    chords = THEME_CHORDS + VERSE_CHORDS + THEME_CHORDS + BRIDGE_CHORDS + THEME_CHORDS
    bars = len(chords)
    bass = [(n, 1) for a, b in chords for n in (a, b, a, b)]
    counter = [(None, 4)] * 16 + COUNTER + [(None, 4)] * 16
    lead = s.mix((voice_track(s, melody, beat, "triangle", -6, ring=1.6), 0, 1.0),
                 (voice_track(s, melody, beat, "square", -22, ring=0.6), 0, 1.0),
                 (voice_track(s, counter, beat, "sine", -14, ring=0.5), 0, 1.0))
    low = voice_track(s, bass, beat, "triangle", -4, ring=0.9)
    beat_track = drums(s, bars, beat, quiet_bars=range(24, 32))
    tune = s.mix((lead, 0, 0.9), (low, 0, 0.8), (beat_track, 0, 0.6))
    return seamless(s, s.fx(tune, "lowpass", 5000), bars * 4 * beat)


def movie_tune(s):
    """A softer, twinkly 8-bar loop in A minor / C for the cinema."""
    beat = 0.5
    melody = [("A5", 1), ("C6", 1), ("E6", 2),
              ("D6", 1), ("C6", 1), ("B5", 2),
              ("C6", 1), ("A5", 1), ("F5", 1), ("A5", 1),
              ("G5", 3), (None, 1),
              ("A5", 1), ("C6", 1), ("E6", 1.5), ("G6", .5),
              ("F6", 1), ("E6", 1), ("D6", 2),
              ("C6", 1), ("B5", 1), ("A5", 1), ("B5", 1),
              ("C6", 3), (None, 1)]
    chords = [("A3", "C4", "E4"), ("G3", "B3", "D4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"),
              ("A3", "C4", "E4"), ("F3", "A3", "D4"), ("F3", "A3", "C4"), ("C4", "E4", "G4")]
    pads = []
    for i, chord in enumerate(chords):
        for note in chord:
            pads.append((i * 4 * beat, s.tone(4 * beat, note, "sine", attack=0.3,
                                              release=1.2, gain=-16)))
    pads.append((32 * beat - 0.001, s.silence(0.001)))
    bells = [(0.0, voice_track(s, melody, beat, "sine", -8, ring=2.0))]
    sparkle_line = [("E6", .5), ("A6", .5)] * 32
    twinkle = voice_track(s, sparkle_line, beat, "sine", -24, ring=0.5)
    tune = s.mix((s.sequence(pads), 0, 1.0), (s.sequence(bells), 0, 0.9), (twinkle, 0, 0.7))
    return s.fx(tune, "trim", 0, 32 * beat)


def logo_jingle(s):
    """The studio's logo: a quick rising arpeggio landing on a bright chord with a sparkle."""
    notes = ["G5", "C6", "E6", "G6"]
    run = [(i * 0.09, s.tone(0.16, n, "triangle", release=0.12, gain=-6)) for i, n in enumerate(notes)]
    chord = [(0.4, s.tone(1.3, n, "triangle", attack=0.01, release=1.1, gain=-10))
             for n in ("C6", "E6", "G6", "C7")]
    return s.mix((s.sequence(run + chord), 0, 1.0), (sparkle(s, 11, 9, 2500, 5000, 1.2), 0.4, 0.8))


# -- what each sound is ----------------------------------------------------------------------------


def said(text, who=GIRL, cents=150, over=None):
    """A spoken line, optionally over an effect (over(s) -> path) that starts with it."""
    def make(s):
        line = s.speak(text, who, cents)
        return s.mix((over(s), 0, 0.6), (line, 0, 1.0)) if over else line
    return make


def looped(make, seconds):
    return lambda s: s.loop_to(make(s), seconds)


SOUNDS = {
    # menus, shared
    "sounds/bg.mp3": background_tune,
    "sounds/during-animation-of-movie.mp3": movie_tune,
    "allPubSounds/veltrix.mp3": logo_jingle,
    "sounds/welcome.mp3": said("Welcome! Let's have a wonderful day!"),
    "sounds/selection.mp3": lambda s: s.cat(click(s, 1500), pop(s, 1400, 700, 0.07, -8)),
    "selection.mp3": None,  # the same file as sounds/selection.mp3 (found through "sounds")
    "congratulation.mp3": lambda s: s.mix((fanfare(s), 0, 0.8),
                                          (s.speak("Great job! Well done!"), 0.9, 1.0)),
    "decoration-apply.mp3": lambda s: magic(s, 21, ("E6", "G6", "B6", "E7")),
    "cardecoration-apply.mp3": lambda s: s.mix((pop(s, 700, 300, 0.1), 0, 1.0),
                                               (sparkle(s, 22, 6), 0.05, 0.9)),
    # breakfast
    "sounds/BreakFaststart.mp3": said("Rise and shine! It's a brand new day!"),
    "sounds/BoardPop1.mp3": lambda s: s.mix((pop(s, 500, 900, 0.12), 0, 1.0),
                                            (sparkle(s, 31), 0.08, 0.9)),
    "sounds/time-clock.mp3": clock,
    "sounds/when-she -awake.mp3": said("Aaah! Good morning, sunshine!", cents=120),
    "sounds/when-girl-wake-up.mp3": said("Time to get up!"),
    "sounds/spa-start.mp3": lambda s: s.mix((whoosh(s, 0.6, 1500), 0, 1.0),
                                            (chime(s, ["C6", "G6"], 0.12), 0.3, 0.8)),
    "sounds/Breaselectionthings.mp3": lambda s: s.cat(pop(s, 600, 1200, 0.06, -6),
                                                      pop(s, 900, 1600, 0.06, -8)),
    "sounds/teeth-brush.mp3": lambda s: scrub(s, 1.0, 10),
    "sounds/water-guggling.mp3": looped(lambda s: s.mix((bubbles(s, 41, 2.2, 16, 200, 600), 0, 1.0),
                                                        (water_bed(s, 2.2, 700, 9), 0, 0.7)), 2.0),
    "sounds/hand-wash.mp3": lambda s: s.mix((water_bed(s, 1.4, 2200, 5), 0, 1.0),
                                            (bubbles(s, 42, 1.4, 10), 0, 0.6)),
    "sounds/hand-rub.mp3": lambda s: rub(s, 0.9, 1300, 6),
    "sounds/showerapply.mp3": looped(lambda s: s.mix((s.noise(2.2, "whitenoise",
                                                             fx=["bandpass", 5000, "2o"]), 0, 0.8),
                                                     (water_bed(s, 2.2, 2500, 8), 0, 0.8)), 2.0),
    "sounds/breakfast making-start.mp3": lambda s: magic(s, 43, ("G5", "C6", "E6")),
    "sounds/milk-pour.mp3": lambda s: pour(s, 44, 2.0),
    "sounds/floor-.mp3": lambda s: s.noise(1.6, "whitenoise", fx=["bandpass", 3500, "1o", "tremolo",
                                                                 23, 60], attack=0.1, release=0.3,
                                           gain=-9),
    "sounds/egg-crack.mp3": lambda s: s.mix((crackle(s, 45), 0, 1.0),
                                            (pop(s, 300, 120, 0.12, -6), 0.05, 0.7)),
    "sounds/grander.mp3": lambda s: hum(s, 2.0, 170, "sawtooth", 2500, 24, -10),
    "sounds/drinkjucie.mp3": looped(lambda s: s.mix(
        (s.noise(2.2, "pinknoise", fx=["bandpass", 1100, "1o", "tremolo", 5, 90]), 0, 1.0),
        (bubbles(s, 46, 2.2, 8, 400, 900), 0, 0.7)), 2.0),
    "sounds/Microwavedooropen.mp3": lambda s: s.cat(click(s, 900, -2),
                                                    s.synth(0.35, "sine", "280:420",
                                                            fx=["tremolo", 30, 60, "fade", "h",
                                                                0.02, 0.35, 0.15, "gain", -12])),
    "sounds/Microwavedoorclose.mp3": lambda s: s.cat(
        s.mix((s.synth(0.12, "sine", "160/60", fx=["fade", "h", 0.001, 0.12, 0.1]), 0, 1.0),
              (s.noise(0.06, "brownnoise", fx=["lowpass", 1200], attack=0.001, release=0.05), 0,
               0.7)),
        click(s, 1700, -6)),
    "sounds/MICROWAVERUN.mp3": lambda s: s.mix((hum(s, 2.0, 120, "sine", 900, 2, -6), 0, 1.0),
                                               (s.loop_to(s.noise(2.1, "pinknoise",
                                                                  fx=["lowpass", 1500]), 2.0),
                                                0, 0.4)),
    "sounds/when-juices-come.mp3": said("Yummy juice!", over=lambda s: sparkle(s, 47)),
    # dress-up
    "sounds/DressUpstart.mp3": said("Let's pick a pretty outfit!"),
    "sounds/DressUpselection.mp3": lambda s: s.cat(click(s, 1600), chime(s, ["G6", "C7"], 0.06,
                                                                        0.4)),
    # high school
    "sounds/HighSchoolstart.mp3": said("Let's read a story under the big tree!"),
    "sounds/stroy1.mp3": said("Once upon a time, there was a little girl who loved every new day.",
                              NARRATOR, 100),
    "sounds/stroy2.mp3": said("One sunny morning, she met a new friend on her way to school.",
                              NARRATOR, 100),
    "sounds/Pop1.mp3": said("Hi! Shall we go to school together?", BOY, 100),
    "sounds/Pop2.mp3": said("Oh yes! Let me pack my school bag first."),
    "sounds/touch-on-pieces.mp3": lambda s: pop(s, 500, 1100, 0.08, -4),
    "sounds/items-put-in-bag.mp3": lambda s: s.mix(
        (s.synth(0.16, "sine", "150/60", fx=["fade", "h", 0.002, 0.16, 0.14, "gain", -3]), 0, 1.0),
        (s.noise(0.25, "pinknoise", fx=["bandpass", 1800, "1o"], attack=0.01, release=0.2), 0.02,
         0.6)),
    "sounds/bgDrop1.mp3": lambda s: chime(s, ["E6", "A6"], 0.09, 0.6),
    "sounds/bgDrop2.mp3": lambda s: chime(s, ["G6", "C7"], 0.09, 0.6),
    "sounds/when-she-done-packing.mp3": said("All packed! Ready for school!"),
    "sounds/mobile-button-pressed.mp3": keypad,
    "sounds/while-call.mp3": said("Hello? Hi! Yes, I'm ready!"),
    # face spa
    "sounds/FaceSpastart.mp3": said("Spa time! Let's make her face glow!"),
    "sounds/maksrub.mp3": lambda s: rub(s, 0.8, 700, 4, -6),
    "sounds/towelrub.mp3": lambda s: rub(s, 0.9, 1100, 3, -5),
    "sounds/first-maskapply.mp3": lambda s: magic(s, 51, ("C6", "E6", "G6")),
    "sounds/2nd-mask-apply.mp3": lambda s: magic(s, 52, ("D6", "F#6", "A6")),
    "sounds/showerEnd.mp3": lambda s: s.mix((bubbles(s, 53, 0.5, 20, 600, 1600), 0, 1.0),
                                           (chime(s, ["E6", "B6"], 0.1), 0.2, 0.8)),
    "sounds/drop.mp3": lambda s: drips(s, 54, 1.0, 4),
    "sounds/2nd-bottle-workingp-donw.mp3": lambda s: chime(s, ["C6", "E6", "G6", "C7"], 0.07),
    "sounds/tweezer.mp3": lambda s: s.sequence([(i * 0.25, s.bell(0.12, 4200 + 300 * (i % 2),
                                                                 gain=-8)) for i in range(4)] +
                                               [(0.999, s.silence(0.001))]),
    "sounds/tuzor-use.mp3": lambda s: s.mix((chime(s, ["A6", "E7"], 0.08, 0.5), 0, 1.0),
                                           (sparkle(s, 55, 5), 0.05, 0.7)),
    "sounds/cocumber-apply.mp3": lambda s: s.sequence([(0.0, pop(s, 420, 150, 0.1)),
                                                      (0.25, pop(s, 380, 140, 0.1))]),
    # make-up
    "sounds/MakeUpstart.mp3": said("Let's do a pretty make-up!"),
    "sounds/MakeUp/1.mp3": lambda s: s.cat(pop(s, 300, 900, 0.07, -4), s.silence(0.05),
                                          pop(s, 1100, 500, 0.08, -4)),  # a kiss of lipstick
    "sounds/MakeUp/2.mp3": lambda s: bell_pair(s, "B6", "E7"),
    "sounds/MakeUp/3.mp3": lambda s: s.mix((rub(s, 0.5, 2000, 7, -6), 0, 1.0),
                                          (sparkle(s, 61, 4), 0.2, 0.7)),
    "sounds/MakeUp/4.mp3": lambda s: sparkle(s, 62, 10, 2500, 5000, 0.9),
    # hair styling
    "sounds/HairStylingstart.mp3": said("Let's style her hair!"),
    "sounds/shampooend.mp3": lambda s: s.mix((bubbles(s, 71, 0.7, 25, 700, 1800), 0, 1.0),
                                            (chime(s, ["C7"], 0.1, 0.5), 0.3, 0.7)),
    "sounds/showerworking3.mp3": looped(lambda s: s.noise(2.1, "whitenoise",
                                                          fx=["bandpass", 4500, "2o", "tremolo",
                                                              11, 25]), 2.0),
    "sounds/towelreu.mp3": lambda s: rub(s, 0.9, 1000, 3.5, -5),
    "sounds/when-towel-done.mp3": lambda s: chime(s, ["G5", "C6", "E6"], 0.08),
    "sounds/steamerrun.mp3": lambda s: s.mix((hum(s, 2.0, 95, "sawtooth", 500, 1, -12), 0, 1.0),
                                            (s.loop_to(s.noise(2.1, "pinknoise",
                                                               fx=["highpass", 600]), 2.0), 0,
                                             0.6)),
    "sounds/dryer-working-done.mp3": lambda s: chime(s, ["E6", "G6", "C7"], 0.1),
    "sounds/hair-style-change.mp3": lambda s: s.mix((whoosh(s, 0.5, 2000), 0, 0.9),
                                                   (magic(s, 72), 0.2, 1.0)),
    "sounds/hair-decoration1.mp3": lambda s: sparkle(s, 73, 8),
    "sounds/hair-decoration2.mp3": lambda s: sparkle(s, 74, 8, 2200, 4800),
    # classroom
    "sounds/ClassRoomstart.mp3": said("Class time! Let's have fun learning!"),
    "sounds/BoardPop3.mp3": lambda s: s.mix((pop(s, 500, 900, 0.12), 0, 1.0),
                                            (sparkle(s, 81), 0.08, 0.9)),
    "sounds/spray-sound.mp3": looped(lambda s: s.noise(2.1, "whitenoise",
                                                       fx=["highpass", 3000, "lowpass", 9000]),
                                     2.0),
    "sounds/when-spray-colours1.mp3": said("Wow! So colourful!"),
    "sounds/when-spray-colours2.mp3": said("How pretty!"),
    "sounds/when-wall-picture-donw.mp3": said("What a lovely picture!"),
    "sounds/PencilSounds.mp3": lambda s: pencil(s, 1.0),
    "sounds/mathmatics1.mp3": said("Three and two make five!"),
    "sounds/mathmatics2.mp3": said("Two and two make four!"),
    "sounds/when-answer-is-ri8.mp3": said("That's right!", over=lambda s: chime(s, ["C6", "E6",
                                                                                   "G6"], 0.08)),
    "sounds/make-paper-plane.mp3": said("Let's make a paper plane!"),
    "sounds/plane-pages-turn1.mp3": lambda s: page_turn(s, 2000, 0.3),
    "sounds/plane-pages-turn2.mp3": lambda s: page_turn(s, 2700, 0.28),
    "sounds/plane-going.mp3": lambda s: whoosh(s, 1.2, 1400, -3),
    "sounds/when-boy-throw-plane.mp3": said("Here it comes!", BOY, 100),
    "sounds/when-plane-touch-girl.mp3": said("Oh!", over=lambda s: pop(s, 800, 400, 0.08)),
    "sounds/when-mike-push-plane-to-sarena.mp3": said("Ha ha! Catch it!", BOY, 100),
    "sounds/colour-start.mp3": said("Let's colour the fruits!"),
    "sounds/colour-in-banana.mp3": said("A yellow banana!"),
    "sounds/colour-in-apple.mp3": said("A red apple!"),
    "sounds/colour-in-mango.mp3": said("An orange mango!"),
    # car washing
    "sounds/CarWashingstart.mp3": said("Let's wash the car!"),
    "sounds/BoardPop2.mp3": lambda s: s.mix((pop(s, 500, 900, 0.12), 0, 1.0),
                                            (sparkle(s, 91), 0.08, 0.9)),
    "sounds/fill-air-in-tire.mp3": lambda s: pump(s, 3, 0.5),
    "sounds/gas-pump.mp3": lambda s: pump(s, 2, 0.45),
    "sounds/shinner-cleaning.mp3": lambda s: scrub(s, 1.6, 6, -6),
    "sounds/when-2nd-bruhsh-done.mp3": lambda s: chime(s, ["D6", "G6", "B6"], 0.08),
    "sounds/carshowerstr.mp3": lambda s: s.mix((whoosh(s, 0.5, 3000), 0, 1.0),
                                               (chime(s, ["G6"], 0.1, 0.4), 0.2, 0.6)),
    "sounds/carshowerrun.mp3": looped(lambda s: s.mix(
        (s.noise(2.1, "whitenoise", fx=["bandpass", 3500, "2o"]), 0, 0.9),
        (water_bed(s, 2.1, 1200, 6), 0, 0.8)), 2.0),
    "sounds/when-shiner-of-car-done.mp3": said("Sparkling clean!", over=lambda s: sparkle(s, 92)),
    "sounds/petrol-filling.mp3": looped(lambda s: s.mix((hum(s, 2.1, 140, "sine", 800, 4, -10), 0,
                                                         1.0), (pour(s, 93, 2.1), 0, 0.8)), 2.0),
    "sounds/when-petrol-filling.mp3": lambda s: s.cat(click(s, 1200),
                                                      chime(s, ["C6", "G6"], 0.12, 0.6)),
    "sounds/gasrun.mp3": lambda s: engine(s, 2.0),
    "sounds/CarHornSound.mp3": horn,
    # picking items
    "sounds/PickingItemstart.mp3": said("Let's go shopping!"),
    "sounds/put-atm-card.mp3": said("Put the card in the machine!"),
    "sounds/card-insert.mp3": slide,
    "sounds/cash-coming-sound.mp3": lambda s: coins(s, 101),
    "sounds/picktouch-on-pieces.mp3": lambda s: pop(s, 550, 1200, 0.08, -4),
    "sounds/packitemsbag.mp3": lambda s: s.mix(
        (s.noise(0.35, "pinknoise", fx=["bandpass", 2200, "1.5o", "tremolo", 19, 60],
                 attack=0.02, release=0.25), 0, 1.0),
        (s.synth(0.12, "sine", "140/60", fx=["fade", "h", 0.002, 0.12, 0.1, "gain", -4]), 0.15,
         0.8)),
    "sounds/packrand1.mp3": said("Great choice!"),
    "sounds/packrand2.mp3": said("Yummy!"),
    "sounds/packrand3.mp3": said("I like it!", BOY, 100),
    "sounds/packrand4.mp3": said("Nice one!", BOY, 100),
    "sounds/packrand5.mp3": said("Super!"),
    # first date
    "sounds/Moviesstart.mp3": said("It's movie night! Let's get some treats!"),
    "sounds/pouring-liquid.mp3": lambda s: pour(s, 111, 2.0),
    "sounds/whne-juice-take.mp3": said("Mmm, juice!", over=lambda s: chime(s, ["E6", "A6"], 0.1)),
    "sounds/popcorn-filling-in-bowl.mp3": looped(lambda s: s.mix(
        (pops(s, 112, 2.2, 14), 0, 1.0), (hum(s, 2.2, 90, "sine", 400, 3, -14), 0, 0.7)), 2.0),
    "sounds/popcorns-take.mp3": lambda s: s.mix((pops(s, 113, 0.6, 20, 700, 1500), 0, 1.0),
                                               (chime(s, ["G6"], 0.1, 0.4), 0.2, 0.6)),
    "sounds/door-knock.mp3": knock,
    "sounds/Pop3.mp3": said("Hi! Movie time!"),
    "sounds/Pop4.mp3": said("This is so much fun!"),
    "sounds/juciewdrink.mp3": looped(lambda s: s.mix(
        (s.noise(2.2, "pinknoise", fx=["bandpass", 1300, "1o", "tremolo", 4, 90]), 0, 1.0),
        (bubbles(s, 114, 2.2, 6, 300, 800), 0, 0.7)), 2.0),
    "sounds/when-popcorns-take.mp3": said("Popcorn time!"),
    "sounds/Popconeat1.mp3": lambda s: crackle(s, 115, 0.9, 14),
    # photo
    "sounds/camera.mp3": shutter,
}

# The random expression the girl makes every few seconds (the make-up level also uses 6 and 7).
EXPRESSIONS = ["Hee hee!", "Wow!", "Yay!", "Ooh, nice!", "Ha ha ha!", "Yippee!", "La la la!",
               "Hmm, lovely!"]
for _n, _text in enumerate(EXPRESSIONS):
    SOUNDS[f"sounds/expressions/{_n}.mp3"] = said(_text, cents=200)

# Dress-up: one compliment per item of a page of the grid.
for _n, _text in enumerate(["Beautiful!", "So pretty!", "Lovely!", "Wow, nice!", "Perfect!",
                            "Amazing!"]):
    SOUNDS[f"sounds/DressUp/{_n}.mp3"] = said(_text)

# Car decorations landing: four sparkles, each its own.
for _n in range(4):
    SOUNDS[f"sounds/car-washing/{_n}.mp3"] = (
        lambda n: lambda s: s.mix((pop(s, 600 + 100 * n, 250, 0.1), 0, 1.0),
                                  (sparkle(s, 120 + n, 6, 1600 + 300 * n, 4000 + 300 * n), 0.05,
                                   0.9)))(_n)

# Everything is a short effect except the two looping music tracks (see MUSIC_KBPS).
MUSIC = {"sounds/bg.mp3", "sounds/during-animation-of-movie.mp3"}


def bell_pair(s, first, second):
    return s.sequence([(0.0, s.bell(0.5, first, -6)), (0.08, s.bell(0.6, second, -8))])


def output_path(root, name):
    relative = name[len("sounds/"):] if name.startswith("sounds/") else name
    return os.path.join(root, *relative.split("/"))


def make_one(name, out_root):
    make = SOUNDS[name]
    if make is None:
        return name, "shared"
    is_music = name in MUSIC
    _, ceiling = loudness.targets(is_music)
    with tempfile.TemporaryDirectory(prefix="bw-sound-") as folder:
        s = Studio(folder)
        wav = make(s)
        target = output_path(out_root, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        encoded = os.path.join(folder, "out.mp3")
        kbps = MUSIC_KBPS if is_music else EFFECT_KBPS
        margin = ENCODER_MARGIN_DB
        for _ in range(4):  # the encoded peak is what counts: more room while it stands over
            final = s.finish(wav, is_music, margin)
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b",
                            str(kbps), "-q", "2", final, encoded], check=True,
                           stderr=subprocess.PIPE)
            _, peak = loudness.measure(encoded)
            if peak <= ceiling:
                break
            margin += peak - ceiling + 0.2
        else:
            raise RuntimeError(f"{name}: the encoded peak stays above {ceiling} dBFS")
        shutil.move(encoded, target)
    return name, "made"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "sounds"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out, help="the sounds folder (assets/sounds)")
    parser.add_argument("--only", action="append", default=[], help="make only this name")
    parser.add_argument("--list", action="store_true", help="print the names and stop")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    if args.list:
        for name in sorted(SOUNDS):
            print(name)
        return 0
    for tool in ("sox", "espeak-ng", "lame", "ffmpeg"):
        if shutil.which(tool) is None:
            print(f"make_sounds: {tool} is missing (tools/install-deps.sh installs it)",
                  file=sys.stderr)
            return 1
    names = sorted(SOUNDS)
    if args.only:
        unknown = [n for n in args.only if n not in SOUNDS]
        if unknown:
            print(f"make_sounds: unknown sound {', '.join(unknown)}", file=sys.stderr)
            return 1
        names = args.only

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(make_one, n, args.out): n for n in names}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
            except RuntimeError as error:
                failed += 1
                print(f"make_sounds: {error}", file=sys.stderr)
            except subprocess.CalledProcessError as error:
                failed += 1
                detail = error.stderr.decode(errors="replace").strip() if error.stderr else ""
                print(f"make_sounds: {futures[future]}: {' '.join(error.cmd[:3])}... failed: "
                      f"{detail}", file=sys.stderr)
    made = len(names) - failed
    print(f"make_sounds: {made} of {len(names)} sounds written to {args.out}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
