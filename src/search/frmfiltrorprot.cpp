/*
 * Lets the operator search registrations by criteria, lists the matches and lays a detail panel
 * over the criteria for the chosen one. The toolbar drives it through ELABORATBAR: the search key
 * has AvviaRicerca collect the fields, istruzioneRicerca turn them into a statement or a refusal,
 * and leggi run it before the rows go into LwProtocolli. The criteria panel and the detail panel
 * share one layout cell, and pubblica sets the matching toolbar keys. The lists are filled at
 * load, and the fields are emptied once, on the first activation.
 */
#include "search/frmfiltrorprot.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/letture.h"
#include "core/ordinacolonna.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/stampagriglia.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "search/dettaglioregistrazione.h"
#include "search/ricerca_regole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::search {

using core::gOperatore;
using core::haRighe;

namespace filtrodetail {

Ricercatore ricercatore()
{
    // Built anew at each call, so the searches and lists follow the operator's current data
    // instead of a copy taken at load.
    Ricercatore chi;
    chi.ente = gOperatore.Ente;
    chi.codice = gOperatore.Codice;
    chi.dipartimento = gOperatore.Dipartimento;
    chi.ufficio = gOperatore.Ufficio;
    chi.livello = gOperatore.Livello;
    chi.coppie = core::gSessione.DipUffAbilitati;
    return chi;
}

// Fills a coded list from a two-field answer: the dash entry, then one entry per row.
void riempiElenco(ui::ComboBox& elenco, const Variant& r, int larghezza)
{
    elenco.clear();
    // The dash entry goes in even when r holds no rows, so index 0, selected at the end, exists in
    // every case.
    elenco.addItem(VoceNessuna);
    if (haRighe(r)) {
        // The first field is the code, the second its description. larghezza is the width given to
        // the code inside the entry; whoever cuts the code out again has to use the same number,
        // as Dip_Click does with 5.
        const int c0 = r.lbound(1);
        for (int j = r.lbound(2); j <= r.ubound(2); ++j)
            elenco.addItem(voceCodice(r.at(c0, j).text(), r.at(c0 + 1, j).text(), larghezza));
    }
    elenco.setListIndex(0);
}

} // namespace filtrodetail

using namespace filtrodetail;

FrmFiltroRProt::FrmFiltroRProt() : ui::Form(NomeFrmFiltroRProt)
{
    setCaption(filtrorprot::Titolo);
    costruisciCriteri();
    costruisciPannello();

    // The detail panel lies over the criteria panel while it is shown.
    auto* area = new QGridLayout(this);
    // Both panels sit in the same cell, so switching between them is a matter of visibility and
    // does not move the layout.
    area->addWidget(PicCampi, 0, 0);
    area->addWidget(Picture1, 0, 0);
    // Done after the layout is in place, because sizeHint also takes the size the layout asks for.
    resize(sizeHint());

    // The signals are connected after both build functions because the control pointers have to be
    // set by then.
    connect(Dip, &ui::ComboBox::Click, this, &FrmFiltroRProt::Dip_Click);
    connect(LwProtocolli, &ui::ListView::DblClick, this, &FrmFiltroRProt::LwProtocolli_DblClick);
    connect(LwProtocolli, &ui::ListView::ItemCheck, this, &FrmFiltroRProt::LwProtocolli_ItemCheck);
    connect(LwProtocolli, &ui::ListView::ColumnClick, this, &FrmFiltroRProt::LwProtocolli_ColumnClick);
    connect(StatoProto, &ui::Label::Click, this, &FrmFiltroRProt::StatoProto_Click);
    connect(Command1, &ui::CommandButton::Click, this, &FrmFiltroRProt::Command1_Click);
    connect(CmdAltri, &ui::CommandButton::Click, this, &FrmFiltroRProt::CmdAltri_Click);
    btnTB.connect(&ui::CommandButton::Click, this, &FrmFiltroRProt::btnTB_Click);
}

QSize FrmFiltroRProt::sizeHint() const
{
    // Room for the detail panel's header, body and dossiers without squeezing a field, and
    // for what the layout asks (the columns of the list).
    return QSize(ui::twipsToPixels(13200), ui::twipsToPixels(9600)).expandedTo(ui::Form::sizeHint());
}

