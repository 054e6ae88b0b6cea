/*
 * Shows the deadline history of one registration in a grid and removes its last postponement. The
 * number in lblnumprot must be set before the form is activated, since activation runs the query
 * with it. The grid is also the data source of the deletion: the handler reads the operator, the
 * code and the previous deadline back from its cells, so column order and row order are part of
 * the logic. After a successful deletion the grid is rebuilt from the database.
 */
#include "deadlines/frmstoricoscadenze.h"

#include "core/caricadati.h"
#include "core/istruzioni.h"
#include "core/letture.h"
#include "core/procedura.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "deadlines/chiamata.h"
#include "deadlines/scadenze_regole.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace velmo::deadlines {

FrmStoricoScadenze::FrmStoricoScadenze() : ui::Form(NomeFrmStoricoScadenze)
{
    setCaption(QStringLiteral("Storico scadenze di un documento Protocollato"));
    auto* etichetta = new ui::Label(
        QString(), QStringLiteral("Elenco rinvii della scadenza per la chiusura dell'iter amministrativo del documento Prot. N° "),
        this);
    lblnumprot = new ui::TextBox(QStringLiteral("lblnumprot"), this);
    // Locked because its text is the key of both the query and the deletion request; an edit here
    // would separate the number from the rows on show.
    lblnumprot->setLocked(true);
    lblnumprot->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 8);
    FlexRinvii = new ui::FlexGrid(QStringLiteral("FlexRinvii"), this);
    CmdCancella = new ui::CommandButton(QStringLiteral("CmdCancella"), QStringLiteral("Elimina Ultimo Rinvio"), this);
    cbAnnulla = new ui::CommandButton(QStringLiteral("cbAnnulla"), QStringLiteral("Esci"), this);
    auto* testa = new QHBoxLayout;
    testa->addWidget(etichetta);
    testa->addWidget(lblnumprot);
    testa->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(CmdCancella);
    pulsanti->addWidget(cbAnnulla);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addWidget(FlexRinvii, 1);
    tutto->addLayout(pulsanti);
    resize(ui::twipsToPixels(12200), ui::twipsToPixels(5200));
    connect(CmdCancella, &ui::CommandButton::Click, this, &FrmStoricoScadenze::CmdCancella_Click);
    connect(cbAnnulla, &ui::CommandButton::Click, this, &FrmStoricoScadenze::cbannulla_Click);
}

void FrmStoricoScadenze::Form_Activate()
{
    // Runs at each activation, so the grid is read again whenever the form becomes active.
    carica();
}

