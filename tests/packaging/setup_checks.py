"""What the setup program tests share beyond the wine session: the installed folder checked
against its file list, a program file's version, the message box on the screen, and a process
tree run to its end (fixtures message_box.c and run_tree.c, built by build_fixtures)."""

import filecmp
import re
import struct
import subprocess
import time
from pathlib import Path

from wine_session import WINE, check

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent
LIST_NAME = "installed-files.txt"
UNINSTALLER = "uninstall.exe"
MARKER = "made-by-travaline-setup.txt"
FIXTURES = ("message_box", "run_tree", "squat_path", "hold_file", "block_write")


def compile_windows(source, output, *flags):
    subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-Wall", "-Werror", *flags,
                    "-o", str(output), str(source), "-lshell32"], check=True)


def build_fixtures(work):
    """The Windows fixture programs, by name."""
    built = {}
    for name in FIXTURES:
        built[name] = work / f"{name}.exe"
        compile_windows(HERE / f"{name}.c", built[name])
    return built


def deployment_files(deployment):
    return sorted(str(p.relative_to(deployment)).replace("/", "\\")
                  for p in Path(deployment).rglob("*") if p.is_file())


def installed_whole(folder, deployment, others=()):
    """The folder holds the deployment folder's files byte for byte, the setup program's
    uninstaller and its list, which names exactly those files, and nothing else but the paths
    in others (files that are not the setup program's). Returns what differs, "" when none."""
    folder, deployment = Path(folder), Path(deployment)
    if not folder.is_dir():
        return f"{folder} is missing"
    expected = set(deployment_files(deployment)) | {UNINSTALLER, LIST_NAME} | set(others)
    found = {str(p.relative_to(folder)).replace("/", "\\")
             for p in folder.rglob("*") if p.is_file()}
    if found != expected:
        return (f"missing {sorted(expected - found)}, unexpected {sorted(found - expected)}")
    for name in deployment_files(deployment):
        if not filecmp.cmp(folder / name.replace("\\", "/"), deployment / name.replace("\\", "/"),
                           shallow=False):
            return f"{name} differs from the deployment's"
    listed = (folder / LIST_NAME).read_bytes().decode("ascii").split("\r\n")
    if listed != deployment_files(deployment) + [""]:
        return f"{LIST_NAME} does not list the deployment's files: {listed[:5]}..."
    return ""


def fixed_file_info(data):
    """Where a PE file's VS_FIXEDFILEINFO starts: after the version resource's own key, as other
    bytes of the program may happen to hold its signature."""
    key = data.find("VS_VERSION_INFO".encode("utf-16-le"))
    return data.find(struct.pack("<I", 0xFEEF04BD), key) if key >= 0 else -1


def file_version(path):
    """The fixed file version of a PE file's version resource, as four numbers."""
    data = Path(path).read_bytes()
    at = fixed_file_info(data)
    if at < 0:
        return None
    ms, ls = struct.unpack_from("<II", data, at + 8)
    return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)


def with_file_build(program, output, build):
    """A copy of a program whose version resource says another build: the fixed file and
    product versions' last part. The rest of the file stays as it was built."""
    data = bytearray(Path(program).read_bytes())
    at = fixed_file_info(data)
    assert at >= 0, f"{program} has no version resource"
    for offset in (12, 20):  # dwFileVersionLS, dwProductVersionLS
        value = struct.unpack_from("<I", data, at + offset)[0]
        struct.pack_into("<I", data, at + offset, (value & 0xFFFF0000) | build)
    Path(output).write_bytes(bytes(data))


def message(key):
    """The English text of one of the setup program's own messages, as strings.nsh gives it."""
    text = (ROOT / "packaging/windows/strings.nsh").read_text(encoding="utf-8")
    match = re.search(rf'^LangString {key} \$\{{LANG_ENGLISH\}} "(.*)"$', text, re.M)
    assert match, f"no message {key}"
    return match.group(1).replace('$\\"', '"').replace("$\\r$\\n", "\n")


class MessageBoxes:
    """The message boxes shown in a wine session, read with the message_box fixture."""

    def __init__(self, wine, fixture):
        self.wine = wine
        self.fixture = fixture

    def shown(self):
        run = subprocess.run([WINE, str(self.fixture)], env=self.wine.env,
                             capture_output=True, timeout=60)
        boxes = run.stdout.decode("utf-8", "replace").split("\0")
        return [box.replace("\r\n", "\n").strip() for box in boxes if box.strip()]

    def wait(self, expected, seconds):
        """Waits for a box whose text starts with the given text; returns its whole text, or
        None when, by the deadline, none did (the boxes shown are in the failure message)."""
        deadline = time.monotonic() + seconds
        seen = []
        while time.monotonic() < deadline:
            seen = self.shown()
            for box in seen:
                if box.startswith(expected):
                    return box
            time.sleep(0.5)
        self.last_seen = seen
        return None

    def answer(self, key, seconds, process=None):
        """Waits for the message `key` and presses Return on it once it is there. Returns the
        box's text, or None when it did not appear (or the process ended first)."""
        expected = message(key).split("\n")[0]
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            box = self.wait(expected, min(5, max(0.5, deadline - time.monotonic())))
            if box is not None:
                self.wine.press_return()
                return box
            if process is not None and process.poll() is not None:
                return None
        return None


def ended(process, seconds):
    """The process's exit code once it has ended; a process still running after the given
    seconds fails the check, is killed and gives None."""
    try:
        return process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        check(False, f"{process.args} still ran after {seconds} s")
        process.kill()
        process.wait()
        return None


def run_tree(wine, fixture, seconds, program, *args, env=None):
    """Runs a program under the run_tree fixture: the exit code of the last process of its tree
    to end (its uninstaller's copy, for an uninstaller), or None when it ran past the time."""
    run = subprocess.run([WINE, str(fixture), str(int(seconds * 1000)), program, *args],
                         env={**wine.env, **(env or {})}, capture_output=True, text=True,
                         timeout=seconds + 60)
    match = re.search(r"^exit (\d+)", run.stdout, re.M)
    return int(match.group(1)) if match else None


def marked_folders(install_folder):
    """The staging and backup folders beside an install folder that carry the setup marker."""
    folder = Path(install_folder)
    return sorted(p for p in folder.parent.glob(folder.name + ".*-*") if (p / MARKER).exists())
