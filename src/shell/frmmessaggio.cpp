/*
 * Builds a window with a wrapping heading, a list that takes the spare height and a closing
 * button; heading and list start empty, and the caller fills them through the public controls
 * before showing the form.
 */
#include "shell/frmmessaggio.h"

#include <QVBoxLayout>

namespace velmo::shell {

FRMMessaggio::FRMMessaggio()
    : ui::Form(QStringLiteral("FRMMessaggio"))
{
    setCaption(QStringLiteral("Messaggio"));
    Label1 = new ui::Label(QStringLiteral("Label1"), QString(), this);
    Label1->setWordWrap(true);
    List1 = new ui::ListBox(QStringLiteral("List1"), this);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("ESCI"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(List1, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(560, 320);

    connect(Command1, &ui::CommandButton::Click, this, &FRMMessaggio::Command1_Click);
}

void FRMMessaggio::Command1_Click()
{
    Unload();
}

} // namespace velmo::shell
