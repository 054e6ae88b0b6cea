#pragma once
// Statement builders: a table, a field array (CampiTabella) and a condition become one
// UPDATE, INSERT or DELETE run through GestioneDB (code 12). Values never enter the
// statement text: each is bound to a "?" and the engine stores it by its column's type,
// so a text is stored as typed, to the character, and only a Date value or a month-first
// text in a date column becomes a date. A text holding a NUL is refused, naming its
// field, as is one holding half of a character pair. Table, field names and condition come from the program, never from the operator.
//
// CampiTabella: a two-dimensional array, first index the row (from 0), second 0 (field
// name) or 1 (value). Callers dimension it one row larger than the fields they fill.
//
// Each builder answers a fresh array (0 to 2): (0) 0 done, 1 a value of a type that
// cannot be written or a text holding a NUL (nothing executed), otherwise EsitoDB::CodErrore; (1) "" or the
// message; (2) Empty. Nothing is raised.

#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QString>

#include <initializer_list>

#include <vector>

namespace velmo::core {

// "UPDATE tabella SET a = ?,b = ? WHERE condizione". Rows 0 to ubound - 1 are read:
// the last row is the caller's spare and is never written.
Variant Update_SQL(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi,
                   const QString& condizione);
// "INSERT INTO tabella ( a,b) VALUES (?,?);". Every row is read; nameless rows are skipped.
Variant Insert_Sql(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi);
// "DELETE FROM tabella WHERE condizione;" (an empty condition is refused by the engine).
Variant Delete_SQL(const jet::DatabasePtr& db, const QString& tabella, const QString& condizione);

// A result array of the shared routines: (0) stato, (1) messaggio, the elements after
// them up to index `ultimo` Empty.
Variant esitoRoutine(const Variant& stato, const QString& messaggio, int ultimo = 2);

// True when the 3rd and 6th characters are the same separator ("/", "-", "." or ":").
bool SembraData(const Variant& valore);
// The content of a '...' literal that stands for exactly the typed text: every single
// quote doubled, none dropped. What an operator typed goes into a statement only so.
QString RaddoppiaApici(const QString& testo);
// The same, under the name most forms use.
QString TestoLetterale(const QString& testo);
// A typed text as the content of a LIKE pattern of the server dialect ('%...%') that
// finds exactly that text: quotes doubled, "%", "_" and "[" inside a set so they stand
// for themselves.
QString TestoLikeServer(const QString& testo);

// A statement with a "?" for each value, and the values in order.
struct Istruzione {
    QString testo;
    std::vector<Variant> valori;
};

// A text no column can hold as it is: one with a NUL, or with half of a character pair
// (a lone surrogate, which a UTF-8 database turns into another character).
enum class CarattereErrato { Nessuno, Nul, Surrogato };
CarattereErrato carattereErrato(const QString& testo);
// The refusal of such a text, naming its field: "Il campo <nome> contiene un carattere
// nullo (NUL), che non si può registrare" (cercare, for a text looked for).
QString messaggioCarattereErrato(const QString& nome, CarattereErrato c, bool ricerca = false);

// A text typed into a search, with the control it was typed in and the field's name as
// the window shows it.
struct TestoCercato {
    QString controllo;
    QString nome;
    QString testo;
};
// The refusal of the first of a search's texts that no column can hold, by its field's
// name ("... che non si può cercare"), and the control to put the focus on; an empty
// message when every text can be searched. A window refuses it before any read.
struct RifiutoRicerca {
    QString messaggio;
    QString fuoco;
};
RifiutoRicerca rifiutoRicerca(std::initializer_list<TestoCercato> testi);

// Why a field array cannot be written: the row of the offending value, and whether it
// is a text holding a NUL, or half of a character pair (a lone surrogate), which no
// column can store as it is (else a value of a type no column holds).
struct CampoErrato {
    int riga = -1;
    bool nul = false;
    bool surrogato = false;
};

// The statements the builders run; nullopt when a value cannot be written, with the
// offending row in *errato.
std::optional<Istruzione> istruzioneUpdate(const QString& tabella, const Variant& campi,
                                           const QString& condizione, CampoErrato* errato = nullptr);
std::optional<Istruzione> istruzioneInsert(const QString& tabella, const Variant& campi,
                                           CampoErrato* errato = nullptr);
// The values of a statement as the array GestioneDB code 12 binds (its 4th argument).
Variant valoriLegati(const std::vector<Variant>& valori);
// The message of a field array refused by the builder `builder` ("Insert_Sql", ...).
QString messaggioCampoErrato(const QString& builder, const Variant& campi, const CampoErrato& errato);

} // namespace velmo::core
