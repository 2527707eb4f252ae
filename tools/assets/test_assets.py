#!/usr/bin/env python3
"""Checks of the asset pipeline and of what it wrote.

    python3 tools/assets/test_assets.py

The node paths checked here are the ones the game looks up; the character timelines must leave the
nodes the game moves alone and come back to the rest pose; the written scene files must be our
format and name only files that exist; drawing must give the same bytes twice.
"""

import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import build_pictures  # noqa: E402
import build_scenes  # noqa: E402
import characters  # noqa: E402
import preview  # noqa: E402
import scenekit  # noqa: E402
from scenekit import Timeline, node, sprite  # noqa: E402

ASSETS = build_scenes.ASSETS

GIRL_PATHS = [
    ("Main", "BodyCenter", "FaceBone", "lenBone", "len"),
    ("Main", "BodyCenter", "DressUpperBone", "DressUpper1"),
    ("Main", "BodyCenter", "DressUpperBone", "DressUpper2"),
    ("Main", "BodyCenter", "DressUpperBone", "Neckle"),
    ("Main", "BodyCenter", "LegLeftBone1", "LegLeftBone2", "legLeftShoes"),
    ("Main", "BodyCenter", "LegRightBone1", "LegRightBone2", "legRightShoes"),
    ("Main", "BodyCenter", "DressDownBone", "DressDown1"),
    ("Main", "BodyCenter", "DressDownBone", "DressDown2"),
] + [("Main", "BodyCenter", "FaceBone", "SpaItem%d" % k) for k in range(1, 7)] + [
    ("Main", "BodyCenter", "FaceBone", "EyeBrowBone", "Hair%d" % k) for k in range(1, 9)]
BOY_PATHS = [
    ("Main", "BodyCenter", "FaceBone", "lenBone", "len"),
    ("Main", "BodyCenter", "DressFull1"),
    ("Main", "BodyCenter", "DressFull2"),
    ("Main", "BodyCenter", "FaceBone", "Glasses"),
    ("Main", "BodyCenter", "LegLeftBone1", "LegLeftBone2", "leftShoes"),
    ("Main", "BodyCenter", "LegRightBone1", "LegRightBone2", "RightShoes"),
    ("Main", "BodyCenter", "LeftArmBone1", "LeftArmCloth1"),
    ("Main", "BodyCenter", "LeftArmBone1", "LeftArmBone2", "LeftArmCloth2"),
    ("Main", "BodyCenter", "RightArmBone1", "RightArmCloth1"),
    ("Main", "BodyCenter", "RightArmBone1", "RightArmBone2", "RightArmCloth2"),
    ("Main", "BodyCenter", "LegLeftBone1", "legLeftDress1"),
    ("Main", "BodyCenter", "LegLeftBone1", "LegLeftBone2", "legLeftDress2"),
    ("Main", "BodyCenter", "LegRightBone1", "legRightDress1"),
    ("Main", "BodyCenter", "LegRightBone1", "LegRightBone2", "legRightDress2"),
]


class SceneKitTest(unittest.TestCase):
    def test_refuses_what_the_engine_would_only_log(self):
        root = node("Root", size=(960, 640))
        root.add(sprite("Logo", "x.png"), sprite("Twin", "x.png"), sprite("Twin", "y.png"))
        cases = [
            ("missing node", lambda tl: tl.key("Nobody", "position", 0, (0, 0))),
            ("duplicated name", lambda tl: tl.key("Twin", "opacity", 0, 0)),
        ]
        for what, add in cases:
            with self.subTest(what):
                tl = Timeline()
                add(tl)
                with self.assertRaises(ValueError):
                    scenekit.check(root, tl)
        bad_keys = [
            ("unknown property", lambda tl: tl.key("Logo", "skew", 0, 1)),
            ("unknown ease", lambda tl: tl.key("Logo", "scale", 0, (1, 1), "elastic")),
            ("opacity out of range", lambda tl: tl.key("Logo", "opacity", 0, 300)),
            ("visible not a bool", lambda tl: tl.key("Logo", "visible", 0, 1)),
            ("fractional frame", lambda tl: tl.key("Logo", "rotation", 2.5, 0)),
        ]
        for what, add in bad_keys:
            with self.subTest(what):
                with self.assertRaises(ValueError):
                    add(Timeline())
        with self.assertRaises(ValueError):
            node("Root", image="x.png")  # a plain node has no picture
        tl = Timeline(duration=10)
        tl.animation("Long", 0, 20)
        with self.assertRaises(ValueError):
            tl.to_json()

    def test_output_is_stable_and_follows_the_format(self):
        root = node("Root", size=(960, 640))
        root.add(sprite("Logo", "x.png", position=(480.00004, 1 / 3.0)))
        tl = Timeline()
        tl.animation("In", 0, 30)
        tl.key("Logo", "position", 30, (480, 320))
        tl.key("Logo", "position", 0, (480, 900), "backOut")
        a = scenekit.dumps(scenekit.document(root, tl))
        b = scenekit.dumps(scenekit.document(root, tl))
        self.assertEqual(a, b)
        doc = json.loads(a)
        self.assertEqual((doc["format"], doc["version"]), ("brindlewood-scene", 1))
        self.assertEqual(doc["root"]["children"][0]["position"], [480, 0.333])
        keys = doc["timeline"]["tracks"][0]["keys"]
        self.assertEqual([k["frame"] for k in keys], [0, 30])  # sorted, whatever the call order
        self.assertEqual(keys[0]["ease"], "backOut")
        self.assertNotIn("ease", keys[1])  # linear is the default and is left out
        self.assertEqual(doc["timeline"]["duration"], 30)


