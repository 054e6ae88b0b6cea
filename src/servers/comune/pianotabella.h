#pragma once
// The statements of a write a stand-in server builds from what a request carries: column
// names are checked against the columns the table really has (and replaced by the
// table's own spelling), key filters are parsed into terms (condizione.h) and values are
// bound as parameters, each stored by its column's type, so nothing of the request runs
// as statement text and every text is stored as it came.

#include "core/istruzioni.h"
#include "platform/jet/jet.h"
#include "platform/variant/variant.h"
#include "servers/comune/condizione.h"

#include <QString>
#include <QStringList>

#include <unordered_map>

namespace velmo::servers {

// Refusals of a write that names what the database does not hold.
constexpr int TabellaInesistente = 3078; // the engine's "table not found"
constexpr int CampoInesistente = 3265;   // the engine's "item not found"
constexpr int CondizioneErrata = 3075;   // the engine's "syntax error in expression"

// A request the server turns down: the status and message of its reply.
struct Rifiuto {
    int stato;
    QString messaggio;
};

// A table name made of letters, digits and "_" only.
bool nomeSemplice(const QString& nome);
// A field-array name that names no column (Empty, Null or "").
bool nomeVuoto(const Variant& nome);
// A text literal of the statement language: between single quotes, every quote doubled.
QString testoSQL(const QString& testo);

class PianoTabella {
public:
    PianoTabella(const QString& tabella, QStringList colonne);

    // The columns of `tabella` in `db`; throws Rifiuto TabellaInesistente when there is
    // no such table, RuntimeError for any other failure of the engine.
    static PianoTabella leggi(jet::Database& db, const QString& tabella);

    const QString& tabella() const { return tabella_; }

    // The table's own spelling of a column; throws Rifiuto CampoInesistente.
    QString colonna(const QString& nome) const;

    // The key filter parsed and written back with our own literals and the table's
    // column names; throws Rifiuto CondizioneErrata or CampoInesistente, status 1 for a
    // text no column can hold (a NUL, a lone surrogate), naming its column.
    QString filtro(const QString& testo) const;
    QString filtro(std::vector<Termine> termini) const;

    // The field array with the table's own column names in rows lbound to ultima;
    // throws Rifiuto ParametriErrati for no two-column array, CampoInesistente.
    Variant campi(const Variant& campi, int ultima) const;

    // INSERT of every named row; UPDATE of every named row but the last (the callers'
    // spare); DELETE. Throw Rifiuto (status 1 for a value no column can hold, or a text
    // with a NUL, naming its field).
    core::Istruzione insert(const Variant& campiRiga) const;
    core::Istruzione update(const Variant& campiRiga, const QString& condizione) const;
    core::Istruzione update(const Variant& campiRiga, std::vector<Termine> termini) const;
    QString cancella(const QString& condizione) const;

private:
    core::Istruzione updateFiltrato(const Variant& campiRiga, const QString& filtroScritto) const;

    QString tabella_;
    QStringList colonne_;
    // Names compared without regard to case, as QString::compare does.
    struct SenzaMaiuscole {
        size_t operator()(const QString& nome) const;
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) == 0; }
    };
    std::unordered_map<QString, qsizetype, SenzaMaiuscole, SenzaMaiuscole> perNome_; // name -> its first column
};

} // namespace velmo::servers