void FrmFiltroRProt::costruisciCriteri()
{
    PicCampi = new ui::PictureBox(QStringLiteral("PicCampi"), this);
    // Captions built here use the indexes 0 to 9 and 26. The detail body's captions take 18 to 21,
    // 30 and 31 in the array they are given, so a new index has to avoid those too.
    auto etichetta = [&](int i, const QString& testo) {
        return Label.add(i, new ui::Label(QString(), testo, PicCampi));
    };
    auto casella = [&](const QString& nome, int lunghezza) {
        auto* t = new ui::TextBox(nome, PicCampi);
        t->setMaxLength(lunghezza);
        return t;
    };
    // Field widths below are multiples of a capital W, which in proportional fonts is wider than a
    // digit; that is why six of them are meant to hold the seven digits of a number.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));

    etichetta(0, QStringLiteral("Numero Protocollo"));
    txtAnno = casella(QStringLiteral("txtAnno"), 4);
    TxtNumero = casella(QStringLiteral("TxtNumero"), 7);
    etichetta(1, QStringLiteral("Numero in Emergenza"));
    TxtNumEme = casella(QStringLiteral("TxtNumEme"), 7);
    etichetta(2, QStringLiteral("Data Protocollo"));
    // A list, not a box to type in: its text goes into the statement. "=" is offered
    // first, so a typed date always has its comparison.
    auto* confronto = cmbOperatori.add(1, new ui::ComboBox(QString(), ui::ComboBox::DropdownList, PicCampi));
    for (const char* o : {"=", ">", "<", ">=", "<="})
        confronto->addItem(QString::fromLatin1(o));
    confronto->setListIndex(0);
    DataProtocollo = new ui::TEditBox(QStringLiteral("DataProtocollo"), PicCampi);
    DataProtocollo->setDataType(ui::TEditBox::Date);
    DataProtocollo->setMaxLength(10);
    etichetta(3, QStringLiteral("Mittente/Destinatario"));
    CodiceMitDest = casella(QStringLiteral("CodiceMitDest"), 30);
    etichetta(4, QStringLiteral("Tipo Documento"));
    CodTipoDoc = new ui::ComboBox(QStringLiteral("CodTipoDoc"), ui::ComboBox::DropdownList, PicCampi);
    etichetta(5, QStringLiteral("Oggetto"));
    Oggetto = casella(QStringLiteral("Oggetto"), 30);
    etichetta(6, QStringLiteral("Ricerca Protocolli di "));
    OptTipoProtocollo.add(0, new ui::CheckBox(QString(), QStringLiteral("Entrata"), PicCampi));
    OptTipoProtocollo.add(1, new ui::CheckBox(QString(), QStringLiteral("Uscita"), PicCampi));
    etichetta(8, QStringLiteral("Dipartimento"));
    Dip = new ui::ComboBox(QStringLiteral("Dip"), ui::ComboBox::DropdownList, PicCampi);
    etichetta(9, QStringLiteral("Ufficio"));
    Uff = new ui::ComboBox(QStringLiteral("Uff"), ui::ComboBox::DropdownList, PicCampi);
    etichetta(7, QStringLiteral("Visualizza primi"));
    Combo1 = new ui::ComboBox(QStringLiteral("Combo1"), ui::ComboBox::DropdownList, PicCampi);
    for (const char* n : {"50", "100", "150", "200", "250", "300", "350", "400", "500", "1000"})
        Combo1->addItem(QString::fromLatin1(n));
    // Stands after Combo1 in the same row, so the two captions and the list read as one sentence.
    etichetta(26, QStringLiteral("Protocolli"));
    Label6 = new ui::Label(QStringLiteral("Label6"), QString(), PicCampi);
    QFont grassetto = Label6->font();
    grassetto.setBold(true);
    Label6->setFont(grassetto);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), PicCampi);
    LwProtocolli->setCheckboxes(true);
    // The order has to match the sub-items AvviaRicerca sets: the type is the item's own text,
    // then 1 to 6 from the number to the operator.
    const std::pair<const char*, int> colonne[] = {{"Tipo", 501},           {"N° Protocollo", 1400},
                                                   {"Data Protocollo", 1351}, {"Oggetto", 3601},
                                                   {"Mittente/Destinatario", 2300}, {"Stato", 1001},
                                                   {"Operatore", 1440}};
    int k = 0;
    for (const auto& [titolo, larghezza] : colonne)
        LwProtocolli->columnHeaders().add(QStringLiteral("C%1").arg(k++), QString::fromUtf8(titolo), larghezza);
    // The first click on a heading sorts ascending.
    LwProtocolli->setSortOrder(ui::ListView::Descending);

    txtAnno->setMaximumWidth(carattere * 4);
    TxtNumero->setMaximumWidth(carattere * 6);
    TxtNumEme->setMaximumWidth(carattere * 6);
    DataProtocollo->setMaximumWidth(carattere * 7);
    cmbOperatori(1)->setMaximumWidth(carattere * 4);
    Combo1->setMaximumWidth(carattere * 5);

    auto* griglia = new QGridLayout;
    auto riga = [](std::initializer_list<QWidget*> w) {
        auto* h = new QHBoxLayout;
        for (QWidget* x : w)
            h->addWidget(x);
        // The stretch takes the spare width, so the short fields stay together at the left.
        h->addStretch(1);
        return h;
    };
    griglia->addWidget(Label(0), 0, 0);
    griglia->addLayout(riga({txtAnno, TxtNumero}), 0, 1);
    griglia->addWidget(Label(1), 0, 2);
    griglia->addLayout(riga({TxtNumEme}), 0, 3);
    griglia->addWidget(Label(2), 1, 0);
    griglia->addLayout(riga({cmbOperatori(1), DataProtocollo}), 1, 1);
    griglia->addWidget(Label(6), 1, 2);
    griglia->addLayout(riga({OptTipoProtocollo(0), OptTipoProtocollo(1)}), 1, 3);
    griglia->addWidget(Label(3), 2, 0);
    griglia->addWidget(CodiceMitDest, 2, 1);
    griglia->addWidget(Label(4), 2, 2);
    griglia->addWidget(CodTipoDoc, 2, 3);
    griglia->addWidget(Label(5), 3, 0);
    griglia->addWidget(Oggetto, 3, 1);
    griglia->addWidget(Label(7), 3, 2);
    griglia->addLayout(riga({Combo1, Label(26)}), 3, 3);
    griglia->addWidget(Label(8), 4, 0);
    griglia->addWidget(Dip, 4, 1);
    griglia->addWidget(Label(9), 4, 2);
    griglia->addWidget(Uff, 4, 3);
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);

    auto* pannello = new QVBoxLayout(PicCampi);
    pannello->addLayout(griglia);
    pannello->addWidget(Label6);
    // The stretch factor gives the result list the height left over by the criteria.
    pannello->addWidget(LwProtocolli, 1);
}

