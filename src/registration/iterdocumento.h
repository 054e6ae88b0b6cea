#pragma once
// The iter of a registration as the registration form and the registration detail show
// it: its movements, oldest first, and the recipients of a movement. No window is needed.

#include <QString>

namespace velmo::registration {

// The movements of a registration: fields 0 movement key, 1 kind of movement, 2
// department, 3 office, 4 operator, 5 notes, 6 movement code. With an empty `tipo` the
// movements of both types under that number.
QString istruzioneIter(const QString& ente, const QString& numero, const QString& tipo = {});

// The recipients of one movement, by effective assignment date: fields 0 that date, 1
// department, 2 office, 3 component (empty when none), and 4 the recipient's notes when
// `conNote`.
QString istruzioneDestinatari(const QString& ente, const QString& tipo, const QString& numero, const QString& chiave,
                              bool conNote);

// A movement key "yyyymmddhhnnss" as "dd/mm/yyyy", `separatore`, "hh:nn:ss"; a short key
// keeps every separator.
QString dataMovimento(const QString& chiave, const QString& separatore = QStringLiteral(" "));

} // namespace velmo::registration
