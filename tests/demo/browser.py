"""Headless Chromium driven over the DevTools protocol, through the pipe Chromium offers for it
(--remote-debugging-pipe: commands on its descriptor 3, replies and events on 4, each a JSON text
ended by a NUL byte). No port is opened, and nothing beyond Python's own library is needed."""

import base64
import fcntl
import json
import os
import selectors
import shutil
import subprocess
import tempfile
import time


class BrowserError(Exception):
    pass


class Browser:
    """One browser with one tab. `language` is what it asks pages for (its Accept-Language);
    `trusted_links` maps an origin to the link schemes it may hand on without asking, as when the
    user has ticked "Always allow" in the browser's question before opening another program."""

    def __init__(self, language="en-US", trusted_links=None, executable=None):
        self.executable = executable or os.environ.get("CHROMIUM") or shutil.which("chromium")
        if not self.executable:
            raise BrowserError("no chromium on PATH (set CHROMIUM to the browser to use)")
        self.profile = tempfile.mkdtemp(prefix="travaline-browser-")
        self._seed_profile(trusted_links or {})
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        args = [self.executable, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-extensions",
                "--hide-scrollbars", "--window-size=900,700", "--remote-debugging-pipe",
                f"--user-data-dir={self.profile}", f"--lang={language}",
                f"--accept-lang={language}"]
        # Chromium's sandbox refuses to run as root; users are never root, so it is turned off
        # only when this runs as root (also as root of a user namespace of a test's own).
        if os.geteuid() == 0:
            args.append("--no-sandbox")

        def place_pipes():
            # Moved above 4 first, so that placing one end cannot overwrite the other.
            high_read = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            high_write = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(high_read, 3)
            os.dup2(high_write, 4)

        self._errors = open(os.path.join(self.profile, "stderr"), "wb")
        self.process = subprocess.Popen(args + ["about:blank"], preexec_fn=place_pipes,
                                        close_fds=False, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self._errors,
                                        start_new_session=True)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self._session = None
        page = next(t for t in self.call("Target.getTargets")["targetInfos"]
                    if t["type"] == "page")
        self._session = self.call("Target.attachToTarget",
                                  {"targetId": page["targetId"], "flatten": True})["sessionId"]
        self.call("Page.enable")
        self.call("Network.enable")

    def _seed_profile(self, trusted_links):
        pairs = {origin: {scheme: True for scheme in schemes}
                 for origin, schemes in trusted_links.items()}
        os.makedirs(os.path.join(self.profile, "Default"))
        with open(os.path.join(self.profile, "Default", "Preferences"), "w") as file:
            json.dump({"protocol_handler": {"allowed_origin_protocol_pairs": pairs}}, file)

    def close(self):
        """Ends the browser and every process it started, and removes its profile."""
        try:
            if self.process.poll() is None:
                try:
                    self.call("Browser.close", timeout=5)
                    self.process.wait(5)
                except (BrowserError, OSError, subprocess.TimeoutExpired):
                    pass
            # Its helper processes share its session; none of them may outlive the test.
            try:
                os.killpg(self.process.pid, 9)
            except ProcessLookupError:
                pass
            self.process.wait()
        finally:
            for descriptor in (self._to_browser, self._from_browser):
                try:
                    os.close(descriptor)
                except OSError:
                    pass
            self._errors.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def _read_message(self, deadline):
        while b"\0" not in self._buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            with selectors.DefaultSelector() as selector:
                selector.register(self._from_browser, selectors.EVENT_READ)
                if not selector.select(remaining):
                    return None
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                with open(os.path.join(self.profile, "stderr"), "rb") as errors:
                    raise BrowserError("the browser ended: " +
                                       errors.read()[-2000:].decode(errors="replace"))
            self._buffer += chunk
        text, _, self._buffer = self._buffer.partition(b"\0")
        return json.loads(text)

    def call(self, method, params=None, timeout=15):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if self._session:
            message["sessionId"] = self._session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply is None:
                raise BrowserError(f"no answer to {method} within {timeout} s")
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise BrowserError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self._events.append(reply)

    def events(self, method, timeout=0.0):
        """Takes the events of `method` that arrived so far, reading for up to `timeout`."""
        deadline = time.monotonic() + timeout
        while True:
            message = self._read_message(deadline)
            if message is None:
                break
            if "method" in message:
                self._events.append(message)
        taken = [event["params"] for event in self._events if event["method"] == method]
        self._events = [event for event in self._events if event["method"] != method]
        return taken

    def wait_for_event(self, method, timeout=15):
        """Waits for the next event of `method` and returns its parameters."""
        deadline = time.monotonic() + timeout
        while True:
            for index, event in enumerate(self._events):
                if event["method"] == method:
                    del self._events[index]
                    return event["params"]
            message = self._read_message(deadline)
            if message is None:
                raise BrowserError(f"no {method} within {timeout} s")
            if "method" in message:
                self._events.append(message)

    def wait_for_load(self, timeout=15):
        """Waits for the tab's next page to have loaded and returns its address."""
        self.wait_for_event("Page.loadEventFired", timeout)
        return self.evaluate("location.href")

    def open(self, address):
        self.events("Page.loadEventFired")
        self.call("Page.navigate", {"url": address})
        return self.wait_for_load()

    def reload(self):
        self.events("Page.loadEventFired")
        self.call("Page.reload")
        return self.wait_for_load()

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def centre_of(self, selector):
        return self.evaluate(
            f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
            ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")

    def click(self, selector=None, at=None):
        """Clicks the centre of the element (or the point `at`) as a user does, with the mouse."""
        x, y = at or self.centre_of(selector)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def text(self):
        return self.evaluate("document.body.innerText")

    def screenshot(self, path, dark=False):
        self.call("Emulation.setEmulatedMedia", {"features": [
            {"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})
        # A picture picks its source for the colour scheme anew, and loads it, after the change.
        self.call("Runtime.evaluate", {"awaitPromise": True, "expression": """
            new Promise(done => { const settled = () => [...document.images].every(i => i.complete);
              const wait = () => settled() ? requestAnimationFrame(() => requestAnimationFrame(done))
                                           : setTimeout(wait, 50);
              requestAnimationFrame(wait); })"""})
        shot = self.call("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as file:
            file.write(base64.b64decode(shot["data"]))
