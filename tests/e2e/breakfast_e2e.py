"""The breakfast level played as a person plays it: from the level map through waking the girl,
brushing her teeth, washing her hands and making breakfast to the level-complete board, whose next
button leads to the dress-up level."""

import os

from game_driver import Game, check, find_node, main


class Player:
    """Looks things up in the running scene and touches them, as a finger would."""

    def __init__(self, game, shots):
        self.game = game
        self.shots = shots
        self.count = 0
        self.sounds = []

    def shot(self, name):
        if self.shots:
            self.count += 1
            self.game.send("shot " + os.path.join(self.shots, "breakfast-%02d-%s.png"
                                                  % (self.count, name)))

    def centre(self, name):
        """The centre of a node's box on the screen (design points)."""
        found = find_node(self.game.tree(), name)
        check(found is not None, "no node %s on the screen" % name)
        x, y, w, h = found["box"]
        return x + w / 2.0, y + h / 2.0

    def last_board_button(self, name):
        """The centre of a button of the board drawn last (the star burst's board, built first,
        stays out of sight)."""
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

    def visible(self, name):
        found = find_node(self.game.tree(), name)
        return found is not None and found["visible"]

    def tap(self, name):
        self.game.send("tap @" + name)

    def rub(self, grab, target, moves, stop_after=None):
        """Grabs a prop, brings it to the target and rubs it back and forth there."""
        gx, gy = self.centre(grab)
        tx, ty = self.centre(target)
        self.game.send("down %g %g" % (gx, gy))
        self.game.send("wait 0.0334")
        for i in range(1, 11):  # on the way over
            self.move(gx + (tx - gx) * i / 10.0, gy + (ty - gy) * i / 10.0)
        for i in range(moves):
            dx = (-14, -5, 6, 14, 5, -6)[i % 6]
            dy = (-3, 4, -4, 3, -2, 2)[i % 6]
            self.move(tx + dx, ty + dy)
            if stop_after is not None and i + 1 == stop_after:
                return
        self.game.send("up %g %g" % (tx, ty))

    def heard(self, file):
        """Whether the effect has been played since the level began."""
        self.sounds += self.game.sounds()
        return any(s["kind"] == "effect" and s["file"] == file for s in self.sounds)

    def move(self, x, y):
        """One move of the finger, one frame after the last."""
        self.game.send("move %g %g" % (x, y))
        self.game.send("wait 0.0334")


def test(args):
    game = Game(args.game)
    player = Player(game, args.shots)

    # To the level map and its first level.
    game.wait(7.5)
    game.expect_scene("MainMenu")
    player.tap("Play")
    game.wait(3)
    game.expect_scene("GamePlaySceneSelection")
    player.tap("btn1")
    game.wait(1)
    game.expect_scene("GamePlaySceneBreakFast")
    player.sounds = []
    game.sounds()

    # The intro: the board, then the morning. A tap on the girl before she is awake does nothing.
    game.wait(6.5)
    player.shot("intro-board")
    player.tap("girl")
    game.wait(12.5)
    check(not player.heard("sounds/when-girl-wake-up.mp3"), "the girl woke up during the intro")
    check(player.visible("HandPointer"), "the hint hand shows the girl once she is awake")
    player.shot("girl-waking")

    # Waking her: she jumps out of bed and goes to the bathroom mirror.
    player.tap("girl")
    game.wait(0.9)
    check(player.heard("sounds/when-girl-wake-up.mp3"), "tapping the awake girl wakes her")
    player.shot("girl-getting-up")
    game.wait(4)
    player.shot("bathroom")

    # Brushing: 200 strokes on her open mouth. Halfway the foam is there.
    player.rub("brushaBack", "OpenLip", 110, stop_after=100)
    game.wait(0.1)
    check(player.visible("BurshBubble"), "foam round her mouth while brushing")
    player.shot("brushing")
    lx, ly = player.centre("OpenLip")
    for i in range(110):
        player.move(lx + (-14, 0, 14, 0)[i % 4], ly + (0, -3, 0, 3)[i % 4])
    game.send("up %g %g" % (lx, ly))
    check(player.heard("sounds/teeth-brush.mp3"), "the brush is heard on her teeth")
    game.wait(3)
    player.shot("gargling")
    game.wait(3.5)
    check(player.heard("sounds/hand-wash.mp3"), "the hand washing begins after brushing")

    # Washing hands: the soap rubbed over her hands until the foam is full.
    player.rub("Soap", "Jhug", 120)
    game.wait(0.1)
    player.shot("washing")
    player.rub("Soap", "Jhug", 130)
    game.wait(2.5)
    check(player.visible("HandPointer"), "the hint hand shows the tap once the foam is full")
    player.shot("foam-full")
    player.tap("Nal")
    game.wait(2)
    player.shot("rinsing")
    game.wait(9)
    player.shot("kitchen")

    # Making breakfast, item by item.
    steps = (("Item1", 2.0, "pouring-milk", 4.2), ("Item2", 2.0, "pouring-sugar", 4.2),
             ("Item3", 0.8, "cracking-egg", 2.2), ("Item4", 1.5, "mixing", 5.5),
             ("Bowal", 0.8, "bowl-into-oven", 1.8), ("Door", 1.5, "baking", 5.8))
    for name, look, shot, rest in steps:
        player.tap(name)
        game.wait(look)
        player.shot(shot)
        game.wait(rest)
    check(player.heard("sounds/milk-pour.mp3"), "milk poured")
    check(player.heard("sounds/MICROWAVERUN.mp3"), "the oven ran")
    player.shot("juice")
    player.tap("Item5")
    game.wait(1.5)
    player.shot("drinking")
    game.wait(4)
    player.shot("stars")
    game.wait(3.5)
    check(player.heard("congratulation.mp3"), "the level-complete board comes in")
    player.shot("level-complete")

    # The board's next button leads to the dress-up level.
    game.send("tap %g %g" % player.last_board_button("next"))
    game.wait(1.5)
    game.expect_scene("GamePlaySceneDressUp")
    game.close()


if __name__ == "__main__":
    main(test)
