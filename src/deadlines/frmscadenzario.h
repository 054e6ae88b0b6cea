/*
 * Declares a diary window as one form class, together with the texts it shows. The controls are
 * public members, while the record state stays private. An entry passes between screen and archive
 * under a three-part key kept in caricata_, apart from the code boxes, which the operator can
 * edit. The NuovaScadenza flag can be read from outside through nuovaScadenza() but is set only
 * from within the class.
 */
#pragma once
// "FrmScadenzario" ("Scadenzario del Protocollo"): the activity diary of the area, dated
// activities of a department and office listed from today on, added, changed and
// deleted one at a time through the generic data server.

#include "core/decodifica.h"
#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

#include <memory>

namespace velmo::deadlines {

// An inline variable is one object shared by every translation unit that includes the header.
inline const QString NomeFrmScadenzario = QStringLiteral("FrmScadenzario");

namespace scadenzario {
inline const QString Titolo = QStringLiteral("Scadenzario del Protocollo");
inline const QString MsgData = QStringLiteral("inserire una data corretta");
inline const QString MsgOggi = QStringLiteral("La data della scadenza deve essere maggiore della data corrente");
inline const QString MsgOra = QStringLiteral("inserire un'ora corretta");
inline const QString MsgDipartimento = QStringLiteral("Specificare il Dipartimento interessato");
inline const QString MsgDipartimentoInesistente =
    QStringLiteral("Il codice Dipartimento inserito non esiste in archivio.");
inline const QString MsgUfficio = QStringLiteral("Specificare l'ufficio interessato");
inline const QString MsgUfficioInesistente = QStringLiteral("Il codice Ufficio inserito non esiste in archivio.");
inline const QString MsgOggetto = QStringLiteral("inserire l'oggetto della comunicazione");
// The text ends in a space so that a progressivo can follow it directly.
inline const QString MsgDoppione = QStringLiteral("Scadenza gia registrata con progressivo ");
inline const QString Conferma = QStringLiteral("CONFERMI LA CANCELLAZIONE LOGICA DEL CODICE CORRENTE ?");
inline const QString MsgCancellazione = QStringLiteral("ATTENZIONE ! Errore in cancellazione Scadenza");
inline const QString MsgSparita =
    QStringLiteral("La scadenza selezionata non è più presente in archivio: l'elenco viene aggiornato.");
inline const QString MsgProgressivi =
    QStringLiteral("Troppe scadenze iniziate nello stesso minuto per l'ufficio: riprovare tra un minuto.");
} // namespace scadenzario

class FrmScadenzario : public ui::Form {
    Q_OBJECT

public:
    FrmScadenzario();

    // These pointers have no initialiser, so nothing may read them before the controls have been
    // created.
    ui::Frame* Frame1;
    ui::ControlArray<ui::Label> Label{QStringLiteral("Label")};
    ui::TextBox* TxtData;
    ui::TextBox* TxtOra;
    ui::TextBox* Codice;
    ui::TextBox* CodSedeRic;
    ui::Label* DescSedeRic;
    ui::TextBox* CodUfficio;
    ui::Label* DescUfficio;
    ui::TextArea* TxtOggetto;
    ui::TextArea* TxtNote;
    ui::ListView* LwScadenze;
    ui::ListBox* ListDecod;
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};

    void ELABORABOTT(const QString& key) override;
    void AbilitaBott(const QString& tasti);
    bool Ctrl_Formale();
    void SvuotaCampi();
    void CaricaFlex();

    void Bottoni_Click(int index);
    void LwScadenze_DblClick();
    // The key code comes by reference, so a change made by the handler is seen by the caller.
    void CodSedeRic_KeyPress(int& keyAscii);
    void CodUfficio_KeyPress(int& keyAscii);
    void CodSedeRic_Change();
    void CodUfficio_Change();
    void ListDecod_DblClick();
    void ListDecod_KeyPress(int& keyAscii);
    void ListDecod_LostFocus();
    void Form_KeyPress(int& keyAscii) override;

    bool nuovaScadenza() const { return NuovaScadenza; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    // The row an entry on screen was read from: every rewrite and delete addresses it.
    struct Chiave {
        // The three parts are text and belong together: none of them alone names a row.
        QString dipartimento, ufficio, progressivo;
    };
    void registra();
    void cancella();
    void dopoScrittura();
    void lasciaLista();
    // The result may be empty, so a caller has to test it before using the number.
    std::optional<QString> progressivoNuovo();
    // The key is an argument instead of being read from caricata_, so the fields can also be built
    // for a key that was not loaded. Being const, the method leaves the members as they are.
    Variant campi(const Chiave& k) const;

    // Owned by the form and destroyed with it; the pointer is null until a list is assigned.
    std::unique_ptr<core::ListaDecodifica> decod_;
    // Its three strings are null until a key is stored here.
    Chiave caricata_;
    bool NuovaScadenza = false;
    bool primaAttivazioneFatta_ = false;
};

} // namespace velmo::deadlines
