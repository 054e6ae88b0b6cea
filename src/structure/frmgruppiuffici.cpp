/*
 * Edits named groups of offices, with the existing groups on the left, the members of the open one
 * on the right and a picker laid over both for adding offices. ELABORATBAR moves the form between
 * idle, new and change, and nuovo_ tells a new group from an opened one. Members stay on screen in
 * LWMittenti as "code - text" cells until Registra cuts the codes out again and sends them off in
 * one call. A delete goes through gCondizione and scriviTabella instead, keyed on the name kept in
 * TxtGruppoOld. After a successful save or delete, inattivo reloads the list and returns to idle.
 */
#include "structure/frmgruppiuffici.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/caricalista.h"
#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "structure/strutturacomune.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::structure {

using namespace velmo::core;
using namespace gruppiuffici;

namespace gruppiuffici_impl {

const QString StatoRaggruppamenti = QStringLiteral("Raggruppamenti Uffici");
// Goes to Elabora as its first argument and selects the group save on the protocol server.
constexpr int kOperazioneGruppo = 22;

// The code of a coded text: what stands before the first " - ".
QString codice(const QString& testo)
{
    // The first separator counts, so "01 - Affari - Nord" gives "01". A text without one comes
    // back whole, which lets bare codes pass through unchanged.
    const int fine = testo.indexOf(QStringLiteral(" - "));
    return fine < 0 ? testo : testo.left(fine);
}

// Covers the three forms a missing value can take here: null, as an outer join gives for an office
// without components, an empty Variant, and a text of no length.
bool vuoto(const Variant& v)
{
    return v.isNull() || v.isEmpty() || v.text().isEmpty();
}

// Titles and widths are paired by position, so both lists need the same length: larghezze is read
// at each index of titoli. Column keys are made from the index, C0, C1 and so on.
void colonne(ui::ListView& lista, const QStringList& titoli, const QList<int>& larghezze)
{
    for (int i = 0; i < titoli.size(); ++i)
        lista.columnHeaders().add(QStringLiteral("C%1").arg(i), titoli.at(i), larghezze.at(i));
}

} // namespace gruppiuffici_impl

using namespace gruppiuffici_impl;

// The controls must exist before the connections are made, so costruisci runs first. The
// department list is not filled here but at each activation.
FrmGruppiUffici::FrmGruppiUffici() : ui::Form(NomeFrmGruppiUffici)
{
    setCaption(QStringLiteral("Gestione Gruppi Dipartimenti/Uffici"));
    costruisci();
    connect(LwNomi, &ui::ListView::DblClick, this, &FrmGruppiUffici::LwNomi_DblClick);
    connect(CmdAggiungi, &ui::CommandButton::Click, this, &FrmGruppiUffici::CmdAggiungi_Click);
    connect(CmdElmittente, &ui::CommandButton::Click, this, &FrmGruppiUffici::CmdElmittente_Click);
    connect(CmdTrasferisci, &ui::CommandButton::Click, this, &FrmGruppiUffici::CmdTrasferisci_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmGruppiUffici::CmdEsci_Click);
    connect(Combo1, &ui::ComboBox::Click, this, &FrmGruppiUffici::Combo1_Click);
    // The key arrives by reference, so the value written back is the one the box receives. Text
    // set by code, such as a group name taken from the list, does not pass through this handler.
    connect(TxtGruppo, &ui::TextBox::KeyPress, this, [](int& k) { k = ui::typedCapital(k); });
    // The lambda copies the pointer l, which keeps each list tied to its own header after the loop
    // variable is gone.
    for (ui::ListView* l : {LwNomi, LWMittenti, LWSelMittenti})
        connect(l, &ui::ListView::ColumnClick, this, [l](ui::ColumnHeader* h) { OrdinaPerColonna(*l, h); });
}

