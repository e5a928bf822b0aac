"""The virtual screen that the process tests run the programs on."""

import subprocess
import unittest

from desktop_session import WINDOW_TIMEOUT, DesktopTest


class ScreenTest(DesktopTest):

    def xprop(self, *arguments):
        return subprocess.run(["xprop", "-root", *arguments], env=self.env, capture_output=True,
                              text=True, timeout=WINDOW_TIMEOUT)

    def test_the_screen_outlives_its_last_client(self):
        # A program leaves a mark on the screen and ends, the screen's only
        # client; the next one finds the mark. A screen that reset once its
        # last client had gone would have lost it, or refused the next client
        # while it reset (as it refused a Velkoria started after a killed one).
        self.assertEqual(self.xprop("-f", "VELKORIA_MARK", "8s", "-set", "VELKORIA_MARK",
                                    "kept").returncode, 0)
        found = self.xprop("VELKORIA_MARK")
        self.assertEqual((found.returncode, found.stdout.strip()),
                         (0, 'VELKORIA_MARK(STRING) = "kept"'), found.stderr)


if __name__ == "__main__":
    unittest.main()
