#pragma once
// "frmFascicoli": the dossiers of one class. The class editor fills the class header
// (txtTit, TxtDTit, txtCat, TxtDcat, TxtCla with the class's active flag in its tag,
// TxtDCla) and shows it modally. New and changed dossiers go to the protocol server
// (operation 303, which gives a new dossier its code); a dossier no registration uses is
// deleted through the table writer. New dossiers only in an active class.
//
// Buttons (Bottoni, by index): 1 "Esci", 2 "Nuovo", 3 "Registra", 4 "Cancella",
// 5 "Annulla".

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"
#include "platform/variant/variant.h"

namespace velmo::classification {

inline const QString NomeFrmFascicoli = QStringLiteral("frmFascicoli");

// The base of the two dossier forms: the class header, a frame "FrmCat" with the locked
// boxes of the title, the category and the class (code and description each), filled by
// the opener.
class FormClasse : public ui::Form {
    Q_OBJECT
public:
    ui::Frame* FrmCat;
    ui::TextBox* txtTit;
    ui::TextBox* TxtDTit;
    ui::TextBox* txtCat;
    ui::TextBox* TxtDcat;
    ui::TextBox* TxtCla;
    ui::TextBox* TxtDCla;

protected:
    explicit FormClasse(const QString& nome);
};

class frmFascicoli : public FormClasse {
    Q_OBJECT
public:
    frmFascicoli();

    enum Bottone { Esci = 1, Nuovo = 2, Registra = 3, Cancella = 4, Annulla = 5 };

    ui::Label* Label1;
    ui::Label* Label2;
    ui::ListView* lwClassi;
    ui::Label* Label5;
    ui::Frame* Frame1;
    ui::TextBox* TxtCodCate;
    ui::TextArea* TxtDesCate;
    ui::TextBox* TxtA;
    ui::TextBox* TxtC;
    ui::ControlArray<ui::CommandButton> Bottoni{QStringLiteral("Bottoni")};

    bool InInserimento = false;
    bool FascicoloUsato = false;

    void Bottoni_Click(int index);
    void lwClassi_DblClick();
    void TxtCodCate_KeyPress(int& keyAscii);
    void TxtDesCate_KeyPress(int& keyAscii);

    // Enables the buttons whose caption, in capitals, occurs in the ";"-separated list.
    void AbilitaBott(const QString& tasti);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void costruisci();
    void CaricaFlex();
    void PulisciCampi();
    bool Ctrl_Formale();
    void RegistraFascicolo();
    void nuovo();
    void cancella();
    void annulla();
    void bottoniConsultazione();
    bool classeAttiva() const;
    // Whether a registration or a link names the dossier of that code, read now.
    bool fascicoloUsato(const QString& codice);

    Variant intestazioni_;
    Variant larghezze_;
};

} // namespace velmo::classification
