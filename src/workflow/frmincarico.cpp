/*
 * Builds the in-tray window, fills its list for a period and sends the ticked lines to the
 * protocol server. Form_Load sets the default filter, the first Form_Activate runs the first
 * search, and the search button repeats it through the same RiempiLswArrivo. The list is also the
 * store of the data: cmdInCarico_Click and the detail panel read type, number and progressive back
 * from its cells. The column order set in the constructor is therefore a contract between these
 * methods and the code that fills the rows.
 */
#include "workflow/frmincarico.h"

#include "core/attesa.h"
#include "core/barra.h"
#include "core/errore_corrente.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "workflow/chiamata.h"
#include "workflow/incarico_regole.h"
#include "workflow/iter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmo::workflow {

namespace frmincarico_impl {

constexpr int16_t OP_PRENDI_IN_CARICO = 16;

} // namespace frmincarico_impl

using namespace frmincarico_impl;

// Controls come first and connections last. Picture1 and the btnTB buttons exist only once
// costruisciDettaglio has run, so that call must stay ahead of the lines that use them.
FrmInCarico::FrmInCarico() : ui::Form(NomeFrmInCarico)
{
    setCaption(QStringLiteral("Documenti in entrata"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);
    radice->setSpacing(6);

    // The filter area and the list; the detail panel is laid over them while it is shown.
    auto* zona = new QWidget(this);
    auto* pila = new QStackedLayout(zona);
    // StackAll keeps the pages visible together, where the default mode shows just the current
    // one. Showing or hiding Picture1 is then enough to cover or uncover the list.
    pila->setStackingMode(QStackedLayout::StackAll);
    auto* pagina = new QWidget(zona);
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 0);

    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), pagina);
    PicCampi->setFrameShape(QFrame::StyledPanel);
    auto* filtro = new QHBoxLayout(PicCampi);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Visualizza documenti:"), PicCampi);
    // The search reads this button alone: on asks for one kind of delivery, off for the other, so
    // ChkAltri counts only through ChkProto being off.
    ChkProto = new ui::OptionButton(QStringLiteral("ChkProto"), QStringLiteral("Assegnati"), PicCampi);
    ChkAltri = new ui::OptionButton(QStringLiteral("ChkAltri"), QStringLiteral("Ritrasmessi"), PicCampi);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("dal"), PicCampi);
    TxtDI = new ui::TextBox(QStringLiteral("TxtDI"), PicCampi);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("al"), PicCampi);
    TxtDF = new ui::TextBox(QStringLiteral("TxtDF"), PicCampi);
    // The sample text has one digit more than a dd/mm/yyyy date, so a full date fits whatever the
    // font.
    for (ui::TextBox* t : {TxtDI, TxtDF})
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Esegui Ricerca"), PicCampi);
    filtro->addWidget(Label1);
    filtro->addWidget(ChkProto);
    filtro->addWidget(ChkAltri);
    filtro->addSpacing(16);
    filtro->addWidget(Label2);
    filtro->addWidget(TxtDI);
    filtro->addWidget(Label3);
    filtro->addWidget(TxtDF);
    filtro->addStretch(1);
    filtro->addWidget(Command1);
    colonna->addWidget(PicCampi);

    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Elenco dei documenti trasmessi da altri uffici"), pagina);
    colonna->addWidget(Label4);
    lswArrivo = new ui::ListView(QStringLiteral("lswArrivo"), pagina);
    lswArrivo->setCheckboxes(true);
    lswArrivo->setToolTip(QStringLiteral("Doppio Click per visualizzare il dettaglio del documento"));
    // The position here is the cell number used elsewhere: column 0 is the item's text and column
    // k is subItem(k). Columns 6 and 9 have width 0 and carry keys the user does not see; cell 9
    // identifies the delivery for the detail panel and for taking in charge. Inserting a column in
    // the middle would shift these reads.
    const std::pair<const char*, int> colonne[] = {
        {"Tipo", 800},
        {"N° Protocollo", 1500},
        {"Data Protocollo", 1600},
        {"Mittente/Destinatario", 3000},
        {"Oggetto", 4000},
        {"Data Trasmissione", 2500},
        {"seriale", 0},
        {"Dipartimento e Ufficio inviante", 3500},
        {"Tipo Trasmissione", 2800},
        {"progr", 0},
    };
    for (int i = 0; i < 10; ++i)
        lswArrivo->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(colonne[i].first),
                                       colonne[i].second);
    lswArrivo->setMinimumHeight(260);
    colonna->addWidget(lswArrivo, 1);
    pila->addWidget(pagina);
    costruisciDettaglio(zona);
    pila->addWidget(Picture1);
    radice->addWidget(zona, 1);

    auto* piede = new QGridLayout;
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Note di presa in carico"), this);
    txtNoteRicezione = new ui::TextBox(QStringLiteral("txtNoteRicezione"), this);
    cmdInCarico = new ui::CommandButton(QStringLiteral("cmdInCarico"), QStringLiteral("Prendi in Carico"), this);
    Bottoni = new ui::CommandButton(QStringLiteral("Bottoni"), QStringLiteral("Esci"), this);
    Bottoni->setMinimumWidth(90);
    piede->addWidget(Label5, 0, 0, 1, 3);
    piede->addWidget(txtNoteRicezione, 1, 0);
    piede->addWidget(cmdInCarico, 1, 1);
    piede->addWidget(Bottoni, 1, 2);
    piede->setColumnStretch(0, 1);
    radice->addLayout(piede);

    connect(Command1, &ui::CommandButton::Click, this, &FrmInCarico::Command1_Click);
    connect(Bottoni, &ui::CommandButton::Click, this, &FrmInCarico::Bottoni_Click);
    connect(cmdInCarico, &ui::CommandButton::Click, this, &FrmInCarico::cmdInCarico_Click);
    connect(lswArrivo, &ui::ListView::ColumnClick, this, &FrmInCarico::lswArrivo_ColumnClick);
    connect(lswArrivo, &ui::ListView::DblClick, this, &FrmInCarico::lswArrivo_DblClick);
    btnTB.connect(&ui::CommandButton::Click, this, &FrmInCarico::btnTB_Click);
    resize(1060, 560);
}

