"""What every script that runs Windows programs under wine64 shares: the wine programs, the
project's version, Windows paths, the environment of a prefix and of a client, an Xvfb display
and a tray host of their own, a fresh prefix with the dialog font, the client's start-up
markers, waits for an event, the simulated agent's request log, the processes wine runs, and a
prefix for running setup programs as a user does.

Python scripts import it (with tests/support on sys.path); shell scripts run it:

    wine_session.py make-prefix PREFIX     a fresh prefix, as make_prefix makes it
    wine_session.py wine-path PATH         PATH as a Windows program sees it
    wine_session.py quick-environment      Qt Quick's settings under wine, NAME=value a line
    wine_session.py window-title           the client window's title
    wine_session.py wait-started ERR PID   waits until the client PID has written every
                                           start-up marker to the file ERR (exit 0), ended or
                                           failed (exit 1)
    wine_session.py wait-tray-panel        waits for trayer's panel on $DISPLAY
    wine_session.py wait-idle STEP         waits for wine's server in $WINEPREFIX to end
                                           after STEP, within START_LIMIT (exit 1 past it)
"""
import filecmp
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from xvfb_display import start_xvfb

ROOT = Path(__file__).resolve().parent.parent.parent
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"


def project_version():
    """The version and build that CMakeLists.txt sets, as scripts/package reads them."""
    text = (ROOT / "CMakeLists.txt").read_text()
    version = re.search(r'^set\(TRAVALINE_VERSION "([^"]*)"', text, re.M).group(1)
    build = re.search(r'^set\(TRAVALINE_BUILD "([^"]*)"', text, re.M).group(1)
    return version, build


VERSION, BUILD = project_version()
WINDOW_TITLE = f"Travaline {VERSION}"

# What the client writes to its standard error once it is up, and instead when it cannot be.
FIRST_FRAME = "travaline_ui_first_frame"
STARTUP_MARKERS = [FIRST_FRAME, "travaline_service_ready", "travaline_desktop_ready"]
STARTUP_FAILED = "travaline_desktop_initialization_failed"

# Limits for events, never a guess of how long they take: each wait ends as soon as its event
# comes, and these only bound a fault. A client's start under wine takes about 5 s alone and
# several times that on two cores shared with other wine runs; what follows an action (a window
# shown, an icon docked, a request logged) takes a fraction of that.
START_LIMIT = 180
EVENT_LIMIT = 60

# wine's HLSL compiler rejects Qt's Direct3D 11 shaders, so the window would stay blank; Qt's
# OpenGL backend draws through wine's opengl32, and with the threaded render loop the process
# does not end under wine. Windows itself keeps Qt's defaults.
QUICK_UNDER_WINE = {"QSG_RHI_BACKEND": "opengl", "QSG_RENDER_LOOP": "basic"}


def wine_path(path):
    """The path as a Windows program sees it: wine maps the Unix root to drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


def wine_environment(prefix, **extra):
    """This process's environment for wine programs in PREFIX, without a display, and without a
    WINEPATH: the programs load their DLLs from their own folder, as on a user's machine."""
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WINEPATH")}
    environment.update({"WINEPREFIX": str(prefix), "WINEARCH": "win64", "WINEDEBUG": "-all",
                        # No Mono or Gecko install prompts; nothing here needs them.
                        "WINEDLLOVERRIDES": "mscoree,mshtml="})
    environment.update(extra)
    return environment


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
        **QUICK_UNDER_WINE,
    }


def add_dialog_font(prefix, environment):
    """Tahoma, the font that wine's dialogs and so Qt's default font ask for: only fonts in the
    prefix's Fonts folder and registry reach Qt's DirectWrite font database; the host's other
    fonts (DejaVu, Noto CJK) wine lists by itself."""
    fonts = Path("/usr/share/wine/fonts")
    key = r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts"
    for name, value in [("Tahoma (TrueType)", "tahoma.ttf"),
                        ("Tahoma Bold (TrueType)", "tahomabd.ttf")]:
        shutil.copy(fonts / value, Path(prefix) / "drive_c/windows/Fonts" / value)
        added = subprocess.run([WINE, "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value,
                                "/f"], env=environment, capture_output=True, text=True)
        if added.returncode != 0:
            raise RuntimeError(f"reg add {name} in {prefix} exited {added.returncode}: "
                               f"{added.stdout.strip()} {added.stderr.strip()[-2000:]}")
    wait_for_idle_server(environment, "adding the dialog font")


