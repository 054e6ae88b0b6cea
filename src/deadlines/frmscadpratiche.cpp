/*
 * Runs a window made of two panels stacked in one layout cell, the criteria with the result list
 * and the detail of one row, and shows one or the other by visibility. A toolbar key enters
 * through ELABORATBAR. For a search, AvviaRicerca gathers the controls into criteria, has a
 * statement built and checked, reads it through leggi and turns each returned row into a list
 * item. The active keys go through pubblica, which keeps a copy in mTasti so that Form_Activate
 * can put them back. The panels have to be built before signals are connected, because the
 * connections use the control pointers.
 */
#include "deadlines/frmscadpratiche.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "deadlines/elenchi.h"
#include "deadlines/scadenze_regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "search/dettaglioregistrazione.h"
#include "search/ricerca_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::deadlines {

using core::gOperatore;
using core::haRighe;


FrmScadPratiche::FrmScadPratiche() : ui::Form(NomeFrmScadPratiche)
{
    setCaption(scadpratiche::Titolo);
    // Both builders come first: the layout and the connect calls below read pointers that have no
    // value until the controls exist.
    costruisciCriteri();
    costruisciPannello();

    auto* area = new QGridLayout(this);
    // Both panels go into cell 0,0, so they cover the same area and need no resizing when one
    // replaces the other.
    area->addWidget(PicCampi, 0, 0);
    area->addWidget(Picture1, 0, 0);
    // Within the constructor this virtual call resolves to the sizeHint of this class.
    resize(sizeHint());

    connect(Dip, &ui::ComboBox::Click, this, &FrmScadPratiche::Dip_Click);
    connect(LwProtocolli, &ui::ListView::Click, this, &FrmScadPratiche::LwProtocolli_Click);
    connect(LwProtocolli, &ui::ListView::ItemCheck, this, &FrmScadPratiche::LwProtocolli_ItemCheck);
    connect(LwProtocolli, &ui::ListView::ColumnClick, this, &FrmScadPratiche::LwProtocolli_ColumnClick);
    connect(CmdAltri, &ui::CommandButton::Click, this, &FrmScadPratiche::CmdAltri_Click);
    connect(CmdEsporta, &ui::CommandButton::Click, this, &FrmScadPratiche::CmdEsporta_Click);
    // One handler serves the whole button array and receives the index of the button pressed.
    btnTB.connect(&ui::CommandButton::Click, this, &FrmScadPratiche::btnTB_Click);
}

QSize FrmScadPratiche::sizeHint() const
{
    // expandedTo keeps the larger value of each dimension. At 96 dpi a pixel is 15 twips, so the
    // minimum is 880 x 640; a base hint of 900 x 500 would give 900 x 640.
    return QSize(ui::twipsToPixels(13200), ui::twipsToPixels(9600)).expandedTo(ui::Form::sizeHint());
}

