#pragma once
// The correspondent record of the address book (Tab_Rubrica), shared by the address book
// window and the quick entry of a correspondent during a registration: its new
// identifier from the protocol server and the field array of a save.
//
//   Variant id = AggiornaProgrRubrica(objectName());   // 0 or Empty: no identifier
//   RecordRubrica r;  r.identificativo = ...;  r.denominazione = ...;
//   Update_Tabella(..., "Tab_Rubrica", "A", gCondizione, CampiRubrica(r), ...);

#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::core {

// Operation code of the protocol server that hands out a new address-book identifier.
constexpr int16_t OP_INCREMENTA_PROGRESSIVO = 1;

inline const QString MsgCreazioneOleTarven = QStringLiteral("Errore In Creazione OLE TARVEN");

// The messages of the checks of a correspondent, the same in every window that saves one.
namespace msgrubrica {
inline const QString TreCaratteri = QStringLiteral("ATTENZIONE !Digitare almeno 3 caratteri per limitare la ricerca ...");
inline const QString Denominazione = QStringLiteral("Inserire la Denominazione del Mittente/Destinatario !");
inline const QString Indirizzo = QStringLiteral("Inserire l'indirizzo di residenza del Mittente/Destinatario !");
inline const QString Comune = QStringLiteral(
    "Inserire correttamente il codice ISTAT del  comune di residenza del Mittente/Destinatario !");
inline const QString Istat = QStringLiteral("Inserire un codice ISTAT corretto.");
inline const QString Duplicato = QStringLiteral("Il nominativo inserito esiste già in rubrica. Vuoi registrarlo comunque?");
inline const QString CodiceInterno = QStringLiteral("Inserire il Codice Interno assegnato dal Dipartimento di Prevenzione");
inline const QString Sottocodice =
    QStringLiteral("Inserire un valore corretto per il Sottocodice Interno assegnato dal Dipartimento di Prevenzione");
inline const QString Progressivo = QStringLiteral("ATTENZIONE! Errore in Acquisizione Nuovo Progressivo Rubrica !");
inline const QString StatoRegistrazione = QStringLiteral("REGISTRAZIONE ANAGRAFICHE MITTENTI/DESTINATARI");
} // namespace msgrubrica

// A new identifier of the operator's area (code 1 with "1" and the area). Answers the
// number, 0 when the server was not created ("Errore In Creazione OLE TARVEN") or
// answered a non-zero status, Empty when the call raised an error (told through
// MostraMessaggio). The server object is released on every path. `modulo` names the
// caller in the trace.
Variant AggiornaProgrRubrica(const QString& modulo);

// What a save writes into Tab_Rubrica.
struct RecordRubrica {
    int32_t identificativo = 0;
    QString ente;
    QString denominazione;
    QString domicilio;
    QString numeroCivico; // as typed: stored trimmed and followed by one blank
    QString comune;
    QString telefono;
    QString fax;
    QString posta;
    QString annotazioni;
    Variant cessazione = Variant::null(); // Null or a Date
    QString velmo = QStringLiteral("S");
    QString tipo;         // empty: the default type "001"
    QString codInterno;
    QString sCodInterno;
    QString codOper;
    Variant datOper;      // a Date
    int attivo = 1;
};

// The eighteen rows of the record in their fixed order (name, value), plus a nameless
// spare row: an add skips it, and a rewrite, which writes every row but the last, still
// writes all eighteen, the active flag included.
Variant CampiRubrica(const RecordRubrica& r);

} // namespace velmo::core
