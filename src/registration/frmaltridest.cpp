/*
 * Lets the clerk edit the further recipients of a protocol entry as a working list, which reaches
 * the archive only when it is saved. The stored recipients are loaded at the first activation, and
 * their sorted identifiers are kept in caricati_ as the state the edit started from. A selection
 * panel laid over the list searches single correspondents or groups, leaves out single recipients
 * already listed, and moves the ticked rows into the working list. Saving reads the archive again,
 * compares it with caricati_, and sends the complete list to the protocol server. The caller must
 * fill the protocol fields before the window is activated, because the load uses the number.
 */
#include "registration/frmaltridest.h"

#include "core/caricadati.h"
#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "core/testicercati.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "registration/frmmittlight.h"
#include "registration/letture.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace velmo::registration {

namespace altridest_impl {

using namespace velmo::core;

// A stored value placed between quotes: every quote doubled, none dropped, so the
// statement matches the value exactly.
QString tra_apici(const QString& valore)
{
    QString v = valore;
    return v.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// An identifier of the lists written as a plain number; nullopt when the text holds none.
std::optional<QString> numero(const QString& testo)
{
    const QString t = vb::Trim(testo);
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return QString::number(n);
}

} // namespace altridest_impl

// The six values go by position: organisation, type, number, operator code, the array of
// identifiers, and SI or NO for whether the operator's department is the one in
// gParametri.CodiceDIP. Their order must not change without the server's side changing too.
Variant parametriAltriDestinatari(const QString& tipo, const QString& numero, const QStringList& identificativi)
{
    using namespace core;
    // The upper bound is inclusive, so three identifiers give indexes 0 to 2; an empty list gives
    // the bounds 0 and -1.
    Variant elenco = Variant::array1(0, int(identificativi.size()) - 1);
    for (int i = 0; i < identificativi.size(); ++i)
        elenco(i) = identificativi.at(i);
    return Variant::list({gOperatore.Ente, vb::Trim(tipo), vb::Trim(numero), gOperatore.Codice, elenco,
                          gOperatore.Dipartimento == gParametri.CodiceDIP ? QStringLiteral("SI")
                                                                          : QStringLiteral("NO")});
}

FrmAltriDest::FrmAltriDest() : ui::Form(QStringLiteral("FrmAltriDest"))
{
    setCaption(QStringLiteral("Altri destinatari del documento"));

    Label2 = new ui::Label(QStringLiteral("Label2"), QStringLiteral("PROTOCOLLO"), this);
    TxtTipoProtocollo = new ui::TextBox(QStringLiteral("TxtTipoProtocollo"), this);
    txtNumProtocollo = new ui::TextBox(QStringLiteral("txtNumProtocollo"), this);
    Label3 = new ui::Label(QStringLiteral("Label3"), QStringLiteral("del"), this);
    TxtDataProtocollo = new ui::TEditBox(QStringLiteral("TxtDataProtocollo"), this);
    TxtDataProtocollo->setDataType(ui::TEditBox::Date);
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Oggetto"), this);
    TxtOggetto = new ui::TextBox(QStringLiteral("TxtOggetto"), this);
    Label5 = new ui::Label(QStringLiteral("Label5"), QStringLiteral("Destinatario principale"), this);
    TxtCodDestP = new ui::TextBox(QStringLiteral("TxtCodDestP"), this);
    TxtDesDestP = new ui::Label(QStringLiteral("TxtDesDestP"), QString(), this);
    TxtDesDestP->setBorderStyle(1);
    // The heading only shows which entry is being edited. TxtDataProtocollo needs the cast so that
    // the braced list has a single element type.
    for (ui::TextBox* t : {TxtTipoProtocollo, txtNumProtocollo, static_cast<ui::TextBox*>(TxtDataProtocollo),
                           TxtOggetto, TxtCodDestP})
        t->setLocked(true);
    // Widths are measured in the widest usual letter of the current font, so the fields and the
    // window grow with it.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    TxtTipoProtocollo->setMaximumWidth(carattere * 2 + 8);
    txtNumProtocollo->setMaximumWidth(carattere * 10);
    TxtDataProtocollo->setMaximumWidth(carattere * 8);
    TxtCodDestP->setMaximumWidth(carattere * 6);

    auto* intestazione = new QGridLayout;
    intestazione->addWidget(Label2, 0, 0);
    auto* numero = new QHBoxLayout;
    numero->addWidget(TxtTipoProtocollo);
    numero->addWidget(txtNumProtocollo);
    numero->addWidget(Label3);
    numero->addWidget(TxtDataProtocollo);
    numero->addStretch(1);
    intestazione->addLayout(numero, 0, 1);
    intestazione->addWidget(Label4, 1, 0);
    intestazione->addWidget(TxtOggetto, 1, 1);
    intestazione->addWidget(Label5, 2, 0);
    auto* principale = new QHBoxLayout;
    principale->addWidget(TxtCodDestP);
    principale->addWidget(TxtDesDestP, 1);
    intestazione->addLayout(principale, 2, 1);
    intestazione->setColumnStretch(1, 1);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QString(), this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Elenco degli ulteriori destinatari"), Frame1);
    LwAltri = new ui::ListView(QStringLiteral("LwAltri"), Frame1);
    // The ticks in this list only mark rows for CmdCancella; saving sends every row whether ticked
    // or not.
    LwAltri->setCheckboxes(true);
    LwAltri->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Codice"), 1000);
    LwAltri->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Denominazione"), 4200);
    LwAltri->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Indirizzo"), 4800);
    CmdAggiungi = new ui::CommandButton(QStringLiteral("CmdAggiungi"), QStringLiteral("Aggiungi destinatari all'elenco"), Frame1);
    CmdCancella = new ui::CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("Elimina destinatari dall'elenco"), Frame1);
    CmdCancella->setToolTip(QStringLiteral("elimina dall'archivio i destinatari selezionati"));
    CmdRegistra = new ui::CommandButton(QStringLiteral("CmdRegistra"), QStringLiteral("Registra"), Frame1);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), Frame1);
    // A hidden field used as a switch: Form_Activate allows editing only while it holds
    // "Modificabile", in any letter case. A caller that wants the window read-only changes this
    // text before activation.
    Text1 = new ui::TextBox(QStringLiteral("Text1"), Frame1);
    Text1->setText(QStringLiteral("Modificabile"));
    Text1->setVisible(false);
    auto* elenco = new QVBoxLayout(Frame1);
    elenco->addWidget(Label1);
    elenco->addWidget(LwAltri, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(CmdAggiungi);
    comandi->addWidget(CmdCancella);
    comandi->addStretch(1);
    comandi->addWidget(CmdRegistra);
    comandi->addWidget(CmdEsci);
    elenco->addLayout(comandi);

    PicSel = new ui::PictureBox(QStringLiteral("PicSel"), this);
    // Without a filled background the list frame beneath could show through the panel.
    PicSel->setAutoFillBackground(true);
    QPalette grigio = PicSel->palette();
    grigio.setColor(QPalette::Window, QColor(0xD4, 0xD0, 0xC8));
    PicSel->setPalette(grigio);
    PicSel->setBorderStyle(1);
    Label6 = new ui::Label(QStringLiteral("Label6"), QStringLiteral("Visualizza:"), PicSel);
    Optdestinatari = new ui::OptionButton(QStringLiteral("Optdestinatari"), QStringLiteral("Destinatari singoli"), PicSel);
    OptGruppi = new ui::OptionButton(QStringLiteral("OptGruppi"), QStringLiteral("Gruppi di Destinatari"), PicSel);
    Label7 = new ui::Label(QStringLiteral("Label7"), QStringLiteral("il cui nome"), PicSel);
    CboFiltro = new ui::ComboBox(QStringLiteral("CboFiltro"), ui::ComboBox::DropdownList, PicSel);
    CboFiltro->addItem(QStringLiteral("Inizia per"));
    // ricerca decides by this item data, not by the caption: 1 means the name starts with the
    // text, and anything else means it contains it. The captions can change freely, the numbers
    // cannot.
    CboFiltro->setItemData(0, 1);
    CboFiltro->addItem(QStringLiteral("Contiene la stringa!"));
    CboFiltro->setItemData(1, 2);
    TxtRicerca = new ui::TextBox(QStringLiteral("TxtRicerca"), PicSel);
    TxtRicerca->setMaxLength(40);
    CmdRicerca = new ui::CommandButton(QStringLiteral("CmdRicerca"), QStringLiteral("Visualizza"), PicSel);
    LwSele = new ui::ListView(QStringLiteral("LwSele"), PicSel);
    LwSele->setCheckboxes(true);
    LwSele->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Codice"), 1000);
    LwSele->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Denominazione"), 9000);
    CmdConcatena = new ui::CommandButton(QStringLiteral("CmdConcatena"), QStringLiteral("Aggiungi all'elenco"), PicSel);
    CmdNuovo = new ui::CommandButton(QStringLiteral("CmdNuovo"), QStringLiteral("Nuovo Destinatario"), PicSel);
    CmdEsci2 = new ui::CommandButton(QStringLiteral("CmdEsci2"), QStringLiteral("Esci"), PicSel);
    // Hidden fields through which a correspondent from frmMittLight comes back; CmdNuovo_Click
    // empties them before opening that form and reads them afterwards.
    ID = new ui::TextBox(QStringLiteral("ID"), PicSel);
    Nome = new ui::TextBox(QStringLiteral("Nome"), PicSel);
    Via = new ui::TextBox(QStringLiteral("Via"), PicSel);
    for (ui::TextBox* t : {ID, Nome, Via})
        t->setVisible(false);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(Label6);
    filtro->addWidget(Optdestinatari);
    filtro->addWidget(OptGruppi);
    filtro->addSpacing(carattere);
    filtro->addWidget(Label7);
    filtro->addWidget(CboFiltro);
    filtro->addWidget(TxtRicerca, 1);
    filtro->addWidget(CmdRicerca);
    auto* scelta = new QHBoxLayout;
    scelta->addWidget(CmdConcatena);
    scelta->addWidget(CmdNuovo);
    scelta->addStretch(1);
    scelta->addWidget(CmdEsci2);
    auto* pannello = new QVBoxLayout(PicSel);
    pannello->addLayout(filtro);
    pannello->addWidget(LwSele, 1);
    pannello->addLayout(scelta);
    PicSel->setVisible(false);

    // The selection panel lies over the list frame, at its full size, while it is open.
    auto* area = new QGridLayout;
    // Both widgets share one grid cell, so whichever is on top fills the whole area;
    // CmdAggiungi_Click shows and raises the panel, CmdEsci2_Click hides it.
    area->addWidget(Frame1, 0, 0);
    area->addWidget(PicSel, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(intestazione);
    layout->addLayout(area, 1);
    resize(carattere * 70, carattere * 36);

    connect(CmdAggiungi, &ui::CommandButton::Click, this, &FrmAltriDest::CmdAggiungi_Click);
    connect(CmdCancella, &ui::CommandButton::Click, this, &FrmAltriDest::CmdCancella_Click);
    connect(CmdRegistra, &ui::CommandButton::Click, this, &FrmAltriDest::CmdRegistra_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmAltriDest::CmdEsci_Click);
    connect(CmdRicerca, &ui::CommandButton::Click, this, &FrmAltriDest::CmdRicerca_Click);
    // Choosing either option searches at once, with the text and filter already entered.
    connect(Optdestinatari, &ui::OptionButton::Click, this, &FrmAltriDest::Optdestinatari_Click);
    connect(OptGruppi, &ui::OptionButton::Click, this, &FrmAltriDest::OptGruppi_Click);
    connect(LwSele, &ui::ListView::ColumnClick, this, &FrmAltriDest::LwSele_ColumnClick);
    connect(CmdConcatena, &ui::CommandButton::Click, this, &FrmAltriDest::CmdConcatena_Click);
    connect(CmdNuovo, &ui::CommandButton::Click, this, &FrmAltriDest::CmdNuovo_Click);
    connect(CmdEsci2, &ui::CommandButton::Click, this, &FrmAltriDest::CmdEsci2_Click);
}

void FrmAltriDest::Form_Load()
{
    move(ui::twipsToPixels(500), ui::twipsToPixels(300));
}

// The buttons are set at each activation, but the load runs only at the first. A window can be
// activated again, for example after a dialog over it closes, and a second load would discard
// recipients added or removed but not yet saved.
void FrmAltriDest::Form_Activate()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        const bool modificabile = Text1->text().toUpper() == u"MODIFICABILE";
        CmdAggiungi->setEnabled(modificabile);
        CmdCancella->setEnabled(modificabile);
        CmdRegistra->setEnabled(modificabile);
    });
    if (!caricato_) {
        p.passo([&] { Carica_Destinatari(); });
        caricato_ = true;
    }
}

