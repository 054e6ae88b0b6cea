#pragma once
// The description of the main window's menu (MdiMenu.frm). The window builds its menu bar
// from it and the function-list builder numbers the same items, so both agree on each
// item's position, the function code that Tab_Funzioni and the rights strings hold.
//
// Format: one property per line. An item is a block that opens with a line holding
// kMarcatoreMenu followed by the item's control name and closes with a line "End";
// blocks nest for submenus. Inside a block, "Name = value" lines set its properties
// (Caption, Tag, Visible, Enabled, WindowList, Form, Apertura, TagForm, Scostamento);
// text values stand between double quotes. Lines starting with "'" are comments. The
// whole menu sits inside one outer "Begin Form MDIMenu" ... "End" block, whose Caption is
// the window's caption.
//
//   const DescrizioneMenu& d = descrizioneMenu();
//   d.voce("mnuProtDoc")->posizione == "2.1"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace velmo::shell {

// The text that opens a menu item's block (the menu-block marker).
inline constexpr char kMarcatoreMenu[] = "Begin Menu ";

// How an item shows its form.
enum class Apertura {
    Nessuna,          // a submenu, or an item the window handles itself
    Figlio,           // non-modal child window, then given the focus
    FiglioSenzaFuoco, // non-modal child window, no focus call
    FiglioRilasciato, // non-modal child, the window keeps no reference: a new one each time
    Modale,           // modal, released when it closes
    NonModale,        // a window of its own beside the main window
};

struct VoceMenu {
    QString nome;       // control name (objectName of the action)
    QString caption;    // as written, "&" included
    QString posizione;  // index among siblings at each level, joined by "." ("2.7.1")
    QString genitore;   // name of the parent item; empty at the top level
    int livello = 1;    // 1 for the menu bar's items
    QString tag;        // "O" always shown, "D" always hidden
    bool visibile = true;
    bool abilitato = true;
    bool elencoFinestre = false; // the submenu also lists the open child windows
    bool sottomenu = false;      // it has items of its own
    QString form;       // registered name of the form it opens; empty when none
    Apertura apertura = Apertura::Nessuna;
    QString tagForm;    // tag set on the form before it is shown
    int scostamento = 0; // twips from the left and top of the client area (modal forms)
};

struct DescrizioneMenu {
    QString captionFinestra;
    std::vector<VoceMenu> voci; // in file order: every parent before its items

    // nullptr when no item has that name (names compared exactly).
    const VoceMenu* voce(const QString& nome) const;
};

// Parses a description. On a malformed text (unbalanced blocks, an unknown Apertura, an
// item outside the form block, a repeated name) answers nullopt and puts the reason with
// its line number into errore when given.
std::optional<DescrizioneMenu> analizzaDescrizioneMenu(const QByteArray& testo,
                                                       QString* errore = nullptr);

// Reads a description file (UTF-8). nullopt when it cannot be read or is malformed.
std::optional<DescrizioneMenu> leggiDescrizioneMenu(const QString& percorsoFile,
                                                    QString* errore = nullptr);

// The description compiled into the program. It is checked by the tests, so it is
// always well formed.
const DescrizioneMenu& descrizioneMenu();

// The description's text as compiled into the program.
QByteArray testoDescrizioneMenu();

// Where the build puts a copy of the description for the function-list builder: the
// program folder followed by "\MdiMenu.frm".
QString percorsoDescrizioneMenu();

} // namespace velmo::shell