// ---------------------------------------------------------------- life cycle

void FrmFiltroRProt::pubblica(const QString& tasti)
{
    // The keys are kept in three places, the global bar, the form's own list and the toolbar
    // itself, and have to change together; so key sets go through here. "ESCI;CERCA" becomes a
    // list of two entries.
    core::gBarra.TastiAttivi = tasti;
    TastiForm = tasti.split(QLatin1Char(';'));
    setToolbarKeys(tasti);
}

void FrmFiltroRProt::rinominaEtichette(bool dettaglio)
{
    search::dettaglio::rinominaEtichette(Label, dettaglio);
}

Variant FrmFiltroRProt::leggi(const QString& istruzione)
{
    // Both members hold the latest read and are overwritten by the next one, the filling of a
    // combo included. A caller that needs its rows for longer has to keep the returned value.
    TestoSQL = istruzione;
    DatiRicerca = core::leggiRighe(istruzione);
    return DatiRicerca;
}

void FrmFiltroRProt::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { pubblica(filtrorprot::TastiCaricata); });
    p.passo([&] {
        Picture1->setVisible(false);
        // Indexes count from 0, so this preselects "150" as the number of rows to show.
        Combo1->setListIndex(2);
        OptTipoProtocollo(0)->setValue(ui::CheckBox::Checked);
        OptTipoProtocollo(1)->setValue(ui::CheckBox::Checked);
    });
    p.passo([&] { Riempi_Combo_Base(); });
    p.passo([&] { Label6->setVisible(false); });
    p.passo([&] { rinominaEtichette(false); });
}

void FrmFiltroRProt::Form_Activate()
{
    // The form bridge shows the toolbar, every key and enables the form's list.
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    // Back from a window opened from the detail panel, the panel stays on its
    // registration; any other activation brings the criteria back.
    if (!modaleAperta_ && !Picture1->isHidden()) {
        p.passo([&] {
            Picture1->setVisible(false);
            mostraCriteri();
        });
    }
    if (!primaAttivazioneFatta_) {
        p.passo([&] { core::ScriviStato(filtrorprot::Titolo, 0); });
        // Only on the first activation: repeated each time, it would wipe the criteria and the
        // results when the operator comes back from another window.
        p.passo([&] { SvuotaCampi(); });
        primaAttivazioneFatta_ = true;
    }
    p.passo([&] { rinominaEtichette(true); });
}

