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

    def buttons(self, keyboard, name, role="push button"):
        return wait_until(lambda: (lambda b: b if name in b else None)(find_buttons(keyboard.pid, role=role)),
                          timeout=20, what=f"a {role} {name!r}")

    def choose_from_menu(self, keyboard, button, entry):
        """Opens a top-bar menu and picks its entry-th item (separators not
        counted) with the arrow keys, as a keyboard user would: the popup
        holds the keyboard while it is open."""
        self.x.click(*self.buttons(keyboard, button)[button])
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "--delay", "60"] + ["Down"] * entry + ["Return"], check=True)

    def register_url_handler(self):
        """A stand-in browser and mail program, the system's handler for web
        and mail addresses in this test's own XDG folders; it writes each
        address it is asked to open into a file. Returns that file."""
        opened = os.path.join(self.tmp, "opened.txt")
        handler = os.path.join(self.tmp, "open-url")
        with open(handler, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{opened}"\n')
        os.chmod(handler, 0o755)
        data = os.path.join(self.tmp, "data")
        os.makedirs(os.path.join(data, "applications"))
        with open(os.path.join(data, "applications", "nuqtara-test-url.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\nName=URL recorder\n"
                    f"Exec={handler} %u\nMimeType=x-scheme-handler/https;x-scheme-handler/mailto;\n")
        os.makedirs(self.config, exist_ok=True)
        with open(os.path.join(self.config, "mimeapps.list"), "w") as f:
            f.write("[Default Applications]\nx-scheme-handler/https=nuqtara-test-url.desktop\n"
                    "x-scheme-handler/mailto=nuqtara-test-url.desktop\n")
        self.env.update(XDG_DATA_HOME=data, BROWSER=handler)
        return opened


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


class PlansTest(KeyboardWithFakes):
    """Signed in from a stored session: the account status from the Plans
    menu, then reading characters bought in Swedish kronor."""

    def test_account_status_then_buy_reading_characters(self):
        write_stored_session(self.config)
        opened = self.register_url_handler()
        self.fakes.account_status = {
            "plan": "plus", "includedRemainingSeconds": 16200, "extraSeconds": 3600,
            "totalRemainingSeconds": 19800, "includedTextRemainingCharacters": 87500,
            "extraTextCharacters": 25000, "totalTextRemainingCharacters": 112500,
            "subscriptionStatus": "active"}
        target_wid = self.start_target()
        keyboard, wid = self.start()
        plans = "Plans / الخطط"

        self.choose_from_menu(keyboard, plans, 1)  # "Account status / حالة الحساب"
        close = self.buttons(keyboard, "Close / إغلاق")["Close / إغلاق"]
        time.sleep(0.5)
        screenshot("account-status.png")
        self.x.click(*close)
        wait_until(lambda: self.x.active_window() == target_wid, what="focus back on the target")
        self.assertEqual(self.fakes.requests[-1]["path"], "/v1/account/status")
        self.assertEqual(self.fakes.requests[-1]["headers"].get("Authorization"), "Bearer e2e-id")

        self.choose_from_menu(keyboard, plans, 7)  # "+25,000 reading characters / ٢٥٬٠٠٠ حرف قراءة"
        sek = "SEK – Swedish krona / كرونة سويدية"
        chooser = self.buttons(keyboard, sek)
        self.assertIn("EGP – Egyptian pound / جنيه مصري", chooser)
        time.sleep(0.3)
        screenshot("currency-chooser.png")
        self.x.click(*chooser[sek])

        wait_until(lambda: os.path.exists(opened), timeout=15, what="the browser asked to open the page")
        with open(opened) as f:
            self.assertEqual(f.read(), self.fakes.checkout_url + "\n")
        self.assertTrue(self.x.wm_state_iconic(wid), "the keyboard is minimized")
        topup = [r for r in self.fakes.requests if r["path"] == "/v1/billing/topup"]
        self.assertEqual(len(topup), 1)
        self.assertEqual(topup[0]["body"], '{"pack":"text25k","currency":"sek"}')
        self.assertEqual(topup[0]["headers"].get("Authorization"), "Bearer e2e-id")


class HelpTest(KeyboardWithFakes):
    """The About dialog, and its Support action handing the prepared e-mail
    to the system's mail program."""

    def test_support_opens_the_prepared_mail(self):
        opened = self.register_url_handler()
        self.env.update(ZERIKO_SUPPORT_EMAIL="help@nuqtara.test")
        self.start_target()
        keyboard, wid = self.start()
        about = "About / حول التطبيق"
        self.x.click(*self.buttons(keyboard, about)[about])
        support = self.buttons(keyboard, "Support / الدعم")
        self.assertIn("Rate the app / قيّم التطبيق", support)
        time.sleep(0.5)
        screenshot("about.png")
        self.x.click(*support["Support / الدعم"])

        wait_until(lambda: os.path.exists(opened), timeout=15, what="the mail program asked to open")
        with open(opened) as f:
            self.assertEqual(f.read(), "mailto:help@nuqtara.test?subject=Nuqtara%20support%20request&body="
                             "Please%20describe%20the%20problem%20%2F%20%D9%8A%D8%B1%D8%AC%D9%89%20%D9%88%D8%B5"
                             "%D9%81%20%D8%A7%D9%84%D9%85%D8%B4%D9%83%D9%84%D8%A9%3A%0A%0AApp%20version%3A%0A"
                             "Windows%20version%3A%0A\n")
        self.assertTrue(self.x.wm_state_iconic(wid), "the keyboard is minimized")
