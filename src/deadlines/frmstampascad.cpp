/*
 * Lets the operator choose a period or a single day, optionally narrowed to a department and
 * office, and prints the deadlines that fall in it. The rules in scadenze_regole build the
 * statement, the headings and the rows; this form checks the input, runs the statement and stages
 * the rows in the report table. The order matters: the table is emptied first, filled row by row,
 * and the report starts only when every row is in. Reads go through leggi, which keeps the last
 * statement for testoSQL().
 */
#include "deadlines/frmstampascad.h"

#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "deadlines/elenchi.h"
#include "deadlines/scadenze_regole.h"
#include "core/stampareport.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velmo::deadlines {


FrmStampaScad::FrmStampaScad() : ui::Form(NomeFrmStampaScad)
{
    setCaption(QStringLiteral("STAMPA Scadenzario Pratiche"));
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('W'));
    auto* documenti = new ui::Frame(QString(), QStringLiteral("Stampa i documenti"), this);
    OptScad1 = new ui::OptionButton(QStringLiteral("OptScad1"), QStringLiteral("In scadenza  dal "), documenti);
    TxtD1 = new ui::TextBox(QStringLiteral("TxtD1"), documenti);
    auto* al = new ui::Label(QString(), QStringLiteral("al"), documenti);
    TxtD2 = new ui::TextBox(QStringLiteral("TxtD2"), documenti);
    OptScad2 = new ui::OptionButton(QStringLiteral("OptScad2"), QStringLiteral("In scadenza il "), documenti);
    TxtD3 = new ui::TextBox(QStringLiteral("TxtD3"), documenti);
    // Ten characters hold exactly one dd/MM/yyyy date; the width is measured in the current font,
    // so it follows the font size.
    for (ui::TextBox* t : {TxtD1, TxtD2, TxtD3}) {
        t->setMaxLength(10);
        t->setFixedWidth(carattere * 7);
    }
    auto* g1 = new QGridLayout(documenti);
    g1->addWidget(OptScad1, 0, 0);
    g1->addWidget(TxtD1, 0, 1);
    g1->addWidget(al, 0, 2);
    g1->addWidget(TxtD2, 0, 3);
    g1->addWidget(OptScad2, 1, 0);
    g1->addWidget(TxtD3, 1, 1);
    // Column 4 holds no widget and takes all the spare width, which keeps the date boxes next to
    // their labels when the window is widened.
    g1->setColumnStretch(4, 1);

    auto* competenza = new ui::Frame(QString(), QStringLiteral("di competenza del "), this);
    auto* lDip = new ui::Label(QString(), QStringLiteral("Dipartimento"), competenza);
    Dip = new ui::ComboBox(QStringLiteral("Dip"), ui::ComboBox::DropdownList, competenza);
    auto* lUff = new ui::Label(QString(), QStringLiteral("Ufficio"), competenza);
    Uff = new ui::ComboBox(QStringLiteral("Uff"), ui::ComboBox::DropdownList, competenza);
    auto* g2 = new QGridLayout(competenza);
    g2->addWidget(lDip, 0, 0);
    g2->addWidget(Dip, 0, 1);
    g2->addWidget(lUff, 1, 0);
    g2->addWidget(Uff, 1, 1);
    g2->setColumnStretch(1, 1);

    CmdStampa = new ui::CommandButton(QStringLiteral("CmdStampa"), QStringLiteral("Stampa"), this);
    CmdEsci = new ui::CommandButton(QStringLiteral("CmdEsci"), QStringLiteral("Esci"), this);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdStampa);
    pulsanti->addWidget(CmdEsci);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(documenti);
    tutto->addWidget(competenza);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(7600), ui::twipsToPixels(3600));

    connect(CmdStampa, &ui::CommandButton::Click, this, &FrmStampaScad::CmdStampa_Click);
    connect(CmdEsci, &ui::CommandButton::Click, this, &FrmStampaScad::CmdEsci_Click);
    // Connected last, when both combos exist, because the handler works on Dip and Uff together.
    connect(Dip, &ui::ComboBox::Click, this, &FrmStampaScad::Dip_Click);
}