// Reads the archive without touching the window, so that both the first load and the check before
// saving can use it. The result is flat: identifier, name and address follow one another, so
// callers step by three and two recipients give six texts.
QStringList FrmAltriDest::destinatariArchiviati() const
{
    // The statement takes entries of type 'U' and only the recipients marked as not principal; the
    // principal one is shown in the heading instead.
    const Variant r = leggiRighe(
        QStringLiteral("SELECT Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, ")
        + QStringLiteral("[Tab_Domicilio] + ', ' + [tab_numeroCivico] + ' - ' + Tab_Comuni.Com_Comune AS Via ")
        + QStringLiteral("FROM Tab_ProtocolloDestinatari INNER JOIN Tab_Rubrica INNER JOIN ")
        + QStringLiteral("Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom ON ")
        + QStringLiteral("Tab_ProtocolloDestinatari.Tab_MittDest = Tab_Rubrica.Tab_Identificativo AND ")
        + QStringLiteral("Tab_ProtocolloDestinatari.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica ")
        + QStringLiteral("WHERE Tab_protocolloDestinatari.Tab_Ente='") + core::RaddoppiaApici(core::gOperatore.Ente)
        + QStringLiteral("' AND ")
        + QStringLiteral("Tab_protocolloDestinatari.Tab_TipoProtocollo='U' AND Tab_protocolloDestinatari.Tab_NumeroProtocollo='")
        + core::RaddoppiaApici(txtNumProtocollo->text()) + QStringLiteral("' AND Tab_protocolloDestinatari.Tab_principale='N'"));
    QStringList righe;
    if (!haRighe(r))
        return righe;
    // Three texts per row, one after the other: identifier, name, address.
    for (int j = r.lbound(2); j <= r.ubound(2); ++j)
        righe << r.at(0, j).text() << r.at(1, j).text() << r.at(2, j).text();
    return righe;
}

