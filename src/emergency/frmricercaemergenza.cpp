/*
 * Searches the registrations made in emergency, kept in a local table, and shows the chosen one in
 * full; it only reads them. The constructor builds the controls and connects them, and Form_Load
 * proposes the last 30 days. Command1_Click checks the criteria and AvviaRicerca turns them into a
 * query that fills the list. A click on a row then makes RiempiCampi read the whole registration
 * again, with the type and number shown in the list as its key. The scanned document is opened
 * from the detail boxes, so a row has to be loaded first.
 */
#include "emergency/frmricercaemergenza.h"

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/testicercati.h"
#include "emergency/frmprotocolloeme.h"
#include "emergency/regole.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmo::emergency {

using namespace velmo::core;

namespace ricercaemergenza_impl {

// "Mm/dd/yyyy" of a typed date, "" when it is none.
QString data(const QString& testo)
{
    return dataStatement(testo);
}

} // namespace ricercaemergenza_impl

frmRicercaEmergenza::frmRicercaEmergenza() : ui::Form(NomeFrmRicercaEmergenza)
{
    setCaption(QStringLiteral("Ricerca Protocolli in Emergenza"));
    // The controls exist only after this call, so it must come before the connections that use
    // them.
    costruisci();
    connect(Command1, &ui::CommandButton::Click, this, &frmRicercaEmergenza::Command1_Click);
    connect(CmdDoc, &ui::CommandButton::Click, this, &frmRicercaEmergenza::CmdDoc_Click);
    connect(LwProtocolli, &ui::ListView::Click, this, &frmRicercaEmergenza::LwProtocolli_Click);
    // A check mark cannot be taken off.
    connect(LwProtocolli, &ui::ListView::ItemCheck, this, [this](ui::ListItem* voce) {
        // Putting the mark back may raise ItemCheck again, but checked() is then true and the
        // handler does nothing, so it cannot loop. The row is also selected, as a click on it
        // would do.
        if (voce && !voce->checked()) {
            voce->setChecked(true);
            LwProtocolli->setSelectedItem(voce);
        }
    });
}

