#pragma once
// The structure tree "Gestione struttura dell'Ente": areas, departments, offices and
// components as one tree, read by one statement; a click on a node opens the menu of its
// level, whose commands open the four editors beside the tree.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/treeview.h"
#include "platform/ui/forms/form.h"

#include <memory>

class QMenu;
class QAction;

namespace velmo::structure {

inline const QString NomeFrmTreeStruttura = QStringLiteral("FrmTreeStruttura");
inline const QString MsgErroreAlbero = QStringLiteral(
    "Contattare esperto procedura. Si sono verificati errori nella generazione dell'albero delle Strutture.");

class FrmTreeStruttura : public ui::Form {
    Q_OBJECT
public:
    FrmTreeStruttura();

    ui::Label* Label2;
    ui::TreeView* TrwAlbero;
    ui::CommandButton* CmdEsci;
    ui::CommandButton* cmdEspandi;
    ui::CommandButton* cmdComprimi;
    QMenu* MnuAOO;
    QMenu* MnuDIP;
    QMenu* MnuUO;
    QMenu* MnuCOMP;

    // Reads the whole structure again; every node comes back collapsed. A failed or empty
    // read shows its message and leaves the tree as it was.
    Q_INVOKABLE void CaricaAlberoStruttura();

    void CmdEsci_Click();
    void cmdEspandi_Click();
    void cmdComprimi_Click();
    void TrwAlbero_NodeClick(ui::TreeNode* nodo);
    // The popup menu a node opens (nullptr for the title node), without showing it.
    QMenu* menuDelNodo(const ui::TreeNode* nodo) const;
    // The menu the last click opened (tests read it), nullptr when none.
    QMenu* menuAperto() const { return menuAperto_; }
    // The menu item of that control name, for tests and the commands.
    QAction* voce(const QString& nome) const;
    // The command of a menu item, by the item's control name: the four editors closed,
    // the item's editor opened beside the tree with its header preset, then loaded or
    // prepared for a new record. Answers the editor (nullptr when nothing was opened).
    ui::Form* Comando(const QString& voce);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void costruisci();
    // Shows an editor as a child window beside the tree (or as a window of its own when
    // the tree has no main window).
    ui::Form* mostraAccanto(std::unique_ptr<ui::Form> editor);
    QMenu* menu(const QString& nome, const QList<QPair<QString, QString>>& voci);

    QMenu* menuAperto_ = nullptr;
    bool collocata_ = false;
};

// Closes the four structure editors, whichever are open, ignoring any error.
void chiudiEditorStruttura();

} // namespace velmo::structure
