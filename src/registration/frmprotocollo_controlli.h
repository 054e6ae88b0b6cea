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

// The clearing of a registration window by the kind of each control: text boxes
// emptied, value labels (bordered) without caption, option buttons deselected.
inline void svuotaPerTipo(QWidget& forma)
{
    for (QWidget* w : forma.findChildren<QWidget*>()) {
        if (auto* t = qobject_cast<ui::TextBox*>(w))
            t->clear();
        else if (auto* a = qobject_cast<ui::TextArea*>(w))
            a->clear();
        else if (auto* l = qobject_cast<ui::Label*>(w); l && l->borderStyle() == 1)
            l->setCaption(QString());
        else if (auto* o = qobject_cast<ui::OptionButton*>(w))
            o->setValue(false);
    }
}

// The registration types an operator's enabling allows ("0" both, "1" incoming only, "2"
// outgoing only): the only allowed one is selected; with both, "Entrata" when
// `entrataSeEntrambi` says so and neither otherwise.
inline void tipiConsentiti(ControlArray<OptionButton>& tipo, const QString& abilitazioni, bool entrataSeEntrambi)
{
    if (abilitazioni == u"0") {
        tipo(0)->setEnabled(true);
        tipo(1)->setEnabled(true);
        if (entrataSeEntrambi)
            tipo(0)->setValue(true);
    } else if (abilitazioni == u"1") {
        tipo(0)->setEnabled(true);
        tipo(1)->setEnabled(false);
        tipo(0)->setValue(true);
    } else if (abilitazioni == u"2") {
        tipo(0)->setEnabled(false);
        tipo(1)->setEnabled(true);
        tipo(1)->setValue(true);
    }
}

inline ui::Label* didascalia(ControlArray<ui::Label>& arr, int i, const QString& testo, QWidget* parent)
{
    return arr.add(i, new ui::Label({}, testo, parent));
}

} // namespace velmo::registration::frmprotocollo_layout