// Builds the window from top to bottom: criteria, list, detail, document button. The controls are
// created with a parent, so Qt destroys them with the form and the members are plain pointers that
// nobody deletes.
void frmRicercaEmergenza::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* titolo = new ui::Label(QStringLiteral("Label0"), QStringLiteral("Ricerca i documenti protocollati in emergenza "),
                                 this);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    colonna->addWidget(titolo);

    picRicerca = new ui::PictureBox(QStringLiteral("picRicerca"), this);
    picRicerca->setBorderStyle(1);
    auto* r = new QGridLayout(picRicerca);
    // A width of 0 means no limit, and the layout then decides how far the box stretches.
    const auto casella = [](const char* nome, QWidget* padre, int larghezza) {
        auto* t = new ui::TextBox(QString::fromLatin1(nome), padre);
        if (larghezza > 0)
            t->setMaximumWidth(larghezza);
        return t;
    };
    const auto etichetta = [](const char* nome, const char* testo, QWidget* padre) {
        return new ui::Label(QString::fromLatin1(nome), QString::fromUtf8(testo), padre);
    };
    Text1 = casella("Text1", picRicerca, 100);
    Text2 = casella("Text2", picRicerca, 100);
    Text3 = casella("Text3", picRicerca, 0);
    Text4 = casella("Text4", picRicerca, 0);
    // The index carries the meaning: AvviaRicerca searches type "E" when option 0 is on and "U" in
    // any other case, so the two must not be swapped.
    OptTipoProtocollo.add(0, new ui::OptionButton({}, QStringLiteral("Entrata"), picRicerca));
    OptTipoProtocollo.add(1, new ui::OptionButton({}, QStringLiteral("Uscita"), picRicerca));
    Command1 = new ui::CommandButton(QStringLiteral("Command1"), QStringLiteral("Cerca"), picRicerca);
    r->addWidget(etichetta("Label1", "Protocollati in emergenza dal:", picRicerca), 0, 0);
    r->addWidget(Text1, 0, 1);
    r->addWidget(etichetta("Label2", "al:", picRicerca), 0, 2);
    r->addWidget(Text2, 0, 3);
    r->addWidget(etichetta("Label5", "Ricerca i documenti in:", picRicerca), 0, 4);
    r->addWidget(OptTipoProtocollo(0), 0, 5);
    r->addWidget(OptTipoProtocollo(1), 0, 6);
    r->addWidget(etichetta("Label3", "Aventi per oggetto:", picRicerca), 1, 0);
    r->addWidget(Text3, 1, 1, 1, 6);
    r->addWidget(etichetta("Label4", "Mittente/Destinatario:", picRicerca), 2, 0);
    r->addWidget(Text4, 2, 1, 1, 5);
    r->addWidget(Command1, 2, 6);
    colonna->addWidget(picRicerca);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    LwProtocolli->setMinimumHeight(160);
    LwProtocolli->setCheckboxes(true);
    // The five columns follow the order of the SELECT in AvviaRicerca, which fills them by
    // position; moving one here means moving it there too.
    const std::pair<const char*, int> colonne[] = {
        {"Tipo", 600}, {"Protocollo", 1500}, {"Data Protocollo", 1500}, {"Mittente/Destinatario", 3600}, {"Oggetto", 3600}};
    // The key is formed before the column is added, so the count is that of the columns already
    // there and the keys run from "C0" to "C4".
    for (const auto& [titolo, larghezza] : colonne)
        LwProtocolli->columnHeaders().add(QStringLiteral("C") + QString::number(LwProtocolli->columnHeaders().count()),
                                          QString::fromUtf8(titolo), larghezza);
    colonna->addWidget(LwProtocolli, 1);

    picCampi = new ui::PictureBox(QStringLiteral("picCampi"), this);
    picCampi->setBorderStyle(1);
    auto* d = new QGridLayout(picCampi);
    d->addWidget(etichetta("Label6", "Dettaglio del documento", picCampi), 0, 0, 1, 4);
    TxtTipo = casella("TxtTipo", picCampi, 30);
    TxtTipo1 = casella("TxtTipo1", picCampi, 30);
    txtNumeroProtocollo = casella("txtNumeroProtocollo", picCampi, 120);
    const auto data = [&](const char* nome) {
        auto* e = new ui::TEditBox(QString::fromLatin1(nome), picCampi);
        e->setDataType(ui::TEditBox::Date);
        e->setMaximumWidth(100);
        return e;
    };
    DataProtocollo = data("DataProtocollo");
    DataRegistrazione = data("DataRegistrazione");
    DataRicezione = data("DataRicezione");
    CodiceMitDest = casella("CodiceMitDest", picCampi, 0);
    DescTipoDoc = casella("DescTipoDoc", picCampi, 0);
    Oggetto = casella("Oggetto", picCampi, 0);
    Annotazioni = casella("Annotazioni", picCampi, 0);
    DescCategoria = casella("DescCategoria", picCampi, 0);
    DescClasse = casella("DescClasse", picCampi, 0);
    DescFascicolo = casella("DescFascicolo", picCampi, 0);
    ProtoGenerale = casella("ProtoGenerale", picCampi, 120);
    DestMultipli = casella("DestMultipli", picCampi, 0);
    // This reaches the boxes that exist under picCampi at this moment, the date boxes included, so
    // it has to stay after the last of them is created; one added further down would remain
    // editable.
    for (QLineEdit* t : picCampi->findChildren<QLineEdit*>())
        t->setReadOnly(true);
    auto* numero = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtTipo, txtNumeroProtocollo,
                                                      etichetta("Label8", "del", picCampi), DataProtocollo, TxtTipo1})
        numero->addWidget(w);
    numero->addStretch(1);
    // riga is the current line of the grid. The increment sits on the last control of each line,
    // so the label and the box before it still use the same value.
    int riga = 1;
    d->addWidget(etichetta("Label7", "N.ro Protocollo Emergenza", picCampi), riga, 0);
    d->addLayout(numero, riga++, 1, 1, 3);
    d->addWidget(etichetta("Label9", "Data Registrazione", picCampi), riga, 0);
    d->addWidget(DataRegistrazione, riga, 1);
    d->addWidget(etichetta("Label10", "Data Ricezione", picCampi), riga, 2);
    d->addWidget(DataRicezione, riga++, 3);
    // One line of the grid for each pair, in this order. A box added here also needs its position
    // in the table of RiempiCampi, or it stays empty.
    const std::pair<const char*, ui::TextBox*> righe[] = {
        {"Mittente o Destinatario", CodiceMitDest}, {"Tipo Documento", DescTipoDoc}, {"Oggetto", Oggetto},
        {"Annotazioni", Annotazioni},               {"Categoria", DescCategoria},  {"Classe", DescClasse},
        {"Fascicolo", DescFascicolo},               {"N.ro Protocollo Generale", ProtoGenerale},
        {"Altri Destinatari", DestMultipli}};
    for (const auto& [testo, campo] : righe) {
        d->addWidget(new ui::Label(QString(), QString::fromUtf8(testo), picCampi), riga, 0);
        d->addWidget(campo, riga++, 1, 1, 3);
    }
    d->setColumnStretch(3, 1);
    colonna->addWidget(picCampi);
    CmdDoc = new ui::CommandButton(QStringLiteral("CmdDoc"), QStringLiteral("Visualizza documento scannerizzato"), this);
    colonna->addWidget(CmdDoc, 0, Qt::AlignRight);
    resize(900, 720);
}

