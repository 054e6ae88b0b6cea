// FrmCollega: controls and layout, life cycle, candidate search, detail of the clicked
// candidate, the link itself and the candidate's scanned documents.

#include "maintenance/frmcollega.h"

#include "core/ordinacolonna.h"
#include "core/barra.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/testicercati.h"
#include "core/updatetabella.h"
#include "maintenance/collegamenti.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "registration/letture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QVBoxLayout>

namespace velmo::maintenance {

namespace frmcollega_impl {

using namespace velmo::core;

inline const QString StatoAttivo = QStringLiteral("A T T I V O");
inline const QString StatoCancellato = QStringLiteral("C A N C E L L A T O");

// Makes the read-only boxes that show decoded descriptions. The expanding width lets the
// descriptions fill their row; lblNumeroProtocollo and StatoProto go through here too, but
// costruisci() gives them back a fixed width because they share a line with other controls.
ui::Label* etichettaValore(const QString& nome, QWidget* parent)
{
    auto* l = new ui::Label(nome, {}, parent);
    l->setBorderStyle(1);
    l->setMinimumHeight(22);
    l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return l;
}

// Sizes the box for the widest letter, so any code of that many characters fits: with a "W" 9
// pixels wide, 7 characters give 7 * 9 + 10 = 73 pixels. The count sets the width alone; a caller
// that must limit the typing calls setMaxLength() itself, as is done for TxtA and TxtN.
ui::TextBox* casellaCodice(const QString& nome, QWidget* parent, int caratteri)
{
    auto* t = new ui::TextBox(nome, parent);
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(QLatin1Char('W')) * caratteri + 10);
    return t;
}

// The sample text used for the width has 11 characters while the box accepts 10, so a full date
// such as 31/12/2024 is shown with room to spare.
ui::TEditBox* casellaData(const QString& nome, QWidget* parent)
{
    auto* t = new ui::TEditBox(nome, parent);
    t->setDataType(ui::TEditBox::Date);
    t->setMaxLength(10);
    t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return t;
}

// A date typed in a date box, or an invalid date when the box holds none.
QDate dataDi(const ui::TEditBox* box)
{
    // The text is trimmed and tested before the conversion, so a box that is empty or holds half a
    // date gives an invalid QDate and CDate is not called. AvviaRicerca() passes that invalid date
    // on in its criteria together with the comparison.
    const Variant testo(vb::Trim(box->text()));
    if (!vb::IsDate(testo))
        return {};
    return vb::CDate(testo).date();
}

} // namespace frmcollega_impl

using namespace frmcollega_impl;
using registration::haRighe;
using registration::leggiRiga;
using registration::leggiRighe;

FrmCollega::FrmCollega() : ui::Form(NomeFrmCollega)
{
    setCaption(QStringLiteral("Collegamento Protocolli"));
    setKeyPreview(true);
    // The order matters: collega() connects signals through the control pointers, and these exist
    // only once costruisci() has run.
    costruisci();
    registraCampiCodice();
    collega();
}

FrmCollega::~FrmCollega() = default;