void FrmScadPratiche::costruisciCriteri()
{
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    // The labels get no object name and are found again by index, as in Label(6) below. The
    // indexes have gaps, so a loop from 0 to the count would not fit them.
    auto etichetta = [&](int i, const QString& testo) {
        return Label.add(i, new ui::Label(QString(), testo, PicCampi));
    };
    // Widths are measured in capital W of the current font, so the two narrow combos follow the
    // font size.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    auto* titolo = etichetta(0, QStringLiteral("Ricerca Pratiche"));
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    OptScadute = new ui::OptionButton(QStringLiteral("OptScadute"), QStringLiteral("Non ancora evase alla scadenza"), PicCampi);
    OptinScad = new ui::OptionButton(QStringLiteral("OptinScad"), QStringLiteral("In scadenza nei prossimi "), PicCampi);
    // Unlike the other combos, this one accepts typed text, so the number of days may be a value
    // outside the list or no number. AvviaRicerca therefore passes it on as text.
    cmbGG = new ui::ComboBox(QStringLiteral("cmbGG"), ui::ComboBox::DropdownCombo, PicCampi);
    for (const char* n : {"1", "2", "3", "4", "5", "10", "15", "30"})
        cmbGG->addItem(QString::fromLatin1(n));
    cmbGG->setMaximumWidth(carattere * 5);
    etichetta(1, QStringLiteral("giorni"));
    etichetta(6, QStringLiteral("Mittente/Destinatario"));
    CodiceMitDest = new ui::TextBox(QStringLiteral("CodiceMitDest"), PicCampi);
    etichetta(7, QStringLiteral("Oggetto"));
    Oggetto = new ui::TextBox(QStringLiteral("Oggetto"), PicCampi);
    etichetta(8, QStringLiteral("Dipartimento"));
    Dip = new ui::ComboBox(QStringLiteral("Dip"), ui::ComboBox::DropdownList, PicCampi);
    etichetta(9, QStringLiteral("Ufficio"));
    Uff = new ui::ComboBox(QStringLiteral("Uff"), ui::ComboBox::DropdownList, PicCampi);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Visualizza primi"), PicCampi);
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, PicCampi);
    for (const char* n : {"50", "100", "150", "200", "250", "300", "350", "400", "500", "1000"})
        Combo1->addItem(QString::fromLatin1(n));
    Combo1->setMaximumWidth(carattere * 5);
    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("Protocolli"), PicCampi);
    Label6 = new ui::Label(QStringLiteral("Label6"), QString(), PicCampi);
    Label6->setFont(grassetto);
    CmdEsporta = new ui::CommandButton(QStringLiteral("CmdEsporta"), QStringLiteral("Esporta in Excel"), PicCampi);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), PicCampi);
    LwProtocolli->setCheckboxes(true);
    // The order here is the order of the cells of a row, used again by AvviaRicerca and
    // colonneRiga. The last three columns have width 0: they carry data with each row without
    // showing it. A column added or moved here must be matched in those two methods.
    const std::pair<const char*, int> colonne[] = {
        {"Data Scadenza", 1400}, {"Tipo", 500}, {"Protocollo", 1500}, {"Data Protocollo", 1500},
        {"Oggetto", 3000}, {"Mittente/Destinatario", 2200}, {"Ufficio Competente", 2400},
        {"Data Assegnazione", 1900}, {"Ritardo", 700}, {"Seriale", 0}, {"Ufficio", 0}, {"Indirizzo", 0}};
    int k = 0;
    for (const auto& [t, l] : colonne)
        LwProtocolli->columnHeaders().add(QStringLiteral("C%1").arg(k++), QString::fromUtf8(t), l);
    // The first click on a heading sorts descending.
    LwProtocolli->setSortOrder(ui::ListView::Ascending);

    auto* griglia = new QGridLayout;
    // Builds a row packed to the left, since the final stretch takes the spare width. The layout
    // has no parent yet; addLayout hands it to the grid, which then owns it.
    auto riga = [](std::initializer_list<QWidget*> w) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            h->addWidget(x);
        h->addStretch(1);
        return h;
    };
    griglia->addWidget(Label(0), 0, 0, 1, 4);
    griglia->addWidget(OptScadute, 1, 0, 1, 2);
    griglia->addLayout(riga({OptinScad, cmbGG, Label(1)}), 1, 2, 1, 2);
    griglia->addWidget(Label(6), 2, 0);
    griglia->addWidget(CodiceMitDest, 2, 1);
    griglia->addWidget(Label(7), 2, 2);
    griglia->addWidget(Oggetto, 2, 3);
    griglia->addWidget(Label(8), 3, 0);
    griglia->addWidget(Dip, 3, 1);
    griglia->addWidget(Label(9), 3, 2);
    griglia->addWidget(Uff, 3, 3);
    griglia->addLayout(riga({Label1, Combo1, Label2}), 4, 0, 1, 2);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);

    auto* piede = new QHBoxLayout;
    piede->addWidget(Label6, 1);
    piede->addWidget(CmdEsporta);
    // Constructed on PicCampi, this layout becomes the panel's own and makes the widgets added
    // through the nested layouts its children.
    auto* pannello = new QVBoxLayout(PicCampi);
    pannello->addLayout(griglia);
    // The stretch of 1 gives the list all the extra height, while criteria and footer keep theirs.
    pannello->addWidget(LwProtocolli, 1);
    pannello->addLayout(piede);
}

// ---------------------------------------------------------------- life cycle

void FrmScadPratiche::pubblica(const QString& tasti)
{
    // Three places are kept in step: the shared bar state, the copy in mTasti and the toolbar
    // itself. "ESCI;CERCA" becomes the two entries ESCI and CERCA, which Form_Activate joins back
    // into the same string.
    core::gBarra.TastiAttivi = tasti;
    mTasti = tasti.split(QLatin1Char(';'));
    setToolbarKeys(tasti);
}

