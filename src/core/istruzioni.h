#pragma once
// Statement builders: a table, a field array (CampiTabella) and a condition become one
// UPDATE, INSERT or DELETE run through GestioneDB (code 12). Values are rendered by
// their variant type; text values always go through RaddoppiaApici, so what an operator
// typed never changes the statement. Table, field names and condition come from the
// program, never from the operator.
//
// CampiTabella: a two-dimensional array, first index the row (from 0), second 0 (field
// name) or 1 (value). Callers dimension it one row larger than the fields they fill.
//
// Each builder answers a fresh array (0 to 2): (0) 0 done, 1 a value of a type that
// cannot be written (nothing executed), otherwise EsitoDB::CodErrore; (1) "" or the
// message; (2) Empty. Nothing is raised.

#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::core {

// "UPDATE tabella SET a = v,b = w WHERE condizione". Rows 0 to ubound - 1 are read:
// the last row is the caller's spare and is never written.
Variant Update_SQL(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi,
                   const QString& condizione);
// "INSERT INTO tabella ( a,b) VALUES (v,w);". Every row is read; nameless rows are skipped.
Variant Insert_Sql(const jet::DatabasePtr& db, const QString& tabella, const Variant& campi);
// "DELETE FROM tabella WHERE condizione;" (an empty condition is refused by the engine).
Variant Delete_SQL(const jet::DatabasePtr& db, const QString& tabella, const QString& condizione);

// A result array of the shared routines: (0) stato, (1) messaggio, the elements after
// them up to index `ultimo` Empty.
Variant esitoRoutine(const Variant& stato, const QString& messaggio, int ultimo = 2);

// True when the 3rd and 6th characters are the same separator ("/", "-", "." or ":").
bool SembraData(const Variant& valore);
// The text with every single quote doubled; quotes at the very beginning are dropped.
QString RaddoppiaApici(const QString& testo);
// The content of a '...' literal that stands for exactly the typed text: every single
// quote doubled, none dropped. What an operator typed goes into a statement only so.
QString TestoLetterale(const QString& testo);

// How a value is written in a statement, or nullopt for a type that cannot be written.
// Numbers use "." as decimal point and dates the engine's #mm/dd/yyyy hh:nn:ss# form,
// whatever the workstation's regional settings.
std::optional<QString> valoreSQL(const Variant& valore);

// The statements the builders run; nullopt when a value cannot be written, with the
// offending row in *rigaErrata.
std::optional<QString> istruzioneUpdate(const QString& tabella, const Variant& campi,
                                        const QString& condizione, int* rigaErrata = nullptr);
std::optional<QString> istruzioneInsert(const QString& tabella, const Variant& campi,
                                        int* rigaErrata = nullptr);

} // namespace velmo::core
