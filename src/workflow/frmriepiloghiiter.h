#pragma once
// "Ricerca in iter documento": the registrations transmitted or assigned, by who sent them
// (department, office, operator) and who received them (department, office, component),
// by dates, type, subject and correspondent, within the operator's reach; at most the
// chosen number, highest first. A child window on the main toolbar ("ESCI", "CERCA",
// "STAMPA"); a double click shows the registration's detail.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <QStringList>

namespace velmo::workflow {

inline const QString NomeFrmRiepiloghiIter = QStringLiteral("FrmRiepiloghiIter");

class FrmRiepiloghiIter : public ui::Form {
    Q_OBJECT

public:
    FrmRiepiloghiIter();
    ~FrmRiepiloghiIter() override;

    ui::Frame* RicercaFrame = nullptr;
    ui::CheckBox* EntrataChk = nullptr;
    ui::CheckBox* UscitaChk = nullptr;
    ui::TEditBox* DataDaTxt = nullptr;
    ui::TEditBox* DataATxt = nullptr;
    ui::TextBox* OggettoTxt = nullptr;
    ui::TextBox* MittDestTxt = nullptr;
    ui::Frame* InviatoDaFrame = nullptr;
    ui::ComboBox* InviatoDaDipCmb = nullptr;
    ui::ComboBox* InviatoDaUfficioCmb = nullptr;
    ui::ComboBox* InviatoDaComponenteCmb = nullptr;
    ui::Frame* InviatoAFrm = nullptr;
    ui::ComboBox* InviatoADipCmb = nullptr;
    ui::ComboBox* InviatoAUfficioCmb = nullptr;
    ui::ComboBox* InviatoAComponenteCmb = nullptr;
    ui::CheckBox* PresoInCaricoChk = nullptr;
    ui::Frame* RisultatiFrame = nullptr;
    ui::ComboBox* NumRisultatiCmb = nullptr;
    ui::ListView* LwProtocolli = nullptr;

    void ELABORATBAR(const QString& key) override;
    void Cerca();
    void Stampa();
    void InviatoDaDipCmb_Click();
    void InviatoADipCmb_Click();
    void InviatoDaUfficioCmb_Click();
    void InviatoAUfficioCmb_Click();
    void LwProtocolli_DblClick();

    // The codes beside the lists, item k (from 1) standing for code k - 1.
    QStringList codiciDipartimento, codiciUfficioDa, codiciUfficioA, codiciOperatore, codiciComponente;
    // The statement of the last search.
    QString TestoSQL;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;

private:
    void riempiUffici(ui::ComboBox& dip, ui::ComboBox& uffici, QStringList& codici, ui::ComboBox& persone,
                      QStringList& codiciPersone);
};

} // namespace velmo::workflow
