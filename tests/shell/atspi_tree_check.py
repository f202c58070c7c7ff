#!/usr/bin/python3
"""Reads the running client's accessibility tree over AT-SPI, as a screen reader does, and
checks the names, roles and states a reader relies on, and the events it hears.

Usage: atspi_tree_check.py <catalogue.h> <client pid> <language> <scene> <product name>
  Both: one object, a control, has the focus.
  scene "signed-in": the window by the product's name; the sections as radio buttons, the one
      shown checked, each choice of one heard; the messages as a
      list, a read one visited and heard turning so when it is clicked; the settings' theme
      choice and language list; the mode choice as radio buttons with the current one checked,
      then, while a connect runs, the connect button and the modes heard going off and the
      spinner in the button read as the status.
  scene "signed-out": the bell off, the sections, and the settings chosen from the tree with
      their theme choice and language list.
The language list is heard as the arrows move in it: the row they reach selected and focused.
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


def heard_focus(name):
    return any(t.startswith("focus:") and n == name for t, n, _ in heard)


def open_section(app, t, section, previous):
    """Chooses a section from the tree as a user would, and requires that a reader hears the
    choice: the new section checked, the one it replaces no longer."""
    entry = wait_for(f"the section {t[section]}",
                     lambda: find(app, pyatspi.ROLE_RADIO_BUTTON, t[section]))
    if not entry:
        return
    heard.clear()
    press(entry)
    wait_for(f"the section {t[section]} checked", lambda: has(entry, pyatspi.STATE_CHECKED))
    wait_for(f"the section {t[section]} heard checked",
             lambda: heard_state("checked", t[section], 1))
    if not heard_state("checked", t[previous], 0):
        fail(f"the section {t[previous]}: not heard losing its check")


def section_entries(app, t):
    names = {t["connect"], t["account"], t["notifications"], t["settings"]}
    return [n for n in find_all(app, pyatspi.ROLE_RADIO_BUTTON) if n.name in names]


def check_sections(app, t, selected):
    sections = [t["connect"], t["account"], t["notifications"], t["settings"]]
    entries = wait_for("the four sections as radio buttons",
                       lambda: len(section_entries(app, t)) == 4 and section_entries(app, t))
    if not entries:
        return
    if [entry.name for entry in entries] != sections:
        fail(f"sections read {[entry.name for entry in entries]}, expected {sections}")
    if len({entry.parent for entry in entries}) != 1 or entries[0].parent.getRole() != pyatspi.ROLE_PANEL:
        fail("the sections are not one group")
    chosen = [entry.name for entry in entries if has(entry, pyatspi.STATE_CHECKED)]
    if chosen != [sections[selected]]:
        fail(f"checked sections {chosen}, expected {[sections[selected]]}")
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


def check_notifications(app, t):
    """The messages are a list; the built-in ones are unread, so none is visited, and the one
    clicked is marked read and heard turning visited."""
    open_section(app, t, "notifications", "connect")
    lists = wait_for("the messages as a list",
                     lambda: [n for n in find_all(app, pyatspi.ROLE_LIST, t["notifications"])
                              if find_all(n, pyatspi.ROLE_LIST_ITEM)])
    if not lists:
        return
    rows = find_all(lists[0], pyatspi.ROLE_LIST_ITEM)
    for row in rows:
        expect_states(row, f"unread message {row.name}", off=[pyatspi.STATE_VISITED])
    heard.clear()
    press(rows[0])
    wait_for("the message clicked heard turning visited",
             lambda: heard_state("visited", rows[0].name, 1))
    expect_states(rows[0], "message marked read", on=[pyatspi.STATE_VISITED])
    for row in rows[1:]:
        expect_states(row, f"message {row.name}, not clicked", off=[pyatspi.STATE_VISITED])


def check_settings(app, t, language, theme, previous):
    open_section(app, t, "settings", previous)
    check_choice(app, "theme", [t["light"], t["dark"], t["system"]], t[theme])
    group = find(app, pyatspi.ROLE_PANEL, t["appearance"])
    if not group or not find_all(group, pyatspi.ROLE_RADIO_BUTTON):
        fail("theme: the choices are not grouped under the appearance heading")
    field = wait_for("the language field", lambda: find(app, pyatspi.ROLE_COMBO_BOX, t["language"]))
    if field:
        expect_states(field, "language field", on=[pyatspi.STATE_ENABLED])
        check_language_list(app, t, field, language)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def check_language_list(app, t, field, language):
    """The open list: named, its rows in a list in their order, the keyboard's row selected
    and heard so, selected and focused; twice, as the order once changed when the list opened
    again. Closed, the reader's focus is back on the field."""
    languages = ["English", "简体中文", "فارسی", "العربية"]
    current = LANGUAGES.index(language)
    # The arrows move from the current language to a neighbour.
    arrow, target = ("Up", current - 1) if current > 0 else ("Down", current + 1)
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
        heard.clear()
        key(arrow)
        wait_for(f"{languages[target]} selected in the list",
                 lambda: [row.name for row in find_all(lists[0], pyatspi.ROLE_LIST_ITEM)
                          if has(row, pyatspi.STATE_SELECTED)] == [languages[target]])
        wait_for(f"{languages[target]} heard selected",
                 lambda: heard_state("selected", languages[target], 1))
        wait_for(f"{languages[target]} heard focused", lambda: heard_focus(languages[target]))
        if not heard_state("selected", languages[current], 0):
            fail(f"{languages[current]}: not heard losing its selection in the list")
        heard.clear()
        key("Escape")
        wait_for("the language list closed",
                 lambda: not any(has(n, pyatspi.STATE_SHOWING)
                                 for n in find_all(app, pyatspi.ROLE_LIST_ITEM)
                                 if n.name in languages))
        wait_for("the reader's focus back on the language field",
                 lambda: heard_focus(t["language"]))


