"""Signing in with the real program against loopback fakes of the identity
provider and the backend; screenshots of the dialog and the signed-in bar."""

import math
import os
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from fake_services import FakeServices, tone_mp3
from harness import BUILD, ZERIKO, X11, start_target, stop, wait_until
from test_typing import find_buttons, mirrored_text

SCREENS = os.path.join(BUILD, "e2e-screens")


def screenshot(name):
    os.makedirs(SCREENS, exist_ok=True)
    subprocess.run(["import", "-window", "root", os.path.join(SCREENS, name)], check=True)


def write_stored_session(config):
    """A signed-in session as a previous run left it (tokens in the plain file)."""
    os.makedirs(os.path.join(config, "Nuqtara"))
    with open(os.path.join(config, "Nuqtara", "nuqtara.ini"), "w") as f:
        f.write("[General]\nfirebase_id_token=e2e-id\nfirebase_refresh_token=e2e-refresh\n"
                f"firebase_expires_at={int((time.time() + 3600) * 1000)}\n")


class KeyboardWithFakes(unittest.TestCase):
    """The real program against loopback fakes, with its own preferences."""

    def setUp(self):
        self.x = X11()
        self.addCleanup(self.x.close)
        self.tmp = tempfile.mkdtemp()
        self.fakes = FakeServices(self.tmp)
        self.addCleanup(self.fakes.stop)
        self.config = os.path.join(self.tmp, "config")
        self.env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=self.config,
                        **self.fakes.environment())

    def start(self):
        keyboard = subprocess.Popen([ZERIKO], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop, keyboard)
        wid = wait_until(lambda: self.x.window_by_pid(keyboard.pid), what="keyboard")
        wait_until(lambda: self.x.is_viewable(wid))
        return keyboard, wid

    def start_target(self):
        """A focused Qt text field that writes its text to a file."""
        self.target_out = os.path.join(self.tmp, "target.txt")
        target = start_target(self.target_out)
        self.addCleanup(stop, target)
        wid = wait_until(lambda: self.x.window_by_pid(target.pid), what="target")
        wait_until(lambda: self.x.active_window() == wid, what="target active")
        return wid

    def target_text(self):
        try:
            with open(self.target_out, encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def buttons(self, keyboard, name):
        return wait_until(lambda: (lambda b: b if name in b else None)(find_buttons(keyboard.pid)),
                          timeout=20, what=f"a button {name!r}")


class SignInTest(KeyboardWithFakes):
    def test_sign_in_from_the_top_bar_and_stay_signed_in(self):
        target = start_target(os.path.join(self.tmp, "target.txt"))
        self.addCleanup(stop, target)
        target_wid = wait_until(lambda: self.x.window_by_pid(target.pid), what="target")
        wait_until(lambda: self.x.active_window() == target_wid, what="target active")
        keyboard, wid = self.start()
        self.x.click(*self.buttons(keyboard, "Log in")["Log in"])
        # The dialog makes the window focusable: typing goes into its fields.
        wait_until(lambda: self.x.active_window() == wid, what="keyboard window active")
        time.sleep(0.5)
        subprocess.run(["xdotool", "type", "--delay", "20", "  user@nuqtara.test "], check=True)
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "20", "secret1"], check=True)
        time.sleep(0.3)
        screenshot("login-dialog.png")
        subprocess.run(["xdotool", "key", "Return"], check=True)

        self.buttons(keyboard, "Log ut")
        # Non-focusable again: the focus goes back to where the user was.
        wait_until(lambda: self.x.active_window() == target_wid, what="focus back on the target")
        time.sleep(0.3)
        screenshot("signed-in.png")
        self.assertEqual(self.fakes.paths(), ["/v1/accounts:signInWithPassword", "/v1/account/bootstrap"])
        sign_in = self.fakes.requests[0]
        self.assertEqual(sign_in["body"],
                         '{"email":"user@nuqtara.test","password":"secret1","returnSecureToken":true}')
        self.assertEqual(self.fakes.requests[1]["headers"].get("Authorization"), "Bearer e2e-id")
        prefs = os.path.join(self.config, "Nuqtara", "nuqtara.ini")
        self.assertEqual(stat.S_IMODE(os.stat(prefs).st_mode), 0o600)
        with open(prefs) as f:
            self.assertIn("e2e-refresh", f.read())

        # The next start finds the session; signing out asks nothing.
        stop(keyboard)
        keyboard, wid = self.start()
        self.x.click(*self.buttons(keyboard, "Log ut")["Log ut"])
        self.buttons(keyboard, "Log in")
        stop(keyboard)
        with open(prefs) as f:
            self.assertNotIn("e2e-refresh", f.read())


