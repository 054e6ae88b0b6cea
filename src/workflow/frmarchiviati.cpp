/*
 * Builds the window that lists closed registrations, runs its search and lays a detail panel over
 * the list for the row double-clicked. The search passes the form to filtroScrivania and turns the
 * filter into a query or a refusal, then copies the rows read into lswUscita. The detail panel
 * takes its fields back from the selected list row, and its type and number boxes then serve as
 * the keys for reading the movements and their recipients. Form_Load must set the default filter
 * before the first activation, because that activation starts the search by itself.
 */
#include "workflow/frmarchiviati.h"

#include "core/barra.h"
#include "core/decodifica.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/controlli.h"
#include "workflow/archivia_regole.h"
#include "workflow/campi.h"
#include "workflow/frmarchivia.h"
#include "workflow/iter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace velmo::workflow {

// Creates the controls in code under fixed object names. Frame1 and lswUscita go in the main
// layout, while Picture1 stays outside it so that it can cover them both.
FrmArchiviati::FrmArchiviati() : ui::Form(NomeFrmArchiviati)
{
    setCaption(QStringLiteral("Elenco documenti Archiviati"));
    auto* v = new QVBoxLayout(this);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Ricerca Documenti Archiviati dall'Ufficio"), this);
    auto* g = new QGridLayout(Frame1);
    const auto et = [this](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), Frame1);
    };
    // A length of 0 means that no limit is set, as for R_MitDest; a positive one caps the typing,
    // such as 4 characters for the year.
    const auto casella = [this](const char* nome, int lunghezza) {
        auto* t = new ui::TextBox(QString::fromLatin1(nome), Frame1);
        if (lunghezza > 0)
            t->setMaxLength(lunghezza);
        return t;
    };
    OptE = new ui::CheckBox(QStringLiteral("OptE"), QStringLiteral("Entrata"), Frame1);
    OptU = new ui::CheckBox(QStringLiteral("OptU"), QStringLiteral("Uscita"), Frame1);
    TxtAProto = casella("TxtAProto", 4);
    TxtNumero = casella("TxtNumero", 7);
    TxtI = casella("TxtI", 10);
    TxtF = casella("TxtF", 10);
    TxtOgg = casella("TxtOgg", 20);
    cmbTipoDoc = new ui::ComboBox(QStringLiteral("cmbTipoDoc"), ui::ComboBox::DropdownList, Frame1);
    R_MitDest = casella("R_MitDest", 0);
    CmdVisualizza = new ui::CommandButton(QStringLiteral("CmdVisualizza"), QStringLiteral("Visualizza"), Frame1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), Frame1);
    g->addWidget(et("Label1", "Visualizza documenti di"), 0, 0);
    auto* r0 = new QHBoxLayout;
    r0->addWidget(OptE);
    r0->addWidget(OptU);
    r0->addStretch(1);
    g->addLayout(r0, 0, 1);
    g->addWidget(et("Label2", "Numero protocollo:"), 0, 2);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(TxtAProto);
    r1->addWidget(TxtNumero);
    g->addLayout(r1, 0, 3);
    g->addWidget(et("Label3", "Data Protocollazione: dal"), 1, 0);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(TxtI);
    r2->addWidget(et("Label4", "al"));
    r2->addWidget(TxtF);
    g->addLayout(r2, 1, 1);
    g->addWidget(et("Label5", "Oggetto"), 1, 2);
    g->addWidget(TxtOgg, 1, 3);
    g->addWidget(et("Label6", "Tipo Documento"), 2, 0);
    g->addWidget(cmbTipoDoc, 2, 1);
    g->addWidget(et("Label7", "Mittente"), 2, 2);
    g->addWidget(R_MitDest, 2, 3);
    auto* r3 = new QHBoxLayout;
    r3->addStretch(1);
    r3->addWidget(CmdVisualizza);
    r3->addWidget(CmdEsci);
    g->addLayout(r3, 3, 0, 1, 4);
    v->addWidget(Frame1);
    lswUscita = new ui::ListView(QStringLiteral("lswUscita"), this);
    // The order of these headers must match the field order of the search query: field 0 becomes
    // the row text and fields 1 to 7 fill the sub items with the same index. The detail panel
    // reads the same positions.
    const std::pair<const char*, int> cu[] = {{"Tipo", 500},
                                              {"N° Protocollo", 1300},
                                              {"Data Protocollo", 1350},
                                              {"Oggetto", 3500},
                                              {"Mittente/Destinatario", 2000},
                                              {"Data Archiviazione", 1800},
                                              {"Protocollo Archiviazione", 2000},
                                              {"Note archiviazione", 2440}};
    for (int i = 0; i < 8; ++i)
        lswUscita->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(cu[i].first),
                                       cu[i].second);
    v->addWidget(lswUscita, 1);

    // The detail panel, laid over the whole window.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), this);
    // Qt child widgets do not paint a background of their own by default, so without this the list
    // underneath would show through the panel.
    Picture1->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(Picture1);
    pv->addWidget(new ui::Label(QStringLiteral("LblTitolo"), QStringLiteral("Dettaglio del documento Archiviato"), Picture1));
    auto* pg = new QGridLayout;
    const auto sola = [this](const char* nome) { return casellaSola(QString::fromLatin1(nome), Picture1); };
    const auto et2 = [this](const char* nome, const char* testo) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), Picture1);
    };
    TxtTipoProto = sola("TxtTipoProto");
    TxtTipoProto->setFixedWidth(30);
    txtNumeroProto = sola("txtNumeroProto");
    TxtDataP = sola("TxtDataP");
    OggettoX = new ui::TextArea(QStringLiteral("OggettoX"), Picture1);
    OggettoX->setLocked(true);
    OggettoX->setFixedHeight(44);
    TxtMD = sola("TxtMD");
    TxtDataChiusura = sola("TxtDataChiusura");
    TxtPChiusura = sola("TxtPChiusura");
    TxtMotivo = new ui::TextArea(QStringLiteral("TxtMotivo"), Picture1);
    TxtMotivo->setLocked(true);
    TxtMotivo->setFixedHeight(44);
    pg->addWidget(et2("LblProt", "Protocollo N. ro"), 0, 0);
    auto* p0 = new QHBoxLayout;
    p0->addWidget(TxtTipoProto);
    p0->addWidget(txtNumeroProto);
    p0->addWidget(et2("LblDel", "del"));
    p0->addWidget(TxtDataP);
    p0->addStretch(1);
    pg->addLayout(p0, 0, 1);
    pg->addWidget(et2("LblOgg", "Oggetto"), 1, 0, Qt::AlignTop);
    pg->addWidget(OggettoX, 1, 1);
    pg->addWidget(et2("LblMD", "Mittente/Destinatario"), 2, 0);
    pg->addWidget(TxtMD, 2, 1);
    pg->addWidget(et2("LblChiusura", "Data di chiusura del Procedimento:"), 3, 0);
    auto* p3 = new QHBoxLayout;
    p3->addWidget(TxtDataChiusura);
    p3->addWidget(et2("LblNota", "Protocollo nota di chiusura:"));
    p3->addWidget(TxtPChiusura);
    p3->addStretch(1);
    pg->addLayout(p3, 3, 1);
    pg->addWidget(et2("LblMotivo", "Note sull' evasione della pratica:"), 4, 0, Qt::AlignTop);
    pg->addWidget(TxtMotivo, 4, 1);
    pv->addLayout(pg);
    pv->addWidget(et2("LblIter", "Iter del Documento"));
    lswIter = new ui::ListView(QStringLiteral("lswIter"), Picture1);
    const std::pair<const char*, int> ci[] = {{"Data e ora", 1750}, {"Tipo movimento", 1700}, {"Dipartimento ", 2500},
                                              {"Ufficio", 2500},    {"Operatore", 1300},      {"Note", 3000}};
    for (int i = 0; i < 6; ++i)
        lswIter->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(ci[i].first), ci[i].second);
    pv->addWidget(lswIter, 1);
    auto* barra = new QHBoxLayout;
    // The position in this array is the index that btnTB_Click receives: 0 closes the panel, 1
    // opens the scanned documents, 2 the attachments. Reordering the captions means changing the
    // tests there too.
    const char* tb[] = {"Esci", "Docum.", "Allegati"};
    for (int i = 0; i < 3; ++i)
        barra->addWidget(btnTB.add(i, new ui::CommandButton({}, QString::fromLatin1(tb[i]), Picture1)));
    barra->addStretch(1);
    pv->addLayout(barra);
    Picture1->setVisible(false);

    connect(CmdVisualizza, &ui::CommandButton::Click, this, &FrmArchiviati::CmdVisualizza_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmArchiviati::CmdEsci_Click);
    connect(lswUscita, &ui::ListView::DblClick, this, &FrmArchiviati::lswUscita_DblClick);
    connect(lswUscita, &ui::ListView::ColumnClick, this, &FrmArchiviati::lswUscita_ColumnClick);
    btnTB.connect(&ui::CommandButton::Click, this, &FrmArchiviati::btnTB_Click);
    resize(1000, 620);
}

