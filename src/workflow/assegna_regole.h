#pragma once
// The assignment window's rules without windows: its statements, the request of
// operation 21 and the recipients kept for the next recall.

#include "core/records.h"
#include "platform/variant/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace velmo::workflow {

// The recipients of the last assignment saved since the program started: lines of ten
// columns (text, sub-items 1 to 6, "S", sub-items 8 and 9), one empty line at the end;
// Empty until the first assignment of the run.
extern Variant gUltimaAssegnazione;

// The assignment already recorded for a registration (movement 4), without the lines of
// the registration's own department and office. Fields: 0 movement key, 1 department
// code, 2 its name, 3 office code, 4 its name, 5 component number, 6 its name, 7 notes,
// 8 completion date, 9 kind of assignment, 10 effective date.
QString istruzioneAssegnazione(const QString& ente, const QString& tipo, const QString& numero,
                               const QString& dipProtocollo, const QString& uffProtocollo);
// The deliveries of that movement still pending: office, component.
QString istruzioneConsegneAssegnazione(const QString& ente, const QString& numero, const QString& chiave);
// A row when the practice's deadline was postponed.
QString istruzioneRinvio(const QString& ente, const QString& numero);
// The open departments of the area by name; the open offices of a department; the
// components of an office that take assignments and are not past their end.
QString istruzioneDipartimenti(const QString& ente);
QString istruzioneUffici(const QString& ente, const QString& dipartimento);
QString istruzioneComponenti(const QString& ente, const QString& dipartimento, const QString& ufficio);
// The groups of offices of a department, and the members of one.
QString istruzioneGruppi(const QString& ente, const QString& dipartimento);
QString istruzioneMembriGruppo(const QString& ente, const QString& dipartimento, const QString& gruppo);

// The data server's clock: "SELECT getdate() " for an identifier ending in BRISANT (any
// case), else "SELECT NOW() ".
QString istruzioneOrologio(const QString& progIdGenerale);

// Code and name of a list item "code - name" (the name at most 255 characters).
QString codiceVoce(const QString& voce);
QString nomeVoce(const QString& voce);

// A recipient line of the assignment list: sub-items 1 to 10 (index 0 unused).
using LineaDestinatario = std::array<QString, 11>;

// The request of operation 21 (eleven elements): the recipients matrix has one line per
// list line and one empty line, columns "I", office, component, removable, kind, date
// (the recorded effective date as text, else `oggi` as a date).
Variant richiestaAssegnazione(const core::DatiOperatore& o, const QString& tipo, const QString& numero,
                              const QString& chiave, const QString& note, const std::vector<LineaDestinatario>& linee,
                              const QString& scadenza, const QString& codiceDipProtocollo, const QDate& oggi);

// The recipients kept for the next recall: (text, sub-items 1 to 6, "S", 8, 9).
Variant ultimaAssegnazione(const std::vector<LineaDestinatario>& linee);

} // namespace velmo::workflow
