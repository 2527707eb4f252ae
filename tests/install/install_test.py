"""The game as a player installs it: `cmake --install` into a temporary prefix, started from
another folder, and the Debian package made by CPack."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = None


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=240, **kwargs)


def player_environment(xdg_data_home):
    """A player's environment: no developer variables, the given XDG data folder."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("BRINDLEWOOD_DATA_DIR", "BRINDLEWOOD_ASSETS", "BRINDLEWOOD_PROMO_URL")}
    env["XDG_DATA_HOME"] = xdg_data_home
    return env


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="brindlewood-install-")
        cls.prefix = os.path.join(cls.work, "prefix")
        done = run(["cmake", "--install", BUILD, "--prefix", cls.prefix])
        if done.returncode != 0:
            raise AssertionError("install failed: " + done.stderr)
        cls.program = os.path.join(cls.prefix, "games", "brindlewood")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_runs_from_another_folder_and_keeps_its_settings_in_the_xdg_folder(self):
        elsewhere = tempfile.mkdtemp(dir=self.work)
        xdg = os.path.join(self.work, "xdg-data")
        done = run([self.program, "--headless", "--script", "-", "--seed", "1"], cwd=elsewhere,
                   env=player_environment(xdg),
                   input="wait 8\nexpect scene MainMenu\nprint settings\n")
        self.assertEqual(done.returncode, 0, done.stderr)
        settings = json.loads(done.stdout.splitlines()[-1])["settings"]
        self.assertIs(settings.get("isOnMain"), True)
        stored = os.path.join(xdg, "brindlewood", "settings.json")
        with open(stored, encoding="utf-8") as f:
            self.assertIs(json.load(f).get("isOnMain"), True)
        self.assertEqual(os.listdir(elsewhere), [], "nothing written where the game was started")

    def test_takes_its_assets_from_the_installed_folder(self):
        # A copy whose installed assets lack one picture: the copy must notice, though the build
        # folder's assets still have it.
        copy = os.path.join(self.work, "copy")
        shutil.copytree(self.prefix, copy, symlinks=True)
        # The game asks for "home.png"; it is stored packed as home.bwp.
        missing = os.path.join(copy, "share", "brindlewood", "assets", "misc", "home.bwp")
        os.remove(missing)
        env = player_environment(os.path.join(self.work, "xdg-check"))
        intact = run([self.program, "--check-assets"], cwd=self.work, env=env)
        self.assertEqual(intact.returncode, 0, intact.stdout[-2000:])
        broken = run([os.path.join(copy, "games", "brindlewood"), "--check-assets"], cwd=self.work,
                     env=env)
        self.assertEqual(broken.returncode, 1)
        self.assertIn("home.png", broken.stdout + broken.stderr)

    def test_menu_entry_is_valid_and_names_the_installed_program_and_icon(self):
        entry = os.path.join(self.prefix, "share", "applications", "brindlewood.desktop")
        done = run(["desktop-file-validate", entry])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        with open(entry, encoding="utf-8") as f:
            lines = f.read().splitlines()
        self.assertIn("Exec=brindlewood", lines)
        self.assertIn("Icon=brindlewood", lines)
        for size in (32, 48, 64, 128, 256, 512):
            icon = os.path.join(self.prefix, "share", "icons", "hicolor", "%dx%d" % (size, size),
                                "apps", "brindlewood.png")
            with open(icon, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", icon)
            self.assertEqual(int.from_bytes(head[16:20], "big"), size, icon)


    def test_appstream_metadata_is_valid_and_names_the_menu_entry(self):
        metainfo = os.path.join(self.prefix, "share", "metainfo",
                                "com.veltrix.brindlewood.metainfo.xml")
        # --no-net: the screenshot's address is checked for form, not fetched.
        done = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotRegex(done.stdout, r"(?m)^[EWIP]:", done.stdout)
        with open(metainfo, encoding="utf-8") as f:
            text = f.read()
        for part in ('<launchable type="desktop-id">brindlewood.desktop</launchable>',
                     '<content_rating type="oars-1.1">', '<screenshot type="default">',
                     '<release version="%s"' % self.version()):
            self.assertIn(part, text)

    def version(self):
        done = run([self.program, "--version"])
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout.split()[-1]


class DebianPackage(unittest.TestCase):
    def test_package_holds_the_game_and_depends_on_its_libraries(self):
        out = tempfile.mkdtemp(prefix="brindlewood-deb-")
        try:
            done = run(["cpack", "-G", "DEB", "-B", out], cwd=BUILD)
            self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr[-2000:])
            debs = [f for f in os.listdir(out) if f.endswith(".deb")]
            self.assertEqual(len(debs), 1, debs)
            deb = os.path.join(out, debs[0])
            listing = run(["dpkg-deb", "-c", deb]).stdout
            for path in ("./usr/games/brindlewood", "./usr/lib/games/brindlewood/libbrindlewood.so",
                         "./usr/share/brindlewood/assets/scenes/MainMenu.csb",
                         "./usr/share/brindlewood/assets/sounds/bg.mp3",
                         "./usr/share/applications/brindlewood.desktop",
                         "./usr/share/icons/hicolor/256x256/apps/brindlewood.png",
                         "./usr/share/icons/hicolor/scalable/apps/brindlewood.svg",
                         "./usr/share/doc/brindlewood/copyright",
                         "./usr/share/doc/brindlewood/changelog.gz",
                         "./usr/share/man/man6/brindlewood.6.gz",
                         "./usr/share/metainfo/com.veltrix.brindlewood.metainfo.xml"):
                self.assertIn(path, listing)
            # The font comes from the system's package, not from ours.
            self.assertNotIn(".ttf", listing)
            depends = run(["dpkg-deb", "-f", deb, "Depends"]).stdout
            for library in ("fonts-dejavu-core", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libcurl4",
                            "libjansson4"):
                self.assertIn(library, depends)
            # Every error and warning lintian knows of; the informational notes are not held
            # against the package.
            checked = run(["lintian", "--tag-display-limit", "0", deb])
            self.assertEqual(checked.stdout.strip(), "", checked.stdout + checked.stderr)
            self.assertEqual(checked.returncode, 0, checked.stderr)
        finally:
            shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    args, rest = parser.parse_known_args()
    BUILD = os.path.abspath(args.build)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
