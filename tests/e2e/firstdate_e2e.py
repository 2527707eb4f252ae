"""The first date played as a person plays it: from the level map through the juice and the
popcorn at the cinema's snack bar, the girl's two visits in the hall, the juice and the popcorn
during the film, to the photo taken with the camera button, and from the photo scene home to the
main menu."""

from game_driver import check, main, Game
from player import Player, open_level_from_map

PHOTO = "GalleryImageName.png"


def music_asked(player):
    """The background tracks asked for since the level began, in order."""
    player.heard("")  # gathers what has been played since the last look
    return [s["file"] for s in player.sounds if s["kind"] == "music"]


def play_level(player):
    """From the level's first frame to the main menu, after the photo scene's home button."""
    game = player.game
    player.begin_level("GamePlaySceneFirstDate")
    check(player.visible("levelCamera"), "the camera is there from the start")
    check(not player.visible("levelNext"), "the last level has no next button")

    # The snack bar: a tap on the counter before the juicer has come does nothing.
    game.wait(4)
    player.tap("DummyBtn1")
    check(not player.heard("sounds/pouring-liquid.mp3"), "juice before the juicer came")
    game.wait(3.5)
    check(player.visible("HandPointer"), "the hint hand shows the juicer")
    player.shot("juicer")
    player.tap("DummyBtn1")
    game.wait(2)
    check(player.heard("sounds/pouring-liquid.mp3"), "the juice pours")
    player.shot("juice-pouring")
    game.wait(6.2)
    check(player.visible("HandPointer"), "the hint hand shows the popcorn machine")
    player.tap("DummyBtn1")
    game.wait(2.5)
    check(player.heard("sounds/popcorn-filling-in-bowl.mp3"), "the popcorn pops")
    player.shot("popcorn-popping")

    # The hall: the film's music, a knock at the door.
    game.wait(7.7)
    check(player.heard("sounds/door-knock.mp3"), "someone knocks")
    check(music_asked(player) == ["sounds/during-animation-of-movie.mp3"], "the film's music")
    check(player.visible("MoviesBg"), "the cinema hall")
    player.shot("cinema")

    # The juice before its turn does nothing; the chocolates let her in.
    player.tap("EatItem2")
    game.wait(0.5)
    check(not player.heard("sounds/juciewdrink.mp3"), "juice served before its turn")
    player.tap("EatItem1")
    game.wait(2.8)
    check(player.heard("sounds/Pop3.mp3"), "she says hello")
    player.shot("girl-visits")
    game.wait(2.6)
    player.shot("girl-leaves")
    game.wait(5)
    check(player.visible("HandPointer"), "she knocks again")

    # Her second visit; then the lights come up and the menu's music comes back.
    player.tap("EatItem1")
    game.wait(2.8)
    check(player.heard("sounds/Pop4.mp3"), "she says it is fun")
    player.shot("girl-visits-again")
    game.wait(8.5)
    check(music_asked(player) == ["sounds/during-animation-of-movie.mp3", "sounds/bg.mp3"],
          "the menu's music comes back after the visits")
    player.shot("lights-up")

    # The juice, then the popcorn.
    player.tap("EatItem2")
    game.wait(1.5)
    check(player.heard("sounds/juciewdrink.mp3"), "the juice is drunk")
    player.shot("drinking")
    game.wait(3.7)
    player.tap("EatItem3")
    game.wait(1)
    check(player.heard("sounds/Popconeat1.mp3"), "the popcorn is eaten")
    player.shot("eating")
    game.wait(3)

    # The photo: the camera, then the photo scene with the picture over the whole window.
    player.tap("levelCamera")
    check(player.heard("sounds/camera.mp3"), "the camera clicks")
    game.wait(1.5)
    game.expect_scene("GamePlaySceneSnapShot")
    photo = player.node("snapShotPhoto")
    check(photo.get("image", "").endswith(PHOTO), "the photo scene shows the captured picture")
    # In its own proportions (the window's, 3:2), standing on the bottom edge, centred across,
    # as tall as the room below the banner when one is shown.
    x, y, w, h = photo["box"]
    check(abs(w / h - 1.5) < 0.01 and y == 0 and abs(x + w / 2 - 480) < 0.5
          and 540 <= h <= 640, "the photo keeps its proportions: %s" % photo["box"])
    player.shot("photo")

    # The photo's exit overlay holds the screen for its first 3 s.
    game.wait(1.6)
    player.tap("snapShotHome")
    game.wait(1.5)
    game.expect_scene("MainMenu")


def test(args):
    game = Game(args.game)
    open_level_from_map(game, "btn10")
    play_level(Player(game, args.shots, "firstdate"))
    game.close()


if __name__ == "__main__":
    main(test)
