#pragma once
// "frmRicercaEmergenza" ("Ricerca Protocolli in Emergenza"): the read-only browser of the
// registrations made in emergency on this workstation's local database (area "999"):
// search by type, protocol dates, subject and correspondent fragments, the detail of one,
// its scanned document in the viewer. Toolbar keys "ESCI;ANNULLA".

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

namespace velmo::emergency {

inline const QString NomeFrmRicercaEmergenza = QStringLiteral("frmRicercaEmergenza");

class frmRicercaEmergenza : public ui::Form {
    Q_OBJECT
public:
    frmRicercaEmergenza();

    ui::PictureBox* picRicerca;
    ui::TextBox* Text1;
    ui::TextBox* Text2;
    ui::TextBox* Text3;
    ui::TextBox* Text4;
    ui::ControlArray<ui::OptionButton> OptTipoProtocollo{QStringLiteral("OptTipoProtocollo")};
    ui::CommandButton* Command1;
    ui::ListView* LwProtocolli;
    ui::PictureBox* picCampi;
    ui::TextBox* TxtTipo;
    ui::TextBox* TxtTipo1;
    ui::TextBox* txtNumeroProtocollo;
    ui::TEditBox* DataProtocollo;
    ui::TEditBox* DataRegistrazione;
    ui::TEditBox* DataRicezione;
    ui::TextBox* CodiceMitDest;
    ui::TextBox* DescTipoDoc;
    ui::TextBox* Oggetto;
    ui::TextBox* Annotazioni;
    ui::TextBox* DescCategoria;
    ui::TextBox* DescClasse;
    ui::TextBox* DescFascicolo;
    ui::TextBox* ProtoGenerale;
    ui::TextBox* DestMultipli;
    ui::CommandButton* CmdDoc;

    void ELABORATBAR(const QString& key) override;
    void AvviaRicerca();
    void RiempiCampi();
    void SvuotaCampi();
    void Command1_Click();
    void CmdDoc_Click();
    void LwProtocolli_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    void costruisci();

    Variant righe_;
    bool statoScritto_ = false;
};

} // namespace velmo::emergency
