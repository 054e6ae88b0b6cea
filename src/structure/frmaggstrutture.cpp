/*
 * Shows the pending structure changes in a checkable list and writes the check marks back as their
 * acquisition state. The first activation loads the list; loading also fills `statiLetti_`, and
 * the two must stay in step because Registra() builds each row's filter from the state remembered
 * there. A double click reads one row again and fills the detail boxes, without touching the
 * marks. Buttons reach ELABORABOTT through their upper-cased captions, and a complete save ends by
 * loading the list again.
 */
#include "structure/frmaggstrutture.h"

#include "core/caricalista.h"
#include "core/formbottoni.h"
#include "core/barra.h"
#include "core/caricadati.h"
#include "core/procedura.h"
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

namespace agg_impl {

QString codiceEDescrizione(const Variant& codice, const Variant& descrizione)
{
    // The code decides: with a null or empty code the cell stays blank even if a description
    // exists. Code 12 with "Personale " gives "12 - Personale".
    if (codice.isNull() || codice.text().isEmpty())
        return QString();
    return codice.text() + QStringLiteral(" - ") + vb::Trim(descrizione.text());
}

QString operazione(const QString& codice)
{
    if (codice == u"A")
        return QStringLiteral("Attivazione");
    if (codice == u"D")
        return QStringLiteral("Disattivazione");
    if (codice == u"M")
        return QStringLiteral("Modifica");
    // An unknown operation code leaves the column empty rather than showing the raw code.
    return QString();
}

// The ID as the filters write it: the text read as a number.
QString id(const QString& testo)
{
    // CaricaAggiornamenti() stores the states under this form of the ID and Registra() looks them
    // up with it, so both sides must keep using it: "0012" and "12" both become "12". Text with no
    // leading number becomes "0".
    return vb::CStr(Variant(vb::Val(testo)));
}

} // namespace agg_impl

FrmAggStrutture::FrmAggStrutture() : ui::Form(NomeFrmAggStrutture)
{
    setCaption(QStringLiteral("Aggiornamento anagrafica Struttura"));
    // Must come before the connection below, since `LwUffici` has no value until costruisci()
    // creates it.
    costruisci();
    connect(LwUffici, &ui::ListView::DblClick, this, &FrmAggStrutture::LwUffici_DblClick);
}

