#pragma once
// Operator rights on the main window's menu: each menu item (a QAction named as the
// item) is shown, hidden, enabled or disabled from Tab_Funzioni, the operator's rights
// string and the item's tag ("O" always shown, "D" always hidden).
//
//   AbilitaMenu(finestra, gOperatore.Funzioni);

#include "platform/variant/variant.h"

#include <QString>

#include <functional>

class QWidget;

namespace velmo::core {

// The statement and database set of the protected functions.
inline const QString SqlTabFunzioni = QStringLiteral("Select tf_nome,tf_codice FROM Tab_Funzioni");
inline const QString SetTabFunzioni = QStringLiteral("PROTOCOLLO");

// How Tab_Funzioni is read: given the set and the statement, the rows as Caricadati
// answers them (fields first: 0 tf_nome, 1 tf_codice; rows second); anything that is
// not an array means the read failed or found nothing. The default reads through the
// generic data server; tests install a fake. An empty function restores the default.
using LetturaTabFunzioni = std::function<Variant(const QString& set, const QString& sql)>;
void impostaLetturaTabFunzioni(LetturaTabFunzioni lettura);

// The fatal close of the program (the shell's ChiudiApplicazione without argument, which
// shows its own closing message and ends the program). Installed by the shell.
void impostaChiusuraFatale(std::function<void()> chiusura);

// Whether the rights string denies the function of that code: "-" + code + "-" occurs in
// it, wherever it stands. The one rule of the menus and of the operator registry.
bool FunzioneNegata(const QString& funzioni, const QString& codice);

// Applies the rights string (denied codes, each between two "-") to every menu item of
// the window. When Tab_Funzioni cannot be read or is empty it tells the operator and
// calls the fatal close. The third argument is accepted and ignored.
void AbilitaMenu(QWidget& form, const QString& funzioni, const Variant& terzo = {});

} // namespace velmo::core
