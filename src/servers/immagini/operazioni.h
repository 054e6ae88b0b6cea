#pragma once
// The operations of the image server, one function per code, each run inside the one
// transaction the server opens for a call. Layouts in serverimmagini.h.

#include "servers/protocollo/archivio.h"

namespace velmo::servers::immagini {

namespace codice {
constexpr int RegistraImmagine = 301; // OP_REGISTRA_IMMAGINE
constexpr int RegistraAllegato = 17;  // OP_REGISTRA_ALLEGATO
constexpr int LeggiBlob = 30002;      // OP_LEGGI_BLOB
} // namespace codice

using protocollo::Archivio;

Variant RegistraImmagine(Archivio& a, jet::Database& db, const Variant& params);
Variant RegistraAllegato(Archivio& a, jet::Database& db, const Variant& params);
Variant LeggiBlob(Archivio& a, jet::Database& db, const Variant& params);

} // namespace velmo::servers::immagini
