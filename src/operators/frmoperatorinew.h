#pragma once
// "FrmOperatoriNew" ("Gestione Operatori Applicazione"): the operators who may log in.
// The list of every operator, one operator's fields (password, area, department and
// office with their lookup, level, registration types, rights, mailbox, privacy, active
// state), and its own button bar: Bottoni 1 "Esci", 2 "Nuovo", 3 "Registra",
// 4 "Disattiva"/"Attiva", 5 "Annulla", 6 "Precedente", 7 "Successivo".
//
// Passwords are never shown or deciphered: a loaded operator's password fields hold a
// placeholder, and a save that leaves it untouched keeps the stored hash.

#include "core/formbottoni.h"
#include "platform/ui/controls/listview.h"

#include <QStringList>

namespace velmo::operators {

inline const QString NomeFrmOperatoriNew = QStringLiteral("FrmOperatoriNew");

// What the password fields of a loaded operator show: not a password (it cannot be typed).
inline const QString SegnapostoPassword = QString(10, QChar(0x2022));

class FrmOperatoriNew : public core::FormBottoni {
    Q_OBJECT
public:
    FrmOperatoriNew();

    enum Bottone { Esci = 1, Nuovo, Registra, Attiva, Annulla, Precedente, Successivo };

    ui::Label* LblTitolo;
    ui::ListView* LwOperatori;
    ui::PictureBox* PicCampi;
    ui::ControlArray<ui::TEditBox> Campo{QStringLiteral("Campo")};
    ui::ControlArray<ui::Label> LabelCampo{QStringLiteral("LabelCampo")};
    ui::ControlArray<ui::Label> LabelDecod{QStringLiteral("LabelDecod")};
    ui::TEditBox* CF;
    ui::ComboBox* ComboLivello;
    ui::ComboBox* ComboAbilitazione;
    ui::ComboBox* CboPrivacy;
    ui::Label* Label1;
    ui::CheckBox* AbilCambioPwd;
    ui::CheckBox* CkInternet;
    ui::Label* LblAttivo;
    ui::Label* Label2;
    ui::ListBox* lstAbil;
    ui::CommandButton* cmdTutte;
    ui::CommandButton* cmdNessuna;
    ui::CommandButton* CmdAssocia;

    void ELABORABOTT(const QString& tasto) override;
    // The rights string of the current selection of lstAbil.
    QString Abilitazioni() const;
    bool nuovoOperatore() const { return nuovo_; }
    // False when the function list could not be read at the first activation.
    bool funzioniLette() const { return funzioniLette_; }

    void LwOperatori_DblClick();
    void Campo_KeyPress(int index, int& keyAscii);
    void Campo_Change(int index);
    void Campo_LostFocus(int index);
    void Campo_Activate(int index);
    void CF_KeyPress(int& keyAscii);
    void cmdTutte_Click();
    void cmdNessuna_Click();
    void CmdAssocia_Click();
    void ListDecod_LostFocus() override;

protected:
    void Form_Load() override;
    void primaAttivazione() override;
    void Form_Deactivate() override;

private:
    void costruisci();
    void AbilitaBott(const QString& tasti);
    void CaricaFlex();
    void CaricaFunzioni();
    void SvuotaCampi();
    void SvuotaLabelDecod();
    void nuovo();
    void variazione();
    void annulla();
    void registra();
    void cambiaAttivazione(const QString& tasto);
    void scorri(int passo);
    bool Ctrl_Formale();
    void cerca(int index);
    void collocaLista(int index);
    bool campoDecodificato(int index) const;
    void statoPronto();

    QStringList codiciFunzioni_;
    QStringList campiDecod_;
    QString passwordMemorizzata_;
    QString funzioniMemorizzate_; // the loaded operator's rights string, as stored
    bool nuovo_ = false;
    bool funzioniLette_ = false;
};

} // namespace velmo::operators