void FrmGruppiUffici::costruisci()
{
    auto* esterno = new QVBoxLayout(this);
    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    esterno->addWidget(Frame1);
    auto* g = new QGridLayout(Frame1);
    g->addWidget(new ui::Label(QStringLiteral("Label1"), QStringLiteral("Elenco dei Gruppi gestiti"), Frame1), 0, 0);
    LwNomi = new ui::ListView(QStringLiteral("LwNomi"), Frame1);
    colonne(*LwNomi, {QStringLiteral("Raggruppamento")}, {3600});
    g->addWidget(LwNomi, 1, 0, 4, 1);
    g->addWidget(new ui::Label(QStringLiteral("Label2"), QStringLiteral("Raggruppamento"), Frame1), 0, 1);
    TxtGruppo = new ui::TextBox(QStringLiteral("TxtGruppo"), Frame1);
    TxtGruppo->setMaxLength(30);
    // Hidden copy of the name the group was opened with. Ctrl_NomeGruppo compares against it to
    // detect a rename, Registra sends it next to the new name, and cancellaGruppo deletes by it.
    TxtGruppoOld = new ui::TextBox(QStringLiteral("TxtGruppoOld"), Frame1);
    TxtGruppoOld->setMaxLength(30);
    TxtGruppoOld->setVisible(false);
    g->addWidget(TxtGruppo, 1, 1, 1, 2);
    g->addWidget(new ui::Label(QStringLiteral("Label3"), QStringLiteral("Uffici del gruppo:"), Frame1), 2, 1);
    LWMittenti = new ui::ListView(QStringLiteral("LWMittenti"), Frame1);
    // The ticks in this list choose the rows CmdElmittente_Click removes; they play no part in
    // what is saved.
    LWMittenti->setCheckboxes(true);
    // Each cell holds "code - text". Registra and CmdTrasferisci_Click read the codes back by
    // column position, so the order department, office, component must stay as it is.
    colonne(*LWMittenti, {QStringLiteral("Dipartimento"), QStringLiteral("Ufficio"), QStringLiteral("Componente")},
            {3000, 3000, 2600});
    g->addWidget(LWMittenti, 3, 1, 1, 2);
    auto* bottoni = new QHBoxLayout;
    CmdAggiungi = new ui::CommandButton(QStringLiteral("CmdAggiungi"), QStringLiteral("Aggiungi Uffici"), Frame1);
    CmdElmittente = new ui::CommandButton(QStringLiteral("CmdElmittente"), QStringLiteral("Elimina Uffici"), Frame1);
    bottoni->addStretch(1);
    bottoni->addWidget(CmdAggiungi);
    bottoni->addWidget(CmdElmittente);
    g->addLayout(bottoni, 4, 1, 1, 2);
    g->setColumnStretch(1, 3);
    g->setColumnStretch(0, 1);

    // The picker covers the whole frame while it is shown.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), Frame1);
    // A child widget paints no background of its own by default, so without this the controls
    // beneath would show through the picker.
    Picture1->setAutoFillBackground(true);
    // The picker is a child of Frame1 but is not added to its grid, so no layout sizes it;
    // collocaPicker does that by hand.
    Picture1->setVisible(false);
    auto* p = new QGridLayout(Picture1);
    p->addWidget(new ui::Label(QStringLiteral("Label4"), QStringLiteral("Dipartimento:"), Picture1), 0, 0);
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, Picture1);
    p->addWidget(Combo1, 0, 1);
    p->addWidget(new ui::Label(QStringLiteral("Label5"), QStringLiteral("Elenco degli uffici"), Picture1), 1, 0, 1, 2);
    LWSelMittenti = new ui::ListView(QStringLiteral("LWSelMittenti"), Picture1);
    LWSelMittenti->setCheckboxes(true);
    // Here codes and descriptions stand in separate columns, unlike in LWMittenti.
    // CmdTrasferisci_Click joins them in pairs, 0 with 1 and 2 with 3.
    colonne(*LWSelMittenti,
            {QStringLiteral("Codice Ufficio"), QStringLiteral("Denominazione Ufficio"), QStringLiteral("Codice Comp."),
             QStringLiteral("Generalità Componente")},
            {1500, 3600, 1300, 3000});
    p->addWidget(LWSelMittenti, 2, 0, 1, 2);
    auto* scelte = new QHBoxLayout;
    scelte->addStretch(1);
    CmdTrasferisci = new ui::CommandButton(QStringLiteral("CmdTrasferisci"), QStringLiteral("Inserisci gli Uffici nel nel gruppo"),
                                           Picture1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Annulla"), Picture1);
    scelte->addWidget(CmdTrasferisci);
    scelte->addWidget(CmdEsci);
    p->addLayout(scelte, 3, 0, 1, 2);
    p->setColumnStretch(1, 1);
    setMinimumSize(900, 480);
    resize(980, 520);
}

