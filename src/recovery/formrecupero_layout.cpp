// FormRecupero: the controls the recovery windows share, their layout and connections.

#include "recovery/formrecupero.h"

#include "registration/elencofascicoli.h"
#include "registration/frmprotocollo_controlli.h"
#include "registration/gestoricondivisi.h"
#include "registration/pannellocollegati.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>


namespace velmo::recovery {

using namespace registration::frmprotocollo_layout;
using ui::CommandButton;
using ui::TextBox;

// Builds the controls the recovery windows have in common and ties their signals to the handlers
// of FormRecupero. The constructor creates just the header frame with its type options, number and
// date, so that a derived constructor can set them up and then place them through the callbacks it
// passes to costruisci. That method creates the remaining controls, registers the code fields for
// decoding and connects the signals last, because both of those steps need the finished pointers.
// The links panel is placed by hand, over the other areas, at each resize.
FormRecupero::FormRecupero(const QString& nome) : ui::Form(nome)
{
    setKeyPreview(true);
    // The header's common controls exist before the window lays its header out.
    FrP1 = new ui::Frame(QStringLiteral("FrP1"), {}, this);
    // Index 0 stands for the incoming type and 1 for the outgoing one. FrmProtoManuale picks the
    // caption of CmdMitt from the value of index 0, so the two must keep their places.
    OptTipoProtocollo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), FrP1));
    OptTipoProtocollo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), FrP1));
    txtNumeroProtocollo = casellaCodice(QStringLiteral("txtNumeroProtocollo"), FrP1, 11);
    DataProtocollo = casellaData(QStringLiteral("DataProtocollo"), FrP1, 10);
}

FormRecupero::~FormRecupero() = default;

// A derived window calls this from its constructor. testata receives the row layout of FrP1,
// righeIniziali the grid of FrP2 with the row counter; either may be an empty function, and that
// part is then left without additions.
void FormRecupero::costruisci(const std::function<void(QHBoxLayout*)>& testata,
                              const std::function<void(QGridLayout*, int&)>& righeIniziali)
{
    auto* radice = new QHBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    radice->setSpacing(8);

    areaRegistrazione_ = new QWidget(this);
    auto* colonna = new QVBoxLayout(areaRegistrazione_);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(6);

    // The constructor made FrP1 a child of the window. Here it moves under the registration area,
    // and the options and fields created inside it move along.
    FrP1->setParent(areaRegistrazione_);
    auto* riga = new QHBoxLayout(FrP1);
    riga->setContentsMargins(8, 6, 8, 6);
    riga->setSpacing(8);
    if (testata)
        testata(riga);
    colonna->addWidget(FrP1);
    colonna->addWidget(costruisciDati(righeIniziali));

    Annotazioni = new ui::TextArea(QStringLiteral("Annotazioni"), areaRegistrazione_);
    Annotazioni->setFixedHeight(52);
    colonna->addWidget(Annotazioni);
    // The stretch of 1 gives this frame the spare height; the widgets above it in the column are
    // added without a stretch.
    colonna->addWidget(costruisciClassificazione(), 1);
    radice->addWidget(areaRegistrazione_, 1);
    radice->addWidget(costruisciBarra());

    costruisciCollegati();

    // The list belongs to no layout and starts hidden. It must exist before registraCampiCodice,
    // which passes it to the decoder.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont fisso(QStringLiteral("Courier New"));
    // If Courier New is not installed, the hint makes Qt look for another typewriter face.
    fisso.setStyleHint(QFont::TypeWriter);
    fisso.setPointSize(9);
    ListDecod->setFont(fisso);
    ListDecod->setVisible(false);

    // Keep these two calls after all the controls are built: they copy or connect pointers as they
    // are now, and a control created later would be missed.
    registraCampiCodice();
    collega();
    setMinimumSize(940, 600);
}

