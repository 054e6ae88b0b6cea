// The detail panel of a delivery over the in-tray's filter area: the registration, the
// delivery and its deadline, the registration's iter with the recipients of each
// delivery, and the scanned document and attachments (closed to a masked registration).

#include "registration/elencodestinatari.h"
#include "workflow/campi.h"
#include "workflow/frmincarico.h"

#include "core/decodifica.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/iterdocumento.h"
#include "workflow/incarico_regole.h"
#include "workflow/iter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {



// Creates the panel and its controls as children of Picture1, so Qt deletes them together with it.
// The panel is left hidden and unconnected: the constructor puts it in the stack and connects the
// buttons, and lswArrivo_DblClick shows it.
void FrmInCarico::costruisciDettaglio(QWidget* zona)
{
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), zona);
    Picture1->setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its own background by default; without this the list
    // underneath would show through the panel.
    Picture1->setAutoFillBackground(true);
    auto* radice = new QVBoxLayout(Picture1);
    LblTitolo = new ui::Label(QStringLiteral("LblTitolo"), QStringLiteral("Dettaglio del documento Trasmesso"), Picture1);
    QFont grassetto = LblTitolo->font();
    grassetto.setBold(true);
    LblTitolo->setFont(grassetto);
    radice->addWidget(LblTitolo);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    TxtTipoProto = casellaSola(QStringLiteral("TxtTipoProto"), Picture1);
    TxtTipoProto->setFixedWidth(30);
    txtNumeroProto = casellaSola(QStringLiteral("txtNumeroProto"), Picture1);
    txtNumeroProto->setFixedWidth(txtNumeroProto->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    TxtDataP = new ui::TEditBox(QStringLiteral("TxtDataP"), Picture1);
    TxtDataP->setLocked(true);
    TxtDataP->setFixedWidth(TxtDataP->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    TxtEmergenza = casellaSola(QStringLiteral("TxtEmergenza"), Picture1);
    OggettoX = new ui::TextArea(QStringLiteral("OggettoX"), Picture1);
    // The boxes of the panel are also its state. This text decides whether documents and
    // attachments may be opened, and the type and number boxes tell the viewer and the iter which
    // registration to read, so typing in them would change what the buttons act on.
    OggettoX->setLocked(true);
    OggettoX->setFixedHeight(44);
    TxtMD = casellaSola(QStringLiteral("TxtMD"), Picture1);
    TxtDT = casellaSola(QStringLiteral("TxtDT"), Picture1);
    TxtTT = casellaSola(QStringLiteral("TxtTT"), Picture1);
    TxtUff = casellaSola(QStringLiteral("TxtUff"), Picture1);
    TxtDE = casellaSola(QStringLiteral("TxtDE"), Picture1);
    TxtNT = new ui::TextArea(QStringLiteral("TxtNT"), Picture1);
    TxtNT->setLocked(true);
    TxtNT->setFixedHeight(44);
    // These labels have no member of their own, since nothing changes them later; the parent
    // Picture1 owns them.
    const auto etichetta = [&](const char* nome, const QString& testo) {
        return new ui::Label(QString::fromLatin1(nome), testo, Picture1);
    };
    auto* numero = new QHBoxLayout;
    numero->addWidget(TxtTipoProto);
    numero->addWidget(txtNumeroProto);
    numero->addWidget(etichetta("LblDel", QStringLiteral("del")));
    numero->addWidget(TxtDataP);
    numero->addSpacing(16);
    numero->addWidget(etichetta("LblEmergenza", QStringLiteral("Numero in Emergenza")));
    numero->addWidget(TxtEmergenza);
    numero->addStretch(1);
    g->addWidget(etichetta("LblProtocollo", QStringLiteral("Protocollo N. ro")), 0, 0);
    g->addLayout(numero, 0, 1, 1, 3);
    g->addWidget(etichetta("LblOggetto", QStringLiteral("Oggetto")), 1, 0, Qt::AlignTop);
    g->addWidget(OggettoX, 1, 1, 1, 3);
    g->addWidget(etichetta("LblMD", QStringLiteral("Mittente/Destinatario")), 2, 0);
    g->addWidget(TxtMD, 2, 1, 1, 3);
    g->addWidget(etichetta("LblDT", QStringLiteral("Data e ora Trasmissione")), 3, 0);
    g->addWidget(TxtDT, 3, 1);
    g->addWidget(etichetta("LblTT", QStringLiteral("Tipo Trasmissione")), 3, 2);
    g->addWidget(TxtTT, 3, 3);
    g->addWidget(etichetta("LblUff", QStringLiteral("Ufficio Inviante")), 4, 0);
    g->addWidget(TxtUff, 4, 1);
    g->addWidget(etichetta("LblDE", QStringLiteral("Scadenza evasione Pratica")), 4, 2);
    g->addWidget(TxtDE, 4, 3);
    g->addWidget(etichetta("LblNT", QStringLiteral("Note Trasmissione")), 5, 0, Qt::AlignTop);
    g->addWidget(TxtNT, 5, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    radice->addLayout(g);

    auto* barra = new QHBoxLayout;
    // The position becomes the index that btnTB_Click switches on: 0 closes the panel, 1 opens the
    // documents, 2 the attachments and 3 toggles the iter. Reordering the captions means
    // reordering the cases.
    const std::pair<const char*, const char*> bottoni[] = {
        {"Esci", ""},
        {"Docum.", "Visualizzazione Docimenti del protocollo"},
        {"Allegati", ""},
        {"Iter", "Iter del Documento all'interno dell'Ente"},
    };
    for (int i = 0; i < 4; ++i) {
        auto* b = btnTB.add(i, new ui::CommandButton({}, QString::fromUtf8(bottoni[i].first), Picture1));
        b->setToolTip(QString::fromUtf8(bottoni[i].second));
        b->setMinimumWidth(80);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    radice->addLayout(barra);

    lswIter = new ui::ListView(QStringLiteral("lswIter"), Picture1);
    lswIter->setToolTip(QStringLiteral("Iter del Protocollo selezionato"));
    // Column 0 receives the date drawn from the movement's key, and columns 1 to 5 the next five
    // fields of the row read by RiempiLswIter.
    const std::pair<const char*, int> colonne[] = {{"Data e ora", 2000}, {"Tipo movimento", 2200},
                                                   {"Dipartimento ", 2600}, {"Ufficio", 2600},
                                                   {"Operatore", 1200},   {"Note", 3500}};
    for (int i = 0; i < 6; ++i)
        lswIter->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(colonne[i].first),
                                     colonne[i].second);
    lswIter->setMinimumHeight(150);
    lswIter->setVisible(false);
    radice->addWidget(lswIter, 1);
    radice->addStretch(0);
    Picture1->setVisible(false);
}

// Works in three steps: copies what the selected row already holds, reads the rest of the delivery
// from the database, then shows the panel. With an empty list or no selected row it does nothing.
void FrmInCarico::lswArrivo_DblClick()
{
    using namespace core;
    if (lswArrivo->listItems().count() == 0)
        return;
    const ui::ListItem* riga = lswArrivo->selectedItem();
    if (!riga)
        return;
    Procedura p(objectName(), QStringLiteral("lswArrivo_DblClick"));
    p.passo([&] {
        // Cells 3 and 6 are left out. The sender or recipient comes from the delivery read below,
        // where it can be masked.
        TxtTipoProto->setText(riga->text());
        txtNumeroProto->setText(riga->subItem(1));
        TxtDataP->setText(riga->subItem(2));
        OggettoX->setText(riga->subItem(4));
        TxtDT->setText(riga->subItem(5));
        TxtUff->setText(riga->subItem(7));
        TxtTT->setText(riga->subItem(8));
    });
    Variant consegna;
    // Cell 9 is the hidden progressive of the delivery, so two deliveries of the same registration
    // are told apart.
    p.passo([&] { consegna = leggiRiga(istruzioneDettaglioConsegna(riga->subItem(9))); });
    p.passo([&] {
        // With no row found, the three boxes are emptied so that values of the delivery shown
        // before do not stay. The return leaves just this step; the panel is still shown with the
        // data of the list.
        if (!consegna.isArray()) {
            TxtMD->clear();
            TxtDE->clear();
            TxtNT->clear();
            return;
        }
        const int lb = consegna.lbound();
        TxtDE->setText(dataBreve(consegna(lb + 2)));
        TxtNT->setText(testoCampo(consegna(lb + 1)));
        // Needs OggettoX already filled by the first step. When the subject is masked, 36
        // asterisks stand in place of the name.
        TxtMD->setText(mascherato(OggettoX->text()) ? QString(36, QLatin1Char('*')) : testoCampo(consegna(lb)));
    });
    p.passo([&] {
        // The iter list may still be open on another registration. Hiding it also makes the next
        // press of the iter button read the movements afresh.
        lswIter->setVisible(false);
        // The panel was added to the stack after the list page, so it has to be brought in front
        // of it.
        Picture1->raise();
        Picture1->setVisible(true);
    });
}

void FrmInCarico::btnTB_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    switch (index) {
    case 0:
        p.passo([&] { Picture1->setVisible(false); });
        break;
    case 1:
    case 2:
        // Documents and attachments share this test, which looks at the subject as displayed in
        // the panel. The iter button does not pass through it.
        if (mascherato(OggettoX->text())) {
            p.passo([&] { ui::msgBox(MsgDocumentoRiservato); });
            break;
        }
        p.passo([&] { index == 1 ? apriVisore() : apriAllegati(); });
        break;
    case 3:
        p.passo([&] {
            // isHidden looks at the list's own setting, while isVisible would also be false
            // whenever a parent is hidden.
            if (!lswIter->isHidden()) {
                lswIter->setVisible(false);
                lswIter->listItems().clear();
            } else {
                RiempiLswIter();
            }
        });
        break;
    default:
        break;
    }
}

void FrmInCarico::apriVisore()
{
    // The number goes first and the type second, the reverse of Riempi_destinatari. Both are
    // texts, so the compiler would accept them swapped.
    registration::apriDocumentiScannerizzati(txtNumeroProto->text(), TxtTipoProto->text(), {});
}

void FrmInCarico::apriAllegati()
{
    // The form and its two boxes are addressed by name as text, so a wrong spelling here would
    // still compile.
    registration::apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& allegati) {
        allegati.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
        registration::scriviTesto(allegati, QStringLiteral("lblnumprot"), txtNumeroProto->text());
        registration::scriviTesto(allegati, QStringLiteral("TxtForm"), QStringLiteral("FRMINCARICO"));
    });
}

