#pragma once
// The history of the structure, read-only: "Storico Uffici" (frmUffStorico: a department,
// then one of its offices) and "Storico Dipartimenti" (frmDipStorico: a department), each
// with the list of its recorded changes and the detail of one. One window class, told
// apart by its `Storico`.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::structure {

inline const QString NomeFrmUffStorico = QStringLiteral("frmUffStorico");
inline const QString NomeFrmDipStorico = QStringLiteral("frmDipStorico");
inline const QString MsgVariazioneNonTrovata = QStringLiteral("Variazione non trovata in archivio");

class FormStorico : public ui::Form {
    Q_OBJECT
public:
    enum class Storico { Uffici, Dipartimenti };
    explicit FormStorico(Storico tipo);

    ui::ComboBox* CboDip = nullptr; // offices only
    ui::ListView* LwDipartimenti;
    ui::ListView* LwVariazioni;
    ui::Label* Label3;
    ui::Frame* Frame1;
    ui::TextBox* TxtCodiceDip;
    ui::TextBox* TxtChiuso;
    ui::TextBox* txtDenominaz;
    ui::TextBox* txtDom;
    ui::Label* LBLDCom;
    ui::TextBox* TxtTelefono;
    ui::TextBox* TxtFax;
    ui::TextBox* TxtResp = nullptr; // offices only
    ui::TextBox* TxtPosta;
    ui::TextBox* TxtDataAttiv;
    ui::TextBox* TxtDataDisattiv;
    ui::CommandButton* CmdEsci;

    void CaricaDipartimenti();
    void CaricaUffici();
    void CboDip_Click();
    void LwDipartimenti_DblClick();
    void LwVariazioni_DblClick();

protected:
    void Form_Activate() override;

private:
    void costruisci();
    void svuotaDettaglio();
    QString dipartimentoScelto() const;
    bool uffici() const { return tipo_ == Storico::Uffici; }

    Storico tipo_;
};

} // namespace velmo::structure
