// FrmProtocollo: the controls, their layout and the connections to the handlers.

#include "registration/frmprotocollo.h"

#include "registration/elencofascicoli.h"
#include "registration/frmprotocollo_controlli.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace velmo::registration {



using namespace frmprotocollo_layout;
using ui::CommandButton;
using ui::TextBox;

// Builds the registration window in three steps whose order matters: costruisci creates the
// controls, registraCampiCodice ties the code boxes to one shared decode list, and collega
// connects signals to handlers; the last two use pointers the first has set. The visible form is a
// column of frames beside a button bar, both held by layouts. The search, links and iter panels
// are free children of the form, which posizionaPannelli fits over that area again after a resize.
FrmProtocollo::FrmProtocollo() : ui::Form(NomeFrmProtocollo)
{
    setCaption(QStringLiteral("Registrazione dei Protocolli"));
    setKeyPreview(true);
    costruisci();
    registraCampiCodice();
    collega();
}

// Qt deletes the child controls through their parent. The decoder in decod_ goes earlier, as a
// member, so the list box it was given still exists at that moment.
FrmProtocollo::~FrmProtocollo() = default;

// The order of the calls is the order on screen: header, data, notes, classification. The
// classification has the stretch factor, so it takes the spare height while the notes keep their
// 52 pixels.
void FrmProtocollo::costruisci()
{
    auto* radice = new QHBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    radice->setSpacing(8);

    areaRegistrazione_ = new QWidget(this);
    auto* colonna = new QVBoxLayout(areaRegistrazione_);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(6);
    colonna->addWidget(costruisciTestata());
    colonna->addWidget(costruisciDati());

    Annotazioni = new ui::TextArea(QStringLiteral("Annotazioni"), areaRegistrazione_);
    Annotazioni->setFixedHeight(52);
    colonna->addWidget(Annotazioni);
    colonna->addWidget(costruisciClassificazione(), 1);
    radice->addWidget(areaRegistrazione_, 1);
    radice->addWidget(costruisciBarra());

    // Overlays: children of the form outside the layouts, placed over the registration
    // area when shown.
    costruisciIter();
    costruisciCancellazione();
    costruisciRicerca();
    costruisciCollegati();

    // In Qt a later sibling lies above an earlier one, so the decode list is created after the
    // panels to open on top of them. The TypeWriter hint makes Qt look for another fixed-pitch
    // font where Courier New is not installed.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    ListDecod->setFont(fisso);
    ListDecod->setVisible(false);

    txM = new TextBox(QStringLiteral("txM"), this);
    txM->setVisible(false);

    setMinimumSize(980, 600);
}

QWidget* FrmProtocollo::costruisciTestata()
{
    FrP1 = new ui::Frame(QStringLiteral("FrP1"), {}, this);
    auto* riga = new QHBoxLayout(FrP1);
    riga->setContentsMargins(8, 6, 8, 6);
    riga->setSpacing(8);

    // Captions of the header, the data frame and the cancellation details share the one array
    // Label. Later code finds them by number, so a new caption needs a number not yet used in any
    // of these.
    riga->addWidget(didascalia(Label, 1, QStringLiteral("Tipo"), FrP1));
    OptTipoProtocollo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), FrP1));
    OptTipoProtocollo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), FrP1));
    riga->addWidget(OptTipoProtocollo(0));
    riga->addWidget(OptTipoProtocollo(1));
    riga->addSpacing(16);
    riga->addWidget(didascalia(Label, 0, QStringLiteral("Protocollo N. ro"), FrP1));
    // The width is eleven wide letters plus 10 pixels: with a W of 11 pixels, 131 in total.
    txtNumeroProtocollo = casellaCodice(QStringLiteral("txtNumeroProtocollo"), FrP1, 11);
    txtNumeroProtocollo->setLocked(true);
    riga->addWidget(txtNumeroProtocollo);
    riga->addWidget(didascalia(Label, 4, QStringLiteral("del"), FrP1));
    // Length 0 makes casellaData skip setMaxLength; the date boxes of the search panel take its
    // default of 10.
    DataProtocollo = casellaData(QStringLiteral("DataProtocollo"), FrP1, 0);
    DataProtocollo->setLocked(true);
    riga->addWidget(DataProtocollo);
    riga->addStretch(1);
    // Selected before collega runs, so OptTipoProtocollo_Click is not yet connected and does not
    // react. Whatever depends on the type must therefore be built to suit "Entrata", as
    // costruisciBarra does with CmdAltri.
    OptTipoProtocollo(0)->setValue(true);

    // The state sits beside the header frame, not in it: it stays readable while the
    // header is disabled.
    auto* testata = new QWidget(this);
    auto* fila = new QHBoxLayout(testata);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(FrP1, 1);
    StatoProto = new ui::Label(QStringLiteral("StatoProto"), QStringLiteral("A T T I V O "), testata);
    StatoProto->setBorderStyle(1);
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(true);
    // The size is scaled from the font's own default: 12 points become 13.8.
    f.setPointSizeF(f.pointSizeF() * 1.15);
    StatoProto->setFont(f);
    StatoProto->setAlignment(Qt::AlignCenter);
    StatoProto->setMinimumWidth(220);
    // The state label keeps its width and fills the height of the header row, so the stretch
    // factor gives the remaining width to the frame.
    StatoProto->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    fila->addWidget(StatoProto);
    return testata;
}

