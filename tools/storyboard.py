"""Plays the whole day headless and makes its storyboard: a contact sheet of labelled screenshots
at every step of the story and a video of the run at 30 frames a second with the game's own sound
track, rebuilt from the sounds the game asked for.

    python3 tools/storyboard.py OUT [--game build/brindlewood] [--seed 7]

OUT receives storyboard.png, storyboard.mp4, soundtrack.wav and shots/ (the screenshots)."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

try:
    import numpy
except ImportError:  # the sound track's plan needs none; main() says what is missing
    numpy = None

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from game_driver import GameFailed  # noqa: E402
from wholeday_e2e import LEVELS, StoryGame, play_day, story_route  # noqa: E402

FPS = 30
WIDTH, HEIGHT = 960, 640
RATE = 44100
ASSETS = os.path.join(ROOT, "assets")
SEARCH_PATHS = ("", "Armatures", "misc", "scenes", "sounds", "starsPop")  # as the game looks


class Progress:
    """One line, redrawn in place on a terminal, that says what the tool is doing."""

    def __init__(self, stream=sys.stderr):
        self.stream = stream
        self.live = stream.isatty()
        self.last = ""
        self.lock = threading.Lock()  # the playing line is redrawn from a second thread

    def say(self, text):
        with self.lock:
            if self.live:
                self.stream.write("\r\033[K" + text)
            elif text != self.last:
                self.stream.write(text + "\n")
            self.stream.flush()
            self.last = text

    def done(self, text):
        self.say(text)
        if self.live:
            self.stream.write("\n")


def clock(seconds):
    return "%d:%02d" % (seconds // 60, seconds % 60)


def record_day(game_path, out, work, seed, progress):
    """Plays the day with every frame going into the video encoder (its picture-only video in
    `work`); answers the run's sounds, its screenshots, the number of frames and that video."""
    frames = os.path.join(work, "frames.rgba")
    os.mkfifo(frames)
    picture = os.path.join(work, "picture.mp4")
    encoder = subprocess.Popen(
        ["ffmpeg", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba",
         "-s", "%dx%d" % (WIDTH, HEIGHT), "-r", str(FPS), "-i", frames,
         "-c:v", "libx264", "-preset", "veryfast", "-crf", "20", "-pix_fmt", "yuv420p",
         picture])
    game = StoryGame(game_path, story_route(), seed=seed,
                     extra=("--size", "%dx%d" % (WIDTH, HEIGHT)))
    level = ["start-up"]
    stop = threading.Event()

    def show():
        progress.say("storyboard: playing %s, game time %s, %d screenshots"
                     % (level[0], clock(game.last_time), len(game.shots)))

    def on_level(number, name):
        level[0] = "level %d/%d, %s" % (number, len(LEVELS), name)
        show()

    def keep_showing():  # on a terminal the line moves on with the game's time
        while not stop.wait(0.5):
            if progress.live:
                show()

    try:
        game.send("record " + frames)
        threading.Thread(target=keep_showing, daemon=True).start()
        play_day(game, os.path.join(out, "shots"), on_level)
        game.sounds()  # the last ones asked for
        game.send("record stop")
        length = game.scene()["time"]
        game.close()
    except BaseException:
        game.proc.kill()
        encoder.kill()
        raise
    finally:
        stop.set()
    if encoder.wait() != 0:
        raise GameFailed("the video encoder failed")
    frame_count = int(round(length * FPS))
    progress.done("storyboard: played the day: %s of game time, %d frames, %d screenshots"
                  % (clock(length), frame_count, len(game.shots)))
    return game.all_sounds, game.shots, frame_count, picture


def sound_path(name):
    """The file of a sound as the game finds it: under the assets, then each search folder."""
    for folder in SEARCH_PATHS:
        path = os.path.join(ASSETS, folder, name)
        if os.path.isfile(path):
            return path
    return None


class SoundBank:
    """Sounds decoded once each, by sox, to mono floating point samples at the track's rate."""

    def __init__(self, progress):
        self.samples = {}
        self.progress = progress

    def get(self, name):
        if name not in self.samples:
            path = sound_path(name)
            if path is None:
                self.progress.done("storyboard: no sound file for %s; it stays silent" % name)
                self.samples[name] = numpy.zeros(0, numpy.float32)
            else:
                raw = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32",
                                      "-r", str(RATE), "-c", "1", "-"],
                                     check=True, capture_output=True).stdout
                self.samples[name] = numpy.frombuffer(raw, numpy.float32)
        return self.samples[name]


def lay(track, sound, start, end, loop):
    """Adds the sound into the track from sample `start`, once or looped, up to sample `end`."""
    end = min(end, len(track))
    if start >= end or len(sound) == 0:
        return
    if loop:
        repeats = (end - start) // len(sound) + 1
        sound = numpy.tile(sound, repeats)
    piece = sound[:end - start]
    track[start:start + len(piece)] += piece


def sample_at(request):
    """Where a request falls in the track: the video's first frame shows the game after its first
    step, so a request made during frame n is heard with frame n."""
    return max(0, int(round((request["time"] - 1.0 / FPS) * RATE)))


