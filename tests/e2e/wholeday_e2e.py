"""The whole day in one run: from start-up through the splash, the main menu and the map into the
breakfast level, then all ten levels in story order, each played by its own end-to-end script,
to the photo scene and home to the main menu.

Every change of scene is watched: each must be the next one of the story and come from the
control that leads there (a timer for the splash, the level's next button, the level-complete
board's next button, the camera), so a level that hands over early or by the wrong way fails the
run at once."""

import importlib
import os

from game_driver import Game, GameFailed, check, find_node, main
from player import Player, close_privacy_panel

# The ten levels in story order: their end-to-end script, their name, their scene and the control
# that leads on to the next scene ("next" is the level-complete board's button).
LEVELS = (
    ("breakfast_e2e", "Breakfast", "GamePlaySceneBreakFast", "next"),
    ("dressup_e2e", "Dress-up", "GamePlaySceneDressUp", "levelNext"),
    ("highschool_e2e", "High school", "GamePlaySceneHighSchool", "next"),
    ("facespa_e2e", "Face spa", "GamePlaySceneFaceSpa", "next"),
    ("makeup_e2e", "Make-up", "GamePlaySceneMakeUp", "levelNext"),
    ("hairstyling_e2e", "Hair styling", "GamePlaySceneHairStyling", "levelNext"),
    ("classroom_e2e", "Classroom", "GamePlaySceneClassRoom", "next"),
    ("carwashing_e2e", "Car washing", "GamePlaySceneCarWashing", "levelNext"),
    ("pickingitem_e2e", "Picking items", "GamePlayScenePickingItem", "next"),
    ("firstdate_e2e", "First date", "GamePlaySceneFirstDate", "levelCamera"),
)


def story_route():
    """Every scene change of the day in order: (from, to, the control tapped; None for a timer)."""
    route = [("Policy", "Splash", None), ("Splash", "MainMenu", None),
             ("MainMenu", "GamePlaySceneSelection", "Play"),
             ("GamePlaySceneSelection", LEVELS[0][2], "btn1")]
    for (_, _, scene, leave), following in zip(LEVELS, LEVELS[1:]):
        route.append((scene, following[2], leave))
    route.append((LEVELS[-1][2], "GamePlaySceneSnapShot", LEVELS[-1][3]))
    route.append(("GamePlaySceneSnapShot", "MainMenu", "snapShotHome"))
    return route


def names_at(node, x, y):
    """The names of the shown nodes under a finger at the point (the board's button lies under
    its dimming shade in the tree, so every one is kept)."""
    if not node.get("visible", True):
        return set()
    found = set()
    for child in node.get("children", []):
        found |= names_at(child, x, y)
    bx, by, bw, bh = node["box"]
    if node.get("name") and bw > 0 and bh > 0 and bx <= x <= bx + bw and by <= y <= by + bh:
        found.add(node["name"])
    return found


class StoryGame(Game):
    """A run that looks at the scene after every command that lets time pass or touches, keeps
    every sound asked for and every screenshot taken, and checks each scene change against the
    story as it happens."""

    ADVANCING = ("wait", "tap", "drag", "down", "move", "up", "key", "java")

    def __init__(self, game, route, **kwargs):
        super().__init__(game, **kwargs)
        self.route = list(route)
        self.changes = []  # (from, to, control, game time)
        self.all_sounds = []
        self.shots = []  # (file, game time) of each screenshot, in the order taken
        self.current = None
        self.last_time = 0.0  # the game time at the last look
        self.touched = None  # names under the finger last put down since the scene came in

    def sounds(self):
        taken = super().sounds()
        self.all_sounds += taken
        return taken

    def send(self, line):
        words = line.split()
        command = words[0] if words else ""
        if command in ("tap", "down", "drag"):
            self.touched = self.target_of(words[1:])
        super().send(line)
        if command == "shot":
            self.shots.append((line[len("shot "):].strip(), self.last_time))
        if command in self.ADVANCING:
            self.watch()

    def target_of(self, words):
        if words[0].startswith("@"):
            return {words[0][1:].split("/")[-1]}
        return names_at(self.tree(), float(words[0]), float(words[1]))

    def watch(self):
        seen = self.scene()
        self.last_time = seen["time"]
        if seen["scene"] == self.current:
            return
        if self.current is not None:
            step = len(self.changes)
            expected = self.route[step] if step < len(self.route) else None
            if not self.as_told(expected, seen["scene"]):
                by = sorted(self.touched) if self.touched else "a timer"
                raise GameFailed("scene change %d at %.2f s was %s -> %s by %s; the story goes %s"
                                 % (step + 1, seen["time"], self.current, seen["scene"], by,
                                    "%s -> %s by %s" % expected if expected else "no further"))
            self.changes.append(expected + (seen["time"],))
        self.current, self.touched = seen["scene"], None

    def as_told(self, expected, scene):
        """Whether the change to `scene` is the story's next: the right scenes, led to by a timer
        when the story says so (nothing touched), else by a touch on the control it names."""
        if not expected or expected[:2] != (self.current, scene):
            return False
        if expected[2] is None:
            return self.touched is None
        return expected[2] in (self.touched or ())


def play_day(game, shots, on_level=None):
    """Start-up to the main menu after the photo; `on_level(n, name)` hears each level begin."""
    menus = Player(game, shots, "day")
    game.wait(0.1)
    game.expect_scene("Policy")
    game.wait(1.5)
    game.expect_scene("Splash")
    game.wait(2)  # the maker's logo has come in
    menus.shot("splash")
    game.wait(4.5)
    game.expect_scene("MainMenu")
    game.wait(2)
    close_privacy_panel(menus)
    menus.shot("main-menu")
    menus.tap("Play")
    game.wait(3)
    game.expect_scene("GamePlaySceneSelection")
    menus.shot("map")
    menus.tap("btn1")
    game.wait(1)

    for number, (module, name, scene, _) in enumerate(LEVELS, 1):
        check(game.current == scene, "level %d, %s, was to begin; running %s"
              % (number, name, game.current))
        if on_level:
            on_level(number, name)
        try:
            script = importlib.import_module(module)
        except ModuleNotFoundError as missing:
            raise GameFailed("level %d, %s, has no end-to-end script: %s" % (number, name, missing))
        script.play_level(Player(game, shots, module[:-len("_e2e")]))

    game.wait(2.5)
    close_privacy_panel(menus)
    menus.shot("home-again")
    check(game.current == "MainMenu", "the day ends on the main menu, not %s" % game.current)
    missing = game.route[len(game.changes):]
    check(not missing, "the story stopped before %s" % (missing[:1],))


def missing_name_lines():
    """The parts of the log lines that say something looked for by name was not found."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "support", "missing-name-log-lines.txt")) as listed:
        return [line.rstrip("\n") for line in listed if line.strip() and not line.startswith("#")]


def test(args):
    game = StoryGame(args.game, story_route())
    play_day(game, args.shots)
    # Every level's script has run to its end: each name it played or looked up was found.
    parts = missing_name_lines()
    missing = [line for line in game.log() if any(part in line for part in parts)]
    check(not missing, "names not found during the day: %s" % missing)
    game.close()  # fails unless the run ends with exit status 0


if __name__ == "__main__":
    main(test)
