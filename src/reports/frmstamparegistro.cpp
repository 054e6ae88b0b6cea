/*
 * Takes the registrations of one period through three steps: a search lists those not yet saved,
 * the print puts them on the register and marks them 'S', and the export writes them with their
 * related tables to files and asks the server to mark them 'M'. The period starts after the number
 * in lblNumInizio, and the queries of the search and the export read that label. The hidden Label4
 * joins the steps: the print sets it to ListaStampata, and the export refuses to run on any other
 * text. Stampati and Esportati carry the keys from staging or writing to marking. At the end
 * setParametriForm reads the start of the next period.
 */
#include "reports/frmstamparegistro.h"

#include "core/errore_corrente.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/stampareport.h"
#include "core/updatetabella.h"
#include "platform/system/system.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "reports/registro.h"
#include "reports/scaricocd.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QSet>
#include <QVBoxLayout>

namespace velmo::reports {

using namespace velmo::core;

namespace frmstamparegistro_impl {

// The start is exclusive, as the queries ask for numbers greater than it: from this value the
// first one taken can be 20040000001. Numbers are compared as text, so this must keep the same
// eleven digits as the stored ones.
const QString UltimoIniziale = QStringLiteral("20040000000");
// Day first, the shape dataDi can read back from the label.
const QString DataIniziale = QStringLiteral("01/01/2004");
// Operation code of the protocol server for marking an export as saved; btnMasterizz_Click passes
// it to Elabora.
constexpr int OP_REGISTRA_SCARICO_CD = 9;
// Numbers of one type marked printed by one request: each opens the register on the
// server, so a year's marking is a few dozen of them.
constexpr qsizetype GruppoMarcatura = 5000;
// Tab_Stampato among the columns of Tab_Protocollo, as "SELECT *" gives them.
constexpr int ColonnaStampato = 28;

// A date as text that sorts like the date itself: 31/12/2023 gives "20231231", which is less than
// "20240101". An invalid date gives an empty text, which sorts before every real one.
QString giorno(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Month first, as the engine reads a date between two "#": 5 March 2024 becomes "03/05/2024". Day
// first would silently select 3 May.
QString mdy(const QDate& d)
{
    return d.toString(QStringLiteral("MM/dd/yyyy"));
}

// Reads the day-first text of a label. A text of another shape gives an invalid date, which
// controllaDate replaces with DataIniziale.
QDate dataDi(const QString& testo)
{
    return QDate::fromString(testo.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Null and empty fields become an empty text, so callers can compare or show a database value
// without testing it first.
QString testo(const Variant& v)
{
    return v.isNull() || v.isEmpty() ? QString() : v.text();
}

} // namespace frmstamparegistro_impl

using namespace frmstamparegistro_impl;

// Builds the controls and connects them; nothing is read from the database here. The controls that
// depend on data start disabled or hidden, and Form_Load and the search release them.
FrmStampaRegistro::FrmStampaRegistro() : ui::Form(NomeFrmStampaRegistro)
{
    setCaption(QStringLiteral("Stampa Definitiva Registro Protocolli"));
    auto* banner = new ui::Label(QStringLiteral("Label1"),
                                 QStringLiteral("STAMPA  REGISTRO  DEI  PROTOCOLLI  EFFETTUATI  E  SALVATAGGIO  DEI  DATI  SU  "
                                                "SUPPORTO  NON  RISCRIVIBILE"),
                                 this);
    banner->setWordWrap(true);
    banner->setAlignment(Qt::AlignCenter);
    QFont grassetto = banner->font();
    grassetto.setBold(true);
    banner->setFont(grassetto);

    auto* periodo = new ui::Frame(QString(), QString(), this);
    auto* lUltimo = new ui::Label(QString(), QStringLiteral("Ultimo Protocollo Salvato:"), periodo);
    lblNumInizio = new ui::Label(QStringLiteral("lblNumInizio"), QString(), periodo);
    auto* lDel = new ui::Label(QString(), QStringLiteral("Del"), periodo);
    LblDataInizio = new ui::Label(QStringLiteral("LblDataInizio"), QString(), periodo);
    auto* lFine = new ui::Label(QString(), QStringLiteral("Salva Protocolli fino alla data del:"), periodo);
    DataFine = new ui::DatePicker(QStringLiteral("DataFine"), periodo);
    for (ui::Label* l : {lblNumInizio, LblDataInizio}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(ui::twipsToPixels(1500));
    }
    auto* g = new QGridLayout(periodo);
    g->addWidget(lUltimo, 0, 0);
    g->addWidget(lblNumInizio, 0, 1);
    g->addWidget(lDel, 0, 2);
    g->addWidget(LblDataInizio, 0, 3);
    g->addWidget(lFine, 1, 0);
    g->addWidget(DataFine, 1, 1);
    g->setColumnStretch(4, 1);

    LwProtocolli = new ui::ListView(QStringLiteral("LwProtocolli"), this);
    // The column order is that of the search's fields: the first is the item's own text and the
    // others are subitems 1 to 6. Subitem 1 (number) and subitem 5 (state) are used again by
    // position after the print, so a column added in between shifts them.
    LwProtocolli->columnHeaders().add(QStringLiteral("C0"), QStringLiteral("Tipo"), 600);
    LwProtocolli->columnHeaders().add(QStringLiteral("C1"), QStringLiteral("Protocollo"), 1500);
    LwProtocolli->columnHeaders().add(QStringLiteral("C2"), QStringLiteral("Data Protocollo"), 1500);
    LwProtocolli->columnHeaders().add(QStringLiteral("C3"), QStringLiteral("Data Ricezione"), 1500);
    LwProtocolli->columnHeaders().add(QStringLiteral("C4"), QStringLiteral("Oggetto"), 4500);
    LwProtocolli->columnHeaders().add(QStringLiteral("C5"), QStringLiteral("Stato"), 700);
    LwProtocolli->columnHeaders().add(QStringLiteral("C6"), QStringLiteral("Cancellato?"), 1100);
    LwProtocolli->setMinimumSize(ui::twipsToPixels(11500), ui::twipsToPixels(3000));

    // Never shown: its text is the form's record of whether the period has been printed, and
    // btnMasterizz_Click tests it.
    Label4 = new ui::Label(QStringLiteral("Label4"), QStringLiteral("Non Stampato"), this);
    Label4->setVisible(false);
    lblStato = new ui::Label(QStringLiteral("lblStato"), QString(), this);
    lblStato->setVisible(false);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);

    AvviaRicerca = new ui::CommandButton(QStringLiteral("AvviaRicerca"), QStringLiteral("Avvia Ricerca"), this);
    AvviaRicerca->setEnabled(false);
    btnStampa = new ui::CommandButton(QStringLiteral("btnStampa"), QStringLiteral("Avvia Stampa Definitiva"), this);
    btnMasterizz = new ui::CommandButton(QStringLiteral("btnMasterizz"), QStringLiteral("Scarica dati su CD"), this);
    btnUscita = new ui::CommandButton(QStringLiteral("btnUscita"), QStringLiteral("Esci"), this);
    // Printing and exporting need a list: a search that finds rows shows both buttons, and a
    // change of the end date hides them again.
    btnStampa->setVisible(false);
    btnMasterizz->setVisible(false);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(AvviaRicerca);
    pulsanti->addWidget(btnStampa);
    pulsanti->addWidget(btnMasterizz);
    pulsanti->addStretch(1);
    pulsanti->addWidget(btnUscita);

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(banner);
    tutto->addWidget(periodo);
    tutto->addWidget(LwProtocolli, 1);
    tutto->addWidget(lblStato);
    tutto->addWidget(ProgressBar1);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(11500), ui::twipsToPixels(7000));

    connect(AvviaRicerca, &ui::CommandButton::Click, this, &FrmStampaRegistro::AvviaRicerca_Click);
    connect(btnStampa, &ui::CommandButton::Click, this, &FrmStampaRegistro::btnStampa_Click);
    connect(btnMasterizz, &ui::CommandButton::Click, this, &FrmStampaRegistro::btnMasterizz_Click);
    connect(btnUscita, &ui::CommandButton::Click, this, &FrmStampaRegistro::btnUscita_Click);
    connect(DataFine, &ui::DatePicker::Change, this, &FrmStampaRegistro::DataFine_Change);
}

// The search button is enabled after the start of the period has been read, because the search
// takes its lower limit from those labels.
void FrmStampaRegistro::Form_Load()
{
    Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] { setParametriForm(); });
    p.passo([&] { AvviaRicerca->setEnabled(true); });
}

