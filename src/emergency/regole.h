#pragma once
// The rules of the emergency registers and sessions that need no window: the statements
// of their lists, lookups and in-use tests, their key filters, the field arrays and the
// requests of the protocol server (codes 500 and 501), the check of a session. What the
// operator typed reaches a statement only as a quoted literal or a parsed number.

#include "platform/variant/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velmo::emergency {

constexpr int16_t OP_REGISTRA_REGISTRO_EME = 500;
constexpr int16_t OP_REGISTRA_SESSIONE_EME = 501;

// The numeric value of a box as a statement writes it ("" and letters give 0).
QString numeroTesto(const QString& testo);
// Row i of a field array: the column name and its value.
void rigaCampo(Variant& campi, int i, const char* nome, const Variant& valore);
// A typed character in capitals when it is a letter; any other key unchanged.
int maiuscola(int carattere);
// A typed date as a date value without time; Null when the text is no date.
Variant dataDigitata(const QString& testo);
// "mm/dd/yyyy" of a typed date, "hh:nn" of a typed time; "" when it is none.
QString dataStatement(const QString& testo);
QString oraStatement(const QString& testo);
// True when the text is a time or a date and time.
bool oraValida(const QString& testo);

// ---------------------------------------------------------------- registers

struct ChiaveRegistro {
    QString ente, anno, tipo, id, numero; // numero: the text of the number box
};

// The registers of an area: both types, or only "C" or "T"; a year ("" for every year)
// and a fragment of the identifier ("" for any).
QString istruzioneElencoRegistri(const QString& ente, const QString& anno, const QString& codice,
                                 bool cartacei, bool telematici);
// The electronic registers of an area, for the sessions window.
QString istruzioneRegistriTelematici(const QString& ente, const QString& anno, const QString& codice);
// One register by its identification text ("2025/T/PC01") and number.
QString istruzioneRegistro(const QString& ente, const QString& identificativo, const QString& progressivo);
// The workstation of a code in the area; the electronic register 1 of a workstation and year.
QString istruzionePostazione(const QString& ente, const QString& codice);
QString istruzioneRegistroEsistente(const ChiaveRegistro& k);
// The workstations whose code begins with a fragment, for the pick list.
QString istruzionePostazioni(const QString& ente, const QString& inizio);
// In-use tests of a register: its sessions, the registrations transcribed from it.
QString istruzioneSessioniRegistro(const ChiaveRegistro& k);
QString istruzioneProtocolliRegistro(const ChiaveRegistro& k);
// Key filter of a register as the save and the delete write it.
QString condizioneRegistro(const ChiaveRegistro& k);

struct DatiRegistro {
    ChiaveRegistro chiave;
    QString note, data, ora, operatore;
    QDateTime oggi;
};
// The 11-row field array of Tab_AnaRegistriEme.
Variant campiRegistro(const DatiRegistro& d);

// ---------------------------------------------------------------- sessions

struct ChiaveSessione {
    QString ente, anno, tipo, id, numeroRegistro, progr;
};

QString istruzioneElencoSessioni(const ChiaveSessione& k);
QString istruzioneSessione(const ChiaveSessione& k);
// The registrations of the general register transcribed from the session.
QString istruzioneProtocolliSessione(const ChiaveSessione& k);
QString condizioneSessione(const ChiaveSessione& k);
QString istruzioneMotivoCodice(const QString& codice);
QString istruzioneMotivoDescrizione(const QString& inizio);

struct DatiSessione {
    ChiaveSessione chiave;
    QString dataApertura, oraApertura, motivo, note, dataChiusura, oraChiusura, allineato, iniziale, finale,
        operatore;
    QDateTime oggi;
};
// The 17-row field array of Tab_SessioniEmergenza.
Variant campiSessione(const DatiSessione& d);

// The check of a session before its save: every error found, each followed by a line
// break, in the order of the checks; "" when there is none. An empty alignment becomes
// "NO" in *allineato.
QString controlloSessione(const QString& dataApertura, const QString& oraApertura, const QString& motivo,
                          const QString& descrizioneMotivo, const QString& dataChiusura,
                          const QString& oraChiusura, QString* allineato);

// ---------------------------------------------------------------- requests

// The seven elements of a request of code 500 or 501.
Variant parametriEmergenza(bool nuovo, const QString& condizione, const Variant& campi, const QString& operatore,
                           const QDateTime& oggi);

// Creates the protocol server, sends the request and releases the server. The number of
// reply element 2 when the server answered status 0; nullopt after every failure, each
// told to the operator: the server not created, an error raised by the call
// (`erroreChiamata` with its number and description through MostraMessaggio), a status
// not 0 (reply element 1 in a box).
std::optional<QString> InviaEmergenza(int16_t codice, const Variant& parametri, const QString& titoloAttesa,
                                      const QString& erroreChiamata);

// The answer of an in-use read: rows found, none, or the read failed.
enum class Uso { Usato, Libero, Ignoto };
Uso esitoUso(const Variant& righe);

} // namespace velmo::emergency
