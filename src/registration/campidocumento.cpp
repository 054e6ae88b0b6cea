/*
 * Builds the entry fields of a registration as children of one frame and lays them out row by row
 * in a grid, so that several windows share the same form. One row counter runs through the
 * construction: the widgets of a row use its current value and the last one placed moves it on,
 * leaving the caller at the next free row. The pointers land in the caller's struct, and locking
 * by operator level works on them, so it comes after the building.
 */
#include "registration/campidocumento.h"

#include "registration/frmprotocollo_controlli.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace velmo::registration {

using namespace frmprotocollo_layout;
using ui::CommandButton;
using ui::TextBox;

// The loop at the end aligns captions by index, so each number listed there needs its didascalia
// call before it; a caption added under a new number has to be listed there to get the same
// alignment.
void costruisciCampiDocumento(ui::Frame* frame, QGridLayout* g, int& riga, ui::ControlArray<ui::Label>& Label,
                              const QString& didascaliaDipartimento, const std::function<void(int)>& sinistraOggetto,
                              CampiDocumento& c)
{
    // The names bind to the members of CampiDocumento by position, so this list has to keep the
    // struct's order. Swapping two members of the same type there, such as CodUfficio and
    // CodOperatore, would still compile and leave the two boxes exchanged. Being references, they
    // fill the caller's struct directly.
    auto& [DataRegistrazione, OraProtocollo, DataRicezione, OraRicezione, CmdMitt, CodiceMitDest, DescMitDest,
           CodTipoDoc, DescTipoDoc, Oggetto, CodSedeRic, DescSedeRic, CodUfficio, DescUfficio, CodOperatore,
           DescOperatore, Check1, Frame4, Label2, Text1, Label3, Text2] = c;

    // Dates.
    DataRegistrazione = casellaData(QStringLiteral("DataRegistrazione"), frame, 0);
    DataRegistrazione->setLocked(true);
    OraProtocollo = new ui::TEditBox(QStringLiteral("OraProtocollo"), frame);
    OraProtocollo->setDataType(ui::TEditBox::Date);
    OraProtocollo->setLocked(true);
    // Takes its width from the date box, less 14, so that box has to exist first.
    OraProtocollo->setFixedWidth(DataRegistrazione->width() - 14);
    DataRicezione = casellaData(QStringLiteral("DataRicezione"), frame, 10);
    OraRicezione = new TextBox(QStringLiteral("OraRicezione"), frame);
    OraRicezione->setMaxLength(5);
    OraRicezione->setFixedWidth(60);
    auto* date = new QHBoxLayout;
    date->setSpacing(6);
    date->addWidget(DataRegistrazione);
    date->addWidget(OraProtocollo);
    date->addSpacing(24);
    date->addWidget(didascalia(Label, 3, QStringLiteral("Data di ricezione:"), frame));
    date->addWidget(DataRicezione);
    date->addWidget(didascalia(Label, 14, QStringLiteral("Ora:"), frame));
    date->addWidget(OraRicezione);
    date->addStretch(1);
    g->addWidget(didascalia(Label, 2, QStringLiteral("Data Registrazione"), frame), riga, 0);
    g->addLayout(date, riga++, 1, 1, 3);

    // Correspondent.
    CmdMitt = new CommandButton(QStringLiteral("CmdMitt"), QStringLiteral("Mittente"), frame);
    CmdMitt->setToolTip(QStringLiteral("Inserisci nuovo Mittente/Destinatario"));
    CodiceMitDest = casellaCodice(QStringLiteral("CodiceMitDest"), frame);
    DescMitDest = etichettaValore(QStringLiteral("DescMitDest"), frame);
    g->addWidget(CmdMitt, riga, 0);
    g->addWidget(CodiceMitDest, riga, 1);
    g->addWidget(DescMitDest, riga++, 2, 1, 2);

    // Document type.
    CodTipoDoc = casellaCodice(QStringLiteral("CodTipoDoc"), frame);
    DescTipoDoc = etichettaValore(QStringLiteral("DescTipoDoc"), frame);
    g->addWidget(didascalia(Label, 5, QStringLiteral("Tipo Documento"), frame), riga, 0);
    g->addWidget(CodTipoDoc, riga, 1);
    g->addWidget(DescTipoDoc, riga++, 2, 1, 2);

    // Subject.
    Oggetto = new ui::TextArea(QStringLiteral("Oggetto"), frame);
    Oggetto->setMaxLength(1024);
    Oggetto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Oggetto->setFixedHeight(64);
    // Calling an empty std::function throws, hence the test. The callback gets the row before it
    // is moved on, so what it places in column 0 stands beside the subject.
    if (sinistraOggetto)
        sinistraOggetto(riga);
    g->addWidget(Oggetto, riga++, 1, 1, 3);

    // Department, office, component.
    CodSedeRic = casellaCodice(QStringLiteral("CodSedeRic"), frame);
    DescSedeRic = etichettaValore(QStringLiteral("DescSedeRic"), frame);
    g->addWidget(didascalia(Label, 8, didascaliaDipartimento, frame), riga, 0);
    g->addWidget(CodSedeRic, riga, 1);
    g->addWidget(DescSedeRic, riga++, 2, 1, 2);
    CodUfficio = casellaCodice(QStringLiteral("CodUfficio"), frame);
    DescUfficio = etichettaValore(QStringLiteral("DescUfficio"), frame);
    g->addWidget(didascalia(Label, 9, QStringLiteral("Ufficio "), frame), riga, 0);
    g->addWidget(CodUfficio, riga, 1);
    g->addWidget(DescUfficio, riga++, 2, 1, 2);
    CodOperatore = casellaCodice(QStringLiteral("CodOperatore"), frame);
    DescOperatore = etichettaValore(QStringLiteral("DescOperatore"), frame);
    g->addWidget(didascalia(Label, 10, QStringLiteral("Componente"), frame), riga, 0);
    g->addWidget(CodOperatore, riga, 1);
    g->addWidget(DescOperatore, riga++, 2, 1, 2);

    // Privacy and the sender's own reference.
    Check1 = new ui::CheckBox(QStringLiteral("Check1"), QStringLiteral("Soggetto a privacy"), frame);
    Frame4 = new ui::Frame(QStringLiteral("Frame4"), QStringLiteral("Riferimento documento mittente"), frame);
    // Passing Frame4 to the constructor installs the layout on it, so the grid row receives the
    // frame and not this layout.
    auto* rif = new QHBoxLayout(Frame4);
    rif->setContentsMargins(8, 2, 8, 4);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Prot. N."), Frame4);
    Text1 = new TextBox(QStringLiteral("Text1"), Frame4);
    Text1->setMaxLength(20);
    Text1->setFixedWidth(150);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("del"), Frame4);
    Text2 = casellaData(QStringLiteral("Text2"), Frame4, 10);
    rif->addWidget(Label2);
    rif->addWidget(Text1);
    rif->addWidget(Label3);
    rif->addWidget(Text2);
    rif->addStretch(1);
    auto* privacy = new QHBoxLayout;
    privacy->addWidget(Check1);
    privacy->addSpacing(16);
    privacy->addWidget(Frame4, 1);
    g->addLayout(privacy, riga++, 1, 1, 3);

    // Captions line up with the boxes they name.
    for (int i : {2, 3, 5, 8, 9, 10, 14})
        Label(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Writes both states, so calling it again with another level unlocks what level 6 had locked. The
// boxes have to be built already: the pointers start out null and are not tested here.
void bloccaPerLivello(CampiDocumento& c, int livello)
{
    c.CodSedeRic->setLocked(livello == 6);
    c.CodUfficio->setLocked(livello == 6);
}

} // namespace velmo::registration