// The window opens on the incoming registrations of the last 30 days, without searching yet: on 31
// March the period starts on 1 March. The dates are written day first, the way the user would type
// them.
void frmRicercaEmergenza::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        gBarra.TastiAttivi = QStringLiteral("ESCI;ANNULLA");
        setToolbarKeys(gBarra.TastiAttivi);
        const QDateTime oggi = vb::Today();
        Text1->setText(vb::dataGGMMAAAA(vb::DateAdd(QStringLiteral("d"), -30, oggi)));
        Text2->setText(vb::dataGGMMAAAA(oggi));
        OptTipoProtocollo(0)->setValue(true);
    });
}

void frmRicercaEmergenza::Form_Activate()
{
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        // Only the first activation writes the status text; the flag stays true for the later
        // ones.
        if (statoScritto_)
            return;
        statoScritto_ = true;
        ScriviStato(QStringLiteral("Ricerca Protocolli in Emergenza"), 0);
    });
}

void frmRicercaEmergenza::Form_Deactivate()
{
    Procedura p(objectName(), QStringLiteral("Form_Deactivate"));
    p.passo([&] { ScriviStato(QString(), 0); });
}

// The commands of the toolbar arrive here as words. ESCI closes the window and ANNULLA empties it
// for a new search; any other key is ignored.
void frmRicercaEmergenza::ELABORATBAR(const QString& key)
{
    Procedura p(objectName(), QStringLiteral("ELABORATBAR"));
    p.passo([&] {
        if (key == u"ESCI") {
            Unload();
        } else if (key == u"ANNULLA") {
            SvuotaCampi();
            setToolbarKeys(QStringLiteral("ESCI;ANNULLA"));
            ScriviStato(QStringLiteral("Ricerca Protocollo"), 0);
        }
    });
}

