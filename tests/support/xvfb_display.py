"""A display of a test's own.

Xvfb picks a free number itself (-displayfd) and writes it once it accepts clients, so tests run
side by side never draw on one display, as probing for a free number could.
"""

import os
import selectors
import subprocess
import tempfile
import time


class XvfbDidNotStart(RuntimeError):
    pass


def start_xvfb(screen="1280x800x24", seconds=60, options=(), **popen_options):
    """Starts Xvfb and returns (process, display name such as ":3"), once it accepts clients.

    The wait is long enough for a loaded two-core machine and ends at once when Xvfb ends.
    Raises XvfbDidNotStart with Xvfb's own messages otherwise. options are more of Xvfb's
    arguments; popen_options go to Popen.
    """
    read_fd, write_fd = os.pipe()
    messages = tempfile.TemporaryFile()
    try:
        process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp",
             *options],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=messages, **popen_options)
    finally:
        os.close(write_fd)
    text = b""
    deadline = time.monotonic() + seconds
    with os.fdopen(read_fd, "rb") as numbers, selectors.DefaultSelector() as selector:
        selector.register(numbers, selectors.EVENT_READ)
        # Only Xvfb holds the pipe's writing end, so it reads empty once Xvfb ends.
        while not text.endswith(b"\n") and selector.select(max(0.0, deadline - time.monotonic())):
            chunk = os.read(read_fd, 64)
            if not chunk:
                break
            text += chunk
    number = text.decode(errors="replace").strip()
    if number.isdigit():
        return process, ":" + number
    if process.poll() is None:
        why = f"Xvfb named no display within {seconds} s"
        process.kill()
    else:
        why = f"Xvfb did not start (exit status {process.wait()})"
    process.wait()
    messages.seek(0)
    raise XvfbDidNotStart(why + "; its messages:\n" + messages.read().decode(errors="replace"))
