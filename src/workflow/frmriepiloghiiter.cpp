/*
 * Searches registrations by direction, period, text, sender and recipient of their iter, and lists
 * or prints the matches. On each side department, office and person form a chain: a new choice
 * empties the lists below it and reads the next one. Each of these lists runs beside a list of
 * codes, one place behind because item 0 is the empty choice. Cerca turns the controls into a
 * FiltroRiepiloghi, has the statement built from it and fills the grid, and Stampa runs Cerca
 * before printing. Form_Load must have filled the departments before the chain has anything to
 * offer.
 */
#include "workflow/frmriepiloghiiter.h"

#include "core/barra.h"
#include "core/decodifica.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/stampagriglia.h"
#include "core/testicercati.h"
#include "maintenance/frmdettaglioprotocollo.h"
#include "platform/variant/vb.h"
#include "workflow/iter.h"
#include "workflow/riepiloghi_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::workflow {

namespace riepiloghi_impl {

// The item at position 0 of the chained lists. The code tests the position and not this text, so
// the wording can change but the place cannot.
const QString Nessuno = QStringLiteral("------");

// The code of the chosen item of a list beside its codes; "" for "------".
QString codiceScelto(const ui::ComboBox& lista, const QStringList& codici)
{
    // With codes 10 and 20, position 2 gives codici.at(1), that is 20; position 0 and the
    // unselected -1 give an empty text. The size test covers a list that has more items than
    // codes.
    const int i = lista.listIndex();
    return i >= 1 && i - 1 < codici.size() ? codici.at(i - 1) : QString();
}

// Empties a list to its one item "------", selected, and its codes.
void azzera(ui::ComboBox& lista, QStringList& codici)
{
    // Without the blocker, clearing and selecting could emit Click and run the handler of this
    // very list while its items and codes are out of step. Signals come back when the function
    // returns.
    const QSignalBlocker blocco(&lista);
    lista.clear();
    lista.addItem(Nessuno);
    lista.setListIndex(0);
    // Items and codes must be emptied together, or the next choice would pick a code of the
    // previous content.
    codici.clear();
}

} // namespace riepiloghi_impl

using namespace riepiloghi_impl;

