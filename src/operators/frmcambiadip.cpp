/*
 * Shows the area, department and office the session works in, lists the ones enabled for the
 * operator, and copies the codes of the chosen row into the global gOperatore. The first
 * activation does the reading: the three locked boxes first, then the list. Both reads of the
 * current position end in the same joins and filter. A list row alternates code and name for area,
 * department and office, and the queries, the hidden columns and the confirmation all depend on
 * that order.
 */
#include "operators/frmcambiadip.h"

#include "operators/comune.h"

#include "core/procedura.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::operators {

using namespace velmo::core;

namespace {

// From the joins on, the statement of the session's current area, department and office.
QString daCorrente()
{
    // The office is joined on area and department together, so an office code that recurs in
    // another department brings no extra row. The text starts directly with FROM, so a caller's
    // column list must end with a blank.
    return QStringLiteral("FROM Tab_Dipartimenti INNER JOIN ")
        + QStringLiteral("Tab_Uffici ON Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Uffici.Tab_Ente AND ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento INNER JOIN ")
        + QStringLiteral("Tab_Enti ON Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Enti.Ente_Codice ")
        + QStringLiteral("WHERE Tab_Dipartimenti.Dipa_CodiceEnte ='") + q(gOperatore.Ente) + QStringLiteral("' AND ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_CodDipartimento ='") + q(gOperatore.Dipartimento)
        + QStringLiteral("' AND ") + QStringLiteral("Tab_Uffici.Tab_Ufficio ='") + q(gOperatore.Ufficio)
        + QLatin1Char('\'');
}

} // namespace

FrmCambiaDip::FrmCambiaDip() : ui::Form(NomeFrmCambiaDip)
{
    setCaption(QStringLiteral("Cambio Dipartimento ed Ufficio di lavoro"));
    auto* colonna = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    const auto casella = [this](const char* nome) {
        auto* t = new ui::TextBox(QString::fromLatin1(nome), this);
        t->setLocked(true);
        return t;
    };
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Area Organizzativa corrente:"), this);
    Text3 = casella("Text3");
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Dipartimento corrente:"), this);
    Text1 = casella("Text1");
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Ufficio corrente:"), this);
    Text2 = casella("Text2");
    g->addWidget(Label4, 0, 0);
    g->addWidget(Text3, 0, 1);
    g->addWidget(Label1, 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(Label2, 2, 0);
    g->addWidget(Text2, 2, 1);
    colonna->addLayout(g);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Elenco Dipartimenti ed Uffici abilitati per l'operatore"), this);
    colonna->addWidget(Label3);
    LWDip = new ui::ListView(QStringLiteral("LWDip"), this);
    // Codes in hidden columns; the names wide, department and office wider than the area.
    const std::pair<const char*, int> colonne[] = {{"idAOO", 0},   {"Area Organizzativa", 2400}, {"IdDip", 0},
                                                   {"Dipartimento", 3600}, {"iduff", 0},         {"Ufficio", 3600}};
    // The position in this list is the column index used later: 0, 2 and 4 hold the codes, 1, 3
    // and 5 the names. Inserting a column shifts what Command2_Click reads.
    for (const auto& [titolo, larghezza] : colonne)
        LWDip->columnHeaders().add({}, QString::fromLatin1(titolo), larghezza);
    colonna->addWidget(LWDip, 1);
    auto* pulsanti = new QHBoxLayout;
    Command2 = new ui::CommandButton(QStringLiteral("Command2"), QStringLiteral("Imposta nuovo Dipartimento/Ufficio"), this);
    Command3 = new ui::CommandButton(QStringLiteral("Command3"), QStringLiteral("Esci"), this);
    pulsanti->addWidget(Command2);
    pulsanti->addStretch(1);
    pulsanti->addWidget(Command3);
    colonna->addLayout(pulsanti);
    resize(760, 460);
    connect(Command2, &ui::CommandButton::Click, this, &FrmCambiaDip::Command2_Click);
    connect(Command3, &ui::CommandButton::Click, this, &FrmCambiaDip::Command3_Click);
}

void FrmCambiaDip::etichette()
{
    // Only the caption depends on this code. Form_Load and each activation both set it, which does
    // no harm because the text is the same each time.
    if (gParametri.CodiceASL == QLatin1String("391"))
        Label2->setCaption(QStringLiteral("Unità Operativa corrente:"));
}

void FrmCambiaDip::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { etichette(); });
}

void FrmCambiaDip::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] { etichette(); });
    // Only the first activation reads the database. A later one would clear and refill the list,
    // and the operator's selection would be lost.
    if (attivata_)
        return;
    // Set before the reads, so an activation that arrives while they run does not start them
    // again.
    attivata_ = true;
    p.passo([&] { Riempi_Corrente(); });
    p.passo([&] { CaricaElencoAbilitati(); });
}

