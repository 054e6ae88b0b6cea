#pragma once
// The area editor "Anagrafica Aree Organizzative Omogenee": one row of Tab_Enti shown,
// created or changed (areas are never deleted here). Opened by the structure tree.

#include "structure/editorstruttura.h"
#include "structure/pannelloenti.h"

#include "platform/ui/controls/lists.h"

namespace velmo::structure {

inline const QString NomeFrmGEnti = QStringLiteral("frmGEnti");

class frmGEnti : public EditorStruttura {
    Q_OBJECT
public:
    frmGEnti();

    ui::PictureBox* PicCampi;
    ui::TextBox* TxtCodice;
    ui::TextBox* txtNome;
    ui::TextBox* txtCF;
    ui::TextBox* TxtPIva;
    ui::TextBox* txtDom;
    ui::TextBox* TxtTel;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtPWD;
    ui::TextBox* TxtPorta;
    ui::TextBox* TxtPOP;
    ui::TextBox* TxtSMTP;
    ui::ComboBox* CboPD;
    ui::ComboBox* CboSP;
    ui::CommandButton* CmdStart;

    // Reads the area and shows it; no row changes nothing.
    Q_INVOKABLE void Carica_Ente(const QString& codice);
    void ELABORABOTT(const QString& tasto) override;
    void CmdStart_Click();

protected:
    void Form_Unload(bool& cancel) override;

private:
    void costruisci();
    bool Ctrl_Formale();
    void SvuotaCampi() override;
    PannelloEnte pannello() const;
    void Registra();
};

} // namespace velmo::structure
