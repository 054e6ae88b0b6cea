#pragma once
// The deadline requests to the protocol server (codes 51 and 52): the server created
// just before the call and released right after, every failure told to the operator.

#include "platform/variant/variant.h"

#include <QString>

namespace velmo::deadlines {

namespace codice {
constexpr int16_t RegistraScadenza = 51; // OP_REGISTRA_SCADENZA
constexpr int16_t CancellaRinvio = 52;   // OP_CANCELLA_RINVIO
} // namespace codice

inline const QString MsgAttesaArchiviazione = QStringLiteral("ATTENDERE ... Registrazione Archiviazione in corso ...");
inline const QString MsgErroreArchiviazione = QStringLiteral("Server Ole, Errore in Archiviazione Protocollo ");

// True only for a reply whose status reads 0. Otherwise the operator has been told: a
// server that cannot be created (a critical box), an error of the call (its number and
// description) or a refusal (the server's message), the last two through MostraMessaggio.
bool chiamaScadenze(int16_t codice, Variant& richiesta);

} // namespace velmo::deadlines