void FrmAggStrutture::costruisci()
{
    auto* colonna = new QVBoxLayout(this);
    auto* titolo = core::etichettaTitolo(QStringLiteral("Aggiornamento Anagrafica Strutture dell'Ente"), this);
    colonna->addWidget(titolo);

    colonna->addWidget(new ui::Label(QStringLiteral("Label2"),
                                     QStringLiteral("Elenco Aggiornamenti da apportare agli archivi del Protocollo"), this));
    LwUffici = new ui::ListView(QStringLiteral("LwUffici"), this);
    LwUffici->setCheckboxes(true);
    // The order is a contract with CaricaAggiornamenti(), which writes the ID as the item's text
    // and the other five columns by position, as subitems 1 to 5.
    const QList<QPair<QString, int>> colonne = {{QStringLiteral("ID"), 600},        {QStringLiteral("Dipartimento"), 3000},
                                                {QStringLiteral("Ufficio"), 3000},  {QStringLiteral("Servizio"), 2400},
                                                {QStringLiteral("Operazione"), 1500}, {QStringLiteral("Data Efficacia"), 1400}};
    for (int i = 0; i < colonne.size(); ++i)
        LwUffici->columnHeaders().add(QStringLiteral("C%1").arg(i), colonne.at(i).first, colonne.at(i).second);
    LwUffici->setMinimumHeight(180);
    colonna->addWidget(LwUffici, 1);

    auto* dettaglio = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Dettaglio dell'Aggiornamento"), this);
    auto* g = new QGridLayout(dettaglio);
    auto casella = [&](const QString& nome) { return casellaIntestazione(nome, dettaglio); };
    TxtCodice = casella(QStringLiteral("TxtCodice"));
    TxtDIP = casella(QStringLiteral("TxtDIP"));
    txtDDIP = casella(QStringLiteral("txtDDIP"));
    TxtUff = casella(QStringLiteral("TxtUff"));
    TxtDUff = casella(QStringLiteral("TxtDUff"));
    TxtServ = casella(QStringLiteral("TxtServ"));
    TxtDServ = casella(QStringLiteral("TxtDServ"));
    txtDom = casella(QStringLiteral("txtDom"));
    TxtCivico = casella(QStringLiteral("TxtCivico"));
    TxtCom = casella(QStringLiteral("TxtCom"));
    TxtCAP = casella(QStringLiteral("TxtCAP"));
    TxtOP = casella(QStringLiteral("TxtOP"));
    TxtLiv = casella(QStringLiteral("TxtLiv"));
    TxtDataE = casella(QStringLiteral("TxtDataE"));
    txtDataR = casella(QStringLiteral("txtDataR"));
    LblStato = new ui::Label(QStringLiteral("LblStato"), QString(), dettaglio);
    QFont grassetto = LblStato->font();
    grassetto.setBold(true);
    LblStato->setFont(grassetto);
    int r = 0;
    // Lays out one detail row and moves `r` to the next: label in column 0, code box in column 1,
    // and the name box, when there is one, across columns 2 to 4. Progressivo passes nullptr and
    // leaves those columns empty.
    auto coppia = [&](const QString& caption, ui::TextBox* codice, ui::TextBox* nome) {
        g->addWidget(new ui::Label(QStringLiteral("lbl") + codice->objectName(), caption, dettaglio), r, 0);
        codice->setMaximumWidth(90);
        g->addWidget(codice, r, 1);
        if (nome)
            g->addWidget(nome, r, 2, 1, 3);
        ++r;
    };
    coppia(QStringLiteral("Progressivo"), TxtCodice, nullptr);
    coppia(QStringLiteral("Dipartimento"), TxtDIP, txtDDIP);
    coppia(QStringLiteral("Ufficio"), TxtUff, TxtDUff);
    coppia(QStringLiteral("Servizio"), TxtServ, TxtDServ);
    g->addWidget(new ui::Label(QStringLiteral("lbltxtDom"), QStringLiteral("Indirizzo "), dettaglio), r, 0);
    g->addWidget(txtDom, r, 1, 1, 2);
    g->addWidget(new ui::Label(QStringLiteral("lblTxtCivico"), QStringLiteral("N. Civico"), dettaglio), r, 3);
    // From here on the last widget of each row carries the `r++`, so it must stay last: moved
    // earlier, it would push its neighbours down a row.
    g->addWidget(TxtCivico, r++, 4);
    g->addWidget(new ui::Label(QStringLiteral("lblTxtCom"), QStringLiteral("Comune"), dettaglio), r, 0);
    g->addWidget(TxtCom, r, 1, 1, 2);
    g->addWidget(new ui::Label(QStringLiteral("lblTxtCAP"), QStringLiteral("CAP"), dettaglio), r, 3);
    g->addWidget(TxtCAP, r++, 4);
    g->addWidget(new ui::Label(QStringLiteral("lblTxtOP"), QStringLiteral("Tipo Operazione"), dettaglio), r, 0);
    g->addWidget(TxtOP, r, 1, 1, 2);
    g->addWidget(new ui::Label(QStringLiteral("lblTxtLiv"), QStringLiteral("Livello"), dettaglio), r, 3);
    g->addWidget(TxtLiv, r++, 4);
    g->addWidget(new ui::Label(QStringLiteral("lblTxtDataE"), QStringLiteral("Data Efficacia"), dettaglio), r, 0);
    g->addWidget(TxtDataE, r, 1);
    g->addWidget(new ui::Label(QStringLiteral("lbltxtDataR"), QStringLiteral("Data Registrazione"), dettaglio), r, 3);
    g->addWidget(txtDataR, r++, 4);
    g->addWidget(LblStato, r, 0, 1, 5);
    g->setColumnStretch(2, 1);
    colonna->addWidget(dettaglio);

    // In capitals these captions are also the command names: ELABORABOTT compares against them and
    // Form_Activate() lists them for enabling. A caption changed here must change in both places.
    const QStringList captions = {QStringLiteral("Esci"), QStringLiteral("Seleziona Tutti"),
                                  QStringLiteral("Deseleziona Tutti"), QStringLiteral("Registra")};
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (int i = 0; i < captions.size(); ++i) {
        // Indexes start at 1 here, and Bottoni_Click() uses the index only to find the caption.
        Bottoni.add(i + 1, new ui::CommandButton({}, captions.at(i), this));
        pulsanti->addWidget(Bottoni(i + 1));
    }
    Bottoni.connect(&ui::CommandButton::Click, this, &FrmAggStrutture::Bottoni_Click);
    colonna->addLayout(pulsanti);
    resize(900, 640);
}