// Builds the controls and connects them but reads no data; departments, default dates and number
// of results are set by Form_Load.
FrmRiepiloghiIter::FrmRiepiloghiIter() : ui::Form(NomeFrmRiepiloghiIter)
{
    setCaption(QStringLiteral("Ricerca in iter documento"));
    auto* v = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    RicercaFrame = new ui::Frame(QStringLiteral("RicercaFrame"), QStringLiteral("Ricerca"), this);
    auto* g = new QGridLayout(RicercaFrame);
    const auto et = [](const char* nome, const char* testo, QWidget* padre) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), padre);
    };
    EntrataChk = new ui::CheckBox(QStringLiteral("EntrataChk"), QStringLiteral("Entrata"), RicercaFrame);
    UscitaChk = new ui::CheckBox(QStringLiteral("UscitaChk"), QStringLiteral("Uscita"), RicercaFrame);
    DataDaTxt = new ui::TEditBox(QStringLiteral("DataDaTxt"), RicercaFrame);
    DataATxt = new ui::TEditBox(QStringLiteral("DataATxt"), RicercaFrame);
    OggettoTxt = new ui::TextBox(QStringLiteral("OggettoTxt"), RicercaFrame);
    MittDestTxt = new ui::TextBox(QStringLiteral("MittDestTxt"), RicercaFrame);
    g->addWidget(et("Label1", "Protocolli in", RicercaFrame), 0, 0);
    auto* r0 = new QHBoxLayout;
    r0->addWidget(EntrataChk);
    r0->addWidget(UscitaChk);
    r0->addStretch(1);
    g->addLayout(r0, 0, 1);
    g->addWidget(et("Label2", "Data: da", RicercaFrame), 1, 0);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(DataDaTxt);
    r1->addWidget(et("Label3", "a", RicercaFrame));
    r1->addWidget(DataATxt);
    g->addLayout(r1, 1, 1);
    g->addWidget(et("Label4", "Oggetto", RicercaFrame), 2, 0);
    g->addWidget(OggettoTxt, 2, 1);
    g->addWidget(et("Label5", "Mitt/Dest", RicercaFrame), 3, 0);
    g->addWidget(MittDestTxt, 3, 1);
    alto->addWidget(RicercaFrame, 1);

    // Builds the frame for one side, sender or recipient. The three combo pointers are references
    // to the form's members, so the lambda assigns them while it creates the lists; the three
    // names that follow become the object names.
    const auto lato = [&](const char* nome, const char* titolo, ui::ComboBox*& dip, ui::ComboBox*& uff,
                          ui::ComboBox*& persona, const char* nDip, const char* nUff, const char* nPers) {
        // The titles go through fromLatin1, while the labels made by et use fromUtf8. That works
        // as long as the titles stay plain ASCII; an accented letter would come out wrong.
        auto* f = new ui::Frame(QString::fromLatin1(nome), QString::fromLatin1(titolo), this);
        auto* gl = new QGridLayout(f);
        dip = new ui::ComboBox(QString::fromLatin1(nDip), ui::ComboBox::DropdownList, f);
        uff = new ui::ComboBox(QString::fromLatin1(nUff), ui::ComboBox::DropdownList, f);
        persona = new ui::ComboBox(QString::fromLatin1(nPers), ui::ComboBox::DropdownList, f);
        gl->addWidget(et("LblDip", "Dipartimento", f), 0, 0);
        gl->addWidget(dip, 0, 1);
        gl->addWidget(et("LblUff", "Ufficio", f), 1, 0);
        gl->addWidget(uff, 1, 1);
        gl->addWidget(et("LblComp", "Componente", f), 2, 0);
        gl->addWidget(persona, 2, 1);
        for (auto* c : {dip, uff, persona})
            c->setMinimumWidth(220);
        alto->addWidget(f, 1);
        return f;
    };
    InviatoDaFrame = lato("InviatoDaFrame", "Assegnante", InviatoDaDipCmb, InviatoDaUfficioCmb, InviatoDaComponenteCmb,
                          "InviatoDaDipCmb", "InviatoDaUfficioCmb", "InviatoDaComponenteCmb");
    InviatoAFrm = lato("InviatoAFrm", "Assegnatario", InviatoADipCmb, InviatoAUfficioCmb, InviatoAComponenteCmb,
                       "InviatoADipCmb", "InviatoAUfficioCmb", "InviatoAComponenteCmb");
    PresoInCaricoChk = new ui::CheckBox(QStringLiteral("PresoInCaricoChk"),
                                        QStringLiteral("Solo documenti presi in carico dal destinatario"), InviatoAFrm);
    // The cast holds because lato gave this frame a grid layout. Rows 0 to 2 are taken by the
    // combos, so the check box goes in row 3 across both columns.
    static_cast<QGridLayout*>(InviatoAFrm->layout())->addWidget(PresoInCaricoChk, 3, 0, 1, 2);
    v->addLayout(alto);
    RisultatiFrame = new ui::Frame(QStringLiteral("RisultatiFrame"), QStringLiteral("Risultati"), this);
    auto* rr = new QHBoxLayout(RisultatiFrame);
    NumRisultatiCmb = new ui::ComboBox(QStringLiteral("NumRisultatiCmb"), ui::ComboBox::DropdownList, RisultatiFrame);
    // Gives ten choices from 50 to 500. Form_Load selects by position, so changing the start or
    // the step also changes the default.
    for (int n = 50; n <= 500; n += 50)
        NumRisultatiCmb->addItem(QString::number(n));
    rr->addWidget(et("Label6", "Visualizza", RisultatiFrame));
    rr->addWidget(NumRisultatiCmb);
    rr->addWidget(et("Label7", "risultati", RisultatiFrame));
    rr->addStretch(1);
    v->addWidget(RisultatiFrame);
    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    // The order matches the first five fields that Cerca reads from each row.
    const std::pair<const char*, int> cs[] = {
        {"Tipo", 600}, {"N° Protocollo", 1350}, {"Data Protocollo", 1420}, {"Oggetto", 4500}, {"Mittente/Destinatario", 4500}};
    for (int i = 0; i < 5; ++i)
        LwProtocolli->columnHeaders().add(QStringLiteral("C") + QString::number(i), QString::fromUtf8(cs[i].first),
                                          cs[i].second);
    v->addWidget(LwProtocolli, 1);

    // Department and office lists have a handler because another list depends on them. The person
    // lists end the chain, so their choice is read when Cerca runs.
    connect(InviatoDaDipCmb, &ui::ComboBox::Click, this, &FrmRiepiloghiIter::InviatoDaDipCmb_Click);
    connect(InviatoADipCmb, &ui::ComboBox::Click, this, &FrmRiepiloghiIter::InviatoADipCmb_Click);
    connect(InviatoDaUfficioCmb, &ui::ComboBox::Click, this, &FrmRiepiloghiIter::InviatoDaUfficioCmb_Click);
    connect(InviatoAUfficioCmb, &ui::ComboBox::Click, this, &FrmRiepiloghiIter::InviatoAUfficioCmb_Click);
    connect(LwProtocolli, &ui::ListView::DblClick, this, &FrmRiepiloghiIter::LwProtocolli_DblClick);
    resize(1100, 640);
}

