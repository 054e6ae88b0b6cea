#pragma once
// "FrmClassifica" ("Classificazione del documento"): the dossiers a registered document
// is filed in (its rows of Tab_ProFascicoli). The opener fills TxtTipoProtocollo,
// txtNumProtocollo and Text1 ("Modificabile" lets the operator change the links) and
// shows it modally. Each link added through the picker or removed by its check box is
// written at once, one row at a time.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::classification {

inline const QString NomeFrmClassifica = QStringLiteral("FrmClassifica");

class FrmClassifica : public ui::Form {
    Q_OBJECT
public:
    FrmClassifica();

    ui::Label* LblProtocollo;
    ui::TextBox* TxtTipoProtocollo;
    ui::TextBox* txtNumProtocollo;
    ui::TextBox* Text1;
    ui::ListView* LWClassifica;
    ui::CommandButton* CmdRegistra;
    ui::CommandButton* CmdCancella;
    ui::CommandButton* CmdEsci;

    // Reloads the list from the database.
    void Carica_Fascicoli();

    void CmdRegistra_Click();
    void CmdCancella_Click();
    void CmdEsci_Click();

protected:
    void Form_Activate() override;

private:
    void costruisci();
};

} // namespace velmo::classification
