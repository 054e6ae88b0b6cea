#pragma once
// Staging of report data: the local table Tab_Report (ID, Rep_Campo01 .. Rep_Campo20)
// refilled from queries in one transaction of the local database.

#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

// Stages the rows of `query` (texts; blank ones skipped), read with Caricadati from the
// set `nomeSet` in `modo` (0 is taken as 1, local, and written back), into Tab_Report of
// gConfig.PathTabLocal, which gDBTabLocal holds open for writing afterwards.
// azzera not 0 empties the table first. `mappe` (optional, Empty when absent): entry i
// gives the target positions of query i's columns, e.g. "3-1-2"; without it column f
// goes to position f + 1. `successive` (optional): statements run on the local database
// after the staging. Date values of 10 characters are staged as "mm/dd/yyyy" texts.
// Answers (0 to 1): (0, "") all committed; (1, "Nessun dato trovato") or (12345,
// "Errore in Lettura da " + set) when a query found nothing or failed, with what was
// staged before committed; otherwise the failing step's code and message, and nothing
// of this call is kept.
Variant CaricaTabReport(const Variant& query, const QString& nomeSet, const Variant& successive,
                        const Variant& mappe, int16_t azzera, int16_t& modo);

} // namespace velmo::core
