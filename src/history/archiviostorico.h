#pragma once
// The calls of the former bodies' archive server: its object is created just before a
// call (CreaOggettoOle, which tells the operator when it cannot) and released after it.

#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

namespace velmo::history {

// The former bodies' archive server: a fixed identifier, not a setting.
inline const QString ProgIdArchivioStorico = QStringLiteral("SvrVEL30Sto.FunzSto");
constexpr int16_t OpLeggiStorico = 4;  // OP_LEGGI_STORICO
constexpr int16_t OpLeggiBlob = 30002; // OP_LEGGI_BLOB

inline const QString TestoAttesaRemota = QStringLiteral("Attendere.lettura su remoto in corso");
inline const QString MsgLetturaOldEnte = QStringLiteral("Server Ole, Errore in lettura Dati old Ente ");

struct ChiamataArchivio {
    enum class Esito { NonCreato, Errore, Fatta };
    Esito esito = Esito::Fatta;
    Variant risposta;    // the reply, when the call was made
    int numero = 0;      // the error the call raised
    QString descrizione;
    // Element i of the reply; Empty when the reply is no array or too short.
    Variant elemento(int i) const;
};

// Elabora(codice, parametri) on `server` (created when empty, released afterwards
// whatever the outcome).
ChiamataArchivio chiamaArchivio(automation::ObjectPtr& server, int16_t codice, Variant& parametri);

// Field `campo` (from 0) of the first row of rows indexed (field, row); Empty when the
// rows are no two-dimensional array or lack it.
Variant campoPrimaRiga(const Variant& righe, int campo);
// Field `campo` of row `riga` (both from 0); Empty as above.
Variant campoRiga(const Variant& righe, int campo, int riga);

// The database set of the operator's former body: "PROTO" and the suffix in capitals.
QString nomeSetStorico();

} // namespace velmo::history
