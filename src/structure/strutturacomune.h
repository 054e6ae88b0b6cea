#pragma once
// Small pieces the structure editors share: the layout of a labelled field row, the
// refusal of a field (message, then focus), the first-row read and the table write on
// the set "PROTOCOLLO" through the generic data server, the rebuild of the tree and the
// protocol counters window.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/variant/variant.h"

#include <QString>

#include <optional>

class QGridLayout;
class QHBoxLayout;

namespace velmo::structure {

// A header box the caller fills: locked, on a light grey background.
ui::TextBox* casellaIntestazione(const QString& nome, QWidget* padre);
// A stored date as "dd/mm/yyyy", "" for Null or empty.
QString dataGiornoMese(const Variant& valore);
// The name label beside a code box.
ui::Label* etichettaDecodifica(const QString& nome, QWidget* padre);
// A row of the grid: the caption in column 0, the field in 1 (at most `larghezza` pixels
// wide when given, else across the row). Answers the next row.
int rigaCampo(QGridLayout* g, int riga, const QString& caption, QWidget* campo, int larghezza = 0);
// A code box in column 1 and its name label in column 2.
int rigaDecodifica(QGridLayout* g, int riga, const QString& caption, QWidget* codice, ui::Label* nome);
// The row of the editor's buttons: `extra` on the left, the button bar on the right.
QHBoxLayout* barraPulsanti(QWidget* extra, const ui::ControlArray<ui::CommandButton>& bottoni);

// A validation message (OK only), then the focus to the field. Answers false, the
// validation's result.
bool rifiutaCampo(const QString& messaggio, QWidget* campo);

// The field array of a table write, filled row by row from row 0; the rows not filled
// stay without a name and are not written. It ends with one spare row more than asked:
// a rewrite leaves the array's last row alone, and every field filled must be written.
class CampiScrittura {
public:
    explicit CampiScrittura(int righe) : valori(Variant::array2(0, righe, 0, 2)) {}
    void operator()(const QString& nome, const Variant& valore)
    {
        valori(riga_, 0) = nome;
        valori(riga_, 1) = valore;
        ++riga_;
    }
    Variant valori;

private:
    int riga_ = 0;
};

// The in-use reads of a delete, told to the operator: true when every read came back and
// found nothing; false after `messaggioInUso` for a row found, or after the read-error
// message when a read failed.
bool nonUsato(const QStringList& letture, const QString& messaggioInUso);
// The uniqueness read of a new code (a first row found means taken), told to the operator
// with the focus to `campo`: true when the read came back and found nothing; false after
// `messaggioDoppione` for a row found, or after the read-error message when the read
// failed (a check that cannot be read lets nothing through).
bool codiceLibero(const QString& lettura, const QString& messaggioDoppione, QWidget* campo);

// The number of a new component of an area and office: one above the highest that the
// components or any row naming one hold (lettureMassimoComponente); nothing, after the
// numbering's error message (critical icon), when a read failed.
std::optional<int> nuovoProgressivoComponente(const QString& ente, const QString& ufficio);
// The delete of the rows gCondizione selects, after the question (Yes and No, critical
// icon): false when declined, or when the write failed (`messaggioErrore` shown).
bool cancellaDopoDomanda(const QString& tabella, const QString& messaggioErrore);
// The first row of a statement on the set "PROTOCOLLO" through the generic data server:
// an array when a row was found, anything else for none or a failed read.
Variant primaRiga(const QString& istruzione);
// Today as "mm/dd/yyyy".
QString oggiMeseGiorno();
// A date box's text as "mm/dd/yyyy", or Null when it holds no valid date.
Variant dataMeseGiorno(const QString& testo);
// Update_Tabella on the set "PROTOCOLLO" with gCondizione; keeps the result in
// gEsitoUpdate and answers whether element 0 is 0 (Update_Tabella reports a failure).
bool scriviTabella(const QString& tabella, const QString& operazione, const Variant& campi);
// Rebuilds the structure tree when its window is open.
void ricostruisciAlbero();
// Shows the protocol counters window modally for an area (empty department) or a
// department.
void apriContatori(const QString& ente, const QString& dipartimento, const QString& tabella,
                   const QString& titolo);

} // namespace velmo::structure
