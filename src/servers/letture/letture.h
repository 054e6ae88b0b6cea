#pragma once
// The read codes the data servers answer (the generic data server and the history
// server): one statement run on a database opened read-only, its rows put into the reply
// layouts the client's loaders read. Every reply is an array 0 to 3: (0) status (0 done,
// otherwise a refusal or the engine's number), (1) message, (2) and (3) data.
//
//   Lettore lettore(gestore);
//   Variant r = lettore.CaricaDati(percorso, QStringLiteral("SELECT * FROM Tab_Enti"));

#include "core/gestionedb.h"
#include "platform/variant/variant.h"

#include <QString>

#include <functional>

namespace velmo::servers {

// Operation codes answered by the data servers.
namespace codice {
constexpr int Connessione = 2;            // history server: the caller's identity
constexpr int CercaChiaveUnica = 100;     // OP_CERCA_CHIAVE_UNICA
constexpr int CaricaGrigliaDaQuery = 101; // OP_CARICA_GRIGLIA_DA_QUERY
constexpr int DescrizioneCampi = 102;     // history server: fields of a statement
constexpr int CaricaDati = 110;           // OP_CARICA_DATI
constexpr int UpdateTabella = 120;        // OP_UPDATE_TABELLA
constexpr int LeggiFile = 30000;          // history server: bytes of an image file
} // namespace codice

// Status of a read that found no row (codes 100 and 110).
constexpr int NessunaRiga = 1;
// Status of a code the server does not answer (the automation "not supported" number).
constexpr int CodiceNonGestito = 438;
// Status of a request whose parameters are missing or of the wrong kind.
constexpr int ParametriErrati = 5;

inline const QString MessaggioNessunaRiga = QStringLiteral("Nessun Record Trovato");

// A reply array (0 to 3) with a Long status.
Variant risposta(int stato, const Variant& messaggio, const Variant& dato2 = {},
                 const Variant& dato3 = {});

// Element i of a parameter array as text; "" when params is no array or too short.
QString parametro(const Variant& params, int i);

// The reply of a code the server does not answer.
Variant rispostaNonGestita(const Variant& codice);

// Runs reads through a dispatcher, whose workspace, deadline and log are the server's.
class Lettore {
public:
    explicit Lettore(core::GestoreDB& gestore) : gestore_(gestore) {}

    // Code 100: (2) the first row as a one-dimensional array of texts (Null as "").
    // Status 1 with "Nessun Record Trovato" when there is no row.
    Variant CercaChiaveUnica(const QString& percorso, const QString& istruzione);

    // Code 101: (1) 0, or "EOF" when there is no row (status 0 all the same);
    // (2) the column descriptions, fields 0 to F (slot F unused) by 0 to 3: (i, 0) name,
    // (i, 2) the engine's field type; (3) the rows as texts, rows 1 to R (row 0 unused)
    // by fields 0 to F (slot F unused).
    Variant CaricaGriglia(const QString& percorso, const QString& istruzione);

    // Code 102: (2) the field descriptions of the statement, fields 0 to F - 1 by 0 to 3:
    // (i, 0) name, (i, 1) declared size, (i, 2) the engine's field type, (i, 3) the
    // column it reads as "table.column" ("" for an expression). No row needs to match.
    Variant DescrizioneCampi(const QString& percorso, const QString& istruzione);

    // Code 110: (2) every row as the engine returns them (fields first, rows second,
    // both from 0). Status 1 with "Nessun Record Trovato" when there is no row.
    Variant CaricaDati(const QString& percorso, const QString& istruzione);

private:
    // Opens the path read-only, the statement as a snapshot, hands the recordset to
    // `lettura` and closes both; a failure of any step becomes the reply.
    Variant conQuery(const QString& percorso, const QString& istruzione,
                     const std::function<Variant(jet::Recordset&)>& lettura);

    core::GestoreDB& gestore_;
};

} // namespace velmo::servers
