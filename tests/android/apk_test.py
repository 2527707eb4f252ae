"""The phone app's APK, built from the app's real manifest, resources and assets with Debian's
Android tools: aapt2 links them against the framework's resources (android-framework-res),
stand-in native libraries take the place of the ones the NDK builds, zipalign aligns it, a
throw-away key signs it and apksigner verifies it. What the APK then says of itself (package,
SDK levels, icon, backup rules, libraries, assets) is checked against the Gradle project."""

import argparse
import os
import re
import secrets
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
APP = os.path.join(ROOT, "android", "app")
MAIN = os.path.join(APP, "src", "main")
FRAMEWORK = "/usr/share/android-framework-res/framework-res.apk"
LIBRARIES = ("libc++_shared.so", "libSDL2.so", "libbrindlewood.so")
PAGE = 16384
CC = PAGE_SIZE_FLAG = None


def run(args, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, timeout=240, **kwargs)
    if done.returncode != 0:
        raise AssertionError("%s failed:\n%s%s" % (" ".join(args[:3]), done.stdout[-3000:],
                                                   done.stderr[-3000:]))
    return done.stdout


def gradle_config():
    """The app's id, SDK levels, version and ABIs, as android/app/build.gradle sets them."""
    with open(os.path.join(APP, "build.gradle"), encoding="utf-8") as f:
        text = f.read()

    def value(key):
        return re.search(r"\b%s\s+\"?([^\"\s]+)\"?" % key, text).group(1)

    abis = re.findall(r'"([^"]+)"', re.search(r"abiFilters ([^\n]+)", text).group(1))
    return {"id": value("applicationId"), "min": value("minSdk"), "target": value("targetSdk"),
            "code": value("versionCode"), "name": value("versionName"), "abis": abis}


