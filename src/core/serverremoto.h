#pragma once
// Handles of the automation servers the client calls, created on demand by program
// identifier and released after every call, so the next call creates the server anew.
//
//   if (!CreaOggettoOle(gSrvGenerale.ProgID, gSrvGenerale.Oggetto)) return false;
//   Variant risposta = gSrvGenerale.Oggetto->Elabora(Variant::integer(110), parametri);
//   gSrvGenerale.Oggetto.reset();

#include "platform/automation/object.h"
#include "platform/variant/variant.h"

#include <QString>

#include <optional>

namespace velmo::core {

struct ServerRemoto {
    automation::ObjectPtr Oggetto; // the server object, or null while not created
    QString ProgID;                // program identifier from the settings file
};

extern ServerRemoto gSrvGenerale;   // generic data server ("VANTORO")
extern ServerRemoto gSrvProtocollo; // protocol-management server ("TARVEN")
extern ServerRemoto gSrvImmagini;   // image and attachment server ("PELDRA")
extern ServerRemoto gSrvPosta;      // e-mail server ("FENVOL")
extern ServerRemoto gSrvStorico;    // history server ("CRONARO")

// Operation codes of the generic data server called by the core services.
namespace op {
constexpr int16_t CercaChiaveUnica = 100;       // OP_CERCA_CHIAVE_UNICA
constexpr int16_t CaricaGrigliaDaQuery = 101;   // OP_CARICA_GRIGLIA_DA_QUERY
constexpr int16_t CaricaDati = 110;             // OP_CARICA_DATI
constexpr int16_t UpdateTabella = 120;          // OP_UPDATE_TABELLA
} // namespace op

// True when `oggetto` is ready to be called: an existing object is reused as it is;
// otherwise it is created from the identifier and its property "errore" must read 0.
// On failure the reason is shown and kept through MostraMessaggio, `oggetto` is null
// and nothing is raised.
bool CreaOggettoOle(const QString& progId, automation::ObjectPtr& oggetto);

// The application's notice while a remote call waits for its server, set by each sender
// just before its call and kept until the next sender sets its own.
inline const QString TestoScritturaRemota = QStringLiteral("Attendere.Scrittura su remoto in corso");
void ImpostaAvvisoAttesa(const QString& titolo, const QString& testo = TestoScritturaRemota);

// Words of the messages of a failed remote call (the set queries say "OLE"/"Ole").
struct TestiChiamata {
    QString creazione = QStringLiteral("Errore In Creazione "); // box when creation fails
    QString server = QStringLiteral("Server ");                 // start of the other messages
    bool boxPerErroreUno = true; // show the box also for error number 1
};

// The remote call as the core services make it: creates the server when needed, calls
// Elabora(codice, parametri) and releases `oggetto` whatever the outcome. On failure
// the operator is told and nullopt is answered:
// - creation: a box with creazione + progId, then MostraMessaggio with server + progId +
//   ", Errore in Creazione"; *numero = 0;
// - an error raised by the call: server + progId + ", Errore :" + its number through
//   MostraMessaggio and a box; *numero = that number (never 0).
std::optional<Variant> ChiamaServer(const QString& progId, automation::ObjectPtr& oggetto, int16_t codice,
                                    Variant& parametri, const TestiChiamata& testi = {}, int* numero = nullptr);

// True when a status of a reply or result array means success: 0, the text "0" or Empty.
bool statoRiuscito(const Variant& stato);

} // namespace velmo::core
