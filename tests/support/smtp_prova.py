"""SMTP peer of the tests and of the demo (scripts/run): listens on 127.0.0.1 on a free
port, prints the port on its first line, and writes every message it accepts as msgN.json
(N after the messages already there) in the folder given first: envelope, headers and
body as a standard parser reads them, and the raw bytes, which msgN.eml also holds.
With a user and a password after the folder, it asks for authentication; with
"--ogni-utente" after it, it accepts any login (the demo's mailboxes).
It ends when its standard input is closed."""
import asyncio
import email
import json
import os
import sys
from email import policy

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

cartella = sys.argv[1]
utente = sys.argv[2] if len(sys.argv) > 3 else None
password = sys.argv[3] if len(sys.argv) > 3 else None
# The demo's mailboxes log in with whatever user they have set.
ogni_utente = sys.argv[2:] == ["--ogni-utente"]
# Numbers go on after the messages already in the folder (the demo keeps one folder).
contatore = [max([int(n[3:-5]) for n in os.listdir(cartella)
                  if n.startswith("msg") and n.endswith(".json") and n[3:-5].isdigit()] or [0])]


class Gestore:
    async def handle_DATA(self, server, session, envelope):
        contatore[0] += 1
        msg = email.message_from_bytes(envelope.content, policy=policy.default)
        corpo = msg.get_body(("plain",))
        rec = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(msg["From"]),
            "to": str(msg["To"]),
            "subject": str(msg["Subject"]),
            "body": corpo.get_content() if corpo is not None else None,
            "raw": envelope.content.decode("ascii", "replace"),
            "utente": (session.auth_data.login.decode()
                       if isinstance(getattr(session, "auth_data", None), LoginPassword) else None),
        }
        tmp = os.path.join(cartella, "tmp%d" % contatore[0])
        # The message as it came, for a mail reader, before the record the readers wait for.
        with open(tmp, "wb") as f:
            f.write(envelope.content)
        os.replace(tmp, os.path.join(cartella, "msg%d.eml" % contatore[0]))
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(rec, f, ensure_ascii=False, indent=1)
        os.replace(tmp, os.path.join(cartella, "msg%d.json" % contatore[0]))
        return "250 OK"


def autentica(server, session, envelope, mechanism, dati):
    ok = (isinstance(dati, LoginPassword) and dati.login == utente.encode()
          and dati.password == password.encode())
    return AuthResult(success=ok, handled=False, auth_data=dati if ok else None)


def accetta(server, session, envelope, mechanism, dati):
    return AuthResult(success=isinstance(dati, LoginPassword), handled=False, auth_data=dati)


async def main():
    loop = asyncio.get_running_loop()
    opzioni = {"hostname": "localhost", "auth_require_tls": False}
    if utente is not None:
        opzioni.update(authenticator=autentica, auth_required=True)
    elif ogni_utente:
        opzioni.update(authenticator=accetta)
    srv = await loop.create_server(lambda: SMTP(Gestore(), **opzioni), "127.0.0.1", 0)
    print(srv.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    srv.close()


asyncio.run(main())