void FrmFiltroRProt::Form_Deactivate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { core::ScriviStato(QString(), 0); });
}

void FrmFiltroRProt::Form_Unload(bool&)
{
    // The bridge hides the toolbar and the host drops the instance.
}

void FrmFiltroRProt::mostraCriteri()
{
    // The detail panel is not hidden here; since both share a cell, the callers hide Picture1
    // first.
    pubblica(filtrorprot::TastiRicerca);
    PicCampi->setVisible(true);
}

// ---------------------------------------------------------------- toolbar

void FrmFiltroRProt::ELABORATBAR(const QString& key)
{
    core::Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        ultimoTasto_ = key;
        if (key == u"ESCI") {
            Unload();
        } else if (key == u"SUCCESSIVO") {
            // "Next" moves up the list and "previous" down, which is also how scorriElenco chooses
            // its end messages; reversing one means reversing the other.
            scorri(-1);
        } else if (key == u"PRECEDENTE") {
            scorri(+1);
        } else if (key == u"CERCA") {
            pubblica(filtrorprot::TastiRicerca);
            // Old rows and the count go before the criteria are checked, so a refused search does
            // not leave results that belong to other criteria.
            LwProtocolli->listItems().clear();
            Label6->setVisible(false);
            AvviaRicerca();
        } else if (key == u"ANNULLA") {
            Picture1->setVisible(false);
            mostraCriteri();
        } else if (key == u"STAMPA") {
            if (LwProtocolli->listItems().count() > 0)
                core::StampaListView(*LwProtocolli, filtrorprot::TitoloStampa, Variant(2));
        }
    });
}

void FrmFiltroRProt::scorri(int verso)
{
    if (!dettaglio::scorriElenco(*LwProtocolli, verso, filtrorprot::MsgPrimo, filtrorprot::MsgUltimo))
        return;
    // Selecting a row does not by itself refresh the detail, so the double-click handler is called
    // for the new one. If the iter list is open it is reloaded too, or it would still show the
    // previous registration's movements.
    LwProtocolli_DblClick();
    if (!lswIter->isHidden())
        Carica_Iter();
}

// ---------------------------------------------------------------- the search

void FrmFiltroRProt::AvviaRicerca()
{
    core::Procedura p(objectName(), QStringLiteral("AvviaRicerca"));
    IstruzioneRicerca istruzione;
    p.passo([&] {
        CriteriFiltro c;
        c.anno = txtAnno->text();
        c.numero = TxtNumero->text();
        c.numeroEmergenza = TxtNumEme->text();
        c.confronto = cmbOperatori(1)->text();
        // The date is set only when the text parses; otherwise c.data keeps its initial state. The
        // other criteria are passed on as typed or chosen, and judging them is left to
        // istruzioneRicerca.
        if (const auto d = vb::parseDate(vb::Trim(DataProtocollo->text())))
            c.data = d->date();
        c.mittDest = CodiceMitDest->text();
        c.tipoDocumento = CodTipoDoc->text();
        c.oggetto = Oggetto->text();
        c.entrata = OptTipoProtocollo(0)->value() == ui::CheckBox::Checked;
        c.uscita = OptTipoProtocollo(1)->value() == ui::CheckBox::Checked;
        c.dipartimento = Dip->text();
        c.ufficio = Uff->text();
        c.righe = Combo1->text();
        istruzione = istruzioneRicerca(c, ricercatore());
    });
    // Without this test, a failure while the criteria are collected would go on with an unfinished
    // istruzione.
    if (p.abbandonata())
        return;
    if (!istruzione.valida()) {
        ui::msgBox(istruzione.messaggio, ui::Buttons::Ok);
        // fuoco is the object name of the field to correct. The comparison box belongs to a
        // control array, so its real name is made from the array's name and index 1. If no control
        // has the name, the focus stays where it is.
        if (auto* w = findChild<QWidget*>(istruzione.fuoco == u"cmbOperatori"
                                              ? ui::ControlArray<ui::ComboBox>::itemName(istruzione.fuoco, 1)
                                              : istruzione.fuoco))
            w->setFocus();
        return;
    }
    Variant r;
    p.passo([&] { r = leggi(istruzione.istruzione); });
    if (p.abbandonata())
        return;
    p.passo([&] {
        LwProtocolli->listItems().clear();
        // A text answer equal to NessunaRiga is a valid empty result and goes on to show a count
        // of 0. Another text is shown as a message, and any other answer that is not an array ends
        // the step, both without a count.
        if (!r.isArray()) {
            // A refused or failed read is not an empty result: the operator reads why
            // (Caricadati has already told a server that could not be reached).
            if (r.isString() && r.text() != core::NessunaRiga)
                core::MostraMessaggio(r.text());
            if (!(r.isString() && r.text() == core::NessunaRiga))
                return;
        } else if (r.dimensions() == 2) {
            const QString abilPrivacy = gOperatore.AbilPrivacy;
            for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
                const VoceRisultato v = voceRisultato(r, j, abilPrivacy);
                // Keys start at "K1" whatever the array's lower bound: with a bound of 0, row 0
                // gets "K1" and row 9 "K10".
                ui::ListItem* it =
                    LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(j - r.lbound(2) + 1), v.tipo);
                it->setSubItem(1, v.numero);
                it->setSubItem(2, v.data);
                it->setSubItem(3, v.oggetto);
                it->setSubItem(4, v.corrispondente);
                it->setSubItem(5, v.stato);
                it->setSubItem(6, v.operatore);
            }
        }
        // The number shown is that of the rows in the list, so it does not tell how many more
        // would match beyond the limit chosen in Combo1.
        search::dettaglio::mostraTrovati(*Label6, *LwProtocolli);
        LwProtocolli->setVisible(true);
    });
}