// Fills the working list and records the identifiers it started from. CmdRegistra_Click compares
// the same identifiers, so both must come from destinatariArchiviati.
void FrmAltriDest::Carica_Destinatari()
{
    const QStringList righe = destinatariArchiviati();
    LwAltri->listItems().clear();
    caricati_.clear();
    // The i + 2 bound ensures that a complete triple is there before it is read.
    for (int i = 0; i + 2 < righe.size(); i += 3) {
        aggiungiDestinatario(righe.at(i), righe.at(i + 1), righe.at(i + 2));
        caricati_ << righe.at(i);
    }
    // Sorted because the check before saving compares whole lists, and the order in which the
    // database returns rows must not count as a change.
    caricati_.sort();
}

// Adds without looking for duplicates; the searches keep listed recipients out through esclusione.
// The identifier is the row's own text, where identificativiElenco finds it again.
void FrmAltriDest::aggiungiDestinatario(const QString& codice, const QString& nome, const QString& indirizzo)
{
    ui::ListItem* riga = LwAltri->listItems().add(QString(), codice);
    riga->setSubItem(1, nome);
    riga->setSubItem(2, indirizzo);
}

// Returns every row in list order, ticked or not. It serves as the list to save, as the source of
// the exclusions and as the new starting state after a save.
QStringList FrmAltriDest::identificativiElenco() const
{
    QStringList id;
    for (int i = 1; i <= LwAltri->listItems().count(); ++i)
        id << LwAltri->listItems().item(i)->text();
    return id;
}

