#!/usr/bin/python3
"""A real SMTP server for the tests, built on aiosmtpd.

One process serves a whole test run. Tests ask it for servers of their own
over a control port, so tests that run in parallel never share a transcript.

Control protocol (one line per request on 127.0.0.1:<control port>, ASCII,
ended by LF or CR LF; every answer is one line):

  OPEN [option ...]   ->  OK <port> <id>       a fresh SMTP server
  CLOSE <id>          ->  OK                   ends it; its files are complete
  PING                ->  OK
  anything else       ->  ERR <reason>

Servers opened over a control connection are closed when that connection
ends, so a test that crashes leaves nothing listening.

Options of OPEN:
  login=USER:PASS     AUTH succeeds only for this account (default: any)
  require-auth        MAIL before a successful AUTH is refused (530)
  refuse-auth         every AUTH is refused (535)
  refuse-ehlo         EHLO is refused (502); HELO works
  refuse-mail         MAIL is refused (550)
  refuse-rcpt=ADDR    RCPT for ADDR is refused (550); repeatable; * = every one
  refuse-data         the DATA command is refused (554)
  refuse-message      the message is refused after its end mark (554)
  seven-bit           a server for 7-bit data only: EHLO does not offer
                      8BITMIME, MAIL with a BODY= parameter is refused (555)
                      and a message with a byte above 0x7F is refused (554)
  stall=VERB          the server never answers the command VERB (for
                      example stall=DATA); the connection stays open
  silent              a plain socket that accepts and never speaks

Files of server <id>, in <root>/<id>/ (root: the --dir argument):
  client-N.txt        every byte connection N (1, 2, ...) sent, unchanged
  server-N.txt        every byte the server answered on connection N
  mail-K.txt          delivered message K (1, 2, ...): the data as received,
                      transparency dots removed, CR LF line ends
  mail-K.envelope     lines "connection N", "login USER" (after a successful
                      AUTH), "from ADDR", "option PARAM" for each parameter
                      of MAIL (BODY=8BITMIME ...), one "to ADDR" per
                      accepted RCPT
  mail-K.decoded      the message as Python's email parser reads it, in
                      UTF-8: lines "charset NAME" (of Content-Type, "none"
                      without one), "encoding NAME" (Content-Transfer-
                      Encoding, "none" without one), "subject TEXT" (decoded
                      from any RFC 2047 words), "defects NAME ..." (what the
                      parser found wrong, empty when nothing), an empty line
                      and the body decoded by its transfer encoding and
                      charset, with CR LF line ends
A silent server writes client-N.txt only. Files are complete once CLOSE has
been answered (or, for a connection the client ended with QUIT, once the
client has read the reply to QUIT).

Started by the test harness with --dir, --port-file (the control port is
written there once it listens) and --parent (the peer ends by itself when
that process is gone, even when the harness could not end it).
"""

import argparse
import asyncio
import email.parser
import email.policy
import logging
import os
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def write_file(path, data, mode="ab"):
    with open(path, mode) as f:
        f.write(data)


class Options:
    def __init__(self, words):
        self.login = None
        self.require_auth = False
        self.refuse_auth = False
        self.refuse_ehlo = False
        self.refuse_mail = False
        self.refuse_rcpt = set()
        self.refuse_data = False
        self.refuse_message = False
        self.stall = set()
        self.silent = False
        self.seven_bit = False
        for word in words:
            name, _, value = word.partition("=")
            if name == "login" and ":" in value:
                user, _, password = value.partition(":")
                self.login = (user.encode(), password.encode())
            elif name == "require-auth":
                self.require_auth = True
            elif name == "refuse-auth":
                self.refuse_auth = True
            elif name == "refuse-ehlo":
                self.refuse_ehlo = True
            elif name == "refuse-mail":
                self.refuse_mail = True
            elif name == "refuse-rcpt" and value:
                self.refuse_rcpt.add(value.lower())
            elif name == "refuse-data":
                self.refuse_data = True
            elif name == "refuse-message":
                self.refuse_message = True
            elif name == "stall" and value:
                self.stall.add(value.upper())
            elif name == "silent":
                self.silent = True
            elif name == "seven-bit":
                self.seven_bit = True
            else:
                raise ValueError("unknown option " + word)


def decoded_text(content):
    """The decoded form of a delivered message (see mail-K.decoded)."""
    try:
        return parse_message(content)
    except Exception as error:  # a message the parser cannot read at all
        return ("charset none\r\nencoding none\r\nsubject \r\ndefects %s\r\n\r\n"
                % type(error).__name__).encode("ascii")


