/*
 * Runs a desk window with three tabs: the documents in charge, the detail of one document with its
 * movements, and the practices near or past their deadline. Selecting a line of the first list
 * loads the detail and the movements, and the button row then opens dialogs filled from those
 * fields. TxtEU and txtProt are the key the actions work from, so they must be filled before an
 * action and emptied with the detail. Dialogs that can change the document are followed by a
 * reload. The deadline search keeps its raw rows beside its list, because the print needs both.
 */
#include "workflow/campi.h"
#include "workflow/frmgestiter.h"

#include "core/barra.h"
#include "core/decodifica.h"
#include "core/gestionedb.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/stampafile.h"
#include "core/updatetabella.h"
#include "core/records.h"
#include "core/stampareport.h"
#include "platform/system/system.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "workflow/gestiter_regole.h"
#include "workflow/iter.h"
#include "registration/segnatura_notifica.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {



// Builds the tabs in the order 0, 1, 2, the numbers other methods pass to setTab, and connects the
// signals once the controls exist. Controls are created with a Qt parent, which deletes them.
FrmGestIter::FrmGestIter() : ui::Form(NomeFrmGestIter)
{
    setCaption(QStringLiteral("Gestione Iter del Documento"));
    auto* radice = new QVBoxLayout(this);
    SSTab1 = new ui::TabbedFrame(QStringLiteral("SSTab1"), this);
    radice->addWidget(SSTab1);

    // Tab 0: the registrations in charge.
    QWidget* carico = SSTab1->addTab(QStringLiteral("Documenti in Carico"));
    auto* c0 = new QVBoxLayout(carico);
    auto* bottoni = new QHBoxLayout;
    CmdInCarico = new ui::CommandButton(QStringLiteral("CmdInCarico"), QStringLiteral("Documenti in Arrivo"), carico);
    CmdSpediti = new ui::CommandButton(QStringLiteral("CmdSpediti"), QStringLiteral("Documenti spediti"), carico);
    CmdArchiviati = new ui::CommandButton(QStringLiteral("CmdArchiviati"), QStringLiteral("Documenti Archiviati"), carico);
    for (auto* b : {CmdInCarico, CmdSpediti, CmdArchiviati})
        bottoni->addWidget(b);
    bottoni->addStretch(1);
    c0->addLayout(bottoni);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Ricerca Documenti"), carico);
    auto* g1 = new QGridLayout(Frame1);
    TxtI = new ui::TextBox(QStringLiteral("TxtI"), Frame1);
    TxtF = new ui::TextBox(QStringLiteral("TxtF"), Frame1);
    TxtOgg = new ui::TextBox(QStringLiteral("TxtOgg"), Frame1);
    cmbTipoDoc = new ui::ComboBox(QStringLiteral("cmbTipoDoc"), ui::ComboBox::DropdownList, Frame1);
    R_MitDest = new ui::TextBox(QStringLiteral("R_MitDest"), Frame1);
    OptE = new ui::CheckBox(QStringLiteral("OptE"), QStringLiteral("Entrata"), Frame1);
    OptU = new ui::CheckBox(QStringLiteral("OptU"), QStringLiteral("Uscita"), Frame1);
    TxtAProto = new ui::TextBox(QStringLiteral("TxtAProto"), Frame1);
    // The limits of 4 and 7 characters match the parts of a registration number: btnTB_Click takes
    // the year from its first four characters and the number from the next seven.
    TxtAProto->setMaxLength(4);
    TxtNumero = new ui::TextBox(QStringLiteral("TxtNumero"), Frame1);
    TxtNumero->setMaxLength(7);
    CmdVisualizza = new ui::CommandButton(QStringLiteral("CmdVisualizza"), QStringLiteral("Visualizza"), Frame1);
    const auto et = [&](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), Frame1);
    };
    g1->addWidget(et("LblPeriodo", "Presi in carico dal"), 0, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(TxtI);
    periodo->addWidget(et("LblAl", "al"));
    periodo->addWidget(TxtF);
    g1->addLayout(periodo, 0, 1);
    g1->addWidget(et("LblVis", "Visualizza documenti di"), 0, 2);
    auto* tipi = new QHBoxLayout;
    tipi->addWidget(OptE);
    tipi->addWidget(OptU);
    g1->addLayout(tipi, 0, 3);
    g1->addWidget(et("LblOgg", "Oggetto"), 1, 0);
    g1->addWidget(TxtOgg, 1, 1);
    g1->addWidget(et("LblTipoDoc", "Tipo Documento"), 1, 2);
    g1->addWidget(cmbTipoDoc, 1, 3);
    g1->addWidget(et("LblMitt", "Mittente"), 2, 0);
    g1->addWidget(R_MitDest, 2, 1);
    g1->addWidget(et("LblNumero", "Numero protocollo:"), 2, 2);
    auto* numero = new QHBoxLayout;
    numero->addWidget(TxtAProto);
    numero->addWidget(TxtNumero);
    numero->addStretch(1);
    numero->addWidget(CmdVisualizza);
    g1->addLayout(numero, 2, 3);
    c0->addWidget(Frame1);
    lswinCarico = new ui::ListView(QStringLiteral("lswinCarico"), carico);
    lswinCarico->setToolTip(QStringLiteral("Lista Protocolli in carico all'ufficio dell'operatore corrente"));
    // The headings follow the field order of the search in RiempiLswInCarico, where field 0
    // becomes the line's text and fields 1 to 5 its sub-items. A change here needs the same change
    // in the statement.
    const std::pair<const char*, int> colonne[] = {{"Tipo", 600},       {"Protocollo", 1500}, {"Data Protocollo", 1500},
                                                   {"Intestatario", 3500}, {"Oggetto", 5000},  {"Data scadenza", 1400}};
    for (int i = 0; i < 6; ++i)
        lswinCarico->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(colonne[i].first),
                                         colonne[i].second);
    lswinCarico->setMinimumHeight(240);
    c0->addWidget(lswinCarico, 1);

    // Tab 1: the detail and the iter.
    QWidget* dettaglio = SSTab1->addTab(QStringLiteral("Dettaglio del documento"));
    auto* c1 = new QVBoxLayout(dettaglio);
    Frame2 = new ui::Frame(QStringLiteral("Frame2"), {}, dettaglio);
    auto* g2 = new QGridLayout(Frame2);
    TxtEU = casellaSola(QStringLiteral("TxtEU"), Frame2);
    TxtEU->setFixedWidth(30);
    txtProt = casellaSola(QStringLiteral("txtProt"), Frame2);
    DataProt = new ui::TEditBox(QStringLiteral("DataProt"), Frame2);
    DataProt->setLocked(true);
    StatoProto = casellaSola(QStringLiteral("StatoProto"), Frame2);
    DescTipoDoc = casellaSola(QStringLiteral("DescTipoDoc"), Frame2);
    CodMitDest = casellaSola(QStringLiteral("CodMitDest"), Frame2);
    CodMitDest->setFixedWidth(70);
    DescMitDest = casellaSola(QStringLiteral("DescMitDest"), Frame2);
    Oggetto = new ui::TextArea(QStringLiteral("Oggetto"), Frame2);
    Oggetto->setLocked(true);
    Oggetto->setFixedHeight(44);
    TxtEme = casellaSola(QStringLiteral("TxtEme"), Frame2);
    TxtDEme = new ui::TEditBox(QStringLiteral("TxtDEme"), Frame2);
    TxtDEme->setLocked(true);
    txtScadenza = new ui::TEditBox(QStringLiteral("txtScadenza"), Frame2);
    txtScadenza->setLocked(true);
    Label7 = new ui::Label(QStringLiteral("Label7"), {}, Frame2);
    // Held under index 6 of the label array because lswinCarico_ItemClick changes its caption
    // between sender and recipient.
    Label.add(6, new ui::Label({}, QStringLiteral("Mittente"), Frame2));
    const auto et2 = [&](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), Frame2);
    };
    auto* r0 = new QHBoxLayout;
    r0->addWidget(TxtEU);
    r0->addWidget(txtProt);
    r0->addWidget(et2("LblDel", "Del"));
    r0->addWidget(DataProt);
    r0->addWidget(StatoProto);
    r0->addStretch(1);
    g2->addWidget(et2("LblProt", "Protocollo N.ro"), 0, 0);
    g2->addLayout(r0, 0, 1, 1, 3);
    g2->addWidget(et2("LblTipo", "Tipo Documento"), 1, 0);
    g2->addWidget(DescTipoDoc, 1, 1, 1, 3);
    g2->addWidget(Label(6), 2, 0);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(CodMitDest);
    r2->addWidget(DescMitDest, 1);
    g2->addLayout(r2, 2, 1, 1, 3);
    g2->addWidget(et2("LblOggetto", "Oggetto"), 3, 0, Qt::AlignTop);
    g2->addWidget(Oggetto, 3, 1, 1, 3);
    g2->addWidget(et2("LblEme", "Numero in emergenza"), 4, 0);
    auto* r4 = new QHBoxLayout;
    r4->addWidget(TxtEme);
    r4->addWidget(et2("LblDEme", "Del"));
    r4->addWidget(TxtDEme);
    r4->addSpacing(20);
    r4->addWidget(et2("LblScad", "Data scadenza"));
    r4->addWidget(txtScadenza);
    r4->addSpacing(20);
    r4->addWidget(et2("LblTipoAss", "Tipo Assegnazione"));
    r4->addWidget(Label7, 1);
    g2->addLayout(r4, 4, 1, 1, 3);
    auto* r5 = new QHBoxLayout;
    CmdAltri = new ui::CommandButton(QStringLiteral("CmdAltri"), QStringLiteral("Altri Destinatari"), Frame2);
    CmdAllegati = new ui::CommandButton(QStringLiteral("CmdAllegati"), QStringLiteral("Visualizza allegati"), Frame2);
    CmdSTeti = new ui::CommandButton(QStringLiteral("CmdSTeti"), QStringLiteral("Stampa Etichetta"), Frame2);
    CmdStorico = new ui::CommandButton(QStringLiteral("CmdStorico"), QStringLiteral("Storico Scadenze"), Frame2);
    for (auto* b : {CmdAltri, CmdAllegati, CmdSTeti, CmdStorico})
        r5->addWidget(b);
    r5->addStretch(1);
    g2->addLayout(r5, 5, 0, 1, 4);
    c1->addWidget(Frame2);
    c1->addWidget(new ui::Label(QStringLiteral("LblIter"), QStringLiteral("Iter del Documento"), dettaglio));
    lswIter = new ui::ListView(QStringLiteral("lswIter"), dettaglio);
    lswIter->setToolTip(QStringLiteral("Iter del Protocollo selezionato"));
    // The same six columns serve the movements and the recipient lines that Riempi_destinatari
    // puts under them. The fourth heading is renamed for one site when a document is loaded.
    const std::pair<const char*, int> ci[] = {{"Data e ora", 2000}, {"Tipo movimento", 2200}, {"Dipartimento ", 2600},
                                              {"Ufficio", 2600},    {"Operatore", 1200},      {"Note", 3500}};
    for (int i = 0; i < 6; ++i)
        lswIter->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(ci[i].first), ci[i].second);
    c1->addWidget(lswIter, 1);
    auto* barra = new QHBoxLayout;
    const std::pair<const char*, const char*> tb[] = {
        {"Doc. Collegati", "Protocolli collegati "}, {"Immagine documento", ""}, {"Trasmetti", ""},
        {"Classificazione", "Classificazione dei documenti protocollati"}, {"Evadi   Pratica", ""}, {"Invia E-Mail", ""},
        {"Acquisisci", "Acquisisci immagine via scanner"}, {"Imposta scadenza", ""}};
    // The position in the table becomes the button's index, which btnTB_Click switches on and the
    // enabling code refers to: 2 transmits, 4 closes the practice, 7 sets the deadline. Reordering
    // the captions would attach them to other actions.
    for (int i = 0; i < 8; ++i) {
        auto* b = btnTB.add(i, new ui::CommandButton({}, QString::fromUtf8(tb[i].first), dettaglio));
        b->setToolTip(QString::fromUtf8(tb[i].second));
        barra->addWidget(b);
    }
    c1->addLayout(barra);
    // This panel is a child of the page but is not added to its layout, so lswIter_ItemClick can
    // place it freely over the list. It stays hidden until a movement is clicked.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), dettaglio);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    auto* pn = new QVBoxLayout(Picture1);
    pn->addWidget(new ui::Label(QStringLiteral("LblNote"), QStringLiteral("Note relative al movimento selezionato"), Picture1));
    TxtNote = new ui::TextArea(QStringLiteral("TxtNote"), Picture1);
    TxtNote->setLocked(true);
    pn->addWidget(TxtNote);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Esci"), Picture1);
    pn->addWidget(Command1, 0, Qt::AlignRight);
    Picture1->resize(420, 160);
    Picture1->setVisible(false);

    // Tab 2: the due and overdue practices.
    QWidget* scadenza = SSTab1->addTab(QStringLiteral("Documenti in scadenza"));
    auto* c2 = new QVBoxLayout(scadenza);
    auto* r2s = new QHBoxLayout;
    Frame3 = new ui::Frame(QStringLiteral("Frame3"), {}, scadenza);
    auto* g3 = new QGridLayout(Frame3);
    OptinScad = new ui::OptionButton(QStringLiteral("OptinScad"), QStringLiteral("In scadenza nei prossimi "), Frame3);
    cmbGG = new ui::ComboBox(QStringLiteral("cmbGG"), ui::ComboBox::DropdownList, Frame3);
    // Form_Load selects index 1 of these, so the window starts with a search over 2 days.
    for (const char* g : {"1", "2", "3", "4", "5", "10", "15", "30"})
        cmbGG->addItem(QString::fromLatin1(g));
    OptScadute = new ui::OptionButton(QStringLiteral("OptScadute"), QStringLiteral("Non ancora evasi alla scadenza"), Frame3);
    g3->addWidget(OptinScad, 0, 0);
    g3->addWidget(cmbGG, 0, 1);
    g3->addWidget(new ui::Label(QStringLiteral("LblGiorni"), QStringLiteral("giorni"), Frame3), 0, 2);
    g3->addWidget(OptScadute, 1, 0, 1, 3);
    r2s->addWidget(Frame3);
    CmdRicerca = new ui::CommandButton(QStringLiteral("CmdRicerca"), QStringLiteral("Esegui ricerca"), scadenza);
    CmdStampa = new ui::CommandButton(QStringLiteral("CmdStampa"), QStringLiteral("Stampa Elenco"), scadenza);
    r2s->addWidget(CmdRicerca, 0, Qt::AlignBottom);
    r2s->addWidget(CmdStampa, 0, Qt::AlignBottom);
    r2s->addStretch(1);
    c2->addLayout(r2s);
    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), scadenza);
    // Positions matter here. CmdStampa_Click reads sub-items 2 to 5 (number, date, subject,
    // correspondent), and CmdRicerca_Click widens column 9, the delay, counting from 1.
    const std::pair<const char*, int> cs[] = {
        {"Data Scadenza", 2294}, {"Tipo", 972},           {"Protocollo", 2205}, {"Data Protocollo", 2559},
        {"Oggetto", 6174},       {"Mittente/Destinatario", 4410}, {"Ufficio Competente", 4940},
        {"Data Assegnazione", 2469}, {"Ritardo", 0},       {"Seriale", 1},       {"Ufficio", 0}};
    for (int i = 0; i < 11; ++i)
        LwProtocolli->columnHeaders().add(QStringLiteral("S") + QString::number(i), QString::fromUtf8(cs[i].first),
                                          cs[i].second);
    c2->addWidget(LwProtocolli, 1);
    Label4 = new ui::Label(QStringLiteral("Label4"), {}, scadenza);
    c2->addWidget(Label4);

    connect(CmdVisualizza, &ui::CommandButton::Click, this, &FrmGestIter::CmdVisualizza_Click);
    // The clicked item is dropped and the handler asks the list for its selection instead, which
    // lets other methods call it without an item to reload the current document.
    connect(lswinCarico, &ui::ListView::ItemClick, this, [this](ui::ListItem*) { lswinCarico_ItemClick(); });
    connect(lswinCarico, &ui::ListView::ColumnClick, this, &FrmGestIter::lswinCarico_ColumnClick);
    connect(lswIter, &ui::ListView::ItemClick, this, [this](ui::ListItem*) { lswIter_ItemClick(); });
    connect(Command1, &ui::CommandButton::Click, this, &FrmGestIter::Command1_Click);
    connect(CmdAltri, &ui::CommandButton::Click, this, &FrmGestIter::CmdAltri_Click);
    connect(CmdAllegati, &ui::CommandButton::Click, this, &FrmGestIter::CmdAllegati_Click);
    connect(CmdStorico, &ui::CommandButton::Click, this, &FrmGestIter::CmdStorico_Click);
    connect(CmdInCarico, &ui::CommandButton::Click, this, &FrmGestIter::CmdInCarico_Click);
    connect(CmdSpediti, &ui::CommandButton::Click, this, &FrmGestIter::CmdSpediti_Click);
    connect(CmdArchiviati, &ui::CommandButton::Click, this, &FrmGestIter::CmdArchiviati_Click);
    connect(R_MitDest, &ui::TextBox::KeyPress, this, &FrmGestIter::R_MitDest_KeyPress);
    // One handler serves the whole button array and receives the index of the button pressed.
    btnTB.connect(&ui::CommandButton::Click, this, &FrmGestIter::btnTB_Click);
    connect(CmdSTeti, &ui::CommandButton::Click, this, &FrmGestIter::CmdSTeti_Click);
    connect(CmdRicerca, &ui::CommandButton::Click, this, &FrmGestIter::CmdRicerca_Click);
    connect(CmdStampa, &ui::CommandButton::Click, this, &FrmGestIter::CmdStampa_Click);
    resize(1000, 640);
}

