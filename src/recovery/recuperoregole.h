#pragma once
// The rules of the registration under a past number that need no window: the number
// typed as year and sequence, the checks' statements, and the request of the protocol
// server's code 110 (key filter, field array, dossier rows, parameters).

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmo::recovery {

// A year of four digits and a sequence of one to seven digits, not zero; nothing else.
bool annoValido(const QString& anno);
bool sequenzaValida(const QString& sequenza);
// The 11-character number: the year and the sequence written with seven digits.
QString numeroRecupero(const QString& anno, const QString& sequenza);

// The checks' reads of the number (server dialect for the bounds), values quoted; the
// code fields are read with the registration window's statements.
QString istruzioneNumeroLibero(const QString& ente, const QString& numero);
QString istruzioneLimiteInferiore(const QString& ente, const QDate& data);
QString istruzioneLimiteSuperiore(const QString& ente, const QDate& data);

// The number lies within the day's range: above the highest number dated on an earlier
// day (none: no lower limit) and below the lowest dated from the day's start (none: the
// day is later than the whole register, and no number fits).
bool nelRange(const QString& numero, const QString& inferiore, const QString& superiore);

// What the window holds when it saves.
struct DatiRecupero {
    QString ente;
    QString operatore;
    QString tipo;           // "E" or "U"
    QString anno;
    QString sequenza;       // as typed
    QDate dataProtocollo;
    QString dataRicezione;  // text of the box
    QString oraRicezione;
    QString sede;
    QString ufficio;
    QString componente;     // text of the component box
    QString tipoDocumento;
    QString corrispondente; // digits
    QString oggetto;
    QString annotazioni;
    QString rifNumero;      // sender's own number
    QString rifData;        // sender's own date, text
    int privacy = 0;        // check box value
    // Sub-items 1 to 4 of each classification row ("code - description").
    std::vector<QStringList> classificazione;
    QDate oggi;
    QString dipartimentoOperatore;
    QString dipartimentoRegistro; // the registry's department of the installation
};

// The key filter: area, type and the sequence as typed.
QString condizioneRecupero(const DatiRecupero& d);
// The 33 x 2 field array of Tab_Protocollo.
Variant campiRecupero(const DatiRecupero& d);
// One 11 x 2 array per classification row, plus an empty last element; Empty when the
// list has no rows.
Variant righeClassificazioneRecupero(const DatiRecupero& d);
// The seven parameters of code 110.
Variant parametriRecupero(const DatiRecupero& d);

} // namespace velmo::recovery