def signed_in(app, t, language):
    check_sections(app, t, 0)
    check_notifications(app, t)
    check_settings(app, t, language, "light", "notifications")
    open_section(app, t, "connect", "settings")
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
    # The spinner turning in the button reads as the status, with the phase as description.
    phases = {t[key] for key in ("fetching_config", "starting_tunnel", "checking_tunnel", "retrying")}
    wait_for("the spinner named by the status, described by the phase",
             lambda: any(n.name == t["connecting"] and n.description in phases
                         for n in nodes(button)[1:]))
    # The chosen mode stays checked meanwhile.
    if not has(modes[0], pyatspi.STATE_CHECKED):
        fail("the current mode lost its checked state while connecting")


def signed_out(app, t, language):
    check_sections(app, t, 0)
    bell = wait_for("the bell", lambda: find(app, pyatspi.ROLE_PUSH_BUTTON, t["notifications"]))
    if bell:
        expect_states(bell, "bell while signed out",
                      off=[pyatspi.STATE_ENABLED, pyatspi.STATE_SENSITIVE])
    check_settings(app, t, language, "dark", "connect")


def check_window(app, product):
    """The window is read by the product's name alone; its title also carries the version."""
    windows = [n for n in app if n is not None and n.getRole() == pyatspi.ROLE_FRAME]
    if [w.name for w in windows] != [product]:
        fail(f"the windows read {[w.name for w in windows]}, expected {[product]}")


def check_focus(app):
    """One object holds the focus, a control, and not also the panels around it: a reader that
    looks for the focus takes the first it finds."""
    focused = wait_for("an object with the focus",
                       lambda: [n for n in nodes(app) if has(n, pyatspi.STATE_FOCUSED)])
    if focused and (len(focused) != 1 or not has(focused[0], pyatspi.STATE_FOCUSABLE)):
        fail(f"the objects with the focus are {[(n.getRoleName(), n.name) for n in focused]}, "
             "expected one control")


def main():
    source, pid, language, scene = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    product = sys.argv[5]
    t = catalogue(source, language)
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed", "focus:")
    app = wait_for("the client in the accessibility tree", lambda: client_app(pid))
    if app:
        wait_for("the window's content", lambda: section_entries(app, t))
        check_window(app, product)
        check_focus(app)
        {"signed-in": signed_in, "signed-out": signed_out}[scene](app, t, language)
    pyatspi.Registry.deregisterEventListener(on_event, "object:state-changed", "focus:")
    if failures:
        print(f"{language} {scene}: {len(failures)} check(s) failed", file=sys.stderr)
        return 1
    print(f"{language} {scene}: the accessibility tree reads as it should")
    return 0


if __name__ == "__main__":
    sys.exit(main())
