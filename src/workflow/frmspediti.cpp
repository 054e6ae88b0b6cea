/*
 * Builds a search form over a checkable list and fills that list from one of two reads, picked by
 * the option buttons when CmdVisualizza is clicked. Both loads pass through filtri, which turns
 * the boxes into a clause or stops the load with a message, and both leave their statement and
 * rows in TestoSQL and Risultato. The list cells are the working copy afterwards: the take-back
 * and the detail read the protocol number and the movement serial from them. Sub items 1 and 6
 * must therefore keep their meaning in the column table and in both row builders.
 */
#include "workflow/frmspediti.h"

#include "core/barra.h"
#include "core/decodifica.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "maintenance/frmdettaglioprotocollo.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "workflow/campi.h"
#include "workflow/chiamata.h"
#include "workflow/frmincarico.h"
#include "workflow/trasmetti_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {

namespace frmspediti_impl {

constexpr int16_t OP_RIPRENDI_IN_CARICO = 50;

// Label2 starts with the first caption and swaps between the two as the option buttons are
// clicked.
inline const QString DataSpedizione = QStringLiteral("Data Spedizione: dal");
inline const QString DataPresaInCarico = QStringLiteral("Data presa in carico: dal");

} // namespace frmspediti_impl

using namespace frmspediti_impl;

