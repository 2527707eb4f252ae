"""The game's own sound output over the first minute of the day: the run plays as the whole-day
test does, but in a window with a sound device, SDL's offscreen video driver standing in for the
display and its disk audio driver writing every mixed sample to a file. Nothing may reach full
scale: the sounds are made to their loudness with room under their peaks, and the mix keeps
headroom on top.

This runs at the speed of a player's game (about a minute)."""

import array
import math
import os
import shutil
import tempfile

from game_driver import check, main
from wholeday_e2e import StoryGame, play_day, story_route

MINUTE = 60.0
FULL_SCALE = 32767  # the device mixes to signed 16-bit samples (engine/audio/sdl/MixerDevice.cpp)


class BreakfastBegins(Exception):
    pass


def stop_at_the_first_level(number, name):
    raise BreakfastBegins()


def first_minute(game):
    """The start-up, the menus and the map as the whole day plays them, then the breakfast level's
    opening: frames here follow the clock, so the level is played with room in every wait."""
    try:
        play_day(game, None, on_level=stop_at_the_first_level)
    except BreakfastBegins:
        pass
    game.wait(6.5)
    game.send("tap @girl")  # asleep: nothing happens
    game.wait(14)
    game.send("tap @girl")  # awake: she gets up and goes to the mirror
    game.wait(max(0.0, MINUTE - game.scene()["time"]))
    game.last_time = game.scene()["time"]


def test(args):
    work = tempfile.mkdtemp(prefix="brindlewood-sound-output-")
    try:
        capture = os.path.join(work, "output.raw")
        # In a sanitizer build the offscreen video driver's graphics libraries leave allocations
        # behind that the leak checker cannot even name (they are unloaded by then); the headless
        # runs check the game's own memory, this one checks its sound.
        sanitizer = os.environ.get("ASAN_OPTIONS", "")
        game = StoryGame(args.game, story_route(), headless=False,
                         env={"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "disk",
                              "SDL_DISKAUDIOFILE": capture,
                              "ASAN_OPTIONS": ":".join(filter(None, [sanitizer,
                                                                     "detect_leaks=0"]))})
        first_minute(game)
        check(game.last_time >= MINUTE, "the day ended before its first minute")
        game.sounds()
        check(any(s.get("file") == "sounds/bg.mp3" for s in game.all_sounds), "the music played")
        game.close()
        with open(capture, "rb") as f:
            samples = array.array("h", f.read())
        seconds = len(samples) / 2 / 22050
        check(seconds >= MINUTE * 0.9, "only %.1f s of sound were written" % seconds)
        loudest = max(abs(v) for v in samples)
        at_full_scale = sum(1 for v in samples if v >= FULL_SCALE or v <= -FULL_SCALE)
        check(loudest > 1000, "the output is silent (loudest sample %d)" % loudest)
        check(at_full_scale == 0, "%d samples at full scale; the loudest %.1f dBFS"
              % (at_full_scale, 20 * math.log10(loudest / 32768)))
        print("%.1f s of sound, loudest sample %.1f dBFS"
              % (seconds, 20 * math.log10(loudest / 32768)))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(test)