// Builds the window from top to bottom: button bar, panel with the fields, candidate list.
// Controls held in arrays get their index here, and the rest of the class addresses them by that
// number, so a changed index has to be followed through every method that uses it.
void FrmCollega::costruisci()
{
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    radice->setSpacing(6);

    auto* barra = new QHBoxLayout;
    const QStringList didascalie = {QStringLiteral("Esci"), QStringLiteral("Cerca"), QStringLiteral("Collega"),
                                    QStringLiteral("Docum.")};
    // The position in this list becomes the button's index. btnTB_Click() chooses the action by
    // that number and AbilitaBtn() receives the same numbers as text, so a new button goes at the
    // end unless both are changed too.
    for (int i = 0; i < didascalie.size(); ++i) {
        auto* b = btnTB.add(i, new ui::CommandButton({}, didascalie.at(i), this));
        b->setMinimumSize(90, 30);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    radice->addLayout(barra);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    PicCampi->setBorderStyle(1);
    auto* g = new QGridLayout(PicCampi);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    // Creates a right-aligned caption under a fixed index. Three of them are changed later by
    // number: 1 is hidden by SvuotaCampi() and shown by RiempiCampi(), 6 switches between
    // "Mittente" and "Destinatario", 9 may be renamed by etichettaUfficio().
    const auto didascalia = [this](int i, const QString& testo) {
        auto* l = Label.add(i, new ui::Label({}, testo, PicCampi));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    // Type, number typed for the search, number and state of the loaded candidate.
    auto* tipo = new QHBoxLayout;
    // Index 0 is the incoming type and index 1 the outgoing one; tipoScelto() turns them into "E"
    // and "U", and RiempiCampi() sets them from the same letters.
    OptTipoProtocollo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), PicCampi));
    OptTipoProtocollo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), PicCampi));
    tipo->addWidget(OptTipoProtocollo(0));
    tipo->addWidget(OptTipoProtocollo(1));
    tipo->addSpacing(16);
    TxtA = casellaCodice(QStringLiteral("TxtA"), PicCampi, 4);
    TxtA->setMaxLength(4);
    TxtA->setToolTip(QStringLiteral("Anno"));
    TxtN = casellaCodice(QStringLiteral("TxtN"), PicCampi, 7);
    TxtN->setMaxLength(7);
    TxtN->setToolTip(QStringLiteral("Numero"));
    tipo->addWidget(TxtA);
    tipo->addWidget(new ui::Label({}, QStringLiteral("/"), PicCampi));
    tipo->addWidget(TxtN);
    tipo->addStretch(1);
    tipo->addWidget(didascalia(1, QStringLiteral("Numero protocollo")));
    lblNumeroProtocollo = etichettaValore(QStringLiteral("lblNumeroProtocollo"), PicCampi);
    lblNumeroProtocollo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lblNumeroProtocollo->setFixedWidth(lblNumeroProtocollo->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16);
    tipo->addWidget(lblNumeroProtocollo);
    StatoProto = etichettaValore(QStringLiteral("StatoProto"), PicCampi);
    StatoProto->setAlignment(Qt::AlignCenter);
    StatoProto->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    StatoProto->setFixedWidth(190);
    QFont grassetto = StatoProto->font();
    grassetto.setBold(true);
    StatoProto->setFont(grassetto);
    tipo->addWidget(StatoProto);
    g->addWidget(didascalia(0, QStringLiteral("Tipo Protocollo")), 0, 0);
    g->addLayout(tipo, 0, 1, 1, 3);

    // The three dates, each with its comparison.
    const QStringList confronti[] = {
        {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<=")},
        {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">=")},
        {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="), QStringLiteral("<=")},
    };
    // The second box lists "<=" before ">=", unlike the other two, so the same list index can mean
    // different comparisons. The search therefore takes the text of the chosen entry and not its
    // index; index 0 is "=" in all three, which is what SvuotaCampi() relies on.
    for (int i = 0; i < 3; ++i) {
        auto* c = cmbOperatori.add(i, new ui::ComboBox({}, ui::ComboBox::DropdownList, PicCampi));
        for (const QString& voce : confronti[i])
            c->addItem(voce);
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral(">=")) + 40);
    }
    DataRegistrazione = casellaData(QStringLiteral("DataRegistrazione"), PicCampi);
    DataRicezione = casellaData(QStringLiteral("DataRicezione"), PicCampi);
    DataProtocollo = casellaData(QStringLiteral("DataProtocollo"), PicCampi);
    auto* date = new QHBoxLayout;
    date->addWidget(cmbOperatori(0));
    date->addWidget(DataRegistrazione);
    date->addSpacing(24);
    date->addWidget(didascalia(3, QStringLiteral("Data Ricezione")));
    date->addWidget(cmbOperatori(1));
    date->addWidget(DataRicezione);
    date->addSpacing(24);
    date->addWidget(didascalia(4, QStringLiteral("Data Protocollo")));
    date->addWidget(cmbOperatori(2));
    date->addWidget(DataProtocollo);
    date->addStretch(1);
    g->addWidget(didascalia(2, QStringLiteral("Data Registrazione")), 1, 0);
    g->addLayout(date, 1, 1, 1, 3);

    CodiceMitDest = casellaCodice(QStringLiteral("CodiceMitDest"), PicCampi, 7);
    DescMitDest = etichettaValore(QStringLiteral("DescMitDest"), PicCampi);
    g->addWidget(didascalia(6, QStringLiteral("Mittente")), 2, 0);
    g->addWidget(CodiceMitDest, 2, 1);
    g->addWidget(DescMitDest, 2, 2, 1, 2);

    CodTipoDoc = casellaCodice(QStringLiteral("CodTipoDoc"), PicCampi, 7);
    DescTipoDoc = etichettaValore(QStringLiteral("DescTipoDoc"), PicCampi);
    g->addWidget(didascalia(5, QStringLiteral("Tipo Documento")), 3, 0);
    g->addWidget(CodTipoDoc, 3, 1);
    g->addWidget(DescTipoDoc, 3, 2, 1, 2);

    Oggetto = new ui::TextBox(QStringLiteral("Oggetto"), PicCampi);
    g->addWidget(didascalia(7, QStringLiteral("Oggetto")), 4, 0);
    g->addWidget(Oggetto, 4, 1, 1, 3);

    CodSedeRic = casellaCodice(QStringLiteral("CodSedeRic"), PicCampi, 7);
    DescSedeRic = etichettaValore(QStringLiteral("DescSedeRic"), PicCampi);
    g->addWidget(didascalia(8, QStringLiteral("Dipartimento")), 5, 0);
    g->addWidget(CodSedeRic, 5, 1);
    g->addWidget(DescSedeRic, 5, 2, 1, 2);

    CodUfficio = casellaCodice(QStringLiteral("CodUfficio"), PicCampi, 7);
    DescUfficio = etichettaValore(QStringLiteral("DescUfficio"), PicCampi);
    g->addWidget(didascalia(9, QStringLiteral("Ufficio")), 6, 0);
    g->addWidget(CodUfficio, 6, 1);
    g->addWidget(DescUfficio, 6, 2, 1, 2);
    g->setColumnStretch(2, 1);
    radice->addWidget(PicCampi);

    // The candidates under the panel, as wide as the panel.
    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    LwProtocolli->setCheckboxes(true);
    // The column order is the one AvviaRicerca() fills: the first column is the item's own text,
    // the others are subitems 1 to 5. RiempiCampi() takes type and number back from the text and
    // from subitem 1 to find the record, so those two columns must keep holding the plain key
    // values.
    LwProtocolli->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 700);
    LwProtocolli->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1700);
    LwProtocolli->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1600);
    LwProtocolli->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Data Ricezione"), 1600);
    LwProtocolli->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Oggetto"), 6000);
    LwProtocolli->columnHeaders().add(QStringLiteral("C5"), QStringLiteral("Collegato"), 1000);
    // The height is given in twips, 1440 to the inch: at 96 dots per inch 2865 twips are 2865 / 15
    // = 191 pixels. It is a minimum, since the stretch factor below hands the list the spare
    // height of the window.
    LwProtocolli->setMinimumHeight(ui::twipsToPixels(2865));
    radice->addWidget(LwProtocolli, 1);

    // The pick list floats over the panel, outside the layouts.
    ListDecod = new ui::ListBox(QStringLiteral("ListDecod"), this);
    QFont fisso(QStringLiteral("Courier New"));
    fisso.setStyleHint(QFont::TypeWriter);
    ListDecod->setFont(fisso);
    // Starts hidden; SvuotaCampi() and the Escape key hide it again through decod_.
    ListDecod->setVisible(false);

    setMinimumSize(900, 560);
}

