#pragma once
// The registration as the protocol server receives it (operation 10): the key filter,
// the record of Tab_Protocollo, the dossier rows of Tab_ProFascicoli and the request
// around them; and the reading of the server's reply. No window is needed: the form
// copies its controls into DatiRegistrazione.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace velmo::registration {

// Operation code of the protocol server that registers or rewrites a registration.
constexpr int16_t OP_REGISTRA_PROTOCOLLO = 10;
// Status of a registration the server refuses with a message for the operator.
constexpr int StatoRifiuto = 991;

// The form's fields as the save reads them (texts as shown; dates "dd/mm/yyyy").
struct DatiRegistrazione {
    bool nuova = true;       // InInserimento: "A" (new) or "R" (re-save)
    bool entrata = true;     // OptTipoProtocollo(0) selected
    QString numero;          // txtNumeroProtocollo
    QString dataRegistrazione, dataProtocollo, dataRicezione;
    QString codSedeRic, codUfficio, codTipoDoc, codiceMitDest, codOperatore;
    QString oggetto, annotazioni;
    QString descMitDest, descSedeRic, descUfficio;
    QString statoProto;      // caption of StatoProto
    QString text1, text2;    // sender's reference number and date
    int check1 = 0;          // privacy box: 0 unticked, 1 ticked, 2 greyed
    QString oraProtocollo, oraRicezione;
    QString ente;            // gOperatore.Ente
    QString operatore;       // gOperatore.Codice
    bool registroProtocollo = false; // the operator works in the registry's department
};

// "E" or "U".
inline QString tipoProtocollo(bool entrata)
{
    return entrata ? QStringLiteral("E") : QStringLiteral("U");
}

// "Tab_Ente='ente' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='numero'". The
// server parses the values out of it, it never runs it.
QString condizioneRegistrazione(const QString& ente, const QString& tipo, const QString& numero);

// A "dd/mm/yyyy" text as "mm/dd/yyyy"; Null when blank or not a date.
Variant dataMeseGiorno(const QString& testo);

// The record: 33 rows (0 to 32) by 2, name and value.
Variant campiProtocollo(const DatiRegistrazione& d, const QDate& oggi);

// The four codes of a classification line: the text of each column before its first " - ".
QStringList codiciClassifica(const QStringList& colonne);

// One dossier row: 11 rows (0 to 10) by 2; `colonne` the four texts of a classification
// line (title, category, class, dossier).
Variant rigaFascicolo(const QString& ente, const QString& tipo, const QString& numero,
                      const QStringList& colonne, const QString& operatore, const QDate& oggi);

// The request of operation 10 (0 to 6). `righe` the classification lines; for a new
// registration with lines, element 5 holds one dossier row per line and an empty last
// element; without lines it stays Empty; a re-save sends "".
Variant parametriRegistrazione(const DatiRegistrazione& d, const std::vector<QStringList>& righe,
                               const QDate& oggi);

// The reply as the save reads it.
struct EsitoRegistrazione {
    enum class Tipo {
        Riuscita,  // status 0
        Rifiuto,   // 991: `messaggio` is the server's text for the operator
        Errore,    // another status, in `stato`
        NonValida, // no array, no status, or a new registration without its number
    } tipo = Tipo::NonValida;
    QString stato;
    QString messaggio;
    QString numero;   // element 2 (new registration; a refusal of a register entry sent again: its number)
    Variant data;     // element 3 (the same registration's date)
};

EsitoRegistrazione leggiRisposta(const Variant& risposta, bool nuova);

} // namespace velmo::registration