FrmRiepiloghiIter::~FrmRiepiloghiIter() = default;

// Sets the starting state of the filter: chained lists reset, departments read, 150 results and
// the last 30 days.
void FrmRiepiloghiIter::Form_Load()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // Both department lists share codiciDipartimento, so they must hold the same items in the
        // same order.
        for (ui::ComboBox* c : {InviatoDaDipCmb, InviatoADipCmb})
            azzera(*c, codiciDipartimento);
        // azzera blocks the signals, so the handlers are called by hand. With no department chosen
        // yet, they just put the empty choice in the office and person lists.
        InviatoDaDipCmb_Click();
        InviatoADipCmb_Click();
        const Variant righe = leggiRighe(QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione ")
                                         + QStringLiteral("FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='")
                                         + TestoLetterale(gOperatore.Ente) + QStringLiteral("' "));
        if (haRighe(righe)) {
            const int f = righe.lbound(1);
            for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
                const QString voce = testoCampo(righe(f, r)) + QStringLiteral(" - ") + testoCampo(righe(f + 1, r));
                InviatoDaDipCmb->addItem(voce);
                InviatoADipCmb->addItem(voce);
                // Added once per row although two lists received the item; a second copy would
                // shift the positions of the rows that follow.
                codiciDipartimento << testoCampo(righe(f, r));
            }
        }
    });
    // Position 2 of 50, 100, 150 is 150, the same number Cerca falls back to.
    p.passo([&] { NumRisultatiCmb->setListIndex(2); });
    p.passo([&] {
        DataATxt->setText(vb::dataGGMMAAAA(vb::Today()));
        DataDaTxt->setText(vb::dataGGMMAAAA(vb::Today().addDays(-30)));
    });
}

void FrmRiepiloghiIter::Form_Activate()
{
    // These keys are the texts ELABORATBAR compares with, so a key changed here must be changed
    // there too.
    setToolbarKeys(QStringLiteral("ESCI;CERCA;STAMPA"));
}

void FrmRiepiloghiIter::Form_Deactivate()
{
    core::ScriviStato(QString(), 2);
}

void FrmRiepiloghiIter::Form_Unload(bool&) {}

// Dispatches the toolbar key to search, print or close. A key that matches none of the three does
// nothing.
void FrmRiepiloghiIter::ELABORATBAR(const QString& key)
{
    core::Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    if (key == u"CERCA")
        p.passo([&] { Cerca(); });
    else if (key == u"STAMPA")
        p.passo([&] { Stampa(); });
    else if (key == u"ESCI")
        Unload();
}

// Serves both sides; the caller passes the lists and codes of its own side, which must belong
// together. Offices and persons are emptied before the department is looked at, so going back to
// the empty choice leaves nothing from the former department.
void FrmRiepiloghiIter::riempiUffici(ui::ComboBox& dip, ui::ComboBox& uffici, QStringList& codici,
                                     ui::ComboBox& persone, QStringList& codiciPersone)
{
    using namespace core;
    azzera(uffici, codici);
    azzera(persone, codiciPersone);
    const QString codice = codiceScelto(dip, codiciDipartimento);
    if (codice.isEmpty())
        return;
    // Offices are looked up by body and department together, since the department chosen is what
    // narrows the list.
    const Variant righe = leggiRighe(QStringLiteral("SELECT Tab_Ufficio, Tab_Descrizione ") + QStringLiteral("FROM Tab_Uffici ")
                                     + QStringLiteral("WHERE Tab_Ente = '") + TestoLetterale(gOperatore.Ente)
                                     + QStringLiteral("' AND Tab_Dipartimento = '") + TestoLetterale(codice) + u'\'');
    if (!haRighe(righe))
        return;
    const int f = righe.lbound(1);
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        // The text shown joins code and description, while the bare code goes into codici in the
        // same pass. Skipping one of the two for a row would misalign the rest.
        uffici.addItem(testoCampo(righe(f, r)) + QStringLiteral(" - ") + testoCampo(righe(f + 1, r)));
        codici << testoCampo(righe(f, r));
    }
}

void FrmRiepiloghiIter::InviatoDaDipCmb_Click()
{
    core::Procedura p(objectName(), QStringLiteral("InviatoDaDipCmb_Click"));
    p.passo([&] {
        // The last argument is the code list of the sender's persons, which
        // InviatoDaUfficioCmb_Click later fills with operator codes.
        riempiUffici(*InviatoDaDipCmb, *InviatoDaUfficioCmb, codiciUfficioDa, *InviatoDaComponenteCmb, codiciOperatore);
    });
}