// Sets the period: the end is yesterday, the start is the highest number marked 'M' with its date.
// It also runs after an export, where it moves the start past what was just saved and, through
// Label4, blocks a second export until a new print.
void FrmStampaRegistro::setParametriForm()
{
    // While this is set DataFine_Change returns at once; otherwise setting the date here could
    // count as a change by the operator, empty the list and hide the buttons.
    impostando_ = true;
    // Yesterday is the latest end controllaDate accepts: on 1 March 2024 this gives 29 February
    // 2024.
    DataFine->setValue(Variant::date(clock::now().date().addDays(-1).year(), clock::now().date().addDays(-1).month(),
                                     clock::now().date().addDays(-1).day()));
    impostando_ = false;
    Label4->setText(ListaNonStampata);
    const QString ente = RaddoppiaApici(gOperatore.Ente);
    // The maximum is taken on text, which gives the highest number because the numbers have equal
    // length.
    TestoSQL = QStringLiteral("SELECT Max(Tab_NumeroProtocollo) AS MaxProtocollo From Tab_Protocollo WHERE Tab_Ente='") + ente
        + QStringLiteral("' and (Tab_Protocollo.Tab_Stampato='M') ");
    const Variant massimo = leggiRiga(TestoSQL);
    if (!massimo.isArray()) {
        lblNumInizio->setText(UltimoIniziale);
        LblDataInizio->setText(DataIniziale);
        return;
    }
    // A Null maximum leaves the label empty; AvviaRicerca_Click then puts UltimoIniziale in it.
    lblNumInizio->setText(testo(massimo.at(massimo.lbound())));
    TestoSQL = QStringLiteral("SELECT Tab_dataProtocollo From Tab_Protocollo WHERE Tab_Ente='") + ente
        + QStringLiteral("' and (Tab_NumeroProtocollo='") + RaddoppiaApici(lblNumInizio->text()) + QStringLiteral("') ");
    const Variant data = leggiRiga(TestoSQL);
    LblDataInizio->setText(data.isArray() ? testo(data.at(data.lbound())) : DataIniziale);
}