void FrmScadPratiche::rinominaEtichette(bool dettaglio)
{
    search::dettaglio::rinominaEtichette(Label, dettaglio);
}

Variant FrmScadPratiche::leggi(const QString& istruzione)
{
    // Stored before the read, so testoSQL() gives the statement even when the read fails.
    TestoSQL = istruzione;
    return core::leggiRighe(istruzione);
}

void FrmScadPratiche::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    // STAMPA is left out here, as there is no list to print until a search has run.
    p.passo([&] { pubblica(scadpratiche::TastiCaricata); });
    p.passo([&] {
        Picture1->setVisible(false);
        // Counting from zero, index 2 is the entry "150" of the list filled in costruisciCriteri.
        Combo1->setListIndex(2);
        OptScadute->setValue(true);
    });
    p.passo([&] { Riempi_Combo_Base(); });
    p.passo([&] { Label6->setVisible(false); });
    p.passo([&] { rinominaEtichette(false); });
}

void FrmScadPratiche::Form_Activate()
{
    // The form bridge shows the toolbar, every key and enables the form's list.
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // Runs at each activation, so returning to the window shows the criteria panel whichever one
    // was open before.
    p.passo([&] {
        Picture1->setVisible(false);
        PicCampi->setVisible(true);
    });
    // Narrows the toolbar again to the keys last published, after the bridge has shown them all.
    p.passo([&] { setToolbarKeys(mTasti.join(QLatin1Char(';'))); });
    // Clearing is tied to the first activation; without the flag, switching to another window and
    // back would wipe the criteria and the results.
    if (!primaAttivazioneFatta_) {
        p.passo([&] { core::ScriviStato(QStringLiteral("Ricerca Protocolli"), 0); });
        p.passo([&] { SvuotaCampi(); });
        primaAttivazioneFatta_ = true;
    }
    p.passo([&] { rinominaEtichette(true); });
}

void FrmScadPratiche::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

// The cancel argument is unnamed and left alone, so this handler does not stop the closing.
void FrmScadPratiche::Form_Unload(bool&)
{
    // The bridge hides the toolbar and the host drops the instance.
}

// ---------------------------------------------------------------- toolbar

void FrmScadPratiche::ELABORATBAR(const QString& key)
{
    core::Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        if (key == u"ESCI") {
            Unload();
        } else if (key == u"CERCA") {
            // The keys are published before the outcome is known, so STAMPA is offered even when
            // the search finds nothing or is refused; its branch below checks that the list has
            // rows.
            pubblica(scadpratiche::TastiRicerca);
            LwProtocolli->listItems().clear();
            Label6->setVisible(false);
            AvviaRicerca();
        } else if (key == u"ANNULLA") {
            // Goes back to the result list without a new search: the rows are still in
            // LwProtocolli, since only the visibility of the panels changes.
            pubblica(scadpratiche::TastiRicerca);
            Picture1->setVisible(false);
            PicCampi->setVisible(true);
        } else if (key == u"STAMPA") {
            if (LwProtocolli->listItems().count() > 0)
                StampaScaduti(titoloStampa(OptScadute->value(), cmbGG->text(), clock::now().date()));
        } else if (key == u"PRECEDENTE") {
            scorri(+1);
        } else if (key == u"SUCCESSIVO") {
            scorri(-1);
        }
    });
}

void FrmScadPratiche::scorri(int verso)
{
    // A false result means the selection did not move, so the detail on screen still matches it
    // and nothing is reloaded.
    if (!search::dettaglio::scorriElenco(*LwProtocolli, verso, scadpratiche::MsgPrimo, scadpratiche::MsgUltimo))
        return;
    // The click handler is called directly to show the newly selected row, just as if the operator
    // had clicked it.
    LwProtocolli_Click();
    // The iter list is read again only if it is open. isHidden looks at the widget's own flag,
    // whereas isVisible would also depend on its parents.
    if (!lswIter->isHidden())
        Carica_Iter();
}

// ---------------------------------------------------------------- the search

