/*
 * Lets the operator choose an open department and then one of its open offices, and writes both
 * names into the description box of the workstation window. Loading fills the departments of the
 * session's area, and choosing one fills the offices. An entry is a single text holding code and
 * name, so the office query and the final description cut their part back out of it. The caller
 * has to set `postazioni` before the choice is confirmed, otherwise the window closes without
 * writing anything.
 */
#include "operators/frmhelpuff.h"

#include "operators/comune.h"
#include "operators/frmpostazioni.h"

#include "core/procedura.h"
#include "platform/ui/controls/textbox.h"
#include "platform/ui/service.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

namespace {

// An entry is the code, " - " and the name: each is taken back around the first " - ".
QString codiceVoce(const QString& voce)
{
    // "10 - Area - Nord" gives "10". Text without the separator is taken whole as the code, so a
    // code must not itself contain " - ".
    const int i = voce.indexOf(QStringLiteral(" - "));
    return i < 0 ? voce : voce.left(i);
}

QString nomeVoce(const QString& voce)
{
    // The three skipped characters are the separator. "10 - Area - Nord" gives "Area - Nord", and
    // text without a separator has no name.
    const int i = voce.indexOf(QStringLiteral(" - "));
    return i < 0 ? QString() : voce.mid(i + 3, 999);
}

} // namespace

FrmHelpUff::FrmHelpUff() : ui::Form(NomeFrmHelpUff)
{
    setCaption(QStringLiteral("Seleziona Ufficio"));
    auto* colonna = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    Label.add(2, new ui::Label({}, QStringLiteral("Dipartimento"), this));
    Label.add(0, new ui::Label({}, QStringLiteral("Ufficio"), this));
    CboDip = new ui::ComboBox(QStringLiteral("CboDip"), ui::ComboBox::DropdownList, this);
    cboUff = new ui::ComboBox(QStringLiteral("cboUff"), ui::ComboBox::DropdownList, this);
    CboDip->setMinimumWidth(380);
    g->addWidget(Label(2), 0, 0);
    g->addWidget(CboDip, 0, 1);
    g->addWidget(Label(0), 1, 0);
    g->addWidget(cboUff, 1, 1);
    colonna->addLayout(g);
    auto* pulsanti = new QHBoxLayout;
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Seleziona"), this);
    Command3 = new ui::CommandButton(QStringLiteral("Command3"), QStringLiteral("Annulla"), this);
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command2);
    pulsanti->addWidget(Command3);
    colonna->addLayout(pulsanti);
    connect(CboDip, &ui::ComboBox::Click, this, &FrmHelpUff::CboDip_Click);
    connect(Command2, &ui::CommandButton::Click, this, &FrmHelpUff::Command2_Click);
    connect(Command3, &ui::CommandButton::Click, this, &FrmHelpUff::Command3_Click);
}

void FrmHelpUff::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        if (gParametri.CodiceASL == QLatin1String("391"))
            Label(0)->setCaption(QStringLiteral("Unità Operativa"));
    });
    p.passo([&] {
        // In SQL a comparison with NULL is not true, so a department whose Dipa_Chiuso is NULL is
        // left out along with the closed ones.
        const Variant r = leggiRighe(QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione From Tab_Dipartimenti ")
                                     + QStringLiteral("Where Dipa_CodiceEnte = '") + q(gOperatore.Ente)
                                     + QStringLiteral("' AND Dipa_Chiuso<>'SI'")
                                     + QStringLiteral("ORDER BY Tab_Dipartimenti.Dipa_Denominazione"));
        // The offices go too, since they belong to a department chosen from the old list.
        CboDip->clear();
        cboUff->clear();
        if (haRighe(r))
            for (int i = r.lbound(2); i <= r.ubound(2); ++i)
                CboDip->addItem(r.at(0, i).text() + QStringLiteral(" - ") + r.at(1, i).text());
        // No department is chosen yet: the offices come with the operator's choice.
        CboDip->setListIndex(-1);
    });
}

void FrmHelpUff::CboDip_Click()
{
    Procedura p(objectName(), QStringLiteral("CboDip_Click"));
    p.passo([&] {
        // The filter uses the code cut from the entry's text, so the format built in Form_Load and
        // codiceVoce must change together.
        const Variant r = leggiRighe(QStringLiteral("SELECT Tab_Ufficio, Tab_Descrizione From Tab_Uffici ")
                                     + QStringLiteral("WHERE Tab_Ente='") + q(gOperatore.Ente) + QStringLiteral("' AND ")
                                     + QStringLiteral("Tab_Dipartimento='") + q(codiceVoce(CboDip->text()))
                                     + QStringLiteral("' AND Tab_Chiuso<>'SI' ORDER BY Tab_Descrizione"));
        // Cleared even when the new department has no office, so offices of the previous one
        // cannot be confirmed.
        cboUff->clear();
        if (haRighe(r))
            for (int i = r.lbound(2); i <= r.ubound(2); ++i)
                cboUff->addItem(r.at(0, i).text() + QStringLiteral(" - ") + r.at(1, i).text());
        // Nothing is preselected; Command2_Click recognises the missing choice by the empty text.
        cboUff->setListIndex(-1);
    });
}

void FrmHelpUff::Command2_Click()
{
    // Checking the office is enough, because the office list is filled from a chosen department.
    if (cboUff->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Selezionare l'ufficio interessato"));
        return;
    }
    // A QPointer turns null when its window is destroyed, so a workstation window closed in the
    // meantime is skipped. "10 - Sede" and "3 - Archivio" give "Postazione  Sede - Archivio".
    if (postazioni)
        postazioni->TxtDPost->setText(QStringLiteral("Postazione  ") + nomeVoce(CboDip->text()) + QStringLiteral(" - ")
                                      + nomeVoce(cboUff->text()));
    Unload();
}

void FrmHelpUff::Command3_Click()
{
    Unload();
}

} // namespace velmo::operators