// Checks the period before a search or a print and tells the operator why it is refused. It can
// also change the form: an unreadable start date is replaced by DataIniziale.
bool FrmStampaRegistro::controllaDate()
{
    if (!dataDi(LblDataInizio->text()).isValid())
        LblDataInizio->setText(DataIniziale);
    // Must come before the comparisons below, which read the picker's date.
    if (!DataFine->hasDate()) {
        ui::msgBox(QStringLiteral("ATTENZIONE! Inserire una data corretta."), ui::Buttons::Ok, ui::Icon::Critical);
        DataFine->setFocus();
        return false;
    }
    const QString fine = giorno(DataFine->date());
    // Equal days pass, so a period of a single day is allowed.
    if (giorno(dataDi(LblDataInizio->text())) > fine) {
        ui::msgBox(QStringLiteral("ATTENZIONE! la data di fine periodo non può essere minore della data di inizio periodo!"),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // Refuses today as well as later days: on 10 March 2024 an end of "20240310" is refused and
    // "20240309" passes.
    if (!(fine < giorno(clock::now().date()))) {
        ui::msgBox(QStringLiteral("ATTENZIONE! la data di fine periodo deve essere minore della data corrente!"),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    return true;
}

// The condition sent to the server with the export, with the same limits as the search. Rows
// marked 'M' stay out. After number 20240000150 and up to 5 March 2024 it contains
// Tab_NumeroProtocollo>'20240000150' and Tab_DataProtocollo<=#03/05/2024#. It reads the labels at
// the moment of the call, so it must be built before setParametriForm changes them.
QString FrmStampaRegistro::selezione() const
{
    return QStringLiteral("Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
        + QStringLiteral("' AND (Tab_Stampato Is Null OR Tab_Stampato='N' OR Tab_Stampato='S') AND Tab_NumeroProtocollo>'")
        + RaddoppiaApici(lblNumInizio->text()) + QStringLiteral("' AND Tab_DataProtocollo<=#") + mdy(DataFine->date())
        + QStringLiteral("#");
}

void FrmStampaRegistro::AvviaRicerca_Click()
{
    Procedura p(objectName(), QStringLiteral("AvviaRicerca_Click"));
    p.passo([&] {
        if (!controllaDate())
            return;
        if (lblNumInizio->text().isEmpty())
            lblNumInizio->setText(UltimoIniziale);
        // A new search withdraws the permission to export that an earlier print gave; the period
        // listed now has to be printed first.
        Label4->setText(ListaNonStampata);
        // The field order is part of the contract with the loop below, which fills the columns by
        // position. Rows marked 'S' are listed too: they are printed but not yet saved, and can be
        // printed again.
        TestoSQL = QStringLiteral("SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,"
                                  "Tab_DataRicezione,Tab_Oggetto,Tab_Stampato, Tab_StatoProtocollo FROM "
                                  "Tab_Protocollo WHERE Tab_Ente='")
            + RaddoppiaApici(gOperatore.Ente)
            + QStringLiteral("' AND (Tab_Stampato Is Null OR Tab_Stampato='N' OR Tab_Stampato='S') AND "
                             "Tab_NumeroProtocollo>'")
            + RaddoppiaApici(lblNumInizio->text()) + QStringLiteral("' AND Tab_DataProtocollo<=#") + mdy(DataFine->date())
            + QStringLiteral("# ORDER BY Tab_NumeroProtocollo ASC");
        Risultato = leggiRighe(TestoSQL);
        LwProtocolli->listItems().clear();
        if (!haRighe(Risultato))
            return;
        // Fields are the first dimension and rows the second. Both are addressed from their lower
        // bound, so the loop doesn't depend on whether the array starts at 0 or 1.
        const int f = Risultato.lbound(1);
        for (int i = 0; i <= Risultato.ubound(2) - Risultato.lbound(2); ++i) {
            const int r = Risultato.lbound(2) + i;
            ui::ListItem* voce = LwProtocolli->listItems().add(QStringLiteral("K") + QString::number(i + 1),
                                                              testo(Risultato.at(f, r)));
            for (int s = 1; s <= 5; ++s)
                voce->setSubItem(s, testo(Risultato.at(f + s, r)));
            // The last field is the registration's state: "A" leaves the "Cancellato?" column
            // blank, and any other value, Null included, shows "SI".
            voce->setSubItem(6, testo(Risultato.at(f + 6, r)) == QLatin1String("A") ? QStringLiteral(" ") : QStringLiteral("SI"));
        }
        btnMasterizz->setVisible(true);
        btnStampa->setVisible(true);
    });
}

// Stages the register and collects in Stampati the keys of the rows on it. The list is emptied
// first, or the keys of an earlier print would be marked along with these.
bool FrmStampaRegistro::Stampa_Registro(const QString& denominazione)
{
    Stampati.clear();
    return CaricaRegistro(richiestaDefinitiva(dataDi(LblDataInizio->text()), DataFine->date(), lblNumInizio->text()),
                          LblDataInizio->text(), DataFine->value(), denominazione, &Stampati);
}

// 'S' on the registrations the print staged, found by their keys: the selection evaluated
// again would also take one registered meanwhile with a date of the period, which is not
// on the register. Per type, a few thousand numbers a request; the marks already saved
// are left alone. False when a statement failed (Update_Tabella told why): the rows
// marked so far are on the register all the same.
bool FrmStampaRegistro::marcaStampati()
{
    // Groups the number conditions by type, since each request names one type and many numbers.
    // Keys of two types therefore make at least two requests.
    std::map<QString, QStringList> perTipo;
    for (const ChiaveRegistro& c : Stampati)
        perTipo[c.tipo] << QStringLiteral("Tab_NumeroProtocollo='") + RaddoppiaApici(c.numero) + QLatin1Char('\'');
    // One row per field, name in column 0 and value in column 1. Only row 0 is filled and the last
    // row stays empty, as in the array btnMasterizz_Click builds.
    Variant campi = Variant::array2(0, 1, 0, 1);
    campi(0, 0) = QStringLiteral("tab_Stampato");
    campi(0, 1) = QStringLiteral("S");
    for (const auto& [tipo, numeri] : perTipo) {
        const QString chiave = QStringLiteral("Tab_Ente='") + RaddoppiaApici(gOperatore.Ente)
            + QStringLiteral("' AND (Tab_Stampato Is Null OR Tab_Stampato='N' OR Tab_Stampato='S') AND Tab_TipoProtocollo='")
            + RaddoppiaApici(tipo) + QStringLiteral("' AND (");
        // Twelve thousand numbers of one type make three requests, starting at 0, 5000 and 10000;
        // mid cuts the last one to the remaining 2000.
        for (qsizetype i = 0; i < numeri.size(); i += GruppoMarcatura) {
            // The parentheses around the numbers are essential: AND binds tighter than OR, so
            // without them every number after the first would match in any area, type and state.
            gCondizione = chiave + numeri.mid(i, GruppoMarcatura).join(QStringLiteral(" OR ")) + QLatin1Char(')');
            gEsitoUpdate = Update_Tabella(gDBProtocollo, QStringLiteral("PROTOCOLLO"), QStringLiteral("Tab_Protocollo"),
                                          QStringLiteral("R"), gCondizione, campi, true, 2, gSrvGenerale.ProgID,
                                          gSrvGenerale.Oggetto);
            // Success is an array whose first element is 0. Any other answer stops the marking,
            // and the groups already sent keep their 'S'.
            if (!gEsitoUpdate.isArray() || gEsitoUpdate.at(gEsitoUpdate.lbound()).number() != 0)
                return false;
        }
    }
    return true;
}

// Changes only what the list shows, not the database. List items count from 1.
void FrmStampaRegistro::impostaColonnaStato(const QString& marca)
{
    for (int i = 1; i <= LwProtocolli->listItems().count(); ++i)
        LwProtocolli->listItems().item(i)->setSubItem(5, marca);
}

// The order matters: stage, print, mark, and only then allow the export. Each failure returns
// before Label4 is set, so a register that was not printed or not fully marked can't be exported
// by this click.
void FrmStampaRegistro::btnStampa_Click()
{
    Procedura p(objectName(), QStringLiteral("btnStampa_Click"));
    p.passo([&] {
        if (!controllaDate())
            return;
        if (!Stampa_Registro(gSessione.DenominazioneEnte))
            return;
        // Marked only after the engine ran without error.
        if (StampaReport(CrReport, QStringLiteral("RegistroGenerale.rpt"), QStringLiteral("Registro Generale del Protocollo")) != 0)
            return;
        // Rows marked before a failure need no undoing: the search also selects 'S', so the next
        // print takes them again.
        if (!marcaStampati())
            return;
        Label4->setText(ListaStampata);
        // The list dates from the search and the print staged its own rows, so the two can differ.
        // Type and number joined, such as "X|20240000012", find the listed rows that were really
        // printed; the others keep the state they show.
        QSet<QString> stampati;
        for (const ChiaveRegistro& c : Stampati)
            stampati.insert(c.tipo + QLatin1Char('|') + c.numero);
        for (int i = 1; i <= LwProtocolli->listItems().count(); ++i) {
            ui::ListItem* voce = LwProtocolli->listItems().item(i);
            if (stampati.contains(voce->text() + QLatin1Char('|') + voce->subItem(1)))
                voce->setSubItem(5, QStringLiteral("S"));
        }
    });
}

void FrmStampaRegistro::DataFine_Change()
{
    // Set while setParametriForm assigns the date itself.
    if (impostando_)
        return;
    Procedura p(objectName(), QStringLiteral("DataFine_Change"));
    // The list belongs to the old end date. Hiding the buttons with it forces a new search, which
    // also resets Label4, so a print of the old period can't open the export of the new one.
    p.passo([&] {
        LwProtocolli->listItems().clear();
        btnMasterizz->setVisible(false);
        btnStampa->setVisible(false);
    });
    // These two messages only warn and leave the chosen date in place; the refusal comes from
    // controllaDate when the search starts.
    p.passo([&] {
        if (DataFine->hasDate() && DataFine->date() < dataDi(LblDataInizio->text()))
            ui::msgBox(QStringLiteral("ATTENZIONE ! Data Finale Errata !"), ui::Buttons::Ok, ui::Icon::Critical);
    });
    p.passo([&] {
        if (DataFine->hasDate() && !(DataFine->date() < clock::now().date()))
            ui::msgBox(QStringLiteral("ATTENZIONE ! Data Finale deve essere < data odierna !"), ui::Buttons::Ok,
                       ui::Icon::Critical);
    });
}

void FrmStampaRegistro::btnUscita_Click()
{
    Procedura p(objectName(), QStringLiteral("btnUscita_Click"));
    p.passo([&] { Unload(); });
}

void FrmStampaRegistro::stato(const QString& t)
{
    lblStato->setText(t);
}

// Writes one table of the export to its own file, named from the area, the part and today's date.
// On failure the operator has already been told, and the caller only has to stop.
bool FrmStampaRegistro::scriviTabella(const QString& cartella, const QString& parte, const Variant& righe)
{
    const QString file = fileScarico(cartella, gOperatore.Ente, parte, clock::now().date());
    // Rows 0 to 249 give a maximum of 250. At least 1, because a QProgressBar whose minimum and
    // maximum are both 0 shows a busy indicator instead of progress.
    ProgressBar1->setMaximum(std::max(1, righe.ubound(2) - righe.lbound(2) + 1));
    const bool scritto = scriviFileScarico(file, righe, [this](int fatte, int) { ProgressBar1->setValue(fatte); });
    if (!scritto) {
        // An incomplete file must not count as saved: nothing gets marked.
        const QString m = QStringLiteral("Errore in scrittura del file ") + file;
        stato(m);
        ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Critical);
    }
    return scritto;
}

// The day's folder is emptied only once there is an export to put in it: an earlier
// export of the day, whose registrations are marked saved already, may not be on a CD
// yet, and a refused or failed read must not take it away.
bool FrmStampaRegistro::preparaCartella(const QString& cartella)
{
    // The steps stop at the first that fails: an existing folder that can't be removed is not
    // created again. removeRecursively goes on past a file it can't delete, so after a failure the
    // folder may be partly emptied.
    QDir giornata(velmo::percorso(cartella));
    const bool pronta = (!giornata.exists() || giornata.removeRecursively()) && system::makePath(cartella)
        && system::folderExists(cartella);
    if (!pronta) {
        const QString m = QStringLiteral("Impossibile preparare la cartella ") + cartella;
        stato(m);
        ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Critical);
    }
    return pronta;
}

// Writes the export's files and answers whether they may be marked as saved. The registrations are
// read and checked before the folder is touched, and a false answer at any point makes the caller
// leave without marking.
bool FrmStampaRegistro::Scarica_Tabelle(const QString& cartella)
{
    const QString ente = RaddoppiaApici(gOperatore.Ente);
    const QString ultimo = RaddoppiaApici(lblNumInizio->text());
    const QString fine = mdy(DataFine->date());
    const auto azzera = [this] {
        ProgressBar1->setMinimum(0);
        ProgressBar1->setValue(0);
    };

    stato(QStringLiteral("Inizio scarico Protocolli"));
    azzera();
    // No condition on Tab_Stampato, unlike the search: a registration that was never printed has
    // to turn up here for the check below to find it.
    TestoSQL = QStringLiteral("SELECT * FROM Tab_Protocollo WHERE Tab_Ente='") + ente + QStringLiteral("' AND Tab_NumeroProtocollo>'")
        + ultimo + QStringLiteral("' AND Tab_DataProtocollo<=#") + fine + QStringLiteral("# ORDER BY Tab_NumeroProtocollo");
    Risultato = leggiRighe(TestoSQL);
    if (!Risultato.isArray()) {
        stato(QStringLiteral("Errore in scarico Protocolli"));
        return false;
    }
    // Saved means printed first. A registration of the period not marked printed came
    // after the print (a past date): left out of the files it would fall behind the next
    // period's start, after a higher number saved now, and never be printed; so nothing is
    // written until a new print has it.
    for (int r = Risultato.lbound(2); r <= Risultato.ubound(2); ++r) {
        // Only 'S' passes; a Null mark reads as an empty text and stops the export like 'N'.
        if (testo(Risultato.at(Risultato.lbound(1) + ColonnaStampato, r)) == QLatin1String("S"))
            continue;
        const QString m = QStringLiteral("Operazione di salvataggio non permessa. Il protocollo ")
            + testo(Risultato.at(Risultato.lbound(1) + 2, r))
            + QStringLiteral(" non è nel registro stampato: effettuare di nuovo la ricerca e la stampa dell'elenco dei "
                             "protocolli da salvare");
        stato(m);
        // Closes the export again until a new print sets ListaStampata.
        Label4->setText(ListaNonStampata);
        ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    if (!preparaCartella(cartella))
        return false;
    if (!scriviTabella(cartella, QStringLiteral("_Tab_protocollo_"), Risultato))
        return false;
    // Type and number (the table's second and third columns) of every registration
    // written: the server marks these as saved, not the selection evaluated again.
    Esportati = Variant::array2(0, 1, 0, Risultato.ubound(2) - Risultato.lbound(2));
    // Copied now because Risultato is reused by the next query. The positions are shifted to start
    // at 0: with a lower bound of 1, row 7 goes to position 6.
    for (int r = Risultato.lbound(2); r <= Risultato.ubound(2); ++r) {
        Esportati(0, r - Risultato.lbound(2)) = Risultato.at(Risultato.lbound(1) + 1, r);
        Esportati(1, r - Risultato.lbound(2)) = Risultato.at(Risultato.lbound(1) + 2, r);
    }
    stato(QStringLiteral("Fine scarico Protocolli"));
    ProgressBar1->setValue(0);

    stato(QStringLiteral("Inizio scarico Rubrica"));
    // The address book has no period: every export carries all the entries of the area.
    TestoSQL = QStringLiteral("SELECT * FROM Tab_Rubrica WHERE Tab_EnteRubrica='") + ente + QStringLiteral("'");
    Risultato = leggiRighe(TestoSQL);
    // Without address book rows the export stops, while the two joined tables below may come back
    // without any.
    if (!Risultato.isArray()) {
        stato(QStringLiteral("Errore in scarico Rubrica"));
        return false;
    }
    if (!scriviTabella(cartella, QStringLiteral("_Tab_Rubrica_"), Risultato))
        return false;
    stato(QStringLiteral("Fine scarico Rubrica"));
    ProgressBar1->setValue(0);

    stato(QStringLiteral("Inizio scarico Destinatari Protocollo"));
    // The date and the mark are fields of Tab_Protocollo, so the recipients are joined to it by
    // area, type and number. This limits them to printed registrations of the period, the same
    // ones written above.
    TestoSQL = QStringLiteral(
                   "SELECT Tab_ProtocolloDestinatari.Tab_Ente, Tab_ProtocolloDestinatari.Tab_TipoProtocollo, "
                   "Tab_ProtocolloDestinatari.Tab_NumeroProtocollo, Tab_ProtocolloDestinatari.Tab_MittDest, "
                   "Tab_ProtocolloDestinatari.Tab_principale, Tab_ProtocolloDestinatari.Tab_CodOper, "
                   "Tab_ProtocolloDestinatari.Tab_DatOper "
                   "FROM Tab_ProtocolloDestinatari INNER JOIN Tab_Protocollo ON (Tab_ProtocolloDestinatari.Tab_Ente = "
                   "Tab_Protocollo.Tab_Ente) "
                   "AND (Tab_ProtocolloDestinatari.Tab_TipoProtocollo = Tab_Protocollo.Tab_TipoProtocollo) AND "
                   "(Tab_ProtocolloDestinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo) "
                   "WHERE Tab_ProtocolloDestinatari.Tab_NumeroProtocollo>'")
        + ultimo + QStringLiteral("' AND Tab_ProtocolloDestinatari.Tab_Ente='") + ente
        + QStringLiteral("' AND Tab_Protocollo.Tab_DataProtocollo <=#") + fine
        + QStringLiteral("# AND Tab_Protocollo.Tab_Stampato='S' ORDER BY Tab_ProtocolloDestinatari.Tab_NumeroProtocollo;");
    Risultato = leggiRighe(TestoSQL);
    if (Risultato.isArray()) {
        if (!scriviTabella(cartella, QStringLiteral("_Tab_ProtocolloDestinatari_"), Risultato))
            return false;
        stato(QStringLiteral("Fine scarico Destinatari Protocollo"));
        ProgressBar1->setValue(0);
    } else {
        stato(QStringLiteral("Non vi sono Destinatari Protocollo"));
    }

    stato(QStringLiteral("Inizio scarico Facicoli Protocollo"));
    azzera();
    // The same join and limits as for the recipients, so that the folders too match the
    // registrations written.
    TestoSQL = QStringLiteral(
                   "SELECT Tab_ProFascicoli.Tab_Ente, Tab_ProFascicoli.Tab_TipoProtocollo, "
                   "Tab_ProFascicoli.Tab_NumeroProtocollo, Tab_ProFascicoli.Tab_Titolo, "
                   "Tab_ProFascicoli.Tab_Categoria, Tab_ProFascicoli.Tab_Classe, Tab_ProFascicoli.Tab_CodiceFascicolo, "
                   "Tab_ProFascicoli.Tab_Provenienza, Tab_ProFascicoli.Tab_CodOper, Tab_ProFascicoli.Tab_DatOper "
                   "FROM Tab_ProFascicoli INNER JOIN Tab_Protocollo ON (Tab_ProFascicoli.Tab_NumeroProtocollo = "
                   "Tab_Protocollo.Tab_NumeroProtocollo) AND (Tab_ProFascicoli.Tab_TipoProtocollo = "
                   "Tab_Protocollo.Tab_TipoProtocollo) "
                   "AND (Tab_ProFascicoli.Tab_Ente = Tab_Protocollo.Tab_Ente) "
                   "WHERE Tab_ProFascicoli.Tab_NumeroProtocollo>'")
        + ultimo + QStringLiteral("' AND Tab_ProFascicoli.Tab_Ente='") + ente
        + QStringLiteral("' AND Tab_Protocollo.Tab_DataProtocollo<=#") + fine
        + QStringLiteral("# AND Tab_Protocollo.Tab_Stampato='S' ORDER BY Tab_ProFascicoli.Tab_NumeroProtocollo");
    Risultato = leggiRighe(TestoSQL);
    if (Risultato.isArray()) {
        if (!scriviTabella(cartella, QStringLiteral("_Tab_ProFacicoli_"), Risultato))
            return false;
        ProgressBar1->setValue(0);
    }
    stato(QStringLiteral("Fine scarico Fascicoli Protocollo"));
    return true;
}

// Exports the printed period, then has the server mark it. The files come first: marking moves the
// start of the next period, and a registration marked without being in a file would not be
// selected again.
void FrmStampaRegistro::btnMasterizz_Click()
{
    if (!(giorno(DataFine->date()) < giorno(clock::now().date()))) {
        ui::msgBox(QStringLiteral("ATTENZIONE! la data di fine periodo deve essere minore della data corrente!"),
                   ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // True only after btnStampa_Click went through to its marking; a search or a finished export
    // resets it.
    if (Label4->text() != ListaStampata) {
        ui::msgBox(QStringLiteral("Operazione di salvataggio non permessa. Effettuare prima la stampa dell'elenco dei "
                                  "protocolli da salvare"));
        return;
    }
    ProgressBar1->setMinimum(0);
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    lblStato->setVisible(true);

    const QString cartella = cartellaScarico(gOperatore.Ente, clock::now().date());
    // Drops the keys of an earlier export before Scarica_Tabelle fills in the new ones.
    Esportati = Variant();
    if (!Scarica_Tabelle(cartella))
        return;

    ui::msgBox(QStringLiteral("I file da salvare su CD sono stati crati nella directory ") + cartella + QLatin1Char('\r')
               + QStringLiteral("Effettuare il salvataggio utilizzando il programma di Masterizzazione presente sulla Macchina."));
    // The program for writing CDs is optional; without one in the configuration the operator has
    // just the message above.
    if (!gConfig.CDWriter.trimmed().isEmpty())
        avviaProgramma(gConfig.CDWriter);
    impostaColonnaStato(QStringLiteral("M"));

    // Taken while the labels still hold the exported period; setParametriForm below replaces them.
    gCondizione = selezione();
    Variant campi = Variant::array2(0, 3, 0, 1);
    campi(0, 0) = QStringLiteral("Tab_Stampato");
    campi(0, 1) = QStringLiteral("M");
    campi(1, 0) = QStringLiteral("Tab_CodOper");
    campi(1, 1) = gOperatore.Codice;
    campi(2, 0) = QStringLiteral("Tab_DatOper");
    campi(2, 1) = mdy(clock::now().date());
    // The server gets these by position: the operation letter, the condition, the fields to set,
    // the keys of the rows written and an empty last element.
    Variant parametri = Variant::list({QStringLiteral("R"), gCondizione, campi, Esportati, Variant()});
    ImpostaAvvisoAttesa(QStringLiteral("OLE - Protocollo Documenti"));

    // A function called on the spot, so that its returns leave only the server request: the
    // closing status and setParametriForm below also run after a server error reported inside it.
    [&] {
        if (!CreaOggettoOle(gSrvProtocollo.ProgID, gSrvProtocollo.Oggetto)) {
            gSrvProtocollo.Oggetto.reset();
            ui::msgBox(QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"), ui::Buttons::Ok,
                       ui::Icon::Critical);
            return;
        }
        Variant risposta;
        try {
            risposta = gSrvProtocollo.Oggetto->Elabora(Variant::integer(OP_REGISTRA_SCARICO_CD), parametri);
        } catch (const std::exception& e) {
            const ErroreCorrente errore = erroreDa(e);
            MostraMessaggio(QStringLiteral("Server Ole, Errore in Aggiornamento Protocollo ") + QString::number(errore.numero)
                            + QStringLiteral(" ") + errore.descrizione);
            ui::msgBox(QStringLiteral("errore in aggiornamento stato protocolli - 1"));
            gSrvProtocollo.Oggetto.reset();
            return;
        }
        // The server object serves this one request; the failure branches above release it too.
        gSrvProtocollo.Oggetto.reset();
        // The answer may be an array, with the outcome first and a message second, or the outcome
        // alone.
        const Variant esito = risposta.isArray() ? risposta.at(risposta.lbound()) : risposta;
        // Only "0" is success. A Null or empty outcome reads as an empty text and is reported as
        // an error.
        if (testo(esito).trimmed() != QLatin1String("0")) {
            const QString messaggio = risposta.isArray() && risposta.ubound() > risposta.lbound()
                ? testo(risposta.at(risposta.lbound() + 1))
                : QString();
            MostraMessaggio(QStringLiteral("Server Ole, Errore in Aggiornamento Protocollo ") + messaggio);
            ui::msgBox(QStringLiteral("errore in aggiornamento stato protocolli - 2"));
        }
    }();
    stato(QStringLiteral("Operazione Conclusa"));
    // Reads the marks back instead of assuming them: if the server marked up to 20240000200, the
    // next period starts after it; if nothing was marked, the start stays where it was and the
    // same period can be searched again.
    setParametriForm();
}

} // namespace velmo::reports
