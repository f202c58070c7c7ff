"""A notification area for a test's display, ready once it owns the system-tray selection.

trayer takes the selection `_NET_SYSTEM_TRAY_S<screen>` once its panel is up; from then on a tray
icon can dock. Waiting for that owner, rather than for a guessed while, keeps tests side by side
on a loaded machine from starting a client before its tray exists.

    from tray_host import TrayHostDidNotStart, start_tray_host
    tray = start_tray_host(env=...)          # a Popen, once the selection is owned

    python3 tests/support/tray_host.py wait PID [SECONDS]
        waits (DISPLAY from the environment) until the selection has an owner; exit 1 with the
        reason when trayer PID ends or the time runs out.
"""

import ctypes
import os
import subprocess
import sys
import time

TRAYER = ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
          "--height", "28"]
# Long enough for a loaded two-core machine; a trayer that ends stops the wait at once.
DEFAULT_SECONDS = 120


class TrayHostDidNotStart(RuntimeError):
    pass


def _xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultScreen.restype = ctypes.c_int
    x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XGetSelectionOwner.restype = ctypes.c_ulong
    x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def _alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A child that ended but is not yet reaped is a zombie: gone for our purpose.
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def wait_for_tray_owner(display, pid, seconds=DEFAULT_SECONDS):
    """Returns once `display` has a system-tray owner; raises TrayHostDidNotStart otherwise."""
    x11 = _xlib()
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise TrayHostDidNotStart(f"display {display} cannot be opened")
    try:
        name = f"_NET_SYSTEM_TRAY_S{x11.XDefaultScreen(connection)}"
        selection = x11.XInternAtom(connection, name.encode(), 0)
        deadline = time.monotonic() + seconds
        while not x11.XGetSelectionOwner(connection, selection):
            if not _alive(pid):
                raise TrayHostDidNotStart(f"the tray host ended before it owned {name}")
            if time.monotonic() > deadline:
                raise TrayHostDidNotStart(f"no program owned {name} within {seconds} s")
            time.sleep(0.05)
    finally:
        x11.XCloseDisplay(connection)


def start_tray_host(env=None, seconds=DEFAULT_SECONDS, **popen_options):
    """Starts trayer on env's DISPLAY (or this process's) and returns it once icons can dock."""
    display = (env if env is not None else os.environ).get("DISPLAY", "")
    popen_options.setdefault("stdout", subprocess.DEVNULL)
    popen_options.setdefault("stderr", subprocess.DEVNULL)
    tray = subprocess.Popen(TRAYER, env=env, **popen_options)
    try:
        wait_for_tray_owner(display, tray.pid, seconds)
    except TrayHostDidNotStart:
        if tray.poll() is None:
            tray.kill()
        tray.wait()
        raise
    return tray


def main(arguments):
    if len(arguments) not in (2, 3) or arguments[0] != "wait" or not arguments[1].isdigit():
        sys.exit("usage: tray_host.py wait PID [SECONDS]")
    seconds = float(arguments[2]) if len(arguments) == 3 else DEFAULT_SECONDS
    try:
        wait_for_tray_owner(os.environ.get("DISPLAY", ""), int(arguments[1]), seconds)
    except TrayHostDidNotStart as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main(sys.argv[1:])
