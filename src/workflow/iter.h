#pragma once
// The shared vocabulary of the iter of a registration, without windows: the movement
// types, the movement key "yyyymmddhhnnss" and how it is shown, the closed-practice test,
// the visibility of the workflow lists by the operator's level and the privacy rule.
// Every workflow list builds its own statement from these pieces.

#include "core/records.h"
#include "platform/variant/variant.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velmo::workflow {

// Codes of Tab_TipoMovimento on which the lists depend.
namespace movimento {
constexpr int Trasmissione = 2;
constexpr int PresaInCarico = 3;
constexpr int Assegnazione = 4;
constexpr int PraticaEvasa = 5;
constexpr int Inoltro = 7;
} // namespace movimento

// Kinds of assignment of a recipient (Tab_Iter_Destinatari.Tab_TipoAssegnazione).
constexpr int AssegnazioneCompetenza = 1;
constexpr int AssegnazioneConoscenza = 2;

// True for the movements whose recipients every iter list shows under them (2, 4, 7).
bool conDestinatari(int tipoMovimento);

// The movement key of a moment: "yyyymmddhhnnss".
QString chiaveMovimento(const QDateTime& quando);
// The key rebuilt as "dd/mm/yyyy", `separatore`, "hh:nn:ss" from its characters; a short
// key keeps every separator.
QString dataMovimento(const QString& chiave, const QString& separatore = QStringLiteral(" "));
// The first and last key of a period of whole days given as "yyyymmdd": day + "000000"
// and day + "235959"; a period filter compares the keys as text, both bounds inclusive.
QString inizioGiorno(const QString& aaaammgg);
QString fineGiorno(const QString& aaaammgg);

// A date typed by the operator ("dd/mm/yyyy"), or nullopt when the text holds none.
std::optional<QDateTime> dataDigitata(const QString& testo);

// Closed practice: the iter of the area and number holds a movement 5, whatever the
// registration's type. The statement answers a row exactly then.
QString istruzionePraticaEvasa(const QString& ente, const QString& numero);

// How far a workflow list reaches for an operator's level: 6 what is tied to the operator,
// 7 the office, 8 the department, 9 the area. Other levels reach only the operator.
enum class Portata { Operatore, Ufficio, Dipartimento, Area };
Portata portata(int livello);

// The columns a list compares with the operator's values.
struct ColonneVisibilita {
    QString operatore;    // the movement's or the view's operator code
    QString ufficio;      // the office of the row
    QString dipartimento; // the department of the row
};

// The condition of a list by level, to be appended after its WHERE: "" at level 9;
// otherwise " AND (" column "='" value "'" [" OR " operator column "='" code "'"] ") ",
// the operator's rows added at levels 7 and 8 when `conOperatore`. Values are quoted.
QString condizioneLivello(const core::DatiOperatore& o, const ColonneVisibilita& colonne, bool conOperatore);

// Privacy. A registration is private unless its flag reads "N" (a missing flag counts as
// private); an operator sees private registrations only with the right "S".
bool riservato(const Variant& soggPrivacy);
bool vedeRiservati(const QString& abilPrivacy);
// The text to show: `testo`, or `asterischi` asterisks when the registration is private
// and the operator may not see it.
QString testoRiservato(const QString& testo, const Variant& soggPrivacy, const QString& abilPrivacy, int asterischi);
// True when a shown text is a mask (its first ten characters are asterisks): the window
// then treats the whole registration as private.
bool mascherato(const QString& testoMostrato);

} // namespace velmo::workflow
