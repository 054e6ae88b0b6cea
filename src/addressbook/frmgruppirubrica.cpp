// FrmGruppiRubrica: layout, the department's groups, opening a group, the member search
// and moving members in and out.

#include "addressbook/frmgruppirubrica.h"

#include "core/ordinacolonna.h"
#include "core/barra.h"
#include "core/caricalista.h"
#include "core/gestionedb.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmo::addressbook {

using namespace velmo::core;

namespace frmgruppirubrica_impl {

// The identifiers of a list, as plain numbers (a text holding none is left out).
QStringList identificativi(const ui::ListView& lista)
{
    // Rows are counted from 1, as in the other list loops here. The result feeds the exclusion in
    // CmdCerca_Click, where the numbers go into the SQL without quotes, so anything that does not
    // parse as a whole number must stay out of it.
    QStringList id;
    for (int i = 1; i <= lista.listItems().count(); ++i) {
        bool ok = false;
        const qint64 n = vb::Trim(lista.listItems().item(i)->text()).toLongLong(&ok);
        if (ok)
            id << QString::number(n);
    }
    return id;
}

// Adds a row at the destination with the code and the sub-items 1 to sottoVoci of the origin. The
// check mark and the text colour are not carried over. The destination needs at least sottoVoci
// columns beside its first.
void copiaRiga(ui::ListView& destinazione, const ui::ListItem& origine, int sottoVoci)
{
    ui::ListItem* riga = destinazione.listItems().add(QString(), origine.text());
    for (int k = 1; k <= sottoVoci; ++k)
        riga->setSubItem(k, origine.subItem(k));
}

} // namespace frmgruppirubrica_impl

using namespace frmgruppirubrica_impl;

bool stessoNomeGruppo(const QString& a, const QString& b)
{
    // Only the ends are trimmed: " soci" and "SOCI " are the same name, while "SO CI" is a
    // different one.
    return vb::Trim(a).compare(vb::Trim(b), Qt::CaseInsensitive) == 0;
}

