#pragma once
// The registration form's tests: the shared session and database (demo organisation),
// the form opened as a child window of the MDI area as the menu opens it.

#include "registration/frmprotocollo.h"
#include "registration/registrazioni.h"
#include "support/sessione_fixture.h"

namespace velmo::test {

class ProtocolloFixture : public SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        core::gLog.FileLog.clear();
        registration::registraFormRegistrazione();
        area.resize(1260, 700);
    }

    // The form as the menu item opens it.
    registration::FrmProtocollo& apri()
    {
        return apriForm<registration::FrmProtocollo>(registration::NomeFrmProtocollo);
    }

    static QString pulsanti(const registration::FrmProtocollo& f)
    {
        QStringList out;
        for (int i = 0; i < f.btnTB.count(); ++i)
            if (f.btnTB(i)->isEnabled())
                out << QString::number(i);
        return out.join(u';');
    }
    static QStringList righe(const ui::ListBox& l)
    {
        QStringList out;
        for (int i = 0; i < l.listCount(); ++i)
            out << l.list(i);
        return out;
    }
    // A row of a list view: its text and every sub-item, joined with "|".
    static QString riga(const ui::ListView& l, int i)
    {
        const ui::ListItem* it = l.listItems().item(i);
        QStringList out{it->text()};
        for (int c = 1; c < l.columnHeaders().count(); ++c)
            out << it->subItem(c);
        return out.join(u'|');
    }
    // Puts one registration into the result list and opens it as a double click does.
    void mostra(registration::FrmProtocollo& f, const QString& tipo, const QString& numero)
    {
        f.LwProtocolli->listItems().clear();
        ui::ListItem* it = f.LwProtocolli->listItems().add(QStringLiteral("K1"), tipo);
        it->setSubItem(1, numero);
        f.LwProtocolli->setSelectedItem(it);
        f.LwProtocolli_DblClick();
    }
    void premi(registration::FrmProtocollo& f, const QString& tasto)
    {
        host.activateChild(&f);
        host.toolbarKey(tasto);
    }
    // Enter in a code box: its key handler with the key code 13.
    static void invio(registration::FrmProtocollo& f, void (registration::FrmProtocollo::*gestore)(int&))
    {
        int k = ui::key::Return;
        (f.*gestore)(k);
    }
};

} // namespace velmo::test
