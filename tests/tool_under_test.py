"""The program a test script runs, from its command line: the program's
path, then the emulator that runs it (Wine, for a cross-built .exe), if
one is given."""

import os
import sys


def take_tool_arguments():
    """Takes them off sys.argv, so that unittest sees only its own."""
    tool = os.path.abspath(sys.argv.pop(1))
    emulator = []
    if len(sys.argv) > 1 and os.path.isfile(sys.argv[1]) and \
            os.access(sys.argv[1], os.X_OK):
        emulator = [sys.argv.pop(1)]
    return tool, emulator
