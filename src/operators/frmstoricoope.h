#pragma once
// "StoricoOperatori": the recorded changes of an operator, read-only. The operators now
// registered, the changes of the one chosen (oldest first) and the operator's record as
// one change left it. A new window at each use of the menu item.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::operators {

inline const QString NomeFrmStoricoOPE = QStringLiteral("frmStoricoOPE");
inline const QString MsgVariazioneOperatoreNonTrovata = QStringLiteral("Variazione non trovata in archivio");

// The "Tipo Operazione" of a change: its kind and the operator's active flag after it.
QString tipoOperazioneOperatore(const QString& tipo, const QString& attivo);
// The level as the detail shows it.
QString descrizioneLivello(const QString& livello);

class frmStoricoOPE : public ui::Form {
    Q_OBJECT
public:
    frmStoricoOPE();

    ui::Label* Label2;
    ui::ListView* LwDipartimenti;
    ui::Label* Label3;
    ui::ListView* LwVariazioni;
    ui::Frame* Frame1;
    ui::TextBox* TxtCodiceOP;
    ui::TextBox* txtNome;
    ui::TextBox* txtCF;
    ui::TextBox* TxtPWD;
    ui::TextBox* TxtDPwd;
    ui::TextBox* TxtPrivacy;
    ui::TextBox* TxtLiv;
    ui::Label* LBLAOO;
    ui::Label* LblDIP;
    ui::Label* LblUff;
    ui::Label* Label15;
    ui::CommandButton* CmdEsci;

    void CaricaFlex();
    void LwDipartimenti_DblClick();
    void LwVariazioni_DblClick();

protected:
    void Form_Activate() override;

private:
    void costruisci();
    void svuotaDettaglio();
};

} // namespace velmo::operators
