#pragma once
// The classification scheme of an area (titles, categories, classes, dossiers) as the
// forms of this folder read and write it: the texts in which codes travel, the statements
// of the three level editors, their field arrays and key filters, the deactivation
// cascade and the request that registers a dossier. No window is needed.
//
// Every code and description that reaches a statement is quoted with `apici`, so a quote
// typed into a box stays inside its literal.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace velmo::classification {

// ---------------------------------------------------------------- codes and texts

// Letters typed into the code and description boxes of the scheme: a to z become A to Z,
// every other character (accented letters, digits, control keys) passes unchanged.
int maiuscolaDigitata(int carattere);

// A dossier code shown with five digits: "00000" and the number, cut to the last five
// (12 -> "00012", 123456 -> "23456").
QString codiceFascicoloCinque(const Variant& codice);
// A dossier of a pick list: the five-digit code, " - ", the description.
QString voceFascicolo(const Variant& codice, const QString& descrizione);
// The dossier code of a pick-list entry, as a plain number text ("00012 - X" -> "12").
QString codiceDaVoce(const QString& voce);
// The description of a pick-list entry: from its ninth character.
QString descrizioneDaVoce(const QString& voce);
// The dossier code of a pick-list entry whose whole code was kept beside it (0 when
// none): that code when the entry shows it, otherwise the entry's own five digits. A
// code of more than five digits shows cut, and the cut number may name another dossier.
QString codiceDaVoce(const QString& voce, int codiceIntero);

// A whole number as the client writes it into a filter or a code text: no leading zeros,
// no decimals ("00012" -> "12"); Val of the text, so "" gives "0".
QString numeroSemplice(const QString& testo);

// ---------------------------------------------------------------- level editors

enum class Livello { Titolo = 1, Categoria = 2, Classe = 3 };

// The parents a category or class is opened for (empty for titles).
struct Genitori {
    QString titolo;
    QString categoria;
};

// The list of a level: code, description, Tab_Attivo, by code.
QString istruzioneElenco(Livello l, const QString& ente, const Genitori& g);
// The key filter of a save and a deletion.
QString condizioneLivello(Livello l, const QString& ente, const Genitori& g, const QString& codice);
// The table a level is written to.
QString tabellaLivello(Livello l);
// The field array (columns name and value) of a save, with an empty spare last row.
Variant campiLivello(Livello l, const QString& ente, const Genitori& g, const QString& codice,
                     const QString& descrizione, int attivo, const QString& operatore, const QDate& oggi);
// The reads that tell whether an entry is in use, in order: a row of any means in use.
QStringList verificheUso(Livello l, const QString& ente, const Genitori& g, const QString& codice);

// One write of the deactivation cascade below an entry saved as inactive.
struct PassoCascata {
    QString tabella;
    QString condizione;
    Variant campi;
};
// The steps below an entry, top down: categories and classes lose Tab_Attivo, the open
// dossiers get today as their closing date.
std::vector<PassoCascata> cascata(Livello l, const QString& ente, const Genitori& g, const QString& codice,
                                  const QString& operatore, const QDate& oggi);

// ---------------------------------------------------------------- the picker

// The lookup of a level from the text typed into its box (inserted as typed, quoted):
// by code, or by the start of the description; active entries only.
QString istruzioneRicerca(Livello l, bool perCodice, const QString& ente, const Genitori& g, const QString& digitato);
// The check of a code at confirmation, active or not: its description.
QString istruzioneVerifica(Livello l, const QString& ente, const Genitori& g, const QString& codice);

// ---------------------------------------------------------------- dossiers

// The dossiers of a class, closed ones too, by description.
QString istruzioneFascicoliClasse(const QString& ente, const QString& titolo, const QString& categoria,
                                  const QString& classe);
// The open dossiers of a class, by description (the picker's list).
QString istruzioneFascicoliAperti(const QString& ente, const QString& titolo, const QString& categoria,
                                  const QString& classe);
// The in-use check of a dossier: a registration of the area filed in it whose main
// classification is the dossier's class.
QString istruzioneFascicoloUsato(const QString& ente, const QString& titolo, const QString& categoria,
                                 const QString& classe, const QString& codice);
// The links that name the dossier by its four codes, whatever the main classification of
// their registrations. A dossier that still has one is not deleted: its links would be
// left naming no dossier, and the next dossier given the same code would inherit them.
QString istruzioneFascicoloCollegato(const QString& ente, const QString& titolo, const QString& categoria,
                                     const QString& classe, const QString& codice);
// The filter of a dossier's delete: its key, and neither check above finding a row, so the
// check and the delete are one statement and a registration filed in meanwhile keeps it.
QString condizioneCancellaFascicolo(const QString& ente, const QString& titolo, const QString& categoria,
                                    const QString& classe, const QString& codice);
// The key filter of a stored dossier (code as a number); for a new one the code is empty
// and the filter carries none.
QString condizioneFascicolo(const QString& ente, const QString& titolo, const QString& categoria,
                            const QString& classe, const QString& codice);
// The active flag of a class, as stored (Tab_Attivo).
QString istruzioneClasseAttiva(const QString& ente, const QString& titolo, const QString& categoria,
                               const QString& classe);
// New dossiers go only into an active class: its flag reads as the number 1.
bool classeAttivaPerNuovi(const Variant& attivo);
inline const QString MsgClasseNonAttiva =
    QStringLiteral("La classe non è attiva: non è possibile aprire nuovi fascicoli");

// What the dossier editor and the quick dossier send to register a dossier.
struct DatiFascicolo {
    QString ente, titolo, categoria, classe;
    QString codice;        // "" for a new dossier
    QString descrizione;   // sent as typed
    Variant apertura;      // a date, or Null
    Variant chiusura;      // a date, or Null (the dossier is open)
    QString operatore;
    QDate oggi;
};
// The field array of 10 rows and 3 columns (name, value, empty).
Variant campiFascicolo(const DatiFascicolo& d);
// The parameter array of operation 303: "A" or "R", the key filter, the fields, "", "",
// and two empty elements.
Variant parametriFascicolo(bool nuovo, const QString& condizione, const Variant& campi);

// A date typed "dd/mm/yyyy" as a value, Null when the text is not a date.
Variant dataDigitata(const QString& testo);
// The checks of a dossier's detail before a save, in order; the first failing one.
enum class ErroreFascicolo { Nessuno, Descrizione, Apertura, Chiusura, ChiusuraPrima };
ErroreFascicolo controllaFascicolo(const QString& descrizione, const QString& apertura, const QString& chiusura);

} // namespace velmo::classification