FrmGestIter::~FrmGestIter() = default;

// Sets the starting filters and runs the deadline search. The list of documents in charge is
// filled later, at the first activation.
void FrmGestIter::Form_Load()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { gBarra.TastiAttivi = QStringLiteral("ESCI"); });
    p.passo([&] {
        // Both directions start ticked, so incoming and outgoing documents are requested.
        OptE->setValue(1);
        OptU->setValue(1);
    });
    p.passo([&] {
        // The period starts seven days back and ends today. RiempiLswInCarico later replaces both
        // texts with the limits returned along with its statement.
        TxtI->setText(vb::CStr(Variant(vb::DateAdd(QStringLiteral("d"), -7, vb::Now()))));
        TxtF->setText(vb::dataGGMMAAAA(vb::Today()));
    });
    p.passo([&] {
        caricaTipiDocumento(cmbTipoDoc);
    });
    p.passo([&] {
        // The option and the number of days have to be set before the search below, which would
        // otherwise stop with a message.
        OptinScad->setValue(true);
        cmbGG->setListIndex(1);
    });
    p.passo([&] { CmdRicerca_Click(); });
}

// Sets the toolbar keys at each activation; the status text, the button states and the first
// search belong to the first one only.
void FrmGestIter::Form_Activate()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { setToolbarKeys(gBarra.TastiAttivi.isEmpty() ? QStringLiteral("ESCI") : QStringLiteral("ESCI")); });
    if (!primaAttivazione_)
        return;
    // Cleared before the steps run, so that an activation arriving meanwhile, for example after a
    // message box of the search, does not start them again.
    primaAttivazione_ = false;
    p.passo([&] { ScriviStato(QStringLiteral("Gestione Iter Documenti")); });
    // An empty list of indices switches the whole button row off, as no document is selected yet.
    p.passo([&] { Abilita_Pulsanti(QString()); });
    p.passo([&] { SSTab1->setTab(0); });
    p.passo([&] { Frame2->setEnabled(false); });
    p.passo([&] { RiempiLswInCarico(); });
}

