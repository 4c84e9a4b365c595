#!/usr/bin/python3
"""SMTP server for the mail tests, on 127.0.0.1.

Every message received is written to DIR as N.eml and N.json (its headers in
order, its text body and its attachments in base64). The login, when asked
for, is QX_TEST_SMTP_USER with the password in QX_TEST_SMTP_PASSWORD (from
the environment, so that it is not on the command line). --drop answers like
a server up to DATA and closes the connection in the middle of the message.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import pathlib
import signal
import ssl
import sys
import threading
import logging
import warnings

warnings.simplefilter("ignore")
logging.disable(logging.CRITICAL)

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--dir", required=True)
parser.add_argument("--login", action="store_true")
parser.add_argument("--starttls", action="store_true")
parser.add_argument("--smtps", action="store_true")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--drop", action="store_true")
args = parser.parse_args()
out = pathlib.Path(args.dir)


def summary(raw):
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    body = msg.get_body(preferencelist=("plain",))
    attachments = []
    for part in msg.iter_attachments():
        attachments.append({"filename": part.get_filename(),
                            "type": part.get_content_type(),
                            "data": base64.b64encode(part.get_payload(decode=True)).decode()})
    return {"headers": [[k, str(v)] for k, v in msg.items()],
            "body": body.get_content().replace("\r\n", "\n") if body is not None else "",
            "attachments": attachments}


class Handler:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        raw = envelope.original_content or envelope.content
        (out / f"{Handler.count}.eml").write_bytes(raw)
        info = summary(raw)
        info["rcpt"] = envelope.rcpt_tos
        info["from"] = envelope.mail_from
        info["login"] = session.authenticated
        tmp = out / f"{Handler.count}.json.tmp"
        tmp.write_text(json.dumps(info))
        tmp.rename(out / f"{Handler.count}.json")
        return "250 Message accepted for delivery"


def authenticator(server, session, envelope, mechanism, auth_data):
    from aiosmtpd.smtp import AuthResult
    user = os.environ.get("QX_TEST_SMTP_USER", "").encode()
    password = os.environ.get("QX_TEST_SMTP_PASSWORD", "").encode()
    ok = auth_data.login == user and auth_data.password == password
    return AuthResult(success=ok, handled=False)


async def drop_client(reader, writer):
    writer.write(b"220 localhost ESMTP test\r\n")
    await writer.drain()
    while True:
        line = await reader.readline()
        if not line:
            break
        verb = line[:4].upper()
        if verb in (b"EHLO", b"HELO"):
            writer.write(b"250-localhost\r\n250 8BITMIME\r\n")
        elif verb == b"DATA":
            writer.write(b"354 End data with <CR><LF>.<CR><LF>\r\n")
            await writer.drain()
            await reader.read(20)
            break
        elif verb == b"QUIT":
            writer.write(b"221 bye\r\n")
            break
        else:
            writer.write(b"250 OK\r\n")
        await writer.drain()
    writer.transport.abort()


def tls_context():
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(args.cert, args.key)
    return ctx


def main():
    if args.drop:
        loop = asyncio.new_event_loop()
        server = loop.run_until_complete(asyncio.start_server(drop_client, "127.0.0.1", args.port))
        loop.add_signal_handler(signal.SIGTERM, loop.stop)
        print("ready", flush=True)
        loop.run_forever()
        server.close()
        return
    from aiosmtpd.controller import Controller
    options = {}
    if args.login:
        options.update(authenticator=authenticator, auth_required=True, auth_require_tls=args.starttls)
    if args.starttls:
        options.update(tls_context=tls_context(), require_starttls=True)
    if args.smtps:
        controller = Controller(Handler(), hostname="127.0.0.1", port=args.port, ssl_context=tls_context(), **options)
    else:
        controller = Controller(Handler(), hostname="127.0.0.1", port=args.port, **options)
    controller.start()
    print("ready", flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *a: stop.set())
    stop.wait()
    controller.stop()


main()
