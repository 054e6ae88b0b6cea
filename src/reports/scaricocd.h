#pragma once
// The files of a register saved for a CD: "|"-separated records of query rows, one per
// line, in the workstation's 8-bit code page.

#include "platform/variant/variant.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

namespace velmo::reports {

// The folder of the day's export: program folder\documenti\appoggio\<area>_Proto_yyyy_mm_dd.
QString cartellaScarico(const QString& ente, const QDate& oggi);
// A file of the export: folder\<area><parte><yyyy_mm_dd>.txt.
QString fileScarico(const QString& cartella, const QString& ente, const QString& parte, const QDate& oggi);

// A value made safe inside a record, so that a reader splits lines at CR LF and fields at
// "|" and then undoes it: "\" becomes "\\", "|" becomes "\p", CR "\r", LF "\n"
// (README, the export's file layout).
QString valoreScarico(const QString& testo);

// One record: every field of row `r` of `righe` (fields first) in its text form made safe
// by valoreScarico, each followed by "|", then CR LF; Null as the empty text.
QByteArray recordScarico(const Variant& righe, int r);

// Writes every row of `righe` to `percorso` (replacing it); `avanzamento` gets the rows
// written so far. False when the file could not be written whole.
bool scriviFileScarico(const QString& percorso, const Variant& righe, const std::function<void(int fatte, int tutte)>& avanzamento);

// Tests make the writing of chosen files fail (answer true for such a path).
void impostaGuastoScrittura(std::function<bool(const QString& percorso)> guasto);

// Starts a command line (program and arguments) without waiting for it; tests replace it.
using AvvioProgramma = std::function<bool(const QString& riga)>;
bool avviaProgramma(const QString& riga);
void impostaAvvioProgramma(AvvioProgramma avvio);

} // namespace velmo::reports
