"""The make-up level played as a person plays it: from the level map to the girl's face close up,
through lipsticks, eyes, eye shadow with blush and stickers picked on several pages of the grid,
to the next button, which leads to the hair-styling level."""

from game_driver import Game, check, main
from player import FRAME, Player, open_level_from_map

FACE = "Girl/Main/BodyCenter/FaceBone/"
PARTS = {1: FACE + "lip1", 2: FACE + "lenBone/len", 3: FACE + "MakeUpItem3",
         4: FACE + "MakeUpItem4"}


def folder(category):
    return "MakeUp/AppledItem%d/" % category


def grid_item(player, category, n):
    """The centre of the item shown in the grid, found by its small picture."""
    grid = player.node("grid")
    small = folder(category) + "Small/%d.png" % n
    for item in grid["children"]:
        if item.get("image") == small and item["visible"]:
            x, y, w, h = item["box"]
            return x + w / 2.0, y + h / 2.0
    check(False, "item %d of category %d is not in the open grid" % (n, category))


def open_category(player, category):
    player.tap("btn%d" % category)
    player.game.wait(0.3)
    check(player.visible("grid"), "category %d opens the grid" % category)


def turn_page(player, button, times=1):
    for _ in range(times):
        player.tap(button)
        player.game.wait(FRAME)


def choose(player, category, n):
    """Taps the item in the open grid and waits for it to land on her face."""
    player.tap_at(*grid_item(player, category, n))
    player.game.wait(0.2)
    check(not player.visible("grid"), "choosing an item closes the grid")
    player.game.wait(0.8)
    shown = player.image(PARTS[category])
    check(shown == folder(category) + "%d.png" % n,
          "item %d of category %d is on her face (shows %s)" % (n, category, shown))


def play_level(player):
    """From the level's first frame to the hair-styling level."""
    game = player.game
    player.begin_level("GamePlaySceneMakeUp")

    # The intro: her face close up. The category buttons are not ready yet.
    game.wait(3.5)
    player.shot("close-up")
    bare = {c: player.image(p) for c, p in PARTS.items()}
    for layer in ("lip1", "MakeUpItem3", "MakeUpItem4"):
        check(not player.visible(layer), "%s is bare until made up" % layer)
    # The buttons have come in but do not answer yet: a tap on the lipstick button where it is
    # (the banner squeezes the level by now) does nothing.
    game.wait(2)
    x, y, w, h = player.node("btn1")["box"]
    check(player.visible("btn1") and 0 <= x and x + w <= 960 and 0 <= y and y + h <= 640,
          "the lipstick button is on the screen: %s" % [x, y, w, h])
    player.tap_at(x + w / 2.0, y + h / 2.0)
    game.wait(0.5)
    check(not player.visible("grid"), "the lipstick button does nothing before the intro ends")
    game.wait(2)
    player.shot("categories")

    # Lipsticks: one on the first page, then one two pages on.
    open_category(player, 1)
    player.shot("lipstick-grid")
    choose(player, 1, 2)
    check(player.heard("sounds/MakeUp/1.mp3"), "the lipstick lands with its sound")
    open_category(player, 1)
    turn_page(player, "girdbtn1", 2)
    choose(player, 1, 9)
    player.shot("lipstick")

    # Eyes: the grid opens on the page it was left on; one there, one from the last page.
    open_category(player, 2)
    choose(player, 2, 7)
    open_category(player, 2)
    turn_page(player, "girdbtn2", 3)  # back from page 2 to page 3 of 0..3, wrapping round
    choose(player, 2, 11)
    check(player.heard("sounds/MakeUp/2.mp3"), "the eyes land with their sound")
    rest = player.node("len")["box"]
    game.send("down 20 600")
    game.wait(FRAME)
    looking = player.node("len")["box"]
    check(looking[0] < rest[0] and looking[1] > rest[1], "the new eyes look at the finger")
    player.shot("new-eyes-looking")
    game.send("up 20 600")
    game.wait(FRAME)
    check(player.node("len")["box"] == rest, "the eyes come back when the finger lifts")

    # Eye shadow and blush, then stickers: each on two pages.
    for category, first, second, turns in ((3, 12, 1, 1), (4, 2, 9, 2)):
        open_category(player, category)
        choose(player, category, first)
        open_category(player, category)
        turn_page(player, "girdbtn1", turns)
        choose(player, category, second)
        check(player.heard("sounds/MakeUp/%d.mp3" % category),
              "category %d lands with its sound" % category)
    game.wait(1.5)  # the burst of the last choice has faded
    player.shot("made-up")
    for category, part in PARTS.items():
        check(player.image(part) != bare[category], "part %d is made up" % category)

    # A part can be changed again: a new lipstick over the last.
    open_category(player, 1)
    choose(player, 1, 8)
    game.wait(1.5)
    player.shot("new-lipstick")

    player.leave_by_next("GamePlaySceneHairStyling")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn5")
    play_level(Player(game, args.shots, "makeup"))
    game.close()


if __name__ == "__main__":
    main(test)
