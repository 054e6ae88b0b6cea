/*
 * Builds the print selection window in code and turns the operator's choice into a staged and
 * previewed report. Form_Load sets the default period, the prints the operator's level allows and
 * the combos; OpzioneScelta then adapts the filters each time a print is picked. Inoltra_Click
 * runs a chain of checks that stops at the first failure, so the code after them can rely on two
 * present, ordered dates. From there the registers go through their own loaders and StampaReport,
 * while the lists go through stampaElenco, which gathers the window's values with criteri().
 */
#include "reports/frmstampe.h"

#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/stampareport.h"
#include "core/testicercati.h"
#include "deadlines/elenchi.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::reports {

namespace frmstampe_impl {

// The row reader handed to riempiComboBase and cliccaDipartimento: it takes a statement and gives
// back its rows in one Variant.
Variant leggi(const QString& istruzione)
{
    return core::leggiRighe(istruzione);
}

// Day first, for the operator to read: 5 March 2024 becomes 05/03/2024. The server request of the
// general register writes its dates month first, so this text must not be used there.
QString testoData(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace frmstampe_impl

using frmstampe_impl::leggi;

// The member pointers have no initial value, so every control must be created before anything
// reads it. In particular opzioni() copies the nine option pointers and may be called only once
// they are all assigned. The widgets are owned by their Qt parents and are not deleted here.
FrmStampe::FrmStampe() : ui::Form(NomeFrmStampe)
{
    setCaption(QStringLiteral("Selezione Stampe"));
    auto* elenco = new QWidget(this);
    Label1 = new ui::Label(QStringLiteral("Label1"), QStringLiteral("Elenco delle Stampe disponibili"), elenco);
    Label1->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto opzione = [&](const char* nome, const char* titolo) {
        return new ui::OptionButton(QString::fromLatin1(nome), QString::fromUtf8(titolo), elenco);
    };
    optRegGen = opzione("optRegGen", "Registro Generale del Protocollo");
    OptGenerale = opzione("OptGenerale", "Elenco documenti Protocollati");
    optCarichiLav = opzione("optCarichiLav", "Registro dei Carichi di Lavoro");
    OptDocUfficio = opzione("OptDocUfficio", "Totale Protocolli effettuati per Ufficio");
    OptTrasmissione = opzione("OptTrasmissione", "Distinta di trasmissione agli uffici");
    OptNonAssegnati = opzione("OptNonAssegnati", "Elenco  Protocolli non assegnati");
    OptNonClassif = opzione("OptNonClassif", "Elenco Protocolli non classificati");
    OptNonIncarico = opzione("OptNonIncarico", "Elenco Protocolli non presi in carico");
    OptArchiviati = opzione("OptArchiviati", "Elenco Documenti Archiviati");
    auto* colonna = new QVBoxLayout(elenco);
    colonna->addWidget(Label1);
    // The dialog order comes from opzioni(), not from the order of creation above.
    for (ui::OptionButton* o : opzioni())
        colonna->addWidget(o);
    colonna->addStretch(1);

    Frame1 = new ui::Frame(QStringLiteral("Frame1"), QStringLiteral("Parametri di stampa "), this);
    auto* lInizio = new ui::Label(QString(), QStringLiteral("Data Inizio:"), Frame1);
    DataInizio = new ui::DatePicker(QStringLiteral("DataInizio"), Frame1);
    auto* lFine = new ui::Label(QString(), QStringLiteral("Data Fine:"), Frame1);
    DataFine = new ui::DatePicker(QStringLiteral("DataFine"), Frame1);
    auto* lOgg = new ui::Label(QString(), QStringLiteral("Oggetto:"), Frame1);
    TxtOgg = new ui::TextBox(QStringLiteral("TxtOgg"), Frame1);
    TipoLabel = new ui::Label(QStringLiteral("TipoLabel"), QStringLiteral("Tipo:"), Frame1);
    EntrataChk = new ui::CheckBox(QStringLiteral("EntrataChk"), QStringLiteral("Entrata"), Frame1);
    UscitaChk = new ui::CheckBox(QStringLiteral("UscitaChk"), QStringLiteral("Uscita"), Frame1);
    // The two assignment options sit in a frame of their own, so OpzioneScelta shows or hides both
    // with one call.
    Frame2 = new ui::Frame(QStringLiteral("Frame2"), QString(), Frame1);
    OptP = new ui::OptionButton(QStringLiteral("OptP"), QStringLiteral("Prima Assegnazione"), Frame2);
    OptS = new ui::OptionButton(QStringLiteral("OptS"), QStringLiteral("Assegnazioni successive"), Frame2);
    auto* f2 = new QHBoxLayout(Frame2);
    f2->addWidget(OptP);
    f2->addWidget(OptS);
    f2->addStretch(1);
    auto* lDip = new ui::Label(QString(), QStringLiteral("Dipartimento"), Frame1);
    Dip = new ui::ComboBox(QStringLiteral("Dip"), ui::ComboBox::DropdownList, Frame1);
    auto* lUff = new ui::Label(QString(), QStringLiteral("Ufficio"), Frame1);
    Uff = new ui::ComboBox(QStringLiteral("Uff"), ui::ComboBox::DropdownList, Frame1);
    auto* g = new QGridLayout(Frame1);
    g->addWidget(lInizio, 0, 0);
    g->addWidget(DataInizio, 0, 1);
    g->addWidget(lFine, 0, 2);
    g->addWidget(DataFine, 0, 3);
    g->addWidget(lOgg, 1, 0);
    g->addWidget(TxtOgg, 1, 1, 1, 3);
    g->addWidget(TipoLabel, 2, 0);
    auto* tipi = new QHBoxLayout;
    tipi->addWidget(EntrataChk);
    tipi->addWidget(UscitaChk);
    tipi->addStretch(1);
    g->addLayout(tipi, 2, 1, 1, 3);
    g->addWidget(Frame2, 3, 0, 1, 4);
    g->addWidget(lDip, 4, 0);
    g->addWidget(Dip, 4, 1, 1, 3);
    g->addWidget(lUff, 5, 0);
    g->addWidget(Uff, 5, 1, 1, 3);
    // Row 6 is one past the last row in use, so spare height collects there instead of spreading
    // the fields apart.
    g->setRowStretch(6, 1);
    g->setColumnStretch(3, 1);

    Inoltra = new ui::CommandButton(QStringLiteral("Inoltra"), QStringLiteral("Avvia Stampa"), this);
    Esci = new ui::CommandButton(QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(Inoltra);
    pulsanti->addWidget(Esci);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(elenco);
    // The stretch of 1 gives the extra width of a resized window to the parameters, not to the
    // list of prints.
    corpo->addWidget(Frame1, 1);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(corpo);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(11000), ui::twipsToPixels(5200));

    // These filters belong to single prints and no print is chosen yet, so they start hidden until
    // OpzioneScelta shows them.
    Frame2->setVisible(false);
    TipoLabel->setVisible(false);
    EntrataChk->setVisible(false);
    UscitaChk->setVisible(false);

    // One handler serves the nine options. The pointer is captured by value because the loop
    // variable is gone by the time a click arrives.
    for (ui::OptionButton* o : opzioni())
        connect(o, &ui::OptionButton::Click, this, [this, o] { OpzioneScelta(o); });
    connect(Dip, &ui::ComboBox::Click, this, &FrmStampe::Dip_Click);
    connect(Inoltra, &ui::CommandButton::Click, this, &FrmStampe::Inoltra_Click);
    connect(Esci, &ui::CommandButton::Click, this, &FrmStampe::Esci_Click);
}

// The layout, the click connections and the "nothing chosen" check all go through this array. An
// option left out of it would not be placed in the list, would not adapt the filters and would not
// count as a choice. The array size must follow the number of entries.
std::array<ui::OptionButton*, 9> FrmStampe::opzioni() const
{
    return {optRegGen,       OptGenerale,     optCarichiLav, OptDocUfficio, OptTrasmissione,
            OptNonAssegnati, OptNonClassif, OptNonIncarico, OptArchiviati};
}

void FrmStampe::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // The clock is read once, so both ends of the period come from the same day. addMonths
        // keeps to the end of a shorter month: on 31 March 2024 the period starts on 29 February
        // 2024.
        const QDate oggi = clock::now().date();
        DataInizio->setValue(Variant(QDateTime(oggi.addMonths(-1), QTime(0, 0))));
        DataFine->setValue(Variant(QDateTime(oggi, QTime(0, 0))));
    });
    p.passo([&] {
        // Level 9 may use all three of these prints, level 8 loses the general register, level 7
        // keeps only the totals per office, and any other level has none of them. The other six
        // options are not restricted here.
        const int livello = core::gOperatore.Livello;
        optCarichiLav->setEnabled(livello == 8 || livello == 9);
        OptDocUfficio->setEnabled(livello >= 7 && livello <= 9);
        optRegGen->setEnabled(livello == 9);
    });
    p.passo([&] { Riempi_Combo_Base(); });
}

