"""Starts the Firebase Auth emulator offline on loopback, runs the conformance
tests against it and stops it again."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = sys.argv[1]
BASE = "http://127.0.0.1:9099"


def ready():
    try:
        with urllib.request.urlopen(BASE + "/", timeout=1) as answer:
            return json.load(answer).get("authEmulator", {}).get("ready") is True
    except Exception:
        return False


def main():
    firebase = os.path.join(HERE, "node_modules", ".bin", "firebase")
    if not os.path.exists(firebase):
        sys.exit("conformance: firebase-tools is not installed (tests/emulator/install.sh)")
    home = tempfile.mkdtemp(prefix="nuqtara-emulator-")
    env = dict(os.environ, CI="true", NO_UPDATE_NOTIFIER="1", HOME=home, TMPDIR=home)
    log = open(os.path.join(home, "emulator.log"), "w")
    emulator = subprocess.Popen([firebase, "emulators:start", "--only", "auth", "--project", "demo-nuqtara"],
                                cwd=HERE, env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + 90
        while not ready():
            if emulator.poll() is not None or time.monotonic() > deadline:
                log.flush()
                print(open(os.path.join(home, "emulator.log")).read())
                sys.exit("conformance: the auth emulator did not come up")
            time.sleep(0.3)
        result = subprocess.run([TESTS], env=dict(os.environ, ZERIKO_AUTH_EMULATOR=BASE))
        return result.returncode
    finally:
        emulator.send_signal(signal.SIGINT)
        try:
            emulator.wait(30)
        except subprocess.TimeoutExpired:
            emulator.kill()
            emulator.wait()


if __name__ == "__main__":
    sys.exit(main())