// Connects controls to handlers and fixes the Tab order. The control arrays pass the index of the
// control that fired, so one handler serves all the buttons of the bar and one serves both type
// options. The four code boxes each have three handlers: key, double click and validation.
void FrmCollega::collega()
{
    btnTB.connect(&ui::CommandButton::Click, this, &FrmCollega::btnTB_Click);
    OptTipoProtocollo.connect(&ui::OptionButton::Click, this, &FrmCollega::OptTipoProtocollo_Click);
    connect(LwProtocolli, &ui::ListView::Click, this, &FrmCollega::LwProtocolli_Click);
    connect(LwProtocolli, &ui::ListView::ItemCheck, this, &FrmCollega::LwProtocolli_ItemCheck);
    connect(LwProtocolli, &ui::ListView::ColumnClick, this, &FrmCollega::LwProtocolli_ColumnClick);

    using ui::TextBox;
    for (TextBox* t : {CodiceMitDest, CodTipoDoc, CodSedeRic, CodUfficio})
        t->setCapitals(false); // the key handlers apply the capitals rule themselves
    connect(CodiceMitDest, &TextBox::KeyPress, this, &FrmCollega::CodiceMitDest_KeyPress);
    connect(CodTipoDoc, &TextBox::KeyPress, this, &FrmCollega::CodTipoDoc_KeyPress);
    connect(CodSedeRic, &TextBox::KeyPress, this, &FrmCollega::CodSedeRic_KeyPress);
    connect(CodUfficio, &TextBox::KeyPress, this, &FrmCollega::CodUfficio_KeyPress);
    connect(CodiceMitDest, &TextBox::DblClick, this, &FrmCollega::CodiceMitDest_DblClick);
    connect(CodTipoDoc, &TextBox::DblClick, this, &FrmCollega::CodTipoDoc_DblClick);
    connect(CodSedeRic, &TextBox::DblClick, this, &FrmCollega::CodSedeRic_DblClick);
    connect(CodUfficio, &TextBox::DblClick, this, &FrmCollega::CodUfficio_DblClick);
    connect(CodiceMitDest, &TextBox::Validate, this, &FrmCollega::CodiceMitDest_Validate);
    connect(CodTipoDoc, &TextBox::Validate, this, &FrmCollega::CodTipoDoc_Validate);
    connect(CodSedeRic, &TextBox::Validate, this, &FrmCollega::CodSedeRic_Validate);
    connect(CodUfficio, &TextBox::Validate, this, &FrmCollega::CodUfficio_Validate);
    connect(ListDecod, &ui::ListBox::DblClick, this, &FrmCollega::ListDecod_DblClick);
    connect(ListDecod, &ui::ListBox::KeyPress, this, &FrmCollega::ListDecod_KeyPress);
    connect(ListDecod, &ui::ListBox::LostFocus, this, &FrmCollega::ListDecod_LostFocus);

    QWidget* ordine[] = {OptTipoProtocollo(0), OptTipoProtocollo(1), TxtA, TxtN, cmbOperatori(0),
                         DataRegistrazione, cmbOperatori(1), DataRicezione, cmbOperatori(2), DataProtocollo,
                         CodiceMitDest, CodTipoDoc, Oggetto, CodSedeRic, CodUfficio, LwProtocolli};
    // setTabOrder() links two widgets at a time, so the chain is made of neighbouring pairs: 16
    // controls give 15 calls, starting from index 1. A control added to the panel has to be put in
    // the array at its place to be reached in the visual order.
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
}

