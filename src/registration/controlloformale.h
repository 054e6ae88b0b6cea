#pragma once
// The formal check of a registration before it is saved: the fields in a fixed order, the
// look-ups of every code in the reference tables, and for a new registration the warning
// about registrations of the last 30 days with a similar subject. No window is needed:
// the form copies its fields in, hands the reads and the Yes/No question over as
// functions, and shows the message and moves the focus as the answer says.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace velmo::registration {

struct CampiControllo {
    bool entrata = false;     // OptTipoProtocollo(0) selected
    bool uscita = false;      // OptTipoProtocollo(1) selected
    QString dataRicezione, oraRicezione, dataProtocollo, text2;
    QString codiceMitDest, codTipoDoc, oggetto, codSedeRic, codUfficio, codOperatore;
    bool inInserimento = false;
    QString ente;             // gOperatore.Ente
};

struct LettureControllo {
    // First row of a statement as an array, or anything else when nothing was read;
    // nothing (an empty variant) when the read failed and the clerk was told why.
    std::function<Variant(const QString&)> vettore;
    // All rows (fields first), or anything else when nothing was read.
    std::function<Variant(const QString&)> dati;
    // The similar-subject warning with Yes and No: true for Yes.
    std::function<bool(const QString&)> chiedi;
};

struct EsitoControllo {
    bool valido = false;
    int passo = 0;           // the failing step (1 to 18), 0 when every check passed
    QString messaggio;       // for a failing step 1 to 17; empty after a No to the warning
                             // or after a look-up whose read failed and told why
    QString fuoco;           // the control to focus, empty for step 1
    // Description labels the look-ups filled (control name, text); a look-up after the
    // failing step leaves its label as it was.
    std::map<QString, QString> etichette;
};

// A typed date: none when blank or not a date.
std::optional<QDate> dataDigitata(const QString& testo);
// "hh:nn" or "hh:nn:ss" within a day.
bool oraValida(const QString& testo);

EsitoControllo controllaRegistrazione(const CampiControllo& campi, const LettureControllo& letture,
                                      const QDate& oggi);

// The statements of the look-ups, as run (typed codes quoted).
QString istruzioneMittente(const QString& ente, const QString& codice);
QString istruzioneTipoDocumento(const QString& codice);
QString istruzioneDipartimento(const QString& ente, const QString& codice, bool inInserimento);
QString istruzioneUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio,
                          bool inInserimento);
QString istruzioneComponente(const QString& ente, const QString& ufficio, const QString& componente);
QString istruzioneOggettiSimili(const QString& ente, const QString& tipo, const QString& oggetto, const QDate& oggi);

} // namespace velmo::registration
