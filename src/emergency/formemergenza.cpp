#include "emergency/formemergenza.h"

#include "core/procedura.h"
#include "emergency/regole.h"

#include <QFont>
#include <QPalette>

namespace velmo::emergency {

FormEmergenza::FormEmergenza(const QString& nome) : ui::Form(nome)
{
    setKeyPreview(true);
}

void FormEmergenza::creaBottoni(const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
    Bottoni.connect(&ui::CommandButton::Click, this, &FormEmergenza::Bottoni_Click);
}

void FormEmergenza::creaListDecod()
{
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    ListDecod->setFont(courier);
    ListDecod->setVisible(false);
    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FormEmergenza::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FormEmergenza::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FormEmergenza::ListDecod_LostFocus);
}

void FormEmergenza::maiuscole(int& keyAscii)
{
    keyAscii = maiuscola(keyAscii);
}

ui::TextBox* FormEmergenza::casella(const QString& nome, int lunghezza, QWidget* padre, int larghezza, bool grigia)
{
    auto* t = new ui::TextBox(nome, padre);
    t->setMaxLength(lunghezza);
    if (larghezza > 0)
        t->setMaximumWidth(larghezza);
    if (grigia) {
        t->setLocked(true);
        QPalette p = t->palette();
        p.setColor(QPalette::Base, QColor(224, 224, 224));
        t->setPalette(p);
    }
    return t;
}

ui::Label* FormEmergenza::intestazione(const QString& testo)
{
    auto* l = new ui::Label(QStringLiteral("Label1"), testo, this);
    QFont grassetto = l->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.3);
    l->setFont(grassetto);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void FormEmergenza::Bottoni_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] { ELABORABOTT(Bottoni(index)->caption().toUpper()); });
}

void FormEmergenza::AbilitaBott(const QString& tasti)
{
    for (int i : Bottoni.indexes())
        Bottoni(i)->setEnabled(tasti.contains(Bottoni(i)->caption().toUpper()));
}

void FormEmergenza::Form_Activate()
{
    if (attivata_)
        return;
    attivata_ = true;
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { primaAttivazione(); });
}

void FormEmergenza::Form_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Escape || !decod_ || !decod_->mostrata())
        return;
    core::Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
    p.passo([&] { decod_->abbandona(); });
}

void FormEmergenza::ListDecod_DblClick()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] { decod_->scegli(); });
}

void FormEmergenza::ListDecod_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

void FormEmergenza::ListDecod_LostFocus()
{
    core::Procedura p(objectName(), QStringLiteral("ListDecod_LostFocus"));
    p.passo([&] { decod_->abbandona(); });
}

} // namespace velmo::emergency
