// FrmProtocollo: the panels laid over the registration area (search, linked
// registrations, iter list) and the cancellation details.

#include "registration/frmprotocollo.h"
#include "registration/frmprotocollo_controlli.h"
#include "registration/pannellocollegati.h"


#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::registration {

using namespace frmprotocollo_layout;
using ui::CommandButton;
using ui::TextBox;

// Builds the parts of the form that lie over the registration area: iter list, cancellation
// details, search panel and linked registrations. costruisci calls these methods once, before
// collega connects the controls they create. They are children of the form outside its layouts;
// the iter list, the cancellation frame and the search panel are hidden here at once, and handlers
// show or hide the panels later. posizionaPannelli sets the geometry of the iter list and the two
// full panels even while they are hidden, so they are in place when shown.
void FrmProtocollo::costruisciIter()
{
    lswIter = new ui::ListView(QStringLiteral("lswIter"), this);
    lswIter->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Data e ora"), 2200);
    lswIter->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Tipo movimento"), 2200);
    lswIter->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Dipartimento "), 2600);
    lswIter->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Ufficio"), 2600);
    lswIter->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Operatore"), 1300);
    lswIter->columnHeaders().add(QStringLiteral("C5"), QStringLiteral("Note"), 3000);
    lswIter->setToolTip(QStringLiteral("Iter del Protocollo selezionato"));
    lswIter->setVisible(false);
}

void FrmProtocollo::costruisciCancellazione()
{
    FraCancellazione = new ui::Frame(QStringLiteral("FraCancellazione"),
                                     QStringLiteral("Estremi Cancellazione del Protocollo"), this);
    // A Qt child widget does not normally paint its own background; without this the registration
    // fields would show through between the boxes.
    FraCancellazione->setAutoFillBackground(true);
    auto* g = new QGridLayout(FraCancellazione);
    TxtOpeCanc = new TextBox(QStringLiteral("TxtOpeCanc"), FraCancellazione);
    // The boxes of this frame are all locked, because it shows the details of a cancellation and
    // does not take them in.
    TxtOpeCanc->setLocked(true);
    Text3 = new TextBox(QStringLiteral("Text3"), FraCancellazione);
    Text3->setLocked(true);
    txtCodMotivoCanc = casellaCodice(QStringLiteral("txtCodMotivoCanc"), FraCancellazione, 4);
    txtCodMotivoCanc->setLocked(true);
    // Being bordered, this label is emptied by svuotaPerTipo together with the text boxes, while
    // the captions around it keep their words.
    DescMotivoCanc = etichettaValore(QStringLiteral("DescMotivoCanc"), FraCancellazione);
    TxtNoteCanc = new ui::TextArea(QStringLiteral("TxtNoteCanc"), FraCancellazione);
    TxtNoteCanc->setLocked(true);
    TxtNoteCanc->setFixedHeight(60);
    // These captions go into the same Label array as those of the header and the data frame, hence
    // numbers that continue neither in order nor from zero.
    g->addWidget(didascalia(Label, 6, QStringLiteral("Operatore"), FraCancellazione), 0, 0);
    g->addWidget(TxtOpeCanc, 0, 1);
    g->addWidget(didascalia(Label, 22, QStringLiteral("Data Cancellazione"), FraCancellazione), 0, 2);
    g->addWidget(Text3, 0, 3);
    g->addWidget(didascalia(Label, 16, QStringLiteral("Motivo Cancellazione"), FraCancellazione), 1, 0);
    g->addWidget(txtCodMotivoCanc, 1, 1);
    // The description spans columns 2 and 3, so it ends flush with the date above it and with the
    // notes below, which span columns 1 to 3.
    g->addWidget(DescMotivoCanc, 1, 2, 1, 2);
    g->addWidget(didascalia(Label, 21, QStringLiteral("Note aggiuntive"), FraCancellazione), 2, 0);
    g->addWidget(TxtNoteCanc, 2, 1, 1, 3);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Chiudi"), FraCancellazione);
    // Both buttons hide the frame, through Command1_Click and Esci_Click. Esci is a control array
    // with the single index 0, so its handler takes an index.
    Esci.add(0, new CommandButton({}, QStringLiteral("Esci"), FraCancellazione));
    auto* p = new QHBoxLayout;
    p->addStretch(1);
    p->addWidget(Command1);
    p->addWidget(Esci(0));
    g->addLayout(p, 3, 0, 1, 4);
    // The frame gets a size but no position, and posizionaPannelli leaves it alone: the code that
    // shows it has to place it, or it appears in the form's upper left corner.
    FraCancellazione->resize(560, 220);
    FraCancellazione->setVisible(false);
}