// Builds the window in two layers: Frame1 with the list of groups on the left and the open group
// on the right, and Picture1, the search panel, which later covers the whole frame. The signals
// are connected at the end, once the controls they refer to exist.
FrmGruppiRubrica::FrmGruppiRubrica() : ui::Form(NomeFrmGruppiRubrica)
{
    setCaption(QStringLiteral("Gestione Gruppi Mittenti/Destinatari"));
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Elenco dei Gruppi gestiti"), Frame1);
    LwNomi = new ui::ListView(QStringLiteral("LwNomi"), Frame1);
    LwNomi->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Raggruppamento"), 3000);
    LwNomi->setMaximumWidth(carattere * 18);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Raggruppamento"), Frame1);
    TxtGruppo = new ui::TextBox(QStringLiteral("TxtGruppo"), Frame1);
    TxtGruppo->setMaxLength(50);
    // Invisible to the operator: it keeps the group name as it was loaded, while TxtGruppo beside
    // it can be edited.
    TxtGruppoOld = new ui::TextBox(QStringLiteral("TxtGruppoOld"), Frame1);
    TxtGruppoOld->setVisible(false);
    CondividChk = new ui::CheckBox(QStringLiteral("CondividChk"), QStringLiteral("Condiviso con altri dipartimenti"), Frame1);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("Mittenti/Destinatari del gruppo:"), Frame1);
    LWMittenti = new ui::ListView(QStringLiteral("LWMittenti"), Frame1);
    LWMittenti->setCheckboxes(true);
    LWMittenti->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Codice"), 900);
    LWMittenti->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("denominazione"), 3000);
    LWMittenti->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Domicilio"), 2600);
    LWMittenti->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Comune"), 1600);
    LWMittenti->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Data annullamento"), 1500);
    CmdAggiungi = new ui::CommandButton(QStringLiteral("CmdAggiungi"), QStringLiteral("Aggiungi Mittenti/Destinatari"), Frame1);
    CmdElmittente = new ui::CommandButton(QStringLiteral("CmdElmittente"), QStringLiteral("Elimina Mittenti/Destinatari"), Frame1);

    auto* gruppo = new QGridLayout;
    gruppo->addWidget(Label2, 0, 0);
    gruppo->addWidget(TxtGruppo, 0, 1);
    gruppo->addWidget(CondividChk, 0, 2);
    gruppo->addWidget(Label3, 1, 0, 1, 3);
    gruppo->addWidget(LWMittenti, 2, 0, 1, 3);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(CmdAggiungi);
    comandi->addWidget(CmdElmittente);
    comandi->addStretch(1);
    gruppo->addLayout(comandi, 3, 0, 1, 3);
    gruppo->setColumnStretch(1, 1);
    gruppo->setRowStretch(2, 1);
    auto* elenco = new QVBoxLayout;
    elenco->addWidget(Label1);
    elenco->addWidget(LwNomi, 1);
    auto* cornice = new QHBoxLayout(Frame1);
    cornice->addLayout(elenco);
    cornice->addLayout(gruppo, 1);

    // Picture1 is a child of Frame1 but is not added to the frame's layout, so nothing places it
    // automatically. collocaRicerca gives it its geometry, and resizeEvent repeats that while the
    // panel is open.
    Picture1 = new ui::PictureBox(QStringLiteral("Picture1"), Frame1);
    Picture1->setAutoFillBackground(true);
    Picture1->setBorderStyle(1);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Visualizza i nominativi appartenenti alla tipologia:"), Picture1);
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, Picture1);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("il cui nome"), Picture1);
    CboFiltro = new ui::ComboBox(QStringLiteral("CboFiltro"), ui::ComboBox::DropdownList, Picture1);
    // The item data, not the position or the caption, tells CmdCerca_Click which comparison to
    // build: 1 matches the start of the name, another value matches the text anywhere in it. Keep
    // 1 on the first meaning if entries are added or reordered.
    CboFiltro->addItem(QStringLiteral("Inizia per"));
    CboFiltro->setItemData(0, 1);
    CboFiltro->addItem(QStringLiteral("Contiene la stringa"));
    CboFiltro->setItemData(1, 2);
    CboFiltro->setListIndex(0);
    txtNome = new ui::TextBox(QStringLiteral("txtNome"), Picture1);
    txtNome->setMaxLength(40);
    CmdCerca = new ui::CommandButton(QStringLiteral("CmdCerca"), QStringLiteral("Avvia Ricerca"), Picture1);
    LWSelMittenti = new ui::ListView(QStringLiteral("LWSelMittenti"), Picture1);
    LWSelMittenti->setCheckboxes(true);
    LWSelMittenti->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Codice"), 900);
    LWSelMittenti->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("denominazione"), 4200);
    LWSelMittenti->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Domicilio"), 3600);
    LWSelMittenti->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Comune"), 2000);
    CmdTrasferisci = new ui::CommandButton(QStringLiteral("CmdTrasferisci"), QStringLiteral("Inserisci i Mittenti/Destinatari nel gruppo"), Picture1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Annulla"), Picture1);
    auto* filtro = new QGridLayout;
    filtro->addWidget(Label4, 0, 0);
    filtro->addWidget(Combo1, 0, 1, 1, 3);
    filtro->addWidget(Label5, 1, 0, Qt::AlignRight);
    filtro->addWidget(CboFiltro, 1, 1);
    filtro->addWidget(txtNome, 1, 2);
    filtro->addWidget(CmdCerca, 1, 3);
    filtro->setColumnStretch(2, 1);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(CmdTrasferisci);
    scelta->addStretch(1);
    scelta->addWidget(CmdEsci);
    auto* pannello = new QVBoxLayout(Picture1);
    pannello->addLayout(filtro);
    pannello->addWidget(LWSelMittenti, 1);
    pannello->addLayout(scelta);
    Picture1->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    resize(sizeHint());

    connect(LwNomi, &ui::ListView::DblClick, this, &FrmGruppiRubrica::LwNomi_DblClick);
    connect(CmdAggiungi, &ui::CommandButton::Click, this, &FrmGruppiRubrica::CmdAggiungi_Click);
    connect(CmdCerca, &ui::CommandButton::Click, this, &FrmGruppiRubrica::CmdCerca_Click);
    connect(CmdTrasferisci, &ui::CommandButton::Click, this, &FrmGruppiRubrica::CmdTrasferisci_Click);
    connect(CmdElmittente, &ui::CommandButton::Click, this, &FrmGruppiRubrica::CmdElmittente_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmGruppiRubrica::CmdEsci_Click);
    connect(TxtGruppo, &ui::TextBox::KeyPress, this, &FrmGruppiRubrica::TxtGruppo_KeyPress);
    connect(LwNomi, &ui::ListView::ColumnClick, this, &FrmGruppiRubrica::LwNomi_ColumnClick);
    connect(LWMittenti, &ui::ListView::ColumnClick, this, &FrmGruppiRubrica::LWMittenti_ColumnClick);
    connect(LWSelMittenti, &ui::ListView::ColumnClick, this, &FrmGruppiRubrica::LWSelMittenti_ColumnClick);
}

