#pragma once
// "frmFascicoliLighT": a new dossier in the class chosen in the classification picker,
// without leaving it. The picker fills the class header and FormChiamante
// ("FrmInsClass") and shows it modally; the form takes a description only, registers the
// dossier through the protocol server (operation 303: opened today, open, code given by
// the server), appends it to the picker's dossier list selected, and closes.
//
// Buttons (Bottoni): 1 "Esci", 3 "Registra".

#include "classification/frmfascicoli.h"

namespace velmo::classification {

inline const QString NomeFrmFascicoliLight = QStringLiteral("frmFascicoliLighT");

class frmFascicoliLighT : public FormClasse {
    Q_OBJECT
    Q_PROPERTY(QString FormChiamante MEMBER FormChiamante)
public:
    frmFascicoliLighT();

    enum Bottone { Esci = 1, Registra = 3 };

    // The caller's tag; emptied after a successful registration.
    QString FormChiamante;

    ui::Label* Label1;
    ui::Frame* Frame1;
    ui::TextBox* TxtCodCate;
    ui::TextArea* TxtDesCate;
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};

    void Bottoni_Click(int index);
    void TxtDesCate_KeyPress(int& keyAscii);

private:
    bool Ctrl_Formale();
    void RegistraFascicolo();
};

} // namespace velmo::classification
