"""The program a test script runs, from its command line: the program's
path, then the emulator that runs it (Wine, for a cross-built .exe), if
one is given; and running the script's tests, whole or in parts."""

import atexit
import os
import shutil
import subprocess
import sys
import unittest


def take_tool_arguments():
    """Takes them off sys.argv, so that unittest sees only its own."""
    tool = os.path.abspath(sys.argv.pop(1))
    emulator = []
    if len(sys.argv) > 1 and os.path.isfile(sys.argv[1]) and \
            os.access(sys.argv[1], os.X_OK):
        emulator = [sys.argv.pop(1)]
    return tool, emulator


def main():
    """unittest.main, or with --shard=K/N only the K-th of every N tests in
    the order of their names (K from 0), so that CTest runs a long script
    in N parts side by side. Under Wine each part has a Wine prefix of its
    own, since the tests look into the prefix's temporary folder."""
    shard = next((a for a in sys.argv[1:] if a.startswith("--shard=")), None)
    if shard is None:
        unittest.main(module="__main__")
        return
    sys.argv.remove(shard)
    part, parts = (int(n) for n in shard[len("--shard="):].split("/"))
    if os.environ.get("WINEPREFIX"):
        _use_wine_prefix_of_part(part)

    def tests_in(suite):
        for test in suite:
            if isinstance(test, unittest.TestSuite):
                yield from tests_in(test)
            else:
                yield test
    every = sorted(tests_in(unittest.defaultTestLoader.loadTestsFromModule(
        sys.modules["__main__"])), key=lambda test: test.id())
    chosen = unittest.TestSuite(every[part::parts])
    verbosity = 2 if "-v" in sys.argv else 1
    result = unittest.TextTestRunner(verbosity=verbosity).run(chosen)
    sys.exit(0 if result.wasSuccessful() else 1)


def _use_wine_prefix_of_part(part):
    """A copy of the Wine prefix for this part of this script, made of hard
    links but for the registry, which Wine rewrites in place; its server
    and services started before the tests, so that no test's run holds them
    (they would keep its output open); removed when the part ends. The
    prefix's server must have saved its registry (scripts/test-windows
    restarts it once the prefix is set up)."""
    base = os.environ["WINEPREFIX"].rstrip("/")
    script = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    prefix = "%s-%s-part%d" % (base, script, part)
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run(["cp", "-al", base, prefix], check=True)
    for name in os.listdir(base):
        if name.endswith(".reg"):
            os.remove(os.path.join(prefix, name))
            shutil.copy2(os.path.join(base, name), os.path.join(prefix, name))
    os.environ["WINEPREFIX"] = prefix
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                 stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-p"], check=True, **quiet)
    subprocess.run(["wineboot"], check=True, timeout=120, **quiet)

    def remove():
        subprocess.run(["wineserver", "-k"], check=False, **quiet)
        shutil.rmtree(prefix, ignore_errors=True)
    atexit.register(remove)


def can_replace_meminfo(windows):
    """Whether a run can be shown a /proc/meminfo of the test's own: root,
    with mount namespaces, not under Wine."""
    if windows or os.geteuid() != 0 or shutil.which("unshare") is None:
        return False
    try:
        return subprocess.run(["unshare", "-m", "true"], timeout=30,
                              capture_output=True).returncode == 0
    except (OSError, subprocess.SubprocessError):
        return False


def run_with_meminfo(kilobytes, folder, command, cwd):
    """command run where /proc/meminfo says kilobytes are free: its status,
    output and error."""
    meminfo = os.path.join(folder, "meminfo")
    with open(meminfo, "w") as f:
        f.write("MemTotal: %d kB\nMemAvailable: %d kB\n" % (kilobytes,
                                                            kilobytes))
    done = subprocess.run(
        ["unshare", "-m", "sh", "-c",
         'mount --bind "$0" /proc/meminfo && exec "$@"', meminfo, *command],
        cwd=cwd, capture_output=True, timeout=120)
    return done.returncode, done.stdout, done.stderr
