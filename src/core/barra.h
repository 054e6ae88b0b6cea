#pragma once
// The main toolbar and status bar shared by every form: which buttons the active form
// shows and enables, and what the status bar says.
//
//   gBarra.Strumenti = TbarMdi;  gBarra.Stato = MdiStatusBar;   // main window load
//   AbilitaBottoni(gBarra.Strumenti, {"ESCI", "NUOVO"});
//   ScriviStato(QStringLiteral("Anagrafiche Mittenti/Destinatari"), 0);
//
// Forms normally leave the toolbar to their base class: ui::Form::setToolbarKeys keeps
// the form's list, and the bridge installed here shows all buttons and enables the
// form's keys at each activation, applies a new list while the form is active and
// hides the toolbar when the form is deactivated or unloaded.

#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forms/form.h"

#include <QPointer>
#include <QStringList>

#include <optional>

namespace velmo::core {

struct BarraStrumenti {
    QPointer<ui::Toolbar> Strumenti; // the main window's toolbar, buttons by key
    QPointer<ui::StatusBar> Stato;   // the status bar, panels "stato" and "messaggio"
    QStringList Tasti;               // the sixteen keys in toolbar order
    QString TastiAttivi;             // the keys the active form enables, ";"-separated
};
extern BarraStrumenti gBarra;

// The filter rule of a button: "*" or an empty tag lets it follow the key lists alone;
// otherwise the tag must equal the filter.
bool PassaFiltro(const QString& tag, const QString& filtro);

// Disables every button, then enables the listed keys that pass the filter. Empty keys
// and keys naming no button are skipped.
void AbilitaBottoni(ui::Toolbar* strumenti, const QStringList& tasti,
                    const QString& filtro = QStringLiteral("*"));
// Hides every button, then shows the listed keys that pass the filter and gives each the
// tool tip of the same position (an empty one when no tool tips are given).
void VisualizzaBottoni(ui::Toolbar* strumenti, const QStringList& tasti,
                       const QString& filtro = QStringLiteral("*"),
                       const std::optional<QStringList>& toolTips = std::nullopt);
// State 0 writes "Pronto" into the panel "stato", 1 "Attesa", 2 empties it, any other
// value or none leaves it; a given message goes as it is into the panel "messaggio".
// Without a status bar or a panel it leaves quietly.
void ScriviStato(const std::optional<QString>& messaggio = std::nullopt,
                 std::optional<int> stato = std::nullopt);

// A command (save, delete, print, link) starts: a success an earlier command left in the
// status bar goes, so that a command refused by its checks, or one that fails without
// writing the bar itself, shows no success that is not its own.
void TogliEsitoPrecedente();
// A command failed after a step of it had written a success (a print after staging
// its rows): the status bar says so.
void ScriviEsitoFallito();
// The status bar after a save: "OPERAZIONE CONCLUSA CORRETTAMENTE!" or the failure.
void ScriviEsito(bool riuscito);

// The toolbar bridge of the forms, installed when the program starts; tests install it
// again after replacing it.
ui::ToolbarBridge& BarraDelleForm();

} // namespace velmo::core
