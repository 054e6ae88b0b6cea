/*
 * Keeps the rows of Tab_Operatori_DIP that belong to one operator: it lists them, adds one or a
 * whole department's worth, and deletes one. The opener passes its data through four hidden text
 * boxes, which have to be filled before the first activation, because CaricaFlex filters by
 * TxtOper there. Choosing an area refills the departments and choosing a department refills the
 * offices, so each box depends on the one above it. Additions go through inserisci, and every
 * write is followed by a fresh read of the list when it succeeds. The list is also the source of
 * the keys for the duplicate check and for deletion, so its column order matters.
 */
#include "operators/frmopdip.h"

#include "operators/comune.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

namespace {

// Recognised by its whole text and not by its code: the five-character cut used for real offices
// would turn it into "000 -".
const QString Tutti = QStringLiteral("000 - Tutti");

// Under this code an office is called "Unità Operativa". In this form only captions and messages
// depend on it; the queries are the same either way.
bool unitaOperativa()
{
    return gParametri.CodiceASL == QLatin1String("391");
}

QString msgUfficioEstraneo()
{
    return unitaOperativa() ? QStringLiteral("l'unità operativa indicata non appartiene al dipartimento selezionato")
                            : QStringLiteral("l'ufficio indicato non appartiene al dipartimento selezionato");
}

} // namespace

// The fixed five-character code lets Combo3_Click and Command1_Click read it back with left(5) and
// a trim. Code "12" with name "Chirurgia" gives "12    - Chirurgia", and the first five characters
// trim to "12" again. A code longer than five characters could not be recovered from the item.
QString voceStruttura(const QString& codice, const QString& nome, bool chiuso)
{
    const QString c = codice.left(5).leftJustified(5, QLatin1Char(' '));
    if (chiuso)
        return c + QStringLiteral(" - (*) ") + nome + QStringLiteral(" (Non Attivo)");
    return c + QStringLiteral(" - ") + nome;
}

FrmOpDip::FrmOpDip() : ui::Form(NomeFrmOpDip)
{
    setCaption(QStringLiteral("Dipartimenti/Uffici abilitati per l'operatore"));
    auto* colonna = new QVBoxLayout(this);
    // These four boxes are never shown: they carry the operator's code and the operator's own
    // area, department and office from the calling form.
    TxtOper = new ui::TextBox(QStringLiteral("TxtOper"), this);
    TxtEnte = new ui::TextBox(QStringLiteral("TxtEnte"), this);
    txtDipartimento = new ui::TextBox(QStringLiteral("txtDipartimento"), this);
    TxtUff = new ui::TextBox(QStringLiteral("TxtUff"), this);
    for (ui::TextBox* t : {TxtOper, TxtEnte, txtDipartimento, TxtUff})
        t->setVisible(false);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Aggiungi Dipartimento ed Ufficio"), this);
    auto* g = new QGridLayout(Frame1);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Area Organizzativa Omogenea"), Frame1);
    CboEnte = new ui::ComboBox(QStringLiteral("CboEnte"), ui::ComboBox::DropdownList, Frame1);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Dipartimento"), Frame1);
    Combo3 = new ui::ComboBox(QStringLiteral("Combo3"), ui::ComboBox::DropdownList, Frame1);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Ufficio"), Frame1);
    // Unlike the two boxes above, this one accepts typed text, which is why Command1_Click looks
    // the office up before writing it.
    Combo2 = new ui::ComboBox(QStringLiteral("Combo2"), ui::ComboBox::DropdownCombo, Frame1);
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Aggiungi"), Frame1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(CboEnte, 0, 1);
    g->addWidget(Label4, 1, 0);
    g->addWidget(Combo3, 1, 1);
    g->addWidget(Label5, 2, 0);
    g->addWidget(Combo2, 2, 1);
    g->addWidget(Command1, 2, 2);
    g->setColumnStretch(1, 1);
    colonna->addWidget(Frame1);

    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Elenco Dipartimenti ed Uffici associati all'operatore"), this);
    colonna->addWidget(Label3);
    LWDip = new ui::ListView(QStringLiteral("LWDip"), this);
    colonna->addWidget(LWDip, 1);
    auto* pulsanti = new QHBoxLayout;
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Cancella Dipartimento dalla lista"), this);
    Command3 = new ui::CommandButton(QStringLiteral("Command3"), QStringLiteral("Esci"), this);
    pulsanti->addWidget(Command2);
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command3);
    colonna->addLayout(pulsanti);
    resize(820, 520);

    connect(CboEnte, &ui::ComboBox::Click, this, &FrmOpDip::CboEnte_Click);
    connect(Combo3, &ui::ComboBox::Click, this, &FrmOpDip::Combo3_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmOpDip::Command1_Click);
    connect(Command2, &ui::CommandButton::Click, this, &FrmOpDip::Command2_Click);
    connect(Command3, &ui::CommandButton::Click, this, &FrmOpDip::Command3_Click);
}