QWidget* FormRecupero::costruisciDati(const std::function<void(QGridLayout*, int&)>& righeIniziali)
{
    FrP2 = new ui::Frame(QStringLiteral("FrP2"), {}, this);
    auto* g = new QGridLayout(FrP2);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    // Columns: 0 captions and buttons, 1 codes, 2 descriptions (stretching), 3 extras.
    g->setColumnStretch(2, 1);
    // The next free grid row. It is passed by reference, so the window's own rows push the
    // document fields down by as many rows as they take.
    int r = 0;
    if (righeIniziali)
        righeIniziali(g, r);

    // The function places the caption on the row number it is given. It captures locals by
    // reference, so it may run only while costruisciDati is still active.
    registration::costruisciCampiDocumento(FrP2, g, r, Label, QStringLiteral("Dipart. Destinatario"), [&](int riga) {
        g->addWidget(didascalia(Label, 6, QStringLiteral("Oggetto"), FrP2), riga, 0, Qt::AlignTop);
    }, *this);

    g->addWidget(didascalia(Label, 11, QStringLiteral("A n n o t a z i o n i"), FrP2), r++, 0, 1, 4);
    // This aligns the text inside the label, while the AlignTop above places the label in its
    // cell. It has to follow costruisciCampiDocumento, whose callback creates caption 6.
    Label(6)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return FrP2;
}

QWidget* FormRecupero::costruisciClassificazione()
{
    return Frame2 = registration::costruisciCorniceFascicoli(this, LWClassifica, CmdNClasse, CmdElimina);
}

