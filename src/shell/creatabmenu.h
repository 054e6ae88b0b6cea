#pragma once
// "CreaTabMenu" ("Creazione Tab_Funzioni Menu"): turns the main window's menu description
// (MdiMenu.frm, the same description the window is built from) into the list of
// protected functions, one row per menu item coded by its position ("2.7.1"), written
// into Tab_Funzioni (where the operators' rights look codes up) or into Menu.txt beside
// the program. Toolbar keys: "REGISTRA" builds the list, "ESCI" closes.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/forms/form.h"

#include <vector>

namespace velmo::shell {

// A row of the function list.
struct RigaFunzione {
    QString nome;      // menu control name
    QString caption;   // as written, "&" included
    QString posizione; // function code
};

// Limits of the function list.
constexpr int MassimoFunzioni = 201;
constexpr int MassimoLivelliMenu = 20;

class CreaTabMenu : public ui::Form {
    Q_OBJECT

public:
    CreaTabMenu();

    ui::OptionButton* OptArchivio;
    ui::OptionButton* OptFile;
    ui::Label* txtArchivi;
    ui::TextBox* txtFrmMenu;
    ui::Label* Label1;
    ui::TextBox* txtArchivio;

    void ELABORATBAR(const QString& key) override;

    // Reads the menu description at `percorso` into the function list. On failure (file
    // missing or malformed, more than 201 items or 20 levels) the fatal-error dialog is
    // shown, the list is left empty and false is answered.
    bool LeggiForm(const QString& percorso);
    // Writes the list to Menu.txt in the program folder (replacing it): name, tab,
    // caption, tab, position, CR LF per item.
    bool CreaSuFile();
    // Replaces the rows of Tab_Funzioni (set "PROTOCOLLO") with the list, in one
    // transaction of the generic data server: on any failure the table keeps its rows.
    // An empty list is refused, since rights cannot be applied from an empty table.
    bool CreaSuArchivio();

    void txtFrmMenu_DblClick();
    void txtArchivio_DblClick();

    const std::vector<RigaFunzione>& funzioni() const { return funzioni_; }
    // Index of the last row filled, -1 when none.
    int ultimaRiga() const { return int(funzioni_.size()) - 1; }
    const QString& ultimoTasto() const { return ultimoTasto_; }

protected:
    void Form_Load() override;

private:
    QString scegliFile(const QString& titolo, const QString& filtro);

    std::vector<RigaFunzione> funzioni_;
    QString ultimoTasto_;
};

} // namespace velmo::shell
