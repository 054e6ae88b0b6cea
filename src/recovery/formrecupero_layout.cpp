// FormRecupero: the controls the recovery windows share, their layout and connections.

#include "recovery/formrecupero.h"

#include "registration/elencofascicoli.h"
#include "registration/frmprotocollo_controlli.h"
#include "registration/gestoricondivisi.h"
#include "registration/pannellocollegati.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <tuple>

namespace velmo::recovery {

using namespace registration::frmprotocollo_layout;
using ui::CommandButton;
using ui::TextBox;

FormRecupero::FormRecupero(const QString& nome) : ui::Form(nome)
{
    setKeyPreview(true);
    // The header's common controls exist before the window lays its header out.
    FrP1 = new ui::Frame(QStringLiteral("FrP1"), {}, this);
    OptTipoProtocollo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), FrP1));
    OptTipoProtocollo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), FrP1));
    txtNumeroProtocollo = casellaCodice(QStringLiteral("txtNumeroProtocollo"), FrP1, 11);
    DataProtocollo = casellaData(QStringLiteral("DataProtocollo"), FrP1, 10);
}

FormRecupero::~FormRecupero() = default;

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
    colonna->addWidget(costruisciClassificazione(), 1);
    radice->addWidget(areaRegistrazione_, 1);
    radice->addWidget(costruisciBarra());

    costruisciCollegati();

    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    fisso.setPointSize(9);
    ListDecod->setFont(fisso);
    ListDecod->setVisible(false);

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
    int r = 0;
    if (righeIniziali)
        righeIniziali(g, r);

    // Dates.
    DataRegistrazione = casellaData(QStringLiteral("DataRegistrazione"), FrP2, 0);
    DataRegistrazione->setLocked(true);
    OraProtocollo = new ui::TEditBox(QStringLiteral("OraProtocollo"), FrP2);
    OraProtocollo->setDataType(ui::TEditBox::Date);
    OraProtocollo->setLocked(true);
    OraProtocollo->setFixedWidth(DataRegistrazione->width() - 14);
    DataRicezione = casellaData(QStringLiteral("DataRicezione"), FrP2, 10);
    OraRicezione = new TextBox(QStringLiteral("OraRicezione"), FrP2);
    OraRicezione->setMaxLength(5);
    OraRicezione->setFixedWidth(60);
    auto* date = new QHBoxLayout;
    date->setSpacing(6);
    date->addWidget(DataRegistrazione);
    date->addWidget(OraProtocollo);
    date->addSpacing(24);
    date->addWidget(didascalia(Label, 3, QStringLiteral("Data di ricezione:"), FrP2));
    date->addWidget(DataRicezione);
    date->addWidget(didascalia(Label, 14, QStringLiteral("Ora:"), FrP2));
    date->addWidget(OraRicezione);
    date->addStretch(1);
    g->addWidget(didascalia(Label, 2, QStringLiteral("Data Registrazione"), FrP2), r, 0);
    g->addLayout(date, r++, 1, 1, 3);

    // Correspondent.
    CmdMitt = new CommandButton(QStringLiteral("CmdMitt"), QStringLiteral("Mittente"), FrP2);
    CmdMitt->setToolTip(QStringLiteral("Inserisci nuovo Mittente/Destinatario"));
    CodiceMitDest = casellaCodice(QStringLiteral("CodiceMitDest"), FrP2);
    DescMitDest = etichettaValore(QStringLiteral("DescMitDest"), FrP2);
    g->addWidget(CmdMitt, r, 0);
    g->addWidget(CodiceMitDest, r, 1);
    g->addWidget(DescMitDest, r++, 2, 1, 2);

    CodTipoDoc = casellaCodice(QStringLiteral("CodTipoDoc"), FrP2);
    DescTipoDoc = etichettaValore(QStringLiteral("DescTipoDoc"), FrP2);
    g->addWidget(didascalia(Label, 5, QStringLiteral("Tipo Documento"), FrP2), r, 0);
    g->addWidget(CodTipoDoc, r, 1);
    g->addWidget(DescTipoDoc, r++, 2, 1, 2);

    Oggetto = new ui::TextArea(QStringLiteral("Oggetto"), FrP2);
    Oggetto->setMaxLength(1024);
    Oggetto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Oggetto->setFixedHeight(60);
    g->addWidget(didascalia(Label, 6, QStringLiteral("Oggetto"), FrP2), r, 0, Qt::AlignTop);
    g->addWidget(Oggetto, r++, 1, 1, 3);

    CodSedeRic = casellaCodice(QStringLiteral("CodSedeRic"), FrP2);
    DescSedeRic = etichettaValore(QStringLiteral("DescSedeRic"), FrP2);
    g->addWidget(didascalia(Label, 8, QStringLiteral("Dipart. Destinatario"), FrP2), r, 0);
    g->addWidget(CodSedeRic, r, 1);
    g->addWidget(DescSedeRic, r++, 2, 1, 2);
    CodUfficio = casellaCodice(QStringLiteral("CodUfficio"), FrP2);
    DescUfficio = etichettaValore(QStringLiteral("DescUfficio"), FrP2);
    g->addWidget(didascalia(Label, 9, QStringLiteral("Ufficio "), FrP2), r, 0);
    g->addWidget(CodUfficio, r, 1);
    g->addWidget(DescUfficio, r++, 2, 1, 2);
    CodOperatore = casellaCodice(QStringLiteral("CodOperatore"), FrP2);
    DescOperatore = etichettaValore(QStringLiteral("DescOperatore"), FrP2);
    g->addWidget(didascalia(Label, 10, QStringLiteral("Componente"), FrP2), r, 0);
    g->addWidget(CodOperatore, r, 1);
    g->addWidget(DescOperatore, r++, 2, 1, 2);

    // Privacy and the sender's own reference.
    Check1 = new ui::CheckBox(QStringLiteral("Check1"), QStringLiteral("Soggetto a privacy"), FrP2);
    Frame4 = new ui::Frame(QStringLiteral("Frame4"), QStringLiteral("Riferimento documento mittente"), FrP2);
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
    g->addLayout(privacy, r++, 1, 1, 3);

    g->addWidget(didascalia(Label, 11, QStringLiteral("A n n o t a z i o n i"), FrP2), r++, 0, 1, 4);
    for (int i : {2, 3, 5, 6, 8, 9, 10, 14})
        Label(i)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return FrP2;
}

