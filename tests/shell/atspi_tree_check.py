#!/usr/bin/python3
"""Reads the running client's accessibility tree over AT-SPI, as a screen reader does, and
checks the names, roles and states a reader relies on, and the events it hears.

Usage: atspi_tree_check.py <catalogue.h> <client pid> <language> <scene>
  scene "signed-in": the sections as page tabs, the mode choice as radio buttons with the
      current one checked, then, while a connect runs, the connect button and the modes heard
      going off; the settings' theme choice and language list.
  scene "signed-out": the bell off, the sections, and the theme choice after choosing the
      settings from the tree.
Every wait polls the tree with a deadline; nothing sleeps a fixed time.
"""

import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE_SECONDS = 20
LANGUAGES = ["en", "zh", "fa", "ar"]


def catalogue(path, language):
    """The catalogue's texts in one language, read from its source as the client compiles it."""
    text = open(path, encoding="utf-8").read()
    string = r'"((?:[^"\\]|\\.)*)"'
    row = re.compile(r'\{"(\w+)",\s*\{' + r",\s*".join([string] * 4) + r"\}\}")
    column = LANGUAGES.index(language)
    texts = {}
    for match in row.finditer(text):
        raw = match.group(2 + column)
        texts[match.group(1)] = raw.encode("latin-1", "backslashreplace").decode("unicode_escape") \
            if "\\" in raw else raw
    return texts


failures = []
heard = []


def fail(message):
    failures.append(message)
    print("FAIL " + message, file=sys.stderr)


def pump():
    """Lets the event listeners run."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(what, probe):
    """Polls `probe` until it answers something true; fails with `what` at the deadline."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < deadline:
        pump()
        try:
            answer = probe()
        except Exception:  # the tree changes under us while views are rebuilt
            answer = None
        if answer:
            return answer
        time.sleep(0.05)
    fail("timed out waiting for " + what)
    return None


def client_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def nodes(root):
    """Every node under root, depth first, in the tree's order."""
    found = []

    def walk(node):
        found.append(node)
        for child in node:
            if child is not None:
                walk(child)

    walk(root)
    return found


def find_all(app, role, name=None):
    return [n for n in nodes(app)
            if n.getRole() == role and (name is None or n.name == name)]


def find(app, role, name):
    matches = find_all(app, role, name)
    return matches[0] if matches else None


def has(node, state):
    return node.getState().contains(state)


def expect_states(node, label, on=(), off=()):
    for state in on:
        if not has(node, state):
            fail(f"{label}: not {pyatspi.stateToString(state)}")
    for state in off:
        if has(node, state):
            fail(f"{label}: {pyatspi.stateToString(state)}")


