#pragma once
// Two small forms that show how every form of the program is written: a child window
// with toolbar keys (FrmEsempio) and a modal picker opened by name that writes its
// choice back into the form that called it (FrmSceltaEsempio).

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::test {

class FrmEsempio : public ui::Form {
    Q_OBJECT
public:
    FrmEsempio();

    void ELABORATBAR(const QString& key) override;

    // Handlers, named like the original's, public so tests can call them.
    void CmdScegli_Click();
    void TxtCodice_KeyPress(int& keyAscii);
    void LwNomi_DblClick();
    void OptTipo_Click(int index);

    ui::Frame* Frame1;
    ui::TextBox* TxtCodice;
    ui::TextBox* TxtNome;
    ui::Label* LblDescr;
    ui::ComboBox* CboTipo;
    ui::ControlArray<ui::OptionButton> OptTipo{"OptTipo"};
    ui::CheckBox* Check1;
    ui::TEditBox* DataReg;
    ui::CommandButton* CmdScegli;
    ui::ListView* LwNomi;

    // What the picker answered the last time (read after it closed).
    bool UltimaSceltaConfermata = false;
    int Attivazioni = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void SvuotaCampi();
};

class FrmSceltaEsempio : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)
    Q_PROPERTY(bool SceltaConfermata MEMBER SceltaConfermata)
public:
    FrmSceltaEsempio();

    void CmdConferma_Click();
    void CmdAnnulla_Click();

    ui::ListBox* LstScelte;
    ui::CommandButton* CmdConferma;
    ui::CommandButton* CmdAnnulla;

    // Set by the caller before showing: the caller's tag, compared in capitals.
    QString FormChiamante;
    // Read by the caller after the close.
    bool SceltaConfermata = false;

protected:
    void Form_Load() override;
};

// Registers the two forms under their names.
void registraFormEsempio();

} // namespace velmo::test
