"""The whole update as a user meets it: Velkoria, installed as `cmake --install`
lays it out and started through bin/ and the link "current", hands the check
to the real version checker, which finds a newer edition (built from this
tree) in an update source, asks, installs it beside the old one once Velkoria
has ended, and starts the launcher, which brings the new Velkoria to the
front; that one moves "current" to itself, so the next start runs it."""

import base64
import os
import shutil
import subprocess
import tarfile
import unittest

from desktop_session import DesktopTest

QUESTION = "「Velkoria」の更新"
OPTIONS = "住所照合チェック処理：照合を行わない\r\n".encode("cp932")
SIGN_RELEASE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                            "scripts", "sign_release.sh")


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
        # A release key made for the test; the old edition carries its
        # public half, as a build given -DVELKORIA_RELEASE_KEY does.
        self.keys = os.path.join(self.base, "keys")
        subprocess.run([SIGN_RELEASE, "new-key", self.keys], check=True,
                       stdout=subprocess.DEVNULL)
        self.private_key = os.path.join(self.keys, "release_key.private.pem")
        shutil.copy(os.path.join(self.keys, "release_key.pem"),
                    os.path.join(self.old, "sub_program", "release_key.pem"))

    def publish(self, edition_number="1.0.1", digest=None, signer=None):
        """Puts an edition built from this tree into the update source, signed
        by the script with the release key, and names the source in the old
        edition's settings. `digest` puts another checksum into the manifest,
        `signer` signs it with another key."""
        edition = self.program_folder("edition-" + edition_number)
        with open(os.path.join(edition, "help", "about.dat"), "wb") as about:
            about.write(f"Version {edition_number}\r\nデータベース：令和7年6月13日更新版\r\n"
                        .encode("cp932"))
        os.makedirs(self.feed, exist_ok=True)
        archive = os.path.join(self.feed, f"velkoria-{edition_number}.tar.gz")
        with tarfile.open(archive, "w:gz", compresslevel=1) as tar:
            tar.add(edition, arcname=".")
        shutil.rmtree(edition)
        key = signer or self.private_key
        subprocess.run([SIGN_RELEASE, "sign", key, archive, edition_number],
                       check=True, stdout=subprocess.DEVNULL)
        if digest:
            manifest = os.path.join(self.feed, "manifest.txt")
            with open(manifest, "w") as changed:
                changed.write(f"edition={edition_number}\n"
                              f"archive=velkoria-{edition_number}.tar.gz\nsha256={digest}\n")
            signature = subprocess.run(
                ["openssl", "pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", manifest],
                check=True, capture_output=True).stdout
            with open(os.path.join(self.feed, "manifest.sig"), "w") as signed:
                signed.write(base64.b64encode(signature).decode() + "\n")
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

    def test_an_edition_nobody_signed_installs_nothing_whoever_can_write_the_source(self):
        # Another user puts an archive whose launcher would run as this user,
        # with a manifest that names its checksum, into a source that
        # everybody may write, and signs it with a key of their own.
        other_keys = os.path.join(self.base, "other-keys")
        subprocess.run([SIGN_RELEASE, "new-key", other_keys], check=True,
                       stdout=subprocess.DEVNULL)
        self.publish(signer=os.path.join(other_keys, "release_key.private.pem"))
        os.chmod(self.feed, 0o777)
        velkoria = self.start(self.entry)
        box = self.wait_window("エラー")
        self.wait_for(lambda: self.focused_window() == box, "keyboard focus on the box")
        self.press(box, "Return")
        self.wait_window("Velkoria", velkoria.pid)
        self.assertEqual(self.windows(QUESTION), [])
        self.assertFalse(os.path.exists(self.new))
        self.assertFalse(os.path.exists(self.handover))
        # Unsigned, asked from the menu: the same, and the box has the keyboard.
        os.remove(os.path.join(self.feed, "manifest.sig"))
        self.press(self.wait_window("Velkoria", velkoria.pid), "alt+h", "l")
        box = self.wait_window("エラー")
        self.wait_for(lambda: self.focused_window() == box, "keyboard focus on the box")
        self.press(box, "Return")
        self.assertFalse(os.path.exists(self.new))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_from_the_menu_the_checker_says_when_there_is_nothing_to_do(self):
        self.publish(edition_number="1.0.0")
        velkoria = self.start(self.entry)
        main = self.wait_window("Velkoria", velkoria.pid)
        self.assertEqual(self.windows("情報"), [], "silent at the start")
        # ヘルプ(H) › 最新版の確認と更新(L)
        self.press(main, "alt+h", "l")
        box = self.wait_window("情報")
        self.wait_for(lambda: self.focused_window() == box, "keyboard focus on the box")
        self.press(box, "Return")
        os.remove(os.path.join(self.old, "sub_program", "tidewatch.ini"))
        self.press(main, "alt+h", "l")
        self.answer("情報")
        self.assertFalse(os.path.exists(self.handover))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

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
        self.wait_for(lambda: self.focused_window() == question, "keyboard focus on the question")
        # 後で(L)
        self.press(question, "alt+l")
        self.wait_window("Velkoria", velkoria.pid)
        self.assertFalse(os.path.exists(self.new))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_an_unreachable_source_says_why_then_lets_velkoria_go_on(self):
        self.configure(os.path.join(self.base, "unplugged"))
        velkoria = self.start(self.entry)
        self.answer("エラー")
        self.wait_window("Velkoria", velkoria.pid)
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
