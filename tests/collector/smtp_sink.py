#!/usr/bin/python3
"""A real SMTP server for the tests: aiosmtpd on 127.0.0.1 at the given port.

Prints READY once it listens, then one JSON object per accepted message.
Recipients whose address contains "refuse" are refused. Stops when its
standard input closes.
"""
import email
import email.policy
import json
import sys

from aiosmtpd.controller import Controller


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if "refuse" in address:
            return "550 5.1.1 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        print(json.dumps({
            "helo": session.host_name,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "subject": str(message["subject"]),
            "headers": {key: str(value) for key, value in message.items()},
            "body": message.get_payload(decode=True).decode("latin-1"),
        }), flush=True)
        return "250 Message accepted"


controller = Controller(Handler(), hostname="127.0.0.1", port=int(sys.argv[1]))
controller.start()
print("READY", flush=True)
sys.stdin.read()
controller.stop()
