"""A wine prefix on an Xvfb display of its own, for running setup programs as a user does."""

import os
import re
import shutil
import subprocess
import time
from pathlib import Path

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
USER_PROGRAMS = r"C:\users\{user}\AppData\Local\Programs"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Travaline"
SCHEME_KEY = r"HKCU\Software\Classes\com.travaline.windows"


class WineSession:
    def __init__(self, work):
        self.work = Path(work)
        self.prefix = self.work / "prefix"
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        self.env.update({"WINEPREFIX": str(self.prefix), "WINEARCH": "win64", "WINEDEBUG": "-all",
                         "DISPLAY": self.display,
                         # No Mono or Gecko install prompts; nothing here needs them.
                         "WINEDLLOVERRIDES": "mscoree,mshtml="})
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.wine("wineboot", "--init")
        self.wait_idle()
        self.user = next(p.name for p in (self.prefix / "drive_c/users").iterdir()
                         if p.name not in ("Public",))
        self.programs = USER_PROGRAMS.format(user=self.user)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env)
        self.xvfb.terminate()
        self.xvfb.wait()

    def wine(self, *args, check=True, timeout=120, env=None):
        return subprocess.run([WINE, *args], env={**self.env, **(env or {})}, check=check,
                              capture_output=True, text=True, timeout=timeout)

    def start(self, *args, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL):
        return subprocess.Popen([WINE, *args], env={**self.env, **(env or {})}, stdout=stdout,
                                stderr=stderr)

    def wait_idle(self):
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=120)

    def unix(self, windows_path):
        """The prefix's file for a C: path."""
        assert windows_path[:3].upper() == "C:\\", windows_path
        return self.prefix / "drive_c" / windows_path[3:].replace("\\", "/")

    def windows(self, unix_path):
        """A host path as wine's programs see it: the Unix root is drive Z:."""
        return "Z:" + str(unix_path).replace("/", "\\")

    def reg_values(self, key):
        """The values of one key, name to (type, data); None when the key is missing."""
        result = self.wine("reg", "query", key, check=False)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            match = re.match(r"^    (.*?)    (REG_\w+)    ?(.*)$", line)
            if match:
                values[match.group(1)] = (match.group(2), match.group(3))
        return values

    def press_return(self):
        subprocess.run(["xdotool", "key", "Return"], env=self.env, check=False)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True)

    def windows_named(self, pattern):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                               env=self.env, capture_output=True, text=True)
        return found.stdout.split()


def wait_for(predicate, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(step)
    return predicate()