QWidget* FormRecupero::costruisciClassificazione()
{
    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QStringLiteral("Classificazione del documento"), this);
    auto* riga = new QHBoxLayout(Frame2);
    riga->setContentsMargins(8, 4, 8, 6);
    LWClassifica = new ui::ListView(QStringLiteral("LWClassifica"), Frame2);
    registration::preparaElencoFascicoli(*LWClassifica);
    LWClassifica->setMinimumHeight(70);
    riga->addWidget(LWClassifica, 1);
    auto* pulsanti = new QVBoxLayout;
    CmdNClasse = new CommandButton(QStringLiteral("CmdNClasse"), QStringLiteral("Inserisci in fascicolo"), Frame2);
    CmdElimina = new CommandButton(QStringLiteral("CmdElimina"), QStringLiteral("Elimina da fascicolo"), Frame2);
    pulsanti->addWidget(CmdNClasse);
    pulsanti->addWidget(CmdElimina);
    pulsanti->addStretch(1);
    riga->addLayout(pulsanti);
    return Frame2;
}

QWidget* FormRecupero::costruisciBarra()
{
    barraPulsanti_ = new QWidget(this);
    auto* col = new QVBoxLayout(barraPulsanti_);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    const struct {
        QString didascalia;
        QString suggerimento;
    } pulsanti[] = {
        {QStringLiteral("Protocolli Collegati"), QStringLiteral("Protocolli collegati al protocollo principale")},
        {QStringLiteral("Allegati"), {}},
        {QStringLiteral("Assegna"), QStringLiteral("Trasmissione della corrispondenza agli uffici interessati")},
        {QStringLiteral("Scanner"), QStringLiteral("Acquisizione documenti")},
    };
    for (int i = 0; i < 4; ++i) {
        auto* b = btnTB.add(i, new CommandButton({}, pulsanti[i].didascalia, barraPulsanti_));
        b->setToolTip(pulsanti[i].suggerimento);
        b->setMinimumHeight(34);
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
    const registration::PannelloCollegati c = registration::costruisciPannelloCollegati(this);
    std::tie(PicCollegati, Label4, LWCollegati, Frame3, T0, T1, T2, T3, T4, T5, T6, T7, T10, Label7, Label10, CmdNCollega,
             CmdCancella, CmdDoc, CmdEsci) = std::tie(c.PicCollegati, c.Label4, c.LWCollegati, c.Frame3, c.T0, c.T1, c.T2,
                                                      c.T3, c.T4, c.T5, c.T6, c.T7, c.T10, c.Label7, c.Label10,
                                                      c.CmdNCollega, c.CmdCancella, c.CmdDoc, c.CmdEsci);
    Frame3->setTitle(QStringLiteral("Dettaglio del Documento Protocollato "));
}

void FormRecupero::registraCampiCodice()
{
    decod_ = std::make_unique<core::ListaDecodifica>(ListDecod, this);
    using C = core::ListaDecodifica::Campo;
    decod_->registra(C{QStringLiteral("1"), CodiceMitDest, DescMitDest, {6, 100, true, false}, 1.75, 10, true, {}});
    decod_->registra(C{QStringLiteral("2"), CodTipoDoc, DescTipoDoc, {3, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("3"), CodSedeRic, DescSedeRic, {3, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("4"), CodUfficio, DescUfficio, {5, 50, false, false}, 1.0, 8, true, {}});
    decod_->registra(C{QStringLiteral("5"), CodOperatore, DescOperatore, {5, 40, false, false}, 1.0, 10, true, {}});
}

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
    if (!areaRegistrazione_ || !PicCollegati)
        return;
    // Over the header, data and classification frames and the width of the bar's
    // first button.
    const QRect area = areaRegistrazione_->geometry();
    PicCollegati->setGeometry(area.united(barraPulsanti_->geometry()));
}

} // namespace velmo::recovery
