"""A virtual screen, and program folders on it, for tests that run Velkoria,
its launcher and its version checker as a user would: each program in a
process of its own, boxes answered with xdotool, every wait bounded.

VELKORIA_PROGRAM_DIR names the build's program folder."""

import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

BUILD_PROGRAM = os.environ["VELKORIA_PROGRAM_DIR"]
STAND_INS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "checker_stand_ins")

# Japan Post's layout, code page 932, CR LF: enough rows for the index.
REFERENCE_ROWS = [
    ("1000001", "東京都", "千代田区", "千代田"),
    ("1600023", "東京都", "新宿区", "西新宿"),
    ("5300001", "大阪府", "大阪市北区", "梅田"),
]

# How long a window or an end may take on a busy machine.
WINDOW_TIMEOUT = 60


def reference_file():
    lines = []
    for code, prefecture, city, town in REFERENCE_ROWS:
        lines.append(f'13101,"{code[:3]}  ","{code}","ｶﾅ","ｶﾅ","ｶﾅ","{prefecture}","{city}",'
                     f'"{town}",0,0,0,0,0,0\r\n')
    return "".join(lines).encode("cp932")


class Screen:
    """An Xvfb server of its own, on a display number it chooses itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        # -noreset: without it the server resets whenever its last client
        # leaves, as a killed Velkoria does, and refuses whoever connects
        # meanwhile.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-noreset",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(10)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()


class DesktopTest(unittest.TestCase):
    """One screen for the class; for each test a private runtime folder (the
    user's temporary folder, where the hand-off folder and the
    single-instance lock live) and a folder for program folders."""

    @classmethod
    def setUpClass(cls):
        cls.screen = Screen()

    @classmethod
    def tearDownClass(cls):
        cls.screen.close()

    def setUp(self):
        self.base = tempfile.mkdtemp(prefix="velkoria-desktop-")
        self.runtime = tempfile.mkdtemp(prefix="velkoria-runtime-")
        self.record = os.path.join(self.base, "stand-in.log")
        self.env = dict(os.environ, DISPLAY=self.screen.display, XDG_RUNTIME_DIR=self.runtime,
                        QT_QPA_PLATFORM="xcb", LANG="C.UTF-8", STAND_IN_RECORD=self.record)
        self.env.pop("TMPDIR", None)
        self.processes = []

    def tearDown(self):
        self.end_leftovers()
        shutil.rmtree(self.base, ignore_errors=True)
        shutil.rmtree(self.runtime, ignore_errors=True)

    # The hand-off folder as Velkoria names it.
    @property
    def handover(self):
        return os.path.join(self.runtime, "velkoria")

    # Program folders and processes.

    def program_folder(self, name="program", checker=None):
        """A program folder with the build's programs, a small reference file
        and the about box's file; `checker` names a stand-in for the version
        checker, which is otherwise the real one."""
        folder = os.path.join(self.base, name)
        os.makedirs(os.path.join(folder, "data"))
        os.makedirs(os.path.join(folder, "help"))
        os.makedirs(os.path.join(folder, "sub_program"))
        for program in ("velkoria", "launcher"):
            shutil.copy2(os.path.join(BUILD_PROGRAM, program), folder)
        shutil.copy2(os.path.join(BUILD_PROGRAM, "help", "about.dat"),
                     os.path.join(folder, "help"))
        with open(os.path.join(folder, "data", "KEN_ALL.CSV"), "wb") as out:
            out.write(reference_file())
        self.set_checker(folder, checker)
        return folder

    def set_checker(self, folder, checker):
        source = (os.path.join(STAND_INS, checker) if checker
                  else os.path.join(BUILD_PROGRAM, "sub_program", "tidewatch"))
        shutil.copy2(source, os.path.join(folder, "sub_program", "tidewatch"))

    def start(self, program, *arguments, cwd=None, **environment):
        process = subprocess.Popen([program, *arguments], cwd=cwd or self.base,
                                   env=dict(self.env, **environment),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def wait_exit(self, process, timeout=WINDOW_TIMEOUT):
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"{process.args[0]} did not end within {timeout} s")

    def end_leftovers(self):
        """Ends what the test started, the programs its programs started
        among them: every process that runs a file of the test's folders."""
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                    arguments = cmdline.read().split(b"\0")
                exe = os.readlink(f"/proc/{pid}/exe")
            except OSError:
                continue
            if any(path.startswith(self.base) for path in
                   [exe] + [a.decode(errors="replace") for a in arguments]):
                try:
                    os.kill(int(pid), signal.SIGKILL)
                except OSError:
                    pass

    # The screen.

    def xdotool(self, *arguments, check=True):
        result = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                                text=True, timeout=WINDOW_TIMEOUT)
        if check and result.returncode != 0:
            raise AssertionError(f"xdotool {' '.join(arguments)}: {result.stderr}")
        return result.stdout.split()

    def windows(self, title, pid=None):
        """The shown windows with exactly this title (of that process)."""
        arguments = ["search", "--all", "--onlyvisible", "--name", f"^{title}$"]
        if pid is not None:
            arguments[1:1] = ["--pid", str(pid)]
        found = self.xdotool(*arguments, check=False)
        # The search ignores case; the title must be as written.
        return [w for w in found if self.title(w) == title]

    def title(self, window):
        result = subprocess.run(["xdotool", "getwindowname", window], env=self.env,
                                capture_output=True, text=True, timeout=WINDOW_TIMEOUT)
        return result.stdout.rstrip("\n")

    def wait_for(self, condition, what="the condition", timeout=WINDOW_TIMEOUT):
        """Polls until the condition gives something true, and returns it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = condition()
            if result:
                return result
            time.sleep(0.2)
        self.fail(f"no {what} within {timeout} s")

    def wait_window(self, title, pid=None, timeout=WINDOW_TIMEOUT):
        return self.wait_for(lambda: self.windows(title, pid), f"window titled {title!r}",
                             timeout)[0]

    def press(self, window, *keys):
        """Gives the window the focus and presses the keys there."""
        self.xdotool("windowfocus", "--sync", window)
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)
            time.sleep(0.3)

    def answer(self, title, pid=None, key="Return"):
        """Answers the box of that caption with a key; returns its window."""
        box = self.wait_window(title, pid)
        self.press(box, key)
        return box

    def focused_window(self):
        found = self.xdotool("getwindowfocus", check=False)
        return found[0] if found else None

    def wait_focus(self, window):
        """Waits until the window has the keyboard focus: a window is shown a
        moment before the program that brings it to the front has done so."""
        self.wait_for(lambda: self.focused_window() == window, f"keyboard focus on {window}")

    def exit_velkoria(self, process):
        """Ends Velkoria as a user does: ファイル(F) › アプリケーションの終了(X)."""
        window = self.wait_window("Velkoria", process.pid)
        self.press(window, "alt+f", "x")
        return self.wait_exit(process)

    @staticmethod
    def cpu_seconds(pid):
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    @staticmethod
    def voluntary_waits(pid):
        """How often the process's main thread has given up the processor to wait."""
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        raise RuntimeError(f"no count of waits for process {pid}")

    def stand_in_starts(self):
        if not os.path.exists(self.record):
            return []
        with open(self.record) as record:
            return record.read().split()