void FrmGestIter::Form_Deactivate()
{
    core::ScriviStato(QString());
}

void FrmGestIter::Form_Unload(bool&) {}

// Receives the key of a toolbar button. The comparison ignores case, and keys other than ESCI do
// nothing.
void FrmGestIter::ELABORATBAR(const QString& key)
{
    if (key.toUpper() == u"ESCI")
        Unload();
}

// Enables exactly the buttons named in a list separated by semicolons: "2;3;7" leaves those three
// on and the others off. Empty pieces are dropped, and an index without a button is passed over.
void FrmGestIter::Abilita_Pulsanti(const QString& indici)
{
    btnTB.forEach([](int, ui::CommandButton* b) { b->setEnabled(false); });
    for (const QString& i : indici.split(u';', Qt::SkipEmptyParts)) {
        const int n = static_cast<int>(vb::Val(i));
        if (btnTB.contains(n))
            btnTB(n)->setEnabled(true);
    }
}

// Returns to the first tab and empties the detail and the movements. The buttons of the row keep
// their state, so it is the emptied TxtEU and txtProt that make the checks in btnTB_Click turn an
// action away.
void FrmGestIter::SvuotaDettaglio()
{
    SSTab1->setTab(0);
    for (ui::TextBox* t : {TxtEU, txtProt, StatoProto, DescTipoDoc, CodMitDest, DescMitDest, TxtEme})
        t->clear();
    DataProt->clear();
    TxtDEme->clear();
    Oggetto->clear();
    Label7->setCaption(QString());
    Frame2->setEnabled(false);
    lswIter->listItems().clear();
}