// Nothing to release by hand: the controls have the form, Frame1 or Picture1 as parent, and Qt
// destroys children together with their parent.
FrmArchiviati::~FrmArchiviati() = default;

// Picture1 belongs to no layout, so its geometry has to follow the window here; otherwise an
// enlarged window would uncover the list around the open panel.
void FrmArchiviati::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    Picture1->setGeometry(rect());
}

void FrmArchiviati::Form_Load()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        Picture1->setGeometry(rect());
        Picture1->setVisible(false);
        TxtF->setText(vb::dataGGMMAAAA(vb::Today()));
        // The default range runs from 60 days ago to today: opened on 31/03/2024, it starts on
        // 31/01/2024. Both directions are ticked as well, so the first search covers incoming and
        // outgoing registrations.
        TxtI->setText(vb::dataGGMMAAAA(vb::Today().addDays(-60)));
        OptE->setValue(1);
        OptU->setValue(1);
    });
    p.passo([&] { caricaTipiDocumento(cmbTipoDoc); });
}

void FrmArchiviati::Form_Activate()
{
    // Later activations leave the list alone, so returning to the window does not repeat the
    // search. The flag is raised before the search starts, so an activation that arrives while it
    // is still running returns at once.
    if (cercato_)
        return;
    cercato_ = true;
    CmdVisualizza_Click();
}

