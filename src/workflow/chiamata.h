#pragma once
// The write calls of the workflow windows to the protocol server: the server created just
// before the call and released right after, every failure told to the operator.

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::workflow {

inline const QString MsgCreazioneOle = QStringLiteral("Errore In Creazione OLE");

// Sends `codice` with `richiesta` after setting the pending-call notice titled
// `titoloAttesa`. True only for a reply whose status reads 0 as a number. Otherwise the
// operator has been told, in order: a server that cannot be created ("Errore In Creazione
// OLE"), an error of the call (`erroreChiamata`, its number, a blank and its description,
// through MostraMessaggio) or a refusal (the server's message, "  (Err.Num=", the status,
// ")", through MostraMessaggio); and then `fallimento`.
bool chiamaProtocollo(int16_t codice, Variant& richiesta, const QString& titoloAttesa, const QString& erroreChiamata,
                      const QString& fallimento);

} // namespace velmo::workflow
