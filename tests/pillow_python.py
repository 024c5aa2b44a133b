"""Finds a Python that has Pillow, the tests' second opinion on images: this
interpreter, or the system's."""

import subprocess
import sys


def pillow_python():
    """An interpreter that can import PIL, or None."""
    for python in (sys.executable, "/usr/bin/python3"):
        try:
            if subprocess.run([python, "-c", "import PIL"], timeout=60,
                              capture_output=True).returncode == 0:
                return python
        except (OSError, subprocess.SubprocessError):
            continue
    return None