// Builds the search from the filter fields and the operator, and fills the list of documents in
// charge. It leaves the detail tab alone; callers that want it emptied call SvuotaDettaglio
// themselves.
void FrmGestIter::RiempiLswInCarico()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("RiempiLswInCarico"));
    const IstruzioneScrivania r = istruzioneInCaricoScrivania(gOperatore, filtroScrivania(*this), vb::Now());
    // A message instead of a statement means the filter was refused. The previous list then stays
    // on screen, together with the filter as typed.
    if (!r.messaggio.isEmpty()) {
        mostraRifiuto(*this, r);
        return;
    }
    TxtI->setText(r.dalMostrato);
    TxtF->setText(r.alMostrato);
    TestoSQL = r.istruzione;
    // Emptied before the read, so a search without results shows an empty list and not the earlier
    // rows.
    p.passo([&] { lswinCarico->listItems().clear(); });
    p.passo([&] { Risultato = leggiRighe(TestoSQL); });
    if (!haRighe(Risultato) || p.abbandonata())
        return;
    p.passo([&] {
        const int c0 = Risultato.lbound(1);
        // One line per row of the result; the six fields go into the six columns in their order.
        for (int r = Risultato.lbound(2); r <= Risultato.ubound(2); ++r) {
            ui::ListItem* it = lswinCarico->listItems().add({}, testoCampo(Risultato(c0, r)));
            for (int i = 1; i <= 5; ++i)
                it->setSubItem(i, testoCampo(Risultato(c0 + i, r)));
        }
    });
}

// The detail is emptied first, so a document from the earlier list does not stay open beside the
// new one, even when the filter is refused.
void FrmGestIter::CmdVisualizza_Click()
{
    SvuotaDettaglio();
    RiempiLswInCarico();
}

void FrmGestIter::lswinCarico_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*lswinCarico, header);
}

