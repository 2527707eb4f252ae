"""Headless game time against the promotion server: what a phone has by 4.5 s is there by 4.5 s
of game time, and a server that answers late does not hold the splash past its hand-over."""

import os
import urllib.request

from game_driver import Game, PromoServer, check, main

START_RULES = "/veltrix_extra/universal/start_universal_landscape.txt"
EXIT_RULES = "/veltrix_extra/universal/back_exit.xml"
PICTURES = {"exitImage.png": ("exitImagePath", "downloadExitImageComplete"),
            "adImage.png": ("adImagePath", "downloadAdImageComplete"),
            "newImage.png": ("newImagePath", "downloadThumbImageComplete")}


def served(server, path):
    with urllib.request.urlopen(server.url + path, timeout=10) as answer:
        return answer.read().decode("utf-8")


def answers_in_time(args):
    with PromoServer() as server:
        game = Game(args.game, extra=("--promo-url", server.url))
        game.wait(4.5)
        settings = game.settings()
        check(settings["rulesMetaResponce"] == served(server, START_RULES),
              "start rules stored as served: %r" % settings["rulesMetaResponce"])
        check(settings["rulesExitMetaResponce"] == served(server, EXIT_RULES),
              "exit rules stored as served: %r" % settings["rulesExitMetaResponce"])
        for key, value in (("useCase", 1), ("load", 3), ("show", 2)):
            check(settings[key] == value, "%s = %r, served %r" % (key, settings[key], value))
        for name, (path_key, done_key) in PICTURES.items():
            path = os.path.join(game.data_dir, name)
            check(settings[path_key] == path, "%s = %r" % (path_key, settings[path_key]))
            check(os.path.getsize(path) > 0, "%s downloaded" % name)
            check(settings[done_key] is True, "%s = %r" % (done_key, settings[done_key]))
        game.wait(3.0)
        game.expect_scene("MainMenu")
        game.close()


def late_server_does_not_hold_the_splash(args):
    with PromoServer("--mode", "slow", "--slow-seconds", "10") as server:
        game = Game(args.game, extra=("--promo-url", server.url))
        game.wait(5.5)
        game.expect_scene("Splash")
        handed_over = game.scene_arrives("MainMenu", 7.6)
        check(6.3 <= handed_over <= 6.7, "hand-over on time: %.2f s" % handed_over)
        settings = game.settings()
        check(settings["rulesMetaResponce"] == "NULL", "the late answers were dropped")
        game.close()


def test(args):
    answers_in_time(args)
    late_server_does_not_hold_the_splash(args)


if __name__ == "__main__":
    main(test)