// Controls and layouts hang from the form or from Frame1, so Qt destroys them with the form and
// the destructor has nothing to free. The names matter beyond display: filtri looks up a refused
// box by name through findChild.
FrmSpediti::FrmSpediti() : ui::Form(NomeFrmSpediti)
{
    setCaption(QStringLiteral("Elenco documenti in scadenzario"));
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(8, 8, 8, 8);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Ricerca Documenti Trasmessi ad altri uffici"), this);
    auto* g = new QGridLayout(Frame1);
    OptSpeditiNonInCarico = new ui::OptionButton(
        QStringLiteral("OptSpeditiNonInCarico"), QStringLiteral("Documenti non ancora presi in carico dal destinatario"), Frame1);
    OptDocumentiTransitati = new ui::OptionButton(QStringLiteral("OptDocumentiTransitati"),
                                                  QStringLiteral("Altri documenti trasmessi precedentemente in carico"), Frame1);
    auto* viste = new QHBoxLayout;
    viste->addWidget(OptSpeditiNonInCarico);
    viste->addWidget(OptDocumentiTransitati);
    viste->addStretch(1);
    g->addLayout(viste, 0, 0, 1, 6);

    // Fixes a box's width to a sample text measured in the box's own font, plus 14 pixels. The
    // samples are one character longer than the box accepts: five zeros for the limit of 4, eight
    // for 7, eleven characters for a ten-character date.
    const auto larga = [](ui::TextBox* t, const char* campione) {
        t->setFixedWidth(t->fontMetrics().horizontalAdvance(QString::fromLatin1(campione)) + 14);
    };
    TxtAProto = new ui::TextBox(QStringLiteral("TxtAProto"), Frame1);
    TxtAProto->setMaxLength(4);
    larga(TxtAProto, "00000");
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), Frame1);
    TxtNumero->setMaxLength(7);
    larga(TxtNumero, "00000000");
    auto* numero = new QHBoxLayout;
    numero->addWidget(TxtAProto);
    numero->addWidget(TxtNumero);
    numero->addStretch(1);
    g->addWidget(new ui::Label(QStringLiteral("LblNumero"), QStringLiteral("Numero protocollo:"), Frame1), 1, 0);
    g->addLayout(numero, 1, 1);

    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Visualizza documenti di"), Frame1);
    OptE = new ui::CheckBox(QStringLiteral("OptE"), QStringLiteral("Entrata"), Frame1);
    OptU = new ui::CheckBox(QStringLiteral("OptU"), QStringLiteral("Uscita"), Frame1);
    auto* tipi = new QHBoxLayout;
    tipi->addWidget(OptE);
    tipi->addWidget(OptU);
    tipi->addStretch(1);
    g->addWidget(Label6, 1, 2);
    g->addLayout(tipi, 1, 3);

    Label2 = new ui::Label(QStringLiteral("Label2"), DataSpedizione, Frame1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("al"), Frame1);
    TxtI = new ui::TextBox(QStringLiteral("TxtI"), Frame1);
    TxtF = new ui::TextBox(QStringLiteral("TxtF"), Frame1);
    for (ui::TextBox* t : {TxtI, TxtF}) {
        t->setMaxLength(10);
        larga(t, "00/00/00000");
    }
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(TxtI);
    periodo->addWidget(Label3);
    periodo->addWidget(TxtF);
    periodo->addStretch(1);
    g->addWidget(Label2, 2, 0);
    g->addLayout(periodo, 2, 1);

    R_MitDest = new ui::TextBox(QStringLiteral("R_MitDest"), Frame1);
    g->addWidget(new ui::Label(QStringLiteral("LblMittente"), QStringLiteral("Mittente"), Frame1), 2, 2);
    g->addWidget(R_MitDest, 2, 3, 1, 3);

    cmbTipoDoc = new ui::ComboBox(QStringLiteral("cmbTipoDoc"), ui::ComboBox::DropdownList, Frame1);
    g->addWidget(new ui::Label(QStringLiteral("LblTipoDoc"), QStringLiteral("Tipo Documento"), Frame1), 3, 0);
    g->addWidget(cmbTipoDoc, 3, 1);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Oggetto"), Frame1);
    TxtOgg = new ui::TextBox(QStringLiteral("TxtOgg"), Frame1);
    TxtOgg->setMaxLength(20);
    g->addWidget(Label5, 3, 2);
    g->addWidget(TxtOgg, 3, 3);
    CmdVisualizza = new ui::CommandButton(QStringLiteral("CmdVisualizza"), QStringLiteral("Visualizza"), Frame1);
    g->addWidget(CmdVisualizza, 3, 5);
    g->setColumnStretch(3, 1);
    radice->addWidget(Frame1);

    lswUscita = new ui::ListView(QStringLiteral("lswUscita"), this);
    lswUscita->setCheckboxes(true);
    lswUscita->setToolTip(QStringLiteral("Lista protocolli spediti e non ancora presi in carico dal destinatario"));
    // Position in this table is the cell number: entry 0 is the item's text, entry k is sub item
    // k. SerialeMov has width 0, so the user doesn't see it, but Command1_Click reads it as sub
    // item 6. Moving a column means changing the row builders and those reads too.
    const std::pair<const char*, int> colonne[] = {
        {"Tipo", 600},    {"N° Protocollo", 1500},     {"Data Protocollo", 1500}, {"Oggetto", 4200},
        {"Data Trasmissione", 2200}, {"Destinatario", 3600}, {"SerialeMov", 0},
    };
    // The bound is written out, so a new column needs it raised along with the table.
    for (int i = 0; i < 7; ++i)
        lswUscita->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(colonne[i].first),
                                       colonne[i].second);
    lswUscita->setMinimumHeight(260);
    radice->addWidget(lswUscita, 1);

    auto* piede = new QHBoxLayout;
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Riprendi in carico"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    piede->addStretch(1);
    piede->addWidget(Command1);
    piede->addWidget(CmdEsci);
    radice->addLayout(piede);

    connect(CmdVisualizza, &ui::CommandButton::Click, this, &FrmSpediti::CmdVisualizza_Click);
    connect(OptSpeditiNonInCarico, &ui::OptionButton::Click, this, &FrmSpediti::OptSpeditiNonInCarico_Click);
    connect(OptDocumentiTransitati, &ui::OptionButton::Click, this, &FrmSpediti::OptDocumentiTransitati_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmSpediti::Command1_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmSpediti::CmdEsci_Click);
    connect(lswUscita, &ui::ListView::DblClick, this, &FrmSpediti::lswUscita_DblClick);
    connect(lswUscita, &ui::ListView::ColumnClick, this, &FrmSpediti::lswUscita_ColumnClick);
    resize(1060, 600);
}

FrmSpediti::~FrmSpediti() = default;