// The open picker must follow the frame by hand, since no layout manages it. The visibility test
// matters because collocaPicker also shows the picker, and a resize must not open a closed one.
void FrmGruppiUffici::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (Picture1->isVisibleTo(Frame1))
        collocaPicker();
}

// Takes the frame's current size, then raises the picker above its sibling controls so that they
// cannot be reached while it is open.
void FrmGruppiUffici::collocaPicker()
{
    Picture1->setGeometry(Frame1->rect());
    Picture1->setVisible(true);
    Picture1->raise();
}

// The active keys are held in two places, the shared gBarra and this window's toolbar. Changing
// them through this method keeps the two equal.
void FrmGruppiUffici::pubblica(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

// ---------------------------------------------------------------- life cycle

void FrmGruppiUffici::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { pubblica(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] { Carica_Gruppi(); });
    // In the idle state only the list of groups is usable. The member list and its two buttons
    // stay off until NUOVO or VARIAZIONE turns them on.
    p.passo([&] {
        TxtGruppo->clear();
        TxtGruppoOld->clear();
        LwNomi->setEnabled(true);
        LWMittenti->setEnabled(false);
        CmdElmittente->setEnabled(false);
        CmdAggiungi->setEnabled(false);
    });
}

// Rebuilds the department list at each activation, so departments changed elsewhere show up on
// return to the window. The status text is written at the first activation only.
void FrmGruppiUffici::Form_Activate()
{
    // The form bridge shows the toolbar and enables the window's own keys.
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    if (primaAttivazione_) {
        p.passo([&] { ScriviStato(QStringLiteral("Gestione Gruppi Mittenti/Destinatari"), 0); });
        primaAttivazione_ = false;
    }
    p.passo([&] {
        // Blocks the signals of Combo1 until this step ends, including the index reset below.
        // Otherwise a change of choice during the rebuild could run Combo1_Click, which queries
        // the offices and narrows the toolbar to ESCI.
        const QSignalBlocker blocco(Combo1);
        Combo1->clear();
        // Limited to the operator's area and to departments not marked closed. In SQL a null
        // Dipa_Chiuso does not satisfy the comparison either, so such a row is left out as well.
        const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"),
                                     QStringLiteral("SELECT Dipa_CodDipartimento, Dipa_Denominazione From Tab_Dipartimenti ")
                                         + QStringLiteral("Where Dipa_CodiceEnte = '") + RaddoppiaApici(gOperatore.Ente)
                                         + QStringLiteral("' AND Dipa_Chiuso<>'SI'")
                                         + QStringLiteral("ORDER BY Tab_Dipartimenti.Dipa_CodDipartimento"),
                                     gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        // Rows run along the second dimension and fields along the first. Any other shape of
        // answer leaves the list empty. A row with "01" and "Affari Generali" becomes "01 - Affari
        // Generali", from which codice later recovers "01".
        if (r.isArray() && r.dimensions() == 2)
            for (int i = r.lbound(2); i <= r.ubound(2); ++i)
                Combo1->addItem(r.at(r.lbound(1), i).text() + QStringLiteral(" - ") + r.at(r.lbound(1) + 1, i).text());
        // Rebuilt, the list has no choice until the operator or the picker makes one.
        Combo1->setListIndex(-1);
    });
}

