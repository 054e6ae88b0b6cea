#pragma once
// Operation 303 of the protocol-management server as the dossier editor and the quick
// dossier send it: a new dossier ("A"), whose code the server gives, or the rewrite of a
// stored one ("R").

#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>

namespace velmo::classification {

constexpr int16_t OP_REGISTRA_FASCICOLO = 303;

// Creates the server, sends the request and releases the server. True when the server
// answered status 0; then a new dossier's code (reply element 2) is in *codice. Every
// failure has been told to the operator: the server not created ("Errore In Creazione
// OLE e/o linea non disponibile!"), an error raised by the call, a status not 0, and a
// new dossier answered without its code.
bool InviaFascicolo(const Variant& parametri, QString* codice);

} // namespace velmo::classification