void FrmScadPratiche::AvviaRicerca()
{
    core::Procedura p(objectName(), QStringLiteral("AvviaRicerca"));
    // Declared outside the step because the lambda fills it by reference and the checks after the
    // step need it.
    IstruzionePratiche istruzione;
    p.passo([&] {
        CriteriPratiche c;
        c.scadute = OptScadute->value();
        c.inScadenza = OptinScad->value();
        c.giorni = cmbGG->text();
        c.mittDest = CodiceMitDest->text();
        c.oggetto = Oggetto->text();
        c.dipartimento = Dip->text();
        c.ufficio = Uff->text();
        istruzione = istruzionePratiche(c, gOperatore);
    });
    // After an abandoned step the instruction may still be empty, so it must not be judged or run.
    if (p.abbandonata())
        return;
    // Refused criteria stop here, before any read; the instruction carries the message and the
    // name of the control to correct.
    if (!istruzione.valida()) {
        ui::msgBox(istruzione.messaggio, ui::Buttons::Ok);
        // An empty name is turned into a null pointer first, because findChild called without a
        // name matches any child widget and the focus could land anywhere.
        if (auto* w = istruzione.fuoco.isEmpty() ? nullptr : findChild<QWidget*>(istruzione.fuoco))
            w->setFocus();
        return;
    }
    Variant r;
    p.passo([&] { r = leggi(istruzione.istruzione); });
    if (p.abbandonata())
        return;
    p.passo([&] {
        // Cleared here as well as in ELABORATBAR, because this method is public and can be called
        // on its own; the keys below start again from K1.
        LwProtocolli->listItems().clear();
        const bool scadute = OptScadute->value();
        // Headers are counted from 1, so 9 is "Ritardo". The delay is shown for overdue practices
        // only; in the other search width 0 hides the column while its cell stays in the row.
        LwProtocolli->columnHeaders().item(9)->setWidth(scadute ? 700 : 0);
        if (haRighe(r)) {
            // Read once, so that all the rows are measured against the same day even if midnight
            // passes during the loop.
            const QDate oggi = clock::now().date();
            // The second dimension holds the rows and both bounds are included. With bounds 0 and
            // 2 the loop adds three items, keyed K1, K2 and K3.
            for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
                // The operator's privacy setting goes in with each row, so the cells are already
                // composed for that operator when they reach the list.
                const QStringList c = rigaPratica(r, j, scadute, gOperatore.AbilPrivacy, oggi);
                ui::ListItem* it =
                    LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(j - r.lbound(2) + 1), c.value(0));
                // Cell 0 is the item's own text, so the sub-items start at 1 and cell i falls
                // under the heading with key Ci.
                for (int i = 1; i < c.size(); ++i)
                    it->setSubItem(i, c.at(i));
            }
        } else if (r.isString() && r.text() != core::NessunaRiga) {
            // A failed read is not an empty result: the operator reads why.
            core::MostraMessaggio(r.text());
        }
        // Stands after both branches, so the count is also refreshed when no row came back or the
        // read failed.
        search::dettaglio::mostraTrovati(*Label6, *LwProtocolli);
        LwProtocolli->setVisible(true);
    });
}

// ---------------------------------------------------------------- lists

void FrmScadPratiche::Riempi_Combo_Base()
{
    // Errors reach the caller's handler (the load).
    riempiComboBase(*Dip, *Uff, [this](const QString& s) { return leggi(s); });
}

void FrmScadPratiche::Dip_Click()
{
    // The reads go through leggi, so testoSQL() reports these statements too.
    cliccaDipartimento(*Dip, *Uff, [this](const QString& s) { return leggi(s); });
}

void FrmScadPratiche::SvuotaCampi()
{
    core::Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] { search::dettaglio::svuotaControlli(*this, false); });
    p.passo([&] { LwProtocolli->listItems().clear(); });
}

void FrmScadPratiche::LwProtocolli_ItemCheck(ui::ListItem* item)
{
    core::Procedura p(objectName(), QStringLiteral("LwProtocolli_ItemCheck"));
    p.passo([&] {
        // This return leaves the lambda, not the method.
        if (!item)
            return;
        // The tick is put back even when the click has just removed it, so the box acts as a way
        // to select a row and cannot be used to untick one.
        item->setChecked(true);
        LwProtocolli->setSelectedItem(item);
    });
}

void FrmScadPratiche::LwProtocolli_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*LwProtocolli, header);
}

QStringList FrmScadPratiche::colonneRiga(int i) const
{
    // i must be the position of an existing row, because the item is used straight away.
    const ui::ListItem* it = LwProtocolli->listItems().item(i);
    QStringList c{it->text()};
    // Eleven sub-items after the item's text make twelve values, in heading order and including
    // the three columns of width 0.
    for (int k = 1; k < 12; ++k)
        c << it->subItem(k);
    return c;
}

} // namespace velmo::deadlines