QWidget* FrmProtocollo::costruisciDati()
{
    FrP2 = new ui::Frame(QStringLiteral("FrP2"), {}, this);
    auto* g = new QGridLayout(FrP2);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    // Columns: 0 captions and buttons, 1 codes, 2 descriptions (stretching), 3 extras.
    g->setColumnStretch(2, 1);

    int r = 0;
    // The lambda receives the grid row of the subject and fills its column 0. It captures the
    // local g by reference and creates Command2 and Check2, which collega later connects, so it
    // has to run before this method returns. Afterwards r must stand at the first free row.
    costruisciCampiDocumento(FrP2, g, r, Label, QStringLiteral("Dipartimento"), [&](int riga) {
        // The recurring subjects beside the subject.
        Command2 = new CommandButton(QStringLiteral("Command2"), QStringLiteral("Oggetto"), FrP2);
        Command2->setToolTip(QStringLiteral("Ricerca oggetto ricorrente"));
        Check2 = new ui::CheckBox(QStringLiteral("Check2"), QStringLiteral("Salva oggetto "), FrP2);
        Check2->setToolTip(QStringLiteral("Conserva l'oggetto nell'archivio degli oggetti ricorrenti"));
        auto* oggettoSx = new QVBoxLayout;
        oggettoSx->setSpacing(2);
        oggettoSx->addWidget(Command2);
        oggettoSx->addWidget(Check2);
        // The stretch holds button and check box at the top when the subject box beside them is
        // taller.
        oggettoSx->addStretch(1);
        g->addLayout(oggettoSx, riga, 0);
    }, *this);
    CodSedeRic->setLocked(true);
    CodUfficio->setLocked(true);

    // Recall of the last registration, emergency references.
    Command3 = new CommandButton(QStringLiteral("Command3"), QStringLiteral("Richiama dati ultimo protocollo"), FrP2);
    TxtREme = new TextBox(QStringLiteral("TxtREme"), FrP2);
    TxtREme->setLocked(true);
    TxtREme->setFixedWidth(130);
    TxtNEme = new TextBox(QStringLiteral("TxtNEme"), FrP2);
    TxtNEme->setLocked(true);
    TxtNEme->setFixedWidth(80);
    auto* eme = new QHBoxLayout;
    eme->addWidget(Command3);
    eme->addStretch(1);
    eme->addWidget(didascalia(Label, 23, QStringLiteral("Numero protocollo assegnato in emergenza:"), FrP2));
    eme->addWidget(TxtNEme);
    eme->addSpacing(12);
    eme->addWidget(didascalia(Label, 24, QStringLiteral("Registro:"), FrP2));
    eme->addWidget(TxtREme);
    // The row is used first and then advanced: if r is 9, the recall button and the emergency
    // references go in row 9 and the caption of the notes in row 10.
    g->addLayout(eme, r++, 0, 1, 4);

    // The caption closes this frame because the notes box itself lies outside it, as the next
    // widget down in the column of costruisci.
    g->addWidget(didascalia(Label, 11, QStringLiteral("A n n o t a z i o n i"), FrP2), r, 0, 1, 4);

    // Right alignment brings both captions up against their boxes. The lookup by number works
    // because 23 and 24 were added above.
    for (int i : {23, 24})
        Label(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return FrP2;
}

QWidget* FrmProtocollo::costruisciClassificazione()
{
    // The shared builder has to fill in the list and the two buttons passed to it, since collega
    // connects the buttons and puts all three in the tab order.
    return Frame2 = costruisciCorniceFascicoli(this, LWClassifica, CmdNClasse, CmdElimina);
}

QWidget* FrmProtocollo::costruisciBarra()
{
    barraPulsanti_ = new QWidget(this);
    auto* col = new QVBoxLayout(barraPulsanti_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    // The position in this table becomes the index btnTB_Click receives: 0 linked registrations, 2
    // iter, 10 deadline history. Inserting or moving an entry changes which action the buttons
    // after it start, and finestra relies on 0.
    const struct {
        QString didascalia;
        QString suggerimento;
    } pulsanti[] = {
        {QStringLiteral("Protocolli Collegati"), QStringLiteral("Protocolli collegati al protocollo principale")},
        {QStringLiteral("Altri protocolli"), QStringLiteral("Altri Documenti del Mittente/Destinatario")},
        {QStringLiteral("Iter"), QStringLiteral("Iter del Documento all'interno dell'Ente")},
        {QStringLiteral("Segnatura"), QStringLiteral("stampa numero di protocollo sul documento")},
        {QStringLiteral("Scanner"), QStringLiteral("Acquisizione documenti")},
        {QStringLiteral("Docum."), {}},
        {QStringLiteral("E-Mail"), QStringLiteral("Invio messaggio di protocollazione in posta elettronica")},
        {QStringLiteral("Evadi  Pratica "), QStringLiteral("Archivia documento collegato al protocollo in esame")},
        {QStringLiteral("Allegati"), {}},
        {QStringLiteral("Assegna"), QStringLiteral("Trasmissione della corrispondenza agli uffici interessati")},
        // The deadline history carries the iter's tip.
        {QStringLiteral("Storico Scadenze"), QStringLiteral("Iter del Documento all'interno dell'Ente")},
    };
    for (int i = 0; i < static_cast<int>(std::size(pulsanti)); ++i) {
        auto* b = btnTB.add(i, new CommandButton({}, pulsanti[i].didascalia, barraPulsanti_));
        // An empty text, as for "Docum." and "Allegati", leaves the button without a tip.
        b->setToolTip(pulsanti[i].suggerimento);
        b->setMinimumHeight(30);
        // With TabFocus a mouse click does not take the focus, so it stays in the field the
        // operator was editing.
        b->setFocusPolicy(Qt::TabFocus);
        col->addWidget(b);
    }
    col->addSpacing(12);
    CmdAltri = new CommandButton(QStringLiteral("CmdAltri"), QStringLiteral("Altri Destinatari "), barraPulsanti_);
    CmdAltri->setMinimumHeight(30);
    CmdAltri->setEnabled(false);
    // Shown for outgoing registrations only, and the form opens on an incoming one.
    CmdAltri->setVisible(false);
    col->addWidget(CmdAltri);
    col->addStretch(1);
    barraPulsanti_->setFixedWidth(150);
    return barraPulsanti_;
}

// Each entry joins a key, the box for the code and the label for its description; handlers open
// the list by key, as Command2_Click does with "103", so a changed key must change there too.
// ListDecod has to exist already, because the decoder receives it here.
void FrmProtocollo::registraCampiCodice()
{
    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    using C = core::ListaDecodifica::Campo;
    decod_->registra(C{QStringLiteral("1"), CodiceMitDest, DescMitDest, {6, 100, true, false}, 1.75, 10, true, {}});
    decod_->registra(C{QStringLiteral("2"), CodTipoDoc, DescTipoDoc, {3, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("3"), CodSedeRic, DescSedeRic, {5, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("4"), CodUfficio, DescUfficio, {5, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("5"), CodOperatore, DescOperatore, {5, 40, false, false}, 1.0, 10, true, {}});
    decod_->registra(C{QStringLiteral("33"), txtCodMotivoCanc, DescMotivoCanc, {3, 50, false, false}, 1.0, 10, false, {}});
    // The recurring subjects open over the subject box and give back the whole row.
    decod_->registra(C{QStringLiteral("103"), Oggetto, nullptr, {0, 0, false, true}, 1.0, 8, true, Oggetto});
}

// Runs once, after the panels are built: it also connects controls inside panels that are still
// hidden, and a null pointer among them would leave its button or list without effect.
void FrmProtocollo::collega()
{
    OptTipoProtocollo.connect(&ui::OptionButton::Click, this, &FrmProtocollo::OptTipoProtocollo_Click);
    connect(StatoProto, &ui::Label::DblClick, this, &FrmProtocollo::StatoProto_DblClick);
    connect(Oggetto, &ui::TextArea::KeyDown, this, &FrmProtocollo::Oggetto_KeyDown);
    connect(Annotazioni, &ui::TextArea::KeyDown, this, &FrmProtocollo::Annotazioni_KeyDown);
    connect(TXTIDReg, &TextBox::KeyPress, this, &FrmProtocollo::TxtidReg_KeyPress);
    connect(TxtTipo, &TextBox::KeyPress, this, &FrmProtocollo::TxtTipo_KeyPress);
    collegaCodici();

    connect(LwProtocolli, &ui::ListView::DblClick, this, &FrmProtocollo::LwProtocolli_DblClick);
    connect(LwProtocolli, &ui::ListView::ColumnClick, this, &FrmProtocollo::LwProtocolli_ColumnClick);
    connect(LWCollegati, &ui::ListView::DblClick, this, &FrmProtocollo::LWCollegati_DblClick);
    connect(btnAvviaRic, &CommandButton::Click, this, &FrmProtocollo::btnAvviaRic_Click);
    connect(CmdNClasse, &CommandButton::Click, this, &FrmProtocollo::CmdNClasse_Click);
    connect(CmdElimina, &CommandButton::Click, this, &FrmProtocollo::CmdElimina_Click);

    // Connecting through the control array passes the index of the pressed button to the one
    // handler, which single buttons do not need.
    btnTB.connect(&CommandButton::Click, this, &FrmProtocollo::btnTB_Click);
    connect(CmdMitt, &CommandButton::Click, this, &FrmProtocollo::CmdMitt_Click);
    connect(Command2, &CommandButton::Click, this, &FrmProtocollo::Command2_Click);
    connect(CmdAltri, &CommandButton::Click, this, &FrmProtocollo::CmdAltri_Click);
    connect(Command3, &CommandButton::Click, this, &FrmProtocollo::Command3_Click);
    connect(CmdNCollega, &CommandButton::Click, this, &FrmProtocollo::CmdNCollega_Click);
    connect(CmdCancella, &CommandButton::Click, this, &FrmProtocollo::CmdCancella_Click);
    connect(CmdDoc, &CommandButton::Click, this, &FrmProtocollo::CmdDoc_Click);
    connect(CmdEsci, &CommandButton::Click, this, &FrmProtocollo::CmdEsci_Click);
    connect(Command1, &CommandButton::Click, this, &FrmProtocollo::Command1_Click);
    Esci.connect(&CommandButton::Click, this, &FrmProtocollo::Esci_Click);
    connect(Command4, &CommandButton::Click, this, &FrmProtocollo::Command4_Click);

    // The order the operator meets the fields in.
    QWidget* ordine[] = {OptTipoProtocollo(0), OptTipoProtocollo(1), DataRicezione, OraRicezione,
                         CmdMitt, CodiceMitDest, CodTipoDoc, Command2, Oggetto, Check2, CodSedeRic,
                         CodUfficio, CodOperatore, Check1, Text1, Text2, Command3, Annotazioni,
                         LWClassifica, CmdNClasse, CmdElimina};
    // setTabOrder places the second widget right after the first, so the pairs must be set from
    // the front to form a chain: the 21 widgets need 20 calls, starting at index 1.
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
    // A multi-line box normally takes Tab as a character, which would stop the chain at the
    // subject and again at the notes.
    Oggetto->setTabChangesFocus(true);
    Annotazioni->setTabChangesFocus(true);
}

// The overlays belong to no layout, so Qt does not move them with the form; they are placed anew
// here after the base class has handled the event.
void FrmProtocollo::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    posizionaPannelli();
}

void FrmProtocollo::posizionaPannelli()
{
    // A resize that comes before the registration area exists has nothing to place. The test
    // covers this pointer alone: the bar, FrP2 and the panels must exist by the time events arrive
    // with the area set.
    if (!areaRegistrazione_)
        return;
    // The panels cover the registration frames and the button bar; the iter list the
    // data area below the header.
    const QRect area = areaRegistrazione_->geometry();
    // With the area at (8, 8) sized 800 by 600 and the bar at (816, 8) sized 150 by 600, the union
    // starts at (8, 8) and is 958 by 600, the gap between them included.
    const QRect tutto = area.united(barraPulsanti_->geometry());
    PicRicerca->setGeometry(tutto);
    PicCollegati->setGeometry(tutto);
    // Adding FrP2 to the column made it a child of the registration area, so its position counts
    // from there, while the iter list counts from the form. A frame at (0, 70) in an area at (8,
    // 8) becomes (8, 78).
    const QRect dati = FrP2->geometry().translated(area.topLeft());
    // The list reaches down over notes and classification, to just above the area's lower edge,
    // but is at least as tall as the data frame. With the area's bottom at 607, the data at 78 and
    // 260 tall, it gets 607 - 78 - 4 = 525.
    lswIter->setGeometry(dati.left(), dati.top(), dati.width(),
                         std::max(dati.height(), area.bottom() - dati.top() - 4));
}

} // namespace velmo::registration