// The panel stacks title, criteria, result list and footer. The criteria share a grid of four
// columns, captions in 0 and 2 and fields in 1 and 3; rows with several boxes put them in a nested
// row layout spanning columns 1 to 3, so their widths do not disturb the grid.
void FrmProtocollo::costruisciRicerca()
{
    PicRicerca = new ui::PictureBox(QStringLiteral("PicRicerca"), this);
    PicRicerca->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(PicRicerca);
    lblTitoloRic = new ui::Label(QStringLiteral("lblTitoloRic"),
                                 QStringLiteral("   Impostazione Parametri di Ricerca   "), PicRicerca);
    lblTitoloRic->setAlignment(Qt::AlignCenter);
    // The font is copied, changed and set back, so the label keeps its family and size and gains
    // the bold.
    QFont ft = lblTitoloRic->font();
    ft.setBold(true);
    lblTitoloRic->setFont(ft);
    v->addWidget(lblTitoloRic);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(8);
    auto* tipi = new QHBoxLayout;
    // Check boxes, unlike the option buttons of the header, let a search ask for both types
    // together.
    TipoProt.add(0, new ui::CheckBox({}, QStringLiteral("Entrata"), PicRicerca));
    TipoProt.add(1, new ui::CheckBox({}, QStringLiteral("Uscita"), PicRicerca));
    tipi->addWidget(TipoProt(0));
    tipi->addWidget(TipoProt(1));
    TxtAProto = casellaCodice(QStringLiteral("TxtAProto"), PicRicerca, 4);
    // casellaCodice sets just the width; the limit on what can be typed needs its own call, and
    // the two numbers should be changed together.
    TxtAProto->setMaxLength(4);
    TxtNumero = casellaCodice(QStringLiteral("TxtNumero"), PicRicerca, 7);
    TxtNumero->setMaxLength(7);
    tipi->addSpacing(16);
    // The captions of this panel have no name and no place in the Label array: nothing looks them
    // up later, and the panel deletes them as its children.
    tipi->addWidget(new ui::Label({}, QStringLiteral("NUMERO"), PicRicerca));
    tipi->addSpacing(4);
    tipi->addWidget(TxtAProto);
    tipi->addWidget(TxtNumero);
    tipi->addStretch(1);
    g->addWidget(new ui::Label({}, QStringLiteral("PROTOCOLLO"), PicRicerca), 0, 0);
    g->addLayout(tipi, 0, 1, 1, 3);

    // Without a third argument the box takes 10 characters, two digits, two digits and four digits
    // with their separators.
    R_DataInizio = casellaData(QStringLiteral("R_DataInizio"), PicRicerca);
    R_DataFine = casellaData(QStringLiteral("R_DataFine"), PicRicerca);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(R_DataInizio);
    periodo->addSpacing(16);
    periodo->addWidget(new ui::Label({}, QStringLiteral("Fine Periodo"), PicRicerca));
    periodo->addWidget(R_DataFine);
    periodo->addStretch(1);
    g->addWidget(new ui::Label({}, QStringLiteral("Inizio Periodo"), PicRicerca), 1, 0);
    g->addLayout(periodo, 1, 1, 1, 3);

    TxtOggetto = new TextBox(QStringLiteral("TxtOggetto"), PicRicerca);
    g->addWidget(new ui::Label({}, QStringLiteral("Oggetto"), PicRicerca), 2, 0);
    g->addWidget(TxtOggetto, 2, 1, 1, 3);
    R_MitDest = new TextBox(QStringLiteral("R_MitDest"), PicRicerca);
    R_MitDest->setMaxLength(20);
    g->addWidget(new ui::Label({}, QStringLiteral("Mittente/Destinatario"), PicRicerca), 3, 0);
    g->addWidget(R_MitDest, 3, 1);
    // DropdownList allows a choice from the list but no free text. No entries are added here, so
    // the box starts empty.
    cmbTipoDoc = new ui::ComboBox(QStringLiteral("cmbTipoDoc"), ui::ComboBox::DropdownList, PicRicerca);
    g->addWidget(new ui::Label({}, QStringLiteral("Tipo Documento"), PicRicerca), 3, 2);
    g->addWidget(cmbTipoDoc, 3, 3);

    TxtProtM = new TextBox(QStringLiteral("TxtProtM"), PicRicerca);
    TxtProtM->setMaxLength(20);
    TxtDprotM = casellaData(QStringLiteral("TxtDprotM"), PicRicerca);
    auto* rif = new QHBoxLayout;
    rif->addWidget(TxtProtM);
    rif->addSpacing(8);
    rif->addWidget(new ui::Label({}, QStringLiteral("del"), PicRicerca));
    rif->addWidget(TxtDprotM);
    rif->addStretch(1);
    g->addWidget(new ui::Label({}, QStringLiteral("Riferimento Mittente:   Prot. N."), PicRicerca), 4, 0);
    g->addLayout(rif, 4, 1, 1, 3);

    TxtNProt = casellaCodice(QStringLiteral("TxtNProt"), PicRicerca, 7);
    TxtNProt->setMaxLength(7);
    txtAnno = casellaCodice(QStringLiteral("txtAnno"), PicRicerca, 4);
    txtAnno->setMaxLength(4);
    TxtTipo = casellaCodice(QStringLiteral("TxtTipo"), PicRicerca, 1);
    TxtTipo->setMaxLength(1);
    TXTIDReg = casellaCodice(QStringLiteral("TXTIDReg"), PicRicerca, 4);
    TXTIDReg->setMaxLength(4);
    TxtNum = casellaCodice(QStringLiteral("TxtNum"), PicRicerca, 3);
    TxtNum->setMaxLength(3);
    auto* eme = new QHBoxLayout;
    eme->addWidget(TxtNProt);
    eme->addSpacing(16);
    eme->addWidget(new ui::Label({}, QStringLiteral("Registro:"), PicRicerca));
    // The four boxes stand side by side in the order the register is read, with no captions
    // between them. Their limits of 4, 1, 4 and 3 allow 12 characters in total.
    for (TextBox* t : {txtAnno, TxtTipo, TXTIDReg, TxtNum})
        eme->addWidget(t);
    eme->addStretch(1);
    g->addWidget(new ui::Label({}, QStringLiteral("Numero Assegnato in emergenza:"), PicRicerca), 5, 0);
    g->addLayout(eme, 5, 1, 1, 3);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), {}, PicRicerca);
    auto* opz = new QHBoxLayout(Frame1);
    // None of the three options is selected here, whereas the header starts on "Entrata".
    OptAttivi = new ui::OptionButton(QStringLiteral("OptAttivi"), QStringLiteral("Solo  attivi"), Frame1);
    OptTutti = new ui::OptionButton(QStringLiteral("OptTutti"), QStringLiteral("Tutti i protocolli"), Frame1);
    OptPrivacy = new ui::OptionButton(QStringLiteral("OptPrivacy"), QStringLiteral("Solo soggetti a privacy"), Frame1);
    opz->addWidget(OptAttivi);
    opz->addWidget(OptTutti);
    opz->addWidget(OptPrivacy);
    opz->addStretch(1);
    btnAvviaRic = new CommandButton(QStringLiteral("btnAvviaRic"), QStringLiteral("Avvia Ricerca"), PicRicerca);
    auto* avvio = new QHBoxLayout;
    avvio->addWidget(Frame1, 1);
    avvio->addWidget(btnAvviaRic);
    g->addLayout(avvio, 6, 0, 1, 4);
    // Both field columns stretch alike, so spare width is shared between them and the captions
    // stay narrow.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), PicRicerca);
    LwProtocolli->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 600);
    LwProtocolli->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1700);
    LwProtocolli->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1700);
    LwProtocolli->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Oggetto"), 5200);
    LwProtocolli->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Mittente/Destinatario"), 3800);
    // The factor 1 gives the list the height left over by title, criteria and footer.
    // Command4_Click prints this same list.
    v->addWidget(LwProtocolli, 1);
    Label15 = new ui::Label(QStringLiteral("Label15"), {}, PicRicerca);
    // The border also marks this label as a value for svuotaPerTipo, which empties its text with
    // the rest of the window.
    Label15->setBorderStyle(1);
    Command4 = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Stampa Elenco"), PicRicerca);
    auto* piede = new QHBoxLayout;
    piede->addWidget(Label15, 1);
    piede->addWidget(Command4);
    v->addLayout(piede);
    PicRicerca->setVisible(false);
}

void FrmProtocollo::costruisciCollegati()
{
    // The form is passed twice, as parent of the panel and as the object whose members receive its
    // controls. PicCollegati, LWCollegati and the panel's buttons must be set on return, since
    // collega and posizionaPannelli use them without a test.
    costruisciPannelloCollegati(this, *this);
}

} // namespace velmo::registration