// Measured in widths of the letter W, so the window grows with the font, and never smaller than
// the base form asks for. With a W of 10 pixels the wish is 860 by 420; if the base hint is 900 by
// 400, the result is 900 by 420.
QSize FrmGruppiRubrica::sizeHint() const
{
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    return QSize(carattere * 86, carattere * 42).expandedTo(ui::Form::sizeHint());
}

// Records the keys both in the shared toolbar state and in this form, so the two agree. Key
// changes in this file go through here; setting one of the two alone would leave them different.
void FrmGruppiRubrica::pubblica(const QString& tasti)
{
    gBarra.TastiAttivi = tasti;
    setToolbarKeys(tasti);
}

void FrmGruppiRubrica::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // isVisibleTo asks whether the panel itself is open, even if the window is not on screen at
    // that moment. The test is needed because collocaRicerca also shows the panel: without it, a
    // plain resize would open the search.
    if (Picture1->isVisibleTo(Frame1))
        collocaRicerca();
}

void FrmGruppiRubrica::collocaRicerca()
{
    // The frame's own rectangle is the right one because Picture1 is its child and uses its
    // coordinates. raise() puts the panel above the sibling controls, which stay in place
    // underneath, covered but not hidden.
    Picture1->setGeometry(Frame1->rect());
    Picture1->setVisible(true);
    Picture1->raise();
}

// ---------------------------------------------------------------- life cycle

void FrmGruppiRubrica::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { pubblica(QStringLiteral("ESCI;NUOVO")); });
    p.passo([&] { CaricaFlex(); });
    // The waiting state: a group can be picked from LwNomi, but the member list and its two
    // buttons stay disabled until "NUOVO" or "VARIAZIONE" enables them in ELABORATBAR.
    p.passo([&] {
        TxtGruppo->setText(QString());
        TxtGruppoOld->setText(QString());
        LwNomi->setEnabled(true);
        LWMittenti->setEnabled(false);
        CmdElmittente->setEnabled(false);
        CmdAggiungi->setEnabled(false);
    });
}

void FrmGruppiRubrica::Form_Activate()
{
    // The form bridge shows the toolbar, every key and enables the window's own list.
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    if (primaAttivazione_) {
        p.passo([&] { ScriviStato(gruppi::StatoGestione, 0); });
        primaAttivazione_ = false;
    }
    // The types are read again at each activation, so the combo follows changes made to the table
    // meanwhile. The price is that a type chosen before leaving the window falls back to the first
    // entry.
    p.passo([&] {
        Combo1->clear();
        // This entry stands for no filter on the type. CmdCerca_Click recognises it by the text
        // "000" before the dash, so the code and the " - " separator must keep this shape, here
        // and in the rows added below.
        Combo1->addItem(QStringLiteral("000") + QStringLiteral(" - ") + QStringLiteral("Tutte le tipologie"));
        const Variant r = leggiRighe(QStringLiteral("SELECT Tab_codice, Tab_descrizione FROM Tab_TipoUtenza order by tab_codice"));
        // In the array that leiggiRighe returns, the first dimension is the column and the second
        // the row, which is why the loop runs over the bounds of dimension 2.
        if (haRighe(r))
            for (int j = r.lbound(2); j <= r.ubound(2); ++j)
                Combo1->addItem(r.at(0, j).text() + QStringLiteral(" - ") + r.at(1, j).text());
        Combo1->setListIndex(0);
    });
}

void FrmGruppiRubrica::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

void FrmGruppiRubrica::Form_Unload(bool&)
{
    // The bridge hides the toolbar and the host drops the instance.
}

// ---------------------------------------------------------------- groups

