"""From start-up through the main menu to the level map, back home, and into a level."""

import json
import os

from game_driver import Game, check, find_node, main
from player import Player, close_privacy_panel

STORE_SEARCH = "market://search?q=pub:veltrix+Studio"
HOME_ITEM = "780 60"


def method_names(messages):
    return [json.loads(m).get("calling_method_name") for m in messages]


def box_centre(node):
    x, y, w, h = node["box"]
    return x + w / 2, y + h / 2


def test(args):
    game = Game(args.game, extra=("--ads", "test"))
    # The splash hands over 6 s after it was built; the fade takes 0.5 s.
    game.wait(7.2)
    scene = game.expect_scene("MainMenu")
    check(not scene["transition"], "main menu settled: %s" % scene)
    settings = game.settings()
    for key, value in {"bannerAllowed": True, "isAdShowing": False, "isOnMain": True}.items():
        check(settings.get(key) == value, "%s = %r on the main menu" % (key, settings.get(key)))
    check("hideAd" in method_names(game.messages()), "the main menu hides the banner")
    sounds = game.sounds()
    check(any(s["kind"] == "music" and s["file"] == "sounds/bg.mp3" and s["loop"] for s in sounds),
          "background music: %s" % sounds)
    check(any(s["kind"] == "effect" and s["file"] == "sounds/welcome.mp3" for s in sounds),
          "welcome voice: %s" % sounds)

    # The title has come in by now; the characters blink and breathe.
    game.wait(2.5)
    tree = game.tree()
    title = find_node(tree, "TitleWord")
    check(title and title["box"][1] < 640, "title in view: %s" % (title and title["box"]))
    if args.shots:
        game.send("shot " + os.path.join(args.shots, "menus-main-menu.png"))

    # The privacy panel greets the player and holds the menu until she closes it.
    game.send("tap @moreFun")
    check(game.urls() == [], "More Fun does not answer under the privacy panel")
    close_privacy_panel(Player(game, None))

    # The eyes follow the finger.
    eye_before = find_node(game.tree("@GirlMain"), "len")["box"]
    game.send("down 950 620")
    eye_after = find_node(game.tree("@GirlMain"), "len")["box"]
    game.send("up 950 620")
    check(eye_after[0] > eye_before[0] and eye_after[1] > eye_before[1],
          "eye moved towards the finger: %s -> %s" % (eye_before, eye_after))

    # `print tree` names each sprite's picture.
    play_button = find_node(tree, "PlayButton")
    check(play_button and play_button.get("image") == "MainMenu/play.png",
          "play button's picture: %s" % (play_button and play_button.get("image")))

    more_fun = box_centre(find_node(tree, "moreFun"))
    game.send("tap @moreFun")
    check(game.urls() == [STORE_SEARCH], "store search opened")
    game.expect_scene("MainMenu")

    game.messages()
    game.send("tap @Play")
    names = method_names(game.messages())
    check("loadAdMobBanner" in names and "showAd" in names and
          names.index("loadAdMobBanner") < names.index("showAd"),
          "banner asked for, then shown: %s" % names)
    check(game.settings().get("isOnMain") is False, "isOnMain false after play")
    game.wait(0.2)
    scene = game.scene()
    check(scene["scene"] == "GamePlaySceneSelection" and scene["transition"],
          "fading to the map: %s" % scene)
    # Names are looked up in the incoming scene during a fade: the button's place, then.
    game.send("tap %g %g" % more_fun)
    check(game.urls() == [], "a tap during the fade does nothing")

    # The map: badges come in a second after the fade, then pulse.
    game.wait(3.0)
    game.expect_scene("GamePlaySceneSelection")
    tree = game.tree()
    for name in ["btn%d" % n for n in range(1, 11)] + ["HandPointer", "CarBg", "light"]:
        check(find_node(tree, name) is not None, "%s on the map" % name)
    car_x = box_centre(find_node(tree, "Car"))[0]
    game.wait(1.0)
    check(box_centre(find_node(game.tree(), "Car"))[0] > car_x + 50, "the car drives on")
    if args.shots:
        game.send("shot " + os.path.join(args.shots, "menus-level-map.png"))

    # Home, back to the main menu.
    game.sounds()
    game.send("tap " + HOME_ITEM)
    sounds = game.sounds()
    check(any(s.get("file") == "sounds/selection.mp3" for s in sounds), "home item clicks: %s" % sounds)
    game.wait(0.7)
    game.expect_scene("MainMenu")

    # Play again (past the privacy panel, which greets every visit), and a level from the map.
    game.wait(2.0)
    close_privacy_panel(Player(game, None))
    game.send("tap @Play")
    game.wait(1.5)
    game.expect_scene("GamePlaySceneSelection")
    game.wait(2.1)  # the map's exit overlay keeps its buttons shut for its first 3 s
    game.log()
    game.send("tap @btn4")
    check("touch is working" in game.log(), "level button answered")
    game.wait(0.7)
    game.expect_scene("GamePlaySceneFaceSpa")
    game.close()


if __name__ == "__main__":
    main(test)
