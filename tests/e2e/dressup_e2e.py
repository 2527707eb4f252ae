"""The dress-up level played as a person plays it: from the level map the girl tries on dresses,
shoes and a necklace from both pages of the grid, then the boy comes on stage for suits, glasses
and shoes, the girl comes back, and the next button leads to the high-school level."""

from game_driver import Game, check, main
from player import Player, open_level_from_map

GIRL = "ch2/Main/BodyCenter/"
BOY = "ch1/Main/BodyCenter/"
SUIT_SET = ("DressFull2", "LeftArmBone1/LeftArmCloth1", "LeftArmBone1/LeftArmBone2/LeftArmCloth2",
            "RightArmBone1/RightArmCloth1", "RightArmBone1/RightArmBone2/RightArmCloth2",
            "LegLeftBone1/legLeftDress1", "LegLeftBone1/LegLeftBone2/legLeftDress2",
            "LegRightBone1/legRightDress1", "LegRightBone1/LegRightBone2/legRightDress2")


def find_shown_picture(tree, image):
    """The box of the shown sprite that draws the picture (the grid's tiles have no names)."""
    if tree.get("image") == image and tree.get("visible"):
        return tree["box"]
    if not tree.get("visible", True):
        return None
    for c in tree.get("children", []):
        found = find_shown_picture(c, image)
        if found:
            return found
    return None


def choose(player, tab, folder, n, shot=None):
    """Opens the tab, pages to item n's page and taps its tile; waits for it to land."""
    game = player.game
    player.tap(tab)
    game.wait(0.3)
    check(player.visible("grid"), "%s opens the grid" % tab)
    tile = "%sSmall/%d.png" % (folder, n)
    for _ in range(2):  # at most one page over
        box = find_shown_picture(game.tree(), tile)
        if box:
            break
        player.tap("grid/girdbtn1")
        game.wait(0.2)
    check(box is not None, "tile %s on a page of the grid" % tile)
    if shot:
        player.shot(shot + "-grid")
    x, y, w, h = box
    player.tap_at(x + w / 2.0, y + h / 2.0)
    game.wait(0.35)
    if shot:
        player.shot(shot + "-flying")
    game.wait(0.8)
    check(player.heard("sounds/DressUp/%d.mp3" % (n - 1)), "item %d's sound" % n)
    check(not player.visible("grid"), "the grid closes after a choice")


def wearing(player, path):
    found = player.game.tree("@" + path)
    return found.get("image") if found.get("visible") else None


def expect_wearing(player, path, image):
    worn = wearing(player, path)
    check(worn == image, "%s shows %s, not %s" % (path, image, worn))


def dress_girl(player, n):
    choose(player, "btn1", "DressUp/AppledItem1/", n, "girl-dress%d" % n)
    expect_wearing(player, GIRL + "DressDownBone/DressDown2", "GrilDressUp/Dress%d/1.png" % n)
    expect_wearing(player, GIRL + "DressUpperBone/DressUpper2", "GrilDressUp/Dress%d/2.png" % n)
    check(wearing(player, GIRL + "DressUpperBone/DressUpper1") is None, "the old top is off")
    check(wearing(player, GIRL + "DressDownBone/DressDown1") is None, "the old skirt is off")


# Who wears shoes: the tab, the left shoe's folder and part, the right shoe's part and folder.
SHOES = {
    "girl": ("btn3", "DressUp/AppledItem3/", GIRL + "LegLeftBone1/LegLeftBone2/legLeftShoes",
             GIRL + "LegRightBone1/LegRightBone2/legRightShoes", "GrilDressUp/ShoesRight/"),
    "boy": ("btn6", "DressUp/AppledItem6/", BOY + "LegLeftBone1/LegLeftBone2/leftShoes",
            BOY + "LegRightBone1/LegRightBone2/RightShoes", "BoyDressUp/ShoesRight/"),
}


def put_on_shoes(player, who, n):
    tab, folder, left, right, right_folder = SHOES[who]
    choose(player, tab, folder, n)
    expect_wearing(player, left, "%s%d.png" % (folder, n))
    expect_wearing(player, right, "%s%d.png" % (right_folder, n))


def suit_boy(player, n):
    choose(player, "btn4", "DressUp/AppledItem4/", n, "boy-suit%d" % n)
    for k, part in enumerate(SUIT_SET, start=1):
        expect_wearing(player, BOY + part, "BoyDressUp/Dress%d/%d.png" % (n, k))
    check(wearing(player, BOY + "DressFull1") is None, "the old shirt is off")


def switch_to(player, button, on_stage, off_stage, shot):
    player.tap(button)
    game = player.game
    game.wait(1.0)
    player.shot(shot)
    game.wait(2.2)
    check(player.visible(on_stage), "%s brings %s on stage" % (button, on_stage))
    check(not player.visible(off_stage), "%s has left the stage" % off_stage)


def play_level(player):
    """From the level's first frame to the high-school level."""
    game = player.game
    player.begin_level("GamePlaySceneDressUp")

    # For the first 5 s the character buttons and the tabs sleep.
    game.wait(3.5)
    player.tap("girlbtn2")
    game.wait(0.3)
    check(player.visible("ch2") and not player.visible("ch1"), "the boy waits off stage")
    player.shot("start")
    game.wait(2.0)
    check(player.visible("btn1"), "the girl's tabs come in after 5 s")

    # The girl: a dress from each page, a necklace, shoes from page 2.
    dress_girl(player, 2)
    player.shot("girl-dress2")
    dress_girl(player, 5)
    player.shot("girl-dress5")
    choose(player, "btn2", "DressUp/AppledItem2/", 3)
    expect_wearing(player, GIRL + "DressUpperBone/Neckle", "DressUp/AppledItem2/3.png")
    put_on_shoes(player, "girl", 4)
    player.shot("girl-dressed")

    # The boy: two suits, glasses, shoes.
    switch_to(player, "girlbtn2", "ch1", "ch2", "boy-coming")
    check(player.visible("btn4") and not player.visible("btn1"), "the boy's tabs replace hers")
    suit_boy(player, 1)
    player.shot("boy-suit1")
    choose(player, "btn5", "DressUp/AppledItem5/", 2)
    expect_wearing(player, BOY + "FaceBone/Glasses", "DressUp/AppledItem5/2.png")
    put_on_shoes(player, "boy", 3)
    player.shot("boy-dressed1")
    suit_boy(player, 6)
    choose(player, "btn5", "DressUp/AppledItem5/", 4)
    put_on_shoes(player, "boy", 5)
    player.shot("boy-dressed2")

    # Back to the girl, who is still wearing what she chose.
    switch_to(player, "girlbtn1", "ch2", "ch1", "girl-coming")
    expect_wearing(player, GIRL + "DressDownBone/DressDown2", "GrilDressUp/Dress5/1.png")
    dress_girl(player, 6)
    put_on_shoes(player, "girl", 1)
    player.shot("girl-dressed2")

    player.leave_by_next("GamePlaySceneHighSchool")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn2")
    play_level(Player(game, args.shots, "dressup"))
    game.close()


if __name__ == "__main__":
    main(test)
