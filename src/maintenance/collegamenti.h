#pragma once
// The rules of the links between registrations that need no window: the statement of
// the link window's candidate search and the two rows of a link.
//
// A link between A and B is the pair of rows (A, B) and (B, A) of Tab_ProtocolliCollegati;
// readers find the links of a registration by its first pair of columns only, so a link
// is whole only when both rows exist.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

namespace velmo::maintenance {

// One date criterion: a date and its comparison ("=", ">", "<", ">=", "<="). No date,
// no criterion.
struct CriterioData {
    QDate data;
    QString confronto;
};

// What the link window's panel holds when a search starts.
struct CriteriCandidati {
    QString area;       // the operator's area
    QString principale; // number of the registration being linked
    QString anno;       // year box, as typed
    QString sequenza;   // sequence box, as typed
    CriterioData dataProtocollo;
    CriterioData dataRegistrazione;
    CriterioData dataRicezione;
    double corrispondente = 0; // numeric value of the correspondent box; 0 is none
    QString tipoDocumento;
    QString oggetto;
    QString dipartimento;
    QString ufficio;
};

// Who searches: what decides which registrations an operator may see.
struct VisibilitaCandidati {
    QString codiceASL;  // installation code
    QString codiceProt; // office of the protocol registry
    int livello = 0;
    QString dipartimento;
    QString ufficio;
    // The operator's enabled (department, office) pairs, fields first; not an array when none.
    Variant dipUffAbilitati;
};

struct IstruzioneCandidati {
    QString testo;
    // A year or sequence was typed but the two do not make a number: the search runs
    // without the number criterion.
    bool numeroErrato = false;
};

// The candidate search: at most 500 registrations of the area, not cancelled, neither the
// principal nor one already linked from it, highest number first. A valid number is the
// only criterion; otherwise every filled criterion is added. Typed texts are quoted.
IstruzioneCandidati istruzioneCandidati(const CriteriCandidati& criteri, const VisibilitaCandidati& chi);

// The field array (CampiTabella) of one row of a link, owned by (tipo, numero).
Variant rigaCollegamento(const QString& area, const QString& tipo, const QString& numero, const QString& tipoC,
                         const QString& numeroC);

// The two mirror rows of a link in the form of a delete-and-insert write without keys:
// (0) Empty, (1) the two field arrays. Written by one call of the table writer, they land
// together or not at all.
Variant righeCollegamento(const QString& area, const QString& tipo, const QString& numero, const QString& tipoC,
                          const QString& numeroC);

} // namespace velmo::maintenance
