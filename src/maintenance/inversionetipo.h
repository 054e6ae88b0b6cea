#pragma once
// The change of a registration's type (incoming "E" <-> outgoing "U") in every table of
// the protocol database that repeats the type next to the number. All the writes are one
// transaction: either every table carries the new type, or none does.

#include <QDate>
#include <QString>

namespace velmo::maintenance {

// What the change needs of the registration shown and of the operator.
struct DatiInversione {
    QString ente;
    QString tipo;        // the stored type, "E" or "U"
    QString numero;      // 11 characters as stored
    QString mittDest;    // correspondent's identifier: the principal recipient of an outgoing one
    QString operatore;
    QDate oggi;
};

struct EsitoInversione {
    bool riuscita = false;
    // The table of the write that failed, named as the operator's message names it.
    QString tabella;
    int codice = 0;     // the engine's number, 0 when the registration was not found
    QString messaggio;  // the engine's message
};

// Turns the registration into the other type. Every filter names the stored type, so a
// registration of the other type with the same number is never touched; the link rows
// on either side of a link follow. Turning it into an incoming one deletes all its
// recipient rows (principal and further ones); into an outgoing one replaces its rows
// as an incoming one with its correspondent as principal recipient. On failure the transaction is rolled back and
// nothing has changed. The protocol database is gConfig.PathProtocollo.
EsitoInversione invertiTipo(const DatiInversione& d);

} // namespace velmo::maintenance