class DiacritizeTest(KeyboardWithFakes):
    """Signed in from a stored session: the diacritize key replaces the text
    area with the backend's result and pastes it into the target."""

    def test_diacritized_text_is_pasted_into_the_target(self):
        write_stored_session(self.config)
        self.fakes.diacritized["بسم"] = "بِسْمِ"
        target_wid = self.start_target()
        keyboard, wid = self.start()
        wait_until(lambda: self.x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
        time.sleep(0.3)
        keys = self.buttons(keyboard, "✨")
        for label in ("ب", "س", "م"):
            self.x.click(*keys[label])
            time.sleep(0.05)

        wait_until(lambda: self.target_text() == "بسم", what="typed text")
        self.x.click(*keys["✨"])
        # What was typed stays; the result is pasted after it.
        wait_until(lambda: self.target_text() == "بسمبِسْمِ", what=f"pasted result (have {self.target_text()!r})")
        wait_until(lambda: mirrored_text(keyboard.pid) == "بِسْمِ", what="text area replaced")
        self.assertEqual(self.x.active_window(), target_wid, "the keyboard never took the focus")
        time.sleep(0.3)
        screenshot("diacritized.png")
        sent = [r for r in self.fakes.requests if r["path"] == "/v1/process-text"]
        self.assertEqual(len(sent), 1)
        self.assertEqual(sent[0]["body"], '{"text":"بسم","dialect":"auto"}')
        self.assertEqual(sent[0]["headers"].get("Authorization"), "Bearer e2e-id")


class ReadAloudTest(KeyboardWithFakes):
    """Listen: the audio plays on the test's sound server, then the question,
    then the save dialog writes the MP3 where the user says."""

    def test_listen_then_save_the_audio(self):
        write_stored_session(self.config)
        self.fakes.speech = tone_mp3(0.6, self.tmp)
        keyboard, wid = self.start()
        wait_until(lambda: self.x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
        keys = self.buttons(keyboard, "🔊")
        self.x.click(*keys["ب"])
        wait_until(lambda: mirrored_text(keyboard.pid) == "ب", what="the letter in the text area")
        self.x.click(*keys["🔊"])
        # Synthesis, then the whole playback, then the question.
        yes = wait_until(lambda: (lambda b: b if "Ja / نعم" in b else None)(find_buttons(keyboard.pid)),
                         timeout=40, what="the save question")
        time.sleep(0.3)
        screenshot("save-question.png")
        self.x.click(*yes["Ja / نعم"])
        # The save dialog is a window of its own that takes the typing.
        dialog = wait_until(lambda: next((w for w in self.x.all_windows_of_pid(keyboard.pid)
                                          if w != wid and self.x.is_viewable(w)), None),
                            what="save dialog")
        wait_until(lambda: self.x.active_window() == dialog, what="save dialog active")
        chosen = os.path.join(self.tmp, "speech")
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "10", chosen], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_until(lambda: os.path.exists(chosen + ".mp3"), what="saved file")
        with open(chosen + ".mp3", "rb") as f:
            self.assertEqual(f.read(), self.fakes.speech)
        self.buttons(keyboard, "🔊")  # idle again
        sent = [r for r in self.fakes.requests if r["path"] == "/v1/text-to-speech"]
        self.assertEqual([r["body"] for r in sent], ['{"text":"ب"}'])
        self.assertEqual(sent[0]["headers"].get("Accept"), "audio/mpeg")


class VoiceTypingTest(KeyboardWithFakes):
    """The microphone key records from the session's microphone (a tone
    played into its feed), the fake backend transcribes, and the transcript
    is typed into the target and the text area."""

    def test_spoken_text_arrives_in_the_target(self):
        write_stored_session(self.config)
        self.fakes.transcript = "مَرْحَبًا"
        self.fakes.transcribe_delay = 1.5
        target_wid = self.start_target()
        keyboard, wid = self.start()
        wait_until(lambda: self.x.root_property("_NUQTARA_BOUND_KEYCODES"), what="bound keys")
        keys = self.buttons(keyboard, "🎤")
        tone = subprocess.Popen(["pacat", "--playback", "--device=mic_feed", "--format=s16le",
                                 "--rate=16000", "--channels=1"], stdin=subprocess.PIPE)
        self.addCleanup(stop, tone)
        tone.stdin.write(b"".join(struct.pack("<h", int(9000 * math.sin(2 * math.pi * 330 * i / 16000)))
                                  for i in range(16000 * 6)))
        tone.stdin.flush()
        self.x.click(*keys["🎤"])
        stop_key = self.buttons(keyboard, "⏹")["⏹"]
        time.sleep(0.3)
        screenshot("voice-recording.png")
        time.sleep(1.5)
        self.x.click(*stop_key)
        wait_until(lambda: any(r["path"] == "/v1/transcribe" for r in self.fakes.requests),
                   timeout=10, what="upload")
        time.sleep(0.3)
        screenshot("voice-transcribing.png")

        wait_until(lambda: self.target_text() == "مَرْحَبًا ", timeout=10, what=f"transcript (have {self.target_text()!r})")
        wait_until(lambda: mirrored_text(keyboard.pid) == "مَرْحَبًا ", what="text area")
        self.assertEqual(self.x.active_window(), target_wid)
        upload = next(r for r in self.fakes.requests if r["path"] == "/v1/transcribe")
        self.assertEqual(upload["headers"].get("Authorization"), "Bearer e2e-id")
        raw = upload["raw"]
        self.assertIn(b'name="dialect"\r\n\r\nauto\r\n', raw)
        start = raw.index(b"RIFF")
        self.assertIn(b'filename="arabic_voice_', raw[:start])
        self.assertEqual(raw[start + 8:start + 16], b"WAVEfmt ")
        self.assertEqual(struct.unpack("<HHI", raw[start + 20:start + 28]), (1, 1, 16000))
        data_bytes = struct.unpack("<I", raw[start + 40:start + 44])[0]
        self.assertGreater(data_bytes, 16000)  # more than half a second was heard


if __name__ == "__main__":
    unittest.main()
