"""The Help menu of a running Velkoria, as a user meets it: the manual goes
to the desktop's opener (a recording stand-in for xdg-open here, and one
for xdg-mime, which names the program for PDF documents), and the
check for a new edition hands off to the version checker (a scripted
stand-in)."""

import os
import stat
import unittest

from desktop_session import DesktopTest


def small_pdf():
    """A one-page PDF document, its cross-reference table counted out."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>"]
    document = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(document))
        document += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    table = len(document)
    document += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    document += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    document += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, table)
    return document


class HelpMenuTest(DesktopTest):

    def setUp(self):
        super().setUp()
        # The desktop's opener records what it is given, and where.
        bin_folder = os.path.join(self.base, "bin")
        os.mkdir(bin_folder)
        self.opened = os.path.join(self.base, "opened.txt")
        opener = os.path.join(bin_folder, "xdg-open")
        with open(opener, "w") as script:
            script.write(f'#!/bin/sh\necho "$PWD|$1" >> "{self.opened}"\n')
        os.chmod(opener, stat.S_IRWXU)
        # The desktop's list of programs by type: $PDF_VIEWER opens PDF documents.
        types = os.path.join(bin_folder, "xdg-mime")
        with open(types, "w") as script:
            script.write('#!/bin/sh\ncase "$2" in\n'
                         'filetype) echo application/pdf ;;\n'
                         'default) [ "$3" = application/pdf ] && echo "$PDF_VIEWER" ;;\n'
                         'esac\n')
        os.chmod(types, stat.S_IRWXU)
        self.env["PATH"] = bin_folder + os.pathsep + self.env["PATH"]
        self.env["PDF_VIEWER"] = "viewer.desktop"

    def started_velkoria(self):
        folder = self.program_folder(checker="removes_folder")
        velkoria = self.start(os.path.join(folder, "velkoria"))
        return folder, velkoria, self.wait_window("Velkoria", velkoria.pid)

    def test_the_manual_is_handed_to_the_desktops_opener(self):
        folder, velkoria, main = self.started_velkoria()
        help_folder = os.path.join(folder, "help")
        with open(os.path.join(help_folder, "manual.pdf"), "wb") as manual:
            manual.write(small_pdf())
        # ヘルプ(H) › アプリケーション マニュアル(M)
        self.press(main, "alt+h", "m")
        self.wait_for(lambda: os.path.exists(self.opened), "opened manual")
        with open(self.opened) as record:
            self.assertEqual(record.read(),
                             f"{help_folder}|{os.path.join(help_folder, 'manual.pdf')}\n")
        self.assertEqual(self.windows("エラー", velkoria.pid), [])
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_a_missing_manual_is_reported(self):
        folder, velkoria, main = self.started_velkoria()
        self.press(main, "alt+h", "m")
        self.answer("エラー", velkoria.pid)
        self.assertFalse(os.path.exists(self.opened))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_a_manual_that_no_program_opens_is_reported(self):
        self.env["PDF_VIEWER"] = ""
        folder, velkoria, main = self.started_velkoria()
        with open(os.path.join(folder, "help", "manual.pdf"), "wb") as manual:
            manual.write(small_pdf())
        self.press(main, "alt+h", "m")
        self.answer("エラー", velkoria.pid)
        self.assertFalse(os.path.exists(self.opened))
        self.assertEqual(self.exit_velkoria(velkoria), 0)

    def test_the_check_for_a_new_edition_ends_velkoria_for_an_update(self):
        folder, velkoria, main = self.started_velkoria()
        self.set_checker(folder, "creates_update")
        # ヘルプ(H) › 最新版の確認と更新(L)...
        self.press(main, "alt+h", "l")
        self.assertEqual(self.wait_exit(velkoria), 0)
        self.assertEqual(self.stand_in_starts(), ["removes_folder", "creates_update"])


if __name__ == "__main__":
    unittest.main()
