#pragma once
// The reads and the sheet of the browser of classified registrations, without windows:
// the scheme tree's statement and rows, the statement that lists a class or a dossier
// within the operator's visibility, the iter statement of one registration and the
// filling of the export's sheet. FrmRiepFascicoli copies its controls into these.

#include "platform/variant/variant.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmo::spreadsheet {
class Workbook;
}

namespace velmo::classification {

// What the list shows in place of the subject and correspondent of a private registration.
inline const QString AsterischiElenco = QString(35, QLatin1Char('*'));
// The mark in front of an inactive title, category or class and of a closed dossier.
inline const QString MarcaNonAttivo = QStringLiteral("(*)  ");

// The whole scheme of an area: one row per dossier of every class, a class without
// dossiers once with empty dossier columns.
QString istruzioneAlbero(const QString& ente);

// One row for the tree loader: parent key, key, text.
struct NodoAlbero {
    QString padre;
    QString chiave;
    QString testo;
    bool operator==(const NodoAlbero&) const = default;
};

// The rows of the tree from the answer of istruzioneAlbero (fields first, rows second):
// the caption node first, then each title, category, class and dossier where its code
// first changes, those without a description left out.
std::vector<NodoAlbero> nodiAlbero(const Variant& righe);
// The same rows as the loader takes them: (column, row), three columns.
Variant righeCaricaAlbero(const std::vector<NodoAlbero>& nodi);

// The class or dossier named by a node's key ("T|C|Cl" or "T|C|Cl|F"); nullopt for a key
// of fewer than three parts (the caption, a title, a category).
struct NodoElenco {
    QString titolo;
    QString categoria;
    QString classe;
    std::optional<QString> fascicolo;
};
std::optional<NodoElenco> nodoDaChiave(const QString& chiave);

// Who lists: the operator's area, code, department, office, level and enabled pairs
// ((0, j) department, (1, j) office; not an array when none).
struct VisibilitaElenco {
    QString ente;
    QString codice;
    QString dipartimento;
    QString ufficio;
    int livello = 0;
    Variant coppie;
};

// The comparison operators of the date filter; any other text compares with ">=".
QString operatoreData(const QString& testo);

// The registrations filed under the node, narrowed to protocol dates compared with
// `data` by `operatore` when a date is given, limited to what the operator may see,
// ordered by number. Fields: 0 type, 1 number, 2 protocol date, 3 subject,
// 4 correspondent, 5 privacy flag, 6 address.
QString istruzioneElenco(const NodoElenco& nodo, const QString& operatore, const std::optional<QDate>& data,
                         const VisibilitaElenco& chi);

// One listed registration as the list shows it (subject and correspondent already masked
// when private), from one row of the answer of istruzioneElenco.
struct VoceElenco {
    QString tipo;
    QString numero;
    QString data;
    QString oggetto;
    QString corrispondente;
    QString indirizzo;
};
VoceElenco voceDaRiga(const Variant& righe, int riga, const QString& abilPrivacy);

// The movements of one registration with their recipients, latest first. Fields:
// 0 department of receipt, 1 office of registration, 2 movement description ("Stato"),
// 3 office of the movement, 4 recipient office.
QString istruzioneIter(const QString& ente, const QString& numero);

// Headings of row 4 of the export's sheet, columns A to K.
QStringList intestazioniFoglio();

// Fills the export's sheet: A1 and A2 the list's two headings, row 4 the column headings,
// then each item from row 5 with its iter read through `leggiIter` (the answer of
// Caricadati for istruzioneIter: rows, "§§§" for none, anything else a failed read).
// Answers the number of the item whose iter could not be read (the sheet is then
// incomplete and must not be saved), nullopt when every item was written.
using LetturaIter = std::function<Variant(const QString& numero)>;
std::optional<QString> riempiFoglio(spreadsheet::Workbook& foglio, const QString& intestazione,
                                    const QString& nodo, const std::vector<VoceElenco>& voci,
                                    const LetturaIter& leggiIter);

} // namespace velmo::classification
