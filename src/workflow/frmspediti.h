#pragma once
// "Elenco documenti in scadenzario": the out-tray of the operator's office, the documents
// sent to other offices whose delivery nobody has taken in charge yet, and as a second view
// the documents the operator took in charge whose practice is still open. Both are
// filtered and limited by the operator's level. Ticked out-tray lines are taken back in one
// call of the protocol server (code 50); a double click shows a document's detail. Opened
// modally by the iter desk's "Documenti spediti", which releases it when it closes.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::workflow {

inline const QString NomeFrmSpediti = QStringLiteral("FrmSpediti");

inline const QString MsgRipresaErroreChiamata =
    QStringLiteral("Server Ole, Errore in Registrazione presa in carico Documenti ");
inline const QString MsgRipresaFallita = QStringLiteral(
    "Contattare Supporto sistemistico. Si è verificato un errore nella presa in carico di documenti.");

class FrmSpediti : public ui::Form {
    Q_OBJECT

public:
    FrmSpediti();
    ~FrmSpediti() override;

    // ---------------------------------------------------------------- controls
    ui::Frame* Frame1 = nullptr;
    ui::OptionButton* OptSpeditiNonInCarico = nullptr;
    ui::OptionButton* OptDocumentiTransitati = nullptr;
    ui::TextBox* TxtAProto = nullptr;
    ui::TextBox* TxtNumero = nullptr;
    ui::Label* Label6 = nullptr;
    ui::CheckBox* OptE = nullptr;
    ui::CheckBox* OptU = nullptr;
    ui::Label* Label2 = nullptr;
    ui::Label* Label3 = nullptr;
    ui::TextBox* TxtI = nullptr;
    ui::TextBox* TxtF = nullptr;
    ui::TextBox* R_MitDest = nullptr;
    ui::ComboBox* cmbTipoDoc = nullptr;
    ui::Label* Label5 = nullptr;
    ui::TextBox* TxtOgg = nullptr;
    ui::CommandButton* CmdVisualizza = nullptr;
    ui::ListView* lswUscita = nullptr;
    ui::CommandButton* Command1 = nullptr;
    ui::CommandButton* CmdEsci = nullptr;

    // ---------------------------------------------------------------- state
    QString TestoSQL;
    Variant Risultato;
    bool Transitati = false; // the passed-on view is shown

    void Carica_Trasmessi();
    void Carica_Transitati();
    void CmdVisualizza_Click();
    void OptSpeditiNonInCarico_Click();
    void OptDocumentiTransitati_Click();
    void Command1_Click();
    void CmdEsci_Click();
    void lswUscita_DblClick();
    void lswUscita_ColumnClick(ui::ColumnHeader* header);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    // The filters' clause of a view, or false after the refusal was shown.
    bool filtri(bool transitati, QString* testo, bool* conCorrispondente);
    bool caricato_ = false;
};

} // namespace velmo::workflow
