#!/usr/bin/env python3
"""Draw the pictures and write the scene files of the exit panel and the main menu's more-apps
overlay.

    python3 tools/assets/build_overlays.py [--assets DIR]

Run after build_pictures.py (it uses "black.png" for the shade behind the panels).

What the game finds by name, and the animations it plays:

    exitMenu.csb      "text" (the board) / "Sprite_1" (the question, which the game lifts 80
                      points), "yes" (quit), "no" (stay); "exitIn", "exitOut"
    exitMenuLand.csb  "text" / "Sprite_1", "rateus", "yes", "no", "exitAd_0", "exitAd_1" (two
                      200 x 200 app pictures; the game cuts them from the downloaded sheet);
                      "exitIn", "exitOut"
    mainAd.csb        "ad" / "cross", "newImg" / "newAppImages", "privacyBtn",
                      "modal" / "cross", "link", "btnOk";
                      "adIncoming", "adOutGoing", "policyInComing", "policyOutGoing"

Frame 0 of every timeline holds the panels above the screen, out of view; the "...In"/"...Incoming"
animations drop them in with a little bounce and the "...Out"/"...OutGoing" ones lift them away.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
from art import (OUTLINE, OUTLINE_THIN, OUTLINE_W, PALETTE, circle, curve, group,  # noqa: E402
                 heart, line, outlined_text, path, rect, sparkle, star, text)
from build_menus import candy_pill, rounded_rect_d  # noqa: E402
from scenekit import Timeline, builder_main, node, seconds, sprite, write_scenes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
W, H = 960, 640
FOLDER = "misc"
P = "Overlays/"

# --- Pictures ------------------------------------------------------------------------------------

EXIT_BOARD = (640, 430)
LAND_BOARD = (780, 520)
POLICY_BOARD = (620, 440)
AD_CARD = (500, 340)
PILL = (200, 74)


def board(pic, w, h, colour, dark):
    """A cream board with a thick coloured frame, a ribbon at the top and two little stars."""
    frame = pic.linear([(0, colour), (1, dark)])
    inner = pic.linear([(0, "#fffdf4"), (1, PALETTE["cream"])])
    return group([
        path(rounded_rect_d(0, 6, w, h - 6, 38), dark, OUTLINE, OUTLINE_W),
        path(rounded_rect_d(0, 0, w, h - 6, 38), frame, OUTLINE, OUTLINE_W),
        path(rounded_rect_d(18, 18, w - 36, h - 42, 26), inner, OUTLINE, 3),
        path(rounded_rect_d(26, 26, w - 52, h - 58, 20), None, "#ffffff", 3, 0.7),
        star(44, 44, 16, 7, PALETTE["sun"], sw=3),
        star(w - 44, 44, 16, 7, PALETTE["sun"], sw=3),
    ])


def exit_board(pic):
    return board(pic, *EXIT_BOARD, PALETTE["pink"], PALETTE["rose"])


def land_board(pic):
    return board(pic, *LAND_BOARD, PALETTE["purple"], PALETTE["violet"])


def policy_board(pic):
    w, h = POLICY_BOARD
    lines = ["We care about your privacy.", "This game shows ads and links to",
             "our other apps. Nothing you make", "in the game leaves your phone."]
    items = [board(pic, w, h, PALETTE["sky"], PALETTE["skyDeep"]),
             outlined_text(w / 2, 96, "Privacy", 52, PALETTE["sun"], ring_w=8, outline_w=14)]
    for i, words in enumerate(lines):
        items.append(text(w / 2, 160 + i * 34, words, 25, "#5a4a6a"))
    return group(items)


def question(pic):
    return group([outlined_text(0, 0, "Leaving already?", 46, PALETTE["coral"], ring_w=8,
                                outline_w=14),
                  heart(250, -16, 18, PALETTE["rose"], sw=3)])


def pill_button(label, colour, dark, icon=None):
    def draw(pic):
        w, h = PILL
        items = [candy_pill(pic, 0, 0, w, h, colour, dark),
                 outlined_text(w / 2 + (20 if icon else 0), h / 2 + 11, label, 30 if icon else 32,
                               "#ffffff", ring=OUTLINE, ring_w=6, outline_w=6, spacing=1)]
        if icon:
            items.append(icon(pic, 30, h / 2))
        return group(items)
    return draw


def star_icon(pic, x, y):
    return star(x, y, 18, 8, PALETTE["sun"], sw=3)


def round_icon_button(colour, dark, glyph):
    def draw(pic):
        return group([art.round_button(pic, 0, 0, 30, colour, dark), glyph(pic)])
    return draw


def cross_glyph(pic):
    return group([line((-11, -11), (11, 11), "#ffffff", 7), line((-11, 11), (11, -11), "#ffffff", 7)])


def shield_glyph(pic):
    d = "M 0 -17 L 14 -11 Q 14 8 0 17 Q -14 8 -14 -11 Z"
    return group([path(d, "#ffffff", OUTLINE, 3),
                  curve([(-6, 0), (-1, 6), (7, -6)], stroke=PALETTE["grassDeep"], sw=4)])


def app_slot(pic):
    """The built-in picture of an app slot: a present with a bow."""
    s = 200
    fill = pic.linear([(0, "#ffe6f1"), (1, "#ffc2dc")])
    return group([
        path(rounded_rect_d(4, 4, s - 8, s - 8, 30), fill, OUTLINE, OUTLINE_W),
        rect(52, 86, 96, 72, PALETTE["mint"], r=8, sw=4),
        rect(44, 70, 112, 26, "#9af0da", r=6, sw=4),
        rect(92, 70, 16, 88, PALETTE["rose"], stroke=OUTLINE, sw=3),
        heart(84, 56, 16, PALETTE["rose"], sw=3), heart(116, 56, 16, PALETTE["rose"], sw=3),
        sparkle(40, 40, 12, "#fff7b0"), sparkle(164, 168, 10, "#fff7b0"),
    ])


def thumb_default(pic):
    s = 150
    fill = pic.linear([(0, "#e8fff4"), (1, "#b6f2dc")])
    return group([path(rounded_rect_d(3, 3, s - 6, s - 6, 24), fill, OUTLINE, OUTLINE_W),
                  star(s / 2, s / 2, 44, 20, PALETTE["sun"], sw=4)])


def thumb_frame(pic):
    """A ring round the 150 x 150 thumbnail with a "NEW" ribbon at its foot."""
    s = 170
    ribbon = pic.linear([(0, PALETTE["coral"]), (1, PALETTE["rose"])])
    return group([
        path(rounded_rect_d(0, 0, s, s, 30), None, OUTLINE, 14),
        path(rounded_rect_d(0, 0, s, s, 30), None, PALETTE["sun"], 8),
        path(rounded_rect_d(25, s - 22, s - 50, 40, 18), ribbon, OUTLINE, 4),
        outlined_text(s / 2, s + 9, "NEW", 26, "#ffffff", ring=OUTLINE, ring_w=5, outline_w=5),
    ])


def ad_default(pic):
    w, h = AD_CARD
    fill = pic.linear([(0, "#bfeaff"), (1, "#8fd8fb")])
    return group([path(rounded_rect_d(0, 0, w, h, 30), fill, OUTLINE, OUTLINE_W),
                  outlined_text(w / 2, h / 2 + 14, "More fun soon!", 44, PALETTE["sun"])])


def policy_link(pic):
    words = "Read our privacy policy"
    half = art.text_metrics().width(words, 28) / 2
    return group([text(0, 0, words, 28, PALETTE["navy"]),
                  line((-half, 8), (half, 8), PALETTE["navy"], 3)])


PICTURES = {
    P + "exitBoard.png": (FOLDER, exit_board, None),
    P + "landBoard.png": (FOLDER, land_board, None),
    P + "policyBoard.png": (FOLDER, policy_board, None),
    P + "question.png": (FOLDER, question, None),
    P + "quit.png": (FOLDER, pill_button("Quit", "#ff9fa8", PALETTE["red"]), None),
    P + "stay.png": (FOLDER, pill_button("Stay", "#9be86f", "#3fae34"), None),
    P + "rateUs.png": (FOLDER, pill_button("Rate us", "#ffe27a", "#f5a800", star_icon), None),
    P + "ok.png": (FOLDER, pill_button("OK", "#9be86f", "#3fae34"), None),
    P + "cross.png": (FOLDER, round_icon_button("#ff9fa8", PALETTE["red"], cross_glyph), None),
    P + "privacy.png": (FOLDER, round_icon_button("#9fe2ff", "#3fa2e6", shield_glyph), None),
    P + "appSlot.png": (FOLDER, app_slot, (0, 0, 200, 200)),
    P + "newDefault.png": (FOLDER, thumb_default, (0, 0, 150, 150)),
    P + "newFrame.png": (FOLDER, thumb_frame, None),
    P + "adDefault.png": (FOLDER, ad_default, (0, 0) + AD_CARD),
    P + "policyLink.png": (FOLDER, policy_link, None),
}


def build_pictures(assets_root):
    return art.render_table(assets_root, PICTURES)


# --- Scenes --------------------------------------------------------------------------------------

CENTRE = (W / 2, H / 2)
AWAY = (W / 2, H / 2 + 720)  # above the screen
SHADE_OPACITY = 150
SLIDE = seconds(0.4)   # frames a panel takes to come in or go
GAP = seconds(0.1)


def shade():
    """Dims the screen behind a panel; "black.png" is 100 x 64."""
    return sprite("shade", "black.png", position=CENTRE, scale=(9.8, 10.2), opacity=0)


def slide(tl, name, start, node_name, come_in, opacity=None):
    """One panel coming in (or going) between two keys; answers the frame after it."""
    end = start + SLIDE
    a, b = (AWAY, CENTRE) if come_in else (CENTRE, AWAY)
    tl.animation(name, start, end)
    tl.keys(node_name, "position", [(start, a, "backOut" if come_in else "sineInOut"), (end, b)])
    s0, s1 = (0, SHADE_OPACITY) if come_in else (SHADE_OPACITY, 0)
    tl.keys("shade", "opacity", [(start, s0), (end, s1)])
    if opacity:
        o0, o1 = (0, 255) if come_in else (255, 0)
        tl.keys(node_name, "opacity", [(start, o0), (end, o1)])
    return end + GAP


def exit_timeline():
    tl = Timeline()
    at = slide(tl, "exitIn", 0, "text", True)
    slide(tl, "exitOut", at, "text", False)
    return tl


def exit_menu():
    """The plain exit panel: the question, quit and stay."""
    w, h = EXIT_BOARD
    root = node("exitMenu", size=(W, H))
    root.add(shade())
    board_node = root.add(sprite("text", P + "exitBoard.png", position=AWAY))
    # The game lifts the question 80 points, into the upper half of the board.
    board_node.add(sprite("Sprite_1", P + "question.png", position=(w / 2, h - 200)))
    board_node.add(sprite("yes", P + "quit.png", position=(w / 2 - 130, 110)))
    board_node.add(sprite("no", P + "stay.png", position=(w / 2 + 130, 110)))
    return root, exit_timeline()


def exit_menu_land():
    """The exit panel with two other apps' pictures and the rate button."""
    w, h = LAND_BOARD
    root = node("exitMenu", size=(W, H))
    root.add(shade())
    board_node = root.add(sprite("text", P + "landBoard.png", position=AWAY))
    board_node.add(sprite("Sprite_1", P + "question.png", position=(w / 2, h - 78)))
    board_node.add(sprite("exitAd_0", P + "appSlot.png", position=(160, 290), scale=0.82))
    board_node.add(sprite("exitAd_1", P + "appSlot.png", position=(w - 160, 290), scale=0.82))
    board_node.add(sprite("rateus", P + "rateUs.png", position=(w / 2, 290)))
    board_node.add(sprite("yes", P + "quit.png", position=(w / 2 - 130, 96)))
    board_node.add(sprite("no", P + "stay.png", position=(w / 2 + 130, 96)))
    return root, exit_timeline()


