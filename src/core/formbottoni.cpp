/*
 * Gives a window its button bar, its pick list and its first-time activation. A derived form calls
 * creaBottoni() and creaListDecod(); from then on clicks, keys and loss of focus arrive at the
 * handlers here, which run the form's ELABORABOTT or the ListaDecodifica engine inside a Procedura
 * step.
 */
#include "core/formbottoni.h"

#include "core/procedura.h"
#include "platform/ui/service.h"

#include <QFont>
#include <QPalette>

namespace velmo::core {

FormBottoni::FormBottoni(const QString& nome) : ui::Form(nome)
{
    // Form_KeyPress relies on this to see Esc while a control of the form has the focus.
    setKeyPreview(true);
}

void FormBottoni::creaBottoni(const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
    Bottoni.connect(&ui::CommandButton::Click, this, &FormBottoni::Bottoni_Click);
}

void FormBottoni::creaListDecod()
{
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    // The rows are columns padded to a width, so they line up only in a fixed-pitch font; the
    // style hint asks for another one where Courier New is not installed.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    ListDecod->setFont(courier);
    ListDecod->setVisible(false);
    // Built before the signals are connected: the ListDecod handlers use decod_ without a null
    // test, which Form_KeyPress needs because a form may have no pick list.
    decod_ = std::make_unique<ListaDecodifica>(ListDecod, this);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FormBottoni::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FormBottoni::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FormBottoni::ListDecod_LostFocus);
}

void FormBottoni::maiuscole(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
}

ui::TextBox* FormBottoni::casella(const QString& nome, int lunghezza, QWidget* padre, int larghezza, bool grigia)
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

ui::Label* etichettaTitolo(const QString& testo, QWidget* padre)
{
    auto* l = new ui::Label(QStringLiteral("Label1"), testo, padre);
    QFont grassetto = l->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.3);
    l->setFont(grassetto);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

ui::Label* FormBottoni::intestazione(const QString& testo)
{
    return etichettaTitolo(testo, this);
}

void FormBottoni::Bottoni_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] { ELABORABOTT(Bottoni(index)->caption().toUpper()); });
}

// With "SALVA ESCI" the buttons "Salva" and "Esci" are enabled; an empty text disables the buttons
// that have a caption.
void FormBottoni::AbilitaBott(const QString& tasti)
{
    for (int i : Bottoni.indexes())
        Bottoni(i)->setEnabled(tasti.contains(Bottoni(i)->caption().toUpper()));
}

void FormBottoni::Form_Activate()
{
    if (attivata_)
        return;
    // Set before the work starts, so an activation that comes during primaAttivazione(), or after
    // it failed, does not run it again.
    attivata_ = true;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { primaAttivazione(); });
}

void FormBottoni::Form_KeyPress(int& keyAscii)
{
    if (keyAscii != ui::key::Escape || !decod_ || !decod_->mostrata())
        return;
    Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
    p.passo([&] { decod_->abbandona(); });
}

bool FormBottoni::confermaCancellazione(const std::optional<bool>& usato, const QString& nonVerificabile,
                                        const QString& inUso)
{
    // Nothing is deleted that might still be referred to.
    if (!usato) {
        // The empty case has to come first, as *usato may be read only when there is a value.
        ui::msgBox(nonVerificabile);
        return false;
    }
    if (*usato) {
        ui::msgBox(inUso);
        return false;
    }
    return ui::msgBox(QStringLiteral("CONFERMI LA CANCELLAZIONE DEL CODICE CORRENTE ?"), ui::Buttons::YesNo,
                      ui::Icon::Critical)
        == ui::Answer::Yes;
}

void FormBottoni::ListDecod_DblClick()
{
    Procedura p(objectName(), QStringLiteral("ListDecod_DblClick"));
    p.passo([&] { decod_->scegli(); });
}

void FormBottoni::ListDecod_KeyPress(int& keyAscii)
{
    // Enter takes the same path as a double click, so both pick in the same way.
    if (keyAscii == ui::key::Return)
        ListDecod_DblClick();
}

void FormBottoni::ListDecod_LostFocus()
{
    Procedura p(objectName(), QStringLiteral("ListDecod_LostFocus"));
    // Focus also leaves the list after a pick; this counts on abbandona() acting only while the
    // list is shown.
    p.passo([&] { decod_->abbandona(); });
}

} // namespace velmo::core
