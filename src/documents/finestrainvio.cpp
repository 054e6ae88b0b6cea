/*
 * Builds the controls common to the sending windows and leaves the sending itself to the derived
 * class. The constructor creates and connects the controls but places none of them; a derived
 * class calls disponi once the controls for its own rows exist. A click on Inoltra reaches the
 * derived Inoltra_Click.
 */
#include "documents/finestrainvio.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::documents {

FinestraInvio::FinestraInvio(const QString& nome, const QString& banner, const QString& notifica) : ui::Form(nome)
{
    setCaption(QStringLiteral("Invio E-Mail"));
    Label1 = new ui::Label(QStringLiteral("Label1"), banner, this);
    QFont titolo = Label1->font();
    titolo.setBold(true);
    titolo.setPointSizeF(titolo.pointSizeF() * 1.3);
    Label1->setFont(titolo);
    Label1->setAlignment(Qt::AlignCenter);
    TxtCorpo = new ui::TextArea(QStringLiteral("TxtCorpo"), this);
    TxtCorpo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Inoltra = new ui::CommandButton(QStringLiteral("Inoltra"), QStringLiteral("Inoltra"), this);
    Esci = new ui::CommandButton(QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    LblNotifica = new ui::Label(QStringLiteral("LblNotifica"), notifica, this);
    LblNotifica->setForeColor(Qt::darkRed);
    LblNotifica->hide();
    // CodDest and NProto only carry text, so they stay hidden and disponi gives them no place.
    CodDest = new ui::Label(QStringLiteral("CodDest"), QString(), this);
    CodDest->hide();
    NProto = new ui::Label(QStringLiteral("NProto"), QString(), this);
    NProto->hide();
    // The lambda makes the virtual call at click time, when the derived override is in place.
    connect(Inoltra, &ui::CommandButton::Click, this, [this] { Inoltra_Click(); });
    connect(Esci, &ui::CommandButton::Click, this, [this] { Esci_Click(); });
}

void FinestraInvio::disponi(std::initializer_list<Riga> righe)
{
    // This installs the layout on the window, and Qt accepts one per widget, so disponi is meant
    // for a single call.
    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    // Label1 is the banner, so captions are numbered from 2: two rows give Label2 and Label3.
    int n = 2;
    for (const Riga& r : righe) {
        l->addWidget(new ui::Label(QStringLiteral("Label%1").arg(n++), r.etichetta, this));
        l->addWidget(r.controllo, r.estensione);
    }
    auto* b = new QHBoxLayout;
    b->addWidget(LblNotifica);
    b->addStretch(1);
    b->addWidget(Inoltra);
    b->addWidget(Esci);
    l->addLayout(b);
}

void FinestraInvio::inInvio(bool invio)
{
    if (invio)
        LblNotifica->show();
    Inoltra->setEnabled(!invio);
    Esci->setEnabled(!invio);
}

} // namespace velmo::documents
