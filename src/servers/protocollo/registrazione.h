#pragma once
// What several operations need of one registration: its key, read from the key filter
// the client sends or from the elements of a request, and its stored state.

#include "servers/protocollo/archivio.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmo::servers::protocollo {

struct ChiaveProtocollo {
    QString ente;
    QString tipo;   // "E" or "U"
    QString numero; // 11 characters; "" before a number is assigned

    std::vector<Termine> termini() const;
    // "Tab_Ente = '...' AND Tab_TipoProtocollo = '...' AND Tab_NumeroProtocollo = '...'"
    // with the column names of `tabella`.
    QString condizione(Archivio& a, const QString& tabella) const;
};

// The key of "Tab_Ente='001' and Tab_TipoProtocollo='E' and Tab_NumeroProtocollo='...'":
// a conjunction of equalities of those three columns, in any order and case. Refuses
// (Rifiutata) anything else, an empty area, a type other than E or U, and, with
// `conNumero`, a number that is not four digits of a year and seven of a sequence.
ChiaveProtocollo leggiChiave(const QString& filtro, bool conNumero);

// The key of three request elements (area, type, number), with the same checks.
ChiaveProtocollo chiaveDa(const QString& ente, const QString& tipo, const QString& numero);

// True for eleven digits.
bool numeroValido(const QString& numero);

// State of a stored registration.
struct StatoProtocollo {
    QString stato;    // Tab_StatoProtocollo: "A" active, "C" cancelled
    QString stampato; // Tab_Stampato: "M" once exported to CD
    Variant intestatario;
};

// The stored registration; refuses (Rifutata) when it is not there.
StatoProtocollo leggiProtocollo(Archivio& a, const ChiaveProtocollo& chiave);

// Refuses a registration that is cancelled.
void richiediAttivo(const StatoProtocollo& s, const ChiaveProtocollo& chiave);

// The key of a new movement of the registration: `chiave` (the second it is made in, from
// the server's clock or as a window read it there) or, when the registration already has
// a movement with that key, the first free second after it. Movements made in one second
// so keep their rows and the order they were made in. The operation's transaction holds
// the write lock from its start: no other writer takes the key between this choice and
// the write.
QString movimentoLibero(Archivio& a, const ChiaveProtocollo& k, const QString& chiave);
// The same for a movement that comes after every other of the registration (a closing,
// keyed by the workstation's clock): never before the second after its latest movement.
QString movimentoInCoda(Archivio& a, const ChiaveProtocollo& k, const QString& chiave);

// The row "S" of Tab_ProtocolloDestinatari for the principal correspondent (a further
// recipient of that identifier moves there).
void scriviPrincipale(Archivio& a, const ChiaveProtocollo& k, long long intestatario, const QString& operatore);
// One Tab_ProFascicoli row per element of `righe` (field arrays; empty ones skipped, a
// dossier named twice written once); Empty or "" for none.
void scriviFascicoli(Archivio& a, const ChiaveProtocollo& k, const Variant& righe);
// Tab_Intestatario of a record when it is a whole number above 0.
std::optional<long long> intestatarioDi(const Campi& c);

// The general registration of the area that already transcribes an entry of an emergency
// or paper register: the same register key and the same entry number (the part of
// `temporaneo` before "|"; the date after it does not count), other than `esclusa`.
// nullopt when either is blank or no registration has them.
struct Trascrizione {
    QString numero;
    QString tipo;
    Variant data;
};
std::optional<Trascrizione> giaTrascritta(Archivio& a, const QString& ente, const QString& registro,
                                          const QString& temporaneo, const ChiaveProtocollo* esclusa = nullptr);
// The entry number of a Tab_ProtocolloTemporaneo: what comes before "|", trimmed.
QString voceTemporanea(const QString& temporaneo);
// The refusal (991) of a second transcription, with the registration's number in (2)
// and its protocol date in (3), so that the client can record the number it has.
Variant rifiutoTrascritta(const Trascrizione& t, const QString& registro, const QString& temporaneo);

// The request's element i, Empty when it has none.
Variant elemento(const Variant& params, int i);

} // namespace velmo::servers::protocollo