QWidget* FormRecupero::costruisciBarra()
{
    barraPulsanti_ = new QWidget(this);
    auto* col = new QVBoxLayout(barraPulsanti_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    // The position in this table becomes the button's index in btnTB, so moving a row renumbers
    // the buttons.
    const struct {
        QString didascalia;
        QString suggerimento;
    } pulsanti[] = {
        {QStringLiteral("Protocolli Collegati"), QStringLiteral("Protocolli collegati al protocollo principale")},
        {QStringLiteral("Allegati"), {}},
        {QStringLiteral("Assegna"), QStringLiteral("Trasmissione della corrispondenza agli uffici interessati")},
        {QStringLiteral("Scanner"), QStringLiteral("Acquisizione documenti")},
    };
    // The bound must equal the number of table rows: with a fifth row it would leave the last
    // button out, with three it would read past the end.
    for (int i = 0; i < 4; ++i) {
        auto* b = btnTB.add(i, new CommandButton({}, pulsanti[i].didascalia, barraPulsanti_));
        b->setToolTip(pulsanti[i].suggerimento);
        b->setMinimumHeight(34);
        // The buttons take focus by Tab but not by a mouse click, so a click leaves the focus in
        // the field being edited.
        b->setFocusPolicy(Qt::TabFocus);
        col->addWidget(b);
    }
    col->addSpacing(12);
    CmdAltri = new CommandButton(QStringLiteral("CmdAltri"), QStringLiteral("Altri Destinatari "), barraPulsanti_);
    CmdAltri->setMinimumHeight(30);
    CmdAltri->setEnabled(false);
    CmdAltri->setVisible(false);
    col->addWidget(CmdAltri);
    col->addStretch(1);
    barraPulsanti_->setFixedWidth(150);
    return barraPulsanti_;
}

void FormRecupero::costruisciCollegati()
{
    registration::costruisciPannelloCollegati(this, *this);
    Frame3->setTitle(QStringLiteral("Dettaglio del Documento Protocollato "));
}

// Pairs each code field with the control for its description, under the keys "1" to "5". The
// window owns the decoder through decod_.
void FormRecupero::registraCampiCodice()
{
    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    using C = core::ListaDecodifica::Campo;
    decod_->registra(C{QStringLiteral("1"), CodiceMitDest, DescMitDest, {6, 100, true, false, false, 0, true}, 1.75, 10, true, {}});
    decod_->registra(C{QStringLiteral("2"), CodTipoDoc, DescTipoDoc, {3, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("3"), CodSedeRic, DescSedeRic, {3, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("4"), CodUfficio, DescUfficio, {5, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("5"), CodOperatore, DescOperatore, {5, 40, false, false}, 1.0, 10, true, {}});
}

// Every control named here must already exist: connecting a null pointer makes Qt print a warning
// and leaves the signal without a handler.
void FormRecupero::collega()
{
    using F = FormRecupero;
    OptTipoProtocollo.connect(&ui::OptionButton::Click, this, &F::OptTipoProtocollo_Click);
    for (TextBox* t : {CodiceMitDest, CodTipoDoc, CodSedeRic, CodUfficio, CodOperatore})
        t->setCapitals(false); // the key handlers apply the capitals rule themselves
    connect(CodiceMitDest, &TextBox::KeyPress, this, &F::CodiceMitDest_KeyPress);
    connect(CodTipoDoc, &TextBox::KeyPress, this, &F::CodTipoDoc_KeyPress);
    connect(CodSedeRic, &TextBox::KeyPress, this, &F::CodSedeRic_KeyPress);
    connect(CodUfficio, &TextBox::KeyPress, this, &F::CodUfficio_KeyPress);
    connect(CodOperatore, &TextBox::KeyPress, this, &F::CodOperatore_KeyPress);
    connect(CodiceMitDest, &TextBox::DblClick, this, &F::CodiceMitDest_DblClick);
    connect(CodTipoDoc, &TextBox::DblClick, this, &F::CodTipoDoc_DblClick);
    connect(CodSedeRic, &TextBox::DblClick, this, &F::CodSedeRic_DblClick);
    connect(CodUfficio, &TextBox::DblClick, this, &F::CodUfficio_DblClick);
    connect(CodOperatore, &TextBox::DblClick, this, &F::CodOperatore_DblClick);
    connect(CodiceMitDest, &TextBox::Change, this, &F::CodiceMitDest_Change);
    connect(CodSedeRic, &TextBox::Change, this, &F::CodSedeRic_Change);
    connect(CodUfficio, &TextBox::Change, this, &F::CodUfficio_Change);
    connect(CodOperatore, &TextBox::Change, this, &F::CodOperatore_Change);
    connect(ListDecod, &ui::ListBox::DblClick, this, &F::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &F::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &F::ListDecod_LostFocus);

    connect(CmdNClasse, &CommandButton::Click, this, &F::CmdNClasse_Click);
    connect(CmdElimina, &CommandButton::Click, this, &F::CmdElimina_Click);
    connect(CmdMitt, &CommandButton::Click, this, &F::CmdMitt_Click);
    connect(CmdAltri, &CommandButton::Click, this, &F::CmdAltri_Click);
    connect(CmdNCollega, &CommandButton::Click, this, &F::CmdNCollega_Click);
    connect(CmdCancella, &CommandButton::Click, this, &F::CmdCancella_Click);
    connect(CmdDoc, &CommandButton::Click, this, &F::CmdDoc_Click);
    connect(CmdEsci, &CommandButton::Click, this, &F::CmdEsci_Click);
    connect(LWCollegati, &ui::ListView::DblClick, this, &F::LWCollegati_DblClick);
    btnTB.connect(&CommandButton::Click, this, &F::btnTB_Click);

    // Tab moves to the next control instead of entering a tab character, which keeps the keyboard
    // path through the window unbroken.
    Oggetto->setTabChangesFocus(true);
    Annotazioni->setTabChangesFocus(true);
}

void FormRecupero::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    posizionaCollegati();
}

void FormRecupero::posizionaCollegati()
{
    // A resize can arrive before costruisci has run. The bar is built before the links panel, so
    // testing the panel's pointer covers barraPulsanti_ too.
    if (!areaRegistrazione_ || !PicCollegati)
        return;
    // Over the header, data and classification frames and the width of the bar's
    // first button.
    const QRect area = areaRegistrazione_->geometry();
    // In a window 940 wide, the margins, the spacing and the bar leave 940 - 16 - 8 - 150 = 766
    // for the area at x 8. The bar starts at x 782, and the united rectangle is 924 wide.
    PicCollegati->setGeometry(area.united(barraPulsanti_->geometry()));
}

} // namespace velmo::recovery
