"""The face-spa level played as a person plays it: from the level map through the two masks, the
shower and towel after each, the lotion, the roller, the tweezers and the cucumber slices to the
level-complete board, whose next button leads to the make-up level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

FACE = "Girl/Main/BodyCenter/FaceBone/"


def layer_opacity(player, name):
    return player.game.tree("@" + FACE + name)["opacity"]


def play_level(player):
    """From the level's first frame to the make-up level."""
    game = player.game
    player.begin_level("GamePlaySceneFaceSpa")

    # The intro: the tools come onto the tray. A tool tapped before its turn does nothing.
    game.wait(7.5)
    player.shot("tools-ready")
    player.tap("Item2")
    game.wait(0.5)
    check(not player.heard("sounds/showerapply.mp3"), "the shower ran before its turn")
    check(player.visible("SpaItem1"), "her spots show before the spa")

    # The clay mask, brushed on until it covers her face.
    player.rub("Item1", "Dummy", 150, stop_after=140)
    game.wait(0.1)
    check(0 < layer_opacity(player, "SpaItem2") < 240, "the mask comes on stroke by stroke")
    player.shot("clay-mask-going-on")
    player.rub("Item1", "Dummy", 120)
    game.wait(0.5)
    check(layer_opacity(player, "SpaItem2") == 255, "the clay mask is on")
    check(player.heard("sounds/maksrub.mp3"), "the brush is heard on her face")
    game.wait(1)
    player.shot("clay-mask-on")

    # The shower rinses it off and leaves her face wet; the towel dries it.
    player.tap("Item2")
    game.wait(2.2)
    player.shot("shower")
    game.wait(2.5)
    check(player.heard("sounds/showerEnd.mp3"), "the shower finishes")
    check(layer_opacity(player, "SpaItem2") == 0, "the shower rinsed the mask off")
    check(layer_opacity(player, "SpaItem4") == 255, "her face is wet after the shower")
    player.rub("Item3", "Dummy", 120, stop_after=110)
    game.wait(0.1)
    player.shot("towel")
    player.rub("Item3", "Dummy", 140)
    game.wait(1)
    check(layer_opacity(player, "SpaItem4") == 0, "the towel dried her face")

    # The cream mask, the shower again and the towel again.
    player.rub("Item4", "Dummy", 260)
    game.wait(1)
    check(layer_opacity(player, "SpaItem3") == 255, "the cream mask is on")
    check(player.heard("sounds/2nd-mask-apply.mp3"), "the cream mask is heard")
    player.shot("cream-mask-on")
    player.tap("Item2")
    game.wait(4.6)
    check(layer_opacity(player, "SpaItem3") == 0, "the second shower rinsed the cream off")
    player.rub("Item3", "Dummy", 250)
    game.wait(5.5)
    player.shot("second-tools")

    # The lotion clears her spots; the roller; the tweezers pluck the stray brow hairs.
    player.tap("Item5")
    game.wait(1.5)
    player.shot("lotion")
    game.wait(2.5)
    check(not player.visible("SpaItem1") or layer_opacity(player, "SpaItem1") == 0,
          "the lotion cleared her spots")
    player.tap("Item6")
    game.wait(1.1)
    player.shot("roller")
    game.wait(3.0)
    check(player.visible("Hair1"), "the stray brow hairs are there before the tweezers")
    player.tap("Item7")
    game.wait(1.2)
    player.shot("tweezers")
    game.wait(2.4)
    hairs = ["Hair%d" % k for k in range(1, 9)]
    check(not any(player.visible(h) for h in hairs), "the tweezers plucked every stray hair")
    game.wait(0.8)
    check(player.heard("sounds/tuzor-use.mp3"), "the tweezers are done")
    player.shot("brows-plucked")

    # Cucumber slices on her eyes, then the stars and the board.
    player.tap("Item8")
    game.wait(1.5)
    check(player.visible("SpaItem5") and player.visible("SpaItem6"), "cucumber slices on her eyes")
    player.shot("cucumber")
    game.wait(2)
    check(not player.visible("SpaItem5"), "the slices come off for the celebration")
    player.shot("stars")
    game.wait(5)
    check(player.heard("congratulation.mp3"), "the level-complete board comes in")
    player.shot("level-complete")

    player.leave_by_board_next("GamePlaySceneMakeUp")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn4")
    play_level(Player(game, args.shots, "facespa"))
    game.close()


if __name__ == "__main__":
    main(test)