// Turns typed letters into capitals by changing the key code passed by reference: "a" (97) arrives
// in the box as "A" (65). Digits, control keys and accented letters pass unchanged.
void FrmGestIter::R_MitDest_KeyPress(int& keyAscii)
{
    const QChar c(keyAscii);
    if (QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYWZ").contains(c.toUpper()))
        keyAscii = c.toUpper().unicode();
}

// Loads the selected document: first its detail, then its movements, and last the state of the
// buttons, which depends on the type of the last movement. The methods that change or show
// deadlines call it again to refresh the open document.
void FrmGestIter::lswinCarico_ItemClick()
{
    using namespace core;
    if (lswinCarico->listItems().count() == 0)
        return;
    const ui::ListItem* scelto = lswinCarico->selectedItem();
    if (!scelto)
        return;
    const QString tipo = scelto->text();
    const QString numero = scelto->subItem(1);
    Procedura p(objectName(), QStringLiteral("lswinCarico_ItemClick"));
    Variant d;
    p.passo([&] { d = leggiRiga(istruzioneDettaglioScrivania(gOperatore.Ente, tipo, numero)); });
    // Without a row, or with the procedure abandoned, the method ends before touching the fields
    // or changing tab.
    if (!d.isArray() || p.abbandonata())
        return;
    const int lb = d.lbound();
    // Reads field i counted from the array's lower bound. A field past the end gives an empty
    // text, so a shorter row does not fail here.
    const auto c = [&](int i) { return lb + i <= d.ubound() ? testoCampo(d(lb + i)) : QString(); };
    p.passo([&] {
        TxtEU->setText(c(0));
        // "E" marks an incoming document, whose correspondent is the sender. For the others the
        // label says recipient, and the button for further recipients appears.
        const bool entrata = c(0) == u"E";
        Label(6)->setCaption(entrata ? QStringLiteral("Mittente") : QStringLiteral("Destinatario"));
        CmdAltri->setVisible(!entrata);
        txtProt->setText(c(1));
        DataProt->setText(dataBreve(d(lb + 2)));
        // A state other than "A" is shown as cancelled, including an empty one.
        StatoProto->setText(c(3) == u"A" ? QStringLiteral("A T T I V O") : QStringLiteral("C A N C E L L A T O"));
        DescTipoDoc->setText(c(4));
        CodMitDest->setText(c(5));
        DescMitDest->setText(c(6));
        Oggetto->setText(c(7));
        // One field carries both the emergency number and its date: characters 1 to 7 are the
        // number, 8 separates them and 9 to 18 are the date. "0000012 01/02/2024" gives "0000012"
        // and "01/02/2024". A blank field empties both boxes.
        const QString eme = c(11);
        TxtEme->setText(vb::Trim(eme).isEmpty() ? QString() : vb::Mid(eme, 1, 7));
        TxtDEme->setText(vb::Trim(eme).isEmpty() ? QString() : vb::Mid(eme, 9, 10));
    });
    p.passo([&] {
        Frame2->setEnabled(true);
        // The document's image and the e-mail are available whatever the state of the practice, so
        // these two do not wait for the movements below.
        btnTB(1)->setEnabled(true);
        btnTB(5)->setEnabled(true);
        SSTab1->setTab(1);
    });
    // Linked documents can be opened only when the query finds a link for this registration.
    p.passo([&] { btnTB(0)->setEnabled(leggiRiga(istruzioneCollegata(gOperatore.Ente, tipo, numero)).isArray()); });
    Variant movimenti;
    p.passo([&] {
        // Headings count from 1, so item 4 is the office column. Site 391 calls its offices
        // operating units, and only this heading changes.
        if (gParametri.CodiceASL == u"391")
            lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
        lswIter->listItems().clear();
        // The movements are read with the key just written to TxtEU and txtProt, so the detail has
        // to be filled before this step.
        movimenti = leggiRighe(istruzioneIterScrivania(gOperatore.Ente, TxtEU->text(), txtProt->text()));
    });
    if (haRighe(movimenti)) {
        p.passo([&] {
            // Each row overwrites these two values, so after the loop they describe the last row
            // read. The query therefore has to return the movements with the most recent at the
            // end.
            SerialeUltimoMovimento.clear();
            TipoUltimoMovimento = 0;
            const int f = movimenti.lbound(1);
            for (int r = movimenti.lbound(2); r <= movimenti.ubound(2); ++r) {
                const QString chiave = testoCampo(movimenti(f, r));
                // The movement's key, field 0, also yields the date and time shown. Fields 1 to 5
                // fill the remaining columns, 6 is the type and 7 the deadline.
                ui::ListItem* it = lswIter->listItems().add({}, dataMovimento(chiave));
                for (int i = 1; i <= 5; ++i)
                    it->setSubItem(i, testoCampo(movimenti(f + i, r)));
                const int tipoMov = static_cast<int>(vb::Val(testoCampo(movimenti(f + 6, r))));
                SerialeUltimoMovimento = chiave;
                TipoUltimoMovimento = tipoMov;
                // Called inside the loop so that the recipients appear directly below their own
                // movement and before the next one.
                if (conDestinatari(tipoMov))
                    Riempi_destinatari(TxtEU->text(), txtProt->text(), chiave, tipoMov);
                // Only assignments carry a deadline to show. With several of them the later row
                // replaces the earlier, so the last one's deadline remains.
                if (tipoMov == movimento::Assegnazione)
                    txtScadenza->setText(dataBreve(movimenti(f + 7, r)));
            }
        });
    }
    p.passo([&] {
        // Once the last movement has closed the practice, transmitting, classifying, closing and
        // scanning are switched off. The deadline button and its history stay available in both
        // cases.
        const bool aperta = TipoUltimoMovimento != movimento::PraticaEvasa;
        for (int i : {2, 3, 4, 6})
            btnTB(i)->setEnabled(aperta);
        btnTB(7)->setEnabled(true);
        CmdStorico->setEnabled(true);
    });
}

// Adds one line for each recipient of a movement. For an assignment it also shows, in Label7, the
// kind under which the operator's own office received the document.
void FrmGestIter::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave, int tipoMovimento)
{
    using namespace core;
    const Variant righe = leggiRighe(istruzioneDestinatariScrivania(gOperatore.Ente, tipo, numero, chiave));
    if (!haRighe(righe))
        return;
    const int f = righe.lbound(1);
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        ui::ListItem* it = lswIter->listItems().add({}, testoCampo(righe(f, r)));
        it->setSubItem(1, QStringLiteral("                 a:"));
        // Column 1 holds the "a:" that marks a recipient line, so fields 1 to 3 move one column to
        // the right, into 2 to 4.
        for (int i = 1; i <= 3; ++i)
            it->setSubItem(i + 1, testoCampo(righe(f + i, r)));
        // Kinds "1" and "2" are put into words; for other values the last column shows field 6 of
        // the row instead.
        const QString kind = testoCampo(righe(f + 4, r));
        it->setSubItem(5, kind == u"1"   ? QStringLiteral("Documento di Competenza Ufficio")
                          : kind == u"2" ? QStringLiteral("Documento in Copia Conoscenza")
                                         : testoCampo(righe(f + 6, r)));
        // Field 5 is the recipient's office code. When several assignments name the operator's
        // office, the last row processed decides the caption.
        if (tipoMovimento == movimento::Assegnazione && testoCampo(righe(f + 5, r)) == gOperatore.Ufficio) {
            if (kind == u"1") {
                Label7->setCaption(QStringLiteral("Documento di Competenza Ufficio"));
            } else if (kind == u"2") {
                Label7->setCaption(QStringLiteral("Documento in Copia Conoscenza"));
                txtScadenza->clear();
            }
        }
    }
}

