#pragma once
// "frmProtocolloEme" ("Protocollo in Emergenza"): registration on the workstation's local
// database during an emergency session, under the emergency numbers the workstation
// gives itself (year and seven digits, one sequence for both types). Toolbar keys through
// ELABORATBAR: idle "ESCI;NUOVO;CERCA", search "ESCI;ANNULLA", new "ESCI;REGISTRA;ANNULLA",
// registered "ESCI;REGISTRA;ANNULLA;NUOVO". Its own bar btnTB on a saved registration:
// 0 "Scanner", 1 "Docum.", 2 "Segnatura" (the stamp on the serial device, with the
// registration's own session key). The search
// panel lists the operator's registrations and loads one back; one already transcribed
// into the general register is shown read-only. It registers only in an emergency session.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::emergency {

inline const QString NomeFrmProtocolloEme = QStringLiteral("frmProtocolloEme");

// The scanned images of an emergency registration in the viewer "FrmVisDocu1", opened by
// name and shown modally.
void ApriDocumentoEmergenza(const QString& numero, const QString& tipo);

class frmProtocolloEme : public ui::Form {
    Q_OBJECT
public:
    frmProtocolloEme();

    ui::Label* LabelSessione; // Label(0)
    ui::PictureBox* PicCampi;
    ui::TextBox* txtReg;
    ui::Frame* Frame1;
    ui::ControlArray<ui::OptionButton> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* DataProtocollo;
    ui::TEditBox* OraProtocollo;
    ui::TEditBox* DataRicezione;
    ui::TextBox* OraRicezione;
    ui::TextBox* CodTipoDoc;
    ui::Label* LabelMittente; // Label(6)
    ui::TextArea* CodiceMitDest;
    ui::TextArea* Oggetto;
    ui::TextArea* Annotazioni;
    ui::TextArea* DestMultipli;
    ui::Label* LabelRiferimento; // Label(14)
    ui::Label* Label2;
    ui::Label* Label3;
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::TextBox* ProtoGenerale;
    ui::Label* StatoProto;
    ui::ControlArray<ui::CommandButton> btnTB{QStringLiteral("btnTB")};

    ui::PictureBox* PicRicerca;
    ui::Label* lblTitoloRic;
    ui::ControlArray<ui::OptionButton> TipoProt{QStringLiteral("TipoProt")};
    ui::TEditBox* R_DataInizio;
    ui::TEditBox* R_DataFine;
    ui::TextBox* R_MitDest;
    ui::CommandButton* btnAvviaRic;
    ui::ListView* LwProtocolli;

    bool mNuovo = false;

    void ELABORATBAR(const QString& key) override;
    void SvuotaCampi();
    bool Ctrl_Formale();
    void OptTipoProtocollo_Click(int index);
    Q_INVOKABLE void btnTB_Click(int index);
    void btnAvviaRic_Click();
    void LwProtocolli_DblClick();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    void costruisciRicerca();
    void applicaTasti(const QString& tasti);
    void AbilitaBtn(const QString& elenco);
    void registra();
    void chiaveSessione();
    QString tipo() const;

    bool mAttivato = false;
    // The session key (without separators) of the registration on screen, for its stamp.
    QString mChiaveRegistrazione;
};

} // namespace velmo::emergency