class CharacterTest(unittest.TestCase):
    def test_the_game_finds_every_part_it_moves_or_dresses(self):
        for stem, paths in (("Character2", GIRL_PATHS), ("Character1", BOY_PATHS)):
            root = characters.build_tree(stem)
            for p in paths:
                with self.subTest(stem=stem, path="/".join(p)):
                    n = root.path(*p)
                    self.assertIsNotNone(n)
                    self.assertEqual(n.type, "sprite")
            eye = root.path(*paths[0])
            self.assertEqual(eye.props["position"], (0, 0))  # the eye rests on its bone
        menu_girl = characters.build_tree("Character2", "Girl", "GirlMain")
        self.assertIsNotNone(menu_girl.path("GirlMain", "BodyCenter", "FaceBone", "lenBone", "len"))

    def test_timelines_leave_game_driven_nodes_alone_and_return_to_rest(self):
        for stem, paths in (("Character2", GIRL_PATHS), ("Character1", BOY_PATHS)):
            tl = characters.timeline(stem)
            game_driven = {p[-1] for p in paths} | {"Main", stem}
            doc = tl.to_json()
            names = {a["name"] for a in doc["animations"]}
            self.assertTrue({"BreathAni", "MainAni", "BoyMainAni", "CommonAni"} <= names)
            rest = {"scale": [1, 1], "rotation": 0, "visible": False,
                    "image": characters.picture_name(stem, "Mouth")}
            for tr in doc["tracks"]:
                self.assertNotIn(tr["node"], game_driven)
                for a in doc["animations"]:
                    for frame in (a["start"], a["end"]):
                        with self.subTest(stem=stem, track=tr["node"], anim=a["name"], f=frame):
                            self.assertEqual(preview.track_value(tr["keys"], frame),
                                             rest[tr["property"]])
            scenekit.check(characters.build_tree(stem), tl)


