#pragma once
// The operations of the protocol server, one function per code. Each runs inside the one
// transaction the server opens for a call (Archivio::inTransazione): it reads, checks,
// writes, and answers the reply array (0 to 3: status, message, data); a refusal is
// thrown as Rifiuto and undoes every row the operation wrote. Request and reply layouts
// are listed in serverprotocollo.h.

#include "servers/protocollo/archivio.h"

#include <QDateTime>

namespace velmo::servers::protocollo {

namespace codice {
constexpr int RegistraScaricoCD = 9;         // OP_REGISTRA_SCARICO_CD
constexpr int IncrementaProgressivo = 1;     // OP_INCREMENTA_PROGRESSIVO
constexpr int RegistraProtocollo = 10;       // OP_REGISTRA_PROTOCOLLO
constexpr int RegistraProtocolloNumero = 110; // OP_REGISTRA_PROTOCOLLO_NUMERO
constexpr int TrasmettiDocumento = 11;       // OP_TRASMETTI_DOCUMENTO
constexpr int RegistraGruppoRubrica = 12;    // OP_REGISTRA_GRUPPO_RUBRICA
constexpr int CancellaGruppoRubrica = 13;    // OP_CANCELLA_GRUPPO_RUBRICA
constexpr int RegistraAltriDestinatari = 14; // OP_REGISTRA_ALTRI_DESTINATARI
constexpr int CancellaProtocollo = 15;       // OP_CANCELLA_PROTOCOLLO
constexpr int PrendiInCarico = 16;           // OP_PRENDI_IN_CARICO
constexpr int AssegnaDocumento = 21;         // OP_ASSEGNA_DOCUMENTO
constexpr int RegistraGruppoUffici = 22;     // OP_REGISTRA_GRUPPO_UFFICI
constexpr int RiprendiInCarico = 50;         // OP_RIPRENDI_IN_CARICO
constexpr int RegistraScadenza = 51;         // OP_REGISTRA_SCADENZA
constexpr int CancellaRinvio = 52;           // OP_CANCELLA_RINVIO
constexpr int SalvaInIter = 53;              // OP_SALVA_IN_ITER
constexpr int RegistraFascicolo = 303;       // OP_REGISTRA_FASCICOLO
constexpr int ArchiviaPratica = 304;         // OP_ARCHIVIA_PRATICA
constexpr int RegistraRegistroEme = 500;     // OP_REGISTRA_REGISTRO_EME
constexpr int RegistraSessioneEme = 501;     // OP_REGISTRA_SESSIONE_EME
constexpr int LeggiRegistro = 503;           // OP_LEGGI_REGISTRO
constexpr int LeggiRegistroMensile = 502;    // OP_LEGGI_REGISTRO_MENSILE
} // namespace codice

using Operazione = Variant (*)(Archivio& a, const Variant& params);

// The operation of a code, or nullptr for a code the server does not answer.
Operazione operazione(int codice);

Variant IncrementaProgressivo(Archivio& a, const Variant& params);
Variant RegistraProtocollo(Archivio& a, const Variant& params);
Variant RegistraProtocolloNumero(Archivio& a, const Variant& params);
Variant TrasmettiDocumento(Archivio& a, const Variant& params);
Variant RegistraGruppoRubrica(Archivio& a, const Variant& params);
Variant CancellaGruppoRubrica(Archivio& a, const Variant& params);
Variant RegistraAltriDestinatari(Archivio& a, const Variant& params);
Variant CancellaProtocollo(Archivio& a, const Variant& params);
Variant PrendiInCarico(Archivio& a, const Variant& params);
Variant AssegnaDocumento(Archivio& a, const Variant& params);
Variant RegistraGruppoUffici(Archivio& a, const Variant& params);
Variant RiprendiInCarico(Archivio& a, const Variant& params);
Variant RegistraScadenza(Archivio& a, const Variant& params);
Variant CancellaRinvio(Archivio& a, const Variant& params);
Variant SalvaInIter(Archivio& a, const Variant& params);
Variant RegistraFascicolo(Archivio& a, const Variant& params);
Variant ArchiviaPratica(Archivio& a, const Variant& params);
Variant RegistraRegistroEme(Archivio& a, const Variant& params);
Variant RegistraSessioneEme(Archivio& a, const Variant& params);
Variant LeggiRegistro(Archivio& a, const Variant& params);
Variant RegistraScaricoCD(Archivio& a, const Variant& params);
Variant LeggiRegistroMensile(Archivio& a, const Variant& params);

// Shared by the operations.

// The server's clock (the one clock of the program) and the date part of it.
QDateTime adesso();
// A movement key "yyyymmddhhnnss".
QString chiaveMovimento(const QDateTime& quando);
// True for fourteen digits.
bool chiaveMovimentoValida(const QString& chiave);
// The whole number a text holds (blanks around it allowed), or nullopt.
std::optional<long long> intero(const Variant& v);

} // namespace velmo::servers::protocollo