THUMB_AT = (896, 512)  # clear of the title's last letter
PRIVACY_AT = (40, 452)  # below the sun, not on its face


def main_ad():
    """The more-apps overlay: the ad card, the policy panel, the thumbnail and the privacy
    button."""
    root = node("mainAd", size=(W, H))
    root.add(shade())
    thumb = root.add(sprite("newImg", P + "newDefault.png", position=THUMB_AT, scale=0.66))
    thumb.add(sprite("newAppImages", P + "newFrame.png", position=(75.9, 85.76)))
    root.add(sprite("privacyBtn", P + "privacy.png", position=PRIVACY_AT))
    aw, ah = AD_CARD
    ad = root.add(sprite("ad", P + "adDefault.png", position=AWAY, opacity=0))
    ad.add(sprite("cross", P + "cross.png", position=(aw - 14, ah - 14)))
    pw, ph = POLICY_BOARD
    modal = root.add(sprite("modal", P + "policyBoard.png", position=AWAY))
    modal.add(sprite("cross", P + "cross.png", position=(pw - 22, ph - 26)))
    modal.add(sprite("link", P + "policyLink.png", position=(pw / 2, 136)))
    modal.add(sprite("btnOk", P + "ok.png", position=(pw / 2, 70)))

    tl = Timeline()
    at = slide(tl, "adIncoming", 0, "ad", True, opacity=True)
    at = slide(tl, "adOutGoing", at, "ad", False, opacity=True)
    tl.key("modal", "position", 0, AWAY)  # out of view until the policy comes in
    at = slide(tl, "policyInComing", at, "modal", True)
    slide(tl, "policyOutGoing", at, "modal", False)
    return root, tl


def scenes(assets_root):
    s = os.path.join(assets_root, "scenes")
    return [
        (os.path.join(s, "exitMenu.csb"), exit_menu),
        (os.path.join(s, "exitMenuLand.csb"), exit_menu_land),
        (os.path.join(s, "mainAd.csb"), main_ad),
    ]


def build(assets_root):
    return build_pictures(assets_root) + write_scenes(assets_root, scenes(assets_root))


def main():
    return builder_main("build_overlays", "Draw and lay out the exit panel and more-apps overlay.",
                        build, ASSETS)


if __name__ == "__main__":
    sys.exit(main())
