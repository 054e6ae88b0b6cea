#pragma once
// The classification forms' tests: the shared session and database (the demo
// organisation with its scheme) with the classification forms registered.

#include "classification/registrazioni.h"
#include "platform/ui/controls/listview.h"
#include "support/sessione_fixture.h"

#include <QApplication>
#include <QKeyEvent>

namespace velmo::test {

class ClassificazioneFixture : public SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        core::gLog.FileLog.clear();
        core::gOperatore.Abilitazioni.clear();
        core::gOperatore.AbilPrivacy.clear();
        classification::registraFormClassificazione();
    }

    // The rows of a list view: text and sub-items joined with "|".
    static QStringList righe(const ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i) {
            const ui::ListItem* it = l.listItems().item(i);
            QStringList r{it->text()};
            for (int c = 1; c < l.columnHeaders().count(); ++c)
                r << it->subItem(c);
            out << r.join(u'|');
        }
        return out;
    }
    // Selects the row with that text and double-clicks it through the handler.
    template <class F, class G>
    static void doppioClic(F& form, ui::ListView& l, const QString& testo, G gestore)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (l.listItems().item(i)->text() == testo) {
                l.setSelectedItem(l.listItems().item(i));
                (form.*gestore)();
                return;
            }
        ADD_FAILURE() << "no row " << testo.toStdString();
    }
    // Typed into a control key by key, as the operator types (the key handlers run).
    static void digita(QWidget* w, const QString& testo)
    {
        for (const QChar c : testo) {
            const int tasto = c == QLatin1Char('\r') ? static_cast<int>(Qt::Key_Return) : c.toUpper().unicode();
            QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    // Statements the generic server received since the last call.
    QStringList istruzioni()
    {
        QStringList out;
        for (const auto& c : *chiamate)
            out << c.istruzione;
        chiamate->clear();
        return out;
    }
};

} // namespace velmo::test
