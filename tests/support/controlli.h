#pragma once
// What the tests of windows do with controls as a clerk would: read a list's rows, double
// click a row, type keys.

#include "platform/ui/controls/flexgrid.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/lists.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>

#include <stdexcept>

#include <gtest/gtest.h>

namespace velmo::test {

// The rows of a list as "text|sub-item 1|...", one per row in the order shown.
inline QStringList righe(const ui::ListView& l)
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

// Selects the row with that text and runs the double-click handler.
template <class F, class G>
void doppioClic(F& form, ui::ListView& l, const QString& testo, G gestore)
{
    for (int i = 1; i <= l.listItems().count(); ++i)
        if (l.listItems().item(i)->text() == testo) {
            l.setSelectedItem(l.listItems().item(i));
            (form.*gestore)();
            return;
        }
    ADD_FAILURE() << "no row " << testo.toStdString();
}

// Chooses the item of a list of coded choices ("code - name") whose code is `codice`.
inline void scegliCodice(ui::ComboBox* c, const QString& codice)
{
    for (int i = 0; i < c->listCount(); ++i) {
        if (c->list(i).section(QStringLiteral(" - "), 0, 0) == codice) {
            c->setListIndex(i);
            return;
        }
    }
    throw std::runtime_error("no item with the code " + codice.toStdString());
}

// Typed into a control key by key (the key handlers run); "\r" is Enter, "\x1b" Escape.
inline void digita(QWidget* w, const QString& testo)
{
    for (const QChar c : testo) {
        int tasto = c.toUpper().unicode();
        if (c == QLatin1Char('\r'))
            tasto = Qt::Key_Return;
        else if (c == QChar(27))
            tasto = Qt::Key_Escape;
        QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

// A window asks at least the width of each list and grid it shows, so that their columns
// do not scroll sideways once it opens (as far as the main area goes).
inline void chiedeLaLarghezzaDegliElenchi(const QWidget& finestra)
{
    for (const QAbstractItemView* v : finestra.findChildren<const QAbstractItemView*>())
        if ((qobject_cast<const ui::ListView*>(v) || qobject_cast<const ui::FlexGrid*>(v)) && v->isVisibleTo(&finestra))
            EXPECT_GE(finestra.sizeHint().width(), v->sizeHint().width())
                << finestra.objectName().toStdString() << " narrower than its " << v->objectName().toStdString();
}

} // namespace velmo::test
