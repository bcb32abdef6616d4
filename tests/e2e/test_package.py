"""The Debian package: built from the build tree, unpacked into a temporary
root, its desktop entry and metainfo validated, and the installed program
started from there, typing a key into another application."""

import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from harness import BUILD, X11, start_target, stop, wait_until
from test_sign_in import screenshot
from test_typing import find_buttons


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        subprocess.run(["cpack", "-G", "DEB", "-B", cls.tmp], cwd=BUILD, check=True, capture_output=True)
        cls.deb = glob.glob(os.path.join(cls.tmp, "*.deb"))[0]
        cls.root = os.path.join(cls.tmp, "root")
        subprocess.run(["dpkg", "-x", cls.deb, cls.root], check=True)

    def test_package_metadata(self):
        info = subprocess.run(["dpkg-deb", "-f", self.deb, "Package", "Version", "Depends"],
                              check=True, capture_output=True, text=True).stdout
        self.assertIn("Package: nuqtara", info)
        self.assertIn(f"Version: {os.environ['NUQTARA_VERSION']}", info)
        # Computed from the binaries, not listed by hand.
        for library in ("libqt6widgets6", "libqt6multimedia6", "libxtst6", "libsecret-1-0", "libpulse0"):
            self.assertIn(library, info)
        self.assertIn("xdg-utils", info)
        version = subprocess.run([os.path.join(self.root, "usr/bin/zeriko"), "--version"],
                                 check=True, capture_output=True, text=True).stdout
        self.assertEqual(version, f"Nuqtara {os.environ['NUQTARA_VERSION']}\n")
        subprocess.run(["desktop-file-validate",
                        os.path.join(self.root, "usr/share/applications/app.nuqtara.Nuqtara.desktop")],
                       check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net",
                        os.path.join(self.root, "usr/share/metainfo/app.nuqtara.Nuqtara.metainfo.xml")],
                       check=True, capture_output=True)
        self.assertTrue(os.path.exists(
            os.path.join(self.root, "usr/share/icons/hicolor/256x256/apps/app.nuqtara.Nuqtara.png")))
        # Nothing installed looks for libraries in the build tree.
        for name in ("usr/lib/nuqtara/zeriko", "usr/lib/nuqtara/data/app.so", "usr/lib/nuqtara/zeriko_media.so"):
            dynamic = subprocess.run(["readelf", "-d", os.path.join(self.root, name)],
                                     check=True, capture_output=True, text=True).stdout
            self.assertFalse("RPATH" in dynamic or "RUNPATH" in dynamic, f"{name}: {dynamic[:300]}")

    def test_installed_program_types_into_another_application(self):
        x = X11()
        self.addCleanup(x.close)
        out = os.path.join(self.tmp, "target.txt")
        target = start_target(out)
        self.addCleanup(stop, target)
        target_wid = wait_until(lambda: x.window_by_pid(target.pid), what="target")
        wait_until(lambda: x.active_window() == target_wid, what="target active")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   XDG_CONFIG_HOME=os.path.join(self.tmp, "config"))
        keyboard = subprocess.Popen([os.path.join(self.root, "usr/bin/zeriko")], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, keyboard)
        wid = wait_until(lambda: x.window_by_pid(keyboard.pid), what="installed keyboard")
        wait_until(lambda: x.is_viewable(wid))
        wait_until(lambda: x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
        keys = wait_until(lambda: (lambda b: b if "ب" in b else None)(find_buttons(keyboard.pid)),
                          timeout=20, what="accessible keys")
        time.sleep(0.3)
        x.click(*keys["ب"])

        def typed():
            try:
                with open(out, encoding="utf-8") as f:
                    return f.read()
            except FileNotFoundError:
                return ""

        wait_until(lambda: typed() == "ب", what=f"typed key (have {typed()!r})")
        self.assertEqual(x.active_window(), target_wid)
        screenshot("installed.png")


if __name__ == "__main__":
    unittest.main()