def press(node):
    """Clicks the middle of the node where the tree says it stands, as a user would."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2),
                    str(box.y + box.height // 2), "click", "1"], check=True)


def on_event(event):
    try:
        heard.append((event.type, event.source.name, event.detail1))
    except Exception:
        pass


def heard_state(kind, name, value):
    return any(t == "object:state-changed:" + kind and n == name and v == value
               for t, n, v in heard)


def check_sections(app, t, selected):
    sections = [t["connect"], t["account"], t["notifications"], t["settings"]]
    tabs = wait_for("the four sections as page tabs",
                    lambda: len(find_all(app, pyatspi.ROLE_PAGE_TAB)) == 4
                    and find_all(app, pyatspi.ROLE_PAGE_TAB))
    if not tabs:
        return
    if [tab.name for tab in tabs] != sections:
        fail(f"sections read {[tab.name for tab in tabs]}, expected {sections}")
    for tab in tabs:
        if tab.parent.getRole() != pyatspi.ROLE_PAGE_TAB_LIST:
            fail(f"section {tab.name}: not inside a page tab list")
    chosen = [tab.name for tab in tabs if has(tab, pyatspi.STATE_SELECTED)]
    if chosen != [sections[selected]]:
        fail(f"selected sections {chosen}, expected {[sections[selected]]}")
    if not find(app, pyatspi.ROLE_LINK, t["support"]):
        fail("support: no link of that name")


def check_choice(app, what, names, current):
    radios = wait_for(f"{what} as radio buttons",
                      lambda: all(find(app, pyatspi.ROLE_RADIO_BUTTON, n) for n in names)
                      and [find(app, pyatspi.ROLE_RADIO_BUTTON, n) for n in names])
    if not radios:
        return []
    for radio in radios:
        if has(radio, pyatspi.STATE_CHECKED) != (radio.name == current):
            fail(f"{what} {radio.name}: checked is {has(radio, pyatspi.STATE_CHECKED)}")
    return radios


def check_settings(app, t, theme):
    settings = find(app, pyatspi.ROLE_PAGE_TAB, t["settings"])
    press(settings)
    wait_for("the settings section selected", lambda: has(settings, pyatspi.STATE_SELECTED))
    check_choice(app, "theme", [t["light"], t["dark"], t["system"]], t[theme])
    group = find(app, pyatspi.ROLE_PANEL, t["appearance"])
    if not group or not find_all(group, pyatspi.ROLE_RADIO_BUTTON):
        fail("theme: the choices are not grouped under the appearance heading")
    field = wait_for("the language field", lambda: find(app, pyatspi.ROLE_COMBO_BOX, t["language"]))
    if field:
        expect_states(field, "language field", on=[pyatspi.STATE_ENABLED])
        check_language_list(app, t, field)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def check_language_list(app, t, field):
    """The open list: named, its rows in a list in their order, the keyboard's row selected;
    twice, as the order once changed when the list opened again."""
    languages = ["English", "简体中文", "فارسی", "العربية"]
    field.queryComponent().grabFocus()
    wait_for("the language field focused", lambda: has(field, pyatspi.STATE_FOCUSED))
    for opening in range(2):
        heard.clear()
        key("Return")
        lists = wait_for("the open language list",
                         lambda: [n for n in find_all(app, pyatspi.ROLE_LIST, t["language"])
                                  if len(find_all(n, pyatspi.ROLE_LIST_ITEM)) == 4])
        if not lists:
            return
        rows = [row.name for row in find_all(lists[0], pyatspi.ROLE_LIST_ITEM)]
        if rows != languages:
            fail(f"opening {opening + 1}: the language list reads {rows}")
        key("Up")
        wait_for("the row above the current language selected",
                 lambda: [row.name for row in find_all(lists[0], pyatspi.ROLE_LIST_ITEM)
                          if has(row, pyatspi.STATE_SELECTED)] == [languages[2]])
        key("Escape")
        wait_for("the language list closed",
                 lambda: not any(has(n, pyatspi.STATE_SHOWING)
                                 for n in find_all(app, pyatspi.ROLE_LIST_ITEM)
                                 if n.name in languages))


def signed_in(app, t):
    check_sections(app, t, 0)
    bell = find(app, pyatspi.ROLE_PUSH_BUTTON, t["notifications"])
    if not bell:
        fail("no bell button")
    else:
        expect_states(bell, "bell", on=[pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE])
    modes = check_choice(app, "mode", [t["mode_tunnel"], t["mode_proxy"]], t["mode_tunnel"])
    button = find(app, pyatspi.ROLE_PUSH_BUTTON, t["connect"])
    if not button or not modes:
        fail("no connect button")
        return
    expect_states(button, "connect button", on=[pyatspi.STATE_ENABLED])

    # While the connect runs, the button and the modes are heard going off.
    press(button)
    wait_for("the connect button heard going off",
             lambda: heard_state("enabled", t["connect"], 0) or
             heard_state("enabled", t["disconnect"], 0))
    expect_states(button, "connect button while connecting", off=[pyatspi.STATE_ENABLED])
    for mode in modes:
        expect_states(mode, f"mode {mode.name} while connecting", off=[pyatspi.STATE_ENABLED])
        if not heard_state("enabled", mode.name, 0):
            fail(f"mode {mode.name}: no event when it went off")
    # The chosen mode stays checked meanwhile.
    if not has(modes[0], pyatspi.STATE_CHECKED):
        fail("the current mode lost its checked state while connecting")


def signed_out(app, t):
    check_sections(app, t, 0)
    bell = wait_for("the bell", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, t["notifications"]))
    if bell:
        expect_states(bell, "bell while signed out",
                      off=[pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE])
    check_settings(app, t, "dark")


def main():
    source, pid, language, scene = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    t = catalogue(source, language)
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed")
    app = wait_for("the client in the accessibility tree", lambda: client_app(pid))
    if app:
        wait_for("the window's content", lambda: find_all(app, pyatspi.ROLE_PAGE_TAB))
        {"signed-in": signed_in, "signed-out": signed_out}[scene](app, t)
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed")
    if failures:
        print(f"{language} {scene}: {len(failures)} check(s) failed", file=sys.stderr)
        return 1
    print(f"{language} {scene}: the accessibility tree reads as it should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
