"""From start-up with the promotion server up: the main menu's more-apps overlay (ad card,
thumbnail, privacy panel, its quit panel), the map's quit panel opened and closed, a level's quit
panel, and quitting the game."""

import json
import os

from game_driver import Game, PromoServer, check, find_node, main

STORE = "market://details?id="
THUMBNAIL_IDS = ["com.veltrix.appone", "com.veltrix.apptwo", "com.veltrix.appthree",
                 "com.veltrix.appfour"]
EXIT_IDS = ["com.veltrix.exitone", "com.veltrix.exittwo", "com.veltrix.exitthree",
            "com.veltrix.exitfour"]


def centre(node):
    x, y, w, h = node["box"]
    return x + w / 2.0, y + h / 2.0


def on_screen(game, name):
    """The node is shown and its centre lies inside the screen."""
    node = find_node(game.tree(), name)
    if not node or not node["visible"] or node["opacity"] == 0:
        return False
    x, y = centre(node)
    return 0 <= x <= 960 and 0 <= y <= 640


class Shots:
    def __init__(self, game, folder):
        self.game, self.folder = game, folder

    def __call__(self, name):
        if self.folder:
            self.game.send("shot " + os.path.join(self.folder, "overlays-%s.png" % name))


def main_menu_overlay(game, shot, server):
    game.wait(7.5)
    game.expect_scene("MainMenu")
    game.wait(2.0)  # the overlay answers from 2 s on; the ad card has come in by then
    ad = find_node(game.tree(), "ad")
    check(ad and ad["opacity"] == 255 and abs(centre(ad)[0] - 480) < 5, "ad card in: %s" % ad)
    check(on_screen(game, "newImg"), "the thumbnail of new apps is up")
    check(on_screen(game, "privacyBtn"), "the privacy button is up")
    shot("main-menu-ad")

    # The card's cross takes it out without a store page; then the thumbnail links to its app.
    game.urls()
    game.send("tap @ad/cross")
    game.wait(0.6)
    check(game.urls() == [], "the cross opens nothing")
    check(not on_screen(game, "ad"), "ad card gone")
    check(game.settings()["isAdShowing"] is False, "no panel up any more")
    game.send("tap @newImg")
    urls = game.urls()
    check(len(urls) == 1 and urls[0][len(STORE):] in THUMBNAIL_IDS, "thumbnail link: %s" % urls)
    game.wait(0.6)

    # The privacy button brings the policy in; its link opens the privacy page.
    game.send("tap @privacyBtn")
    game.wait(0.6)
    check(on_screen(game, "modal") and not on_screen(game, "privacyBtn"), "policy panel in")
    shot("main-menu-policy-online")
    game.send("tap @link")
    check(game.urls() == [server.url + "/PrivacyPolicy.php"], "privacy page opened")
    game.wait(0.6)
    check(not on_screen(game, "modal"), "policy panel out")

    # Back: the quit panel with the rate button and two other apps.
    game.send("key back")
    game.wait(0.6)
    for name in ("rateus", "exitAd_0", "exitAd_1", "yes", "no"):
        check(on_screen(game, name), "%s on the quit panel" % name)
    shot("main-menu-exit-online")
    game.send("tap @rateus")
    check(game.urls() == [STORE + "com.veltrix.Brindlewood"], "rate opens this app's page")
    game.wait(0.6)
    check(not on_screen(game, "rateus"), "quit panel out after rate")
    game.send("key back")
    game.wait(0.6)
    game.send("tap @exitAd_1")
    urls = game.urls()
    check(urls in ([STORE + EXIT_IDS[1]], [STORE + EXIT_IDS[3]]), "second picture: %s" % urls)
    game.wait(0.6)


def level_map_exit(game, shot):
    game.send("tap @Play")
    game.wait(1.0)
    game.expect_scene("GamePlaySceneSelection")
    game.log()
    game.send("tap @btn1")
    check("touch is working" not in game.log(), "level buttons shut in the map's first 3 s")
    game.wait(2.5)
    game.send("key back")
    game.send("key back")  # a second press while it slides in changes nothing
    game.wait(0.6)
    check(on_screen(game, "no") and on_screen(game, "exitAd_0"), "the map's quit panel is in")
    shot("level-map-exit")
    game.send("tap @btn1")
    check("touch is working" not in game.log(), "the map under the panel does not answer")
    game.send("tap @no")
    game.wait(0.6)
    check(not on_screen(game, "no"), "stay takes the panel out")
    game.send("tap @btn1")
    check("touch is working" in game.log(), "the map answers again after stay")
    game.wait(0.7)
    game.expect_scene("GamePlaySceneBreakFast")


def level_exit_and_quit(game, shot, data_dir):
    game.wait(0.5)
    game.send("key back")  # the back key works at once, while touches are still shut
    game.wait(0.6)
    check(on_screen(game, "yes"), "the level's quit panel is in")
    shot("level-exit")
    game.send("key back")
    game.wait(0.6)
    check(not on_screen(game, "yes"), "back again takes it out")
    game.send("key back")
    game.wait(0.6)
    game.send("tap @yes")
    code = game.proc.wait(timeout=30)
    check(code == 0, "quit ends the game with status 0, got %s" % code)
    with open(os.path.join(data_dir, "settings.json")) as stored:
        settings = json.load(stored)
    check(settings.get("rulesMetaResponce", "NULL") != "NULL", "settings kept on disk: %s"
          % sorted(settings))


def test(args):
    with PromoServer() as server:
        game = Game(args.game, extra=("--promo-url", server.url))
        shot = Shots(game, args.shots)
        main_menu_overlay(game, shot, server)
        level_map_exit(game, shot)
        level_exit_and_quit(game, shot, game.data_dir)


if __name__ == "__main__":
    main(test)