void FrmGruppiUffici::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

// The table holds one row per member, so distinct is what makes a group of three offices appear
// once. The filter matches the one used for opening, checking and deleting: operator's area and
// current department.
void FrmGruppiUffici::Carica_Gruppi()
{
    CaricaElencoProtocollo(*LwNomi,
                           QStringLiteral("SELECT distinct Tab_raggruppamento FROM Tab_UfficiGruppi ")
                               + QStringLiteral("WHERE Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
                               + QStringLiteral("' AND Tab_DipartimentoGruppo='") + RaddoppiaApici(gOperatore.Dipartimento) + u'\'',
                           QStringLiteral("Raggruppamento"), QStringLiteral("50"));
}

// Leaves TxtGruppoOld as it is, so starting a new group also needs that box cleared, as NUOVO
// does.
void FrmGruppiUffici::Svuota_Gruppo()
{
    TxtGruppo->clear();
    LWMittenti->listItems().clear();
}

// The way back to idle after a successful save or delete. The list is read again because a group
// may have been added, renamed or removed.
void FrmGruppiUffici::inattivo()
{
    pubblica(QStringLiteral("ESCI;NUOVO"));
    Carica_Gruppi();
    TxtGruppo->clear();
    TxtGruppoOld->clear();
    LWMittenti->listItems().clear();
    LwNomi->setEnabled(true);
    LWMittenti->setEnabled(false);
    CmdElmittente->setEnabled(false);
    CmdAggiungi->setEnabled(false);
    nuovo_ = false;
}

// ---------------------------------------------------------------- commands

void FrmGruppiUffici::ELABORATBAR(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        // ESCI, NUOVO, REGISTRA, ANNULLA and CANCELLA match keys published to the toolbar.
        // VARIAZIONE is raised from code, by LwNomi_DblClick; a text that matches no branch does
        // nothing.
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"NUOVO") {
            Svuota_Gruppo();
            // While a group is being edited the list of groups is off, so a double click cannot
            // replace the members on screen with those of another group.
            LwNomi->setEnabled(false);
            TxtGruppo->clear();
            TxtGruppoOld->clear();
            TxtGruppo->setFocus();
            LWMittenti->setEnabled(true);
            CmdElmittente->setEnabled(true);
            CmdAggiungi->setEnabled(true);
            // Makes Ctrl_NomeGruppo look the name up in every case, and makes Registra refuse an
            // empty member list instead of offering a delete.
            nuovo_ = true;
            pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(StatoRaggruppamenti, 0);
        } else if (tasto == u"ANNULLA") {
            Svuota_Gruppo();
            nuovo_ = false;
            LwNomi->setEnabled(true);
            LWMittenti->setEnabled(false);
            // The picker can be open with ANNULLA still active: when there are no departments, or
            // the chosen one yields no offices, Combo1_Click does not get as far as narrowing the
            // keys.
            Picture1->setVisible(false);
            LWSelMittenti->listItems().clear();
            CmdElmittente->setEnabled(false);
            CmdAggiungi->setEnabled(false);
            // "CERCA" has nothing to do here: the idle keys are the opening ones.
            pubblica(QStringLiteral("ESCI;NUOVO"));
            ScriviStato(StatoRaggruppamenti, 0);
        } else if (tasto == u"REGISTRA") {
            Registra();
        } else if (tasto == u"CANCELLA") {
            // The question is asked here and not in cancellaGruppo, because Registra reaches the
            // same delete with a question of its own.
            if (ui::msgBox(MsgConfermaCancella, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes)
                cancellaGruppo();
        } else if (tasto == u"VARIAZIONE") {
            // Expects the name boxes and the members to be filled already; it only switches the
            // controls, and is the one state that offers CANCELLA.
            nuovo_ = false;
            pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            LwNomi->setEnabled(false);
            LWMittenti->setEnabled(true);
            CmdElmittente->setEnabled(true);
            CmdAggiungi->setEnabled(true);
        }
    });
}