def parse_message(content):
    message = email.parser.BytesParser(policy=email.policy.default).parsebytes(content)
    defects = [type(d).__name__ for d in message.defects]
    subject = message.get("Subject")
    if subject is not None:
        defects.extend(type(d).__name__ for d in subject.defects)
    try:
        body = message.get_content()
    except (LookupError, ValueError) as error:
        defects.append(type(error).__name__)
        body = message.get_payload(decode=True).decode("latin-1")
    if not isinstance(body, str):
        body = body.decode("latin-1")
    body = body.replace("\r\n", "\n").replace("\n", "\r\n")
    lines = [
        "charset " + (message.get_param("charset", header="content-type") or "none"),
        "encoding " + (message.get("Content-Transfer-Encoding") or "none"),
        "subject " + (str(subject) if subject is not None else ""),
        "defects " + " ".join(defects),
        "",
    ]
    return ("\r\n".join(lines) + "\r\n" + body).encode("utf-8", "surrogateescape")


class Handler:
    """aiosmtpd hooks: refusals and delivery into the server's folder."""

    def __init__(self, server):
        self.server = server

    async def handle_MAIL(self, smtp, session, envelope, address, options):
        if self.server.options.refuse_mail:
            return "550 5.7.1 Sender refused"
        if self.server.options.seven_bit and \
                any(o.upper().startswith("BODY=") for o in options):
            return "555 5.5.4 BODY parameter not offered"
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, smtp, session, envelope, address, options):
        refused = self.server.options.refuse_rcpt
        if "*" in refused or address.lower() in refused:
            return "550 5.1.1 Recipient refused"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, smtp, session, envelope):
        if self.server.options.refuse_message:
            return "554 5.6.0 Message refused"
        if self.server.options.seven_bit and \
                any(b > 0x7F for b in envelope.original_content):
            return "554 5.6.0 8-bit data on a 7-bit server"
        self.server.mails += 1
        k = self.server.mails
        lines = ["connection %d" % smtp.connection]
        if session.authenticated and isinstance(session.auth_data, LoginPassword):
            lines.append("login " + session.auth_data.login.decode("latin-1"))
        lines.append("from " + (envelope.mail_from or ""))
        lines.extend("option " + o for o in envelope.mail_options)
        lines.extend("to " + r for r in envelope.rcpt_tos)
        folder = self.server.folder
        write_file(os.path.join(folder, "mail-%d.txt" % k), envelope.original_content, "wb")
        write_file(os.path.join(folder, "mail-%d.decoded" % k),
                   decoded_text(envelope.original_content), "wb")
        write_file(os.path.join(folder, "mail-%d.envelope" % k),
                   ("\n".join(lines) + "\n").encode("latin-1"), "wb")
        return "250 OK delivered"


class PeerSMTP(SMTP):
    """aiosmtpd's server with a raw transcript and the refusals of its options."""

    def __init__(self, server, **kwargs):
        super().__init__(Handler(server), **kwargs)
        self.peer_server = server
        server.connections += 1
        self.connection = server.connections
        folder = server.folder
        self.client_path = os.path.join(folder, "client-%d.txt" % self.connection)
        self.server_path = os.path.join(folder, "server-%d.txt" % self.connection)
        write_file(self.client_path, b"", "wb")
        write_file(self.server_path, b"", "wb")

    def connection_made(self, transport):
        self.peer_server.transports.add(transport)
        super().connection_made(transport)

    def connection_lost(self, error):
        self.peer_server.transports.discard(self.transport)
        self.peer_server.connection_ended()
        super().connection_lost(error)

    def data_received(self, data):
        # Every byte the client sent, before the server looks at it.
        write_file(self.client_path, bytes(data))
        super().data_received(data)

    async def push(self, status):
        if self.peer_server.options.seven_bit and status == "250-8BITMIME":
            return
        data = status.encode("ascii") if isinstance(status, str) else status
        write_file(self.server_path, data + b"\r\n")
        await super().push(status)

    async def stall_if(self, verb):
        if verb in self.peer_server.options.stall:
            # Never answers; the connection's end cancels this wait.
            await asyncio.get_running_loop().create_future()
            return True
        return False

    async def smtp_EHLO(self, hostname):
        if await self.stall_if("EHLO"):
            return
        if self.peer_server.options.refuse_ehlo:
            await self.push("502 5.5.1 EHLO not implemented")
            return
        await super().smtp_EHLO(hostname)

    async def smtp_HELO(self, hostname):
        if not await self.stall_if("HELO"):
            await super().smtp_HELO(hostname)

    async def smtp_AUTH(self, arg):
        if not await self.stall_if("AUTH"):
            await super().smtp_AUTH(arg)

    async def smtp_MAIL(self, arg):
        if not await self.stall_if("MAIL"):
            await super().smtp_MAIL(arg)

    async def smtp_RCPT(self, arg):
        if not await self.stall_if("RCPT"):
            await super().smtp_RCPT(arg)

    async def smtp_DATA(self, arg):
        if await self.stall_if("DATA"):
            return
        if self.peer_server.options.refuse_data and self.envelope.rcpt_tos:
            await self.push("554 5.5.0 DATA refused")
            return
        await super().smtp_DATA(arg)

    async def smtp_QUIT(self, arg):
        if not await self.stall_if("QUIT"):
            await super().smtp_QUIT(arg)