void FrmGruppiRubrica::CaricaFlex()
{
    Procedura p(objectName(), QStringLiteral("CaricaFlex"));
    p.passo([&] {
        // The table holds one row for each member of a group, so distinct is what reduces them to
        // one line per group name. Both the body and the department are part of the condition,
        // because the same name may exist in another department.
        const QString sql = QStringLiteral("SELECT distinct Tab_raggruppamento FROM Tab_RubricaGruppi ")
            + QStringLiteral("WHERE Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' AND tab_dipartimento='") + TestoLetterale(gOperatore.Dipartimento) + QStringLiteral("'");
        Variant intestazioni = Variant::list({QStringLiteral("Raggruppamento")});
        Variant larghezze = Variant::list({QStringLiteral("50")});
        CaricaLWDaQuery(*LwNomi, gDBProtocollo, sql, Variant(), false, intestazioni, larghezze,
                        QStringLiteral("PROTOCOLLO"), 2, gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
    });
}

// Empties what the operator sees of a group but leaves TxtGruppoOld as it is. "NUOVO" clears that
// box itself, and opening a group overwrites it.
void FrmGruppiRubrica::SvuotaGruppo()
{
    TxtGruppo->setText(QString());
    LWMittenti->listItems().clear();
    CondividChk->setValue(0);
}

// Opens the selected group: the old members are cleared, the name goes into both text boxes, the
// members are read, and the window then passes to the editing state. Without a selected row
// nothing is touched.
void FrmGruppiRubrica::LwNomi_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwNomi_DblClick"));
    p.passo([&] {
        const ui::ListItem* scelto = LwNomi->selectedItem();
        if (LwNomi->listItems().count() == 0 || !scelto)
            return;
        LWMittenti->listItems().clear();
        TxtGruppo->setText(scelto->text());
        TxtGruppoOld->setText(scelto->text());
        // Every member is read, inactive ones and ones whose municipality is gone too:
        // what is not shown here would be dropped from the group at its next save.
        const QString sql = QStringLiteral("SELECT Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, ")
            + QStringLiteral("[Tab_Domicilio] + ', ' + [tab_Numerocivico] AS Via, Tab_Comuni.Com_Comune, Tab_Cessazione, Tab_Condiviso, Tab_Attivo ")
            + QStringLiteral("FROM (Tab_Rubrica INNER JOIN Tab_RubricaGruppi ON ")
            + QStringLiteral("(Tab_Rubrica.Tab_EnteRubrica = Tab_RubricaGruppi.Tab_Ente) AND ")
            + QStringLiteral("(Tab_Rubrica.Tab_Identificativo = Tab_RubricaGruppi.Tab_Identificativo)) ")
            + QStringLiteral("LEFT JOIN Tab_Comuni ON Tab_Comuni.Com_Codcom = Tab_Rubrica.Tab_ComuneUbicazione ")
            + QStringLiteral("WHERE Tab_raggruppamento='") + TestoLetterale(scelto->text())
            + QStringLiteral("' and Tab_Ente='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' AND Tab_RubricaGruppi.Tab_Dipartimento='") + TestoLetterale(gOperatore.Dipartimento)
            + QStringLiteral("'");
        const Variant r = leggiRighe(sql);
        if (!haRighe(r))
            return;
        // Columns are addressed from the lower bound f in the order of the SELECT: f is the code,
        // f+1 to f+3 name, address and municipality, f+4 the end date, f+5 the shared flag, f+6
        // the active flag. A change to the SELECT list must be matched here.
        const int f = r.lbound(1);
        for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
            ui::ListItem* riga = LWMittenti->listItems().add(QString(), r.at(f, j).text());
            for (int k = 1; k <= 3; ++k)
                riga->setSubItem(k, r.at(f + k, j).text());
            const Variant fine = r.at(f + 4, j);
            // A real date is shown through dataGGMMAAAA; a value that is not one is shown as its
            // plain text instead of being converted.
            riga->setSubItem(4, vb::IsDate(fine) ? vb::dataGGMMAAAA(vb::CDate(fine)) : fine.text());
            // An inactive member is kept in the list but shown in grey. A blank flag counts as
            // inactive, just like 0.
            if (r.at(f + 6, j).isBlank() || vb::Val(r.at(f + 6, j)) == 0)
                riga->setForeColor(QColor(0x80, 0x80, 0x80));
            // The shared flag belongs to the group but is stored on its member rows, so each row
            // sets the box again and the last one read decides.
            CondividChk->setValue(vb::Val(r.at(f + 5, j)) != 0 ? 1 : 0);
        }
        // Uses the same branch as the toolbar key, so the editing state is defined in one place.
        // It runs after the rows are in, and an empty result has already returned above.
        ELABORATBAR(QStringLiteral("VARIAZIONE"));
    });
}

// ---------------------------------------------------------------- member search

void FrmGruppiRubrica::CmdAggiungi_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdAggiungi_Click"));
    p.passo([&] {
        // A search opened from this button starts from the first type and the first comparison.
        // The text in txtNome is not reset, so a name typed earlier still narrows the first
        // result.
        Combo1->setListIndex(0);
        CboFiltro->setListIndex(0);
    });
    // The search relies on the combos having been reset, so it is skipped if that step was
    // abandoned.
    if (!p.abbandonata())
        CmdCerca_Click();
}

