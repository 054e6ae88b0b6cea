#pragma once
// The area list editor at the head of the older chain of structure editors: every area
// (Tab_Enti) in a list beside its detail, driven by the main toolbar, with the
// municipality and region lookups, the area's counters and its departments.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "structure/editorstruttura.h"
#include "structure/pannelloenti.h"

namespace velmo::legacy {

inline const QString NomeFrmEnti = QStringLiteral("frmEnti");

class frmEnti : public structure::EditorStruttura {
    Q_OBJECT
public:
    frmEnti();

    ui::Label* Label1;
    ui::ListView* LwEnti;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* txtNome;
    ui::TextBox* txtCF;
    ui::TextBox* TxtPIva;
    ui::TextBox* txtDom;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TEditBox* TxtPWD;
    ui::TEditBox* TXTPorta;
    ui::TextBox* TxtPOP;
    ui::TextBox* TxtSMTP;
    ui::ComboBox* CboSP;
    ui::ComboBox* CboPD;
    ui::CommandButton* CmdStart;
    ui::CommandButton* CmdDip;

    void ELABORATBAR(const QString& tasto) override;
    void LwEnti_DblClick();
    void CmdDip_Click();
    void CmdStart_Click();
    void CaricaFlex();
    // The toolbar keys last published.
    QStringList ElencoTasti() const { return toolbarKeys(); }
    bool flagNuovo() const { return nuovo_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    void pubblica(const QString& tasti);
    bool Ctrl_Formale();
    void SvuotaCampi() override;
    void Registra();
    structure::PannelloEnte pannello() const;
};

} // namespace velmo::legacy