void FrmRiepiloghiIter::InviatoADipCmb_Click()
{
    core::Procedura p(objectName(), QStringLiteral("InviatoADipCmb_Click"));
    p.passo([&] {
        // The recipient's side has its own office and person codes; just the department codes are
        // shared with the sender's side.
        riempiUffici(*InviatoADipCmb, *InviatoAUfficioCmb, codiciUfficioA, *InviatoAComponenteCmb, codiciComponente);
    });
}

// Lists the active operators of the chosen sender office. The person list is reset first, so an
// empty choice or an office without operators leaves just the empty item.
void FrmRiepiloghiIter::InviatoDaUfficioCmb_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("InviatoDaUfficioCmb_Click"));
    p.passo([&] {
        azzera(*InviatoDaComponenteCmb, codiciOperatore);
        const QString ufficio = codiceScelto(*InviatoDaUfficioCmb, codiciUfficioDa);
        if (ufficio.isEmpty())
            return;
        const Variant righe = leggiRighe(QStringLiteral("SELECT Op_Codice_Operatore, Op_Nome, Op_Cognome ")
                                         + QStringLiteral("FROM Tab_Operatori ") + QStringLiteral("WHERE Op_Ente = '")
                                         + TestoLetterale(gOperatore.Ente)
                                         + QStringLiteral("' AND OP_Attivo = 'S' AND Op_CodiceUfficio = '")
                                         + TestoLetterale(ufficio) + u'\'');
        if (!haRighe(righe))
            return;
        const int f = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            InviatoDaComponenteCmb->addItem(testoCampo(righe(f + 1, r)) + u' ' + testoCampo(righe(f + 2, r)));
            // The code kept here is the operator's, unlike the recipient's side, where it is the
            // progressive of an office member.
            codiciOperatore << testoCampo(righe(f, r));
        }
    });
}

// Lists the members of the chosen recipient office who can be assigned work: the end date is
// missing or not yet past, and the assignment flag is SI. They come from a different table than
// the sender's operators, so the two sides cannot share one method as the offices do.
void FrmRiepiloghiIter::InviatoAUfficioCmb_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("InviatoAUfficioCmb_Click"));
    p.passo([&] {
        azzera(*InviatoAComponenteCmb, codiciComponente);
        const QString ufficio = codiceScelto(*InviatoAUfficioCmb, codiciUfficioA);
        if (ufficio.isEmpty())
            return;
        // The department is read again from its combo and goes into the condition with the office,
        // so the two must still match; riempiUffici ensures it by resetting the offices when the
        // department changes.
        const Variant righe = leggiRighe(
            QStringLiteral("SELECT Tab_Progressivo, Tab_Componente, '' ") + QStringLiteral("FROM Tab_UfficiComponenti ")
            + QStringLiteral("WHERE Tab_Ente = '") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' AND Tab_Dipartimento = '")
            + TestoLetterale(codiceScelto(*InviatoADipCmb, codiciDipartimento)) + QStringLiteral("' AND Tab_Ufficio = '")
            + TestoLetterale(ufficio) + QStringLiteral("' AND (Tab_DataFine IS NULL Or Tab_DataFine >= GETDATE()) ")
            + QStringLiteral(" AND Tab_FlagAssegnazione = 'SI'"));
        if (!haRighe(righe))
            return;
        const int f = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            InviatoAComponenteCmb->addItem(testoCampo(righe(f + 1, r)) + u' ');
            // The progressive is what Cerca passes on as componenteA, not the name displayed.
            codiciComponente << testoCampo(righe(f, r));
        }
    });
}

