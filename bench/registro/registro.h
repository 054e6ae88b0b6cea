#pragma once
// A generated register for the search benchmarks: the demo organisation's schema and
// code tables, an address book and `righe` registrations spread over the years 2020 to
// 2026, written straight with SQLite (fixed seed: the same file every time).

#include <QString>

namespace velmo::bench {

// Writes the register at `percorso` (replacing it); answers false with the reason in
// *errore. `sorgenti` is the repository folder holding db/.
bool generaRegistro(const QString& percorso, int righe, const QString& sorgenti, QString* errore);

// The register of `righe` registrations in the temporary folder, generated on first use
// and kept there for the next runs.
QString registroInCache(int righe, const QString& sorgenti);

} // namespace velmo::bench
