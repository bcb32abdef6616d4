"""Loopback HTTPS fakes of the identity provider and the product backend for
end-to-end runs, with a certificate made at test time."""

import json
import os
import ssl
import subprocess
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


def make_certificate(directory):
    cert = os.path.join(directory, "cert.pem")
    key = os.path.join(directory, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def tone_mp3(seconds, directory):
    """A 440 Hz tone as MP3, encoded by lame."""
    import math
    import struct
    rate = 22050
    pcm = b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                   for i in range(int(seconds * rate)))
    out = os.path.join(directory, "tone.mp3")
    subprocess.run(["lame", "--quiet", "-r", "-s", "22.05", "--bitwidth", "16", "--signed",
                    "--little-endian", "-m", "m", "-", out], input=pcm, check=True)
    with open(out, "rb") as f:
        return f.read()


class FakeServices:
    """Answers sign-in with tokens and bootstrap with 200; records requests."""

    def __init__(self, directory):
        self.cert, key = make_certificate(directory)
        self.requests = []
        self.diacritized = {}  # what /v1/process-text answers for a text
        self.speech = None  # the MP3 /v1/text-to-speech answers with
        self.transcript = None  # what /v1/transcribe answers, after transcribe_delay seconds
        self.transcribe_delay = 0
        self.account_status = {}  # what GET /v1/account/status answers
        self.checkout_url = "https://pay.nuqtara.test/checkout/e2e"
        owner = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                url = urlparse(self.path)
                owner.requests.append({"path": url.path, "query": parse_qs(url.query),
                                       "headers": dict(self.headers), "body": "", "raw": b""})
                if url.path == "/v1/account/status":
                    self.reply(200, owner.account_status)
                else:
                    self.reply(404, {"error": "NOT_FOUND"})

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                raw = self.rfile.read(length)
                body = raw.decode("utf-8", errors="replace")
                url = urlparse(self.path)
                owner.requests.append({"path": url.path, "query": parse_qs(url.query),
                                       "headers": dict(self.headers), "body": body, "raw": raw})
                if url.path == "/v1/accounts:signInWithPassword":
                    self.reply(200, {"idToken": "e2e-id", "refreshToken": "e2e-refresh", "expiresIn": "3600"})
                elif url.path == "/v1/account/bootstrap":
                    self.reply(200, {})
                elif url.path == "/v1/text-to-speech" and owner.speech is not None:
                    self.send_response(200)
                    self.send_header("Content-Type", "audio/mpeg")
                    self.send_header("Content-Length", str(len(owner.speech)))
                    self.end_headers()
                    self.wfile.write(owner.speech)
                elif url.path == "/v1/transcribe" and owner.transcript is not None:
                    time.sleep(owner.transcribe_delay)
                    self.reply(200, {"transcript": owner.transcript})
                elif url.path in ("/v1/billing/checkout", "/v1/billing/topup"):
                    self.reply(200, {"checkoutUrl": owner.checkout_url})
                elif url.path == "/v1/process-text":
                    text = json.loads(body)["text"]
                    self.reply(200, {"text": owner.diacritized.get(text, text), "wasTranslated": False})
                else:
                    self.reply(404, {"error": {"message": "NOT_FOUND"}})

            def reply(self, status, obj):
                data = json.dumps(obj, ensure_ascii=False).encode()
                self.send_response(status)
                self.send_header("Content-Type", "application/json; charset=utf-8")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(self.cert, key)
        self.server.socket = context.wrap_socket(self.server.socket, server_side=True)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = f"https://127.0.0.1:{self.server.server_address[1]}"

    def environment(self):
        return {"ZERIKO_ACCOUNTS_URL": self.base, "ZERIKO_TOKEN_URL": self.base,
                "ZERIKO_BACKEND_URL": self.base, "ZERIKO_EXTRA_CA_FILE": self.cert,
                "ZERIKO_IDENTITY_API_KEY": "e2e-api-key-000000000000000000000000000"}

    def paths(self):
        return [r["path"] for r in self.requests]

    def stop(self):
        self.server.shutdown()