// Shows the last column of the clicked line in full, in the floating panel. On a recipient line
// that is the wording of its kind, or its own text when the kind has none.
void FrmGestIter::lswIter_ItemClick()
{
    if (lswIter->listItems().count() == 0 || !lswIter->selectedItem())
        return;
    TxtNote->setText(lswIter->selectedItem()->subItem(5));
    // The panel and the list share the same parent page, so the list's coordinates can be used
    // directly. The panel is aligned with the list's right edge, a little below its top.
    Picture1->move(lswIter->x() + lswIter->width() - Picture1->width() - ui::twipsToPixels(25),
                   lswIter->y() + ui::twipsToPixels(310));
    Picture1->setVisible(true);
    Picture1->raise();
}

void FrmGestIter::Command1_Click()
{
    Picture1->setVisible(false);
}

// Used after dialogs that can move a document off the desk: the list is read again and the detail
// emptied, so the user has to select a document anew. It ends on the first tab.
void FrmGestIter::ricaricaESvuota()
{
    RiempiLswInCarico();
    SvuotaDettaglio();
}

// Runs the action of one button of the row. Each case first checks that the detail holds the type
// or number it needs, then opens a dialog and hands it the values from the detail fields. What
// follows the dialog depends on whether it can change the document.
void FrmGestIter::btnTB_Click(int index)
{
    using registration::apriModale;
    using registration::scriviTesto;
    const QString tipo = vb::Trim(TxtEU->text());
    const QString numero = txtProt->text();
    const bool conNumero = !vb::Trim(numero).isEmpty();
    // After SvuotaDettaglio the type is empty, so this is false and the actions that need a
    // document ask for a selection.
    const bool conTipo = tipo == u"E" || tipo == u"U";
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    switch (index) {
    case 0:
        if (!conTipo) {
            ui::msgBox(MsgSelezionare);
            return;
        }
        p.passo([&] {
            apriModale(QStringLiteral("FrmDetCollegati"), [&](ui::Form& f) {
                // Type and number travel as one key joined by a hyphen, for example
                // "E-20240000123".
                f.setMember("ProtocolloSelezionato", tipo + u'-' + numero);
                f.setMember("OggettoProtocollo", Oggetto->text());
            });
        });
        break;
    case 1:
        if (!conNumero)
            return;
        p.passo([&] { registration::apriDocumentiScannerizzati(numero, TxtEU->text(), {}); });
        break;
    case 2:
        if (!conTipo) {
            ui::msgBox(MsgSelezionare);
            return;
        }
        p.passo([&] {
            apriModale(QStringLiteral("FrmTrasmetti"), [&](ui::Form& f) {
                scriviTesto(f, QStringLiteral("TxtEUI"), TxtEU->text());
                scriviTesto(f, QStringLiteral("TxtProtI"), numero);
                scriviTesto(f, QStringLiteral("TxtDataI"), DataProt->text());
            });
        });
        // A transmitted document may have left the operator's desk, so the list is read again
        // instead of keeping the old detail open.
        p.passo([&] { ricaricaESvuota(); });
        break;
    case 3:
        if (!conNumero)
            return;
        p.passo([&] {
            apriModale(QStringLiteral("FrmClassifica"), [&](ui::Form& f) {
                scriviTesto(f, QStringLiteral("TxtTipoProtocollo"), TxtEU->text());
                scriviTesto(f, QStringLiteral("txtNumProtocollo"), numero);
                scriviTesto(f, QStringLiteral("Text1"), QStringLiteral("Modificabile"));
            });
        });
        break;
    case 4:
        if (!conNumero)
            return;
        p.passo([&] {
            apriModale(QStringLiteral("frmArchivia"), [&](ui::Form& f) {
                scriviTesto(f, QStringLiteral("TxtTipoProtocollo"), TxtEU->text());
                scriviTesto(f, QStringLiteral("txtNumProtocollo"), numero);
                scriviTesto(f, QStringLiteral("TxtdPro"), DataProt->text());
                // Closing refers to the last movement found by lswinCarico_ItemClick, so that
                // method has to have run for this document.
                scriviTesto(f, QStringLiteral("UltimoMov"), SerialeUltimoMovimento);
            });
        });
        p.passo([&] { ricaricaESvuota(); });
        break;
    case 6:
        // Site KT3 has no scanning from this window; the button does nothing there.
        if (core::gParametri.CodiceASL == u"KT3")
            return;
        // No scanning onto an empty number once "Visualizza" has cleared the detail.
        if (!conTipo || !conNumero) {
            ui::msgBox(MsgSelezionare);
            return;
        }
        p.passo([&] {
            apriModale(QStringLiteral("FrmSCAN"), [&](ui::Form& f) {
                f.setMember("RegistrazioneEmergenza", false);
                scriviTesto(f, QStringLiteral("TxtEU"), TxtEU->text());
                // The number is split back into year and progressive: "20240000123" gives "2024"
                // and "0000123".
                scriviTesto(f, QStringLiteral("txtAnno"), vb::Mid(numero, 1, 4));
                scriviTesto(f, QStringLiteral("TxtNumero"), vb::Mid(numero, 5, 7));
            });
        });
        break;
    case 7:
        if (!conNumero)
            return;
        p.passo([&] {
            apriModale(QStringLiteral("FrmRinviaScad"), [&](ui::Form& f) {
                scriviTesto(f, QStringLiteral("TxtTipoProtocollo"), TxtEU->text());
                scriviTesto(f, QStringLiteral("txtNumProtocollo"), numero);
                scriviTesto(f, QStringLiteral("TxtdPro"), DataProt->text());
                scriviTesto(f, QStringLiteral("TxtScadAtt"), txtScadenza->text());
            });
        });
        // The document stays selected after its deadline changes, so it is loaded again and not
        // emptied; the new deadline then appears with the movements.
        p.passo([&] { lswinCarico_ItemClick(); });
        break;
    case 5:
        // Checked here because Invia_Email copies the detail fields into the message without
        // testing them.
        if (!conTipo || !conNumero) {
            ui::msgBox(MsgSelezionare);
            return;
        }
        p.passo([&] { Invia_Email(); });
        break;
    default:
        break;
    }
}