FrmInCarico::~FrmInCarico() = default;

void FrmInCarico::Form_Load()
{
    ChkProto->setValue(true);
    const QDateTime oggi = vb::Today();
    // The default period goes back 30 days from today: opened on 31 March, it starts on 1 March.
    TxtDI->setText(vb::dataGGMMAAAA(vb::DateAdd(QStringLiteral("d"), -30, oggi)));
    TxtDF->setText(vb::dataGGMMAAAA(oggi));
}

void FrmInCarico::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // Only the first activation loads: coming back from the viewer keeps the list.
    if (!primaAttivazione_)
        return;
    // Cleared before the load, so an activation that arrives while the load is running does not
    // start a second one. If the first load brings nothing, the search button is the way to try
    // again.
    primaAttivazione_ = false;
    p.passo([&] { RiempiLswArrivo(); });
}

void FrmInCarico::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

void FrmInCarico::Form_Unload(bool&)
{
    // The caller releases the instance after its modal display returns.
}

// The checks on the period come before the list is cleared, so a refused date leaves the old rows
// in place and puts the focus on the box to correct.
void FrmInCarico::RiempiLswArrivo()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("RiempiLswArrivo"));
    const auto inizio = dataDigitata(TxtDI->text());
    if (!inizio) {
        ui::msgBox(MsgDataErrata);
        TxtDI->setFocus();
        return;
    }
    const auto fine = dataDigitata(TxtDF->text());
    if (!fine) {
        ui::msgBox(MsgDataErrata);
        TxtDF->setFocus();
        return;
    }
    // Year, month and day in this order make text comparison agree with time order. Written day
    // first, 31/01 would sort after 05/02 and a valid period would be refused.
    const QString dal = inizio->toString(QStringLiteral("yyyyMMdd"));
    const QString al = fine->toString(QStringLiteral("yyyyMMdd"));
    if (al < dal) {
        ui::msgBox(MsgPeriodoInvertito);
        TxtDI->setFocus();
        return;
    }
    p.passo([&] { lswArrivo->listItems().clear(); });
    Variant righe;
    p.passo([&] { righe = leggiRighe(istruzioneInCarico(gOperatore, ChkProto->value(), dal, al)); });
    if (!haRighe(righe) || p.abbandonata())
        return;
    p.passo([&] {
        const QString abil = gOperatore.AbilPrivacy;
        const int primo = righe.lbound(2);
        // The row count includes both bounds: rows 0 to 4 give 5. The index i starts at 0, so the
        // array's own lower bound is added to reach the row.
        lswArrivo->listItems().addBlock(righe.ubound(2) - primo + 1, [&](ui::ListItem& it, int i) {
            const QStringList c = colonneArrivo(righe, primo + i, abil);
            it.setText(c.at(0));
            for (int k = 1; k < c.size(); ++k)
                it.setSubItem(k, c.at(k));
        });
    });
}

void FrmInCarico::Command1_Click()
{
    RiempiLswArrivo();
}

void FrmInCarico::Bottoni_Click()
{
    Unload();
}

void FrmInCarico::lswArrivo_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*lswArrivo, header);
}

// Sends the ticked lines in one request. Each return before the success message leaves the list,
// the ticks and the note as they are, so the operator can correct the choice and try again.
void FrmInCarico::cmdInCarico_Click()
{
    using namespace core;
    const int n = lswArrivo->listItems().count();
    if (n == 0)
        return;
    std::vector<LineaArrivo> linee;
    linee.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // List items are counted from 1 and this loop from 0, hence i + 1.
        const ui::ListItem* it = lswArrivo->listItems().item(i + 1);
        // Unticked lines are passed too, with their tick state; righePresaInCarico does the
        // choosing and reports the number ticked.
        linee.push_back({it->checked(), it->text(), it->subItem(1), it->subItem(9)});
    }
    QString doppione;
    int spuntate = 0;
    const auto righe = righePresaInCarico(linee, gOperatore, txtNoteRicezione->text(), &doppione, &spuntate);
    // This test must come first: without a result there is nothing to dereference below, and
    // doppione names the registration at fault.
    if (!righe) {
        ui::msgBox(QStringLiteral("Il documento di protocollo N. ") + doppione + MsgGiaSelezionato);
        return;
    }
    if (spuntate == 0) {
        ui::msgBox(MsgNessunaSpunta);
        return;
    }
    Variant richiesta = richiestaPresaInCarico(gOperatore, vb::Today().date(), *righe);

    if (!chiamaProtocollo(OP_PRENDI_IN_CARICO, richiesta, QStringLiteral("OLE - Spedizione Documenti"), MsgErroreChiamata,
                          MsgContattareSupporto))
        return;
    ui::msgBox(MsgOperazioneEffettuata);
    // The reload uses the filter as it stands now, which may differ from the one of the last
    // search, and checks the period again.
    RiempiLswArrivo();
    txtNoteRicezione->clear();
}

} // namespace velmo::workflow
