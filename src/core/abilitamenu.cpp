/*
 * Sets the visibility and enabling of a window's menu items from a table of function names and
 * codes. The rows come from an installed reader or, without one, from the data server, and must
 * pass a shape check before an item is touched. An item's tag is looked at first, then the first
 * row bearing its object name, whose code is searched in the rights string. The reader and the
 * fatal close are process-wide, so they must be installed before the menus are processed.
 */
#include "abilitamenu.h"

#include "caricadati.h"
#include "serverremoto.h"

#include "platform/ui/controls/control.h"
#include "platform/ui/service.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace velmo::core {

namespace abilitamenu_detail {

LetturaTabFunzioni& lettura()
{
    static LetturaTabFunzioni f;
    return f;
}

std::function<void()>& chiusura()
{
    static std::function<void()> f;
    return f;
}

Variant leggiTabFunzioni()
{
    // An empty std::function tests false, so installing one brings back the server read.
    if (lettura())
        return lettura()(SetTabFunzioni, SqlTabFunzioni);
    return Caricadati(SetTabFunzioni, SqlTabFunzioni, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
}

// A menu item: an action placed in a menu or in the menu bar (toolbar buttons and other
// actions of the window are not).
bool voceDiMenu(const QAction& a)
{
    if (a.objectName().isEmpty() || a.isSeparator())
        return false;
    for (const QObject* o : a.associatedObjects())
        if (qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o))
            return true;
    return false;
}

bool haRighe(const Variant& righe)
{
    // Two fields are the minimum because the code is read from the column after the name.
    return righe.isArray() && righe.dimensions() == 2 && righe.count(1) >= 2 && righe.count(2) >= 1;
}

} // namespace abilitamenu_detail

void impostaLetturaTabFunzioni(LetturaTabFunzioni lettura)
{
    abilitamenu_detail::lettura() = std::move(lettura);
}

void impostaChiusuraFatale(std::function<void()> chiusura)
{
    abilitamenu_detail::chiusura() = std::move(chiusura);
}

bool FunzioneNegata(const QString& funzioni, const QString& codice)
{
    // The dashes on both sides keep codes whole: "12" is found in "-12-13-" but not in "-112-".
    return funzioni.contains(QLatin1Char('-') + codice + QLatin1Char('-'));
}

void AbilitaMenu(QWidget& form, const QString& funzioni, const Variant&)
{
    const Variant righe = abilitamenu_detail::leggiTabFunzioni();
    if (!abilitamenu_detail::haRighe(righe)) {
        ui::msgBox(QStringLiteral("Contattare Responsabile della Procedura. Errore nella gestione "
                                  "delle abilitazioni dell'operatore."),
                   ui::Buttons::Ok);
        // The first call yields the stored function, the second runs it. With none installed, the
        // menu stays as it was.
        if (abilitamenu_detail::chiusura())
            abilitamenu_detail::chiusura()();
        return;
    }

    const int primaRiga = righe.lbound(2);
    const int ultimaRiga = righe.ubound(2);
    const int colNome = righe.lbound(1);
    for (QAction* voce : form.findChildren<QAction*>()) {
        if (!abilitamenu_detail::voceDiMenu(*voce))
            continue;
        const QString nome = voce->objectName();
        const QString tag = ui::tag(voce);
        // Tagged items skip the table, so the rights string cannot disable an "O" item; its
        // enabled state is left alone.
        if (tag == QLatin1String("O")) {
            voce->setVisible(true);
            continue;
        }
        if (tag == QLatin1String("D")) {
            voce->setVisible(false);
            continue;
        }
        // The first row naming the item decides; an item the table does not list keeps
        // the state it was designed with.
        for (int r = primaRiga; r <= ultimaRiga; ++r) {
            if (righe.at(colNome, r).text() != nome)
                continue;
            const QString codice = righe.at(colNome + 1, r).text();
            voce->setVisible(true);
            // A denied item stays visible but disabled.
            voce->setEnabled(!FunzioneNegata(funzioni, codice));
            break;
        }
    }
}

} // namespace velmo::core