void FrmStoricoScadenze::carica()
{
    // The last column has width 0: it keeps the code of each row out of sight, and
    // CmdCancella_Click reads it from there.
    const std::pair<const char*, int> colonne[] = {{"Tipo Operazione", 1300},          {"Data Operazione", 1300},
                                                   {"Scadenza Assegnata", 1300},       {"Funzionario Autorizzante", 2000},
                                                   {"Estremi Autorizzazione", 1800}, {"Note Operazione", 3800},
                                                   {"Operatore", 1000},                {"Codice", 0}};
    // Cutting the grid to one row drops the rows of an earlier load and leaves only the heading,
    // so a reload does not append to the old list.
    FlexRinvii->setRows(1);
    FlexRinvii->setCols(8);
    FlexRinvii->setFixedRows(1);
    FlexRinvii->setFixedCols(0);
    for (int c = 0; c < 8; ++c) {
        FlexRinvii->setTextMatrix(0, c, QString::fromUtf8(colonne[c].first));
        FlexRinvii->setColWidth(c, colonne[c].second);
    }
    FlexRinvii->setRowHeight(0, 480);

    core::Procedura p(objectName(), QStringLiteral("Form_Activate"));
    Variant r;
    p.passo([&] {
        // The sort on flag and then on date fixes the row order. The numbering of the
        // postponements and the choice of the last row for deletion both depend on it.
        r = core::leggiRighe(
            QStringLiteral("SELECT Tab_DataScadenza, Tab_FunzionarioAutorizzante, Tab_EstremiAutorizzazione, ")
            + QStringLiteral("       Tab_Note_Scadenza, Tab_flagRinvio, Tab_DataOperazione, Tab_Operatore,Tab_ProgrScadenze ")
            + QStringLiteral("From   Tab_ProScadenza ") + QStringLiteral("WHERE (Tab_Ente = '")
            + core::TestoLetterale(core::gOperatore.Ente) + QStringLiteral("') AND (Tab_Protocollo = '")
            + core::TestoLetterale(lblnumprot->text()) + QStringLiteral("') ")
            + QStringLiteral("ORDER BY Tab_flagRinvio, Tab_DataScadenza"));
    });
    if (p.abbandonata())
        return;
    if (!core::haRighe(r)) {
        // A text result equal to NessunaRiga means the query worked and found nothing; any other
        // result without rows is reported as a reading error.
        const bool nessuna = r.isString() && r.text() == core::NessunaRiga;
        ui::msgBox(nessuna ? storico::MsgNessuna : storico::MsgErrore, ui::Buttons::Ok);
        // Unloading from inside the activation: after it, once the show has begun.
        QTimer::singleShot(0, this, [this] { Unload(); });
        return;
    }
    p.passo([&] {
        // Fields run along the first dimension and records along the second; both are walked from
        // their lower bounds, so the code does not assume they start at 0.
        const int c0 = r.lbound(1);
        for (int j = r.lbound(2); j <= r.ubound(2); ++j) {
            auto f = [&](int i) { return r.at(c0 + i, j); };
            auto t = [&](int i) { return f(i).isNull() || f(i).isEmpty() ? QString() : f(i).text(); };
            // The number is the distance from the first record: with the initial deadline at the
            // top, the second record becomes "1° Rinvio" and the third "2° Rinvio".
            const QString tipo = vb::Val(f(4)) == 0 ? storico::ScadenzaIniziale
                                                    : QString::number(j - r.lbound(2)) + QStringLiteral("° Rinvio");
            // The fields are put in the order of the headings, not of the SELECT. Deletion relies
            // on column 2 for the deadline, 6 for the operator and 7 for the code.
            FlexRinvii->addItem(QStringList{tipo, dataBreve(f(5)), dataBreve(f(0)), t(1), t(2), t(3), t(6), t(7)}.join(
                QLatin1Char('\t')));
            FlexRinvii->setRowHeight(FlexRinvii->rows() - 1, 480);
        }
    });
}

void FrmStoricoScadenze::CmdCancella_Click()
{
    const int ultima = FlexRinvii->rows() - 1;
    // Row 0 is the heading, so a last row below 1 means an empty list. The initial deadline is not
    // a postponement and cannot be removed here.
    if (ultima < 1 || FlexRinvii->textMatrix(ultima, 0) == storico::ScadenzaIniziale) {
        ui::msgBox(storico::MsgNessunRinvio, ui::Buttons::Ok);
        return;
    }
    // The operator who entered the postponement may delete it, and so may one of level 9.
    if (FlexRinvii->textMatrix(ultima, 6) != core::gOperatore.Codice && core::gOperatore.Livello != 9) {
        ui::msgBox(storico::MsgNonAutorizzato, ui::Buttons::Ok);
        return;
    }
    core::ScriviStato(MsgAttesaArchiviazione, 1);
    // The positions are the request's layout: area, registration number, code of the postponement,
    // deadline that preceded it.
    Variant richiesta = Variant::array1(0, 3);
    richiesta(0) = core::gOperatore.Ente;
    richiesta(1) = lblnumprot->text();
    richiesta(2) = FlexRinvii->textMatrix(ultima, 7);
    // The deadline before the postponement; with no row before it there is none to send
    // (the heading is no date).
    richiesta(3) = ultima > 1 ? FlexRinvii->textMatrix(ultima - 1, 2) : QString();
    // On failure the grid stays as it was, since nothing is removed from it before the call has
    // succeeded.
    if (!chiamaScadenze(codice::CancellaRinvio, richiesta))
        return;
    carica();
}

void FrmStoricoScadenze::cbannulla_Click()
{
    Unload();
}

} // namespace velmo::deadlines
