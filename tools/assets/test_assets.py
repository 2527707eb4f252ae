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
import build_dressup  # noqa: E402
import build_makeup  # noqa: E402
import build_pictures  # noqa: E402
import build_pickingitem  # noqa: E402
import build_scenes  # noqa: E402
import characters  # noqa: E402
import packed_picture  # noqa: E402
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
    ("Main", "BodyCenter", "FaceBone", "lip1"),
    ("Main", "BodyCenter", "FaceBone", "MakeUpItem3"),
    ("Main", "BodyCenter", "FaceBone", "MakeUpItem4"),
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
        paths += [p for p, _ in build_makeup.scenes(ASSETS)]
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
                  "Adloading/strip.png": (600, 60), "soundOn.png": (90, 90),
                  "soundOff.png": (90, 90), "home.png": (90, 90), "next.png": (90, 90)}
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
                with open(packed_picture.packed_path(p), "rb") as f:
                    out.append(f.read())
            self.assertEqual(out[0], out[1])


class PackedPictureTest(unittest.TestCase):
    """The pictures the game ships: packed exactly, refused when damaged."""

    def test_a_drawn_picture_comes_back_to_the_last_bit(self):
        pic, view = art.cut("home", build_pictures.home_button, (0, 0, 90, 90))
        png = art.render_png(pic.svg(view))
        width, height, rgba = packed_picture.read_png(png)
        packed = packed_picture.pack(width, height, rgba)
        head = packed_picture.read_header(packed)
        self.assertTrue(head["premultiplied"])
        self.assertFalse(head["opaque"])
        self.assertLess(len(packed), width * height * 4 // 3)
        self.assertEqual(packed_picture.unpack(packed), (width, height, rgba))

    def test_what_premultiplying_would_change_is_kept_straight(self):
        # 254 at an alpha of 10 premultiplies to 10, which turns back into 255.
        rgba = bytes([254, 254, 254, 10, 0, 0, 0, 0, 7, 8, 9, 255, 7, 8, 9, 255])
        packed = packed_picture.pack(2, 2, rgba)
        self.assertFalse(packed_picture.read_header(packed)["premultiplied"])
        self.assertEqual(packed_picture.unpack(packed), (2, 2, rgba))
        opaque = packed_picture.pack(1, 2, bytes([1, 2, 3, 255] * 2))
        self.assertTrue(packed_picture.read_header(opaque)["opaque"])

    def test_damaged_files_are_refused(self):
        good = packed_picture.pack(3, 3, bytes(range(36)))
        cases = {
            "cut short": good[:-1],
            "a byte more": good + b"x",
            "another magic": b"PNG!" + good[4:],
            "one pixel changed": good[:-1] + bytes([good[-1] ^ 1]),
        }
        for what, data in cases.items():
            with self.subTest(what):
                with self.assertRaises(ValueError):
                    packed_picture.unpack(data)

    def test_the_game_name_finds_the_packed_file(self):
        misc = os.path.join(ASSETS, "misc")
        self.assertEqual(packed_picture.stored_path(os.path.join(misc, "home.png")),
                         os.path.join(misc, "home.bwp"))
        self.assertFalse(os.path.exists(os.path.join(misc, "home.png")))
        self.assertEqual(art.png_size(os.path.join(misc, "home.png")), (90, 90))
        self.assertTrue(art.data_uri(os.path.join(misc, "home.png")).startswith(
            "data:image/png;base64,iVBORw0KGgo"))


class SharpSetTest(unittest.TestCase):
    """The pictures drawn at twice the size for big screens: one for every picture, name for name,
    each exactly twice the size of its design-size twin both ways."""

    def _pictures(self, root):
        found = set()
        for folder in packed_picture.SEARCH_FOLDERS:
            base = os.path.join(root, folder)
            for d, _, files in os.walk(base):
                found.update(os.path.relpath(os.path.join(d, f), root)
                             for f in files if f.endswith(packed_picture.EXTENSION))
        return found

    def test_every_picture_has_its_twin_name_for_name_at_twice_the_size(self):
        design = self._pictures(ASSETS)
        sharp = self._pictures(os.path.join(ASSETS, packed_picture.HD_FOLDER))
        self.assertGreater(len(design), 800)
        self.assertEqual(sorted(design - sharp), [], "pictures without a sharp twin")
        self.assertEqual(sorted(sharp - design), [], "sharp pictures with no design-size one")
        for name in sorted(design):
            with self.subTest(name):
                w, h = art.png_size(os.path.join(ASSETS, name))
                twin = packed_picture.hd_path(os.path.join(ASSETS, name))
                self.assertEqual(twin, os.path.join(ASSETS, packed_picture.HD_FOLDER, name))
                self.assertEqual(art.png_size(twin), (2 * w, 2 * h))

    def test_rendering_writes_the_twin_only_inside_an_asset_tree(self):
        with tempfile.TemporaryDirectory() as tmp:
            pic, view = art.cut("home", build_pictures.home_button, (0, 0, 90, 90))
            art.render(pic, os.path.join(tmp, "misc", "Buttons", "home.png"), view=view)
            self.assertEqual(art.png_size(os.path.join(tmp, "hd", "misc", "Buttons", "home.png")),
                             (180, 180))
            art.render(pic, os.path.join(tmp, "loose.png"), view=view)
            self.assertEqual(sorted(os.listdir(tmp)), ["hd", "loose.bwp", "misc"])
            self.assertIsNone(packed_picture.hd_path(os.path.join(tmp, "hd", "misc", "a.png")))


class DressUpTest(unittest.TestCase):
    SCENES = os.path.join(ASSETS, "scenes")

    def test_the_level_finds_its_nodes(self):
        main = preview.pose(os.path.join(self.SCENES, "DressUp.csb"))
        paths = [("grid", "girdbtn1"), ("grid", "girdbtn2"), ("girlbtn1",), ("girlbtn2",),
                 ("BtnBg",), ("ChBg", "ch1"), ("ChBg", "ch2")]
        paths += [("BtnBg", "btn%d" % i) for i in range(1, 7)]
        for p in paths:
            with self.subTest("/".join(p)):
                self.assertIsNotNone(_child_path(main, p))
        for who in ("ch1", "ch2"):
            body = _child_path(main, ("ChBg", who, "Main", "BodyCenter"))
            self.assertIsNotNone(body, who)
        grid = _child_path(main, ("grid",))
        self.assertFalse(grid.get("visible", True))  # closed until a tab opens it
        names = {a["name"] for f in ("DressUp.csb", "DressUpBtn.csb", "DressUpGirl.csb")
                 for a in preview.load(os.path.join(self.SCENES, f))["timeline"]["animations"]}
        self.assertTrue({"MainAni", "ButtonAni1", "ButtonAni2", "ButtonOut1", "ButtonOut2",
                         "GirlCome", "BoyCome"} <= names)

    def test_each_animation_shows_its_characters_tabs_and_each_out_ends_with_none(self):
        girls, boys = {"btn1", "btn2", "btn3"}, {"btn4", "btn5", "btn6"}
        cases = [(None, 0, set()), ("ButtonAni1", 0, girls), ("ButtonAni1", 100, girls),
                 ("ButtonAni2", 0, boys), ("ButtonAni2", 100, boys), ("ButtonOut1", 0, girls),
                 ("ButtonOut1", 50, set()), ("ButtonOut2", 0, boys), ("ButtonOut2", 50, set())]
        for anim, at, shown in cases:
            with self.subTest(anim=anim, at=at):
                tree = preview.pose(os.path.join(self.SCENES, "DressUpBtn.csb"), anim, at)
                visible = {c["name"] for c in tree["children"]
                           if c["name"].startswith("btn") and c.get("visible", True)}
                self.assertEqual(visible, shown)

    def test_the_stage_shows_one_character_at_a_time(self):
        cases = [(None, 0, "ch2"), ("GirlCome", 90, "ch2"), ("BoyCome", 90, "ch1")]
        for anim, at, shown in cases:
            with self.subTest(anim=anim):
                tree = preview.pose(os.path.join(self.SCENES, "DressUpGirl.csb"), anim, at)
                visible = {c["name"] for c in tree["children"] if c.get("visible", True)}
                self.assertEqual(visible, {shown})
                on = next(c for c in tree["children"] if c["name"] == shown)
                self.assertEqual(on["position"], [build_dressup.STAGE_X, build_dressup.STAGE_FEET])

    def test_every_picture_a_choice_names_exists(self):
        names = []
        for n in range(1, build_dressup.ITEMS + 1):
            for c in range(1, 7):
                names += ["DressUp/AppledItem%d/%d.png" % (c, n),
                          "DressUp/AppledItem%d/Small/%d.png" % (c, n)]
            names += ["GrilDressUp/Dress%d/%d.png" % (n, k) for k in (1, 2)]
            names += ["BoyDressUp/Dress%d/%d.png" % (n, k) for k in range(1, 10)]
            names += ["GrilDressUp/ShoesRight/%d.png" % n, "BoyDressUp/ShoesRight/%d.png" % n]
        for name in names:
            with self.subTest(name):
                self.assertIsNotNone(scenekit.resolve(ASSETS, name))

    def test_a_dressing_picture_is_centred_on_the_part_it_replaces(self):
        # A sprite keeps its centre when it takes a new picture, so a picture cut off-centre
        # would be worn out of place.
        girl = characters.build_tree("Character2")
        for part, name in (("DressDown2", "GrilDressUp/Dress3/1.png"),
                           ("legRightShoes", "GrilDressUp/ShoesRight/2.png")):
            with self.subTest(name):
                draw, view = build_dressup.pictures()[name]
                cx, cy = build_dressup.part_centre("Character2", part)
                self.assertEqual((view[0] + view[2] / 2.0, view[1] + view[3] / 2.0), (cx, cy))
                self.assertEqual(art.png_size(os.path.join(ASSETS, "misc", name)),
                                 (view[2], view[3]))
                self.assertIsNotNone(girl.find(part))


def _child_path(n, names):
    for name in names:
        n = next((c for c in n.get("children", []) if c.get("name") == name), None)
        if n is None:
            return None
    return n


class MakeUpAssetsTest(unittest.TestCase):
    """The make-up level swaps pictures onto the girl's face parts and finds its nodes by name."""

    def test_the_level_finds_its_nodes_and_animations(self):
        doc = preview.load(os.path.join(ASSETS, "scenes", "MakeUp.csb"))
        tree = preview.expand(doc["root"], ASSETS)
        for name in ("Girl", "grid", "btn1", "btn2", "btn3", "btn4"):
            with self.subTest(name):
                self.assertIsNotNone(preview.find(tree, name))
        grid = preview.find(tree, "grid")
        self.assertFalse(grid.get("visible", True))  # the grid starts closed
        self.assertTrue({"girdbtn1", "girdbtn2"} <= {c["name"] for c in grid["children"]})
        girl = preview.find(tree, "Girl")
        self.assertIsNotNone(_path(girl, "Main", "BodyCenter", "FaceBone", "lenBone", "len"))
        for part in ("lip1", "MakeUpItem3", "MakeUpItem4"):
            layer = _path(girl, "Main", "BodyCenter", "FaceBone", part)
            self.assertIsNotNone(layer, part)
            self.assertFalse(layer.get("visible", True), part)  # bare until made up
        names = {a["name"] for a in doc["timeline"]["animations"]}
        self.assertTrue({"ItemComing", "ButtonAni"} <= names)

    def test_every_item_is_cut_like_the_part_it_lands_on(self):
        armature = os.path.join(ASSETS, "Armatures", "Character2")
        misc = os.path.join(ASSETS, "misc")
        for category, part in ((1, "lip1"), (2, "len"), (3, "MakeUpItem3"), (4, "MakeUpItem4")):
            size = art.png_size(os.path.join(armature, part + ".png"))
            for n in range(1, build_makeup.ITEMS + 1):
                with self.subTest(category=category, n=n):
                    full = os.path.join(misc, build_makeup.folder(category) + "%d.png" % n)
                    small = os.path.join(misc, build_makeup.folder(category) + "Small/%d.png" % n)
                    self.assertEqual(art.png_size(full), size)
                    self.assertTrue(packed_picture.exists(small))

    def test_every_item_of_a_category_looks_different(self):
        misc = os.path.join(ASSETS, "misc")
        for category in range(1, 5):
            for kind in ("", "Small/"):
                seen = {}
                for n in range(1, build_makeup.ITEMS + 1):
                    p = os.path.join(misc, build_makeup.folder(category) + kind + "%d.png" % n)
                    with open(packed_picture.stored_path(p), "rb") as f:
                        data = f.read()
                    with self.subTest(category=category, kind=kind, n=n):
                        self.assertNotIn(data, seen, "same picture as item %s" % seen.get(data))
                    seen[data] = n


def _path(n, *names):
    for name in names:
        n = next((c for c in n.get("children", []) if c.get("name") == name), None)
        if n is None:
            return None
    return n


# What the first-date level looks up: each file's nodes (child by child from its root) and the
# animations it plays.
FIRST_DATE = {
    "FirstDate.csb": ([("HandPointer",), ("CarBg",), ("DummyBtn1",), ("MoviesBg",),
                       ("Girl", "Main", "BodyCenter", "FaceBone", "lenBone", "len"),
                       ("MoviesBg", "GirlTalkingBg"), ("MoviesBg", "MovieCh"),
                       ("MoviesBg", "EatItem1"), ("MoviesBg", "EatItem2"),
                       ("MoviesBg", "EatItem3"), ("MoviesBg", "PopUp")],
                      ["JuiceItemComing", "juiceDropInGlass", "PopConMachineComing",
                       "PopConMachineWorking", "ChangeBg"]),
    "FirstDateCarAni.csb": ([], ["NormalAni"]),
    "FirstDateMovies.csb": ([], ["EnterGirlIn1", "EnterGirlOut11", "RemoveBlackScreen",
                                 "juiceGlassAni", "JuiceDrink", "PopConAni", "PopConEating"]),
    "FirstDateGirlTalking.csb": ([], ["GirlTalkingAni", "GirlExpreChange", "ChangeText"]),
    "FirstDateCharacter.csb": ([], ["LoveAni"]),
    "FistDatePop.csb": ([], ["lipAni", "lipAni1"]),
}


class FirstDateScenesTest(unittest.TestCase):
    def test_the_level_finds_every_node_and_animation_it_names(self):
        for name, (paths, animations) in FIRST_DATE.items():
            doc = preview.load(os.path.join(ASSETS, "scenes", name))
            tree = preview.expand(doc["root"], ASSETS)
            for path in paths:
                with self.subTest(name=name, path=path):
                    self.assertIsNotNone(_child_path(tree, path))
            names = [a["name"] for a in doc["timeline"]["animations"]]
            for animation in animations:
                with self.subTest(name=name, animation=animation):
                    self.assertIn(animation, names)

    def test_the_hall_is_laid_out_in_the_levels_space(self):
        doc = preview.load(os.path.join(ASSETS, "scenes", "FirstDate.csb"))
        hall = _child_path(preview.expand(doc["root"], ASSETS), ("MoviesBg",))
        self.assertEqual(hall.get("position", [0, 0]), [0, 0])
        self.assertEqual(_max_scale(hall), 1)
        movies = preview.load(os.path.join(ASSETS, "scenes", "FirstDateMovies.csb"))
        self.assertGreaterEqual(movies["timeline"]["duration"], 410)  # the frames served from

    def test_the_close_up_lowered_by_the_level_is_out_of_sight(self):
        # The level lowers it to y -290 with its anchor at the bottom edge.
        pop = preview.load(os.path.join(ASSETS, "scenes", "FistDatePop.csb"))["root"]
        self.assertEqual(pop["anchor"], [0.5, 0])
        self.assertLessEqual(pop["size"][1], 290)


def _child_path(tree, path):
    n = tree
    for name in path:
        n = next((c for c in n.get("children", []) if c.get("name") == name), None)
        if n is None:
            return None
    return n


CAR_WASHING = os.path.join(ASSETS, "scenes", "CarWashing.csb")
# Looked up child by child from the level's root, as the car-washing level does.
CAR_WASHING_PATHS = ([("BackCarBg",), ("Boy",), ("Hand",), ("grid", "girdbtn1"), ("grid", "girdbtn2")]
                     + [("Item%d" % n,) for n in range(1, 7)]
                     + [("RemoveWorkingDust%d" % n,) for n in (1, 2)]
                     + [("btn%d" % n,) for n in (1, 2, 3)]
                     + [("DressUpItem%d" % n,) for n in (1, 2, 3)])
CAR_WASHING_ANIMATIONS = {
    "CarWashing.csb": ["ItemComing", "itemAni1", "itemAni2", "ItemAni3", "ItemAni4", "ItemAni5",
                       "ItemAni6", "ItemWorking1", "ItemWorking2", "ItemWorking3", "ItemWorking5",
                       "ItemWorking6", "RemoveItem", "ButtonComing", "ButtonAni"],
    "CarwashingCarAni.csb": ["NormalAni"],
    "CarWashingHand.csb": ["HandAni"],
    "BoardPopUp.csb": ["BoardPopUpCome", "SprakAni", "BoardPopUpOut"],
}
# The car-wash timeline's frame each item's step starts from (the level pauses there).
CAR_WASHING_ITEM_FRAMES = {1: 100, 2: 280, 3: 540, 4: 760, 5: 800, 6: 940}


class CarWashingSceneTest(unittest.TestCase):
    def test_the_level_finds_every_node_and_animation_it_names(self):
        root = preview.load(CAR_WASHING)["root"]
        for p in CAR_WASHING_PATHS:
            with self.subTest("/".join(p)):
                self.assertIsNotNone(_child_at(root, p))
        board = preview.load(os.path.join(ASSETS, "scenes", "BoardPopUp.csb"))["root"]
        self.assertEqual(_child_at(board, ("boardpopups",))["type"], "sprite")
        for name, wanted in CAR_WASHING_ANIMATIONS.items():
            doc = preview.load(os.path.join(ASSETS, "scenes", name))
            have = {a["name"] for a in doc["timeline"]["animations"]}
            with self.subTest(name):
                self.assertLessEqual(set(wanted), have)

    def test_the_game_alone_fades_the_spots_and_moves_the_shiner_by_hand(self):
        doc = preview.load(CAR_WASHING)
        keyed = {(t["node"], t["property"]) for t in doc["timeline"]["tracks"]}
        for spot in ("RemoveWorkingDust1", "RemoveWorkingDust2"):
            self.assertFalse({(spot, "opacity"), (spot, "visible")} & keyed, spot)
        # Each item rests on the tray, level and full size, at the frame its step starts from.
        for n, frame in CAR_WASHING_ITEM_FRAMES.items():
            tree = preview.pose(CAR_WASHING, None, frame)
            item = preview.find(tree, "Item%d" % n)
            with self.subTest(item=n):
                self.assertEqual(item.get("rotation", 0), 0)
                self.assertIn(item.get("scale", 1), (1, [1, 1]))
        shiner = preview.find(preview.pose(CAR_WASHING, None, 760), "Item4")
        self.assertEqual(shiner["position"], [548.79, 78.98])

    def test_every_decoration_has_its_picture_and_thumbnail(self):
        misc = os.path.join(ASSETS, "misc")
        for c in (1, 2, 3):
            for n in range(1, 7):
                for name in ("CarWashingDressUp/AppledItem%d/%d.png" % (c, n),
                             "CarWashingDressUp/AppledItem%d/Small/%d.png" % (c, n)):
                    with self.subTest(name):
                        self.assertTrue(packed_picture.exists(os.path.join(misc, name)))


def _child_at(root, names):
    n = root
    for name in names:
        n = next((c for c in n.get("children", []) if c.get("name") == name), None)
        if n is None:
            return None
    return n


# The nodes the exit panel and the more-apps overlay look up, child by child from the file's root.
OVERLAY_PATHS = {
    "exitMenu.csb": [("text",), ("text", "Sprite_1"), ("text", "yes"), ("text", "no")],
    "exitMenuLand.csb": [("text",), ("text", "rateus"), ("text", "yes"), ("text", "no"),
                         ("text", "exitAd_0"), ("text", "exitAd_1")],
    "mainAd.csb": [("ad",), ("ad", "cross"), ("newImg",), ("newImg", "newAppImages"),
                   ("privacyBtn",), ("modal", "cross"), ("modal", "link"), ("modal", "btnOk")],
}
# (panel node, animation that brings it in, animation that takes it away)
OVERLAY_PANELS = {
    "exitMenu.csb": [("text", "exitIn", "exitOut")],
    "exitMenuLand.csb": [("text", "exitIn", "exitOut")],
    "mainAd.csb": [("ad", "adIncoming", "adOutGoing"), ("modal", "policyInComing", "policyOutGoing")],
}


class OverlaysTest(unittest.TestCase):
    def _path(self, tree, names):
        n = tree
        for name in names:
            n = next((c for c in n.get("children", []) if c.get("name") == name), None)
            if n is None:
                return None
        return n

    def test_the_game_finds_every_overlay_node(self):
        for file, paths in OVERLAY_PATHS.items():
            tree = preview.expand(preview.load(os.path.join(ASSETS, "scenes", file))["root"], ASSETS)
            for names in paths:
                with self.subTest(file=file, path=names):
                    self.assertIsNotNone(self._path(tree, names))

    def test_panels_start_out_of_view_come_in_and_go_again(self):
        def on_screen(tree, name):
            n = preview.find(tree, name)
            x, y = n.get("position", [0, 0])
            return 0 <= x <= 960 and 0 <= y <= 640 and n.get("opacity", 255) > 250

        for file, panels in OVERLAY_PANELS.items():
            path = os.path.join(ASSETS, "scenes", file)
            for name, come_in, go in panels:
                with self.subTest(file=file, panel=name):
                    self.assertFalse(on_screen(preview.pose(path, None, 0), name))
                    self.assertTrue(on_screen(preview.pose(path, come_in, 10 ** 6), name))
                    self.assertFalse(on_screen(preview.pose(path, go, 10 ** 6), name))

    def test_the_app_pictures_are_the_size_of_a_sheet_cell(self):
        misc = os.path.join(ASSETS, "misc")
        self.assertEqual(art.png_size(os.path.join(misc, "Overlays/appSlot.png")), (200, 200))
        self.assertEqual(art.png_size(os.path.join(misc, "Overlays/newDefault.png")), (150, 150))


class PickingItemScenesTest(unittest.TestCase):
    """The shopping level looks its nodes up by these paths and plays these animations; it drags
    the card and the items in its own space and tests them against nodes under other parents."""

    PATHS = [("HandPointer",), ("AtmBg",), ("AtmBg", "Item1"), ("AtmBg", "Item2"), ("Ch1",),
             ("Ch2",), ("Box",), ("GirlPopUpBg",), ("GirlPopUpBg", "PopUp"),
             ("GirlPopUpBg", "Ch1"), ("GirlPopUpBg", "Ch2")] + [("Item%d" % n,)
                                                                 for n in range(1, 11)]
    ANIMATIONS = {
        "PickingItem.csb": ["RemoveAtmBg"] + ["ItemAni%d" % n for n in range(1, 11)],
        "PickingItemAtm.csb": ["GirlComing", "CardAni", "CardWorking", "CashMov", "RemoveGirl"],
        "PickingBox.csb": ["ItemMove%d" % n for n in range(1, 11)],
        "PickingItemPopGirl.csb": ["BoyCome", "BoyOut", "GirlCome", "GirlOut"],
        "PickingItemPop.csb": ["PopUpCome%d" % n for n in range(1, 11)],
        "PickingItemCh1.csb": ["PopUpAni"],
        "PickingItemCh2.csb": ["PopUpAni"],
    }
    # The level's numbers: where it flies the card and each item back to.
    CARD_HOME = (80.85, 361.25)
    ITEM_HOMES = {1: (328.4, 137.28), 2: (239.02, 290.94), 3: (410, 333.84), 4: (460.77, 204.08),
                  5: (583.01, 316.91), 6: (680.47, 280.08), 7: (527.76, 101.32),
                  8: (743.03, 78.3), 9: (868.94, 134.06), 10: (784.4, 252.78)}
    PICK_FRAMES = [120 + 70 * (n - 1) for n in range(1, 10)] + [760]

    def setUp(self):
        self.tree = preview.expand(preview.load("PickingItem.csb")["root"], ASSETS)

    def child(self, *names):
        n = self.tree
        for name in names:
            n = next((c for c in n.get("children", []) if c.get("name") == name), None)
            self.assertIsNotNone(n, "/".join(names))
        return n

    def test_every_node_and_animation_the_level_uses_is_there(self):
        for p in self.PATHS:
            with self.subTest(path="/".join(p)):
                self.child(*p)
        for name, animations in self.ANIMATIONS.items():
            have = {a["name"] for a in preview.load(name)["timeline"]["animations"]}
            for a in animations:
                with self.subTest(file=name, animation=a):
                    self.assertIn(a, have)
        shop = {a["name"]: a for a in preview.load("PickingItem.csb")["timeline"]["animations"]}
        for n, frame in enumerate(self.PICK_FRAMES, start=1):
            with self.subTest(pick_frame=n):
                self.assertEqual(shop["ItemAni%d" % n]["start"], frame)

    def test_dragged_things_share_the_level_space(self):
        for p in (("AtmBg",), ("GirlPopUpBg",)):
            n = self.child(*p)
            self.assertEqual(n.get("position", [0, 0]), [0, 0])
            self.assertEqual(n.get("scale", 1), 1)
        self.assertEqual(tuple(self.child("AtmBg", "Item1")["position"]), self.CARD_HOME)
        for n, home in self.ITEM_HOMES.items():
            with self.subTest(item=n):
                self.assertEqual(tuple(self.child("Item%d" % n)["position"]), home)
        # The shop's timeline finds its items depth first, before the machine's card and cash.
        order = [c["name"] for c in self.tree["children"]]
        self.assertLess(order.index("Item10"), order.index("AtmBg"))

    def test_the_hint_hand_rests_on_the_card_slot(self):
        self.assertEqual(tuple(self.child("HandPointer")["position"]), build_pickingitem.SLOT)
        mx, my, mw, mh = build_pickingitem.MACHINE
        x, y = build_pickingitem.SLOT
        self.assertTrue(mx < x < mx + mw and my < y < my + mh)


# What the levels look up in their scene files: from the root, the first node of a path is found
# by name below it (as the game's get-child-by-name on the root), then child by child.
LEVEL_SCENES = {
    "HighSchool.csb": {
        "paths": [("HandPointer",), ("TreeBg",), ("BookOpen",), ("Bag",), ("MobileBg", "Mobile"),
                  ("Girl", "Main", "FaceBone", "lenBone", "len"), ("PopUp1",), ("PopUp2",)]
        + [("Item%d" % k,) for k in range(1, 9)],
        "animations": ["BookComing", "BookOut", "BoyCome", "PopUpCome1", "PopUpOut1",
                       "PopUpCome2", "PopUpOut2", "BoyOut"] + ["ItemAni%d" % k
                                                               for k in range(1, 9)],
        # Item k is held at frame 350 + 40 (k - 1): inside the timeline.
        "frames": [350 + 40 * k for k in range(8)],
        # Boxes tested against the touch point in the level's space.
        "level_space": ["MobileBg"],
    },
    "HandAni1.csb": {"animations": ["HandAni"]},
    "HighSchoolTree.csb": {"animations": ["MainTreeAni"]},
    "HighSchoolBook.csb": {"animations": ["TextSprak1", "PageChange", "TextSprak2"]},
    "HighSchoolBag.csb": {"animations": ["ItemDrop%d" % k for k in range(1, 9)]},
    "HighSchoolGirl.csb": {"paths": [("Main", "FaceBone", "lenBone", "len")],
                           "animations": ["GrilReadAni", "GirlMindAni"]},
    "HighSchoolMobile.csb": {"paths": [("Mobile",)],
                             "animations": ["MobileComing", "GirlSpeking", "BoySpeaking",
                                            "MobileOut"]},
    "HighSchoolPop1.csb": {"animations": ["lipAni"]},
    "HighSchoolPop2.csb": {"animations": ["lipAni"]},
    "ClassRoom.csb": {
        "paths": [("BoardBg",), ("HandPointer",), ("book1",), ("book2",), ("Char1",), ("Char2",),
                  ("Char2", "Main", "FaceBone", "lenBone", "len"),
                  ("Char1", "Main", "BodyCenter", "FaceBone", "lenBone", "len"),
                  ("CountingBg", "PaintCount1"), ("CountingBg", "PaintCount4"),
                  ("CountingBg", "PaintBrush", "Paint"), ("PlanBg", "ZoomBg", "Paper"),
                  ("FrutiBg", "ZoomBg", "FruitShadow1"), ("FrutiBg", "ZoomBg", "FruitShadow6")]
        + [("SPrayItem%d" % n,) for n in range(1, 6)] + [("DumFruit%d" % n,) for n in (1, 2, 3)]
        + [("FrutiBg", "Brush%d" % n, "Paint") for n in (1, 2, 3)],
        "animations": ["SprayBookComing", "TextMoveOnBoard", "SprayItemWorking5Again",
                       "SprayItemAni5Again", "RemoveBottle", "PlaneMoveonTable"]
        + ["SprayItemWorking%d" % n for n in range(1, 6)]
        + ["SprayItemAni%d" % n for n in range(1, 6)],
        "frames": [970, 1090],
        # The dragged brushes are put at the touch point and tested against other panels.
        "level_space": ["CountingBg", "PlanBg", "FrutiBg"],
    },
    "ClassRoomBoard.csb": {"animations": ["BoardAni"]},
    "ClassRoomCounting.csb": {"animations": ["BrushAni1", "BrushAni2"], "frames": [60, 130]},
    "ClassRoomPalne.csb": {"animations": ["PlaneAni%d" % n for n in range(1, 7)]
                           + ["ZoomBgComing", "PlaneRemove"]},
    "ClassRoomFruitPainting.csb": {
        "animations": ["ZoomBgComing", "PlaneRemove"] + ["BrushAni%d" % n for n in (1, 2, 3)]
        + ["BrOut%d" % n for n in (1, 2, 3)],
        "frames": [80, 180, 280]},
    "BoardPopUp.csb": {"paths": [("boardpopups",)],
                       "animations": ["BoardPopUpCome", "SprakAni", "BoardPopUpOut"]},
}


def _child(n, name):
    return next((c for c in n.get("children", []) if c.get("name") == name), None)


class LevelScenesTest(unittest.TestCase):
    def test_the_levels_find_their_nodes_animations_and_frames(self):
        for file, wanted in LEVEL_SCENES.items():
            doc = preview.load(os.path.join(ASSETS, "scenes", file))
            tree = preview.expand(doc["root"], ASSETS)
            for p in wanted.get("paths", []):
                with self.subTest(file=file, path="/".join(p)):
                    n = preview.find(tree, p[0])
                    for name in p[1:]:
                        n = _child(n, name) if n else None
                    self.assertIsNotNone(n)
            names = {a["name"] for a in doc["timeline"]["animations"]}
            for a in wanted.get("animations", []):
                with self.subTest(file=file, animation=a):
                    self.assertIn(a, names)
            for f in wanted.get("frames", []):
                with self.subTest(file=file, frame=f):
                    self.assertLessEqual(f, doc["timeline"]["duration"])
            for name in wanted.get("level_space", []):
                with self.subTest(file=file, level_space=name):
                    n = preview.find(tree, name)
                    self.assertEqual(n.get("position", [0, 0]), [0, 0])
                    self.assertEqual(n.get("scale", 1), 1)
                    self.assertEqual(n.get("anchor", [0, 0]), [0, 0])
                    moved = {t["node"] for t in doc["timeline"]["tracks"]
                             if t["property"] in ("position", "scale", "rotation")}
                    self.assertNotIn(name, moved)  # it may fade in, but never moves


def _walk(n):
    yield n
    for c in n.get("children", []):
        yield from _walk(c)


def _max_scale(n):
    s = n.get("scale", 1)
    return max(abs(v) for v in s) if isinstance(s, list) else abs(s)


if __name__ == "__main__":
    unittest.main()
