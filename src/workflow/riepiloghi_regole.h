#pragma once
// The iter search without windows: the registrations transmitted or assigned (movements 2
// and 4), by who sent them and who received them, within the operator's reach.

#include "core/records.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmo::workflow {

// The criteria as chosen; an empty code is "------" (no filter on that level).
struct FiltroRiepiloghi {
    int righe = 150;
    bool entrata = false;
    bool uscita = false;
    QString oggetto;
    QString mittDest;
    std::optional<QDate> dal;
    std::optional<QDate> al;
    QString dipartimentoDa, ufficioDa, operatoreDa;
    QString dipartimentoA, ufficioA, componenteA;
};

// The component number of the operator in the operator's office (first field).
QString istruzioneComponenteOperatore(const core::DatiOperatore& o);

// At most `righe` registrations, highest number first; fields 0 type, 1 number, 2 date,
// 3 subject, 4 correspondent, 5 privacy flag. `componente` the operator's component
// number (level 6 only; empty when the operator is no component, who then finds only
// his own transmissions and assignments).
QString istruzioneRiepiloghiIter(const core::DatiOperatore& o, const FiltroRiepiloghi& f, const QString& componente);

// The heading of the printed list; the item texts as the lists show them, empty for none.
QString intestazioneRiepiloghi(const QString& dal, const QString& al, const QString& dipDa, const QString& uffDa,
                               const QString& opeDa, const QString& dipA, const QString& uffA, const QString& compA);

} // namespace velmo::workflow
