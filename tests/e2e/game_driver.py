"""Drives the headless game through its automation interface, one command a line."""

import argparse
import json
import os
import subprocess
import sys
import tempfile


class GameFailed(AssertionError):
    pass


class Game:
    """A headless run fed line by line; `print` commands answer parsed JSON."""

    def __init__(self, game, data_dir=None, seed=7, extra=(), cwd=None):
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="brindlewood-e2e-")
        args = [game, "--headless", "--script", "-", "--data-dir", self.data_dir,
                "--seed", str(seed), *extra]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1, cwd=cwd)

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
        try:
            return self.proc.stderr.read()[-2000:]
        except (OSError, ValueError):
            return ""

    def close(self):
        self.proc.stdin.close()
        code = self.proc.wait(timeout=120)
        err = self.proc.stderr.read()
        if code != 0:
            raise GameFailed("game exited with %d: %s" % (code, err[-2000:]))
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
