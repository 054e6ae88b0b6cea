#pragma once
// The text of a message as it travels over SMTP: headers in ASCII, texts that are not
// ASCII written as UTF-8 encoded words, the body as UTF-8 in base64 lines.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace velmo::servers::posta {

struct Messaggio {
    QString mittente;
    QStringList destinatari;
    QString oggetto;
    QString corpo;
};

// An address a mail server can be given: one "@" between a local part and a domain, both
// not empty, printable ASCII without blanks, angle brackets, quotes, commas or semicolons.
bool indirizzoValido(const QString& indirizzo);

// The addresses of a list separated by ";" or ",", each trimmed; empty ones left out.
QStringList indirizzi(const QString& elenco);

// A header value: as it is when printable ASCII, otherwise UTF-8 encoded words of at
// most 75 characters joined by a folding line break. Line breaks become blanks.
QByteArray intestazione(const QString& testo);

// The whole message, lines ended by CR LF: Date, From, To, Subject, Message-ID, MIME
// headers and the body, whose line breaks are kept.
QByteArray componi(const Messaggio& m, const QDateTime& data, const QByteArray& idMessaggio);

} // namespace velmo::servers::posta