// Sets the starting filters and leaves the reading to the first Form_Activate, which finds the
// boxes already filled.
void FrmSpediti::Form_Load()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    Transitati = false;
    OptSpeditiNonInCarico->setValue(true);
    p.passo([&] {
        // The period covers today and the seven days before it: opened on 15 March, it runs from 8
        // March to 15 March.
        const QDateTime oggi = vb::Today();
        TxtI->setText(vb::dataGGMMAAAA(vb::DateAdd(QStringLiteral("d"), -7, oggi)));
        TxtF->setText(vb::dataGGMMAAAA(oggi));
    });
    p.passo([&] {
        OptE->setValue(ui::CheckBox::Checked);
        OptU->setValue(ui::CheckBox::Checked);
    });
    p.passo([&] {
        caricaTipiDocumento(cmbTipoDoc);
    });
}

void FrmSpediti::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // Only the first activation loads: coming back from the detail keeps the list.
    if (caricato_)
        return;
    // Set before the load, so a load that fails or is refused is not repeated at the next
    // activation; the user starts it again with CmdVisualizza.
    caricato_ = true;
    p.passo([&] { Carica_Trasmessi(); });
}

void FrmSpediti::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

void FrmSpediti::Form_Unload(bool&)
{
    // The desk releases the instance after its modal display returns.
}

void FrmSpediti::CmdEsci_Click()
{
    Unload();
}

// Changes the caption alone. The rows and Transitati stay as they were until CmdVisualizza is
// clicked, so the option button by itself doesn't tell which view was last requested.
void FrmSpediti::OptSpeditiNonInCarico_Click()
{
    Label2->setCaption(DataSpedizione);
}

void FrmSpediti::OptDocumentiTransitati_Click()
{
    Label2->setCaption(DataPresaInCarico);
}

void FrmSpediti::CmdVisualizza_Click()
{
    if (OptSpeditiNonInCarico->value()) {
        Transitati = false;
        Carica_Trasmessi();
    } else if (OptDocumentiTransitati->value()) {
        Transitati = true;
        Carica_Transitati();
    }
    // The take-back belongs to the out-tray view, so its button is disabled while Transitati is
    // true.
    Command1->setEnabled(!Transitati);
}

// Copies the boxes into a FiltriSpediti and has clausolaFiltri judge them. Both output pointers
// must be valid; they are written on success and left untouched on a refusal.
bool FrmSpediti::filtri(bool transitati, QString* testo, bool* conCorrispondente)
{
    FiltriSpediti f;
    f.anno = TxtAProto->text();
    f.sequenza = TxtNumero->text();
    f.entrata = OptE->value() == ui::CheckBox::Checked;
    f.uscita = OptU->value() == ui::CheckBox::Checked;
    f.dal = TxtI->text();
    f.al = TxtF->text();
    f.oggetto = TxtOgg->text();
    f.tipoDocumento = cmbTipoDoc->text();
    f.corrispondente = R_MitDest->text();
    // The call may fill in f.dal and f.al, so f can't be const. The dates are copied back to the
    // boxes before the refusal is looked at, and so appear even when another filter is refused.
    const ClausolaFiltri c = clausolaFiltri(f, transitati, vb::Now());
    // An empty date box shows the day it stood for.
    if (TxtI->text() != f.dal)
        TxtI->setText(f.dal);
    if (TxtF->text() != f.al)
        TxtF->setText(f.al);
    if (c.rifiuto) {
        ui::msgBox(c.rifiuto->messaggio);
        // Focus moves after the message has been closed, and is skipped if no child carries the
        // refused field's name.
        if (auto* campo = findChild<QWidget*>(c.rifiuto->campo))
            campo->setFocus();
        return false;
    }
    *testo = c.testo;
    *conCorrispondente = c.conCorrispondente;
    return true;
}