void FrmArchiviati::Form_Deactivate()
{
    core::ScriviStato(QString(), 2);
}

void FrmArchiviati::CmdEsci_Click()
{
    Unload();
}

// Runs the search in three stages: build the statement from the operator's data and the filter,
// read the rows, fill the list. An empty result leaves the list cleared.
void FrmArchiviati::CmdVisualizza_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdVisualizza_Click"));
    const IstruzioneScrivania r = istruzioneArchiviati(gOperatore, filtroScrivania(*this));
    // A refused filter ends here, before the list is cleared, so the rows of the previous search
    // and the previous TestoSQL stay in place.
    if (!r.messaggio.isEmpty()) {
        mostraRifiuto(*this, r);
        return;
    }
    TestoSQL = r.istruzione;
    Variant righe;
    p.passo([&] {
        lswUscita->listItems().clear();
        righe = leggiRighe(TestoSQL);
    });
    if (!haRighe(righe))
        return;
    p.passo([&] {
        // The first dimension of the array holds the fields and the second the rows, and the lower
        // bounds are asked for instead of assumed. With c0 = 0, field 3 (the subject) lands in sub
        // item 3.
        const int c0 = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            ui::ListItem* it = lswUscita->listItems().add({}, testoCampo(righe(c0, r)));
            for (int i = 1; i <= 7; ++i)
                it->setSubItem(i, testoCampo(righe(c0 + i, r)));
        }
    });
}

// Sorting moves the rows, but the detail panel reads the selected item itself and not a remembered
// position, so it still shows the right registration.
void FrmArchiviati::lswUscita_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*lswUscita, header);
}

// Fills the detail panel from the list row without reading the registration again, so it shows the
// values as they were at the last search.
void FrmArchiviati::lswUscita_DblClick()
{
    const ui::ListItem* it = lswUscita->selectedItem();
    if (lswUscita->listItems().count() == 0 || !it)
        return;
    TxtTipoProto->setText(it->text());
    txtNumeroProto->setText(it->subItem(1));
    TxtDataP->setText(it->subItem(2));
    OggettoX->setText(it->subItem(3));
    TxtMD->setText(it->subItem(4));
    TxtDataChiusura->setText(it->subItem(5));
    TxtPChiusura->setText(it->subItem(6));
    TxtMotivo->setText(it->subItem(7));
    // Carica_Iter appends rows, so the movements of the registration opened before must go first.
    // It also builds its query from TxtTipoProto and txtNumeroProto, which is why those boxes are
    // filled above this call.
    lswIter->listItems().clear();
    Carica_Iter();
    Picture1->setGeometry(rect());
    Picture1->setVisible(true);
    // Frame1 and the list are siblings of the panel, so it has to be at the top of the stacking
    // order to cover them.
    Picture1->raise();
}

