"""The classroom level played as a person plays it: from the level map through the colouring
book and its four spray cans, the two sums painted on the board, the paper plane folded and thrown
twice and the three fruits coloured, to the level-complete board, whose next button leads to the
car-washing level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

INTRO_SECONDS = 16
RUB_MOVES = 240  # a little more than it takes: the last moves find the brush already let go


def play_level(player):
    """From the level's first frame to the car-washing level."""
    game = player.game
    player.begin_level("GamePlaySceneClassRoom")

    # The intro board; the first book does not open before it has gone.
    game.wait(7)
    player.shot("intro-board")
    player.tap("book1")
    game.wait(INTRO_SECONDS - 7 + 0.2)
    check(not player.heard("sounds/selection.mp3"), "a book opened during the intro")
    check(player.visible("HandPointer"), "the hint hand shows the first book")
    player.shot("classroom")

    # The colouring book: four cans, one tap each, each sprays its colour of the rainbow.
    player.tap("book1")
    game.wait(3.1)
    for can, rest in ((1, 4.5), (2, 4.5), (3, 4.5), (4, 7)):
        player.tap("SPrayItem%d" % can)
        game.wait(2)
        if can == 2:
            check(player.heard("sounds/spray-sound.mp3"), "the can sprays")
            player.shot("spraying")
        game.wait(rest - 2 + 0.1)
    check(player.heard("sounds/when-spray-colours2.mp3"), "the last colour is on")

    # The sums: the second book goes up on the board; the brush paints each answer in.
    player.tap("book2")
    game.wait(4.1)
    check(player.heard("sounds/when-wall-picture-donw.mp3"), "the sums are on the board")
    player.rub("PaintBrush", "PaintCount1", 120, stop_after=120)
    player.shot("painting-first-answer")
    game.send("up %g %g" % player.centre("PaintCount1"))
    game.wait(0.7)
    check(not player.heard("sounds/mathmatics2.mp3"), "the first answer is only half painted")
    player.rub("PaintBrush", "PaintCount1", RUB_MOVES - 120)
    game.wait(1.4)
    check(player.heard("sounds/mathmatics2.mp3"), "the first answer is painted")
    check(player.heard("sounds/PencilSounds.mp3"), "the brush is heard on the board")
    player.rub("PaintBrush", "PaintCount3", RUB_MOVES)
    game.wait(1)
    check(player.heard("sounds/mathmatics1.mp3"), "the second answer is painted")
    player.shot("answers-painted")
    game.wait(1.9)

    # The paper plane: six folds, then it lands on the boy's desk.
    check(player.heard("sounds/make-paper-plane.mp3"), "the paper comes for folding")
    for step in range(1, 7):
        player.tap("Paper")
        game.wait(0.6)
        if step == 3:
            player.shot("folding")
    game.wait(2.5)
    check(player.heard("sounds/plane-pages-turn2.mp3"), "the paper was folded")
    player.shot("plane-on-desk")

    # Thrown twice to the girl.
    player.tap("SPrayItem5")
    game.wait(0.45)
    player.shot("plane-in-flight")
    game.wait(3.65)
    check(player.heard("sounds/when-mike-push-plane-to-sarena.mp3"), "the plane reached the girl")
    player.tap("SPrayItem5")
    game.wait(6.1)
    check(player.heard("sounds/colour-start.mp3"), "the fruits come for colouring")
    player.shot("fruits")

    # The fruits: each brush rubbed over its fruit until it has its colour.
    for fruit, done in ((1, "banana"), (2, "apple"), (3, "mango")):
        player.rub("Brush%d" % fruit, "DumFruit%d" % fruit, RUB_MOVES)
        game.wait(0.5)
        check(player.heard("sounds/colour-in-%s.mp3" % done), "the %s is coloured" % done)
        if fruit == 3:
            player.shot("fruits-coloured")
        game.wait(1.9)
    check(player.heard("sounds/maksrub.mp3"), "the brush is heard on the paper")
    game.wait(1)
    player.shot("stars")
    game.wait(5)
    check(player.heard("congratulation.mp3"), "the level-complete board comes in")
    player.shot("level-complete")

    player.leave_by_board_next("GamePlaySceneCarWashing")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn7")
    play_level(Player(game, args.shots, "classroom"))
    game.close()


if __name__ == "__main__":
    main(test)
