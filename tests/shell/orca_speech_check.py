#!/usr/bin/python3
"""Drives the running client from the keyboard while Orca reads it, and checks what Orca says.

Usage: orca_speech_check.py <catalogue.h> <speech record> <language> <agent state folder>
                             <client pid>

The speech record is the file orca_speech_recorder.py writes, one utterance a line. Each moment
sends its keys with xdotool and waits, with a deadline, until the words it expects have been
said; what was said at every moment is printed, so that a run shows what a listener hears.
The client's words come from the catalogue in the language of the run; Orca's own ("push
button", "selected", "List with 4 items") from the translations Orca itself uses in the run's
locale, so that a gap in them changes nothing here. Where the reader's focus matters, the
client's accessibility tree is read over AT-SPI too, as the reader reads it.
"""

import ctypes
import fcntl
import gettext
import json
import os
import re
import subprocess
import sys
import time

import pyatspi
from orca import messages, object_properties

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_tree_check import catalogue  # noqa: E402

# Role names as Orca speaks them: the accessibility library's, in the locale of the run.
role = gettext.translation("at-spi2-core", fallback=True).gettext

DEADLINE_SECONDS = 15
# How long the reader stays silent before a moment's words are taken as complete.
QUIET_SECONDS = 0.8
DIRECTION_MARKS = re.compile("[\u2066-\u2069\u200e\u200f\u061c\u202a-\u202e]")
UTTERANCE = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\S+)?$")
LANGUAGE_NAMES = {"en": "English", "zh": "简体中文", "fa": "فارسی", "ar": "العربية"}

failures = []


class Line(str):
    """A phrase heard only as a whole utterance: "selected radio button" is also the end of
    "not selected radio button"."""


class Speech:
    """What Orca has said, read from its record; a moment takes what came after its start."""

    def __init__(self, path):
        self.path = path
        self.start = 0
        self.all_lines = []

    def read(self):
        with open(self.path, encoding="utf-8") as record:
            lines = []
            for raw in record.read().splitlines():
                match = UTTERANCE.match(raw)
                if match:
                    lines.append(match.group(1))
        self.all_lines = lines
        return lines

    def since_start(self):
        return self.read()[self.start:]

    def begin(self, moment):
        self.settle()
        self.start = len(self.read())
        self.moment = moment

    def heard(self, phrase):
        if isinstance(phrase, Line):
            return phrase in self.since_start()
        return any(phrase in line for line in self.since_start())

    def wait_for(self, *phrases):
        """Waits until every phrase has been said in this moment; records a failure if not."""
        deadline = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < deadline:
            if all(self.heard(phrase) for phrase in phrases):
                return True
            time.sleep(0.05)
        missing = [phrase for phrase in phrases if not self.heard(phrase)]
        fail(f"{self.moment}: never heard {missing}; heard {self.since_start()}")
        return False

    def settle(self):
        """Waits until the reader has been quiet a while, so a moment's words are all in."""
        deadline = time.monotonic() + DEADLINE_SECONDS
        count, quiet_since = len(self.read()), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = len(self.read())
            if now != count:
                count, quiet_since = now, time.monotonic()
            elif time.monotonic() - quiet_since >= QUIET_SECONDS:
                return

    def show(self):
        """Prints the moment's words for the log of the run."""
        self.settle()
        said = " | ".join(self.since_start())
        print(f"  {self.moment}: {said}")


def fail(message):
    failures.append(message)
    print("FAIL " + message, file=sys.stderr)


def key(*names):
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)