// Opens the selected group: fills both name boxes and the member list, then enters the change
// state. If the query gives no two-dimensional array, it stops before that and the list of groups
// stays enabled.
void FrmGruppiUffici::LwNomi_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwNomi_DblClick"));
    p.passo([&] {
        ui::ListItem* item = LwNomi->selectedItem();
        // A double click can arrive with an empty list or with no row selected.
        if (LwNomi->listItems().count() == 0 || !item)
            return;
        LWMittenti->listItems().clear();
        TxtGruppo->setText(item->text());
        TxtGruppoOld->setText(item->text());
        // The inner joins supply the descriptions and require the office and its department to
        // exist. The components come through an outer join, so a member that stands for an office
        // without a component keeps its row, with nulls in the last two fields.
        const QString sql =
            QStringLiteral("SELECT Tab_UfficiGruppi.Tab_Dipartimento, Tab_Dipartimenti.Dipa_Denominazione, ")
            + QStringLiteral("Tab_UfficiGruppi.Tab_Ufficio, Tab_Uffici.Tab_Descrizione, Tab_UfficiComponenti.Tab_Progressivo, "
                             "Tab_UfficiComponenti.Tab_Componente ")
            + QStringLiteral("FROM Tab_Dipartimenti INNER JOIN ")
            + QStringLiteral("Tab_Uffici ON Tab_Dipartimenti.Dipa_CodiceEnte = Tab_Uffici.Tab_Ente AND ")
            + QStringLiteral("Tab_Dipartimenti.Dipa_CodDipartimento = Tab_Uffici.Tab_Dipartimento INNER JOIN ")
            + QStringLiteral("Tab_UfficiGruppi ON Tab_Uffici.Tab_Ente = Tab_UfficiGruppi.Tab_Ente AND Tab_Uffici.Tab_Dipartimento = "
                             "Tab_UfficiGruppi.Tab_Dipartimento AND ")
            + QStringLiteral("Tab_Uffici.Tab_Ufficio = Tab_UfficiGruppi.Tab_Ufficio LEFT OUTER JOIN ")
            + QStringLiteral("Tab_UfficiComponenti ON Tab_UfficiGruppi.Tab_Ente = Tab_UfficiComponenti.Tab_Ente AND ")
            + QStringLiteral("Tab_UfficiGruppi.Tab_Dipartimento = Tab_UfficiComponenti.Tab_Dipartimento AND ")
            + QStringLiteral("Tab_UfficiGruppi.Tab_Ufficio = Tab_UfficiComponenti.Tab_Ufficio AND Tab_UfficiGruppi.Tab_Componente = "
                             "Tab_UfficiComponenti.Tab_Progressivo ")
            + QStringLiteral("WHERE Tab_raggruppamento='") + RaddoppiaApici(item->text())
            + QStringLiteral("' AND Tab_UfficiGruppi.Tab_Ente='") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' AND ")
            + QStringLiteral("Tab_DipartimentoGruppo='") + RaddoppiaApici(gOperatore.Dipartimento) + u'\'';
        const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"), sql, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        if (!r.isArray() || r.dimensions() != 2)
            return;
        const int f = r.lbound(1);
        for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
            // Field c of the current row, counted from zero whatever the lower bound of the array
            // is.
            auto v = [&](int c) { return r.at(f + c, i); };
            ui::ListItem* riga =
                LWMittenti->listItems().add({}, v(0).text() + QStringLiteral(" - ") + v(1).text());
            riga->setSubItem(1, v(2).text() + QStringLiteral(" - ") + v(3).text());
            // The code "0" stands for no component and must match what the picker produces. Fields
            // "01", "Affari", "003", "Protocollo", null, null give the cells "01 - Affari", "003 -
            // Protocollo" and "0 - Nessun Componente".
            riga->setSubItem(2, vuoto(v(4)) ? QStringLiteral("0 - Nessun Componente")
                                            : v(4).text() + QStringLiteral(" - ") + v(5).text());
        }
        // Comes last, once the members are in place, so a failed read does not leave the form in
        // the change state.
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

// Opens the picker on the first department. With no departments it opens empty and the toolbar
// keys stay as they were.
void FrmGruppiUffici::CmdAggiungi_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdAggiungi_Click"));
    p.passo([&] {
        collocaPicker();
        if (Combo1->listCount() > 0) {
            // The offices are loaded by the combo's Click. Choosing index 0 when it is already
            // chosen is no change to rely on for that event, so the handler is called directly in
            // that case.
            if (Combo1->listIndex() == 0)
                Combo1_Click();
            else
                Combo1->setListIndex(0);
        }
    });
}