class LevelScenesTest(unittest.TestCase):
    """The nodes, animations and frames each level's code looks up in its scene files."""

    LEVELS = {
        "FaceSpa.csb": {
            "nodes": ["Girl", "Shower", "Dummy"] + ["Item%d" % k for k in range(1, 9)],
            "animations": ["ItemComing", "ShowerAniagain", "TowalAniAgain", "ItemOut",
                           "NewItemComing"] + ["ItemAni%d" % k for k in range(1, 9)] +
                          ["ItemWorking%d" % k for k in range(5, 9)],
            "frames": [120, 160, 200, 260, 300, 340, 510, 670, 870, 1050],
        },
        "FaceSpaShower.csb": {"nodes": [], "animations": ["ShowerWorking"], "frames": []},
        "HairStyling.csb": {
            "nodes": ["Girl", "Dummy", "ShowerBg", "DryerBg", "HandMask", "StyleBtn",
                      "StyleGrid", "grid", "girdbtn1", "girdbtn2", "btn1", "btn2"] +
                     ["item%d" % k for k in range(1, 5)] + ["Style%d" % k for k in range(1, 4)],
            "animations": ["ItemComing", "ItemWorking1", "ItemRemove", "ButtonAni"] +
                          ["ItemAni%d" % k for k in range(1, 5)],
            "frames": [120, 350, 400],
        },
        "HairStylingGirl.csb": {"nodes": [], "animations": ["BreathAni", "MainAni"],
                                "frames": []},
        "HairStylingDryer.csb": {"nodes": ["HandMask"], "animations": ["DryerAni", "HandMaskAni"],
                                 "frames": [90]},
    }

    def test_the_hair_styling_girl_has_the_paths_the_level_restyles(self):
        import build_hairstyling
        root, _ = build_hairstyling.hair_styling_girl()
        hair = ("Main", "BodyCenter", "FaceBone", "HairBone")
        for p in [hair + (n,) for n in ("HairStylingItem1", "HairStylingItem2", "HairDressItem1",
                                        "HairDressItem2", "HairFull")] + [
                hair + ("HairLutBone", "Hairlut1"),
                ("Main", "BodyCenter", "FaceBone", "lenBone", "len")]:
            with self.subTest("/".join(p)):
                self.assertEqual(root.path(*p).type, "sprite")
        self.assertEqual(root.path(*hair, "HairStylingItem1").props.get("opacity"), 0)

    def test_every_name_the_code_uses_is_there(self):
        for file, wants in self.LEVELS.items():
            doc = preview.load(os.path.join(ASSETS, "scenes", file))
            tree = preview.expand(doc["root"], ASSETS)
            names = {a["name"] for a in doc["timeline"]["animations"]}
            for n in wants["nodes"]:
                with self.subTest(file=file, node=n):
                    self.assertIsNotNone(preview.find(tree, n))
            for a in wants["animations"]:
                with self.subTest(file=file, animation=a):
                    self.assertIn(a, names)
            for f in wants["frames"]:
                self.assertLessEqual(f, doc["timeline"]["duration"], file)

    def test_the_face_spa_masks_start_clear_and_below_their_threshold(self):
        root = characters.build_tree("Character2")
        face = ("Main", "BodyCenter", "FaceBone")
        for mask in ("SpaItem2", "SpaItem3"):
            self.assertEqual(root.path(*face, mask).props.get("opacity"), 0, mask)
        for hidden in ("SpaItem1", "SpaItem4", "SpaItem5", "SpaItem6"):
            self.assertIs(root.path(*face, hidden).props.get("visible"), False, hidden)


class WrittenAssetsTest(unittest.TestCase):
    def test_scene_files_are_ours_and_name_only_existing_files(self):
        paths = [p for p, _ in build_scenes.scenes(ASSETS, build_scenes.FIXTURES)]
        for p in paths:
            with self.subTest(p):
                self.assertTrue(os.path.isfile(p), "run tools/build-assets.sh")
                doc = preview.load(p)
                tree = preview.expand(doc["root"], ASSETS)
                for n in _walk(tree):
                    if n.get("image"):
                        self.assertIsNotNone(scenekit.resolve(ASSETS, n["image"]), n["image"])
                for tr in doc["timeline"]["tracks"]:
                    self.assertIsNotNone(preview.find(tree, tr["node"]), tr["node"])

    def test_splash_starts_with_the_logo_out_of_sight(self):
        tree = preview.pose(os.path.join(ASSETS, "scenes", "splashLandWQ.csb"), "timeLineSN", 0)
        for n in _walk(tree):
            if n.get("name", "") not in ("Root", "bg"):
                hidden = (n.get("opacity", 255) == 0 or _max_scale(n) < 0.05 or
                          n.get("position", [0, 0])[1] > 640 + 100)
                self.assertTrue(hidden, n.get("name"))

    def test_sizes_the_screens_rely_on(self):
        misc = os.path.join(ASSETS, "misc")
        expect = {"black.png": (100, 64), "frame.png": (960, 640), "Adloading/bg.png": (960, 640),
                  "Adloading/strip.png": (600, 60), "soundOn.png": (80, 80)}
        for name, size in expect.items():
            with self.subTest(name):
                self.assertEqual(art.png_size(os.path.join(misc, name)), size)
        # The bar fills the strip's window exactly; both are centred on the same point.
        self.assertEqual(art.png_size(os.path.join(misc, "Adloading/bar.png")),
                         tuple(build_pictures.WINDOW[2:]))
        x, y, w, h = build_pictures.WINDOW
        self.assertEqual((x + w / 2, y + h / 2), (300, 30))

    def test_drawing_gives_the_same_bytes_twice(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = []
            for i in range(2):
                p = os.path.join(tmp, "%d.png" % i)
                pic, view = art.cut("home", build_pictures.home_button, (0, 0, 90, 90))
                art.render(pic, p, view=view)
                with open(p, "rb") as f:
                    out.append(f.read())
            self.assertEqual(out[0], out[1])


def _walk(n):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _max_scale(n):
    s = n.get("scale", 1)
    return max(abs(v) for v in s) if isinstance(s, list) else abs(s)


if __name__ == "__main__":
    unittest.main()
