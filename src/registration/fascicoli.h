#pragma once
// The dossiers a registration is filed in (Tab_ProFascicoli) as the registration form
// reads, adds and removes them. No window is needed.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmo::registration {

// The dossiers of a registration with the four descriptions: fields 0 to 7 are title
// code and description, category, class, dossier (code, then description).
QString istruzioneFascicoli(const QString& ente, const QString& numero);

// The four column texts ("code - description") of each row of a Carica_Fascicoli result;
// none when the result is no row array.
std::vector<QStringList> righeFascicoli(const Variant& risultato);

// The field array (0 to 9) of one dossier added to a stored registration.
Variant campiFascicolo(const QString& ente, const QString& tipo, const QString& numero, const QStringList& codici,
                       const QString& operatore, const QDate& oggi);

// The filter that deletes one dossier of a stored registration; the dossier code is
// written as a number.
QString condizioneFascicolo(const QString& ente, const QString& numero, const QStringList& codici);

// One dossier chosen in the classification picker: its codes (title, category, class,
// dossier) and descriptions, each list of four (missing parts empty).
struct SceltaFascicolo {
    QStringList codici;
    QStringList descrizioni;
};
// The non-empty entries of the picker's CodiciFascicoli and DescrizioniFascicoli, in order.
std::vector<SceltaFascicolo> scelteFascicoli(const Variant& codici, const Variant& descrizioni);

} // namespace velmo::registration