// Lists the open offices of the chosen department, one row per component. An office with three
// components gives three rows, and one without any gives a single row with null component fields.
void FrmGruppiUffici::Combo1_Click()
{
    Procedura p(objectName(), QStringLiteral("Combo1_Click"));
    p.passo([&] {
        // Emptied before the query, so ticks made under another department are lost unless they
        // were transferred first.
        LWSelMittenti->listItems().clear();
        const QString dipartimento = codice(Combo1->text());
        const Variant r = Caricadati(
            QStringLiteral("PROTOCOLLO"),
            QStringLiteral("SELECT Tab_Uffici.Tab_Ufficio, Tab_Uffici.Tab_Descrizione,Tab_UfficiComponenti.Tab_Progressivo, "
                           "Tab_UfficiComponenti.Tab_Componente ")
                + QStringLiteral("From Tab_Uffici LEFT OUTER JOIN Tab_UfficiComponenti ON Tab_Uffici.Tab_Ente = ")
                + QStringLiteral("Tab_UfficiComponenti.Tab_Ente AND Tab_Uffici.Tab_Dipartimento = Tab_UfficiComponenti.Tab_Dipartimento ")
                + QStringLiteral("AND Tab_Uffici.Tab_Ufficio = Tab_UfficiComponenti.Tab_Ufficio ")
                + QStringLiteral("WHERE Tab_Uffici.Tab_Ente='") + RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' AND ")
                + QStringLiteral("Tab_Uffici.Tab_Dipartimento='") + RaddoppiaApici(dipartimento)
                + QStringLiteral("' AND Tab_Chiuso<>'SI' ORDER BY Tab_Uffici.Tab_Ufficio, Tab_UfficiComponenti.Tab_Componente"),
            gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
        if (!r.isArray() || r.dimensions() != 2)
            return;
        const int f = r.lbound(1);
        for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
            auto v = [&](int c) { return r.at(f + c, i); };
            ui::ListItem* riga = LWSelMittenti->listItems().add({}, v(0).text());
            riga->setSubItem(1, v(1).text());
            // Val turns the empty text of a missing component into 0, so the cell reads "0", the
            // same code LwNomi_DblClick writes. The duplicate check in CmdTrasferisci_Click
            // depends on this match.
            riga->setSubItem(2, vb::CStr(Variant(vb::Val(v(2).text()))));
            riga->setSubItem(3, vuoto(v(3)) ? QStringLiteral("Nessun Componente") : v(3).text());
        }
        // With the offices listed, saving and cancelling are taken off the toolbar until the
        // picker is closed by one of its own two buttons, which publish the keys again.
        pubblica(QStringLiteral("ESCI"));
        ScriviStato(StatoRaggruppamenti, 0);
    });
}

