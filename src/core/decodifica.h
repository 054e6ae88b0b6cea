#pragma once
// Code fields and their pick list: a code box beside a description label, decoded by a
// search by code and then by description. No row empties the field, one row fills it,
// several rows go into the form's one pick list (ListDecod), whose Tag tells which field
// it serves. Every form with code fields uses this engine; the statements stay the
// form's own.
//
//   ListaDecodifica decod(ListDecod, this);
//   decod.registra({"2", CodTipoDoc, DescTipoDoc, {3, 50}, 1.0, 8});
//   decod.decodifica("2", Caricadati(...per codice...), [&] { return Caricadati(...); });
//   // ListDecod_DblClick -> decod.scegli(); ListDecod_LostFocus -> decod.abbandona();
//
// Rows are fixed width: the code column, " - ", the description column, as the stored
// lists wrote them. A code longer than its column widens the column for that list (all
// rows alike), so a pick never takes back a cut code; a format that cuts (taglia) keeps
// the column and a pick writes the cut code.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/lists.h"
#include "platform/variant/variant.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace velmo::core {

// Widths of a pick-list row.
struct FormatoRiga {
    int codice = 5;        // characters of the code column
    int descrizione = 50;  // characters of the description column
    bool zeri = false;     // the code is an identifier with zeros in front
    bool intera = false;   // no columns: the row is the whole value (recurring subjects)
    bool taglia = false;   // a longer code is cut to the column, which never widens
    int scelta = 0;        // characters of the description a pick writes; 0: the whole column
    bool conSpazio = false; // a pick writes the description from the blank after the dash
};

// One row of the list, the code column `larghezza` wide (at least the format's).
QString rigaDecodifica(const QString& codice, const QString& descrizione, const FormatoRiga& f,
                       int larghezza);
// Code and description taken back from a row built with the same width.
std::pair<QString, QString> campiDecodifica(const QString& riga, const FormatoRiga& f, int larghezza);
// The code column's width for a set of codes: the format's, or the longest code.
int larghezzaCodici(const QStringList& codici, const FormatoRiga& f);

// Text of a value read from a query: Null and Empty are "".
QString testoCampo(const Variant& v);

enum class EsitoDecodifica { Nessuna, Una, Lista };

class ListaDecodifica {
public:
    // A field served by the list, known by the list Tag it sets.
    struct Campo {
        QString tag;
        QPointer<QWidget> codice;          // TextBox, TEditBox or TextArea
        QPointer<ui::Label> descrizione;   // null for a whole-row field
        FormatoRiga formato;
        double fattoreLarghezza = 1.0;     // list width = label width x this
        double altezzaRighe = 8;           // list height = label height x this
        bool inPrimoPiano = true;          // brought in front of the other controls
        QPointer<QWidget> posizione{};     // placed over this (the label when null)
        bool primaRigaScelta = true;       // the first row is selected when the list opens
        bool svuotaSeNessuna = true;       // no row found empties the code (else the typed text stays)
        QSize dimensione{};                // the list's designed size (pixels), in place of the factors
    };

    // lista: the form's pick list, a child of form.
    ListaDecodifica(ui::ListBox* lista, QWidget* form);

    void registra(Campo campo);
    const Campo* campo(const QString& tag) const;

    // The lookup of a field: `perCodice` is the first search's result (a row as a
    // one-dimensional array, or rows fields-first, or anything else for none);
    // `perDescrizione` runs only when it found nothing. No row empties code and
    // description (the code stays when the field says so); one row writes the code, then the description; several fill and show
    // the list.
    EsitoDecodifica decodifica(const QString& tag, const Variant& perCodice,
                               const std::function<Variant()>& perDescrizione);

    // Fills the list with rows (fields first: 0 code, 1 description), tags, places,
    // shows and focuses it with its first row selected.
    void mostra(const QString& tag, const Variant& righe);

    // A row chosen (double click or Enter): the list is hidden, the served field gets
    // the row's code and then its description, the focus goes to the field, the rows
    // are removed. A Tag that serves no field changes nothing.
    void scegli();
    // The list left without a choice while shown: hidden, and the served code and
    // description emptied (a whole-row field keeps what was typed).
    void abbandona();
    // Hidden without clearing anything (Esc, the form's clearing).
    void nascondi();
    bool mostrata() const;

    ui::ListBox* lista() const { return lista_; }

    static QString testo(const QWidget* w);
    static void impostaTesto(QWidget* w, const QString& testo);

private:
    void colloca(const Campo& c);

    QPointer<ui::ListBox> lista_;
    QPointer<QWidget> form_;
    std::map<QString, Campo> campi_;
    // The code column's width of the rows shown now.
    int larghezza_ = 0;
};

} // namespace velmo::core