def wait_for_idle_server(environment, step):
    """Waits for wine's server to end after STEP. wine's own services end a few seconds after its
    last program; a prefix still busy minutes later is a fault to name, not one to leave to the
    whole run's time limit."""
    try:
        subprocess.run([WINESERVER, "-w"], env=environment, check=True, timeout=START_LIMIT)
    except subprocess.TimeoutExpired:
        raise RuntimeError(f"wine's server still ran {START_LIMIT} s after {step}") from None


def make_prefix(prefix, environment):
    """A fresh 64-bit prefix with the dialog font."""
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run([WINE, "wineboot", "--init"], env=environment, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_idle_server(environment, "making the prefix")
    add_dialog_font(prefix, environment)


def wait_for(predicate, seconds, step=0.1):
    """The predicate's first true value within SECONDS, or its last value."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


def read_text(path):
    """A file that another process writes, as far as it is written; empty when it is not there."""
    try:
        return Path(path).read_text(errors="replace")
    except FileNotFoundError:
        return ""


def process_alive(process):
    """Whether a child (a Popen) or any process (a pid) still runs; a zombie has ended."""
    if isinstance(process, subprocess.Popen):
        return process.poll() is None
    try:
        return Path(f"/proc/{process}/stat").read_text().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def wait_started(err_path, process, seconds=START_LIMIT):
    """Whether the client PROCESS wrote every start-up marker to ERR_PATH; gives up at once when
    it ends or says that it failed."""
    def settled():
        text = read_text(err_path)
        if all(marker in text for marker in STARTUP_MARKERS):
            return "started"
        if STARTUP_FAILED in text or not process_alive(process):
            return "failed"
        return None
    return wait_for(settled, seconds) == "started"


def missing_markers(err_path):
    text = read_text(err_path)
    return [marker for marker in STARTUP_MARKERS if marker not in text]


def running_programs(prefix=None):
    """(Linux process id, program name) of the processes started with PREFIX as their wine
    prefix, or of all when it is None: wine names a Windows program's process after its path, a
    Windows one or the Unix one it was started with."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            # A program started through cmd's start may keep the quotes round its path.
            command = (entry / "cmdline").read_bytes().split(b"\0")[0].strip().strip(b'"')
            name = command.decode(errors="replace").replace("\\", "/").rsplit("/", 1)[-1]
            environment = (entry / "environ").read_bytes().split(b"\0")
            if prefix is not None and f"WINEPREFIX={prefix}".encode() not in environment:
                continue
        except OSError:
            continue
        found.append((int(entry.name), name))
    return found


def process_list_names(listing):
    """The program names in winedbg's "info process" list: a line per process, its id, its
    thread count and its program, quoted or not, a path or a name, "\\_ " before a child."""
    names = []
    for line in listing.splitlines():
        found = re.match(r"\s*[=>]?\s*[0-9a-fA-F]{8}\s+\d+\s+(?:\\_ )?(?:\(D\) )?(.+)$", line)
        if found:
            names.append(re.split(r"[\\/]", found.group(1).strip().strip("'"))[-1])
    return names


def wine_processes(program, prefix=None):
    """Linux process ids of the Windows PROGRAM's processes. With PREFIX, only those started in
    that prefix by this script: other runs on the machine may run the same program."""
    return [pid for pid, name in running_programs(prefix) if name.lower() == program.lower()]


def thread_names(pid):
    """The names Linux gives the threads of a process; a thread that ends meanwhile is left out,
    and a process that has gone has none."""
    names = []
    try:
        tasks = list(Path(f"/proc/{pid}/task").iterdir())
    except OSError:
        return names
    for task in tasks:
        try:
            names.append((task / "comm").read_text().strip())
        except OSError:
            pass
    return names


def resident_kib(pid):
    """A process's resident set in KiB; None when it has gone."""
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return None


class Display:
    """An Xvfb display of our own, large enough for the window and wine's tray window (at 200 %
    give a size twice as large), once it accepts clients."""

    def __init__(self, size="1400x900"):
        # Without shared memory, as a machine whose X server is remote. With it, Mesa's software
        # renderer attaches a segment and waits for the server's answer inside each swap after
        # a resize, and the swap shares its X connection with wine's other window threads.
        # An X error met in that wait, while another thread waits on the same connection (such
        # as the update dialog's thread placing its window), left both waiting for each other
        # inside Xlib: the client's UI thread hung in the swap. Windows has no such path, so
        # nothing here is a fault of the client; the pixels drawn are the same either way.
        self.process, self.name = start_xvfb(f"{size}x24", options=("-extension", "MIT-SHM"))
        self.environment = {**os.environ, "DISPLAY": self.name}

    def close(self):
        self.process.terminate()
        self.process.wait()


def display_state(environment):
    """Whether the environment's X display still answers: a client that cannot open it says
    nothing of why, and a display that went away is the tests' own fault, not the client's."""
    answer = subprocess.run(["xdpyinfo"], env=environment, capture_output=True, text=True)
    name = environment.get("DISPLAY")
    return f"display {name} answers" if answer.returncode == 0 else f"display {name} is gone"


def tray_panel(environment):
    """trayer's panel window on the environment's display, or None."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env=environment,
                          capture_output=True, text=True).stdout
    for line in tree.splitlines():
        if '"panel": ("panel" "trayer")' in line:
            return line.split()[0]
    return None


class TrayHost:
    """trayer as the X notification area of a display. wine docks tray icons into one only when
    it ran as the session's first wine program started, so it starts first and is waited for."""

    def __init__(self, environment, height=28):
        self.environment = environment
        # Its messages are kept for the one line that says why it ended.
        self.messages = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["trayer", "--edge", "top", "--align", "right",
                                         "--widthtype", "request", "--height", str(height)],
                                        env=environment, stdout=self.messages,
                                        stderr=subprocess.STDOUT)
        self.panel = wait_for(self.find_panel, EVENT_LIMIT, step=0.2)

    def find_panel(self):
        if self.process.poll() is not None:
            self.messages.seek(0)
            said = self.messages.read().decode(errors="replace").strip()[-500:]
            return (f"ended with {self.process.returncode}, saying {said!r}; "
                    f"{display_state(self.environment)}")
        return tray_panel(self.environment)

    @property
    def up(self):
        return self.panel is not None and not self.panel.startswith("ended")

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.messages.close()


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
    """The X window of the client's window on DISPLAY, or None."""
    found = subprocess.run(["xdotool", "search", "--name", f"^{re.escape(WINDOW_TITLE)}$"],
                           env={**os.environ, "DISPLAY": display}, capture_output=True, text=True)
    ids = found.stdout.split()
    return ids[0] if ids else None


