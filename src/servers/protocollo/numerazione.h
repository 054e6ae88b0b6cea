#pragma once
// Protocol numbers: one sequence per organisational area and year, shared by incoming and
// outgoing registrations. The number is the four digits of the year and the sequence in
// seven digits; the year is the one of the server's clock, so it changes at local
// midnight of 31 December.

#include "servers/protocollo/archivio.h"

#include <QDateTime>
#include <QString>

namespace velmo::servers::protocollo {

// The next number of `ente` in the year of `adesso`, recorded as the year's last number
// in TAB_STARTPROTOCOLLO. Call it inside the transaction that writes the registration:
// a registration that fails rolls the number back with it. Above the highest number of
// the counter and of the register, so numbers written by other means are never given
// twice. Refuses (Rifiutata) when the year's seven digits are used up.
QString assegnaNumero(Archivio& a, const QString& ente, const QDateTime& adesso);

} // namespace velmo::servers::protocollo
