"""Velkoria's start as a user meets it: one copy at a time, the hand-off to
the version checker (played by scripted stand-ins) and the finish of an
update, each program in its own process on a virtual screen."""

import os
import unittest

from desktop_session import DesktopTest

GUARD_CAPTION = "エラー"


class StartUpTest(DesktopTest):

    def test_a_second_start_is_refused_and_the_first_copy_goes_on(self):
        folder = self.program_folder(checker="removes_folder")
        first = self.start(os.path.join(folder, "velkoria"))
        main = self.wait_window("Velkoria", first.pid)
        work = sorted(os.listdir(os.path.join(folder, "work")))
        self.assertTrue(work)

        second = self.start(os.path.join(folder, "velkoria"))
        box = self.wait_window(GUARD_CAPTION, second.pid)
        self.assertIsNone(second.poll(), "the message waits for the user")
        self.assertEqual(self.windows("Velkoria", second.pid), [])
        self.press(box, "Return")
        self.assertEqual(self.wait_exit(second), 1)

        # The running copy and its work files are as they were.
        self.assertIsNone(first.poll())
        self.assertEqual(self.windows("Velkoria", first.pid), [main])
        self.assertEqual(sorted(os.listdir(os.path.join(folder, "work"))), work)
        self.assertEqual(self.exit_velkoria(first), 0)
        self.assertFalse(os.path.exists(os.path.join(folder, "work")))

        # And its next run works.
        again = self.start(os.path.join(folder, "velkoria"))
        self.wait_window("Velkoria", again.pid)
        self.assertTrue(os.listdir(os.path.join(folder, "work")))
        self.assertEqual(self.exit_velkoria(again), 0)

    def test_a_copy_that_crashed_does_not_keep_the_next_from_starting(self):
        folder = self.program_folder(checker="removes_folder")
        crashed = self.start(os.path.join(folder, "velkoria"))
        self.wait_window("Velkoria", crashed.pid)
        crashed.kill()
        crashed.wait()
        after = self.start(os.path.join(folder, "velkoria"))
        self.wait_window("Velkoria", after.pid)
        self.assertEqual(self.exit_velkoria(after), 0)

    def test_a_book_named_from_a_terminal_is_taken_from_the_callers_folder(self):
        # An empty book in the caller's folder, whose import error shows where
        # the book was looked for; a good one of that name in the program
        # folder, which start-up makes the current folder.
        folder = self.program_folder(checker="removes_folder")
        caller = os.path.join(self.base, "caller")
        os.mkdir(caller)
        open(os.path.join(caller, "book.csv"), "wb").close()
        with open(os.path.join(folder, "book.csv"), "wb") as book:
            book.write(b"a,1000001\r\n")
        velkoria = self.start(os.path.join(folder, "velkoria"), "book.csv", cwd=caller)
        self.answer("エラー", velkoria.pid)
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_a_folder_left_by_an_update_is_removed_and_no_check_starts(self):
        folder = self.program_folder(checker="creates_update")
        os.mkdir(self.handover, 0o700)
        with open(os.path.join(self.handover, "my_app_save_path.dat"), "w") as saved:
            saved.write(folder + "\r\n")
        velkoria = self.start(os.path.join(folder, "velkoria"))
        self.wait_window("Velkoria", velkoria.pid)
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(self.stand_in_starts(), [])
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_a_checker_that_asks_for_an_update_ends_velkoria_before_any_window(self):
        folder = self.program_folder(checker="creates_update")
        velkoria = self.start(os.path.join(folder, "velkoria"), STAND_IN_DELAY="1")
        self.assertEqual(self.wait_exit(velkoria), 0)
        self.assertEqual(self.stand_in_starts(), ["creates_update"])
        # The windows would have built the postal index in the work folder.
        self.assertFalse(os.path.exists(os.path.join(folder, "work")))
        self.assertTrue(os.path.isdir(os.path.join(self.handover, "update")))

    def test_a_checker_that_removes_the_folder_lets_velkoria_start_in_front(self):
        folder = self.program_folder(checker="removes_folder")
        velkoria = self.start(os.path.join(folder, "velkoria"), STAND_IN_DELAY="1")
        main = self.wait_window("Velkoria", velkoria.pid)
        self.assertEqual(self.stand_in_starts(), ["removes_folder"])
        self.assertFalse(os.path.exists(self.handover))
        self.wait_focus(main)
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_velkoria_waits_for_a_silent_checker_without_a_window_or_a_busy_processor(self):
        folder = self.program_folder(checker="does_neither")
        velkoria = self.start(os.path.join(folder, "velkoria"))
        self.wait_for(lambda: self.stand_in_starts() == ["does_neither"], "start of the checker")
        # Between two looks at the folder Velkoria waits for window messages,
        # which gives up the processor each time; a busy loop never would.
        spent = self.cpu_seconds(velkoria.pid)
        waits = self.voluntary_waits(velkoria.pid)
        self.wait_for(lambda: self.voluntary_waits(velkoria.pid) >= waits + 40, "forty waits")
        spent = self.cpu_seconds(velkoria.pid) - spent
        self.assertLess(spent, 0.3, "processor time spent in forty waits")
        self.assertIsNone(velkoria.poll())
        self.assertEqual(self.windows("Velkoria", velkoria.pid), [])
        self.assertTrue(os.path.isdir(self.handover))
        # The checker's answer comes at last.
        os.rmdir(self.handover)
        self.wait_window("Velkoria", velkoria.pid)
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_a_checker_that_ends_without_an_answer_lets_velkoria_start(self):
        folder = self.program_folder(checker="does_neither")
        velkoria = self.start(os.path.join(folder, "velkoria"), STAND_IN_DELAY="0")
        self.wait_window("Velkoria", velkoria.pid)
        self.assertEqual(self.stand_in_starts(), ["does_neither"])
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_a_folder_planted_as_a_link_is_neither_followed_nor_removed(self):
        folder = self.program_folder(checker="creates_update")
        planted = os.path.join(self.base, "planted")
        os.mkdir(planted)
        with open(os.path.join(planted, "my_app_save_path.dat"), "w") as saved:
            saved.write("/somewhere/else\r\n")
        os.symlink(planted, self.handover)
        velkoria = self.start(os.path.join(folder, "velkoria"))
        self.wait_window("Velkoria", velkoria.pid)
        self.assertEqual(self.stand_in_starts(), [])
        self.assertTrue(os.path.islink(self.handover))
        self.assertEqual(os.listdir(planted), ["my_app_save_path.dat"])
        self.assertEqual(self.exit_velkoria(velkoria), 0)


if __name__ == "__main__":
    unittest.main()