// Copies the ticked offices into the member list, skipping those already there, and closes the
// picker. Nothing is written to the database before Registra.
void FrmGruppiUffici::CmdTrasferisci_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdTrasferisci_Click"));
    p.passo([&] {
        // With no department chosen (the choice is rebuilt at each activation) nothing is
        // added: a member without its department could not be saved.
        const QString scelta = Combo1->text();
        if (!scelta.isEmpty()) {
            const QString dipartimento = codice(scelta);
            // List items count from 1, here and in the member list.
            for (int i = 1; i <= LWSelMittenti->listItems().count(); ++i) {
                ui::ListItem* s = LWSelMittenti->listItems().item(i);
                if (!s->checked())
                    continue;
                bool presente = false;
                // The count is read afresh at each pass, so rows added earlier in this same
                // transfer are compared too.
                for (int j = 1; j <= LWMittenti->listItems().count() && !presente; ++j) {
                    ui::ListItem* m = LWMittenti->listItems().item(j);
                    // Compares codes, not descriptions, so a renamed office still counts as the
                    // same member. The row "01 - Affari", "003 - Protocollo", "0 - Nessun
                    // Componente" equals a ticked "003" with component "0" under department "01",
                    // and is not added twice.
                    presente = codice(m->text()) == dipartimento && codice(m->subItem(1)) == s->text()
                        && codice(m->subItem(2)) == s->subItem(2);
                }
                if (presente)
                    continue;
                // The whole combo text goes into the first column, since it already has the "code
                // - text" form the other methods expect.
                ui::ListItem* m = LWMittenti->listItems().add({}, scelta);
                m->setSubItem(1, s->text() + QStringLiteral(" - ") + s->subItem(1));
                m->setSubItem(2, s->subItem(2) + QStringLiteral(" - ") + s->subItem(3));
            }
        }
        LWSelMittenti->listItems().clear();
        Picture1->setVisible(false);
        pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
        ScriviStato(StatoRaggruppamenti, 0);
    });
}

// Closes the picker without touching the members, so the group being edited stays as it was before
// the picker opened.
void FrmGruppiUffici::CmdEsci_Click()
{
    LWSelMittenti->listItems().clear();
    Picture1->setVisible(false);
    pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    ScriviStato(QStringLiteral("Raggruppamenti Mittenti/Destinatari"), 0);
}

void FrmGruppiUffici::CmdElmittente_Click()
{
    // Goes from the last row to the first because a removal shifts the rows after it. With rows 2
    // and 3 ticked, an ascending loop would remove 2, find the old row 3 now at 2, and pass over
    // it.
    for (int i = LWMittenti->listItems().count(); i >= 1; --i)
        if (LWMittenti->listItems().item(i)->checked())
            LWMittenti->listItems().remove(i);
}

