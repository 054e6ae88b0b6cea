/*
 * Builds the about box in two steps: the constructor lays out the controls with provisional texts,
 * and Form_Load puts in the real title and version. Both come from the two free functions, which
 * other code can call without opening the box. A click on OK unloads the form.
 */
#include "shell/frmabout.h"

#include "platform/ui/service.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::shell {

QString titoloProgramma()
{
    return ui::programTitle();
}

std::array<int, 4> versioneProgramma()
{
    return {VELMO_VERSIONE_1, VELMO_VERSIONE_2, VELMO_VERSIONE_3, VELMO_VERSIONE_4};
}

frmAbout::frmAbout()
    : ui::Form(QStringLiteral("frmAbout"))
{
    setCaption(QStringLiteral("Informazioni su MiaApplicazione"));
    // Provisional, like the caption above: Form_Load replaces both once it has the program's
    // title, while lblDescription keeps the text given here.
    lblTitle = new ui::Label(QStringLiteral("lblTitle"), QStringLiteral("Velmo 2"), this);
    QFont f = lblTitle->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = new ui::Label(QStringLiteral("lblVersion"), QString(), this);
    lblDescription = new ui::Label(QStringLiteral("lblDescription"),
                                   QStringLiteral("Software di gestione Protocollo Informatico"), this);
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    cmdOK = new ui::CommandButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(lblDescription);
    layout->addStretch(1);
    layout->addWidget(Line1);
    auto* basso = new QHBoxLayout;
    basso->addStretch(1);
    basso->addWidget(cmdOK);
    layout->addLayout(basso);
    resize(420, 220);

    connect(cmdOK, &ui::CommandButton::Click, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load()
{
    const QString titolo = titoloProgramma();
    setCaption(QStringLiteral("Informazioni su ") + titolo);
    lblTitle->setCaption(titolo);
    // The third number of the version is not shown: major, minor and revision.
    const auto v = versioneProgramma();
    // With 2, 1, 0 and 37 the label reads "Versione 2.1.37": v[3] is the fourth number.
    lblVersion->setCaption(QStringLiteral("Versione %1.%2.%3").arg(v[0]).arg(v[1]).arg(v[3]));
}

void frmAbout::cmdOK_Click()
{
    Unload();
}

} // namespace velmo::shell
