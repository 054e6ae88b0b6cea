#pragma once
// The six application code tables as the code-table editor knows them: which table a
// name of Tab_Tabelle stands for, the grid's columns and the detail's fields of each,
// the field array and key filter of a write, and the typing rule of the detail fields.
// No windows here: frmCodici copies its controls into these.

#include "platform/variant/variant.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmo::addressbook {

enum class TabellaCodici {
    Sconosciuta, // a name outside the six: shown, never written
    TipoDocumento,
    MotivoCancella,
    MotivoRegTemp,
    TipoUtenza,
    Provincie,
    Regioni,
};

// The table a name stands for, compared in capitals ("TAB_PROVINCIE" ...).
TabellaCodici tabellaCodici(const QString& nome);

struct ColonnaCodici {
    QString intestazione;
    int larghezza; // twips
};
// The grid's columns, in the table's column order; empty for an unknown table.
QList<ColonnaCodici> colonneGriglia(TabellaCodici tabella);

// The detail fields of a table: lengths of the code and the description, the caption and
// length of the third value (no caption: hidden), and whether the region is chosen.
struct LayoutDettaglio {
    int lunghezzaCodice = 0;
    int lunghezzaDescrizione = 0;
    QString etichettaTerzo;
    int lunghezzaTerzo = 0;
    bool regione = false;
};
std::optional<LayoutDettaglio> layoutDettaglio(TabellaCodici tabella);

// What the detail holds when it is saved.
struct ValoriCodice {
    QString codice;
    QString descrizione;
    QString terzo;
    int regione = 0; // the item data of the chosen region
    QString operatore;
    QDateTime oggi;
};

// The CampiTabella of a write (names in column 0, values in column 1, the spare row last);
// texts trimmed. Empty for an unknown table.
Variant campiCodice(TabellaCodici tabella, const ValoriCodice& valori);
// The key filter of a rewrite or a delete (without WHERE), the code quoted as a literal;
// "" for an unknown table.
QString condizioneCodice(TabellaCodici tabella, const QString& codice);

// The counts of the rows that name a code of the table, one statement per table that
// stores it (document types: registrations; cancellation reasons: cancelled
// registrations; emergency reasons: emergency sessions; correspondent types:
// correspondents; provinces: municipalities by abbreviation; regions: provinces and
// organisational areas). Empty for an unknown table.
QStringList conteggiUso(TabellaCodici tabella, const QString& codice);
// The municipalities' code: correspondents, organisational areas, departments, offices.
QStringList conteggiUsoComune(const QString& codice);

// The typing rule of the detail fields: a key whose capital is a letter A to Z, a digit
// or a blank is kept as that capital, backspace is kept, any other answers 0 (dropped).
// The clipboard keys (Ctrl+C, Ctrl+V, Ctrl+X) are kept too: what they paste is held to
// the same rule by testoCodice.
int tastoCodice(int keyAscii);
// The same rule over a text that arrives whole (pasted): the characters kept, in capitals.
QString testoCodice(const QString& testo);

} // namespace velmo::addressbook