// Returns true when the name may be saved: not blank, and free among the groups of this area and
// department. The trimmed name is also the one Registra sends.
bool FrmGruppiUffici::Ctrl_NomeGruppo()
{
    if (vb::Trim(TxtGruppo->text()).isEmpty())
        return rifiutaCampo(MsgDenominazione, TxtGruppo);
    // The name is looked for as it will be stored: trimmed.
    const QString nome = vb::Trim(TxtGruppo->text());
    // An unchanged name on an opened group is not looked up, because the group's own rows would be
    // found and reported as a clash. Opening "NORD" and saving "NORD " trims to the same name and
    // passes.
    if (nuovo_ || nome != TxtGruppoOld->text())
        return codiceLibero(QStringLiteral("SELECT top 1 Tab_raggruppamento from Tab_UfficiGruppi WHERE Tab_raggruppamento= '")
                                + RaddoppiaApici(nome) + QStringLiteral("' AND Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
                                + QStringLiteral("' ") + QStringLiteral("AND Tab_DipartimentoGruppo='")
                                + RaddoppiaApici(gOperatore.Dipartimento) + u'\'',
                            MsgNomeUsato, TxtGruppo);
    return true;
}

// Saves the group in one server call. On each failure it returns before inattivo, so the name and
// members stay on screen and the save can be tried again.
void FrmGruppiUffici::Registra()
{
    if (!Ctrl_NomeGruppo())
        return;
    const int n = LWMittenti->listItems().count();
    // An empty list means different things in the two states: a new group is refused, while for an
    // opened one the operator is offered its deletion.
    if (n == 0) {
        if (nuovo_) {
            ui::msgBox(MsgNessunUfficio);
            return;
        }
        if (ui::msgBox(MsgCancellaVuoto, ui::Buttons::YesNo, ui::Icon::Critical) == ui::Answer::Yes)
            cancellaGruppo();
        return;
    }
    ScriviStato(QStringLiteral("REGISTRAZIONE GRUPPI DI UFFICI"), 1);
    // Columns are department, office and component, codes only. Item i of the list goes to row i -
    // 1, because the array starts at 0.
    Variant membri = Variant::array2(0, n, 0, 2);
    for (int i = 1; i <= n; ++i) {
        ui::ListItem* m = LWMittenti->listItems().item(i);
        membri(i - 1, 0) = codice(m->text());
        membri(i - 1, 1) = codice(m->subItem(1));
        membri(i - 1, 2) = codice(m->subItem(2));
    }
    // The values are placed by position: area, new name, operator code, department, members, old
    // name. The old name is empty for a new group, since NUOVO clears its box.
    Variant parametri = Variant::array1(0, 6);
    parametri(0) = gOperatore.Ente;
    parametri(1) = vb::Trim(TxtGruppo->text());
    parametri(2) = gOperatore.Codice;
    parametri(3) = gOperatore.Dipartimento;
    parametri(4) = membri;
    parametri(5) = TxtGruppoOld->text();
    ImpostaAvvisoAttesa(QStringLiteral("OLE - registrazione gruppi rubrica"));
    if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
        gSrvProtocollo.Oggetto.reset();
        ui::msgBox(MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    Variant risposta;
    // Elabora may throw, so the object is released in the handler as well as after a normal
    // return.
    try {
        risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(kOperazioneGruppo), parametri);
    } catch (const std::exception& e) {
        const ErroreCorrente errore = erroreDa(e);
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Aggiornamento Gruppi ") + QString::number(errore.numero)
                        + QStringLiteral(" ") + errore.descrizione);
        gSrvProtocollo.Oggetto.reset();
        return;
    }
    // Released before the answer is examined, so neither outcome below leaves the shared object
    // held.
    gSrvProtocollo.Oggetto.reset();
    // The first element of the answer is the status. On failure the second one, if present, is
    // shown as the message; an answer that is not an array or has one element is shown as text.
    if (!risposta.isArray() || !statoRiuscito(risposta.at(risposta.lbound()))) {
        MostraMessaggio(QStringLiteral("Server Ole, Errore in Aggiornamento gruppi ")
                        + (risposta.isArray() && risposta.ubound() > risposta.lbound()
                               ? risposta.at(risposta.lbound() + 1).text()
                               : risposta.text()));
        return;
    }
    inattivo();
}

// Deletes by TxtGruppoOld, not by the visible name, so a name edited after opening does not change
// which group is removed. The condition covers all the members of the group at once.
void FrmGruppiUffici::cancellaGruppo()
{
    gCondizione = QStringLiteral("Tab_raggruppamento= '") + RaddoppiaApici(TxtGruppoOld->text())
        + QStringLiteral("' AND Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
        + QStringLiteral("' AND Tab_DipartimentoGruppo='") + RaddoppiaApici(gOperatore.Dipartimento) + u'\'';
    // The table rows to delete are named by gCondizione, which is shared, so it must be set right
    // before this call. No values are needed, hence the empty Variant.
    if (!scriviTabella(QStringLiteral("Tab_UfficiGruppi"), QStringLiteral("C"), Variant())) {
        ui::msgBox(MsgErroreCancella, ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    inattivo();
}

} // namespace velmo::structure
