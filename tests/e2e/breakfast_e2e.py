"""The breakfast level played as a person plays it: from the level map through waking the girl,
brushing her teeth, washing her hands and making breakfast to the level-complete board, whose next
button leads to the dress-up level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map


def play_level(player):
    """From the level's first frame to the dress-up level."""
    game = player.game
    player.begin_level("GamePlaySceneBreakFast")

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
    player.leave_by_board_next("GamePlaySceneDressUp")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn1")
    play_level(Player(game, args.shots, "breakfast"))
    game.close()


if __name__ == "__main__":
    main(test)