// ---------------------------------------------------------------- life cycle

void FrmCollega::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    // The opener has to be noted while it is still the active form, because once this window is
    // shown the active form may be this one. richiamaChiamante() needs it to tell apart two
    // openers that pass the same tag.
    p.passo([&] { apertoDa_ = ui::activeForm(); });
    p.passo([&] { etichettaUfficio(); });
}

// The first activation prepares the empty form; later ones refresh the office caption and leave,
// so that coming back to the window does not wipe the criteria or the loaded candidate. The flag
// is set before the work starts, so a second activation during it does not repeat it.
void FrmCollega::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { etichettaUfficio(); });
    if (GiaAttivato)
        return;
    GiaAttivato = true;
    p.passo([&] { AbilitaBtn(QStringLiteral("0;1")); });
    p.passo([&] { SvuotaCampi(); });
    // The pick list shares its parent with the panel and lies outside the layouts, so it must be
    // brought to the front or the panel could cover it.
    p.passo([&] { ListDecod->raise(); });
}

void FrmCollega::Form_Unload(bool&)
{
    // The opener releases the instance once its modal display returns.
}

// Escape closes the pick list and not the window. The constructor turns key preview on so that the
// form receives the key while one of its controls has the focus.
void FrmCollega::Form_KeyPress(int& keyAscii)
{
    if (keyAscii == ui::key::Escape) {
        core::Procedura p(objectName(), QStringLiteral("Form_KeyPress"));
        p.passo([&] { decod_->nascondi(); });
    }
}

// Sets a fixed caption from the configuration, so calling it again changes nothing; both
// Form_Load() and Form_Activate() do.
void FrmCollega::etichettaUfficio()
{
    if (core::gParametri.CodiceASL == u"391")
        Label(9)->setCaption(QStringLiteral("U. Operativa"));
}

// Takes the complete list of buttons to leave enabled, not a change to the current state:
// everything is disabled first. "0;1" leaves Esci and Cerca, "0;1;2;3" the whole bar. A list
// without 0 would also disable Esci.
void FrmCollega::AbilitaBtn(const QString& indici)
{
    core::Procedura p(objectName(), QStringLiteral("AbilitaBtn"));
    p.passo([&] {
        for (int i : btnTB.indexes())
            btnTB(i)->setEnabled(false);
        // Empty parts are dropped because Val of an empty text is 0, which would enable button 0
        // on a stray separator. Numbers with no button are ignored by the test on contains().
        for (const QString& voce : indici.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int i = static_cast<int>(vb::Val(voce));
            if (btnTB.contains(i))
                btnTB(i)->setEnabled(true);
        }
    });
}