// Opens the further recipients of an outgoing document. The button is hidden for incoming ones,
// which is why the type passed is the fixed "U". The last text asks for a list that cannot be
// changed, the reverse of what the classification dialog receives.
void FrmGestIter::CmdAltri_Click()
{
    if (vb::Trim(txtProt->text()).isEmpty())
        return;
    registration::apriModale(QStringLiteral("FrmAltriDest"), [&](ui::Form& f) {
        registration::scriviTesto(f, QStringLiteral("TxtTipoProtocollo"), QStringLiteral("U"));
        registration::scriviTesto(f, QStringLiteral("txtNumProtocollo"), txtProt->text());
        registration::scriviTesto(f, QStringLiteral("TxtDataProtocollo"), DataProt->text());
        registration::scriviTesto(f, QStringLiteral("TxtOggetto"), Oggetto->text());
        registration::scriviTesto(f, QStringLiteral("TxtCodDestP"), CodMitDest->text());
        registration::scriviTesto(f, QStringLiteral("TxtDesDestP"), DescMitDest->text());
        registration::scriviTesto(f, QStringLiteral("Text1"), QStringLiteral("NON Modificabile"));
    });
}

// Opens the attachments of the current number and names this window as the caller. The button lies
// in Frame2, which is disabled while no document is loaded.
void FrmGestIter::CmdAllegati_Click()
{
    registration::apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& f) {
        f.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
        registration::scriviTesto(f, QStringLiteral("lblnumprot"), txtProt->text());
        registration::scriviTesto(f, QStringLiteral("TxtForm"), QStringLiteral("FRMITER"));
    });
}

// Shows the history of deadlines and then loads the document again, so that the detail shows the
// current data.
void FrmGestIter::CmdStorico_Click()
{
    registration::apriModale(QStringLiteral("FrmStoricoScadenze"), [&](ui::Form& f) {
        f.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
        registration::scriviTesto(f, QStringLiteral("lblnumprot"), txtProt->text());
    });
    lswinCarico_ItemClick();
}

// The dialogs for arriving, sent and archived documents need no selected document, so their
// callbacks pass nothing. Each is followed by the full reload, because documents can enter or
// leave the desk there.
void FrmGestIter::CmdInCarico_Click()
{
    registration::apriModale(QStringLiteral("FrmInCarico"), [](ui::Form&) {});
    ricaricaESvuota();
}

void FrmGestIter::CmdSpediti_Click()
{
    registration::apriModale(QStringLiteral("FrmSpediti"), [](ui::Form&) {});
    ricaricaESvuota();
}

void FrmGestIter::CmdArchiviati_Click()
{
    registration::apriModale(QStringLiteral("FrmArchiviati"), [](ui::Form&) {});
    ricaricaESvuota();
}

// Fills the third tab with practices due within some days or already overdue. It also keeps the
// raw rows, which CmdStampa_Click needs for a field the print takes from there.
void FrmGestIter::CmdRicerca_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdRicerca_Click"));
    if (!OptinScad->value() && !OptScadute->value()) {
        ui::msgBox(QStringLiteral("Specificare il tipo di ricerca da effettuare"));
        return;
    }
    // With no entry chosen the text is empty and counts as 0, which is refused below. The overdue
    // search does not use the days and skips that check.
    const int giorni = static_cast<int>(vb::Val(cmbGG->text()));
    if (OptinScad->value() && giorni == 0) {
        ui::msgBox(QStringLiteral("specificare il numero di giorni di riferimento"));
        cmbGG->setFocus();
        return;
    }
    // One of the two options is certainly set after the first check, so the absence of the first
    // means the overdue search.
    const bool scadute = !OptinScad->value();
    Variant righe;
    p.passo([&] { righe = leggiRighe(istruzioneScadenzeScrivania(gOperatore, !scadute, giorni)); });
    p.passo([&] {
        LwProtocolli->listItems().clear();
        Label4->setCaption(QString());
        // Replaced together with the list, so the two always come from the same search. An empty
        // value records that nothing was found.
        RisultatoScadenze = haRighe(righe) ? righe : Variant();
    });
    if (haRighe(righe)) {
        p.passo([&] { riempiPratiche(*LwProtocolli, righe, scadute); });
    }
    p.passo([&] {
        // Column 9 is the delay, which has a meaning only for overdue practices; a width of 0
        // hides it otherwise.
        LwProtocolli->columnHeaders().item(9)->setWidth(scadute ? 700 : 0);
        Label4->setCaption(QStringLiteral("Sono stati trovati N. ") + QString::number(LwProtocolli->listItems().count())
                           + QStringLiteral(" Protocolli"));
        Label4->setVisible(true);
    });
}

