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
#include <map>
#include <optional>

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

// What tells one file on disk from another that took its name (device, node, size and
// time of the last change).
struct ImprontaFile {
    quint64 dispositivo = 0;
    quint64 nodo = 0;
    qint64 dimensione = -1;
    qint64 modificaNs = 0;
    bool operator==(const ImprontaFile&) const = default;
};
// The file's identity now; nullopt when it cannot be read (removed, no rights).
std::optional<ImprontaFile> improntaFile(const QString& percorso);

// Read-only databases kept open across the calls and server objects of this process, in
// one workspace of their own: opening a file, its log index and a cold schema costs more
// than most reads. Before each use the file on disk is compared with the one opened; a
// file replaced, rewritten or removed since is closed and opened again.
class LettureTenute {
public:
    // The keeper of a statement dialect (its workspace speaks it). Never destroyed: the
    // engine may be gone first at the end of the program; chiudiTutte closes them.
    static LettureTenute& di(jet::sql::Dialect dialect);

    jet::WorkspacePtr workspace() const { return workspace_; }
    // Closes the kept database of `percorso` when the file is no longer the one opened.
    void verifica(core::GestoreDB& gestore, const QString& percorso);
    // Keeps a database just opened; false when the file cannot be told apart (not kept).
    bool tieni(const QString& percorso, const jet::DatabasePtr& db);
    void chiudiTutte();
    int quante() const { return static_cast<int>(tenute_.size()); }

    using Impronta = ImprontaFile;

private:
    explicit LettureTenute(jet::sql::Dialect dialect);
    struct Tenuta {
        jet::DatabasePtr db;
        Impronta impronta;
    };
    jet::WorkspacePtr workspace_;
    std::map<QString, Tenuta> tenute_;
};

// Closes the databases every keeper holds (at the end of the program, or before a file is
// moved away).
void chiudiLettureTenute();

// Runs reads through a dispatcher, whose workspace, deadline and log are the server's.
class Lettore {
public:
    // tenute: databases are kept open there between calls (the dispatcher's workspace must
    // be the keeper's); without it each call closes what it opened.
    explicit Lettore(core::GestoreDB& gestore, LettureTenute* tenute = nullptr)
        : gestore_(gestore), tenute_(tenute)
    {
    }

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
    LettureTenute* tenute_;
};

} // namespace velmo::servers
