#pragma once
// The three editors of the scheme's upper levels, each on the design of EditorLivello:
// FrmTitoli (a child window of the menu), FrmCategorie (opened by the title editor for
// one title, several at once) and frmClassi (opened by a category editor for one
// category, several at once). The class editor opens the dossier editor modally.
//
//   opening a category editor: txtTit := title code, txtTit tag := "1" or "0" (the
//   title's active flag), TxtDTit := title description; then shown as a child window.

#include "classification/editorlivello.h"

namespace velmo::classification {

inline const QString NomeFrmTitoli = QStringLiteral("FrmTitoli");
inline const QString NomeFrmCategorie = QStringLiteral("FrmCategorie");
inline const QString NomeFrmClassi = QStringLiteral("frmClassi");

class FrmTitoli : public EditorLivello {
    Q_OBJECT
public:
    FrmTitoli();
    ui::ListView*& lwTitoli = Lista;
    void lwTitoli_DblClick() { Lista_DblClick(); }
    ui::CommandButton*& CmdCategorie = Pulsante;
    void CmdCategorie_Click() { Pulsante_Click(); }
    void Pulsante_Click() override;
};

class FrmCategorie : public EditorLivello {
    Q_OBJECT
public:
    FrmCategorie();
    ui::ListView*& lwCategorie = Lista;
    void lwCategorie_DblClick() { Lista_DblClick(); }
    ui::CommandButton*& CmdClassi = Pulsante;
    void CmdClassi_Click() { Pulsante_Click(); }
    void Pulsante_Click() override;
};

class frmClassi : public EditorLivello {
    Q_OBJECT
public:
    frmClassi();
    ui::ListView*& lwClassi = Lista;
    void lwClassi_DblClick() { Lista_DblClick(); }
    ui::CommandButton*& CmdClassi = Pulsante;
    void CmdClassi_Click() { Pulsante_Click(); }
    void Pulsante_Click() override;
};

// Shows a window of the scheme beside the opener, without waiting: a child window of the
// opener's main window, or a window of its own when the opener has none.
void mostraAccanto(ui::Form& opener, std::unique_ptr<ui::Form> finestra);

} // namespace velmo::classification