// Opens the panel on the groups with the first filter. The filter is set first because selecting
// the option starts a search that reads it.
void FrmAltriDest::CmdAggiungi_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdAggiungi_Click"));
    p.passo([&] {
        PicSel->setVisible(true);
        PicSel->raise();
        CboFiltro->setListIndex(0);
        const bool giaScelto = OptGruppi->value();
        OptGruppi->setValue(true);
        // If the group option was already on, setting it again changes nothing, so the search is
        // started here directly and the panel does not open with an empty list.
        if (giaScelto)
            OptGruppi_Click();
    });
}

void FrmAltriDest::Optdestinatari_Click()
{
    ricerca();
}

void FrmAltriDest::OptGruppi_Click()
{
    ricerca();
}

void FrmAltriDest::CmdRicerca_Click()
{
    ricerca();
}

// Builds the condition that keeps the principal and the already listed recipients out of a search.
// With principal 12 and rows 7 and 9 it returns " AND (P<>12 AND E<>7 AND E<>9)", P and E being
// the two column names passed in. Identifiers that are not numbers add no condition.
QString FrmAltriDest::esclusione(const QString& colonnaPrincipale, const QString& colonnaElenco) const
{
    // A principal correspondent without an identifier leaves nothing to exclude for it.
    const std::optional<QString> principale = altridest_impl::numero(TxtCodDestP->text());
    QStringList condizioni;
    if (principale)
        condizioni << colonnaPrincipale + QStringLiteral("<>") + *principale;
    for (const QString& id : identificativiElenco())
        if (const std::optional<QString> n = altridest_impl::numero(id))
            condizioni << colonnaElenco + QStringLiteral("<>") + *n;
    // With nothing to exclude the result must be empty, since " AND ()" would break the statement
    // it is appended to.
    if (condizioni.isEmpty())
        return {};
    return QStringLiteral(" AND (") + condizioni.join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

// The one search behind both options and the button, so errors in any of them are reported under
// CmdRicerca_Click. A refused search text ends it before anything is read, and the previous
// results stay.
void FrmAltriDest::ricerca()
{
    if (core::rifiutaTestiCercati(*this, {{QStringLiteral("TxtRicerca"), QStringLiteral("Denominazione"), TxtRicerca->text()}}))
        return;
    core::Procedura p(objectName(), QStringLiteral("CmdRicerca_Click"));
    p.passo([&] {
        using core::gOperatore;
        const QString t = core::RaddoppiaApici(vb::Trim(TxtRicerca->text()));
        // With no filter selected the list index is negative and itemData is not asked; the search
        // then looks for the text anywhere in the name.
        const bool iniziaPer = CboFiltro->listIndex() >= 0 && CboFiltro->itemData(CboFiltro->listIndex()) == 1;
        const bool gruppi = OptGruppi->value();
        QString sql;
        if (gruppi) {
            // Groups are those of the operator's department or shared ones. The parentheses around
            // the OR are needed because the name condition is added with AND, which binds more
            // tightly and would otherwise apply to the shared groups alone.
            sql = QStringLiteral("SELECT distinct Tab_raggruppamento FROM Tab_RubricaGruppi ")
                + QStringLiteral("WHERE Tab_Ente ='") + core::RaddoppiaApici(gOperatore.Ente)
                + QStringLiteral("' AND (tab_dipartimento='") + core::RaddoppiaApici(gOperatore.Dipartimento)
                + QStringLiteral("' OR Tab_Condiviso = 1)");
            // An empty text adds no name condition. "ROSSI" gives the pattern ROSSI* when the name
            // must start with it and *ROSSI* when it may stand anywhere.
            if (!t.isEmpty())
                sql += iniziaPer ? QStringLiteral(" AND Tab_Raggruppamento LIKE '") + t + QStringLiteral("*' ")
                                 : QStringLiteral(" AND Tab_Raggruppamento LIKE '*") + t + QStringLiteral("*' ");
        } else {
            // Name and address come back as one text joined by "  -  ", because the list has one
            // column for both; CmdConcatena_Click splits it again and depends on this separator.
            // At most 500 rows are returned, the first ones by name.
            sql = QStringLiteral("SELECT top 500 Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione + '  -  ' + Tab_Domicilio+', '")
                + QStringLiteral("+tab_numerocivico+' - '+Com_comune AS Domicilio ")
                + QStringLiteral("FROM (Tab_Rubrica INNER JOIN ")
                + QStringLiteral("Tab_Comuni ON Tab_Rubrica.Tab_ComuneUbicazione = Tab_Comuni.Com_Codcom) ")
                + QStringLiteral("WHERE Tab_Attivo = 1 AND Tab_EnteRubrica='") + core::RaddoppiaApici(gOperatore.Ente)
                + QStringLiteral("' ") + esclusione(QStringLiteral("Tab_Identificativo"), QStringLiteral("tab_identificativo"));
            if (!t.isEmpty())
                sql += iniziaPer ? QStringLiteral(" AND Tab_Denominazione LIKE '") + t + QStringLiteral("*' ")
                                 : QStringLiteral(" AND Tab_Denominazione LIKE '*") + t + QStringLiteral("*' ");
            // The ordering must come last, after the optional name condition.
            sql += QStringLiteral(" ORDER BY  Tab_Rubrica.Tab_Denominazione ");
        }
        const Variant r = leggiRighe(sql);
        // The old results go even when the search found nothing, so what the list shows belongs to
        // the latest search.
        LwSele->listItems().clear();
        if (!haRighe(r))
            return;
        for (int j = r.lbound(2), k = 0; j <= r.ubound(2); ++j, ++k) {
            ui::ListItem* riga;
            if (gruppi) {
                // A group has no identifier here, so the first column gets a running number from 1
                // and the name goes to sub-item 1, where Aggiungi_Gruppo reads it.
                riga = LwSele->listItems().add(QString(), QString::number(k + 1));
                riga->setSubItem(1, r.at(0, j).text());
            } else {
                riga = LwSele->listItems().add(QString(), r.at(0, j).text());
                riga->setSubItem(1, r.at(1, j).text());
            }
        }
    });
}

// Column headers count from 1 and sort keys from 0, hence the subtraction. Each click reverses the
// current direction, whichever column is clicked.
void FrmAltriDest::LwSele_ColumnClick(ui::ColumnHeader* header)
{
    LwSele->setSortKey(header->index() - 1);
    LwSele->setSortOrder(LwSele->sortOrder() == ui::ListView::Descending ? ui::ListView::Ascending
                                                                          : ui::ListView::Descending);
    // Switching sorting on orders the rows present now; switching it off again lets rows added
    // later stay where they are put.
    LwSele->setSorted(true);
    LwSele->setSorted(false);
}

// Position i moves on only when a row stays. After a removal the next row takes the same position
// and must be looked at too, and the count is asked again because it has shrunk.
void FrmAltriDest::rimuoviSpuntate(ui::ListView& lista)
{
    for (int i = 1; i <= lista.listItems().count();) {
        if (lista.listItems().item(i)->checked())
            lista.listItems().remove(i);
        else
            ++i;
    }
}

// What a row means depends on the option selected now: a group is resolved into its members, a
// single correspondent is copied from the row itself without another read.
void FrmAltriDest::CmdConcatena_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdConcatena_Click"));
    p.passo([&] {
        if (OptGruppi->value()) {
            Aggiungi_Gruppo();
            return;
        }
        for (int i = 1; i <= LwSele->listItems().count(); ++i) {
            const ui::ListItem* riga = LwSele->listItems().item(i);
            if (!riga->checked())
                continue;
            const QString testo = riga->subItem(1);
            // InStr counts from 1 and returns 0 when nothing is found. In "ROSSI  -  VIA ROMA" the
            // match starts at 7, the second blank, so the address is read from 11, just past the
            // dash and its two blanks.
            const int pos = vb::InStr(testo, QStringLiteral(" - "));
            // A row without the separator (an address the database could not build)
            // keeps its whole text as the name.
            if (pos == 0)
                aggiungiDestinatario(riga->text(), testo, QString());
            else
                aggiungiDestinatario(riga->text(), vb::Left(testo, pos - 1), vb::Mid(testo, pos + 4, 999));
        }
        // Added rows leave the results, so a second click cannot add them again; unticked rows
        // stay for a further choice.
        rimuoviSpuntate(*LwSele);
    });
}