void FrmSpediti::Carica_Trasmessi()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_Trasmessi"));
    QString clausola;
    // Needed to call filtri; istruzioneTrasmessi doesn't take it, unlike the statement of the
    // other view.
    bool conCorrispondente = false;
    if (!filtri(false, &clausola, &conCorrispondente))
        return;
    p.passo([&] {
        TestoSQL = istruzioneTrasmessi(gOperatore, clausola);
        Risultato = leggiRighe(TestoSQL);
    });
    // Leaves before the clearing below, so an abandoned read keeps the previous rows on screen, as
    // a refused filter does.
    if (p.abbandonata())
        return;
    p.passo([&] { lswUscita->listItems().clear(); });
    p.passo([&] {
        if (!haRighe(Risultato))
            return;
        const int primo = Risultato.lbound(2);
        // Dimension 2 of Risultato counts the rows, and its lower bound is asked for instead of
        // assumed. With bounds 0 to 4 the block has 4 - 0 + 1 = 5 items, and item i = 4 takes row
        // 4.
        lswUscita->listItems().addBlock(Risultato.ubound(2) - primo + 1, [&](ui::ListItem& it, int i) {
            const QStringList c = colonneTrasmessi(Risultato, primo + i);
            it.setText(c.at(0));
            // Starts from 1 because cell 0 has become the item's text.
            for (int k = 1; k < c.size(); ++k)
                it.setSubItem(k, c.at(k));
        });
    });
}

// Here the list is emptied first, so a refused filter leaves it blank, whereas Carica_Trasmessi
// clears after its read.
void FrmSpediti::Carica_Transitati()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_Transitati"));
    p.passo([&] { lswUscita->listItems().clear(); });
    QString clausola;
    bool conCorrispondente = false;
    if (!filtri(true, &clausola, &conCorrispondente))
        return;
    p.passo([&] {
        TestoSQL = istruzioneTransitati(gOperatore, clausola, conCorrispondente);
        Risultato = leggiRighe(TestoSQL);
    });
    p.passo([&] {
        if (!haRighe(Risultato))
            return;
        const int primo = Risultato.lbound(2);
        lswUscita->listItems().addBlock(Risultato.ubound(2) - primo + 1, [&](ui::ListItem& it, int i) {
            const QStringList c = colonneTransitati(Risultato, primo + i);
            it.setText(c.at(0));
            for (int k = 1; k < c.size(); ++k)
                it.setSubItem(k, c.at(k));
        });
    });
}

// Hands the list's rows, ticked or not, to righeRipresa, which reports through riempite how many
// it filled, then sends the result in a single call.
void FrmSpediti::Command1_Click()
{
    using namespace core;
    const int n = lswUscita->listItems().count();
    if (n == 0)
        return;
    std::vector<LineaSpedita> linee;
    linee.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const ui::ListItem* it = lswUscita->listItems().item(i);
        // The order of the values must match the fields of LineaSpedita: tick, type, protocol
        // number, movement serial.
        linee.push_back({it->checked(), it->text(), it->subItem(1), it->subItem(6)});
    }
    int riempite = 0;
    const Variant righe = righeRipresa(linee, gOperatore, &riempite);
    if (riempite == 0) {
        ui::msgBox(MsgNessunaSpunta);
        return;
    }
    Variant richiesta = richiestaRipresa(gOperatore, vb::Today().date(), righe);
    // The error texts are passed into the call, so a failure just returns here, with the list and
    // its ticks unchanged.
    if (!chiamaProtocollo(OP_RIPRENDI_IN_CARICO, richiesta, QStringLiteral("OLE - Spedizione Documenti"),
                          MsgRipresaErroreChiamata, MsgRipresaFallita))
        return;
    ui::msgBox(MsgOperazioneEffettuata);
    // Reads again with what the filter boxes hold now, which may differ from the search that
    // produced the ticked rows.
    Carica_Trasmessi();
}

void FrmSpediti::lswUscita_DblClick()
{
    const ui::ListItem* it = lswUscita->selectedItem();
    // A double click with no selected row, or on a row whose number is blank, does nothing.
    if (!it || vb::Trim(it->subItem(1)).isEmpty())
        return;
    maintenance::MostraDettaglioProtocollo(vb::Trim(it->subItem(1)));
}

// Sorting is given the list and not Risultato, so afterwards a row's position is no index into
// Risultato. That is why the other handlers read the item's own cells.
void FrmSpediti::lswUscita_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*lswUscita, header);
}

} // namespace velmo::workflow
