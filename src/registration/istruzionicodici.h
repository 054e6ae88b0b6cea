#pragma once
// The lookups of the document type, department, office and component, as the
// registration window and the recovery windows run them: a search by code, then by the
// beginning of the description (of the progressive number, for a component). What was
// typed is quoted. No window is needed.

#include <QString>

namespace velmo::registration {

struct IstruzioniCodice {
    QString perCodice;
    QString perDescrizione;
};

IstruzioniCodice istruzioniTipoDocumento(const QString& testo);
// `soloAperti`: closed departments and offices are left out (a new registration).
IstruzioniCodice istruzioniDipartimento(const QString& ente, const QString& testo, bool soloAperti);
IstruzioniCodice istruzioniUfficio(const QString& ente, const QString& dipartimento, const QString& testo,
                                   bool soloAperti);
IstruzioniCodice istruzioniComponente(const QString& ente, const QString& ufficio, const QString& testo);
} // namespace velmo::registration
