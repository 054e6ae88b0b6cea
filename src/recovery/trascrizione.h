#pragma once
// The transcription of an entry of a paper emergency register into the general register,
// without windows: the key of the paper entry the registration keeps, the statements of
// the check's look-ups, the check itself in its fixed order, and the request of
// operation 10. The form copies its controls in and hands the reads and the Yes/No
// question over as functions.

#include "platform/variant/variant.h"
#include "registration/recordprotocollo.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace velmo::recovery {

// The number a typed text begins with, as a statement writes it ("07x" gives "7", no
// digits "0").
QString numeroDi(const QString& testo);

// Register key: year, "C", identifier as typed, progressive as three digits
// ("2023CMNOP007").
QString chiaveRegistroCartaceo(const QString& anno, const QString& idReg, const QString& numReg);
// The emergency number as seven digits ("0000045").
QString numeroEmergenza(const QString& numero);
// Emergency number and date of the entry ("0000045|03/05/2023").
QString protocolloTemporaneo(const QString& numero, const QString& data);

// A: the paper register of the area.
QString istruzioneRegistroCartaceo(const QString& ente, const QString& anno, const QString& idReg,
                                   const QString& numReg);
// B: a registration of the area already made from the same paper entry, whatever
// emergency date it carries; `escludi` (a re-save) leaves out the registration itself.
QString istruzioneGiaTrascritto(const QString& ente, const QString& chiave, const QString& numero,
                                const QString& escludi = {});
// H: the first incoming registration of the area with the same subject.
QString istruzioneStessoOggetto(const QString& ente, const QString& oggetto);

struct CampiTrascrizione {
    bool entrata = false; // OptTipoProtocollo(0) selected
    bool uscita = false;  // OptTipoProtocollo(1) selected
    QString anno, idReg, numReg, nProtoEme, dProtoEme;
    QString dataRicezione, oraRicezione, dataProtocollo, text2;
    QString codiceMitDest, codTipoDoc, oggetto, codSedeRic, codUfficio, codOperatore;
    bool nuova = false; // new-entry mode
    QString numero;     // txtNumeroProtocollo (a re-save's own number)
    QString ente;       // gOperatore.Ente
};

struct LettureTrascrizione {
    // First row of a statement as an array, anything else when nothing was read.
    std::function<Variant(const QString&)> vettore;
    // Every row (an array), "§§§" when none, anything else when the read failed.
    std::function<Variant(const QString&)> dati;
    // The same-subject question, Yes and No: true for Yes.
    std::function<bool(const QString&)> chiedi;
};

struct EsitoTrascrizione {
    bool valido = false;
    int passo = 0;     // the failing check (1 to 28), 0 when all passed
    QString messaggio; // empty after a No to the question
    QString fuoco;     // the control to focus, empty for check 1
    // Description labels the look-ups rewrote (control name, text).
    std::map<QString, QString> etichette;
};

// The message when the duplicate look-up could not be read: the save stops.
inline const QString MsgVerificaNonRiuscita = QStringLiteral(
    "Impossibile verificare se il protocollo specificato è già stato inserito in archivio. Riprovare.");

EsitoTrascrizione controllaTrascrizione(const CampiTrascrizione& c, const LettureTrascrizione& letture);

// The paper entry of a transcription.
struct EntrataCartacea {
    QString anno, idReg, numReg, nProtoEme, dProtoEme;
};

// The request of operation 10: the registration's own (key filter, 33-row record, dossier
// rows, "SI"/"NO") with the paper entry's key in rows 16 and 17 and state "A".
Variant parametriTrascrizione(const registration::DatiRegistrazione& d, const EntrataCartacea& e,
                              const std::vector<QStringList>& righe, const QDate& oggi);

} // namespace velmo::recovery
