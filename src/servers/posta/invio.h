#pragma once
// One message handed to an SMTP server with libcurl: STARTTLS when the server offers it
// (implicit TLS on port 465), authentication when a user name is given. Nothing of the
// conversation is written anywhere: the password travels only to the server.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velmo::servers::posta {

struct Consegna {
    QString server;   // host name or address
    int porta = 25;
    QString utente;   // empty: no authentication
    QString password;
    // Seconds to wait for the connection and for the whole dialogue.
    long attesaConnessione = 30;
    long attesaTotale = 300;
};

struct EsitoInvio {
    int stato = 0;    // 0 sent; otherwise libcurl's error number
    QString messaggio;
};

// What went wrong, in Italian, for a libcurl error number and the SMTP reply code (0
// when the server answered none).
QString testoErrore(int codice, long rispostaSmtp);

EsitoInvio invia(const Consegna& c, const QString& mittente, const QStringList& destinatari,
                 const QByteArray& messaggio);

} // namespace velmo::servers::posta