// Checks the criteria and starts the search only if all of them hold; otherwise a message explains
// why and, for the dates, the focus goes to the box to correct.
void frmRicercaEmergenza::Command1_Click()
{
    picCampi->setEnabled(false);
    const auto rifiuta = [](const QString& messaggio, QWidget* campo) {
        ui::msgBox(messaggio);
        campo->setFocus();
    };
    const bool inizio = !vb::Trim(Text1->text()).isEmpty();
    const bool fine = !vb::Trim(Text2->text()).isEmpty();
    // A blank date is allowed and leaves that side of the period open. A filled one must be
    // readable, because AvviaRicerca drops a date it cannot read and the search would silently
    // become wider than asked.
    if (inizio && dataDigitata(Text1->text()).isNull())
        return rifiuta(QStringLiteral("Inserire la data iniziale"), Text1);
    if (fine && dataDigitata(Text2->text()).isNull())
        return rifiuta(QStringLiteral("Inserire la data finale"), Text2);
    // Written as year, month and day, the dates sort as text just as they do in time. From
    // 10/02/2024 to 05/03/2024 compares "20240305" with "20240210" and passes, while the day-first
    // texts would compare the wrong way. Equal days pass as well.
    if (inizio && fine
        && vb::Format(dataDigitata(Text2->text()), QStringLiteral("yyyymmdd"))
               < vb::Format(dataDigitata(Text1->text()), QStringLiteral("yyyymmdd")))
        return rifiuta(QStringLiteral("La data finale non può essere minore della data iniziale"), Text1);
    // Each entry gives the name of the box, the label the user sees beside it and the text to
    // examine. A true answer stops the search.
    if (rifiutaTestiCercati(*this, {{QStringLiteral("Text3"), QStringLiteral("Aventi per oggetto"), Text3->text()},
                                    {QStringLiteral("Text4"), QStringLiteral("Mittente/Destinatario"), Text4->text()}}))
        return;
    AvviaRicerca();
}

// The statement grows by one condition for each criterion filled in; only the Ente and the type
// are always there. It expects criteria already checked by Command1_Click.
void frmRicercaEmergenza::AvviaRicerca()
{
    Procedura p(objectName(), QStringLiteral("AvviaRicerca"));
    p.passo([&] {
        QString s = QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_Intestatario,"
                                   "Tab_Oggetto FROM Tab_ProtocolloEmergenza WHERE Tab_Ente='999'");
        s += QStringLiteral(" and Tab_TipoProtocollo='")
            + (OptTipoProtocollo(0)->value() ? QStringLiteral("E") : QStringLiteral("U")) + QStringLiteral("'");
        // Access reads a date between # signs month first, whatever the regional settings, so
        // 05/03/2024 typed for 5 March has to be written #03/05/2024#. An empty result adds no
        // condition.
        if (const QString d = ricercaemergenza_impl::data(Text1->text()); !d.isEmpty())
            s += QStringLiteral(" and Tab_DataProtocollo >=#") + d + QStringLiteral("#");
        if (const QString d = ricercaemergenza_impl::data(Text2->text()); !d.isEmpty())
            s += QStringLiteral(" and Tab_DataProtocollo <=#") + d + QStringLiteral("#");
        // The asterisks on both sides find the text anywhere in the subject. They are added
        // outside TestoLetterale, which treats only what the user typed.
        if (const QString t = vb::Trim(Text3->text()); !t.isEmpty())
            s += QStringLiteral(" and Tab_Oggetto Like '*") + TestoLetterale(t) + QStringLiteral("*'");
        if (const QString t = vb::Trim(Text4->text()); !t.isEmpty())
            s += QStringLiteral(" and Tab_intestatario like '*") + TestoLetterale(t) + QStringLiteral("*'");
        s += QStringLiteral(" ORDER BY Tab_Numeroprotocollo Asc");
        righe_ = Caricadati(QStringLiteral("TABLOCAL"), s, gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 1);
        // The list is emptied before the result is looked at, so a search that finds nothing
        // leaves it empty and not filled with the rows of the previous one.
        LwProtocolli->listItems().clear();
        if (!righe_.isArray())
            return;
        // The array is indexed by column and then row. n starts at 1 whatever the lower bound, so
        // the keys begin with "K1". Column 0, the type, becomes the text of the item and columns 1
        // to 4 its subitems; RiempiCampi uses the text and subitem 1 as its key.
        for (int r = righe_.lbound(2); r <= righe_.ubound(2); ++r) {
            const int n = r - righe_.lbound(2) + 1;
            ui::ListItem* voce =
                LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(n), righe_.at(0, r).text());
            for (int c = 1; c <= 4; ++c)
                voce->setSubItem(c, righe_.at(c, r).text());
        }
    });
}

