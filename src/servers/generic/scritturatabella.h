#pragma once
// Code 120 of the generic data server: one write of one table, in one transaction.
// Only a table of the database and its columns are accepted; the key filter is parsed
// into its terms (condizione.h) and the values are written by the statement builders,
// so nothing the request carries is run as statement text.

#include "core/gestionedb.h"
#include "servers/comune/pianotabella.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::servers {

class ScritturaTabella {
public:
    explicit ScritturaTabella(core::GestoreDB& gestore) : gestore_(gestore) {}

    // Writes `tabella` of the database at `percorso`:
    //   "A" inserts the field array (CampiTabella: rows of name and value);
    //   "R" updates the rows matching the filter with the array's rows but the last;
    //   "C" deletes the rows matching the filter;
    //   "CR" takes a two-element array: (0) the keys, each closing the filter (which
    //       ends with an opening quote, e.g. "Id = '") for one delete; (1) the field
    //       arrays then inserted;
    //   any other operation writes nothing and answers done.
    // Answers a reply array (0 to 3): (0) 0 done, 1 for a value no statement can hold,
    // TabellaInesistente, CampoInesistente, CondizioneErrata, ParametriErrati, or the
    // engine's number; (1) "" or the message; (2) when done, the rows written (a rewrite
    // whose filter matched nothing writes 0). A failure leaves the database unchanged.
    Variant UpdateTabella(const QString& percorso, const QString& tabella, const QString& operazione,
                          const QString& condizione, const Variant& campi);

private:
    core::GestoreDB& gestore_;
};

} // namespace velmo::servers