// Collects the filter, runs the query and refills the grid. A refused search text stops it before
// the query, so the rows already listed stay; a query without matches leaves the grid empty.
void FrmRiepiloghiIter::Cerca()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("Cerca"));
    FiltroRiepiloghi f;
    f.righe = static_cast<int>(vb::Val(NumRisultatiCmb->text()));
    // Val gives 0 for an empty or non-numeric text, and a limit of 0 rows would make no sense.
    if (f.righe <= 0)
        f.righe = 150;
    // Just the value 1 counts as ticked; another state of the box is treated as off.
    f.entrata = EntrataChk->value() == 1;
    f.uscita = UscitaChk->value() == 1;
    f.oggetto = OggettoTxt->text();
    f.mittDest = MittDestTxt->text();
    // A true result means the texts were refused, and the search ends here. The control name and
    // the label travel with each text.
    if (rifiutaTestiCercati(*this, {{QStringLiteral("OggettoTxt"), QStringLiteral("Oggetto"), f.oggetto},
                                    {QStringLiteral("MittDestTxt"), QStringLiteral("Mitt/Dest"), f.mittDest}}))
        return;
    // Unlike the in-tray, an unreadable date raises no message here: the bound simply keeps its
    // default in the filter. Each bound is read separately, so one may be set without the other.
    if (const auto d = dataDigitata(DataDaTxt->text()))
        f.dal = d->date();
    if (const auto d = dataDigitata(DataATxt->text()))
        f.al = d->date();
    // An empty code means no choice at that level, so choosing a department alone leaves office
    // and person empty in the filter.
    f.dipartimentoDa = codiceScelto(*InviatoDaDipCmb, codiciDipartimento);
    f.ufficioDa = codiceScelto(*InviatoDaUfficioCmb, codiciUfficioDa);
    f.operatoreDa = codiceScelto(*InviatoDaComponenteCmb, codiciOperatore);
    f.dipartimentoA = codiceScelto(*InviatoADipCmb, codiciDipartimento);
    f.ufficioA = codiceScelto(*InviatoAUfficioCmb, codiciUfficioA);
    f.componenteA = codiceScelto(*InviatoAComponenteCmb, codiciComponente);
    QString componente;
    // The extra lookup is made for this level alone. For the others, and when no row is found,
    // componente stays empty and is passed on that way.
    if (gOperatore.Livello == 6) {
        p.passo([&] {
            const Variant r = leggiRiga(istruzioneComponenteOperatore(gOperatore));
            // The bounds are compared before the first field is read, because an array can also
            // have no elements.
            if (r.isArray() && r.ubound() >= r.lbound())
                componente = testoCampo(r.at(r.lbound()));
        });
    }
    Variant righe;
    p.passo([&] {
        // The statement is kept in a member, so it remains available after the search has ended.
        TestoSQL = istruzioneRiepiloghiIter(gOperatore, f, componente);
        righe = leggiRighe(TestoSQL);
        // Cleared ahead of the test for rows below, so a search without matches does not leave the
        // previous result on screen.
        LwProtocolli->listItems().clear();
    });
    if (!haRighe(righe))
        return;
    p.passo([&] {
        const int c = righe.lbound(1);
        for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
            ui::ListItem* it = LwProtocolli->listItems().add({}, testoCampo(righe(c, r)));
            it->setSubItem(1, testoCampo(righe(c + 1, r)));
            it->setSubItem(2, testoCampo(righe(c + 2, r)));
            // Field 5 has no column of its own. It goes to testoRiservato with the operator's
            // privacy setting, which settles what is shown as the subject.
            it->setSubItem(3, testoRiservato(testoCampo(righe(c + 3, r)), righe(c + 5, r), gOperatore.AbilPrivacy, 39));
            it->setSubItem(4, testoCampo(righe(c + 4, r)));
        }
    });
}

// Searches again before printing, so a filter changed since the last search counts in the print
// once Cerca accepts it. With no rows in the grid nothing is printed.
void FrmRiepiloghiIter::Stampa()
{
    Cerca();
    if (LwProtocolli->listItems().count() == 0)
        return;
    // Position 0 becomes an empty text, which keeps the dashes out of the heading. For a real
    // choice the whole text is used, code and description for a department or office.
    const auto voce = [](const ui::ComboBox& c) { return c.listIndex() >= 1 ? c.text() : QString(); };
    const QString titolo = intestazioneRiepiloghi(DataDaTxt->text(), DataATxt->text(), voce(*InviatoDaDipCmb),
                                                  voce(*InviatoDaUfficioCmb), voce(*InviatoDaComponenteCmb),
                                                  voce(*InviatoADipCmb), voce(*InviatoAUfficioCmb),
                                                  voce(*InviatoAComponenteCmb));
    // Prints the grid as displayed, so the subject appears on paper in the same form as on screen.
    core::StampaListView(*LwProtocolli, titolo, Variant(2));
}

// Opens the detail of the selected row by its number in cell 1. The pointer is tested first, so a
// double click with no row selected stops before the cell is read, and a blank number opens
// nothing.
void FrmRiepiloghiIter::LwProtocolli_DblClick()
{
    const ui::ListItem* it = LwProtocolli->selectedItem();
    if (!it || vb::Trim(it->subItem(1)).isEmpty())
        return;
    maintenance::MostraDettaglioProtocollo(it->subItem(1));
}

} // namespace velmo::workflow