// Builds one SELECT from the fixed conditions, the name, the type and the exclusion of the members
// already listed, then fills LWSelMittenti. The text is joined piece by piece, so the order and
// the spaces between the pieces matter.
void FrmGruppiRubrica::CmdCerca_Click()
{
    Procedura p(objectName(), QStringLiteral("CmdCerca_Click"));
    p.passo([&] {
        QString esclusione;
        const QStringList membri = identificativi(*LWMittenti);
        // The bracket opened here is closed where the exclusion is appended. With members 5 and 9
        // the text is " AND (tab_identificativo<>5 AND tab_identificativo<>9", and the ")" follows
        // later. With no members it stays empty and adds no condition.
        if (!membri.isEmpty())
            esclusione = QStringLiteral(" AND (tab_identificativo<>") + membri.join(QStringLiteral(" AND tab_identificativo<>"));
        LWSelMittenti->listItems().clear();
        // The result is capped at 300 rows; a wider match has to be narrowed with the name or the
        // type. Unlike the member list, the search offers active correspondents without an end
        // date. The LEFT JOIN still keeps those whose municipality is not found.
        QString sql = QStringLiteral("SELECT top 300 Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, ")
            + QStringLiteral("[Tab_Domicilio] + ', ' + [tab_Numerocivico] AS Via, Tab_Comuni.Com_Comune ")
            + QStringLiteral("FROM (Tab_Rubrica LEFT JOIN Tab_Comuni ON Tab_Comuni.Com_Codcom = Tab_Rubrica.Tab_ComuneUbicazione)")
            + QStringLiteral("WHERE Tab_EnteRubrica='") + TestoLetterale(gOperatore.Ente)
            + QStringLiteral("' AND tab_cessazione is Null AND Tab_Attivo = 1 AND ");
        const QString n = TestoLetterale(vb::Trim(txtNome->text()));
        // For "ROS" the condition becomes like 'ROS*' with the first comparison and like '*ROS*'
        // with the second. Without a selected entry the second form is used.
        const bool iniziaPer = CboFiltro->listIndex() >= 0 && CboFiltro->itemData(CboFiltro->listIndex()) == 1;
        sql += iniziaPer ? QStringLiteral("tab_denominazione like '") + n + QStringLiteral("*' ")
                         : QStringLiteral("tab_denominazione like '*") + n + QStringLiteral("*' ");
        const QString voce = Combo1->text();
        const int trattino = voce.indexOf(QLatin1Char('-'));
        const QString prima = trattino < 0 ? voce : voce.left(trattino);
        // Cuts at the first dash and drops the blank before it. "000 - Tutte le tipologie" gives
        // "000 " and then "000", so no type condition is added. "012 - X" gives "012", which
        // differs, and the text before " -", again "012", becomes the filter.
        if (prima.left(prima.size() - 1) != u"000") {
            const int separatore = voce.indexOf(QStringLiteral(" -"));
            sql += QStringLiteral(" AND Tab_TipoUtenza='") + TestoLetterale(separatore < 0 ? voce : voce.left(separatore))
                + QStringLiteral("' ");
        }
        if (!esclusione.isEmpty())
            sql += esclusione + QStringLiteral(")");
        const Variant r = leggiRighe(sql);
        if (haRighe(r)) {
            const int f = r.lbound(1);
            for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
                ui::ListItem* riga = LWSelMittenti->listItems().add(QString(), r.at(f, j).text());
                for (int k = 1; k <= 3; ++k)
                    riga->setSubItem(k, r.at(f + k, j).text());
            }
            // While results are shown the toolbar offers just "ESCI", so the group cannot be saved
            // from under the panel; chiudiRicerca brings the saving keys back.
            pubblica(QStringLiteral("ESCI"));
            ScriviStato(gruppi::StatoRaggruppamenti, 0);
        }
        // Outside the test on the rows, so the panel also opens when nothing was found and the
        // operator can change the filter and search again.
        collocaRicerca();
    });
}

