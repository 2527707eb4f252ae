"""Drives the headless game through its automation interface, one command a line."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import threading
from collections import deque


class GameFailed(AssertionError):
    pass


class Game:
    """A headless run fed line by line; `print` commands answer parsed JSON."""

    def __init__(self, game, data_dir=None, seed=7, extra=(), cwd=None, keep_all_stderr=False,
                 headless=True, env=None):
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="brindlewood-e2e-")
        args = [game, *(["--headless"] if headless else []), "--script", "-", "--data-dir",
                self.data_dir, "--seed", str(seed), "--ads", "test", *extra]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1, cwd=cwd,
                                     env=None if env is None else {**os.environ, **env})
        # The log is read all the time: a long run would otherwise fill the pipe and stall.
        self.err_lines = deque(maxlen=None if keep_all_stderr else 200)
        self.err_reader = threading.Thread(target=self.read_stderr, daemon=True)
        self.err_reader.start()

    def read_stderr(self):
        for line in self.proc.stderr:
            self.err_lines.append(line)

    def stderr_text(self):
        self.err_reader.join(timeout=10)
        return "".join(self.err_lines)[-2000:]

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, what):
        self.send("print " + what)
        line = self.proc.stdout.readline()
        if not line:
            raise GameFailed("no answer to 'print %s'; stderr: %s" % (what, self.stderr_tail()))
        return json.loads(line)

    def wait(self, seconds):
        self.send("wait %g" % seconds)

    def scene(self):
        return self.ask("scene")

    def expect_scene(self, name):
        got = self.scene()
        if got["scene"] != name:
            raise GameFailed("expected scene %s, got %s" % (name, got))
        return got

    def scene_arrives(self, name, limit):
        """Steps one frame at a time until the running scene, or the one fading in, is `name`;
        the game time at which it was first seen (the time of a scene change the game makes,
        not of the script's own waits)."""
        while True:
            scene = self.scene()
            if scene["scene"] == name:
                return scene["time"]
            check(scene["time"] < limit, "no %s by %.2f s: %s" % (name, limit, scene))
            self.wait(1 / 30.0)

    def settings(self):
        return self.ask("settings")["settings"]

    def sounds(self):
        return self.ask("sounds")["sounds"]

    def messages(self):
        return self.ask("messages")["messages"]

    def urls(self):
        return self.ask("urls")["urls"]

    def log(self):
        return self.ask("log")["log"]

    def tree(self, point=""):
        return self.ask(("tree " + point).strip())["tree"]

    def stderr_tail(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        return self.stderr_text()

    def close(self):
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass  # the game has ended by itself; its exit status says how
        code = self.proc.wait(timeout=120)
        if code != 0:
            raise GameFailed("game exited with %d: %s" % (code, self.stderr_text()))
        return code


def find_node(tree, name):
    """Depth first, as the automation interface looks nodes up."""
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        found = find_node(child, name)
        if found:
            return found
    return None


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--shots", default=None)
    args = parser.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    return args


def check(condition, message):
    if not condition:
        raise GameFailed(message)


def main(test):
    args = arguments()
    try:
        test(args)
    except GameFailed as failure:
        print("FAILED:", failure, file=sys.stderr)
        sys.exit(1)
    print("passed")


class PromoServer:
    """tools/promo_server.py on a free port of 127.0.0.1, for as long as the `with` lasts. It also
    stops by itself after its time limit, so a crashed test leaves nothing running for long."""

    def __init__(self, *extra, time_limit=180):
        here = os.path.dirname(os.path.abspath(__file__))
        script = os.path.join(here, "..", "..", "tools", "promo_server.py")
        self.proc = subprocess.Popen([sys.executable, script, "--port", "0", "--time-limit",
                                      str(time_limit), *extra],
                                     stdout=subprocess.PIPE, text=True)
        first = self.proc.stdout.readline().split()
        if len(first) != 2 or first[0] != "port":
            self.stop()
            raise GameFailed("promotion server did not start: %r" % first)
        self.url = "http://127.0.0.1:%s" % first[1]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)
        self.proc.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
