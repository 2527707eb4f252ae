"""The hair-styling level played as a person plays it: from the level map through the wash
(shampoo, massage, shower, towel, dryer), the three hair colours, hairdos and decorations from the
item grid, then the next button to the classroom level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

HAIR = "Girl/Main/BodyCenter/FaceBone/HairBone/"
DRESS = HAIR + "HairDressItem1"
DECORATION = HAIR + "HairDressItem2"


def grid_items(player):
    """The grid's items the player can see: picture name -> centre on the screen."""
    shown = {}
    for item in player.game.tree("@grid").get("children", []):
        if item.get("visible") and item.get("image", "").find("/Small/") >= 0:
            x, y, w, h = item["box"]
            shown[item["image"]] = (x + w / 2.0, y + h / 2.0)
    return shown


def choose(player, small_picture):
    items = grid_items(player)
    check(small_picture in items, "%s is not in the open grid (%s)" % (small_picture,
                                                                       sorted(items)))
    player.tap_at(*items[small_picture])
    player.game.wait(1)


def play_level(player):
    """From the level's first frame to the classroom level."""
    game = player.game
    player.begin_level("GamePlaySceneHairStyling")

    # The intro; the shower tapped before its turn does nothing.
    game.wait(7.5)
    player.shot("tools-ready")
    player.tap("item2")
    game.wait(0.5)
    check(not player.heard("sounds/showerworking3.mp3"), "the shower ran before its turn")

    # Shampoo, then the hand massages it in until the foam is full.
    player.tap("item1")
    game.wait(2)
    player.shot("shampoo")
    game.wait(3.6)
    check(player.visible("HandMask"), "the massaging hand comes after the shampoo")
    player.rub("HandMask", "Dummy", 150, stop_after=140)
    game.wait(0.1)
    player.shot("massage")
    player.rub("HandMask", "Dummy", 120)
    game.wait(1.5)
    check(game.tree("@" + HAIR + "HairStylingItem1")["opacity"] == 255, "the foam is full")
    check(not player.visible("HandMask"), "the hand goes when the foam is full")

    # The shower rinses the foam out; the towel dries the hair; the dryer.
    player.tap("item2")
    game.wait(2.2)
    player.shot("shower")
    game.wait(2.4)
    check(player.heard("sounds/showerworking3.mp3"), "the shower ran")
    player.rub("item3", "Dummy", 120, stop_after=110)
    game.wait(0.1)
    player.shot("towel")
    player.rub("item3", "Dummy", 140)
    game.wait(1.5)
    check(game.tree("@" + HAIR + "HairStylingItem2")["opacity"] == 0, "the towel dried her hair")
    player.tap("item4")
    game.wait(2)
    player.shot("dryer")
    game.wait(7.5)
    check(player.heard("sounds/dryer-working-done.mp3"), "the dryer finished")
    player.shot("wash-done")

    # The three styles, each a hair colour on her head.
    for style in (1, 2, 3):
        player.tap("StyleBtn")
        game.wait(0.3)
        check(player.visible("StyleGrid"), "the style button opens the styles")
        if style == 1:
            player.shot("styles")
        player.tap("Style%d" % style)
        game.wait(0.5)
        check(player.heard("sounds/hair-style-change.mp3"), "the style change is heard")
        want = "HairStyling/HairStyleColour%d/1.png" % (style - 1)
        check(player.image(DRESS) == want, "style %d shows %s, not %s" % (style, want,
                                                                         player.image(DRESS)))
        check(not player.visible("HairFull"), "her own hair makes way for the style")
        player.shot("style-%d" % style)

    # Hairdos from the grid, in the picked colour (style 3's), thumbnails too.
    player.tap("btn1")
    game.wait(0.3)
    check(sorted(grid_items(player)) ==
          ["HairStyling/HairStyleColour2/Small/%d.png" % n for n in (1, 2, 3)],
          "the first page of hairdos")
    player.shot("grid-hairdos")
    choose(player, "HairStyling/HairStyleColour2/Small/2.png")
    check(player.image(DRESS) == "HairStyling/HairStyleColour2/2.png", "hairdo 2 in colour 2")
    player.shot("hairdo-2")
    player.tap("btn1")
    game.wait(0.2)
    player.tap("girdbtn1")
    game.wait(0.2)
    choose(player, "HairStyling/HairStyleColour2/Small/5.png")
    check(player.image(DRESS) == "HairStyling/HairStyleColour2/5.png", "hairdo 5 in colour 2")
    player.shot("hairdo-5")

    # A decoration from the second category.
    player.tap("btn2")
    game.wait(0.3)
    player.tap("girdbtn2")  # back to the first page of decorations
    game.wait(0.2)
    choose(player, "HairStyling/HairStyleColour3/Small/2.png")
    check(player.image(DECORATION) == "HairStyling/HairStyleColour3/2.png", "the big bow")
    check(player.visible("HairDressItem2"), "the decoration is on her hair")
    check(player.heard("sounds/hair-decoration2.mp3"), "the decoration is heard")
    game.wait(1)
    player.shot("decoration")

    player.leave_by_next("GamePlaySceneClassRoom")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn6")
    play_level(Player(game, args.shots, "hairstyling"))
    game.close()


if __name__ == "__main__":
    main(test)
