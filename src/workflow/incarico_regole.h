#pragma once
// The in-tray's rules without windows: the statement of the pending deliveries, the line
// made of each row, the delivery rows of a taking in charge and the detail of a delivery.

#include "core/records.h"
#include "platform/variant/variant.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmo::workflow {

// The in-tray of `o`: deliveries of assignments (movement 4) when `assegnati`, else of
// transmissions (movement 2), whose movement key falls within the days `inizio` and
// `fine` ("yyyymmdd", both included), highest registration numbers first, at most 2000.
// Fields: 0 type, 1 number, 2 registration date, 3 correspondent, 4 subject, 5 movement
// key, 6 sending department, 7 sending office, 8 delivery progressive, 9 kind of
// assignment, 10 privacy flag.
QString istruzioneInCarico(const core::DatiOperatore& o, bool assegnati, const QString& inizio, const QString& fine);

// The visibility condition of the in-tray: a delivery to a component only for the
// operator who is that component; one to a whole office at level 7 for the operator's
// office, at levels 8 and 9 for the offices of the operator's department.
QString condizioneInCarico(const core::DatiOperatore& o);

// "Trasmesso per Competenza", "Trasmesso per Copia Conoscenza" or "".
QString tipoTrasmissione(const Variant& tipoAssegnazione);

// The ten columns of the in-tray line of row `r` of a result (fields first): type,
// number, date, correspondent, subject or 41 asterisks, "dd/mm/yyyy  hh:nn:ss", movement
// key, "department - office", kind of transmission, progressive.
QStringList colonneArrivo(const Variant& righe, int r, const QString& abilPrivacy);

// A line of the in-tray as the taking in charge reads it.
struct LineaArrivo {
    bool spuntata = false;
    QString tipo;        // line text
    QString numero;      // column 1
    QString progressivo; // column 9
};

// The delivery rows of operation 16: one row per line plus one, eight columns; the rows
// of ticked lines filled (area, type, number, office, operator, trimmed notes,
// progressive, -), the others empty. A number ticked twice answers nullopt with the
// number in *doppione; nothing ticked answers an array with no filled row (*spuntate 0).
std::optional<Variant> righePresaInCarico(const std::vector<LineaArrivo>& linee, const core::DatiOperatore& o,
                                          const QString& note, QString* doppione, int* spuntate);

// The request of operation 16: area, department, year of `oggi`, rows, Empty.
Variant richiestaPresaInCarico(const core::DatiOperatore& o, const QDate& oggi, const Variant& righe);

// The correspondent, notes and deadline of the delivery `progressivo` (its movement).
QString istruzioneDettaglioConsegna(const QString& progressivo);

} // namespace velmo::workflow
