#pragma once
// The linking of administrative acts to a registration without windows: the act as the
// panel holds it, its key condition and field array for the table writer, the reads of
// the panel and the checks' messages. Every value reaches a statement as a quoted literal.

#include "platform/variant/variant.h"
#include "search/ricercaprot_regole.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmo::search {

namespace collegati {
inline const QString MsgTipo = QStringLiteral("IL Tipo di provvedimento deve essere valido e significativo");
inline const QString MsgNumero =
    QStringLiteral("IL Numero identificativo del provvedimento deve essere valido e significativo");
inline const QString MsgData = QStringLiteral("La DATA del provvedimento deve essere valida e significativa");
inline const QString MsgDataFutura =
    QStringLiteral("La DATA del provvedimento non può essere maggiore della data odierna");
inline const QString MsgDipartimento =
    QStringLiteral("Il codice identificativo del Dipartimento deve essere valido e significativo");
inline const QString MsgDipartimentoInesistente =
    QStringLiteral("Attenzione! Il codice Dipartimento inserito non esiste in archivio.");
inline const QString MsgUfficio = QStringLiteral("Il codice identificativo dell'Ufficio deve essere valido e significativo");
inline const QString MsgUfficioInesistente = QStringLiteral("Attenzione! Il codice Ufficio inserito non esiste in archivio.");
inline const QString MsgOggetto = QStringLiteral("L' Oggetto deve essere valido e significativo");
inline const QString MsgDuplicato = QStringLiteral("L'Atto è già collegato al protocollo in esame");
inline const QString MsgErroreRegistrazione = QStringLiteral("Attenzione ! Errore in registrazione atto collegato !");
inline const QString MsgErroreCancellazione = QStringLiteral("Attenzione ! Errore in cancellazione atto collegato !");
inline const QString MsgConfermaCancellazione = QStringLiteral("Confermi la cancellazione dell'atto collegato ?");
inline const QString MsgPrimaDipartimento = QStringLiteral("Selezionare prima il dipartimento e poi l'ufficio");
inline const QString StatoRegistrato = QStringLiteral("Registrazione Atto Collegato Conclusa CORRETTAMENTE");
inline const QString StatoNonRegistrato = QStringLiteral("Registrazione Atto Collegato NON Conclusa !");
inline const QString StatoCancellato = QStringLiteral("Cancellazione Atto Collegato Conclusa CORRETTAMENTE");
inline const QString StatoNonCancellato = QStringLiteral("Cancellazione Atto Collegato NON Conclusa !");
inline const QString Titolo = QStringLiteral("Provvedimenti collegati al protocollo N. ");
// The engine's number of a duplicate key.
constexpr int ChiaveDuplicata = 3022;
} // namespace collegati

// An act as the panel's fields hold it, with the registration it is linked to.
struct AttoCollegato {
    QString ente;
    QString tipo;   // "E" or "U"
    QString numero; // the registration's 11 characters
    QString tipoDocumento;
    QString numeroDocumento;
    QString data; // as typed, "dd/mm/yyyy"
    QString oggetto;
    QString ufficio;
    QString note;
    QString dipartimento;
};

// A date typed "dd/mm/yyyy", or nullopt.
std::optional<QDate> dataAtto(const QString& testo);

// The key condition of a save, a removal and the duplicate test: area, type and number of
// the registration, type and number of the act (trimmed) and its date; every text quoted
// with its quotes doubled, the date as #mm/dd/yyyy#. nullopt when the date is none.
std::optional<QString> condizioneAtto(const AttoCollegato& a);

// The field array of a save: the twelve columns in order, dates as "mm/dd/yyyy" text, and
// one spare empty row after them (the table writer leaves a rewrite's last row alone).
Variant campiAtto(const AttoCollegato& a, const QString& operatore, const QDate& oggi);

// The acts of a registration: type description, number, date, subject.
QString istruzioneAttiCollegati(const QString& ente, const QString& tipo, const QString& numero);
// One act found again by its type's description, its number and its date (as listed):
// type code, type description, number, date, subject, office, office description,
// notes, department, department name. Empty when the listed date is no date.
QString istruzioneAtto(const QString& ente, const QString& tipo, const QString& numero, const QString& descrizioneTipo,
                       const QString& numeroDocumento, const QString& dataDocumento);
// The checks' reads.
QString istruzioneNomeDipartimento(const QString& ente, const QString& dipartimento);
QString istruzioneNomeUfficio(const QString& ente, const QString& dipartimento, const QString& ufficio);
QString istruzioneDuplicato(const QString& condizione);

// What the checks found wrong, in order (empty when nothing): `dipartimentoEsiste` and
// `ufficioEsiste` answer the two reads (called only for non-empty codes), `duplicato`
// the duplicate test (called only for a new act with type, number and a valid date).
QStringList controlliAtto(const AttoCollegato& a, const QDate& oggi, bool nuovo,
                          const std::function<bool()>& dipartimentoEsiste, const std::function<bool()>& ufficioEsiste,
                          const std::function<bool()>& duplicato);

// The lookups of the act's code fields: act type (the code's beginning), office of a
// department, department; no level limits.
LettureCodice lettureTipoAtto(const QString& testo);
LettureCodice lettureUfficioAtto(const QString& testo, const QString& ente, const QString& dipartimento);
LettureCodice lettureDipartimentoAtto(const QString& testo, const QString& ente);

} // namespace velmo::search