// Replaces the caption only for the one installation; elsewhere the constructor's "Ufficio" stays.
// Running it again changes nothing, so both load and activation can call it.
void FrmOpDip::etichette()
{
    if (unitaOperativa())
        Label5->setCaption(QStringLiteral("Unità Operativa"));
}

void FrmOpDip::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { etichette(); });
}

// The boxes and the list are filled on the first activation only. Later activations just repeat
// the caption, so returning to the form does not reset what the user has chosen.
void FrmOpDip::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { etichette(); });
    if (attivata_)
        return;
    p.passo([&] { Riempi_Combo(); });
    p.passo([&] { CaricaFlex(); });
    attivata_ = true;
}

// Empties all three boxes before reading, so with no areas on file the departments and offices are
// left blank too. With areas, the first one is selected and the cascade runs down from it.
void FrmOpDip::Riempi_Combo()
{
    CboEnte->clear();
    Combo3->clear();
    Combo2->clear();
    const Variant r = leggiRighe(QStringLiteral("SELECT  Ente_Codice, Ente_Denominazione  From Tab_Enti ")
                            + QStringLiteral("Order by Ente_Denominazione"));
    if (!haRighe(r))
        return;
    // The result is addressed as column, then row, so the rows run over the second dimension.
    for (int i = r.lbound(2); i <= r.ubound(2); ++i)
        CboEnte->addItem(r.at(0, i).text() + QStringLiteral(" - ") + r.at(1, i).text());
    CboEnte->setListIndex(0);
    CboEnte_Click();
}

// The departments box is emptied before the query, so an area without departments shows none from
// the previous one. Area items are not padded, so reading the code with left(3) and a trim fits
// codes of two or three characters.
void FrmOpDip::CboEnte_Click()
{
    Combo2->clear();
    Combo3->clear();
    const QString ente = vb::Trim(CboEnte->text().left(3));
    const Variant r = leggiRighe(QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione, DIPA_Chiuso From Tab_Dipartimenti ")
                            + QStringLiteral("WHERE Dipa_CodiceEnte='") + q(ente) + QStringLiteral("' Order by Dipa_Denominazione"));
    if (!haRighe(r))
        return;
    for (int i = r.lbound(2); i <= r.ubound(2); ++i)
        Combo3->addItem(voceStruttura(r.at(0, i).text(), r.at(1, i).text(), r.at(2, i).text() == QLatin1String("SI")));
    Combo3->setListIndex(0);
    Combo3_Click();
}

// Lists the offices of the chosen area and department, closed ones included and marked. A
// department without offices gets no "Tutti" entry either, so there is nothing to pick and
// Command1_Click asks for an office unless one is typed.
void FrmOpDip::Combo3_Click()
{
    Combo2->clear();
    const QString ente = vb::Trim(CboEnte->text().left(3));
    const QString dip = vb::Trim(Combo3->text().left(5));
    const Variant r = leggiRighe(QStringLiteral("SELECT tab_Ufficio,Tab_descrizione,Tab_Chiuso FROM Tab_Uffici WHERE tab_ente='")
                            + q(ente) + QStringLiteral("' and Tab_Dipartimento='") + q(dip) + QStringLiteral("' ")
                            + QStringLiteral("Order by tab_descrizione"));
    if (!haRighe(r))
        return;
    // Added before the real offices so that index 0, selected below, is the whole department.
    Combo2->addItem(Tutti);
    for (int i = r.lbound(2); i <= r.ubound(2); ++i)
        Combo2->addItem(voceStruttura(r.at(0, i).text(), r.at(1, i).text(), r.at(2, i).text() == QLatin1String("SI")));
    Combo2->setListIndex(0);
}

