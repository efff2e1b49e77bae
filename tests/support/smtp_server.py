#!/usr/bin/python3
"""A real SMTP server for the tests of secure mail: aiosmtpd on 127.0.0.1.

    smtp_server.py PORT MODE [CERTIFICATE KEY]

MODE is one of
    plain           no TLS, no login (offers no STARTTLS)
    starttls        STARTTLS required, then AUTH (PLAIN and LOGIN) required
    starttls-login  the same, offering AUTH LOGIN only
    tls             TLS from the first byte, then AUTH required

The one account is "alerts" with the password "s3cret pass".
Prints READY once it listens, then one JSON object per accepted message:
its envelope, whether it came over TLS, the login, the subject, the body
and the attachments (name, type, size and the first bytes). Stops when its
standard input closes.
"""
import base64
import email
import email.policy
import json
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

USER = b"alerts"
PASSWORD = b"s3cret pass"


def authenticator(server, session, envelope, mechanism, auth_data):
    if not isinstance(auth_data, LoginPassword):
        return AuthResult(success=False, handled=False)
    success = auth_data.login == USER and auth_data.password == PASSWORD
    if success:
        session.mechanism, session.user = mechanism, auth_data.login.decode()
    return AuthResult(success=success, handled=False)


class Handler:
    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        body = message.get_body(preferencelist=("html", "plain"))
        attachments = []
        for part in message.iter_attachments():
            content = part.get_payload(decode=True)
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "size": len(content),
                "start": base64.b64encode(content[:16]).decode("ascii"),
            })
        print(json.dumps({
            "helo": session.host_name,
            "tls": server.transport.get_extra_info("sslcontext") is not None,
            "login": getattr(session, "user", ""),
            "mechanism": getattr(session, "mechanism", ""),
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "subject": str(message["subject"]),
            "body": body.get_content() if body is not None else "",
            "attachments": attachments,
        }), flush=True)
        return "250 Message accepted"


def tls_context(certificate, key):
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    return context


port, mode = int(sys.argv[1]), sys.argv[2]
options = {}
if mode in ("starttls", "starttls-login"):
    options = dict(tls_context=tls_context(sys.argv[3], sys.argv[4]), require_starttls=True,
                   auth_required=True, authenticator=authenticator)
    if mode == "starttls-login":
        options["auth_exclude_mechanism"] = ["PLAIN"]
elif mode == "tls":
    options = dict(ssl_context=tls_context(sys.argv[3], sys.argv[4]), auth_required=True,
                   auth_require_tls=False, authenticator=authenticator)
elif mode != "plain":
    sys.exit(f"unknown mode {mode}")

controller = Controller(Handler(), hostname="127.0.0.1", port=port, **options)
controller.start()
print("READY", flush=True)
sys.stdin.read()
controller.stop()
