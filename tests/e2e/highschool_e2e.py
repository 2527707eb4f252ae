"""The high-school level played as a person plays it: from the level map through the story under
the tree, packing the school bag item by item and the two phone calls to the level-complete
board, whose next button leads to the face-spa level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

STORY_SECONDS = 32
DROP_FOLLOW_UP = 1.4


def play_level(player):
    """From the level's first frame to the face-spa level."""
    game = player.game
    player.begin_level("GamePlaySceneHighSchool")

    # She reads under the tree; the book only opens once the hint hand shows it.
    game.wait(2)
    player.tap("Item8")
    game.wait(1.5)
    check(not player.heard("sounds/stroy1.mp3"), "the story started before the book was ready")
    game.wait(2)
    check(player.visible("HandPointer"), "the hint hand shows the book")
    player.shot("reading")

    # The story: two pages, then the boy comes and they talk.
    player.tap("Item8")
    game.wait(4)
    check(player.heard("sounds/stroy1.mp3"), "the first page is read out")
    player.shot("story-page-1")
    game.wait(8)
    check(player.heard("sounds/stroy2.mp3"), "the second page is read out")
    player.shot("story-page-2")
    game.wait(8.5)
    check(player.heard("sounds/Pop1.mp3"), "the boy speaks")
    player.shot("boy-speaks")
    game.wait(5)
    check(player.heard("sounds/Pop2.mp3"), "the girl answers")
    player.shot("girl-answers")
    game.wait(STORY_SECONDS - (4 + 8 + 8.5 + 5) + 0.2)

    # Packing: an item let go on the grass goes back and counts for nothing.
    hx, hy = player.centre("Item1")
    game.send("drag %g %g %g %g 12" % (hx, hy, 430, 200))
    check(player.heard("sounds/touch-on-pieces.mp3"), "the pencil case is picked up")
    game.wait(0.5)
    x, y = player.centre("Item1")
    check(abs(x - hx) < 1 and abs(y - hy) < 1, "the pencil case flew back where it lay")
    check(not player.heard("sounds/items-put-in-bag.mp3"), "nothing went into the bag")
    for k in range(1, 9):
        player.drag("Item%d" % k, "Bag", 16)
        game.wait(DROP_FOLLOW_UP)
        check(not player.visible("Item%d" % k), "item %d is in the bag" % k)
        if k == 4:
            player.shot("packing")
    check(player.heard("sounds/bgDrop2.mp3"), "the last item chimes")
    game.wait(0.5)
    player.shot("bag-packed")

    # The phone: two calls, each answered with a tap.
    game.wait(1.5)
    check(player.visible("HandPointer"), "the hint hand shows the ringing phone")
    player.shot("phone-ringing")
    player.tap("Mobile")
    game.wait(1.5)
    check(player.heard("sounds/while-call.mp3"), "the girl talks on the phone")
    player.shot("first-call")
    game.wait(2.7)
    check(player.visible("HandPointer"), "the phone rings again")
    player.tap("Mobile")
    game.wait(1)
    player.shot("second-call")
    game.wait(3)
    player.shot("stars")
    game.wait(5)
    check(player.heard("congratulation.mp3"), "the level-complete board comes in")
    player.shot("level-complete")

    player.leave_by_board_next("GamePlaySceneFaceSpa")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn3")
    play_level(Player(game, args.shots, "highschool"))
    game.close()


if __name__ == "__main__":
    main(test)