// The inner joins leave out a row whose office, department or area is no longer in its table. The
// column order is relied on elsewhere: text() is the area code, subItem(2) the department code,
// subItem(3) its name and subItem(4) the office code. Six columns are read, so the titles and
// widths need six entries each.
void FrmOpDip::CaricaFlex()
{
    const QString sql =
        QStringLiteral("SELECT Tab_Enti.Ente_Codice, Tab_Enti.Ente_Denominazione, Tab_Operatori_DIP.Op_DIP, ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_Denominazione, Tab_Operatori_DIP.Op_Uff,Tab_Uffici.Tab_Descrizione ")
        + QStringLiteral("FROM  Tab_Operatori_DIP INNER JOIN ")
        + QStringLiteral("      Tab_Uffici ON Tab_Operatori_DIP.Op_Ente = Tab_Uffici.Tab_Ente AND Tab_Operatori_DIP.Op_DIP = "
                         "Tab_Uffici.Tab_Dipartimento AND ")
        + QStringLiteral("      Tab_Operatori_DIP.Op_Uff = Tab_Uffici.Tab_Ufficio INNER JOIN ")
        + QStringLiteral("      Tab_Dipartimenti ON Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("      Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN ")
        + QStringLiteral("      Tab_Enti ON Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Enti.Ente_Codice ")
        + QStringLiteral("WHERE Op_Codice = '") + q(TxtOper->text())
        + QStringLiteral("' ORDER BY Ente_Denominazione,Dipa_Denominazione,Tab_Descrizione ");
    Variant titoli = vb::Split(unitaOperativa()
                                   ? QStringLiteral("Codice;Area Organizzativa;Codice;Dipartimento;Codice;Unità Operativa")
                                   : QStringLiteral("Codice;Area Organizzativa;Codice;Dipartimento;Codice;Ufficio"),
                               QStringLiteral(";"));
    Variant larghezze = vb::Split(QStringLiteral("7;20;7;27;7;27"), QStringLiteral(";"));
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        CaricaLWDaQuery(*LWDip, gDBProtocollo, sql, Variant(), false, titoli, larghezze, SetProtocollo, 2,
                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    });
}