// Copies the checked rows into the group on screen; nothing is written to the database here.
// Members already listed are not checked for again, because the search that filled the list
// excluded them.
void FrmGruppiRubrica::CmdTrasferisci_Click()
{
    for (int i = 1; i <= LWSelMittenti->listItems().count(); ++i) {
        const ui::ListItem* riga = LWSelMittenti->listItems().item(i);
        if (!riga->checked())
            continue;
        copiaRiga(*LWMittenti, *riga, 3);
        // The member list has a fifth column, the end date, which the search list lacks. It is
        // left empty because the search returns only correspondents without one.
        LWMittenti->listItems().item(LWMittenti->listItems().count())->setSubItem(4, QString());
    }
    chiudiRicerca();
}

void FrmGruppiRubrica::CmdEsci_Click()
{
    chiudiRicerca();
}

// The common end of the search, whether rows were transferred or not. The results are dropped, so
// the next opening starts from a new query.
void FrmGruppiRubrica::chiudiRicerca()
{
    LWSelMittenti->listItems().clear();
    Picture1->setVisible(false);
    pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
    ScriviStato(gruppi::StatoRaggruppamenti, 0);
}

void FrmGruppiRubrica::CmdElmittente_Click()
{
    // The index moves on only when the row stays. Removing row 2 of 3 brings the old row 3 to
    // position 2, which must be examined next; advancing there would skip it. The count is read
    // again at each turn for the same reason.
    for (int i = 1; i <= LWMittenti->listItems().count();) {
        if (LWMittenti->listItems().item(i)->checked())
            LWMittenti->listItems().remove(i);
        else
            ++i;
    }
}

void FrmGruppiRubrica::TxtGruppo_KeyPress(int& keyAscii)
{
    keyAscii = ui::typedCapital(keyAscii);
}

void FrmGruppiRubrica::ordina(ui::ListView& lista, ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(lista, header);
}

void FrmGruppiRubrica::LwNomi_ColumnClick(ui::ColumnHeader* header)
{
    ordina(*LwNomi, header);
}

void FrmGruppiRubrica::LWMittenti_ColumnClick(ui::ColumnHeader* header)
{
    ordina(*LWMittenti, header);
}

void FrmGruppiRubrica::LWSelMittenti_ColumnClick(ui::ColumnHeader* header)
{
    ordina(*LWSelMittenti, header);
}

// ---------------------------------------------------------------- keys

void FrmGruppiRubrica::ELABORATBAR(const QString& key)
{
    // Moves the window between waiting, where LwNomi is enabled and the member controls are not,
    // and editing, where it is the reverse. NuovoGruppo tells a new group from an opened one. Each
    // change of state must set the controls, the flag and the toolbar keys together.
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        if (key == u"ESCI") {
            Unload();
        } else if (key == u"NUOVO") {
            SvuotaGruppo();
            // With the list disabled, a double-click cannot load another group over the one being
            // typed.
            LwNomi->setEnabled(false);
            TxtGruppo->setText(QString());
            // Clears the name of a group opened earlier, which SvuotaGruppo leaves behind.
            TxtGruppoOld->setText(QString());
            TxtGruppo->setFocus();
            LWMittenti->setEnabled(true);
            CmdElmittente->setEnabled(true);
            CmdAggiungi->setEnabled(true);
            NuovoGruppo = true;
            pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA"));
            ScriviStato(gruppi::StatoRaggruppamenti, 0);
        } else if (key == u"ANNULLA") {
            // Drops the edits on screen without touching the database, and returns to waiting.
            SvuotaGruppo();
            NuovoGruppo = false;
            LwNomi->setEnabled(true);
            LWMittenti->setEnabled(false);
            // The search panel is closed directly instead of through chiudiRicerca, which would
            // publish the editing keys.
            Picture1->setVisible(false);
            LWSelMittenti->listItems().clear();
            CmdElmittente->setEnabled(false);
            CmdAggiungi->setEnabled(false);
            pubblica(QStringLiteral("ESCI;NUOVO;CERCA"));
            ScriviStato(gruppi::StatoRaggruppamenti, 0);
        } else if (key == u"VARIAZIONE") {
            // Reached from LwNomi_DblClick once the members are loaded. Unlike "NUOVO" it leaves
            // the fields alone, and it adds "CANCELLA", since there is a stored group to delete.
            NuovoGruppo = false;
            pubblica(QStringLiteral("ESCI;REGISTRA;ANNULLA;CANCELLA"));
            LwNomi->setEnabled(false);
            LWMittenti->setEnabled(true);
            CmdElmittente->setEnabled(true);
            CmdAggiungi->setEnabled(true);
        } else if (key == u"REGISTRA") {
            registra();
        } else if (key == u"CANCELLA") {
            chiediCancellazione();
        }
    });
}

} // namespace velmo::addressbook