// Brings the form back to its starting state: no text, all comparisons on "=", type "Entrata", no
// candidates and none loaded. The empty caption of lblNumeroProtocollo is what Collega() and
// Documenti() read as "no candidate", so it has to be cleared together with its tag and
// TipoCandidato.
void FrmCollega::SvuotaCampi()
{
    core::Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        for (ui::TextBox* t : findChildren<ui::TextBox*>())
            t->clear();
        for (ui::Label* l : {DescMitDest, DescTipoDoc, DescSedeRic, DescUfficio, lblNumeroProtocollo, StatoProto})
            l->setCaption(QString());
        for (int i : OptTipoProtocollo.indexes())
            OptTipoProtocollo(i)->setValue(false);
    });
    p.passo([&] {
        for (int i : cmbOperatori.indexes())
            cmbOperatori(i)->setListIndex(0);
    });
    p.passo([&] { decod_->nascondi(); });
    p.passo([&] { OptTipoProtocollo(0)->setValue(true); });
    p.passo([&] { LwProtocolli->listItems().clear(); });
    p.passo([&] {
        lblNumeroProtocollo->setTag(QString());
        TipoCandidato.clear();
        Label(1)->setVisible(false);
    });
}

// The correspondent of an incoming registration is its sender and that of an outgoing one its
// recipient, so the caption follows the type. RiempiCampi() repeats the same choice when it sets
// the options from a record.
void FrmCollega::OptTipoProtocollo_Click(int)
{
    core::Procedura p(objectName(), QStringLiteral("OptTipoProtocollo_Click"));
    p.passo([&] {
        Label(6)->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
    });
}

// Tests the incoming option alone, so "U" is also the answer when neither option is set.
QString FrmCollega::tipoScelto() const
{
    return OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U");
}

// ---------------------------------------------------------------- button bar