void FrmAggStrutture::Bottoni_Click(int index)
{
    Procedura p(objectName(), QStringLiteral("Bottoni_Click"));
    p.passo([&] { ELABORABOTT(Bottoni(index)->caption().toUpper()); });
}

void FrmAggStrutture::AttivaBottoni(const QString& tasti)
{
    // The test looks for a substring, so a list holding just DESELEZIONA TUTTI would enable
    // SELEZIONA TUTTI as well.
    for (int i : Bottoni.indexes())
        Bottoni(i)->setEnabled(tasti.contains(Bottoni(i)->caption().toUpper()));
}

void FrmAggStrutture::Form_Activate()
{
    // Activation can happen again whenever the operator comes back to the window; loading again
    // then would throw away check marks not yet stored.
    if (attivata_)
        return;
    Procedura p(objectName(), QStringLiteral("Form_Activate"));
    p.passo([&] {
        AttivaBottoni(QStringLiteral("ESCI;SELEZIONA TUTTI;DESELEZIONA TUTTI;REGISTRA"));
        ScriviStato(QStringLiteral("Aggiornamento Anagrafica Strutture"), 0);
        CaricaAggiornamenti();
    });
    attivata_ = true;
}

void FrmAggStrutture::Form_Deactivate()
{
    ScriviStato(QString(), 0);
}

void FrmAggStrutture::CaricaAggiornamenti()
{
    using namespace agg_impl;
    // List and remembered states are emptied together, before the read, so a read that returns no
    // table leaves both empty instead of keeping old rows.
    LwUffici->listItems().clear();
    statiLetti_.clear();
    // The IS NULL part is needed because in SQL a comparison with NULL is not true: with <> '2'
    // alone, rows that have no state yet would not be listed.
    const Variant r = Caricadati(QStringLiteral("PROTOCOLLO"),
                                 QStringLiteral("SELECT ID,Cod_dip,des_dip,Cod_Uff,Des_Uff,cod_Ser,Des_ser,Cod_OP,Data_EFF,Stato_Acquisizione ")
                                     + QStringLiteral("FROM PROT_STRUTTURE_I WHERE (Stato_Acquisizione <> '2' OR ")
                                     + QStringLiteral("Stato_Acquisizione IS NULL) ORDER BY Data_EFF"),
                                 gSrvGenerale.ProgID, gSrvGenerale.Oggetto, 2);
    if (!r.isArray() || r.dimensions() != 2)
        return;
    // The first dimension holds the fields and the second the rows. `v` counts fields from 0 in
    // SELECT order whatever the array's lower bound, so v(0) is the ID, v(7) the operation and
    // v(9) the state; a column added in the middle of the query shifts these numbers.
    const int f = r.lbound(1);
    for (int i = r.lbound(2); i <= r.ubound(2); ++i) {
        auto v = [&](int c) { return r.at(f + c, i); };
        ui::ListItem* item = LwUffici->listItems().add({}, v(0).text());
        item->setSubItem(1, codiceEDescrizione(v(1), v(2)));
        item->setSubItem(2, codiceEDescrizione(v(3), v(4)));
        item->setSubItem(3, codiceEDescrizione(v(5), v(6)));
        item->setSubItem(4, operazione(v(7).text()));
        item->setSubItem(5, dataGiornoMese(v(8)));
        // Only state "1" shows as checked; "0" and Null look the same in the list.
        item->setChecked(v(9).text() == u"1");
        // The Variant is stored as read, not as text, so that Registra() can still tell Null from
        // "0", which need different filters.
        statiLetti_.insert(id(v(0).text()), v(9));
    }
}

