#pragma once
// "frmPostazioni" ("Anagrafe Postazioni di Protocollo"): the protocol workstations of the
// operator's area, whose identifiers name the electronic emergency registers. A search
// list, one workstation in a detail panel with the operator lookup and the office
// picker, and its own button bar: Bottoni 1 "Nuovo", 2 "Registra", 3 "Cancella",
// 4 "Esci", 5 "Avvia Ricerca", 6 "Annulla".

#include "core/formbottoni.h"
#include "platform/ui/controls/listview.h"

#include <optional>

namespace velmo::operators {

inline const QString NomeFrmPostazioni = QStringLiteral("frmPostazioni");

class frmPostazioni : public core::FormBottoni {
    Q_OBJECT
public:
    frmPostazioni();

    enum Bottone { Nuovo = 1, Registra, Cancella, Esci, AvviaRicerca, Annulla };

    ui::Frame* Frame1;
    ui::TextBox* TxtCodice;
    ui::TextBox* Txtdescr;
    ui::TextBox* TxtOper;
    ui::ListView* LwAperture;
    ui::PictureBox* PicCampi;
    ui::TextBox* TxtIdPost;
    ui::TextArea* TxtDPost;
    ui::TextBox* TxtUtil;
    ui::CommandButton* CmdUfficio;

    bool NuovaPostazione = false;

    void ELABORABOTT(const QString& tasto) override;
    void RegistraPostazione();
    // True when an emergency register of the area bears the identifier shown; nullopt
    // when that could not be read.
    std::optional<bool> VerificaSeUsato();

    void LwAperture_DblClick();
    void TxtUtil_KeyPress(int& keyAscii);
    void TxtUtil_DblClick();
    void CmdUfficio_Click();

protected:
    void Form_Load() override;
    void primaAttivazione() override;

private:
    void costruisci();
    bool Ctrl_Formale();
    void SvuotaCampi();
    void CaricaFlex();
    void cancella();
    void sfoglia(const QString& stato);
    void cercaOperatore();
};

} // namespace velmo::operators
