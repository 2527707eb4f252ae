"""The desktop program as a player and a packager expect it: --version, a missing assets folder
named at once, one warning for a data folder that cannot be written, the XDG folder rules, and
the window's icon (on a virtual X display)."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time

from game_driver import check, main

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TO_MAIN_MENU = "wait 9\nexpect scene MainMenu\n"


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(Brindlewood VERSION ([0-9.]+)", f.read()).group(1)


def clean_environment(home, **extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("BRINDLEWOOD_DATA_DIR", "BRINDLEWOOD_ASSETS", "BRINDLEWOOD_PROMO_URL",
                        "XDG_DATA_HOME")}
    env["HOME"] = home
    env.update(extra)
    return env


def given_by(how, option, variable, value, args, env):
    """A folder given on the command line or through the environment."""
    if how == "option":
        return args + [option, value], env
    return args, dict(env, **{variable: value})


def run(game, args, env, cwd=None, script=None, timeout=120):
    return subprocess.run([game, *args], input=script, capture_output=True, text=True, env=env,
                          cwd=cwd, timeout=timeout)


def test_version(game, work):
    done = run(game, ["--version"], clean_environment(work))
    check(done.returncode == 0, "--version exit %d" % done.returncode)
    check(done.stdout == "brindlewood %s\n" % project_version(), "--version said %r" % done.stdout)


def test_unusable_assets_folder(game, work):
    a_file = os.path.join(work, "a-file")
    open(a_file, "w").close()
    not_assets = os.path.join(work, "not-assets")
    os.makedirs(not_assets)
    cases = [(os.path.join(work, "missing"), "does not exist"), (a_file, "not a folder"),
             (not_assets, "no scenes folder")]
    if os.geteuid() != 0:  # permissions do not stop root
        locked = os.path.join(work, "locked")
        shutil.copytree(os.path.join(ROOT, "assets", "scenes"), os.path.join(locked, "scenes"))
        os.chmod(locked, 0)
        cases.append((locked, "ermission denied"))
    home = os.path.join(work, "home-assets")
    for folder, reason in cases:
        for how in ("option", "environment"):
            args, env = given_by(
                how, "--assets-dir", "BRINDLEWOOD_ASSETS", folder, ["--headless", "--frames", "300"],
                clean_environment(home, BRINDLEWOOD_DATA_DIR=os.path.join(work, "data-assets")))
            done = run(game, args, env, timeout=20)
            lines = done.stderr.splitlines()
            check(done.returncode == 1, "%s by %s: exit %d" % (folder, how, done.returncode))
            check(len(lines) == 1 and folder in lines[0] and reason in lines[0],
                  "%s by %s: one line naming it (%s), got %r" % (folder, how, reason, lines[:5]))


def test_data_folder_that_cannot_be_written(game, work):
    if os.geteuid() == 0:
        # Root writes anywhere it has permissions for; nobody makes a folder inside a process's
        # own /proc entry.
        folders = ["/proc/%d/brindlewood" % os.getpid(), "/proc/%d" % os.getpid()]
    else:
        folder = os.path.join(work, "read-only")
        os.makedirs(folder)
        os.chmod(folder, 0o555)
        folders = [folder, os.path.join(folder, "inside")]
    for folder in folders:
        done = run(game, ["--headless", "--script", "-", "--seed", "1", "--data-dir", folder],
                   clean_environment(os.path.join(work, "home-ro")), script=TO_MAIN_MENU +
                   # The privacy panel holds the menu until OK; then the sound switch.
                   "tap @modal/btnOk\nwait 0.6\ntap 230 60\nwait 1\nprint settings\n")
        check(done.returncode == 0, "%s: the game plays on, exit %d: %s" %
              (folder, done.returncode, done.stderr[-500:]))
        settings = json.loads(done.stdout.splitlines()[-1])["settings"]
        check(settings.get("soundState") is False, "%s: the sound switch still works, in memory: "
              "%r" % (folder, settings.get("soundState")))
        warnings = [l for l in done.stderr.splitlines() if "cannot" in l]
        check(len(warnings) == 1 and folder in warnings[0] and "warning" in warnings[0],
              "%s: one warning, got %r" % (folder, warnings[:5]))


def test_xdg_folders(game, work):
    home = os.path.join(work, "home")
    given = os.path.join(work, "given")
    player_share = os.path.join(home, ".local", "share")
    for how in ("option", "environment"):
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(given, ignore_errors=True)
        args, env = given_by(how, "--data-dir", "BRINDLEWOOD_DATA_DIR", given,
                             ["--headless", "--script", "-"],
                             clean_environment(home, XDG_DATA_HOME=os.path.join(work, "xdg")))
        done = run(game, args, env, script=TO_MAIN_MENU)
        check(done.returncode == 0, "%s: exit %d: %s" % (how, done.returncode, done.stderr[-500:]))
        check(os.path.isfile(os.path.join(given, "settings.json")), "%s: settings kept" % how)
        check(not os.path.exists(home) and not os.path.exists(os.path.join(work, "xdg")),
              "%s: no folder made for the player's default" % how)

    # A relative XDG_DATA_HOME is not a place: the home folder's default is used.
    shutil.rmtree(home, ignore_errors=True)
    started_in = os.path.join(work, "started-in")
    os.makedirs(started_in)
    done = run(game, ["--headless", "--script", "-"],
               clean_environment(home, XDG_DATA_HOME="relative-data"), cwd=started_in,
               script=TO_MAIN_MENU)
    check(done.returncode == 0, "relative XDG_DATA_HOME: exit %d" % done.returncode)
    check(os.path.isfile(os.path.join(player_share, "brindlewood", "settings.json")),
          "relative XDG_DATA_HOME: settings in ~/.local/share/brindlewood")
    check(os.listdir(started_in) == [], "nothing made where the game was started: %s" %
          os.listdir(started_in))


def window_icon_size(display, env):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True,
                          env=dict(env, DISPLAY=display), timeout=10).stdout
    for line in tree.splitlines():
        if '("brindlewood" ' in line:
            window = line.split()[0]
            prop = subprocess.run(["xprop", "-id", window, "_NET_WM_ICON"], capture_output=True,
                                  text=True, env=dict(env, DISPLAY=display), timeout=10).stdout
            found = re.search(r"Icon \((\d+) x (\d+)\)", prop)
            return (int(found.group(1)), int(found.group(2))) if found else "no icon"
    return None


def test_window_icon(game, work):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                             "-screen", "0", "1280x800x24"], pass_fds=(write_end,),
                            stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as r:
            display = ":" + r.readline().strip()
        env = clean_environment(os.path.join(work, "home-window"), SDL_AUDIODRIVER="dummy",
                                DISPLAY=display, BRINDLEWOOD_DATA_DIR=os.path.join(work, "w"))
        env.pop("SDL_VIDEODRIVER", None)
        game_run = subprocess.Popen([game, "--frames", "300"], env=env,
                                    stderr=subprocess.PIPE, text=True)
        size = None
        deadline = time.time() + 20
        while time.time() < deadline and game_run.poll() is None:
            # The window may be mapped a moment before its icon is set.
            size = window_icon_size(display, env)
            if isinstance(size, tuple):
                break
            time.sleep(0.2)
        game_run.terminate()
        err = game_run.communicate(timeout=20)[1]
        check(size == (128, 128), "the window's icon: %r; stderr: %s" % (size, err[-500:]))
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


def test(args):
    work = tempfile.mkdtemp(prefix="brindlewood-desktop-")
    try:
        for each in (test_version, test_unusable_assets_folder,
                     test_data_folder_that_cannot_be_written, test_xdg_folders, test_window_icon):
            each(os.path.abspath(args.game), work)
    finally:
        for path, _, _ in os.walk(work):
            os.chmod(path, 0o755)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(test)