// Replaces each ticked group by its active members that have no termination date. It opens no step
// of its own and relies on the one in CmdConcatena_Click.
void FrmAltriDest::Aggiungi_Gruppo()
{
    using core::gOperatore;
    for (int i = 1; i <= LwSele->listItems().count(); ++i) {
        const ui::ListItem* riga = LwSele->listItems().item(i);
        if (!riga->checked())
            continue;
        // The name comes from sub-item 1, as the row's own text is just the running number.
        const QString gruppo = altridest_impl::tra_apici(riga->subItem(1));
        const QString sql = QStringLiteral("SELECT Tab_Rubrica.Tab_Identificativo, Tab_Rubrica.Tab_Denominazione, ")
            + QStringLiteral("[Tab_Domicilio]+', '+[tab_numerocivico]+' - '+[com_comune] AS Indirizzo ")
            + QStringLiteral("FROM (Tab_Comuni INNER JOIN Tab_Rubrica ON Tab_Comuni.Com_Codcom = ")
            + QStringLiteral("Tab_Rubrica.Tab_ComuneUbicazione) INNER JOIN Tab_RubricaGruppi ON ")
            + QStringLiteral("(Tab_Rubrica.Tab_Identificativo = Tab_RubricaGruppi.Tab_Identificativo) AND ")
            + QStringLiteral("(Tab_Rubrica.Tab_EnteRubrica = Tab_RubricaGruppi.Tab_Ente) ")
            + QStringLiteral("WHERE Tab_Rubrica.Tab_Cessazione Is Null AND Tab_Rubrica.Tab_Attivo = 1 AND Tab_RubricaGruppi.Tab_Ente='")
            + core::RaddoppiaApici(gOperatore.Ente) + QStringLiteral("' AND Tab_RubricaGruppi.Tab_Raggruppamento='")
            + gruppo + QStringLiteral("'")
            + esclusione(QStringLiteral("Tab_RubricaGruppi.Tab_Identificativo"),
                         QStringLiteral("Tab_RubricaGruppi.tab_identificativo"));
        const Variant r = leggiRighe(sql);
        // A group that yields no further members is passed over and the next one is still read;
        // its row is removed at the end like the others.
        if (!haRighe(r))
            continue;
        for (int j = r.lbound(2); j <= r.ubound(2); ++j)
            aggiungiDestinatario(r.at(0, j).text(), r.at(1, j).text(), r.at(2, j).text());
    }
    rimuoviSpuntate(*LwSele);
}

