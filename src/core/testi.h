#pragma once
// Fixed-width columns for listings and the formal check of an Italian VAT number.

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// Brings `testo` to exactly `larghezza` characters: shorter texts get copies of the
// first character of `riempimento` in front (lato exactly "L") or after (any other
// side); longer texts are cut to their first `larghezza` characters.
// Raises RuntimeError 5 for a negative width, or an empty fill when padding is needed.
QString Allinea(const QString& testo, int larghezza, const QString& riempimento = QStringLiteral(" "),
                const QString& lato = QStringLiteral("R"));

// Checks a VAT number by its length and check digit; shows nothing. Answers an array
// (0 to 2): (0) True when accepted (also for an empty or all-blank number), (1) the
// message ("", "Attenzione ... Numero cifre P.Iva non corretto !", "Partita Iva ERRATA
// !!!!!!" or "Partita Iva ESATTA"), (2) Empty.
Variant ControllaPartitaIva(const QString& numero);

} // namespace velmo::core