void FrmAggStrutture::LwUffici_DblClick()
{
    Procedura p(objectName(), QStringLiteral("LwUffici_DblClick"));
    p.passo([&] {
        ui::ListItem* item = core::RigaScelta(*LwUffici);
        if (!item)
            return;
        // SELECT * makes the numbers below follow the table's own column order, which differs from
        // the list's query: here the three codes come first, in 1 to 3, and their descriptions
        // follow in 4 to 6.
        const Variant r = primaRiga(QStringLiteral("SELECT * FROM Prot_Strutture_I ") + QStringLiteral("WHERE ID=")
                                    + agg_impl::id(item->text()));
        if (!r.isArray())
            return;
        const int lb = r.lbound();
        // An index past the end of the row gives an empty Variant, so a shorter row leaves boxes
        // blank instead of reading out of bounds.
        auto v = [&](int i) { return lb + i <= r.ubound() ? r.at(lb + i) : Variant(); };
        TxtCodice->setText(v(0).text());
        TxtDIP->setText(v(1).text());
        TxtUff->setText(v(2).text());
        TxtServ->setText(v(3).text());
        txtDDIP->setText(v(4).text());
        TxtDUff->setText(v(5).text());
        TxtDServ->setText(v(6).text());
        const QString op = v(7).text();
        if (op == u"A")
            TxtOP->setText(QStringLiteral("A - Attivazione"));
        else if (op == u"D")
            TxtOP->setText(QStringLiteral("D - Disattivazione"));
        else if (op == u"M")
            TxtOP->setText(QStringLiteral("M - Modifica"));
        const double livello = vb::Val(v(8).text());
        if (livello == 1)
            TxtLiv->setText(QStringLiteral("1 - Agg.to Dipartimento"));
        else if (livello == 2)
            TxtLiv->setText(QStringLiteral("2 - Agg.to Ufficio"));
        else if (livello == 3)
            TxtLiv->setText(QStringLiteral("3 - Agg.to Servizio"));
        TxtCAP->setText(v(9).text());
        txtDom->setText(v(10).text());
        TxtCivico->setText(v(11).text());
        TxtCom->setText(v(12).text());
        TxtDataE->setText(dataGiornoMese(v(14)));
        txtDataR->setText(dataGiornoMese(v(15)));
        // "1" is the value Registra() stores for a checked row; every other state, Null included,
        // shows the second text.
        LblStato->setCaption(v(16).text() == u"1" ? QStringLiteral("Modifica in fase di applicazione")
                                                   : QStringLiteral("Modifica notificata al responsabile"));
    });
}

void FrmAggStrutture::ELABORABOTT(const QString& tasto)
{
    Procedura p(objectName(), QStringLiteral("ELABORABOTT"));
    p.passo([&] {
        if (tasto == u"ESCI") {
            Unload();
        } else if (tasto == u"SELEZIONA TUTTI" || tasto == u"DESELEZIONA TUTTI") {
            // List items count from 1. This changes only the marks on screen; nothing is written
            // until REGISTRA.
            for (int i = 1; i <= LwUffici->listItems().count(); ++i)
                LwUffici->listItems().item(i)->setChecked(tasto == u"SELEZIONA TUTTI");
        } else if (tasto == u"REGISTRA") {
            Registra();
        }
    });
}

// Writes every listed row, changed or not, one at a time. The first failure ends the loop with a
// message: rows already written are not undone here, and the list is not read again, so the
// operator's marks stay for another try.
void FrmAggStrutture::Registra()
{
    ScriviStato(QStringLiteral("aggiornamento in corso"), 1);
    for (int i = 1; i <= LwUffici->listItems().count(); ++i) {
        ui::ListItem* item = LwUffici->listItems().item(i);
        CampiScrittura campo(1);
        // An unchecked row is written as "0", so a row whose state was Null does not stay Null
        // after a save.
        campo(QStringLiteral("Stato_Acquisizione"), item->checked() ? QStringLiteral("1") : QStringLiteral("0"));
        // A row the outside process has applied ("2") since the list was read stays as
        // it is: the filter asks for the state read.
        const QString id = agg_impl::id(item->text());
        const Variant letto = statiLetti_.value(id);
        // The shared `gCondizione` is set anew for each row just before the write, so no row runs
        // under the previous one's filter. For ID 12 read as Null it is "ID=12 AND
        // Stato_Acquisizione IS NULL"; read as "1" it is "ID=12 AND Stato_Acquisizione <> '2'".
        // The Null case needs its own form because <> does not match NULL.
        gCondizione = QStringLiteral("ID=") + id
            + (letto.isNull() || letto.isEmpty() ? QStringLiteral(" AND Stato_Acquisizione IS NULL")
                                                 : QStringLiteral(" AND Stato_Acquisizione <> '2'"));
        if (!scriviTabella(QStringLiteral("PROT_STRUTTURE_I"), QStringLiteral("R"), campo.valori)) {
            ui::msgBox(MsgAggiornamentoFallito);
            return;
        }
    }
    ui::msgBox(QStringLiteral("Aggiornamento effettuato."));
    // Reading again is more than a refresh: rows that were Null now hold "0" or "1", and with the
    // old `statiLetti_` a second save would still ask for IS NULL and match none of them. It also
    // drops rows that have become "2" in the meantime.
    CaricaAggiornamenti();
}

} // namespace velmo::structure
