#!/usr/bin/env python3
"""Writes every bitmap of the test cases into a folder: the fuzzer's seed
corpus, and the unit tests' bitmaps. Usage: write_corpus.py FOLDER"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bitmap_cases  # noqa: E402


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for stale in os.listdir(folder):  # cases renamed since the last run
        os.remove(os.path.join(folder, stale))
    seeds = [(name, content) for name, _, content in
             bitmap_cases.exact_variants()]
    seeds += [(name, content) for name, _, content, _ in
              bitmap_cases.tool_variants()]
    seeds += [(name, content) for name, content, _, _ in
              bitmap_cases.refusals()]
    for name, content in seeds:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main(sys.argv[1])