void FrmStampe::Riempi_Combo_Base()
{
    deadlines::riempiComboBase(*Dip, *Uff, leggi);
}

void FrmStampe::Dip_Click()
{
    deadlines::cliccaDipartimento(*Dip, *Uff, leggi);
}

// Every dependent control is set from the option just clicked, so nothing of the previous choice
// has to be undone. Controls that are hidden or disabled keep their values, and criteri() still
// copies them.
void FrmStampe::OpzioneScelta(ui::OptionButton* opzione)
{
    TxtOgg->setEnabled(opzione == OptGenerale || opzione == OptTrasmissione);
    Frame2->setVisible(opzione == OptTrasmissione);
    // Each click on this print goes back to OptP, even if OptS had been chosen before, so a type
    // of assignment is already selected when the frame appears.
    if (opzione == OptTrasmissione)
        OptP->setValue(true);
    const bool tipo = opzione == OptNonAssegnati;
    TipoLabel->setVisible(tipo);
    EntrataChk->setVisible(tipo);
    UscitaChk->setVisible(tipo);
}

void FrmStampe::Esci_Click()
{
    core::Procedura p(objectName(), QStringLiteral("Esci_Click"));
    p.passo([&] { Unload(); });
}

// Takes the filters as they stand in the window at the moment of the call. It converts both dates
// without testing them, which is why Inoltra_Click checks their presence before it gets to
// stampaElenco.
Criteri FrmStampe::criteri() const
{
    Criteri c;
    c.inizio = vb::CDate(DataInizio->value()).date();
    c.fine = vb::CDate(DataFine->value()).date();
    c.oggetto = TxtOgg->text();
    // OptS is not read: a false value here stands for the later assignments.
    c.primaAssegnazione = OptP->value();
    c.dipartimento = Dip->text();
    c.ufficio = Uff->text();
    c.entrata = EntrataChk->value() == 1;
    c.uscita = UscitaChk->value() == 1;
    return c;
}