// ---------------------------------------------------------------- lists

void FrmFiltroRProt::Riempi_Combo_Base()
{
    core::Procedura p(objectName(), QStringLiteral("Riempi_Combo_Base"));
    const Ricercatore chi = ricercatore();
    p.passo([&] {
        const Variant r = leggi(istruzioneTipiDocumento());
        // When the read gives no array the list is left as it is, without even a dash entry.
        if (r.isArray())
            riempiElenco(*CodTipoDoc, r, 3);
    });
    p.passo([&] {
        const Variant r = leggi(istruzioneDipartimenti(chi));
        if (!r.isArray())
            return;
        {
            // Filling the list changes its selection, which could fire Dip_Click and a read of the
            // offices in the middle of it. The signals are blocked inside this block only, and the
            // handler is then called once by hand.
            const QSignalBlocker silenzio(Dip);
            riempiElenco(*Dip, r, 5);
        }
        Dip_Click();
    });
    p.passo([&] {
        // This step has to follow the departments: Dip_Click empties Uff, so in the opposite order
        // the offices read here would be lost. Without a statement for this operator, Uff keeps
        // what Dip_Click left.
        const std::optional<QString> uffici = istruzioneUffici(chi);
        if (!uffici)
            return;
        const Variant r = leggi(*uffici);
        if (r.isArray())
            riempiElenco(*Uff, r, 5);
    });
}

void FrmFiltroRProt::Dip_Click()
{
    core::Procedura p(objectName(), QStringLiteral("Dip_Click"));
    p.passo([&] {
        // The results and their count were found for the department chosen before, so they are
        // dropped with it.
        LwProtocolli->listItems().clear();
        Uff->clear();
        Label6->setVisible(false);
        Label6->setCaption(QString());
        // The 5 is the code width used when Dip was filled. An entry without a code ends the step
        // here and leaves Uff with no entries at all.
        const QString d = codiceVoce(Dip->text(), 5);
        if (d.isEmpty())
            return;
        const Variant r = leggi(istruzioneUfficiDipartimento(d, ricercatore()));
        // A failed read is replaced by an empty Variant, so the list still gets its dash entry and
        // selects it.
        riempiElenco(*Uff, r.isArray() ? r : Variant(), 5);
    });
}

void FrmFiltroRProt::SvuotaCampi()
{
    core::Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    // The search starts from the form itself and goes down through its children, so the detail
    // panel's fields are emptied along with the criteria.
    p.passo([&] { dettaglio::svuotaControlli(*this, true); });
    p.passo([&] { LwProtocolli->listItems().clear(); });
}

void FrmFiltroRProt::LwProtocolli_ItemCheck(ui::ListItem* item)
{
    if (!item)
        return;
    // The box works as a selector and not as a switch: clicking a ticked box leaves it ticked, and
    // in both cases the row becomes the selected one.
    item->setChecked(true);
    LwProtocolli->setSelectedItem(item);
}

void FrmFiltroRProt::LwProtocolli_ColumnClick(ui::ColumnHeader* header)
{
    core::OrdinaPerColonna(*LwProtocolli, header);
}

} // namespace velmo::search
