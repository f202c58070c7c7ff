#!/usr/bin/python3
"""Runs Orca with no speech server and writes each line it would speak to a file.

Usage: orca_speech_recorder.py <preferences folder> <speech file>

Orca logs every utterance on its "speech" logger before it hands it to a speech server; with
the server factory set to none nothing reaches a sound device, and the logger's lines are the
record. Started this way rather than as /usr/bin/orca, which refuses to run beside another
Orca of the same user (another test, or the desktop's own reader) and takes its process name.
"""

import logging
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")

from orca import orca  # noqa: E402  (after the versions are pinned)


def main():
    prefs, speech_file = sys.argv[1], sys.argv[2]
    record = logging.FileHandler(speech_file, encoding="utf-8")
    record.setFormatter(logging.Formatter("%(message)s"))
    speech = logging.getLogger("speech")
    speech.addHandler(record)
    speech.setLevel(logging.INFO)
    manager = orca.getSettingsManager()
    # No speech server, no braille, no sounds, no tooltips read: only what the speech
    # generator says, written down.
    manager.activate(prefs, {
        "speechServerFactory": "",
        "enableBraille": False,
        "enableBrailleMonitor": False,
        "enableSound": False,
        "presentToolTips": False,
        "enableKeyEcho": False,
    })
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
