#pragma once
// The e-mail server, in process: it sends the notices of a registration and the free
// messages of the client over SMTP, with the mail settings the request carries.
//
//   registraServerPosta(gSrvPosta.ProgID);
//   Variant r = automation::createObject(gSrvPosta.ProgID)->Elabora(9902, richiesta);
//
// 9901 OP_INVIA_NOTIFICA (area, operator, protocol number, POP server, SMTP server,
//      sender, recipients joined by ";", subject, body, port, mailbox user, mailbox
//      password): sent with authentication when a user is given.
// 9902 OP_INVIA_EMAIL (operator, POP server, SMTP server, sender, recipient, subject,
//      body, "", port): sent without authentication.
//
// The SMTP server may carry its port ("host:port") when the port element is empty;
// neither given: port 25. Port 465 speaks TLS from the start; any other takes STARTTLS
// when the server offers it.
//
// Reply (0 to 3): (0) status, 0 sent; 991 a request the server refuses before sending,
// with (1) the reason for the operator (no valid recipient, a sender or server that is
// not an address, a port that is not one); 5 a request of the wrong shape; 438 a code
// not answered; otherwise libcurl's error number (7 no connection, 67 authentication
// refused, 28 time out ...) with (1) "Invio non riuscito: " and what went wrong. A
// message with one recipient that is not an address is not sent to the others either.
// Nothing of a request is written to a log or a trace: it holds the mailbox password.

#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::servers::posta {

namespace codice {
constexpr int InviaNotifica = 9901; // OP_INVIA_NOTIFICA
constexpr int InviaEmail = 9902;    // OP_INVIA_EMAIL
} // namespace codice

// Status of a request refused before sending, with a message for the operator.
constexpr int Rifiutato = 991;

class ServerPosta : public automation::Object {
protected:
    Variant call(const Variant& code, Variant& params) override;
};

} // namespace velmo::servers::posta

namespace velmo::servers {

// Registers the server in process under `progId` (replacing an earlier registration).
void registraServerPosta(const QString& progId);

} // namespace velmo::servers
