"""A wine prefix on an Xvfb display of its own, for running setup programs as a user does."""

import filecmp
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
USER_PROGRAMS = r"C:\users\{user}\AppData\Local\Programs"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Travaline"
SCHEME_KEY = r"HKCU\Software\Classes\com.travaline.windows"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"FAIL {message}", file=sys.stderr)
    return condition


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
                         "WINEDLLOVERRIDES": "mscoree,mshtml=",
                         # The installed simulator serves no page: the sign-in here follows
                         # the link itself, and the page's one port may be held by an agent of
                         # another test on this machine, which would fail the sign-in.
                         "TRAVALINE_AGENT_SIM_PAGES": "off"})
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

    def start_setup(self, setup, *args, env=None):
        """Starts a setup program through cmd, which hands the command line over as written:
        "/D=" must stay unquoted with its spaces, as a user types it, and wine would quote it."""
        return self.start("cmd", "/c", " ".join([self.windows(setup), *args]), env=env)

    def follow_links_like_windows(self):
        """wine's HKEY_CLASSES_ROOT is the machine's classes only; Windows merges the user's
        HKCU\\Software\\Classes into it, where a per-user install registers the scheme. So, for
        wine only, the installer's keys are copied to where wine's ShellExecute reads them."""
        self.wine("reg", "copy", SCHEME_KEY, r"HKLM\Software\Classes\com.travaline.windows",
                  "/s", "/f")

    def forget_machine_links(self):
        self.wine("reg", "delete", r"HKLM\Software\Classes\com.travaline.windows", "/f",
                  check=False)

    def add_dialog_font(self):
        """Tahoma, the font wine's dialogs and so Qt's default font ask for: only fonts in the
        prefix's Fonts folder and registry reach Qt's DirectWrite font database."""
        fonts = Path("/usr/share/wine/fonts")
        key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
        for name, value in [("Tahoma (TrueType)", "tahoma.ttf"),
                            ("Tahoma Bold (TrueType)", "tahomabd.ttf")]:
            shutil.copy(fonts / value, self.prefix / "drive_c/windows/Fonts" / value)
            self.wine("reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f")
        self.wait_idle()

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


def same_tree(folder, expected):
    """The installed folder holds exactly the deployment folder's files, byte for byte, and the
    uninstaller."""
    ours = {str(p.relative_to(folder)) for p in folder.rglob("*") if p.is_file()}
    theirs = {str(p.relative_to(expected)) for p in expected.rglob("*") if p.is_file()}
    if ours != theirs | {"uninstall.exe"}:
        return False
    return all(filecmp.cmp(folder / name, expected / name, shallow=False) for name in theirs)


def check_registry(wine, install_dir):
    program = install_dir + r"\travaline_windows.exe"
    scheme = wine.reg_values(SCHEME_KEY)
    check(scheme is not None and "URL Protocol" in scheme, f"no URL Protocol under {SCHEME_KEY}")
    icon = wine.reg_values(SCHEME_KEY + r"\DefaultIcon")
    check(icon and icon.get("(Default)", (None, ""))[1] == f'"{program}",0',
          f"DefaultIcon is {icon}")
    command = wine.reg_values(SCHEME_KEY + r"\shell\open\command")
    check(command and command.get("(Default)") == ("REG_SZ", f'"{program}" "%1"'),
          f"shell\\open\\command is {command}")
    entry = wine.reg_values(UNINSTALL_KEY) or {}
    uninstaller = f'"{install_dir}\\uninstall.exe"'
    expected = {"DisplayName": "Travaline", "DisplayVersion": "0.1.8", "Publisher": "Travaline",
                "DisplayIcon": f'"{program}",0', "UninstallString": uninstaller,
                "QuietUninstallString": f"{uninstaller} /S"}
    for name, value in expected.items():
        check(entry.get(name, (None, None))[1] == value,
              f"{UNINSTALL_KEY} {name} is {entry.get(name)}, expected {value!r}")
    size = entry.get("EstimatedSize", ("", "0x0"))
    check(size[0] == "REG_DWORD" and int(size[1], 16) > 0, f"EstimatedSize is {size}")


def wait_for(predicate, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(step)
    return predicate()