// Shows the list as its last step. With no movements, or with the procedure abandoned, it returns
// earlier and the list stays hidden, so the next press of the button tries again.
void FrmInCarico::RiempiLswIter()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("RiempiLswIter"));
    p.passo([&] {
        if (gParametri.CodiceASL == u"391")
            lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
    });
    Variant movimenti;
    p.passo([&] {
        lswIter->listItems().clear();
        movimenti = leggiRighe(registration::istruzioneIter(gOperatore.Ente, txtNumeroProto->text(), TxtTipoProto->text()));
    });
    if (!haRighe(movimenti) || p.abbandonata())
        return;
    p.passo([&] {
        const int f = movimenti.lbound(1);
        for (int r = movimenti.lbound(2); r <= movimenti.ubound(2); ++r) {
            // The same field serves twice: dataMovimento turns it into the date shown, and
            // Riempi_destinatari gets it unchanged to find the recipients of this movement.
            const QString chiave = testoCampo(movimenti(f, r));
            ui::ListItem* it = lswIter->listItems().add({}, dataMovimento(chiave));
            for (int i = 1; i <= 5; ++i)
                it->setSubItem(i, testoCampo(movimenti(f + i, r)));
            // Field 6 is not displayed; it tells whether the movement has recipients to list. An
            // empty code is skipped because Val would turn it into 0 and it would be tested as
            // type 0.
            const QString codice = vb::Trim(testoCampo(movimenti(f + 6, r)));
            // Called inside the loop, so the recipients are added before the row of the next
            // movement.
            if (!codice.isEmpty() && conDestinatari(static_cast<int>(vb::Val(codice))))
                Riempi_destinatari(TxtTipoProto->text(), txtNumeroProto->text(), chiave);
        }
    });
    p.passo([&] {
        lswIter->setVisible(true);
        lswIter->raise();
    });
}

// The recipients go into the same lswIter as the movements, not into a list of their own.
void FrmInCarico::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave)
{
    core::Procedura p(objectName(), QStringLiteral("Riempi_destinatari"));
    p.passo([&] { registration::aggiungiDestinatari(*lswIter, core::gOperatore.Ente, tipo, numero, chiave, true); });
}

} // namespace velmo::workflow