// Prints the deadline list by way of a local table: the table is emptied, each line of the list is
// written to it, and the report is then started. A failure at either stage stops with a message,
// so no partial list is printed.
void FrmGestIter::CmdStampa_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdStampa_Click"));
    const QString tabella = QStringLiteral("Tab_Report");
    const QString errore = QStringLiteral("Contattare Esperto Procedura. Errore nella predisposizione del file di stampa.");
    // An update returns an array whose first element is 0 on success. An empty value is not an
    // array and therefore counts as a failure.
    const auto riuscito = [](const Variant& e) { return e.isArray() && e.at(e.lbound()).number() == 0; };
    automation::ObjectPtr nessuno;
    const QString intestazione = intestazioneStampaScadenze(OptScadute->value(), static_cast<int>(vb::Val(cmbGG->text())),
                                                            vb::Today().date());
    // Rows of an earlier print left behind would be printed with this list: a failed
    // emptying stops the print.
    Variant esito;
    p.passo([&] {
        Variant campi = Variant::array2(0, 11, 0, 1);
        gCondizione = QStringLiteral("id LIKE '*'");
        esito = Update_Tabella(gDBTabLocal, gConfig.PathTabLocal, tabella, QStringLiteral("C"), gCondizione, campi, true, 1,
                               QString(), nessuno);
    });
    if (!riuscito(esito)) {
        ui::msgBox(errore);
        return;
    }
    // Without kept rows both bounds fall back to 0 and are not used, since the test in the loop
    // checks for the array first.
    const int lb = RisultatoScadenze.isArray() ? RisultatoScadenze.lbound(2) : 0;
    const int f = RisultatoScadenze.isArray() ? RisultatoScadenze.lbound(1) : 0;
    const int righe = LwProtocolli->listItems().count();
    for (int i = 1; i <= righe; ++i) {
        const ui::ListItem* it = LwProtocolli->listItems().item(i);
        RigaScadenza l;
        l.scadenza = it->text();
        l.numero = it->subItem(2);
        l.dataProtocollo = it->subItem(3);
        l.oggetto = it->subItem(4);
        l.corrispondente = it->subItem(5);
        const bool privato = RisultatoScadenze.isArray() && lb + i - 1 <= RisultatoScadenze.ubound(2)
            && riservato(RisultatoScadenze(f + 10, lb + i - 1)) && !vedeRiservati(gOperatore.AbilPrivacy);
        // Emptied before each row. If the step ended without assigning a result, the success of
        // the previous row would otherwise be taken for this one.
        esito = Variant();
        p.passo([&] {
            esito = Update_Tabella(gDBTabLocal, gConfig.PathTabLocal, tabella, QStringLiteral("A"), gCondizione,
                                   campiStampaScadenza(l, privato, intestazione, gSessione.DenominazioneEnte), true, 1,
                                   QString(), nessuno);
        });
        if (!riuscito(esito)) {
            ui::msgBox(errore);
            return;
        }
    }
    // With an empty list the table has been emptied but no report is started.
    if (righe == 0)
        return;
    p.passo([&] { StampaReport(Report, QStringLiteral("DocInScadenza.rpt"), QString()); });
}

// Prints the label for the document in the detail. The row read for its number and the body's name
// and site code make up the label's lines.
void FrmGestIter::CmdSTeti_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdSTeti_Click"));
    Variant riga;
    p.passo([&] { riga = leggiRiga(istruzioneEtichettaPresaInCarico(gOperatore, txtProt->text())); });
    Variant esito;
    p.passo([&] {
        esito = StampaFiles(1, Variant::list({QString()}),
                            righeEtichettaPresaInCarico(gSessione.DenominazioneEnte, gParametri.CodiceASL, riga));
    });
    // The first element of the result is the return code, 0 for success, and the second the text
    // of the error.
    if (esito.isArray() && esito.at(esito.lbound()).number() != 0)
        ui::msgBox(QStringLiteral("Errore nella stampa delle etichette. RC = ") + vb::CStr(esito.at(esito.lbound()))
                   + QStringLiteral(" - ") + esito.at(esito.lbound() + 1).text());
}

// Opens the e-mail window with a notice about the current document, its subject and body composed
// from the detail fields. It relies on the caller having checked that type and number are present.
void FrmGestIter::Invia_Email()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Invia_Email"));
    // Refused only when neither mail server is configured; one of the two is enough to open the
    // window.
    if (gSessione.ServerSMTP.isEmpty() && gSessione.ServerPOP.isEmpty()) {
        ui::msgBox(QStringLiteral("Contattare l'esperto della procedura!!! ") + QLatin1Char('\r')
                   + QStringLiteral("La funzione di invio della Posta non può essere utilizzata in quanto il sistema "
                                    "non è correttamente configurato."));
        return;
    }
    p.passo([&] {
        registration::apriModale(QStringLiteral("FrmEmail"), [&](ui::Form& email) {
            // The subject needs just the number and the date, so only these are filled in. The
            // body also takes the correspondent, the document type and the subject from the
            // detail.
            registration::DatiNotifica d;
            d.numero = txtProt->text();
            d.dataProtocollo = DataProt->text();
            registration::scriviTesto(email, QStringLiteral("CodDest"), gOperatore.Ufficio);
            registration::scriviTesto(email, QStringLiteral("TxtOgg"), registration::oggettoNotifica(d));
            registration::scriviTesto(email, QStringLiteral("TxtCorpo"),
                                      corpoNotificaScrivania(d.numero, d.dataProtocollo, DescMitDest->text(),
                                                             DescTipoDoc->text(), Oggetto->text()));
            registration::scriviTesto(email, QStringLiteral("NProto"), d.numero);
            email.setMember("TipoProtocollo", TxtEU->text());
        });
    });
    // Puts this window's toolbar keys back after the dialog. The first activation is already past,
    // so the list is not read again and the detail stays open.
    p.passo([&] { Form_Activate(); });
}

} // namespace velmo::workflow
