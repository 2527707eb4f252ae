"""From start-up through the first scene and the splash to the splash's hand-over."""

import json
import os
import tempfile

from game_driver import Game, check, main


def test(args):
    # An earlier run that switched the sound off and left the gate closed.
    data_dir = tempfile.mkdtemp(prefix="brindlewood-e2e-")
    with open(os.path.join(data_dir, "settings.json"), "w") as earlier:
        json.dump({"soundState": False, "effectState": False, "touchState": False,
                   "useCase": 3, "adData": 90, "scaleY": True}, earlier)
    game = Game(args.game, data_dir=data_dir)
    game.wait(0.1)
    game.expect_scene("Policy")
    start = game.settings()
    for key, value in {"scaleY": False, "adData": 0, "soundState": True, "effectState": True,
                       "touchState": True, "bannerAllowed": False, "useCase": 2, "load": 5,
                       "show": 1, "isAdLoaded": False}.items():
        check(start.get(key) == value, "start value %s = %r, expected %r" % (key, start.get(key), value))

    game.wait(0.6)
    scene = game.scene()
    check(scene["scene"] == "Splash", "splash after 0.4 s and the fade, got %s" % scene)
    if args.shots:
        game.send("shot " + os.path.join(args.shots, "splash-early.png"))
    game.wait(1.0)
    if args.shots:
        game.send("shot " + os.path.join(args.shots, "splash-logo.png"))

    settings = game.settings()
    for key in ("rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath",
                "newImagePath"):
        check(settings.get(key) == "NULL", "%s = %r offline" % (key, settings.get(key)))
    for key in ("downloadAdImageComplete", "downloadExitImageComplete",
                "downloadThumbImageComplete"):
        check(settings.get(key) is False, "%s = %r" % (key, settings.get(key)))

    game.wait(0.5)
    sounds = game.sounds()
    jingles = [s for s in sounds if s["kind"] == "effect" and s["file"] == "allPubSounds/veltrix.mp3"]
    check(len(jingles) == 1 and jingles[0]["loop"] is False, "one jingle, got %s" % sounds)
    check(1.5 < jingles[0]["time"] < 2.5, "jingle about 1 s after the splash came in: %s" % jingles)

    # The hand-over: 6 s after the splash was built (at 0.4 s), a 0.5 s fade to the main menu.
    game.wait(5.0 - 2.2)
    check(game.scene()["scene"] == "Splash", "still the splash a second before the hand-over")
    handed_over = game.scene_arrives("MainMenu", 8.0)
    check(6.3 <= handed_over <= 6.6, "hand-over at %.2f s, about 6.4 s" % handed_over)
    log = game.log()
    check("load next scene crash" in log, "hand-over scheduled: %s" % log[-5:])
    game.wait(0.6)
    scene = game.scene()
    check(scene["scene"] == "MainMenu" and not scene["transition"], "main menu, got %s" % scene)
    if args.shots:
        game.send("shot " + os.path.join(args.shots, "main-menu.png"))
    game.close()


if __name__ == "__main__":
    main(test)