def load_segment_alignments(path):
    """p_align of every PT_LOAD segment of a 64-bit little-endian ELF file."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"\x7fELF" and data[4] == 2, path
    phoff, = struct.unpack_from("<Q", data, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
    aligns = []
    for i in range(phnum):
        p_type, = struct.unpack_from("<I", data, phoff + i * phentsize)
        if p_type == 1:
            aligns.append(struct.unpack_from("<Q", data, phoff + i * phentsize + 48)[0])
    return aligns


class Apk(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="brindlewood-apk-")
        cls.config = gradle_config()
        cls.apk = cls.build()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def build(cls):
        w, c = cls.work, cls.config
        # Gradle's manifest merger writes the namespace in as the package; aapt2 adds the SDK
        # levels and the version from the same build.gradle.
        with open(os.path.join(MAIN, "AndroidManifest.xml"), encoding="utf-8") as f:
            manifest = f.read()
        manifest = manifest.replace("<manifest ", '<manifest package="%s" ' % c["id"], 1)
        merged = os.path.join(w, "AndroidManifest.xml")
        with open(merged, "w", encoding="utf-8") as f:
            f.write(manifest)

        compiled = os.path.join(w, "resources.zip")
        run(["aapt2", "compile", "--dir", os.path.join(MAIN, "res"), "-o", compiled])
        linked = os.path.join(w, "linked.apk")
        run(["aapt2", "link", "-o", linked, "-I", FRAMEWORK, "--manifest", merged,
             "--min-sdk-version", c["min"], "--target-sdk-version", c["target"],
             "--version-code", c["code"], "--version-name", c["name"],
             "-A", os.path.join(ROOT, "assets"), compiled])

        # Stand-ins for the NDK's libraries, linked for 16 KB pages as the app's CMake build
        # links the real ones; legacy packaging (minSdk 21) keeps them compressed.
        stub = os.path.join(w, "stand_in.c")
        with open(stub, "w") as f:
            f.write("int brindlewood_stand_in(void) { return 0; }\n")
        cls.stand_in = os.path.join(w, "stand_in.so")
        run([CC, "-shared", "-fPIC", PAGE_SIZE_FLAG, "-o", cls.stand_in, stub])
        with zipfile.ZipFile(linked, "a", zipfile.ZIP_DEFLATED) as apk:
            for abi in c["abis"]:
                for library in LIBRARIES:
                    apk.write(cls.stand_in, "lib/%s/%s" % (abi, library))

        aligned = os.path.join(w, "aligned.apk")
        run(["zipalign", "-p", "-f", "4", linked, aligned])
        run(["zipalign", "-c", "-p", "4", aligned])

        # A key made for this run only, its password with it.
        password = secrets.token_hex(16)
        keystore = os.path.join(w, "throwaway.p12")
        run(["keytool", "-genkeypair", "-keystore", keystore, "-storetype", "PKCS12",
             "-storepass", password, "-alias", "throwaway", "-keyalg", "RSA", "-keysize", "2048",
             "-validity", "2", "-dname", "CN=Brindlewood test"])
        signed = os.path.join(w, "brindlewood.apk")
        run(["apksigner", "sign", "--ks", keystore, "--ks-pass", "pass:" + password,
             "--min-sdk-version", c["min"], "--out", signed, aligned])
        return signed

    def test_is_signed_and_verifies_for_every_phone_from_the_oldest(self):
        out = run(["apksigner", "verify", "--verbose", "--min-sdk-version", self.config["min"],
                   self.apk])
        self.assertIn("Verified using v1 scheme (JAR signing): true", out)
        self.assertIn("Verified using v2 scheme (APK Signature Scheme v2): true", out)

    def test_says_what_the_gradle_project_says(self):
        badging = run(["aapt2", "dump", "badging", self.apk])
        c = self.config
        self.assertIn("package: name='%s' versionCode='%s' versionName='%s'" %
                      (c["id"], c["code"], c["name"]), badging)
        self.assertIn("sdkVersion:'%s'" % c["min"], badging)
        self.assertIn("targetSdkVersion:'%s'" % c["target"], badging)
        self.assertGreaterEqual(int(c["target"]), 35)
        self.assertIn("launchable-activity: name='%s.BrindlewoodActivity'" % c["id"], badging)
        self.assertIn("application-label:'Brindlewood'", badging)
        self.assertIn("uses-permission: name='android.permission.INTERNET'", badging)
        self.assertRegex(badging, r"native-code: 'arm64-v8a' 'armeabi-v7a' 'x86_64'")

    def test_has_an_adaptive_launcher_icon_and_backup_rules(self):
        names = set(zipfile.ZipFile(self.apk).namelist())
        manifest = run(["aapt2", "dump", "xmltree", "--file", "AndroidManifest.xml", self.apk])
        self.assertRegex(manifest, r"android:icon\(0x[0-9a-f]+\)=@0x7f")
        self.assertRegex(manifest, r"android:fullBackupContent\(0x[0-9a-f]+\)=@0x7f")
        self.assertIn("res/mipmap-anydpi-v26/ic_launcher.xml", names)
        icon = run(["aapt2", "dump", "xmltree", "--file", "res/mipmap-anydpi-v26/ic_launcher.xml",
                    self.apk])
        self.assertIn("E: adaptive-icon", icon)
        self.assertIn("E: background", icon)
        self.assertIn("E: foreground", icon)
        for density in ("mdpi", "hdpi", "xhdpi", "xxhdpi", "xxxhdpi"):
            self.assertIn("res/mipmap-%s-v4/ic_launcher_foreground.png" % density, names)
            self.assertIn("res/mipmap-%s-v4/ic_launcher.png" % density, names)
        rules = run(["aapt2", "dump", "xmltree", "--file", "res/xml/backup_rules.xml", self.apk])
        self.assertIn("E: include", rules)
        self.assertIn('"GalleryImageName.png"', rules)
        self.assertNotIn("settings.json", rules)

    def test_carries_every_asset_in_place_and_the_libraries_for_each_abi(self):
        apk = zipfile.ZipFile(self.apk)
        names = set(apk.namelist())
        missing = []
        for folder, _, files in os.walk(os.path.join(ROOT, "assets")):
            for name in files:
                path = os.path.relpath(os.path.join(folder, name), ROOT)
                # Hidden files (the folder's .keep) are left out of every APK.
                if not name.startswith(".") and path not in names:
                    missing.append(path)
        self.assertEqual(missing, [])
        with open(os.path.join(ROOT, "assets", "scenes", "MainMenu.csb"), "rb") as f:
            self.assertEqual(apk.read("assets/scenes/MainMenu.csb"), f.read())
        for abi in self.config["abis"]:
            for library in LIBRARIES:
                self.assertIn("lib/%s/%s" % (abi, library), names)
        self.assertTrue(all(a % PAGE == 0 for a in load_segment_alignments(self.stand_in)),
                        load_segment_alignments(self.stand_in))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cc", required=True)
    parser.add_argument("--page-size-flag", required=True)
    args, rest = parser.parse_known_args()
    CC, PAGE_SIZE_FLAG = args.cc, args.page_size_flag
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
