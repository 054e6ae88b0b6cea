#pragma once
// How the registration form builds its kinds of box: value labels, code boxes, date boxes
// and numbered captions, alike in every panel of the form.

#include "platform/ui/controls/basic.h"
#include "platform/ui/controls/controlarray.h"
#include "platform/ui/controls/textbox.h"

namespace velmo::registration::frmprotocollo_layout {

using namespace velmo::ui;

// A label that shows a value (the descriptions beside the codes): bordered, so the
// clearing of the form empties it.
inline ui::Label* etichettaValore(const QString& nome, QWidget* parent)
{
    auto* l = new ui::Label(nome, {}, parent);
    l->setBorderStyle(1);
    l->setMinimumHeight(22);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return l;
}

// A code box, as wide as `caratteri` wide letters.
inline TextBox* casellaCodice(const QString& nome, QWidget* parent, int caratteri = 7)
{
    auto* t = new TextBox(nome, parent);
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('W')) * caratteri + 10);
    return t;
}

inline TEditBox* casellaData(const QString& nome, QWidget* parent, int lunghezza = 10)
{
    auto* t = new TEditBox(nome, parent);
    t->setDataType(TEditBox::Date);
    if (lunghezza > 0)
        t->setMaxLength(lunghezza);
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return t;
}

inline ui::Label* didascalia(ControlArray<ui::Label>& arr, int i, const QString& testo, QWidget* parent)
{
    return arr.add(i, new ui::Label({}, testo, parent));
}

} // namespace velmo::registration::frmprotocollo_layout
