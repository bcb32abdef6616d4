"""Loopback HTTPS fakes of the identity provider and the product backend for
end-to-end runs, with a certificate made at test time."""

import json
import os
import ssl
import subprocess
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlparse


def make_certificate(directory):
    cert = os.path.join(directory, "cert.pem")
    key = os.path.join(directory, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


class FakeServices:
    """Answers sign-in with tokens and bootstrap with 200; records requests."""

    def __init__(self, directory):
        self.cert, key = make_certificate(directory)
        self.requests = []
        self.diacritized = {}  # what /v1/process-text answers for a text
        owner = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length).decode("utf-8")
                url = urlparse(self.path)
                owner.requests.append({"path": url.path, "query": parse_qs(url.query),
                                       "headers": dict(self.headers), "body": body})
                if url.path == "/v1/accounts:signInWithPassword":
                    self.reply(200, {"idToken": "e2e-id", "refreshToken": "e2e-refresh", "expiresIn": "3600"})
                elif url.path == "/v1/account/bootstrap":
                    self.reply(200, {})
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
