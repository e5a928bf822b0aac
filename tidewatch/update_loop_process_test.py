"""The whole update as a user meets it: Velkoria, installed as `cmake --install`
lays it out and started through bin/ and the link "current", hands the check
to the real version checker, which finds a newer edition (built from this
tree) in an update source, asks, installs it beside the old one once Velkoria
has ended, and starts the launcher, which brings the new Velkoria to the
front; that one moves "current" to itself, so the next start runs it."""

import hashlib
import os
import shutil
import tarfile
import unittest

from desktop_session import DesktopTest

QUESTION = "「Velkoria」の更新"
OPTIONS = "住所照合チェック処理：照合を行わない\r\n".encode("cp932")


def listing(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, folders, files in os.walk(folder) for name in folders + files)


class UpdateLoopTest(DesktopTest):

    def setUp(self):
        super().setUp()
        editions = os.path.join(self.base, "lib", "velkoria")
        self.old = self.program_folder(os.path.join("lib", "velkoria", "velkoria-1.0.0"))
        with open(os.path.join(self.old, "data", "setup.dat"), "wb") as options:
            options.write(OPTIONS)
        self.new = os.path.join(editions, "velkoria-1.0.1")
        self.current = os.path.join(editions, "current")
        os.symlink("velkoria-1.0.0", self.current)
        # The desktop entry and bin/ start Velkoria through "current".
        self.entry = os.path.join(self.base, "bin", "velkoria")
        os.mkdir(os.path.dirname(self.entry))
        os.symlink(os.path.join("..", "lib", "velkoria", "current", "velkoria"), self.entry)
        self.feed = os.path.join(self.base, "feed")

    def publish(self, digest=None):
        """Puts edition 1.0.1 into the update source and names the source in
        the old edition's settings."""
        edition = self.program_folder("edition-1.0.1")
        with open(os.path.join(edition, "help", "about.dat"), "wb") as about:
            about.write("Version 1.0.1\r\nデータベース：令和7年6月13日更新版\r\n".encode("cp932"))
        os.mkdir(self.feed)
        archive = os.path.join(self.feed, "velkoria-1.0.1.tar.gz")
        with tarfile.open(archive, "w:gz", compresslevel=1) as tar:
            tar.add(edition, arcname=".")
        shutil.rmtree(edition)
        with open(archive, "rb") as packed:
            actual = hashlib.sha256(packed.read()).hexdigest()
        with open(os.path.join(self.feed, "manifest.txt"), "w") as manifest:
            manifest.write(f"edition=1.0.1\narchive=velkoria-1.0.1.tar.gz\n"
                           f"sha256={digest or actual}\n")
        self.configure(self.feed)

    def configure(self, source):
        with open(os.path.join(self.old, "sub_program", "tidewatch.ini"), "w") as settings:
            settings.write(f"# 更新元\nsource={source}\n")

    def new_velkoria_window(self):
        """The window of the Velkoria that runs from the new edition's folder."""
        main = self.wait_window("Velkoria")
        pid = int(self.xdotool("getwindowpid", main)[0])
        self.assertEqual(os.readlink(f"/proc/{pid}/exe"), os.path.join(self.new, "velkoria"))
        return main, pid

    def test_a_newer_edition_is_installed_started_in_front_and_started_from_then_on(self):
        self.publish()
        before = listing(self.old)
        velkoria = self.start(self.entry)
        self.answer(QUESTION)
        self.assertEqual(self.wait_exit(velkoria), 0)
        # The launcher's box: the new edition is installed and not yet started.
        done = self.wait_window("情報")
        self.assertTrue(os.path.isfile(os.path.join(self.new, "velkoria")))
        self.assertEqual(os.readlink(self.current), "velkoria-1.0.0")
        self.press(done, "Return")

        main, pid = self.new_velkoria_window()
        self.assertEqual(self.focused_window(), main)
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(os.readlink(self.current), "velkoria-1.0.1")
        with open(os.path.join(self.new, "help", "about.dat"), "rb") as about:
            self.assertTrue(about.read().startswith(b"Version 1.0.1\r\n"))
        with open(os.path.join(self.new, "data", "setup.dat"), "rb") as options:
            self.assertEqual(options.read(), OPTIONS)
        self.assertEqual(listing(self.old), before)
        self.press(main, "alt+f", "x")
        self.wait_for(lambda: not self.running(pid), "end of the new Velkoria")

        # The next start through bin/ runs the new edition, whose own checker
        # (here a stand-in that finds nothing newer) is the one asked.
        self.set_checker(self.new, "removes_folder")
        again = self.start(self.entry)
        main, pid = self.new_velkoria_window()
        self.assertEqual(pid, again.pid)
        self.assertEqual(self.stand_in_starts(), ["removes_folder"])
        self.assertEqual(self.windows(QUESTION), [])
        self.assertEqual(self.exit_velkoria(again), 0)
        self.assertEqual(sorted(os.listdir(os.path.dirname(self.current))),
                         ["current", "velkoria-1.0.0", "velkoria-1.0.1"])

    @staticmethod
    def running(pid):
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False

    def test_an_archive_whose_checksum_differs_installs_nothing_and_velkoria_goes_on(self):
        self.publish(digest="0" * 64)
        velkoria = self.start(self.entry)
        self.answer(QUESTION)
        self.answer("エラー")
        self.wait_window("Velkoria", velkoria.pid)
        self.assertFalse(os.path.exists(self.new))
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(os.readlink(self.current), "velkoria-1.0.0")
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_declining_lets_velkoria_go_on(self):
        self.publish()
        velkoria = self.start(self.entry)
        question = self.wait_window(QUESTION)
        # 後で(L)
        self.press(question, "alt+l")
        self.wait_window("Velkoria", velkoria.pid)
        self.assertFalse(os.path.exists(self.new))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_an_unreachable_source_lets_velkoria_go_on_and_says_why(self):
        self.configure(os.path.join(self.base, "unplugged"))
        velkoria = self.start(self.entry)
        self.wait_window("Velkoria", velkoria.pid)
        self.answer("エラー")
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_without_a_source_velkoria_starts_at_once(self):
        velkoria = self.start(self.entry)
        self.wait_window("Velkoria", velkoria.pid)
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(self.windows("エラー"), [])
        self.assertEqual(self.exit_velkoria(velkoria), 0)


if __name__ == "__main__":
    unittest.main()