def set_connection(state_folder, connection):
    """Changes the simulated service's connection as another agent would: in its state file,
    under the lock its instances share."""
    with open(os.path.join(state_folder, "state.lock"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        path = os.path.join(state_folder, "state.json")
        with open(path, encoding="utf-8") as file:
            state = json.load(file)
        state["connection"].update(connection)
        with open(path + ".new", "w", encoding="utf-8") as file:
            json.dump(state, file)
        os.replace(path + ".new", path)


def agent_language(state_folder):
    """The language the agent holds among the user's preferences, read as its instances read
    it: from its state file, under their lock."""
    with open(os.path.join(state_folder, "state.lock"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_SH)
        with open(os.path.join(state_folder, "state.json"), encoding="utf-8") as file:
            return json.load(file).get("language")


def wait_until(probe, seconds=DEADLINE_SECONDS):
    """Polls `probe` until it answers true or the time is up; answers its last answer."""
    deadline = time.monotonic() + seconds
    while not probe() and time.monotonic() < deadline:
        time.sleep(0.1)
    return probe()


def window_title():
    """The title of the window that has the keyboard, as the window list shows it. The window
    takes the keyboard a moment after it is ready (once its first section is in), so this waits
    for a window to have it."""
    def focused_window():
        found = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
        return found.stdout.strip() if found.returncode == 0 else None

    focused = wait_until(focused_window)
    if not focused:
        fail("no window has the keyboard")
        sys.exit(1)
    return focused, subprocess.run(["xdotool", "getwindowname", focused], check=True,
                                   capture_output=True, text=True).stdout.strip()


def close_to_tray(window):
    """Asks the window to close, as its title bar's close button does (WM_DELETE_WINDOW); there
    is no window manager here to send it. The client keeps running in the notification area."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):  # XEvent: 24 longs whatever the kind
        _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        fail("the display cannot be opened to close the window")
        return
    event = Event()
    event.message.type = 33  # ClientMessage
    event.message.window = int(window)
    event.message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.message.format = 32
    event.message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def is_mapped(window):
    """Whether the window is on screen."""
    info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
    return "IsViewable" in info


def tray_icon(window):
    """The client's icon in the notification area: its one other small window on screen."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "travaline"],
                           capture_output=True, text=True).stdout.split()
    for candidate in found:
        if candidate == window:
            continue
        geometry = subprocess.run(["xdotool", "getwindowgeometry", candidate],
                                  capture_output=True, text=True).stdout
        size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
        if size and max(int(size.group(1)), int(size.group(2))) <= 64:
            return candidate
    return None


def client_app(client_pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == client_pid:
            return app
    return None


def focused_objects(client_pid):
    """Every object of the client's tree that says it has the focus, as (role, name)."""
    found = []

    def walk(node):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            found.append((node.getRoleName(), node.name))
        for child in node:
            if child is not None:
                walk(child)

    app = client_app(client_pid)
    if app:
        walk(app)
    return found


def window_active(client_pid):
    """Whether the client's window is active, as it tells a reader."""
    app = client_app(client_pid)
    return bool(app) and any(
        window is not None and window.getState().contains(pyatspi.STATE_ACTIVE) for window in app)


def expect_focus_on(speech, client_pid, name):
    """The reader's focus is on the control it spoke, and on nothing else of the client."""
    focused = focused_objects(client_pid)
    if focused != [("radio button", name)]:
        fail(f"{speech.moment}: the objects with the focus are {focused}, expected the "
             f"radio button {name!r} alone")


def expect_heard_in_order(speech, first, then):
    """`first` was heard in an earlier utterance of the moment than `then`."""
    lines = speech.since_start()
    where = [next((i for i, line in enumerate(lines) if phrase in line), None)
             for phrase in (first, then)]
    if None not in where and where[0] >= where[1]:
        fail(f"{speech.moment}: {then!r} was heard before {first!r}: {lines}")


def never_heard(speech, phrase, what):
    if any(phrase in line for line in speech.since_start()):
        fail(f"{speech.moment}: {what} heard: {speech.since_start()}")


def moment(speech, name, keys, *expected):
    speech.begin(name)
    key(*keys)
    speech.wait_for(*expected)
    speech.show()


def run(speech, t, language, state_folder, client_pid):
    n = lambda words: role("notification") + " " + words  # noqa: E731
    button = " " + role("push button")
    selected = Line(object_properties.STATE_SELECTED_RADIO_BUTTON + " " + role("radio button"))
    unselected = Line(object_properties.STATE_UNSELECTED_RADIO_BUTTON + " " + role("radio button"))
    unread = lambda count: t["unread_count"].replace("%1", str(count))  # noqa: E731

    # The window opened: the reader names it, by the product alone, then the first control of
    # the section shown, which holds the reader's focus. The version, which the title carries
    # for the window list, is not heard.
    window, title = window_title()
    product, _, version = title.partition(" ")
    if not re.fullmatch(r"\d+(\.\d+)+", version):
        fail(f"the window's title {title!r} does not end in the version")
    window_named = product + " " + role("frame")

    def window_then_focus():
        speech.wait_for(window_named, t["mode_tunnel"], selected)
        expect_heard_in_order(speech, window_named, t["mode_tunnel"])
        never_heard(speech, version, "the version")
        expect_focus_on(speech, client_pid, t["mode_tunnel"])
        speech.show()

    speech.moment = "window opened"
    window_then_focus()

    # The window activated again, after another had the keyboard: the same, and the reader goes
    # back to the control it was on.
    speech.begin("window activated again")
    other = subprocess.run(["xdotool", "search", "--limit", "1", "--onlyvisible", "--class",
                            "trayer"], check=True, capture_output=True, text=True).stdout.split()[0]
    # There is no window manager here, so a key stands for its Alt+Tab: a reader takes a
    # change of window for the user's only when a key came just before it.
    key("shift")
    subprocess.run(["xdotool", "windowfocus", "--sync", other], check=True)
    speech.settle()
    key("shift")
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    window_then_focus()

    # Closed to the notification area and brought back by a click on the icon there: the same.
    # A key stands for the Alt+F4 that closes it, as above for Alt+Tab: a reader forgets the
    # window it was in only when the user, not the program, left it.
    speech.begin("back from the tray")
    icon = tray_icon(window)
    key("shift")
    close_to_tray(window)
    if not icon:
        fail("no tray icon of the client on screen")
    elif not wait_until(lambda: not is_mapped(window)):
        fail("the window did not close to the notification area")
    elif not wait_until(lambda: not window_active(client_pid)):
        fail("the window, closed, is still active")
    else:
        speech.settle()
        subprocess.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"],
                       check=True)
        subprocess.run(["xdotool", "mousemove", "1279", "799"], check=True)
        window_then_focus()

    # A Tab walk through the first screen, and round to its first control again.
    # The sidebar's sections say which one is shown.
    walk = [
        [t["connect"] + button, t["disconnected"]],
        [Line(t["connect"] + "."), selected],
        [Line(t["account"] + "."), unselected],
        [Line(t["notifications"] + "."), unselected, unread(3)],
        [Line(t["settings"] + "."), unselected],
        [t["support"] + " " + role("link")],
        [t["notifications"] + button, unread(3)],
        [t["appearance"] + button, t["switch_to_dark"]],
        [t["connection_mode"] + " " + role("panel"), t["mode_tunnel"]],
    ]
    for step, expected in enumerate(walk, 1):
        moment(speech, f"Tab {step}", ["Tab"], *expected)

    # Arrows in the mode choice, then Tab goes on to the button after the group.
    moment(speech, "arrow in the mode choice", ["Right"], t["mode_proxy"], unselected)
    moment(speech, "Tab after the arrow", ["Tab"], t["connect"] + button)

    # A connect through to connected, every step spoken as it comes.
    phases = [n(t[phase]) for phase in ("fetching_config", "starting_tunnel", "checking_tunnel")]
    moment(speech, "connect", ["Return"], n(t["connecting"]), *phases, n(t["connected"]))

    # The connection drops and comes back, then drops for good, while the keyboard is in the
    # sidebar.
    moment(speech, "focus elsewhere", ["Tab"], Line(t["connect"] + "."), selected)
    speech.begin("drop and reconnect")
    set_connection(state_folder, {"state": "reconnecting",
                                  "ready_at_ms": int(time.time() * 1000) + 1500})
    speech.wait_for(n(t["reconnecting"]), n(t["connected"]))
    speech.show()
    speech.begin("drop")
    set_connection(state_folder, {"state": "disconnected"})
    speech.wait_for(n(t["disconnected"]))
    speech.show()

    # The theme toggle says what it does, and what it did.
    moment(speech, "to the theme button", ["Tab"] * 6, t["appearance"] + button)
    moment(speech, "theme toggled", ["Return"], n(t["dark"]), t["switch_to_light"])
    moment(speech, "theme toggled back", ["Return"], n(t["light"]))

    # A message marked read, and the badge that counts the unread ones.
    moment(speech, "notifications opened", ["Shift+Tab", "Return", "Tab", "Tab"],
           t["refresh"] + button)
    moment(speech, "first message", ["Tab"], messages.listItemCount(3), t["unread"])
    moment(speech, "message marked read", ["Return"], n(t["marked_read"]))
    moment(speech, "the bell's badge", ["Shift+Tab"] * 3,
           t["notifications"] + button, unread(2))

    # The settings: the theme choice, then Tab to the language box after it.
    # Space chooses the section as Return does; a reader confirms a choice made with Space.
    moment(speech, "to the settings entry", ["Shift+Tab", "Shift+Tab"],
           Line(t["settings"] + "."), unselected)
    moment(speech, "settings opened", ["space"],
           Line(object_properties.STATE_SELECTED_RADIO_BUTTON))
    moment(speech, "theme choice", ["Tab"] * 4, t["appearance"] + " " + role("panel"), t["light"])
    moment(speech, "arrow in the theme choice", ["Right"], unselected)
    moment(speech, "Tab after the arrow", ["Tab"], t["language"] + " " + role("combo box"),
           LANGUAGE_NAMES[language])
    if speech.heard(object_properties.ROLE_EDITABLE_COMBO_BOX):
        fail("the language box is heard as an editable combo box")

    # A licence expanded and read.
    moment(speech, "licences button", ["Tab"], t["licenses"] + button)
    moment(speech, "licences opened", ["Return"], t["licenses"] + " " + role("dialog"),
           t["back_to_settings"] + button)
    moment(speech, "first licence", ["Tab"], messages.listItemCount(4), object_properties.STATE_COLLAPSED)
    moment(speech, "licence expanded", ["Return"], object_properties.STATE_EXPANDED)
    moment(speech, "licence text", ["Tab"],
           object_properties.STATE_READ_ONLY_SPEECH + " " + role("text"), "Format:")
    moment(speech, "next line of the text", ["Down"], "Upstream-Name:")
    # Back in the window from the dialog, the reader names the window: the product alone.
    moment(speech, "licences closed", ["Escape"], Line(product), t["licenses"] + button)
    never_heard(speech, version, "the version")

    # Arrows on the closed language box apply nothing; a language chosen in the list is. The
    # list's neighbour below, or above from the last language.
    codes = list(LANGUAGE_NAMES)
    names = list(LANGUAGE_NAMES.values())
    current = codes.index(language)
    arrow, target = ("Down", current + 1) if current + 1 < len(codes) else ("Up", current - 1)
    moment(speech, "back to the language box", ["Shift+Tab"], t["language"] + " " + role("combo box"))
    speech.begin("arrows on the closed box")
    key("Down", "Up", "Down")
    speech.settle()
    # Given the time a choice takes to reach the agent (below, it does).
    if wait_until(lambda: agent_language(state_folder) != language, seconds=3):
        fail(f"{speech.moment}: the agent's language changed to {agent_language(state_folder)!r}")
    speech.show()
    moment(speech, "list opened", ["Return"], messages.listItemCount(4), names[current])
    if speech.heard(role("dialog")):
        fail("the language list is heard as a dialog")
    moment(speech, "arrow in the list", [arrow], names[target])
    new = catalogue_texts[codes[target]]
    # The box keeps the focus and speaks the language chosen. Its name in that language comes
    # once the agent has it: a reader that reads the box after that says it, one that read it
    # before does not read it again (Orca speaks no new name of a combo box, and the box never
    # left its focus), so which a reader says depends on which of the two was quicker. What the
    # box tells a reader then is checked on the bus.
    moment(speech, "language chosen", ["Return"], role("combo box"), names[target])
    if not wait_until(lambda: agent_language(state_folder) == codes[target]):
        fail(f"language chosen: the agent's language is {agent_language(state_folder)!r}, "
             f"expected {codes[target]!r}")
    renamed = [("combo box", new["language"])]
    if not wait_until(lambda: focused_objects(client_pid) == renamed):
        fail(f"language chosen: the objects with the focus are {focused_objects(client_pid)}, "
             f"expected the language box named {new['language']!r} alone")

    marked = [line for line in speech.read() if DIRECTION_MARKS.search(line)]
    if marked:
        fail(f"direction marks reached the reader: {[ascii(line) for line in marked]}")


def main():
    global catalogue_texts
    source, record, language, state_folder = sys.argv[1:5]
    client_pid = int(sys.argv[5])
    catalogue_texts = {code: catalogue(source, code) for code in LANGUAGE_NAMES}
    speech = Speech(record)
    print(f"What Orca says, {language}:")
    run(speech, catalogue_texts[language], language, state_folder, client_pid)
    if failures:
        print(f"{language}: {len(failures)} check(s) failed", file=sys.stderr)
        return 1
    print(f"{language}: Orca says what it should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