// Writes one row for the operator in TxtOper and returns true when the first element of the
// outcome is 0. Each row of the array pairs a column name with its value.
bool FrmOpDip::inserisci(const QString& a, const QString& d, const QString& u)
{
    Variant campi = Variant::array2(0, 3, 0, 1);
    const QString nomi[] = {QStringLiteral("Op_Codice"), QStringLiteral("Op_Ente"), QStringLiteral("Op_DIP"),
                            QStringLiteral("Op_Uff")};
    const QString valori[] = {TxtOper->text(), a, d, u};
    for (int i = 0; i < 4; ++i) {
        campi(i, 0) = nomi[i];
        campi(i, 1) = valori[i];
    }
    // gCondizione is shared with Command2_Click, which leaves a deletion's condition in it, so it
    // is emptied before an insert.
    gCondizione.clear();
    gEsitoUpdate = Update_Tabella(gDBProtocollo, SetProtocollo, QStringLiteral("Tab_Operatori_DIP"), QStringLiteral("A"),
                                  gCondizione, campi, true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    return gEsitoUpdate.at(0).toInt32() == 0;
}

// Checks the choices from area to office, then refuses what the operator already holds, and only
// then writes. Each return leaves the step with nothing written and the boxes as they were.
void FrmOpDip::Command1_Click()
{
    Procedura p(objectName(), QStringLiteral("Command1_Click"));
    p.passo([&] {
        if (CboEnte->text().isEmpty()) {
            ui::msgBox(QStringLiteral("selezionare un'Area Organizzativa dall'elenco"));
            return;
        }
        if (Combo3->text().isEmpty()) {
            ui::msgBox(QStringLiteral("selezionare un Dipartimento dall'elenco"));
            return;
        }
        if (Combo2->text().isEmpty()) {
            ui::msgBox(QStringLiteral("selezionare un Ufficio dall'elenco"));
            return;
        }
        const QString a = vb::Trim(CboEnte->text().left(3));
        const QString d = vb::Trim(Combo3->text().left(5));
        QString u = vb::Trim(Combo2->text().left(5));
        if (vb::Trim(Combo2->text()) != Tutti) {
            // A typed code must name an office of the chosen department: a row for any
            // other code would stay out of the list and enable an office made later.
            const Variant r = leggiRighe(QStringLiteral("SELECT tab_Ufficio FROM Tab_Uffici WHERE tab_ente='") + q(a)
                                         + QStringLiteral("' and Tab_Dipartimento='") + q(d)
                                         + QStringLiteral("' and tab_Ufficio='") + q(u) + QLatin1Char('\''));
            if (!haRighe(r)) {
                ui::msgBox(msgUfficioEstraneo());
                return;
            }
            u = r.at(0, r.lbound(2)).text(); // as the structure spells it
        }
        const QString gia = QStringLiteral("il dipartimento e l'ufficio selezionati sono già stati assegnati all'operatore");
        // The operator's own office, passed in by the opener, counts as already assigned although
        // it need not be in the list. For "Tutti" the code here is "000 -", so held offices are
        // left out by the query further down instead.
        if (TxtEnte->text() == a && txtDipartimento->text() == d && TxtUff->text() == u) {
            ui::msgBox(gia);
            return;
        }
        // List items are numbered from 1. The comparison is exact, which is why a typed code was
        // replaced by the table's spelling above.
        for (int i = 1; i <= LWDip->listItems().count(); ++i) {
            const ui::ListItem* v = LWDip->listItems().item(i);
            if (v->text() == a && v->subItem(2) == d && v->subItem(4) == u) {
                ui::msgBox(gia);
                return;
            }
        }
        bool scritto = false;
        if (vb::Trim(Combo2->text()) == Tutti) {
            // Picks the offices not marked closed that have no row yet for this operator.
            // Repeating the command after a partial failure therefore tries only those still
            // missing.
            const Variant r = leggiRighe(QStringLiteral("SELECT tab_Ufficio FROM Tab_Uffici WHERE tab_ente='") + q(a)
                                    + QStringLiteral("' and Tab_Dipartimento='") + q(d) + QStringLiteral("' ")
                                    + QStringLiteral(" and Tab_Chiuso <> 'SI' and tab_Ufficio NOT IN ")
                                    + QStringLiteral("(SELECT Op_Uff FROM Tab_Operatori_DIP WHERE Op_Ente = '") + q(a)
                                    + QStringLiteral("' AND Op_DIP = '") + q(d) + QStringLiteral("' AND Op_Codice = '")
                                    + q(TxtOper->text()) + QStringLiteral("')"));
            if (!haRighe(r)) {
                // Nothing to add: no write was made, so there is no outcome to test.
                ui::msgBox(QStringLiteral("Nessun ufficio da aggiungere: l'operatore è già abilitato a tutti gli "
                                          "uffici attivi del dipartimento."));
                return;
            }
            bool tutti = true;
            // The call stands to the left of && so that it runs for every office. If the second of
            // three fails, the third is still inserted and the total stays false.
            for (int i = r.lbound(2); i <= r.ubound(2); ++i)
                tutti = inserisci(a, d, r.at(0, i).text()) && tutti;
            scritto = tutti;
            // One failed insert among several still leaves the others written: show them.
            if (!tutti)
                CaricaFlex();
        } else {
            scritto = inserisci(a, d, u);
        }
        // After a failure the boxes keep their choices for another try; only a complete success
        // deselects them.
        if (!scritto)
            return;
        CaricaFlex();
        CboEnte->setListIndex(-1);
        Combo3->setListIndex(-1);
        Combo2->setListIndex(-1);
    });
}

void FrmOpDip::Command2_Click()
{
    Procedura p(objectName(), QStringLiteral("Command2_Click"));
    p.passo([&] {
        const ui::ListItem* v = LWDip->selectedItem();
        if (!v) {
            ui::msgBox(QStringLiteral("Per poter effettuare la cancellazione selezionare un diparimento dall'elenco."));
            return;
        }
        // The question shows the department's name, while the condition below names area,
        // department, office and operator, so the department's other offices keep their rows.
        if (ui::msgBox(QStringLiteral("CONFERMI LA CANCELLAZIONE DEL dipartimento: ") + v->subItem(3),
                       ui::Buttons::YesNo, ui::Icon::Critical)
            != ui::Answer::Yes)
            return;
        gCondizione = QStringLiteral("Op_Ente='") + q(v->text()) + QStringLiteral("' AND Op_Dip= '") + q(v->subItem(2))
            + QStringLiteral("' AND Op_Uff= '") + q(v->subItem(4)) + QStringLiteral("' AND Op_Codice='")
            + q(TxtOper->text()) + QLatin1Char('\'');
        // Operation "C" deletes by the condition alone, so no column values are passed.
        gEsitoUpdate = Update_Tabella(gDBProtocollo, SetProtocollo, QStringLiteral("Tab_Operatori_dip"), QStringLiteral("C"),
                                      gCondizione, Variant(), true, 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        if (gEsitoUpdate.at(0).toInt32() == 0)
            CaricaFlex();
        else
            ui::msgBox(QStringLiteral("ATTENZIONE ! Errore in cancellazione del Dipartimento"), ui::Buttons::Ok,
                       ui::Icon::Critical);
    });
}

void FrmOpDip::Command3_Click()
{
    Unload();
}

} // namespace velmo::operators