void FrmCambiaDip::Riempi_Corrente()
{
    const Variant r = leggiRiga(QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione,Tab_Ufficio,Tab_Descrizione, ")
                                + QStringLiteral("Tab_Enti.Ente_Codice, Tab_Enti.Ente_Denominazione ") + daCorrente());
    // Six columns give an upper bound five above the lower one. A shorter row, or the non-array
    // answer that stands for no row, leaves the boxes as they are.
    if (!r.isArray() || r.ubound() - r.lbound() < 5)
        return;
    // Counts from the array's own lower bound, so the code does not depend on whether it starts at
    // 0 or 1.
    auto v = [&](int i) { return r.at(r.lbound() + i).text(); };
    Text1->setText(v(0) + QStringLiteral(" - ") + v(1));
    Text2->setText(v(2) + QStringLiteral(" - ") + v(3));
    Text3->setText(v(4) + QStringLiteral(" - ") + v(5));
}

void FrmCambiaDip::CaricaElencoAbilitati()
{
    // Emptied before the read, so a repeated call does not double the rows.
    LWDip->listItems().clear();
    // The columns are selected in the order of the list's columns, which lets the loop below copy
    // column c to sub-item c. The inner joins leave out an enabled pair whose office, department
    // or area is not in its table.
    const Variant r = leggiRighe(
        QStringLiteral("SELECT Tab_Operatori_DIP.Op_Ente, Tab_Enti.Ente_Denominazione, Tab_Operatori_DIP.Op_DIP, ")
        + QStringLiteral("Tab_Dipartimenti.Dipa_Denominazione, Tab_Operatori_DIP.Op_Uff , Tab_Uffici.Tab_Descrizione ")
        + QStringLiteral("FROM Tab_Operatori_DIP INNER JOIN ")
        + QStringLiteral("Tab_Uffici ON Tab_Operatori_DIP.Op_Ente = Tab_Uffici.Tab_Ente AND Tab_Operatori_DIP.Op_DIP ")
        + QStringLiteral("= Tab_Uffici.Tab_Dipartimento AND ")
        + QStringLiteral("Tab_Operatori_DIP.Op_Uff = Tab_Uffici.Tab_Ufficio INNER JOIN ")
        + QStringLiteral("Tab_Dipartimenti ON Tab_Uffici.Tab_Ente = Tab_Dipartimenti.Dipa_CodiceEnte AND ")
        + QStringLiteral("Tab_Uffici.Tab_Dipartimento = Tab_Dipartimenti.Dipa_CodDipartimento INNER JOIN ")
        + QStringLiteral("Tab_Enti ON Tab_Operatori_DIP.Op_Ente = Tab_Enti.Ente_Codice ")
        + QStringLiteral("WHERE Op_Codice = '") + q(gOperatore.Codice) + QStringLiteral("' ")
        + QStringLiteral("ORDER BY Tab_Dipartimenti.Dipa_Denominazione, Tab_Uffici.Tab_Descrizione "));
    if (haRighe(r))
        for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
            // The matrix is addressed by column first and row second; column 0, the area code,
            // becomes the item's own text.
            ui::ListItem* v = LWDip->listItems().add({}, r.at(0, i).text());
            for (int c = 1; c <= 5; ++c)
                v->setSubItem(c, r.at(c, i).text());
        }
    // The session's present position is added as the last row without being compared with the rows
    // above, so it can appear twice; either row carries the same codes. The area comes first here,
    // unlike in Riempi_Corrente, to fit the list's columns.
    const Variant c = leggiRiga(QStringLiteral("SELECT Tab_Enti.Ente_Codice, Tab_Enti.Ente_Denominazione, "
                                               "Dipa_CodDipartimento, Dipa_Denominazione, Tab_Ufficio, Tab_Descrizione ")
                                + daCorrente());
    if (!c.isArray() || c.ubound() - c.lbound() < 5)
        return;
    const int n = LWDip->listItems().count();
    // The key comes from the row's position: after four enabled rows it is "5K".
    ui::ListItem* v = LWDip->listItems().add(QString::number(n + 1) + QLatin1Char('K'), c.at(c.lbound()).text());
    for (int i = 1; i <= 5; ++i)
        v->setSubItem(i, c.at(c.lbound() + i).text());
}

void FrmCambiaDip::Command2_Click()
{
    const ui::ListItem* s = LWDip->selectedItem();
    if (!s) {
        ui::msgBox(QStringLiteral("Per poter effettuare il cambio bisogna selezionare un diparimento dall'elenco."));
        return;
    }
    // The question shows the names from the odd columns; any answer but Yes keeps the window open
    // and the session unchanged.
    if (ui::msgBox(QStringLiteral("Confermi la selezione dell'AREA ORGANIZZATIVA: ") + s->subItem(1)
                       + QStringLiteral("  - DIPARTIMENTO: ") + s->subItem(3) + QStringLiteral("  - UFFICIO: ")
                       + s->subItem(5),
                   ui::Buttons::YesNo, ui::Icon::Critical)
        != ui::Answer::Yes)
        return;
    // The codes come from the hidden columns. The three are replaced together because an office is
    // looked up by area, department and office, and a mixed set could match no row or the wrong
    // one.
    gOperatore.Ente = s->text();
    gOperatore.Dipartimento = s->subItem(2);
    gOperatore.Ufficio = s->subItem(4);
    Unload();
}

void FrmCambiaDip::Command3_Click()
{
    Unload();
}

} // namespace velmo::operators