// Loads the movements of the registration in the panel, one row for each, with the rows of its
// recipients straight below where the movement has them. If no movement is found, the list stays
// empty.
void FrmArchiviati::Carica_Iter()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Carica_Iter"));
    // For this code the fourth header, "Ufficio", becomes "Unità Operativa"; the data in the
    // column does not change.
    if (gParametri.CodiceASL == u"391")
        lswIter->columnHeaders().item(4)->setText(QStringLiteral("Unità Operativa"));
    Variant righe;
    p.passo([&] {
        righe = leggiRighe(istruzioneIterArchiviata(gOperatore.Ente, TxtTipoProto->text(), txtNumeroProto->text()));
    });
    if (!haRighe(righe))
        return;
    p.passo([&] {
        const int f = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            // The first field is the key of the movement. It gives the date shown in the first
            // column and is also what ties the recipients to this movement.
            const QString chiave = testoCampo(righe(f, r));
            ui::ListItem* it = lswIter->listItems().add({}, dataMovimento(chiave));
            for (int i = 1; i <= 5; ++i)
                it->setSubItem(i, testoCampo(righe(f + i, r)));
            // Field f + 6 has no column: it only decides whether recipients are listed. They must
            // be added before the loop moves on, because rows go to the end of the list and would
            // otherwise end up under a later movement.
            if (conDestinatari(static_cast<int>(vb::Val(testoCampo(righe(f + 6, r))))))
                Riempi_destinatari(TxtTipoProto->text(), txtNumeroProto->text(), chiave);
        }
    });
}

// Appends the recipients of one movement, identified by `chiave`, to lswIter. It does not clear
// the list and adds nothing when no recipient is found.
void FrmArchiviati::Riempi_destinatari(const QString& tipo, const QString& numero, const QString& chiave)
{
    using namespace core;
    const Variant righe = leggiRighe(istruzioneDestinatariArchiviata(gOperatore.Ente, tipo, numero, chiave));
    if (!haRighe(righe))
        return;
    const int f = righe.lbound(1);
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        ui::ListItem* it = lswIter->listItems().add({}, dataBreve(righe(f, r)));
        it->setSubItem(1, QStringLiteral("                   a:"));
        // The second column already holds the indented "a:", so the fields shift by one: field f +
        // 1 goes to sub item 2, "Dipartimento", and field f + 4 to sub item 5, "Note".
        for (int i = 1; i <= 4; ++i)
            it->setSubItem(i + 1, testoCampo(righe(f + i, r)));
    }
}

void FrmArchiviati::btnTB_Click(int index)
{
    // Closing comes before the check on reserved documents, so the panel of a masked registration
    // can still be closed.
    if (index == 0) {
        Picture1->setVisible(false);
        return;
    }
    // The decision rests on the subject as displayed, which came from the list row. A change in
    // how the query masks subjects must stay in step with mascherato, or buttons 1 and 2 would
    // stop being refused.
    if (mascherato(OggettoX->text())) {
        ui::msgBox(QStringLiteral("Documento Riservato. L'utente non ha le autorizzazioni necessarie per visualizzarlo"));
        return;
    }
    const QString numero = txtNumeroProto->text();
    core::Procedura p(objectName(), QStringLiteral("btnTB_Click"));
    if (index == 1) {
        p.passo([&] { registration::apriDocumentiScannerizzati(numero, TxtTipoProto->text()); });
    } else if (index == 2) {
        p.passo([&] {
            // The attachments form is reached by name and its controls are filled by name too: the
            // number tells it which registration to show, and TxtForm carries the name of the
            // calling form in capitals.
            registration::apriModale(QStringLiteral("frmProtAllegati"), [&](ui::Form& f) {
                f.move(ui::twipsToPixels(100), ui::twipsToPixels(100));
                registration::scriviTesto(f, QStringLiteral("lblnumprot"), numero);
                registration::scriviTesto(f, QStringLiteral("TxtForm"), QStringLiteral("FRMARCHIVIATI"));
            });
        });
    }
}

} // namespace velmo::workflow