void FrmAltriDest::CmdNuovo_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdNuovo_Click"));
    p.passo([&] {
        // Emptied first so that values from an earlier use cannot be taken for a new correspondent
        // if the form is closed without a choice.
        ID->setText(QString());
        Nome->setText(QString());
        Via->setText(QString());
        {
            auto nuovo = ui::makeForm<frmMittLight>();
            // Tells the opened form which window is waiting for its result.
            nuovo->FormChiamante = QStringLiteral("FRMAltriDest");
            nuovo->showModal();
        }
        // An empty identifier means that nothing came back, so no row is added and no message is
        // shown.
        if (ID->text().isEmpty())
            return;
        aggiungiDestinatario(ID->text(), Nome->text(), Via->text());
        ui::msgBox(QStringLiteral("'") + Nome->text() + altridest::MsgAggiunto, ui::Buttons::Ok);
    });
}

// Leaving the panel drops the search results and their ticks but keeps every recipient already
// moved to the working list.
void FrmAltriDest::CmdEsci2_Click()
{
    PicSel->setVisible(false);
    LwSele->listItems().clear();
}

// Takes the ticked rows out of the working list only; the archive still holds them until
// CmdRegistra_Click succeeds.
void FrmAltriDest::CmdCancella_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdCancella_Click"));
    p.passo([&] { rimuoviSpuntate(*LwAltri); });
}