def plan_soundtrack(sounds, length):
    """What sounds when, the way the game's audio engine plays its requests: one music track at a
    time (the same track asked for while it plays goes on), effects once or looped, every effect
    cut by a stop of all effects. Answers the pieces, (bus, file, first sample, end sample, loop)
    with bus "music" or "effects", and the music volume's steps, (first sample, volume)."""
    pieces, volumes = [], []
    music = None  # (file, first sample, loop)
    effects = []  # started since the last stop of all effects: (file, first sample, loop)

    def end_music(when):
        if music:
            pieces.append(("music",) + music[:2] + (when, music[2]))

    def end_effects(when):
        pieces.extend(("effects", file, start, when, loop) for file, start, loop in effects)
        effects.clear()

    for request in sorted(sounds, key=lambda s: s["time"]):
        when, kind = min(sample_at(request), length), request["kind"]
        if kind == "music":
            if music and music[0] == request["file"]:
                continue
            end_music(when)
            music = (request["file"], when, request.get("loop", False))
        elif kind == "stopMusic":
            end_music(when)
            music = None
        elif kind == "volume":
            volumes.append((when, request["value"]))
        elif kind == "effect":
            effects.append((request["file"], when, request.get("loop", False)))
        elif kind == "stopEffects":
            end_effects(when)
    end_music(length)
    end_effects(length)
    return pieces, volumes


# The game's own mixer plays a level of 1 at this (engine/audio/sdl/SdlMixerBackend.h).
MIX_HEADROOM = 0.6


def mix_soundtrack(sounds, frame_count, bank):
    """The sound track of the run: the planned pieces laid on the music and the effects, the music
    scaled by its volume."""
    length = int(frame_count * RATE / FPS)
    pieces, volumes = plan_soundtrack(sounds, length)
    buses = {"music": numpy.zeros(length, numpy.float32),
             "effects": numpy.zeros(length, numpy.float32)}
    for bus, file, start, end, loop in pieces:
        lay(buses[bus], bank.get(file), start, end, loop)
    volume = numpy.ones(length, numpy.float32)
    for start, value in volumes:
        volume[start:] = value
    track = (buses["music"] * volume + buses["effects"]) * MIX_HEADROOM
    peak = float(numpy.abs(track).max()) if length else 0.0
    if peak > 0.98:  # many sounds at once: the whole track a little quieter rather than clipped
        track *= 0.98 / peak
    return track


def write_soundtrack(track, path):
    subprocess.run(["sox", "-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE),
                    "-c", "1", "-", "-b", "16", path], input=track.astype("float32").tobytes(),
                   check=True)


def mux(picture, soundtrack, path):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", picture, "-i", soundtrack,
                    "-map", "0:v", "-map", "1:a", "-c:v", "copy", "-c:a", "aac", "-b:a", "160k",
                    "-movflags", "+faststart", path], check=True)


LEVEL_TITLES = {module[:-len("_e2e")]: (number, name)
                for number, (module, name, _, _) in enumerate(LEVELS, 1)}


def label(shot, seconds):
    """"3 High school: packing bag, 3:41" for ".../highschool-04-packing-bag.png" taken 3:41
    into the day (and so into the video)."""
    prefix, _, step = os.path.splitext(os.path.basename(shot))[0].split("-", 2)
    step = step.replace("-", " ")
    if prefix in LEVEL_TITLES:
        number, name = LEVEL_TITLES[prefix]
        return "%d %s: %s, %s" % (number, name, step, clock(seconds))
    return "%s, %s" % (step, clock(seconds))


# The game's own font: montage's default (helvetica) is missing on a fresh machine.
SHEET_FONT = os.path.join(ROOT, "assets", "misc", "fonts", "DejaVuSans.ttf")


def contact_sheet(shots, path):
    command = ["montage", "-font", SHEET_FONT,
               "-title", "Brindlewood: one day, %d steps" % len(shots), "-pointsize", "13",
               "-background", "#f4eee2", "-fill", "#3a2f28"]
    for shot, seconds in shots:
        command += ["-label", label(shot, seconds), shot]
    command += ["-tile", "8x", "-geometry", "240x160+6+6", "-depth", "8", path]
    subprocess.run(command, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "brindlewood"))
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()
    if numpy is None:
        print("storyboard: numpy is missing (python3-numpy; tools/install-deps.sh installs it)",
              file=sys.stderr)
        return 1
    out = os.path.abspath(args.out)
    shutil.rmtree(os.path.join(out, "shots"), ignore_errors=True)
    os.makedirs(os.path.join(out, "shots"))
    progress = Progress()
    started = time.time()
    # Stopped from outside: the game, the encoder and the scratch folder go as on an error.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    work = tempfile.mkdtemp(prefix="brindlewood-storyboard-")
    try:
        return make_storyboard(args, out, work, progress, started)
    except GameFailed as failure:
        progress.done("storyboard: the day did not play through: %s" % failure)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


def make_storyboard(args, out, work, progress, started):
    sounds, shots, frame_count, picture = record_day(args.game, out, work, args.seed, progress)
    progress.say("storyboard: mixing the sound track from %d sound requests" % len(sounds))
    soundtrack = os.path.join(out, "soundtrack.wav")
    write_soundtrack(mix_soundtrack(sounds, frame_count, SoundBank(progress)), soundtrack)
    progress.say("storyboard: putting the sound track to the video")
    video = os.path.join(out, "storyboard.mp4")
    mux(picture, soundtrack, video)
    progress.say("storyboard: laying out the contact sheet of %d screenshots" % len(shots))
    sheet = os.path.join(out, "storyboard.png")
    contact_sheet(shots, sheet)
    progress.done("storyboard: wrote %s and %s in %s"
                  % (sheet, video, clock(time.time() - started)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
