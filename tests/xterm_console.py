"""xterm under Xvfb as a real console: a font from Debian at a size in
pixels, the sixteen colours of a console, shell steps run inside it with
the cursor hidden, and ImageMagick's import for screenshots ($WINDOWID is
the terminal's window in the steps)."""

import os
import shutil
import subprocess
import time

# A console's colours (attribute order) as xterm numbers them: ANSI order.
ANSI_OF_ATTRIBUTE = [0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15]


def available():
    return all(shutil.which(p) for p in ("xterm", "Xvfb", "import"))


def shell_word(text):
    return "'" + text.replace("'", "'\\''") + "'"


class XtermConsole:
    def __init__(self, folder, colours, font="DejaVu Sans Mono", pixels=16,
                 columns=136, rows=40):
        self.folder = folder
        self.colours = colours
        self.font, self.pixels = font, pixels
        self.columns, self.rows = columns, rows
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24",
             "-nolisten", "tcp"], stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.display = ":" + self.server.stdout.readline().decode().strip()
        self.server.stdout.close()

    def close(self):
        self.server.terminate()
        self.server.wait()

    def run(self, steps, timeout=120):
        """Runs the shell steps in a new xterm and waits for them; raises
        RuntimeError where xterm ends first or takes too long."""
        script = os.path.join(self.folder, "steps.sh")
        done = os.path.join(self.folder, "steps-done")
        if os.path.exists(done):
            os.remove(done)
        with open(script, "w") as f:
            f.write("printf '\\033[?25l'\n" + "\n".join(steps) +
                    "\ntouch %s\nsleep 60\n" % shell_word(done))
        resources = []
        for attribute, rgb in enumerate(self.colours):
            resources += ["-xrm", "*color%d: #%02X%02X%02X" % (
                (ANSI_OF_ATTRIBUTE[attribute],) + tuple(rgb))]
        terminal = subprocess.Popen(
            ["xterm", "-u8", "-geometry",
             "%dx%d+40+60" % (self.columns, self.rows), "-b", "0", "-fa",
             "%s:pixelsize=%d" % (self.font, self.pixels), "-bg", "black",
             "-fg", "white"] + resources + ["-e", "sh", script],
            # The shade glyphs come as UTF-8, whatever the caller's locale.
            env=dict(os.environ, DISPLAY=self.display, LC_ALL="C.UTF-8"),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + timeout
            while not os.path.exists(done):
                if terminal.poll() is not None:
                    raise RuntimeError("xterm ended before its steps")
                if time.monotonic() > deadline:
                    raise RuntimeError("xterm took too long")
                time.sleep(0.1)
        finally:
            terminal.kill()
            terminal.wait()