// One set of criteria feeds both the query and the heading, so the printed heading describes the
// same period and filters that selected the rows.
bool FrmStampe::stampaElenco(Elenco e, const QString& file, const QString& titolo)
{
    const Criteri c = criteri();
    const Richiedente r{core::gOperatore, core::gSessione.DenominazioneEnte};
    return core::StampaDaQuery(CrReport, queryElenco(e, c, core::gOperatore), intestazioneElenco(e, c, r), file, titolo);
}

// The order of the checks matters: a print must be chosen, then the dates must be present before
// they are converted, and converted before they are compared. No check touches Tab_Report, so a
// refusal leaves the last staged print as it was.
void FrmStampe::Inoltra_Click()
{
    using frmstampe_impl::testoData;
    core::Procedura p(objectName(), QStringLiteral("Inoltra_Click"));
    p.passo([&] {
        const auto scelte = opzioni();
        if (std::none_of(scelte.begin(), scelte.end(), [](ui::OptionButton* o) { return o->value(); })) {
            ui::msgBox(messaggi::NessunaStampa, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        if (!DataInizio->hasDate() || !DataFine->hasDate()) {
            ui::msgBox(messaggi::DateErrate, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        const QDate inizio = vb::CDate(DataInizio->value()).date();
        const QDate fine = vb::CDate(DataFine->value()).date();
        // Equal dates pass, which allows a print of a single day.
        if (inizio > fine) {
            ui::msgBox(messaggi::PeriodoInvertito, ui::Buttons::Ok, ui::Icon::Critical);
            return;
        }
        // A period of today alone goes ahead without a question; any other must be confirmed. With
        // today at 5 March, 4 March to 5 March asks, and so does the default period of Form_Load,
        // which starts a month back. Any answer but Yes ends the print.
        if (OptTrasmissione->value()) {
            const QDate oggi = clock::now().date();
            if (inizio != oggi || fine != oggi) {
                const QString domanda =
                    messaggi::ConfermaDistinta + testoData(inizio) + QStringLiteral(" - ") + testoData(fine);
                if (ui::msgBox(domanda, ui::Buttons::YesNo, ui::Icon::Critical) != ui::Answer::Yes)
                    return;
            }
            if (!OptP->value() && !OptS->value()) {
                ui::msgBox(messaggi::TipoAssegnazione, ui::Buttons::Ok);
                return;
            }
        }
        // The annual register is staged for the whole year of the chosen dates, so they must name
        // one year: 31/12/2023 to 01/01/2024 is refused although it spans two days, while
        // 01/01/2024 to 31/12/2024 passes. The check comes before the choice between monthly and
        // annual, so it binds both.
        if (optRegGen->value() && inizio.year() != fine.year()) {
            ui::msgBox(messaggi::AnniDiversi, ui::Buttons::Ok);
            return;
        }
        // The subject is free text that travels in the chronological request and in the criteria
        // of the lists, so it is put to this check before either is built. A true answer ends the
        // print.
        if (core::rifiutaTestiCercati(*this, {{QStringLiteral("TxtOgg"), QStringLiteral("Oggetto"), TxtOgg->text()}}))
            return;

        const QString ente = core::gSessione.DenominazioneEnte;
        if (optRegGen->value()) {
            // The same option leads to two different registers, each with its own loader and
            // report file: monthly for this code, annual for any other.
            if (core::gParametri.CodiceASL == u"KTM") {
                // The preview depends on the loader's answer, because after a failure Tab_Report
                // may still hold the rows of an earlier print.
                if (CaricaRegistroMensile(ente))
                    core::StampaReport(CrReport, QStringLiteral("RegistroMensile.rpt"),
                                       QStringLiteral("Registro mensile del Protocollo"));
            } else if (CaricaRegistroAnnuale(ente)) {
                core::StampaReport(CrReport, QStringLiteral("RegistroAnnuale.rpt"),
                                   QStringLiteral("Registro Annuale del Protocollo"));
            }
        } else if (OptGenerale->value()) {
            if (CaricaRegistroCronologico(ente))
                core::StampaReport(CrReport, QStringLiteral("RegistroGenerale.rpt"),
                                   QStringLiteral("Registro cronologico del Protocollo"));
        } else {
            // Ties an option to its query, its report file and its title, so that the seven lists
            // share one path.
            struct Stampa {
                ui::OptionButton* opzione;
                Elenco elenco;
                const char* file;
                const char* titolo;
            };
            // The two registers are handled above, so they have no entry here. A new list needs a
            // row in this table as well as a place in opzioni(); without the row it would pass the
            // checks and print nothing.
            const Stampa elenchi[] = {
                {optCarichiLav, Elenco::CarichiLavoro, "carichilavoro.rpt", "Stampa carichi di lavoro"},
                {OptDocUfficio, Elenco::DocUfficio, "TotperUfficio.rpt", "Riepilogo documenti protocollati per ufficio"},
                {OptTrasmissione, Elenco::Trasmissione, "DistintaTrasmissione.rpt",
                 "Distinta di trasmissione agli uffici dell'Ente"},
                {OptNonAssegnati, Elenco::NonAssegnati, "NonAssegnati.rpt", "Elenco documenti non assegnati"},
                {OptNonClassif, Elenco::NonClassificati, "NonClassificati.rpt", "Elenco documenti non classificati"},
                {OptNonIncarico, Elenco::NonInCarico, "NonInCarico.rpt", "Elenco documenti non presi in carico"},
                {OptArchiviati, Elenco::Archiviati, "DocArchiviati.rpt", "Elenco documenti archiviati"},
            };
            // The loop does not stop at the first match: it counts on a single option being on at
            // a time.
            for (const Stampa& e : elenchi)
                if (e.opzione->value())
                    stampaElenco(e.elenco, QString::fromLatin1(e.file), QString::fromUtf8(e.titolo));
        }
    });
}

} // namespace velmo::reports
