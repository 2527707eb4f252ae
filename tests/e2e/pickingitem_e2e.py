"""The shopping level played as a person plays it: from the level map through the cash machine
(the bank card into the slot, the cash taken) and the ten shop items dragged into the box, one
after another as the boy and the girl ask for them, to the level-complete board, whose next button
leads to the first-date level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

CARD = "@AtmBg/Item1"
CASH = "@AtmBg/Item2"
ITEMS = 10


def box_of(game, path):
    return game.tree(path)["box"]


def centre_of(game, path):
    x, y, w, h = box_of(game, path)
    return x + w / 2.0, y + h / 2.0


def on_screen(game, path):
    """Whether a node's box lies (at least half) inside the screen."""
    x, y, w, h = box_of(game, path)
    return game.tree(path)["visible"] and 0 <= x + w / 2.0 <= 960


def drag_between(game, start, end, moves=20):
    game.send("drag %g %g %g %g %d" % (start[0], start[1], end[0], end[1], moves))


def near(a, b, tolerance=2.0):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance


def listen_afresh(player):
    """Forgets the sounds heard so far, so that the next check hears only what follows."""
    player.sounds = []
    player.game.sounds()


def item(n):
    return "@PickingItem/Item%d" % n


def play_level(player):
    """From the level's first frame to the first-date level."""
    game = player.game
    player.begin_level("GamePlayScenePickingItem")

    # The intro: the girl walks up to the cash machine. Her card cannot be taken before.
    game.wait(4)
    card_home = centre_of(game, CARD)
    drag_between(game, card_home, centre_of(game, "@HandPointer"))
    game.wait(0.2)
    check(not player.heard("sounds/card-insert.mp3"), "the card went in during the intro")
    check(near(centre_of(game, CARD), card_home), "the card moved during the intro")
    game.wait(0.5)
    player.shot("girl-coming")
    game.wait(1.4)
    check(player.heard("sounds/put-atm-card.mp3"), "the machine asks for the card")

    # The card let go short of the slot flies back to the purse.
    drag_between(game, card_home, (card_home[0] + 220, card_home[1] - 40))
    game.wait(0.5)
    check(near(centre_of(game, CARD), card_home), "a card let go away from the slot flies back")
    check(not player.heard("sounds/card-insert.mp3"), "the card went in away from the slot")

    # Into the slot: the machine works and the notes come out.
    player.shot("card-ready")
    drag_between(game, card_home, centre_of(game, "@HandPointer"))
    check(player.heard("sounds/card-insert.mp3"), "the card goes into the slot")
    check(not game.tree(CARD)["visible"], "the card is in the machine")
    game.wait(2)
    player.shot("machine-working")
    game.wait(4.6)
    check(player.heard("sounds/cash-coming-sound.mp3"), "the notes are heard coming")
    check(game.tree(CASH)["visible"], "the cash hangs out of the machine")
    check(game.tree(CARD)["visible"], "the card is back in the purse")
    player.shot("cash")

    # The cash taken: she walks off, the shop comes in and the boy asks for the first item.
    home_before = centre_of(game, "@levelHome")
    game.send("tap %g %g" % centre_of(game, CASH))
    game.wait(1)
    player.shot("taking-cash")
    game.wait(4.5)
    player.shot("shop")
    home_after = centre_of(game, "@levelHome")
    check(home_after[1] > home_before[1] + 300, "the home button moves up after the cash")
    game.wait(1.5)
    check(on_screen(game, "@GirlPopUpBg/Ch1"), "the boy asks for the first item")
    player.shot("boy-asks")
    game.wait(1.6)
    check(not player.heard("congratulation.mp3"), "the board came after the cash")

    # An item dropped on the table, not in the box, does not count and flies back.
    first_home = centre_of(game, item(1))
    drag_between(game, first_home, (first_home[0] + 240, first_home[1] + 20))
    game.wait(0.5)
    check(not player.heard("sounds/packitemsbag.mp3"), "an item dropped outside the box counted")
    check(game.tree(item(1))["visible"], "an item dropped outside the box vanished")
    check(near(centre_of(game, item(1)), first_home, 6), "an item dropped outside flies back")

    # The ten items into the box, each as it is asked for; the hint hand shows the box.
    for n in range(1, ITEMS + 1):
        listen_afresh(player)
        start, box = centre_of(game, item(n)), centre_of(game, "@Box")
        if n == 1:
            on_the_way = (start[0] + (box[0] - start[0]) / 3.0, start[1] + 80)
            game.send("down %g %g" % start)
            player.move(*on_the_way)
            check(player.visible("HandPointer"), "the hint hand shows the box")
            player.shot("carrying-the-apple")
            player.move(*box)
            game.send("up %g %g" % box)
        else:
            drag_between(game, start, box)
        check(player.heard("sounds/packitemsbag.mp3"), "item %d goes into the box" % n)
        check(not game.tree(item(n))["visible"], "item %d left the table" % n)
        if n == ITEMS:
            break
        game.wait(2.8)
        asker = "@GirlPopUpBg/Ch2" if n >= 5 else "@GirlPopUpBg/Ch1"
        other = "@GirlPopUpBg/Ch1" if n >= 5 else "@GirlPopUpBg/Ch2"
        check(on_screen(game, asker), "the right one asks after item %d" % n)
        check(not on_screen(game, other), "only one asks after item %d" % n)
        # The girl takes a moment longer than the boy before her bubble comes.
        game.wait(0.2 if n <= 5 else 0.5)
        if n in (1, 5, 9):
            player.shot("asks-after-item-%d" % n)
        game.wait(1.2)
        check(not player.heard("congratulation.mp3"), "the board came after item %d" % n)

    game.wait(2.2)
    player.shot("filled-box")
    check(not player.heard("congratulation.mp3"), "the board came before the last item settled")
    game.wait(1.8)
    check(player.heard("congratulation.mp3"), "the level-complete board comes after item 10")
    player.shot("level-complete")

    # The board's next button leads to the first date.
    player.leave_by_board_next("GamePlaySceneFirstDate")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn9")
    play_level(Player(game, args.shots, "pickingitem"))
    game.close()


if __name__ == "__main__":
    main(test)
