#pragma once
// The protocol database as the protocol server's operations write it: every operation
// is one transaction that takes the write lock when it starts (SQLite BEGIN IMMEDIATE),
// so that servers of other processes queue behind it instead of failing halfway, and
// that is rolled back whole when any of its steps fails.

#include "platform/jet/jet.h"
#include "platform/variant/variant.h"
#include "servers/comune/pianotabella.h"

#include <QString>

#include <chrono>
#include <functional>
#include <map>

namespace velmo::servers::protocollo {

// Status of a request the server refuses with a message for the operator.
constexpr int Rifiutata = 991;

// Throws Rifiuto{Rifiutata, messaggio}.
[[noreturn]] void rifiuta(const QString& messaggio);

class Archivio {
public:
    // `db` open for writing in `ws`. A lock held by another writer is waited for until
    // `attesa` has passed since the start of the operation.
    Archivio(jet::WorkspacePtr ws, jet::DatabasePtr db, std::chrono::milliseconds attesa);

    // Runs `lavoro` inside one transaction and commits it. A lock met on the way rolls
    // back and starts `lavoro` again (until the wait runs out: then the lock's number);
    // a Rifiuto or any other engine error rolls back and becomes the reply (status and
    // message, the engine's number and description). Answers the reply of `lavoro`.
    Variant inTransazione(const std::function<Variant()>& lavoro);
    // The wait for the write lock of each call (the client's); its statements queue on the lock that long.
    void impostaAttesa(std::chrono::milliseconds attesa);

    // One action statement; throws RuntimeError.
    void esegui(const QString& istruzione);
    // The same with its values bound.
    void esegui(const core::Istruzione& istruzione);
    // Rows touched by the last esegui.
    long long righeToccate() const;
    // The first row of a query as a one-dimensional array (0-based) of its values, or
    // Empty when there is none.
    Variant primaRiga(const QString& select);
    // The first field of the first row, Empty when there is no row.
    Variant valore(const QString& select);
    // Every row: first index the field, second the row; Empty when there is none.
    Variant righe(const QString& select);
    // The rows of a large read, handed to `blocco` a few thousand at a time in the same
    // layout (each block's rows numbered from 0), so that they are never all held at
    // once; false when there is none.
    bool perBlocchi(const QString& select, const std::function<void(const Variant& righe)>& blocco);

    // The columns of a table, read once per Archivio.
    const PianoTabella& piano(const QString& tabella);

    // Statements of a table built from a field array (names checked against the table).
    void inserisci(const QString& tabella, const Variant& campi);
    void aggiorna(const QString& tabella, const Variant& campi, std::vector<Termine> chiave);

private:
    jet::WorkspacePtr ws_;
    jet::DatabasePtr db_;
    std::chrono::milliseconds attesa_;
    std::map<QString, PianoTabella> piani_;
};

// A field array (CampiTabella: rows of name and value, one spare row at the end) built
// row by row.
class Campi {
public:
    Campi& operator()(const QString& nome, const Variant& valore);
    // The rows of a field array sent by a client whose names are not empty, in order,
    // except the names in `esclusi` (compared without regard to case). Throws Rifiuto
    // ParametriErrati when `campi` is no two-dimensional array of at least two columns.
    Campi& daRichiesta(const Variant& campi, const QStringList& esclusi = {});
    // The value of a name, Empty when absent.
    Variant valore(const QString& nome) const;
    bool vuoto() const { return righe_.empty(); }
    Variant matrice() const;

private:
    std::vector<std::pair<QString, Variant>> righe_;
};

// A term "colonna = 'testo'" of a key filter.
Termine uguale(const QString& colonna, const QString& testo);
// A term "colonna = numero".
Termine ugualeNumero(const QString& colonna, long long numero);

} // namespace velmo::servers::protocollo
