#pragma once
// The one way the windows send a write operation to the protocol-management server: the
// pending-call notice set just before, the server created for the call and released right
// after it whatever the outcome, the reply's status read as a number. What to tell the
// operator of each outcome is the sender's: the texts differ from window to window.
//
//   const EsitoOperazione e = OperazioneProtocollo(11, richiesta, "OLE - Spedizione Documenti");
//   if (e.esito == EsitoOperazione::Riuscita) ...

#include "core/errore_corrente.h"
#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

struct EsitoOperazione {
    enum Esito {
        NonCreato, // the server could not be created (CreaOggettoOle has said why)
        Errore,    // the call raised an error: `errore`
        Rifiuto,   // the reply's status is missing or not 0
        Riuscita,  // status 0
    };
    Esito esito = NonCreato;
    ErroreCorrente errore;
    Variant risposta; // the whole reply (Rifiuto, Riuscita)
    Variant stato;    // reply element 0, Empty when the reply has none
    QString messaggio; // reply element 1, empty when the reply has none

    // Reply element `i` counted from the first, Empty when the reply is shorter.
    Variant elemento(int i) const;
};

// Sets the pending-call notice ("Attendere.Scrittura su remoto in corso" under
// `titoloAttesa`), creates gSrvProtocollo's object, calls Elabora(codice, richiesta) under
// the hourglass and releases the object. Success only for a status that reads as the
// number 0: a blank or non-numeric status is a refusal.
EsitoOperazione OperazioneProtocollo(int16_t codice, Variant& richiesta, const QString& titoloAttesa);

} // namespace velmo::core
