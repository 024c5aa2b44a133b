#!/usr/bin/env python3
"""Each manual page's synopsis against its program: the options of
quorvel-view and quorvel-fit's help and of the usage each prints after a
wrong argument are the options of its page's synopsis, the help switches
too; quorvel's synopsis has its help word.
Usage: manual_pages_test.py QUORVEL QUORVEL_VIEW QUORVEL_FIT"""

import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAMS = {}


def synopsis(page):
    """The words of the page's SYNOPSIS, its roff escapes undone."""
    with open(os.path.join(ROOT, "doc", page), encoding="utf-8") as f:
        text = f.read()
    section = text.split(".SH SYNOPSIS\n", 1)[1].split("\n.SH ", 1)[0]
    words = []
    for line in section.splitlines():
        if line.startswith(".br"):
            continue
        line = re.sub(r"^\.\w+\s*", "", line).replace("\\-", "-")
        words += line.replace("[", " ").replace("]", " ").replace(
            "|", " ").split()
    return words


def options(words):
    return {w for w in words if re.fullmatch(r"--[a-z][a-z-]*", w)}


def run(program, *args):
    done = subprocess.run([program, *args], capture_output=True, timeout=60)
    return done.stdout.decode() + done.stderr.decode()


class Synopses(unittest.TestCase):
    def test_every_option_of_the_help_and_the_usage_is_in_the_synopsis(self):
        for name, page in (("quorvel-view", "quorvel-view.1"),
                           ("quorvel-fit", "quorvel-fit.1")):
            with self.subTest(name):
                words = synopsis(page)
                help_text = run(PROGRAMS[name], "--help")
                usage = run(PROGRAMS[name], "--no-such-option")
                self.assertIn("usage: " + name, usage)
                self.assertEqual(options(re.findall(r"--[a-z-]+", help_text)),
                                 options(words))
                self.assertEqual(
                    options(re.findall(r"--[a-z-]+", usage)) -
                    {"--no-such-option"}, options(words) - {"--help"})
                for switch in ("help", "-h", "--help", "/?"):
                    self.assertIn(switch, words)
                # The help names its own switches too.
                self.assertIn("help, -h or --help", " ".join(help_text.split()))

    def test_quorvel_has_its_help(self):
        words = synopsis("quorvel.1")
        self.assertEqual(words, ["quorvel", "image", "quorvel", "help"])
        self.assertIn("QUORVEL help", run(PROGRAMS["quorvel"], "help"))


if __name__ == "__main__":
    for key, path in zip(("quorvel", "quorvel-view", "quorvel-fit"),
                         sys.argv[1:4]):
        PROGRAMS[key] = os.path.abspath(path)
    del sys.argv[1:4]
    unittest.main()
