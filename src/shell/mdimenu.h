#pragma once
// The main window: a frame of child windows with the menu bar built from the menu
// description (MdiMenu.frm), the shared toolbar whose buttons pass their key to the
// active child's ELABORATBAR, and the shared status bar. On its first activation after
// the start-up it shows the operator the notices that concern him.
//
//   MDIMenu& m = MDIMenu::istanza();   // the default instance, loaded on first use
//   m.voce("mnuProtDoc")->setEnabled(false);
//   m.show();

#include "platform/ui/controls/imagelist.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/mdihost.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QAction;
class QMdiArea;
class QMenu;

namespace velmo::shell {

struct VoceMenu;

// Texts of the main window.
inline const QString MsgUscita = QStringLiteral("    Si desidera uscire dalla procedura ?     ");
inline const QString MsgVariazioniStruttura = QStringLiteral(
    "Attenzione! Sono state notificate variazioni riguardanti la struttura dell'Ente. ");
inline const QString MsgVediVariazioni = QStringLiteral("Per visualizzarle premi 'SI'.");
inline const QString MsgModificheStruttura = QStringLiteral(
    "Sono intervenute le seguenti modifiche alla struttura dei dipartimenti e degli uffici:");
inline const QString MsgDocumentiAssegnati = QStringLiteral(
    " - Vi sono documenti a Voi assegnati dall'ufficio Protocollo o trasmessi da altri uffici. "
    "Per prenderne visione visualizzate l'elenco dei documenti in arrivo utilizzando la "
    "funzione di gestione dell'Iter dei documenti.");
inline const QString MsgPraticheInScadenza = QStringLiteral(
    " - Vi sono state assegnate Pratiche da evadere entro i prossimi cinque giorni.");

// The sixteen toolbar keys, in toolbar order.
const QStringList& tastiBarra();

class MDIMenu : public QMainWindow {
    Q_OBJECT

public:
    MDIMenu();
    ~MDIMenu() override;

    // The default instance: created and loaded on first use, released when the window
    // unloads. corrente() answers it without creating it (nullptr when there is none).
    static MDIMenu& istanza();
    static MDIMenu* corrente();
    // Shows the window maximised, the screen's work area filled even where no window
    // manager acts on the maximised state.
    void mostra();

    ui::MdiHost& host() { return *host_; }
    QMdiArea* area() const { return area_; }

    // A menu item by its control name (the submenu's own item for a submenu); nullptr
    // when the menu has no such item.
    QAction* voce(const QString& nome) const;
    // Every menu item of the description, in menu order.
    QList<QAction*> vociMenu() const;

    // Items whose form is not built (no factory registered) are disabled, as is the
    // scanner list while no scanning layer offers a source choice. Run after the rights
    // and the session have set the menu.
    void DisabilitaVociNonDisponibili();
    // Names of the items that DisabilitaVociNonDisponibili disables.
    QStringList vociNonDisponibili() const;

    ui::Toolbar* TbarMdi = nullptr;
    ui::StatusBar* MdiStatusBar = nullptr;
    ui::ImageList* ListaIcone1 = nullptr;

    // Handlers.
    void MDIForm_Load();
    // Every activation; the notices run on the first one after the start-up has ended.
    void MDIForm_Activate();
    // The close request: asks for confirmation unless the session is ending; true
    // cancels the close.
    bool MDIForm_QueryUnload(ui::UnloadMode modo);
    void MDIForm_Unload();
    void TbarMdi_ButtonClick(ui::ToolbarButton* pulsante);
    // A menu item chosen: opens its form as the description says, or runs the item's
    // own handler.
    void Voce_Click(const QString& nome);

    void mnucollegprovv_Click();
    void mnudatiente_Click();
    void MnuScanner_Click();
    void mnusovrapponi_Click();
    void mnuaffianca_Click();
    void mnuaffvert_Click();
    void mnudispicone_Click();
    void MnuUscita_Click();

    // Set by the start-up once the login and the session's menus are done: from then on
    // an activation runs the notices (once).
    void avvioCompletato();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void costruisciMenu();
    void costruisciBarra();
    void apriForm(const VoceMenu& v);
    // A fresh form shown modally, placed `scostamento` twips from the left and top of the
    // client area (0: where the form puts itself), and released when it closes.
    void mostraModale(const QString& nomeForm, int scostamento);
    void aggiornaElencoFinestre(QMenu* menu);
    void notificheStruttura(bool& fine);
    void notificheOperatore();

    QMdiArea* area_ = nullptr;
    ui::MdiHost* host_ = nullptr;
    QList<QAction*> voci_;
    bool avviata_ = false;
    bool attivata_ = false;
    bool sessioneInChiusura_ = false;
    bool scaricata_ = false;
};

} // namespace velmo::shell
