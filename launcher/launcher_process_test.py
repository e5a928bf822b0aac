"""The launcher as the version checker leaves it to run: it tells the user,
starts the newly installed Velkoria and brings its window to the front, on a
virtual screen without a window manager."""

import os
import time
import unittest

from desktop_session import DesktopTest

DONE_CAPTION = "情報"


class LauncherTest(DesktopTest):

    def save_path(self, data):
        os.makedirs(self.handover, 0o700, exist_ok=True)
        with open(os.path.join(self.handover, "my_app_save_path.dat"), "wb") as saved:
            saved.write(data)

    def test_without_a_handover_folder_it_does_nothing(self):
        folder = self.program_folder()
        launcher = self.start(os.path.join(folder, "launcher"))
        self.assertEqual(self.wait_exit(launcher), 0)
        self.assertEqual(self.windows("Velkoria"), [])

    def test_it_starts_the_new_velkoria_and_brings_its_window_to_the_front(self):
        old = self.program_folder("velkoria-1.0.0")
        # The second folder's name is no UTF-8: the saved line is its bytes.
        for name in ("velkoria-1.0.1", "caf\udce9-1.0.1"):
            with self.subTest(name=name):
                new = self.program_folder(name, checker="creates_update")
                self.save_path(os.fsencode(new) + b"\r\n" + os.fsencode(old) + b"\r\n")
                launcher = self.start(os.path.join(old, "launcher"))
                self.answer(DONE_CAPTION, launcher.pid)
                self.assertEqual(self.wait_exit(launcher), 0)

                main = self.wait_window("Velkoria")
                pid = int(self.xdotool("getwindowpid", main)[0])
                self.assertEqual(os.readlink(f"/proc/{pid}/exe"), os.path.join(new, "velkoria"))
                self.assertEqual(self.focused_window(), main)
                # The new Velkoria took the folder for a finished update.
                self.assertFalse(os.path.exists(self.handover))
                self.assertEqual(self.stand_in_starts(), [])
                self.press(main, "alt+f", "x")
                self.wait_for(lambda: not os.path.exists(f"/proc/{pid}"), "end of Velkoria")

    def test_a_missing_save_file_is_reported_and_it_ends_with_1(self):
        folder = self.program_folder()
        os.mkdir(self.handover, 0o700)
        launcher = self.start(os.path.join(folder, "launcher"))
        self.answer(DONE_CAPTION, launcher.pid)
        self.answer("launcher", launcher.pid)
        self.assertEqual(self.wait_exit(launcher), 1)
        self.assertEqual(self.windows("Velkoria"), [])

    def test_a_program_that_is_not_there_is_reported_and_nothing_starts(self):
        folder = self.program_folder()
        self.save_path(os.path.join(self.base, "nothing-here").encode() + b"\n")
        launcher = self.start(os.path.join(folder, "launcher"))
        self.answer(DONE_CAPTION, launcher.pid)
        self.answer("エラー", launcher.pid)
        self.assertEqual(self.wait_exit(launcher), 1)

    def test_it_stops_looking_for_a_window_that_never_comes(self):
        folder = self.program_folder()
        # A program that never shows a window.
        silent = os.path.join(self.base, "silent")
        os.mkdir(silent)
        with open(os.path.join(silent, "velkoria"), "w") as program:
            program.write("#!/bin/sh\nsleep 60\n")
        os.chmod(os.path.join(silent, "velkoria"), 0o755)
        self.save_path(silent.encode() + b"\n")
        launcher = self.start(os.path.join(folder, "launcher"))
        self.answer(DONE_CAPTION, launcher.pid)
        began = time.monotonic()
        self.assertEqual(self.wait_exit(launcher), 0)
        self.assertGreaterEqual(time.monotonic() - began, 9, "a hundred looks 100 ms apart")


if __name__ == "__main__":
    unittest.main()