# A script's failed checks: each is printed when it fails, and the script exits non-zero at the
# end when there is any.
failures = []


def fail(message):
    print(f"FAIL {message}", file=sys.stderr, flush=True)
    failures.append(message)


def check(condition, message):
    if not condition:
        fail(message)
    return condition


# The programs wine runs for a prefix of its own accord, which its server ends once no other
# program runs there.
WINE_SERVICES = {"explorer.exe", "services.exe", "rpcss.exe", "svchost.exe", "plugplay.exe",
                 "winedevice.exe"}


# Setup programs, installed as a user does.
USER_PROGRAMS = r"C:\users\{user}\AppData\Local\Programs"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Travaline"
SCHEME_KEY = r"HKCU\Software\Classes\com.travaline.windows"


class WineSession:
    """A fresh prefix in WORK/prefix on an Xvfb display of its own, for setup programs."""

    def __init__(self, work):
        self.work = Path(work)
        self.prefix = self.work / "prefix"
        self.display = Display("1280x800")
        self.env = wine_environment(self.prefix, DISPLAY=self.display.name,
                                    # The installed simulator serves no page: the sign-in here
                                    # follows the link itself, and the page's one port may be
                                    # held by an agent of another test on this machine.
                                    TRAVALINE_AGENT_SIM_PAGES="off")
        shutil.rmtree(self.prefix, ignore_errors=True)
        self.wine("wineboot", "--init")
        self.wait_idle()
        self.user = next(p.name for p in (self.prefix / "drive_c/users").iterdir()
                         if p.name not in ("Public",))
        self.programs = USER_PROGRAMS.format(user=self.user)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env)
        self.display.close()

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
        add_dialog_font(self.prefix, self.env)

    def wait_idle(self):
        """Until every program of the prefix has ended; fails naming those that did not."""
        if self.server_ended(120):
            return
        # By the server's own list, which also holds a program whose Linux process carries no
        # WINEPREFIX, so that none of the product's hides among wine's services.
        left = sorted(set(self.server_programs()) - WINE_SERVICES)
        if left:
            raise RuntimeError(f"wine programs still running after 120 s: {left}")
        # Allowance for wine 8.0, not Windows: twice in a dozen full test runs under load,
        # wine's own services (and the server) outlive the prefix's last program by minutes,
        # though the server should end them within three seconds. No program of ours is left
        # (above), so they are ended here, and the run says so.
        if self.server_ended(15):
            print("wine: the prefix went idle only after one more program ran", file=sys.stderr)
            return
        print("wine: its own services outlived the prefix's programs by 120 s; ended",
              file=sys.stderr)
        subprocess.run([WINESERVER, "-k"], env=self.env)
        if not self.server_ended(30):
            left = sorted({name for _, name in running_programs(self.prefix)})
            raise RuntimeError(f"wine programs still running after wineserver -k: {left}")

    def server_ended(self, seconds):
        try:
            subprocess.run([WINESERVER, "-w"], env=self.env, timeout=seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def server_programs(self):
        """The programs the prefix's server counts, by name (winedbg's list, itself left out)."""
        # By its path: by name wine would start it through start.exe, which would be listed too.
        listing = self.wine(r"C:\windows\system32\winedbg.exe", "--command", "info process",
                            check=False, timeout=60)
        return [name for name in process_list_names(listing.stdout)
                if name.lower() != "winedbg.exe"]

    def thread_backtraces(self):
        """winedbg's backtrace of every thread of every program in the prefix, as text."""
        return self.wine(r"C:\windows\system32\winedbg.exe", "--command", "bt all",
                         check=False, timeout=120).stdout

    def unix_backtraces(self, program):
        """gdb's backtrace of every thread of PROGRAM's Linux processes: winedbg stops at the
        Windows side, and a thread blocked in wine's Unix side (X11, OpenGL) shows only there."""
        texts = []
        for pid in wine_processes(program, self.prefix):
            traced = subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt"],
                                    capture_output=True, text=True, timeout=180)
            texts.append(f"== {program}, Linux process {pid}\n{traced.stdout}{traced.stderr}")
        return "\n".join(texts)

    def unix(self, windows_path):
        """The prefix's file for a C: path."""
        assert windows_path[:3].upper() == "C:\\", windows_path
        return self.prefix / "drive_c" / windows_path[3:].replace("\\", "/")

    @staticmethod
    def windows(unix_path):
        return wine_path(unix_path)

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
    expected = {"DisplayName": "Travaline", "DisplayVersion": VERSION, "Publisher": "Travaline",
                "DisplayIcon": f'"{program}",0', "UninstallString": uninstaller,
                "QuietUninstallString": f"{uninstaller} /S"}
    for name, value in expected.items():
        check(entry.get(name, (None, None))[1] == value,
              f"{UNINSTALL_KEY} {name} is {entry.get(name)}, expected {value!r}")
    size = entry.get("EstimatedSize", ("", "0x0"))
    check(size[0] == "REG_DWORD" and int(size[1], 16) > 0, f"EstimatedSize is {size}")


def main(arguments):
    command, *rest = arguments or [""]
    if command == "make-prefix" and len(rest) == 1:
        make_prefix(Path(rest[0]), wine_environment(rest[0]))
    elif command == "wine-path" and len(rest) == 1:
        print(wine_path(rest[0]))
    elif command == "quick-environment" and not rest:
        print("\n".join(f"{name}={value}" for name, value in QUICK_UNDER_WINE.items()))
    elif command == "window-title" and not rest:
        print(WINDOW_TITLE)
    elif command == "wait-started" and len(rest) == 2:
        return 0 if wait_started(rest[0], int(rest[1])) else 1
    elif command == "wait-tray-panel" and not rest:
        return 0 if wait_for(lambda: tray_panel(os.environ), EVENT_LIMIT, step=0.2) else 1
    elif command == "wait-idle" and len(rest) == 1:
        try:
            wait_for_idle_server(os.environ, rest[0])
        except RuntimeError as error:
            print(error, file=sys.stderr)
            return 1
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