void FrmCollega::btnTB_Click(int index)
{
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    switch (index) {
    case 0:
        p.passo([&] { Unload(); });
        break;
    case 1:
        p.passo([&] { AvviaRicerca(); });
        break;
    case 2:
        p.passo([&] { Collega(); });
        break;
    case 3:
        p.passo([&] { Documenti(); });
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- search

void FrmCollega::AvviaRicerca()
{
    using namespace core;
    // The free texts are checked before anything else; when one is refused the method leaves with
    // the previous statement, result and list untouched.
    if (rifiutaTestiCercati(*this, {{QStringLiteral("CodTipoDoc"), QStringLiteral("Tipo Documento"), CodTipoDoc->text()},
                                    {QStringLiteral("Oggetto"), QStringLiteral("Oggetto"), Oggetto->text()},
                                    {QStringLiteral("CodSedeRic"), QStringLiteral("Dipartimento"), CodSedeRic->text()},
                                    {QStringLiteral("CodUfficio"), QStringLiteral("Ufficio"), CodUfficio->text()}}))
        return;
    Procedura p(objectName(), QStringLiteral("AvviaRicerca"));
    // Declared outside the steps because one step fills it and a later one reads it.
    IstruzioneCandidati istruzione;
    p.passo([&] {
        CriteriCandidati k;
        k.area = gOperatore.Ente;
        k.principale = ProtocolloPrincipale;
        k.anno = TxtA->text();
        k.sequenza = TxtN->text();
        // Each date travels with the comparison of its own box: index 0 belongs to the
        // registration date, 1 to the reception date and 2 to the protocol date, the order in
        // which costruisci() laid them out.
        k.dataProtocollo = {dataDi(DataProtocollo), cmbOperatori(2)->text()};
        k.dataRegistrazione = {dataDi(DataRegistrazione), cmbOperatori(0)->text()};
        k.dataRicezione = {dataDi(DataRicezione), cmbOperatori(1)->text()};
        // The correspondent is passed as a number: an empty box gives 0, and text after the
        // leading digits is ignored by Val.
        k.corrispondente = vb::Val(CodiceMitDest->text());
        k.tipoDocumento = CodTipoDoc->text();
        k.oggetto = Oggetto->text();
        k.dipartimento = CodSedeRic->text();
        k.ufficio = CodUfficio->text();
        // What the operator may see is kept apart from what was typed: these values come from the
        // configuration, the operator and the session, and no control on the form contributes to
        // them.
        VisibilitaCandidati chi;
        chi.codiceASL = gParametri.CodiceASL;
        chi.codiceProt = gParametri.CodiceProt;
        chi.livello = gOperatore.Livello;
        chi.dipartimento = gOperatore.Dipartimento;
        chi.ufficio = gOperatore.Ufficio;
        chi.dipUffAbilitati = gSessione.DipUffAbilitati;
        istruzione = istruzioneCandidati(k, chi);
        TestoSQL = istruzione.testo;
    });
    if (istruzione.numeroErrato) {
        p.passo([&] {
            ui::msgBox(MsgNumeroErrato);
            TxtA->setFocus();
        });
    }
    p.passo([&] { Risultato = leggiRighe(TestoSQL); });
    // Emptied before the result is examined, so a search that finds nothing leaves an empty list
    // and not the candidates of the previous one.
    p.passo([&] { LwProtocolli->listItems().clear(); });
    p.passo([&] {
        // This return leaves the step, not the whole method.
        if (!haRighe(Risultato))
            return;
        // The first dimension of the result is the field and the second the row. Fields are
        // counted from the lower bound, so c(0) is the first one whatever base the array has.
        const int f = Risultato.lbound(1);
        const bool vedePrivati = gOperatore.AbilPrivacy == u"S";
        ContatoreRighe = 0;
        for (int r = Risultato.lbound(2); r <= Risultato.ubound(2); ++r) {
            ++ContatoreRighe;
            const auto c = [&](int i) { return testoCampo(Risultato(f + i, r)); };
            // The row keys are "K1", "K2" and so on. Counting restarts at each search, which
            // cannot repeat a key because the list has just been emptied. The item's text is the
            // type.
            ui::ListItem* it =
                LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(ContatoreRighe), c(0));
            it->setSubItem(1, c(1));
            it->setSubItem(2, c(2));
            it->setSubItem(3, c(3));
            // Field 6 is the privacy flag. Anything other than "N" counts as reserved, an empty
            // value included: with the flag "S" and an operator whose AbilPrivacy is not "S", the
            // column shows 32 asterisks. RiempiCampi() applies the same rule to the detail.
            it->setSubItem(4, c(6) != u"N" && !vedePrivati ? QString(32, QLatin1Char('*')) : c(4));
            it->setSubItem(5, c(5));
        }
    });
    p.passo([&] { LwProtocolli->setVisible(true); });
}

// ---------------------------------------------------------------- candidate list

void FrmCollega::LwProtocolli_Click()
{
    core::Procedura p(objectName(), QStringLiteral("LwProtocolli_Click"));
    // A click on an empty list must not enable Collega and Docum., which need a candidate.
    if (LwProtocolli->listItems().count() == 0)
        return;
    p.passo([&] { AbilitaBtn(QStringLiteral("0;1;2;3")); });
    p.passo([&] { RiempiCampi(); });
    p.passo([&] {
        if (ui::ListItem* scelto = LwProtocolli->selectedItem())
            scelto->setChecked(true);
    });
}

// Undoes the removal of a check mark, so a checked row stays checked, and moves the selection to
// that row. The selection matters because RiempiCampi() works on the selected item and does not
// look at check marks.
void FrmCollega::LwProtocolli_ItemCheck(ui::ListItem* item)
{
    core::Procedura p(objectName(), QStringLiteral("LwProtocolli_ItemCheck"));
    if (!item)
        return;
    p.passo([&] {
        if (!item->checked())
            item->setChecked(true);
    });
    p.passo([&] { LwProtocolli->setSelectedItem(item); });
}

void FrmCollega::LwProtocolli_ColumnClick(ui::ColumnHeader* header)
{
    // Sorted once: candidates of a later search come in the server's order.
    core::OrdinaPerColonna(*LwProtocolli, header);
}

// ---------------------------------------------------------------- detail

void FrmCollega::RiempiCampi()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("RiempiCampi"));
    ui::ListItem* scelto = LwProtocolli->selectedItem();
    if (!scelto)
        return;
    Variant riga;
    // Rereads the candidate by area, type and number. The joins are all inner, so a registration
    // whose correspondent, document type, department or office has no matching row gives no
    // result. Values enter the quoted literals through TestoLetterale(); a new condition should do
    // the same.
    p.passo([&] {
        TestoSQL =
            QStringLiteral("SELECT Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_StatoProtocollo, ")
            + QStringLiteral("Tab_Protocollo.Tab_NumeroProtocollo, Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_DataRicezione, ")
            + QStringLiteral("Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, Tab_TipoDocumento.Tab_Codice, ")
            + QStringLiteral("Tab_TipoDocumento.Tab_Descrizione, Tab_Protocollo.Tab_Oggetto, Tab_Dipartimenti.Dipa_CodDipartimento, ")
            + QStringLiteral("Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione,Tab_soggPrivacy ")
            + QStringLiteral("FROM (Tab_Dipartimenti INNER JOIN ((Tab_Protocollo INNER JOIN Tab_Rubrica ON ")
            + QStringLiteral("(Tab_Rubrica.Tab_EnteRubrica = Tab_Protocollo.Tab_Ente) AND (Tab_Protocollo.Tab_Intestatario = ")
            + QStringLiteral("Tab_Rubrica.Tab_Identificativo)) INNER JOIN Tab_TipoDocumento ON Tab_Protocollo.Tab_Tipologia = ")
            + QStringLiteral("Tab_TipoDocumento.Tab_Codice) ON (Tab_Protocollo.Tab_SedeRicezione = Tab_Dipartimenti.Dipa_CodDipartimento) ")
            + QStringLiteral("AND (Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Protocollo.Tab_Ente)) INNER JOIN Tab_Uffici ON ")
            + QStringLiteral("(Tab_Protocollo.Tab_UfficioRegistrazione = Tab_Uffici.Tab_Ufficio) AND (Tab_Protocollo.Tab_SedeRicezione = ")
            + QStringLiteral("Tab_Uffici.Tab_Dipartimento) AND (Tab_Protocollo.Tab_Ente = Tab_Uffici.Tab_Ente) ")
            + QStringLiteral("WHERE Tab_Protocollo.Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' and Tab_Protocollo.Tab_TipoProtocollo='") + TestoLetterale(scelto->text())
            + QStringLiteral("' and Tab_Protocollo.Tab_NumeroProtocollo='") + TestoLetterale(scelto->subItem(1))
            + QLatin1Char('\'');
        riga = leggiRiga(TestoSQL);
    });
    // Without a record the method stops here, before any field of the form is changed.
    if (!riga.isArray() || p.abbandonata())
        return;
    // Reads a column by its position in the SELECT list, from 0 for the type to 14 for the privacy
    // flag. A new column belongs at the end of that list, otherwise every later number here
    // shifts.
    const auto c = [&riga](int i) { return testoCampo(riga(riga.lbound() + i)); };
    p.passo([&] {
        OptTipoProtocollo(0)->setValue(c(0) == u"E");
        OptTipoProtocollo(1)->setValue(c(0) == u"U");
        Label(6)->setCaption(OptTipoProtocollo(0)->value() ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
    });
    // "A" is the active state; any other value is shown as cancelled.
    p.passo([&] { StatoProto->setCaption(c(1) == u"A" ? StatoAttivo : StatoCancellato); });
    p.passo([&] {
        lblNumeroProtocollo->setCaption(c(2));
        // The number carries the year in its first four characters and the sequence in the next
        // seven: "20240001234" gives "2024" and "0001234". Mid counts from 1, hence the start at
        // 5.
        TxtA->setText(vb::Mid(c(2), 1, 4));
        TxtN->setText(vb::Mid(c(2), 5, 7));
        Label(1)->setVisible(true);
        // Kept apart from the options because the operator can still switch them after the
        // candidate is loaded; Collega() writes this type.
        TipoCandidato = c(0);
    });
    // The statement does not read the registration date. Clearing the box keeps a date typed for
    // the search from passing for the candidate's own.
    p.passo([&] { DataRegistrazione->clear(); });
    p.passo([&] { DataProtocollo->setText(c(3)); });
    p.passo([&] { DataRicezione->setText(c(4)); });
    p.passo([&] { CodiceMitDest->setText(c(5)); });
    // The label's tag carries the privacy flag to Documenti(), which has no record of its own to
    // look at.
    p.passo([&] { lblNumeroProtocollo->setTag(c(14)); });
    p.passo([&] {
        if (c(14) == u"N" || gOperatore.AbilPrivacy == u"S") {
            DescMitDest->setCaption(c(6));
            Oggetto->setText(c(9));
        } else {
            DescMitDest->setCaption(QString(18, QLatin1Char('*')));
            Oggetto->setText(QString(26, QLatin1Char('*')));
        }
    });
    p.passo([&] {
        CodTipoDoc->setText(c(7));
        DescTipoDoc->setCaption(c(8));
    });
    p.passo([&] {
        CodSedeRic->setText(c(10));
        DescSedeRic->setCaption(c(11));
    });
    p.passo([&] {
        CodUfficio->setText(c(12));
        DescUfficio->setCaption(c(13));
    });
}

