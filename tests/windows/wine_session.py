"""What the scripts that run the deployed Windows client under wine64 share: the wine
programs, Windows paths, an Xvfb display of their own, a fresh prefix, the simulated agent's
request log followed as it grows, and the client's environment."""
import json
import os
import re
import shutil
import subprocess
import threading
import time
from pathlib import Path

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
WINDOW_TITLE = "Travaline 0.1.8"


def client_environment(environment, display, home, log_path):
    """The environment of a client started on the simulator's state and scenario in HOME
    (HOME/scenario.json), its request log at LOG_PATH."""
    return {
        **environment,
        "DISPLAY": display,
        "TRAVALINE_AGENT_SIM_HOME": wine_path(home),
        "TRAVALINE_AGENT_SIM_SCENARIO": wine_path(home / "scenario.json"),
        "TRAVALINE_AGENT_SIM_LOG": wine_path(log_path),
        # The sign-in page's port is one for the whole machine; these runs finish no sign-in.
        "TRAVALINE_AGENT_SIM_PAGES": "off",
        # wine's HLSL compiler rejects Qt's Direct3D 11 shaders, so the window would stay
        # blank; Qt's OpenGL backend draws through wine's opengl32, and with the threaded render
        # loop the process does not end under wine. Windows itself keeps Qt's defaults.
        "QSG_RHI_BACKEND": "opengl",
        "QSG_RENDER_LOOP": "basic",
    }


def wine_path(path):
    """The path as a Windows program sees it: wine maps the Unix root to drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


class Display:
    """An Xvfb display of our own, large enough for the window and wine's tray window (at 200 %
    give a size twice as large)."""

    def __init__(self, size="1400x900"):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.name = ":" + pipe.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


def make_prefix(prefix, environment):
    """A fresh 64-bit prefix with Tahoma, the font that wine's dialogs and so Qt's default font
    ask for: only fonts in the prefix's Fonts folder and registry reach Qt's DirectWrite font
    database; the host's other fonts (DejaVu, Noto CJK) wine lists by itself."""
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run([WINE, "wineboot", "--init"], env=environment, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run([WINESERVER, "-w"], env=environment, check=True)
    fonts = Path("/usr/share/wine/fonts")
    key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
    for name, value in [("Tahoma (TrueType)", "tahoma.ttf"),
                        ("Tahoma Bold (TrueType)", "tahomabd.ttf")]:
        shutil.copy(fonts / value, prefix / "drive_c/windows/Fonts" / value)
        subprocess.run([WINE, "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f"],
                       env=environment, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    subprocess.run([WINESERVER, "-w"], env=environment, check=True)


class RequestLog:
    """Stamps each snapshot request with the time it reached the agent's log."""

    def __init__(self, path):
        self.path = path
        self.starts = []
        self.snapshot_times = []
        self.stopped = False
        self.thread = threading.Thread(target=self.follow, daemon=True)
        self.thread.start()

    def follow(self):
        offset = 0
        while not self.stopped:
            if self.path.exists():
                with open(self.path, "rb") as log:
                    log.seek(offset)
                    data = log.read()
                cut = data.rfind(b"\n") + 1
                offset += cut
                now = time.monotonic()
                for line in data[:cut].decode(errors="replace").splitlines():
                    event = json.loads(line)
                    if event.get("event") == "start":
                        self.starts.append(event.get("args"))
                    elif event.get("event") == "request" and '"snapshot"' in event["line"]:
                        self.snapshot_times.append(now)
            time.sleep(0.02)

    def close(self):
        self.stopped = True
        self.thread.join()


def window_id(display):
    found = subprocess.run(["xdotool", "search", "--name", f"^{re.escape(WINDOW_TITLE)}$"],
                           env={**os.environ, "DISPLAY": display}, capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


