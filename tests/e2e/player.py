"""A finger on the headless game: looks things up in the running scene and touches them.

Each level's end-to-end script has a `play_level(player)` that starts when the level's scene has
just come in (from the map or from the level before) and ends when the level has handed over to
the next one, so that the scripts can also be chained into one whole day."""

import os

from game_driver import check, find_node

FRAME = 0.0334  # a little over one frame, so each command lands on a frame of its own


class Player:
    def __init__(self, game, shots, prefix="game"):
        self.game = game
        self.shots = shots
        self.prefix = prefix
        self.count = 0
        self.sounds = []

    def shot(self, name):
        """A numbered screenshot of the current frame (when screenshots are asked for)."""
        if self.shots:
            self.count += 1
            self.game.send("shot " + os.path.join(self.shots, "%s-%02d-%s.png"
                                                  % (self.prefix, self.count, name)))

    def node(self, name):
        found = find_node(self.game.tree(), name)
        check(found is not None, "no node %s on the screen" % name)
        return found

    def centre(self, name):
        """The centre of a node's box on the screen (design points)."""
        x, y, w, h = self.node(name)["box"]
        return x + w / 2.0, y + h / 2.0

    def visible(self, name):
        found = find_node(self.game.tree(), name)
        return found is not None and found["visible"]

    def image(self, path):
        """The picture a sprite shows, found by `@A/B/C` path."""
        return self.game.tree("@" + path).get("image")

    def last_board_button(self, name):
        """The centre of a button of the level-complete board drawn last (the star burst's board,
        built first, stays out of sight)."""
        boards = []

        def walk(n):
            if n.get("name") == "bg" and any(c.get("name") == name for c in n.get("children", [])):
                boards.append(n)
            for c in n.get("children", []):
                walk(c)

        walk(self.game.tree())
        check(boards, "no board with a %s button" % name)
        button = next(c for c in boards[-1]["children"] if c.get("name") == name)
        x, y, w, h = button["box"]
        return x + w / 2.0, y + h / 2.0

    def tap(self, name):
        self.game.send("tap @" + name)

    def tap_at(self, x, y):
        self.game.send("tap %g %g" % (x, y))

    def move(self, x, y):
        """One move of the finger, one frame after the last."""
        self.game.send("move %g %g" % (x, y))
        self.game.send("wait %g" % FRAME)

    def rub(self, grab, target, moves, stop_after=None):
        """Grabs a prop, brings it to the target and rubs it back and forth there; with
        `stop_after`, keeps the finger down after that many rubbing moves."""
        gx, gy = self.centre(grab)
        tx, ty = self.centre(target)
        self.game.send("down %g %g" % (gx, gy))
        self.game.send("wait %g" % FRAME)
        for i in range(1, 11):  # on the way over
            self.move(gx + (tx - gx) * i / 10.0, gy + (ty - gy) * i / 10.0)
        for i in range(moves):
            dx = (-14, -5, 6, 14, 5, -6)[i % 6]
            dy = (-3, 4, -4, 3, -2, 2)[i % 6]
            self.move(tx + dx, ty + dy)
            if stop_after is not None and i + 1 == stop_after:
                return
        self.game.send("up %g %g" % (tx, ty))

    def drag(self, grab, target, moves=20):
        """Picks a prop up and drops it on the target."""
        gx, gy = self.centre(grab)
        tx, ty = self.centre(target)
        self.game.send("drag %g %g %g %g %d" % (gx, gy, tx, ty, moves))

    def heard(self, file):
        """Whether the effect has been played since the level began."""
        self.sounds += self.game.sounds()
        return any(s["kind"] == "effect" and s["file"] == file for s in self.sounds)

    def begin_level(self, scene):
        """The level has just come in: checks it and starts listening afresh."""
        self.game.expect_scene(scene)
        self.sounds = []
        self.game.sounds()

    def leave_by_next(self, next_scene):
        """Takes the level's next button to the following level."""
        self.tap("levelNext")
        self.game.wait(1.5)
        self.game.expect_scene(next_scene)

    def leave_by_board_next(self, next_scene):
        """Takes the level-complete board's next button to the following level."""
        self.game.send("tap %g %g" % self.last_board_button("next"))
        self.game.wait(1.5)
        self.game.expect_scene(next_scene)


def close_privacy_panel(player):
    """The main menu greets the player with the privacy panel; she reads it and taps OK."""
    game = player.game
    if find_node(game.tree(), "modal") is None:
        return
    if game.tree("@modal")["box"][1] < 640:
        player.tap("modal/btnOk")
        game.wait(0.6)
    check(game.tree("@modal")["box"][1] >= 640, "OK takes the privacy panel away")


def open_level_from_map(game, button):
    """From start-up through the main menu (its privacy panel closed, as a player must) to the
    map, then the level's button."""
    game.wait(7.5)
    game.expect_scene("MainMenu")
    game.wait(2)  # the panel's buttons answer 2 s after the menu was built
    close_privacy_panel(Player(game, None))
    game.send("tap @Play")
    game.wait(3.5)  # the map's buttons answer 3 s after it was built
    game.expect_scene("GamePlaySceneSelection")
    game.send("tap @" + button)
    game.wait(1)