// ---------------------------------------------------------------- link

void FrmCollega::Collega()
{
    core::TogliEsitoPrecedente();
    using namespace core;
    // The number to link is the one RiempiCampi() loaded, not the rows checked in the list.
    const QString collegato = lblNumeroProtocollo->caption();
    if (collegato.isEmpty()) {
        ui::msgBox(MsgSelezionaCandidato);
        return;
    }
    ScriviStato(QStringLiteral("REGISTRAZIONE Protocollo Collegato"), 1);
    // Both rows in one write: a link is never left seen from one side only. The linked
    // side's type is the one read with the candidate, whatever the option shows now.
    const QString tipoCollegato = TipoCandidato.isEmpty() ? tipoScelto() : TipoCandidato;
    gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_protocollicollegati"),
                                  QStringLiteral("CR"), QString(),
                                  righeCollegamento(gOperatore.Ente, TipoPrincipale, ProtocolloPrincipale, tipoCollegato,
                                                    collegato),
                                  true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    // Success is an array whose first element is 0. The array test comes first because there is no
    // element to read otherwise. On failure the window stays open with the candidate still loaded,
    // so the operator can try again.
    if (!gEsitoUpdate.isArray() || gEsitoUpdate.at(gEsitoUpdate.lbound()).number() != 0) {
        ui::msgBox(MsgErroreCollegamento);
        return;
    }
    // The order is needed: richiamaChiamante() reads FormChiamante, so the tag is cleared after
    // it, and the window closes last.
    richiamaChiamante();
    FormChiamante.clear();
    Unload();
}