// The new list is sent as a whole rather than as additions and removals, which is why the archive
// is compared with the starting state first. Each early return leaves the window open with the
// working list intact, so the clerk can try again.
void FrmAltriDest::CmdRegistra_Click()
{
    using namespace core;
    Procedura p(objectName(), QStringLiteral("CmdRegistra_Click"));
    p.passo([&] {
        // The stored list may have been changed by someone else since it was loaded here:
        // replacing it silently would drop their recipients.
        QStringList archiviati;
        const QStringList righe = destinatariArchiviati();
        // Keeps the first text of each triple, the identifier. A name or address changed in the
        // address book therefore does not count as a change to the list.
        for (int i = 0; i < righe.size(); i += 3)
            archiviati << righe.at(i);
        archiviati.sort();
        // Both lists are sorted, so only a recipient added or removed in the meantime makes them
        // differ. Any answer but Yes gives up the save.
        if (archiviati != caricati_
            && ui::msgBox(altridest::MsgModificatoDaAltri, ui::Buttons::YesNo, ui::Icon::Exclamation, {}, 2)
                != ui::Answer::Yes)
            return;

        Variant parametri = parametriAltriDestinatari(TxtTipoProtocollo->text(), txtNumProtocollo->text(),
                                                      identificativiElenco());
        ImpostaAvvisoAttesa(QStringLiteral("OLE - registrazione altri destinatari protocollo"));
        // The server object is created for this one call and released on every way out of it,
        // whether creation fails, the call throws or an answer arrives.
        if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
            gSrvProtocollo.Oggetto.reset();
            ui::msgBox(altridest::MsgCreazioneOle, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        Variant risposta;
        // Caught here so that the server's error number and description are shown and the object
        // is released before the step ends.
        try {
            risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_REGISTRA_ALTRI_DESTINATARI), parametri);
        } catch (const std::exception& e) {
            const ErroreCorrente errore = erroreDa(e);
            MostraMessaggio(altridest::MsgErroreServer + QString::number(errore.numero) + QStringLiteral(" ")
                            + errore.descrizione);
            gSrvProtocollo.Oggetto.reset();
            return;
        }
        gSrvProtocollo.Oggetto.reset();
        // The first element of the answer array is the status. An answer that is not an array
        // counts as a refusal, and its own text is then shown as the reason.
        const Variant stato = risposta.isArray() ? risposta.at(risposta.lbound()) : risposta;
        if (!risposta.isArray() || !statoRiuscito(stato)) {
            MostraMessaggio(altridest::MsgRifiutato + stato.text());
            return;
        }
        // Reached only after the server accepted the list: what was sent becomes the new starting
        // state before the window closes.
        caricati_ = identificativiElenco();
        caricati_.sort();
        Unload();
    });
}

// Closes without saving or asking; changes made to the working list since the last save are not
// sent.
void FrmAltriDest::CmdEsci_Click()
{
    Unload();
}

} // namespace velmo::registration