// The statement is stored before it is run, so testoSQL() returns it even when the read brings
// back no rows.
Variant FrmStampaScad::leggi(const QString& istruzione)
{
    TestoSQL = istruzione;
    return core::leggiRighe(istruzione);
}

void FrmStampaScad::Form_Load()
{
    core::Procedura p(objectName(), QStringLiteral("Form_Load"));
    p.passo([&] {
        // The period is the default choice and starts tomorrow: opened on 10 March, the boxes show
        // 11 March and 25 March. The single day starts empty, so it must be typed if that option
        // is chosen.
        OptScad1->setValue(true);
        const QDate oggi = clock::now().date();
        TxtD1->setText(oggi.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        TxtD2->setText(oggi.addDays(15).toString(QStringLiteral("dd/MM/yyyy")));
        TxtD3->clear();
    });
    p.passo([&] { Riempi_Combo_Base(); });
}

void FrmStampaScad::Riempi_Combo_Base()
{
    // The lists are filled by the shared routine, which receives leggi as its reader so that these
    // statements are recorded in TestoSQL too.
    riempiComboBase(*Dip, *Uff, [this](const QString& s) { return leggi(s); });
}

void FrmStampaScad::Dip_Click()
{
    cliccaDipartimento(*Dip, *Uff, [this](const QString& s) { return leggi(s); });
}

void FrmStampaScad::CmdEsci_Click()
{
    Unload();
}

void FrmStampaScad::CmdStampa_Click()
{
    core::Procedura p(objectName(), QStringLiteral("CmdStampa_Click"));
    p.passo([&] {
        // Shows the message and puts the cursor in the offending box. It returns void, so "return
        // rifiuta(...)" reports the problem and leaves the whole step in one line.
        auto rifiuta = [&](const QString& m, ui::TextBox* fuoco) {
            ui::msgBox(m, ui::Buttons::Ok);
            fuoco->setFocus();
        };
        PeriodoStampa periodo;
        // Only the boxes of the chosen option are checked; a wrong date beside the other option
        // does not stop the print.
        periodo.periodo = OptScad1->value();
        if (periodo.periodo) {
            const auto d1 = dataDigitata(TxtD1->text());
            if (!d1)
                return rifiuta(messaggi::DataErrata, TxtD1);
            const auto d2 = dataDigitata(TxtD2->text());
            if (!d2)
                return rifiuta(messaggi::DataErrata, TxtD2);
            // Equal dates pass, giving a period of one day; only an end before the start is
            // refused.
            if (*d2 < *d1)
                return rifiuta(messaggi::DataFinale, TxtD2);
            periodo.dal = *d1;
            periodo.al = *d2;
        } else {
            const auto d3 = dataDigitata(TxtD3->text());
            if (!d3)
                return rifiuta(messaggi::DataErrata, TxtD3);
            periodo.il = *d3;
        }
        // The combos pass their full text; filtroStruttura takes the codes out of it, and an empty
        // code adds no restriction.
        const Variant r = leggi(istruzioneStampaScadenze(periodo, core::gOperatore.Ente, Dip->text(), Uff->text()));
        if (!core::haRighe(r)) {
            ui::msgBox(messaggi::NessunDocumento, ui::Buttons::Ok);
            return;
        }
        const QString intestazione = intestazioneStampa(periodo);
        const QString unita = rigaUnita(nomeVoce(Dip->text()), nomeVoce(Uff->text()));
        // Emptied before the first row is added, otherwise rows left by an earlier print would
        // appear in this one.
        if (!core::svuotaTabReport())
            return;
        for (const Variant& campi :
             campiDocInScadenza(r, core::gOperatore.AbilPrivacy, unita, intestazione, core::gSessione.DenominazioneEnte)) {
            if (!core::aggiungiRigaReport(campi)) {
                // No part of the list is left to be printed as if it were the whole.
                core::svuotaTabReport();
                ui::msgBox(messaggi::ErroreStampa, ui::Buttons::Ok);
                return;
            }
        }
        core::StampaReport(Report, QStringLiteral("DocInScadenza.rpt"), unita);
    });
}

} // namespace velmo::deadlines