// Loads the detail from the selected row of the list. The list has only five columns, so the
// registration is read again in full, by type and number. With no selection, or no row found, the
// boxes keep what they had.
void frmRicercaEmergenza::RiempiCampi()
{
    Procedura p(objectName(), QStringLiteral("RiempiCampi"));
    p.passo([&] {
        const ui::ListItem* voce = LwProtocolli->selectedItem();
        if (!voce)
            return;
        const QString sql = QStringLiteral("SELECT * FROM Tab_ProtocolloEmergenza WHERE Tab_Ente='999' and "
                                           "Tab_TipoProtocollo='")
            + TestoLetterale(voce->text()) + QStringLiteral("' and Tab_NumeroProtocollo='")
            + TestoLetterale(voce->subItem(1)) + QStringLiteral("'");
        const Variant r = CaricaVettore(QStringLiteral("TABLOCAL"), sql, 0, 1, QStringLiteral("TABLOCAL"),
                                        gSrvGenerale.ProgID, gSrvGenerale.Oggetto);
        // 23 is the highest position read below; a shorter row is refused whole, so the boxes are
        // never filled halfway.
        if (!r.isArray() || r.ubound() < 23)
            return;
        // The statement is a SELECT *, so these numbers follow the order of the columns in the
        // table: a column inserted before one of them shifts the values into the wrong boxes. They
        // do not run in the order of the boxes: the protocol date is 4 and the registration date
        // 3. The type, at 1, goes into two boxes.
        const std::pair<QLineEdit*, int> campi[] = {
            {TxtTipo, 1},       {TxtTipo1, 1},       {txtNumeroProtocollo, 2}, {DataProtocollo, 4},
            {DataRegistrazione, 3}, {DataRicezione, 5}, {CodiceMitDest, 11},   {DescTipoDoc, 10},
            {Oggetto, 9},       {Annotazioni, 12},   {DescCategoria, 13},      {DescClasse, 14},
            {DescFascicolo, 15}, {ProtoGenerale, 17}, {DestMultipli, 23}};
        for (const auto& [campo, posizione] : campi)
            campo->setText(r.at(posizione).text());
    });
}

// Starting from the form, the search for boxes reaches both the criteria and the detail. The two
// dates are emptied as well and the 30 days of Form_Load are not proposed again, so the next
// search has no limits of time unless some are typed.
void frmRicercaEmergenza::SvuotaCampi()
{
    Procedura p(objectName(), QStringLiteral("SvuotaCampi"));
    p.passo([&] {
        for (QLineEdit* t : findChildren<QLineEdit*>())
            t->clear();
        OptTipoProtocollo(0)->setValue(true);
        LwProtocolli->listItems().clear();
    });
}

void frmRicercaEmergenza::LwProtocolli_Click()
{
    Procedura p(objectName(), QStringLiteral("LwProtocolli_Click"));
    p.passo([&] {
        if (LwProtocolli->listItems().count() == 0)
            return;
        // The marks pile up as rows are clicked and, since they cannot be removed by hand, they
        // show which rows have been opened since the list was last filled.
        if (ui::ListItem* voce = LwProtocolli->selectedItem())
            voce->setChecked(true);
        // Called even without a selection, since RiempiCampi tests for it by itself.
        RiempiCampi();
    });
}

// Number and type come from the detail and not from the list, so the document is the one of the
// registration on display. The number is empty until a row has been loaded, and the button then
// does nothing.
void frmRicercaEmergenza::CmdDoc_Click()
{
    const QString numero = txtNumeroProtocollo->text();
    if (numero.isEmpty())
        return;
    ApriDocumentoEmergenza(numero, TxtTipo->text());
}

} // namespace velmo::emergency
