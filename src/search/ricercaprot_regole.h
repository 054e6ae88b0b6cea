#pragma once
// The reads of the act-linking search without windows: the search statement with its
// visibility rule, the result row as the list shows it, and the statements of the five
// code fields. FrmRicercaProt copies its controls into these.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velmo::search {

// What the list shows in place of the subject of a private registration.
inline const QString AsterischiAtti = QString(39, QLatin1Char('*'));
// The detail's masks: correspondent, subject.
inline const QString AsterischiAttiMittente = QString(42, QLatin1Char('*'));
inline const QString AsterischiAttiOggetto = QString(66, QLatin1Char('*'));

// The criteria of the act-linking search as typed; dates already read as dates.
struct CriteriAtti {
    bool entrata = true;                    // OptTipoProtocollo(0)
    std::optional<QDate> dataProtocollo;    // DataProtocollo
    QString confrontoProtocollo;            // cmbOperatori(1)
    std::optional<QDate> dataRicezione;     // DataRicezione
    QString confrontoRicezione;             // cmbOperatori(0)
    QString corrispondente;                 // CodiceMitDest
    QString tipoDocumento;                  // CodTipoDoc
    QString componente;                     // CodOperatore
    QString oggetto;                        // Oggetto
    QString dipartimento;                   // CodSedeRic
    QString ufficio;                        // CodUfficio
};

struct OperatoreAtti {
    QString ente;
    QString codice;
    QString dipartimento;
    QString ufficio;
    int livello = 0;
};

// The search: at most 500 rows, newest number first. Fields: 0 type, 1 number,
// 2 protocol date, 3 receipt date, 4 subject, 5 a blank, 6 state, 7 the number of a linked
// act (Null without), 8 privacy flag.
QString istruzioneRicercaAtti(const CriteriAtti& c, const OperatoreAtti& chi);

// One result row as the list shows it.
struct VoceAtti {
    QString tipo, numero, dataProtocollo, dataRicezione, oggetto, atti;
    bool cancellato = false;
};
VoceAtti voceAtti(const Variant& righe, int riga, const QString& abilPrivacy);

// The number a typed text begins with (leading blanks skipped), 0 when it begins with no
// digit.
qint64 numeroIniziale(const QString& testo);

// The two reads of a code field: by code, and by the beginning of the description.
struct LettureCodice {
    QString perCodice;
    QString perDescrizione;
};
// Members: 1 correspondent, 2 document type, 3 department, 4 office (of `dipartimento`),
// 5 office component (of `ufficio`).
LettureCodice lettureCorrispondente(const QString& testo, const OperatoreAtti& chi);
LettureCodice lettureTipoDocumento(const QString& testo);
LettureCodice lettureDipartimento(const QString& testo, const OperatoreAtti& chi);
LettureCodice lettureUfficio(const QString& testo, const QString& dipartimento, const OperatoreAtti& chi);
LettureCodice lettureComponente(const QString& testo, const QString& ufficio, const OperatoreAtti& chi);

// The registration shown in the detail, every column of Tab_Protocollo.
QString istruzioneProtocolloAtti(const QString& ente, const QString& tipo, const QString& numero);

} // namespace velmo::search
