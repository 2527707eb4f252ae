"""The car-washing level played as a person plays it: from the level map through pumping up the
flat tyre, brushing, showering, rubbing both dirty spots away with the shiner, petrol and the
shine spray, then decorating the car from both pages of the grid, and on by the next button to the
picking-item level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

DECORATIONS = "CarWashingDressUp/AppledItem%d/"


def find_image(tree, image):
    """The first shown node that carries the picture, depth first."""
    if tree.get("image") == image and tree.get("visible"):
        return tree
    for child in tree.get("children", []):
        found = find_image(child, image)
        if found:
            return found
    return None


def opacity(player, name):
    return player.node(name)["opacity"]


def use_item(player, item, look, shot, rest):
    """Taps a car-care item, looks at it working and waits until the next one is ready."""
    player.tap(item)
    player.game.wait(look)
    player.shot(shot)
    player.game.wait(rest)


def decorate(player, tab, n, pages_on=0):
    """Opens a category with its tab, turns pages and picks the n-th decoration, which flies
    onto the car."""
    game = player.game
    player.tap(tab)
    game.wait(0.2)
    check(player.visible("grid"), "the tab %s opens the grid" % tab)
    for _ in range(pages_on):
        player.tap("girdbtn1")
        game.wait(0.2)
    category = int(tab[-1])
    small = find_image(game.tree(), DECORATIONS % category + "Small/%d.png" % n)
    check(small is not None, "decoration %d of category %d is on the shown page" % (n, category))
    x, y, w, h = small["box"]
    player.tap_at(x + w / 2.0, y + h / 2.0)
    game.wait(1)
    check(not player.visible("grid"), "choosing a decoration closes the grid")
    target = "DressUpItem%d" % category
    check(player.visible(target), "%s shows on the car" % target)
    shown = player.image(target)
    check(shown == DECORATIONS % category + "%d.png" % n,
          "%s shows %s, not decoration %d" % (target, shown, n))


def play_level(player):
    """From the level's first frame to the picking-item level."""
    game = player.game
    player.begin_level("GamePlaySceneCarWashing")

    # The intro board; the items are not ready yet.
    game.wait(7)
    player.shot("intro-board")
    player.tap("Item1")
    game.wait(11.5)
    check(not player.heard("sounds/gas-pump.mp3"), "the air pump worked during the intro")
    check(player.heard("sounds/fill-air-in-tire.mp3"), "the items are called in after the intro")
    player.shot("dirty-car")

    # Tapped items, one after another: the pump, the brush, the shower.
    use_item(player, "Item1", 1.5, "pumping-tyre", 3)
    check(player.heard("sounds/gas-pump.mp3"), "the pump is heard")
    check(not player.visible("Item1"), "the pump has left the tray")
    use_item(player, "Item2", 2.5, "brushing", 4)
    check(player.heard("sounds/when-2nd-bruhsh-done.mp3"), "the brushing ends")
    use_item(player, "Item3", 2.5, "showering", 3.8)
    check(player.heard("sounds/carshowerrun.mp3"), "the shower is heard")

    # The shiner: let go half-way over the first spot, it flies home and the spot stays faded.
    check(opacity(player, "RemoveWorkingDust1") == 255, "the first spot is dirty")
    player.rub("Item4", "RemoveWorkingDust1", 100, stop_after=90)
    check(player.visible("Hand"), "the hint hand shows where to rub while the shiner is held")
    player.shot("shining")
    game.send("up %g %g" % player.centre("RemoveWorkingDust1"))
    game.wait(0.5)
    half = opacity(player, "RemoveWorkingDust1")
    check(100 < half < 255, "the first spot faded to %d" % half)
    # The way over brushes the second spot's edge; rubbing the first leaves it dirty.
    check(opacity(player, "RemoveWorkingDust2") > 240, "the second spot is still dirty")
    check(not player.visible("Hand"), "letting go hides the hint hand")

    # Both spots rubbed clean.
    player.rub("Item4", "RemoveWorkingDust1", 200)
    check(opacity(player, "RemoveWorkingDust1") == 0, "the first spot is clean")
    check(not player.heard("sounds/when-shiner-of-car-done.mp3"), "one clean spot is not enough")
    player.rub("Item4", "RemoveWorkingDust2", 250)
    check(opacity(player, "RemoveWorkingDust2") == 0, "the second spot is clean")
    check(player.heard("sounds/when-shiner-of-car-done.mp3"), "the shining is done")
    game.wait(1.5)
    player.shot("clean-car")

    # Petrol and the shine spray, then the decoration tabs come in with the horn.
    use_item(player, "Item5", 1.2, "petrol", 2.5)
    check(player.heard("sounds/when-petrol-filling.mp3"), "the tank is full")
    use_item(player, "Item6", 3, "shine-spray", 10.5)
    check(player.heard("sounds/CarHornSound.mp3"), "the horn calls the decorations in")
    check(player.visible("btn1") and player.visible("btn3"), "the decoration tabs are shown")
    player.shot("decorating")

    # Decorating on the first page and on the second.
    player.tap("btn1")
    game.wait(0.3)
    player.shot("grid-open")
    game.send("tap @girdbtn2")  # back to the last page, then on to the first
    game.send("tap @girdbtn1")
    game.wait(0.2)
    small = find_image(game.tree(), DECORATIONS % 1 + "Small/2.png")
    x, y, w, h = small["box"]
    player.tap_at(x + w / 2.0, y + h / 2.0)
    game.wait(1)
    check(player.image("DressUpItem1") == DECORATIONS % 1 + "2.png", "the star stickers are on")
    check(player.heard("cardecoration-apply.mp3"), "a decoration is heard landing")
    decorate(player, "btn2", 5, pages_on=1)
    decorate(player, "btn3", 6)  # the page is kept: the second page of loads
    check(player.visible("DressUpItem2"), "the rack carries the load")
    decorate(player, "btn1", 1, pages_on=1)  # a door sticker can be changed again
    player.shot("decorated-car")

    # No board: the next button leads on.
    check(not player.heard("congratulation.mp3"), "the level raises no level-complete board")
    player.leave_by_next("GamePlayScenePickingItem")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn8")
    play_level(Player(game, args.shots, "carwashing"))
    game.close()


if __name__ == "__main__":
    main(test)