class PeerServer:
    """One listening SMTP server with its own folder and options."""

    def __init__(self, ident, folder, options):
        self.ident = ident
        self.folder = folder
        self.options = options
        self.connections = 0
        self.mails = 0
        self.transports = set()
        self.listener = None
        self.silent_tasks = set()
        self.ended = asyncio.Event()

    def connection_ended(self):
        self.ended.set()

    def authenticate(self, smtp, session, envelope, mechanism, auth_data):
        if self.options.refuse_auth or not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        if self.options.login is not None and \
                (auth_data.login, auth_data.password) != self.options.login:
            return AuthResult(success=False, handled=False)
        return AuthResult(success=True, auth_data=auth_data)

    async def start(self):
        loop = asyncio.get_running_loop()
        if self.options.silent:
            self.listener = await asyncio.start_server(self.silent_client, "127.0.0.1", 0)
        else:
            def factory():
                return PeerSMTP(self, hostname="zub-test-peer", ident="Zub test peer",
                                auth_require_tls=False,
                                auth_required=self.options.require_auth,
                                authenticator=self.authenticate,
                                timeout=120, loop=loop)
            self.listener = await loop.create_server(factory, "127.0.0.1", 0)
        return self.listener.sockets[0].getsockname()[1]

    async def silent_client(self, reader, writer):
        self.connections += 1
        path = os.path.join(self.folder, "client-%d.txt" % self.connections)
        write_file(path, b"", "wb")
        self.transports.add(writer.transport)
        try:
            while True:
                data = await reader.read(4096)
                if not data:
                    break
                write_file(path, data)
        except (ConnectionError, asyncio.CancelledError):
            pass
        finally:
            self.transports.discard(writer.transport)
            self.ended.set()
            writer.close()

    async def close(self):
        if self.listener is not None:
            self.listener.close()
            self.listener = None
        # Lets connections the client has already ended deliver their last
        # bytes, then cuts the rest.
        loop = asyncio.get_running_loop()
        deadline = loop.time() + 2.0
        while self.transports and loop.time() < deadline:
            self.ended.clear()
            try:
                await asyncio.wait_for(self.ended.wait(), max(0.0, deadline - loop.time()))
            except asyncio.TimeoutError:
                break
        for transport in list(self.transports):
            transport.abort()
        await asyncio.sleep(0)


class Peer:
    def __init__(self, root):
        self.root = root
        self.servers = {}
        self.last_id = 0

    async def control_client(self, reader, writer):
        owned = []
        try:
            while True:
                line = await reader.readline()
                if not line:
                    break
                words = line.decode("ascii", "replace").split()
                answer = await self.request(words, owned)
                writer.write((answer + "\r\n").encode("ascii"))
                await writer.drain()
        except (ConnectionError, asyncio.CancelledError):
            pass
        finally:
            for ident in owned:
                server = self.servers.pop(ident, None)
                if server is not None:
                    await server.close()
            writer.close()

    async def request(self, words, owned):
        if not words:
            return "ERR empty request"
        verb = words[0].upper()
        if verb == "PING":
            return "OK"
        if verb == "OPEN":
            try:
                options = Options(words[1:])
            except ValueError as error:
                return "ERR " + str(error)
            self.last_id += 1
            ident = str(self.last_id)
            folder = os.path.join(self.root, ident)
            os.makedirs(folder, exist_ok=True)
            server = PeerServer(ident, folder, options)
            port = await server.start()
            self.servers[ident] = server
            owned.append(ident)
            return "OK %d %s" % (port, ident)
        if verb == "CLOSE" and len(words) == 2:
            server = self.servers.pop(words[1], None)
            if server is None:
                return "ERR no server " + words[1]
            await server.close()
            return "OK"
        return "ERR unknown request"


async def watch_parent(parent):
    while True:
        try:
            os.kill(parent, 0)
        except ProcessLookupError:
            return
        except PermissionError:
            pass
        await asyncio.sleep(1)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--parent", type=int, default=0,
                        help="process whose end ends the peer (default: the parent)")
    args = parser.parse_args()
    # AUTH without TLS is what the tests want: no warnings about it.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    os.makedirs(args.dir, exist_ok=True)
    parent = args.parent or os.getppid()
    peer = Peer(args.dir)
    control = await asyncio.start_server(peer.control_client, "127.0.0.1", 0)
    port = control.sockets[0].getsockname()[1]
    temp = args.port_file + ".tmp"
    write_file(temp, ("%d\n" % port).encode("ascii"), "wb")
    os.replace(temp, args.port_file)
    await watch_parent(parent)


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
    sys.exit(0)