// Finds the form to refresh from the tag left in FormChiamante and runs its btnTB_Click with index
// 0. The tag is compared in upper case; any tag other than the two named, an empty one included,
// leads to FrmRecuperaEmeT.
void FrmCollega::richiamaChiamante()
{
    const QString tag = FormChiamante.toUpper();
    // A QPointer becomes null when its form is destroyed, so the test before the call covers both
    // a form that was not found and one already gone.
    QPointer<ui::Form> chiamato;
    if (tag == u"FRMPROTOCOLLO") {
        chiamato = ui::findForm(QStringLiteral("FrmProtocollo"));
    } else if (tag == u"FRMPROTOMANUALE") {
        // The registration under a chosen past number passes the tag of the paper
        // register's transcription: the form that opened this one is the one to refresh.
        if (apertoDa_ && apertoDa_->objectName().compare(QStringLiteral("FrmRecuperaProto"), Qt::CaseInsensitive) == 0)
            chiamato = apertoDa_;
        else
            chiamato = ui::findForm(QStringLiteral("FrmProtoManuale"));
    } else {
        chiamato = ui::findForm(QStringLiteral("FrmRecuperaEmeT"));
    }
    // The slot is looked up by name at run time, because the possible openers are reached here as
    // plain ui::Form. Renaming btnTB_Click or changing its int parameter in one of them would
    // still compile, but the call would no longer reach it. The direct connection finishes the
    // refresh before Collega() goes on to close the window.
    if (chiamato)
        QMetaObject::invokeMethod(chiamato.data(), "btnTB_Click", Qt::DirectConnection, Q_ARG(int, 0));
}

// ---------------------------------------------------------------- documents

void FrmCollega::Documenti()
{
    // The tag holds the flag of the loaded candidate; it is empty after SvuotaCampi(), and then
    // the check on the empty number below ends the method without a message.
    if (lblNumeroProtocollo->tag() == u"S" && core::gOperatore.AbilPrivacy == u"N") {
        ui::msgBox(MsgDocumentoRiservato);
        return;
    }
    const QString numero = lblNumeroProtocollo->caption();
    if (numero.isEmpty())
        return;
    registration::apriDocumentiScannerizzati(numero, tipoScelto());
}

} // namespace velmo::maintenance
