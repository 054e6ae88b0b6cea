// The prints of the deadline windows (the staged rows of the overdue list and of the
// deadline print, their report run) and the export of the list to a workbook.

#include "scadenze_fixture.h"

#include "core/gestionedb.h"
#include "core/stampareport.h"
#include "deadlines/frmscadpratiche.h"
#include "deadlines/frmstampascad.h"
#include "deadlines/scadenze_regole.h"
#include "support/xlsxreader.h"

#include <QFileInfo>
#include <QPrintPreviewDialog>

using namespace velmo;
using namespace velmo::test;
using deadlines::FrmScadPratiche;
using deadlines::FrmStampaScad;

namespace stampe_test {

// A print first copies its rows into the local Tab_Report and then runs a report over them in a
// preview dialog. The tests check both halves: staged reads back the first columns of the copied
// rows, and the titles and the list of modal dialogs tell whether a preview was opened. The export
// skips the staging and is checked by reading the workbook back.
class Stampe : public ScadenzeFixture {
protected:
    // Returns the form with the overdue list already loaded, ready for STAMPA.
    FrmScadPratiche& cercaScadute()
    {
        auto& f = apriForm<FrmScadPratiche>(deadlines::NomeFrmScadPratiche);
        f.OptScadute->setValue(true);
        f.ELABORATBAR(QStringLiteral("CERCA"));
        return f;
    }
    FrmStampaScad& apriStampa() { return apriForm<FrmStampaScad>(deadlines::NomeFrmStampaScad); }
    // The preview's pages are drawn and counted while it is "shown".
    void anteprima(const QString& png = {})
    {
        // Must be called before the command that prints, because the preview blocks until this
        // callback has run. The file name is captured by value, as the callback runs after this
        // helper has returned. The title is recorded even when no picture is wanted.
        scriptedUi().queueModal([this, png](QWidget& w) {
            titoli << w.windowTitle();
            if (!png.isEmpty())
                ui::saveScreenshot(w, file(png));
        });
    }
    // Window titles of the previews, in the order they were shown.
    QStringList titoli;
};

} // namespace stampe_test

using namespace stampe_test;

// Checks what the overdue print stages, that the preview runs on the local database, and the two
// edge cases of an unknown area and an empty list.
TEST_F(Stampe, OverdueListStagedAndPreviewed)
{
    // The doubled quote is SQL's way of writing one, so the stored name has a single apostrophe,
    // and it must come through the staging unchanged.
    esegui(QStringLiteral("UPDATE Tab_Enti SET Ente_Denominazione = 'AZIENDA SANITARIA DELL''ALTO VALDORIA' WHERE Ente_Codice = '001'"));
    // A row of an earlier print is not printed again.
    execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('vecchia')"));
    operatore(7);
    core::gOperatore.Livello = 9;
    auto& f = cercaScadute();
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 2);
    anteprima(QStringLiteral("praticheScadute_anteprima.png"));
    f.ELABORATBAR(QStringLiteral("STAMPA"));
    const QString titolo = QStringLiteral("Documenti non ancora evasi alla data del 10/06/2025");
    // The third and eighth columns are written month first, so 05/02/2025 is 2 May and 06/09/2025
    // is 9 June, while the seventh has the day first. The ninth column counts the days overdue on
    // 10 June: 1 for a deadline of the 9th, 0 for one of the 10th. Title and area name are
    // repeated on each row.
    EXPECT_EQ(staged(11), (QStringList{
                              "E|20250000201|05/02/2025|RICHIESTA DI RIMBORSO|COMUNE DI VALDORIA|"
                              "Dipartimento Amministrativo - Ragioneria|02/05/2025  10:15:00|06/09/2025|1|"
                                  + titolo + "|AZIENDA SANITARIA DELL'ALTO VALDORIA",
                              "E|20250000202|05/03/2025|DOMANDA DI ACCESSO AGLI ATTI|VERDI GIUSEPPE|"
                              "Protocollo Generale - Ufficio Protocollo|03/05/2025  09:00:00|06/10/2025|0|"
                                  + titolo + "|AZIENDA SANITARIA DELL'ALTO VALDORIA"}));
    EXPECT_EQ(titoli, QStringList{titolo});
    EXPECT_EQ(f.Report.lastErrorNumber(), 0);
    EXPECT_EQ(f.Report.database(), locale);

    // An area unknown to Tab_Enti prints with an empty name; an empty list prints nothing.
    core::gOperatore.Ente = QStringLiteral("002");
    f.StampaScaduti(QStringLiteral("x"));
    // The last two columns are the title passed in and the area name, so a row ending in a bar has
    // an empty name.
    EXPECT_TRUE(staged(11).at(0).endsWith(QStringLiteral("|x|")));
    f.LwProtocolli->listItems().clear();
    // The earlier previews are still in the list of dialogs, so the check compares the count
    // before and after instead of expecting none.
    const int prima = int(scriptedUi().modals().size());
    f.ELABORATBAR(QStringLiteral("STAMPA"));
    EXPECT_EQ(int(scriptedUi().modals().size()), prima);
}

// Runs the export through each answer the file dialog can give: cancelled, confirmed without a
// name, a good path and a path that cannot be written.
TEST_F(Stampe, ExportReadBack)
{
    operatore(7);
    core::gOperatore.Livello = 9;
    auto& f = apriForm<FrmScadPratiche>(deadlines::NomeFrmScadPratiche);
    // Nothing listed: no dialog.
    int chieste = 0;
    QString proposto;
    // Three states matter: no value stands for a cancelled dialog, an empty string for one
    // confirmed without a name, and any other text for the chosen path.
    std::optional<QString> risposta;
    // Takes the place of the file dialog. It captures by reference, so changing risposta below
    // changes the next answer, and the counter shows whether the dialog was asked for at all.
    f.sceltaFile = [&](const QString& p) {
        ++chieste;
        proposto = p;
        return risposta;
    };
    f.CmdEsporta_Click();
    // The export must stop on an empty list before it asks for a file name.
    EXPECT_EQ(chieste, 0);

    f.OptScadute->setValue(false);
    f.OptinScad->setValue(true);
    f.cmbGG->setText(QStringLiteral("30"));
    f.ELABORATBAR(QStringLiteral("CERCA"));
    ASSERT_EQ(f.LwProtocolli->listItems().count(), 2);
    f.cmbGG->setText(QStringLiteral("7")); // the title takes the count as typed now

    // Cancelled: no file, no message.
    f.CmdEsporta_Click();
    EXPECT_EQ(proposto, "Protocolli in Scadenza.xlsx");
    EXPECT_TRUE(messaggi().isEmpty());
    risposta = QString();
    f.CmdEsporta_Click();
    EXPECT_EQ(messaggi().last(), "Per completare l'operazione è necessario specificare il nome del file");

    const QString percorso = dir.file(QStringLiteral("scadenze.xlsx"));
    risposta = percorso;
    f.CmdEsporta_Click();
    EXPECT_EQ(messaggi().last(), "Generazione del file EXCEL completata.");
    EXPECT_TRUE(f.isEnabled());
    const auto s = leggiXlsx(percorso);
    ASSERT_TRUE(s.letto) << s.errore.toStdString();
    // The title says 7 days although the rows were found with 30, because it is built when
    // exporting.
    EXPECT_EQ(s.testo("A1"), "Documenti in scadenza nei 7 giorni successivi alla data del 10/06/2025");
    EXPECT_EQ(s.riga(4, 7), (QStringList{"Tipo", "N. Protocollo", "Data Protocollo", "Oggetto", "Mittente/Destinatario",
                                         "Indirizzo Mittente/Destinatario", "Ufficio Competente"}));
    // For the private registration, subject, correspondent and address are each replaced by 49
    // asterisks, while its number, date and office stay readable.
    EXPECT_EQ(s.riga(5, 7), (QStringList{"U", "20250000203", "04/05/2025", QString(49, QLatin1Char('*')),
                                         QString(49, QLatin1Char('*')), QString(49, QLatin1Char('*')),
                                         "Dipartimento Amministrativo - Gestione del Personale"}));
    // Headings stand in row 4 and the data begins in row 5, so two registrations end at row 6.
    EXPECT_EQ(s.ultimaRiga(), 6);
    EXPECT_EQ(s.testo("F6"), "VIA LUNGA, 2 - 09110   CASTEL SERRONE");

    // A file that cannot be written is told, and the window stays usable.
    risposta = dir.file(QStringLiteral("manca/scadenze.xlsx"));
    f.CmdEsporta_Click();
    // Only the beginning is compared, because more text may follow the fixed part of the message.
    EXPECT_TRUE(messaggi().last().startsWith(deadlines::scadpratiche::MsgFoglioNonSalvato));
    EXPECT_TRUE(f.isEnabled());
}

// Checks the dates the form proposes and then each refusal, and that none of them touches the rows
// staged earlier.
TEST_F(Stampe, DeadlinePrintChecksDates)
{
    auto& f = apriStampa();
    EXPECT_TRUE(f.OptScad1->value());
    // With today at 10/06/2025 the proposed period starts tomorrow and ends on the 25th, fifteen
    // days from today. The single date starts empty.
    EXPECT_EQ(f.TxtD1->text(), "11/06/2025");
    EXPECT_EQ(f.TxtD2->text(), "25/06/2025");
    EXPECT_EQ(f.TxtD3->text(), "");
    struct Caso {
        // True chooses the period from d1 to d2, false the single day d3.
        bool periodo;
        const char *d1, *d2, *d3, *messaggio;
    };
    // The last case has valid dates but no documents, so it is the only one here that gets past
    // the date checks and is stopped by the search result.
    const Caso casi[] = {
        {true, "31/02/2025", "01/03/2025", "", "Inserire una data corretta"},
        {true, "01/03/2025", "x", "", "Inserire una data corretta"},
        {true, "02/03/2025", "01/03/2025", "", "La data finale non può essere minore della data iniziale"},
        {false, "", "", "", "Inserire una data corretta"},
        {true, "01/01/2024", "31/01/2024", "", "Non vi sono documenti che soddisfano i criteri di ricerca impostati"},
    };
    // Stands for an earlier print. It must survive the empty search too, so the staging table may
    // be emptied only once there is something to print.
    execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('precedente')"));
    for (const Caso& c : casi) {
        f.OptScad1->setValue(c.periodo);
        f.OptScad2->setValue(!c.periodo);
        f.TxtD1->setText(QString::fromLatin1(c.d1));
        f.TxtD2->setText(QString::fromLatin1(c.d2));
        f.TxtD3->setText(QString::fromLatin1(c.d3));
        f.CmdStampa_Click();
        EXPECT_EQ(messaggi().last(), QString::fromUtf8(c.messaggio)) << c.d1 << " " << c.d2;
    }
    // Nothing printed: the previous print's rows stay.
    EXPECT_EQ(staged(1), QStringList{"precedente"});
}

// Checks how several rows of one registration are grouped, how a private registration is masked,
// and how choosing an office changes both the rows and the title.
TEST_F(Stampe, DeadlinePrintGroupedByRegistrationAndMasked)
{
    // P1 has two offices in charge with a reminder each: two rows of one registration.
    esegui(QStringLiteral(R"sql(
UPDATE Tab_Iter_Destinatari SET Tab_TipoAssegnazione = 1 WHERE Tab_NumeroProtocollo = '20250000201'
    AND Tab_UfficioDestinatario = 'PERS';
INSERT INTO Tab_ProSolleciti (Tab_Ente, Tab_Protocollo, Tab_DataSollecito, Tab_UfficioCompetente,
    Tab_PersonaContattata, Tab_Risposta) VALUES ('001', '20250000201', '2025-06-06 00:00:00', 'PERS', 'Ferri', 'Domani');
)sql"));
    operatore(7); // no privacy right
    core::gOperatore.Livello = 9;
    auto& f = apriStampa();
    f.TxtD1->setText(QStringLiteral("1/6/2025"));
    f.TxtD2->setText(QStringLiteral("15/6/2025"));
    anteprima(QStringLiteral("docInScadenza_anteprima.png"));
    f.CmdStampa_Click();
    // The shared middle of a row: empty columns, then title and area name, with the correspondent
    // to follow. The masked row below already supplies most of the empty columns, so it takes this
    // text from its third character on.
    const QString testa = QStringLiteral("|||Documenti in scadenza dal giorno 1/6/2025 al giorno 15/6/2025|Azienda Sanitaria di Valdoria|");
    const QStringList righe = staged(12);
    // Four rows for three registrations, as the first one appears once for each of its two
    // offices.
    ASSERT_EQ(righe.size(), 4) << righe.join(u'\n').toStdString();
    EXPECT_TRUE(righe.at(0).startsWith(QStringLiteral("20250000201|05/02/2025|RICHIESTA DI RIMBORSO|06/09/2025|")));
    EXPECT_TRUE(righe.at(0).endsWith(QStringLiteral("|COMUNE DI VALDORIA")));
    // The second row of the same registration leaves number, date and subject empty, and the
    // correspondent at its end too, so these print only once. The deadline is repeated.
    EXPECT_TRUE(righe.at(1).startsWith(QStringLiteral("|||06/09/2025|")));
    EXPECT_TRUE(righe.at(1).endsWith(QStringLiteral("|")));
    EXPECT_TRUE(righe.at(2).startsWith(QStringLiteral("20250000202|05/03/2025|DOMANDA DI ACCESSO AGLI ATTI|06/10/2025|Ufficio Protocollo||||")));
    // The private registration: subject and correspondent masked alike.
    EXPECT_EQ(righe.at(3), QStringLiteral("20250000203|05/04/2025|") + QString(35, QLatin1Char('*'))
                               + QStringLiteral("|06/12/2025|Gestione del Personale||||") + testa.mid(2)
                               + QString(35, QLatin1Char('*')));
    EXPECT_EQ(titoli, QStringList{"Documenti in scadenza"}); // no unit: the report's own title
    EXPECT_EQ(f.Report.lastErrorNumber(), 0);

    // A department and office restrict the print and name the unit.
    f.Dip->setListIndex(f.Dip->findText(QStringLiteral("AMM   - Dipartimento Amministrativo")));
    // Called before the office is looked up, because the offices offered depend on the department
    // chosen.
    f.Dip_Click();
    f.Uff->setListIndex(f.Uff->findText(QStringLiteral("PERS  - Gestione del Personale")));
    f.OptScad2->setValue(true);
    f.TxtD3->setText(QStringLiteral("12/06/2025"));
    // The first callback was used up by the first preview, so this print needs its own.
    anteprima();
    f.CmdStampa_Click();
    ASSERT_EQ(staged(12).size(), 1);
    // The date typed as 12/06/2025 appears in the title as 12/6/2025: the title writes day and
    // month without leading zeros.
    EXPECT_TRUE(staged(12).at(0).contains(QStringLiteral(
        "|UNITA' OPERATIVA: Dipartimento Amministrativo - Gestione del Personale|Documenti in scadenza il 12/6/2025|")));
    // With an office chosen the preview takes the unit's name as its title in place of the
    // report's own.
    EXPECT_EQ(titoli.last(), "UNITA' OPERATIVA: Dipartimento Amministrativo - Gestione del Personale");
}

// Covers a failure while the rows are being copied; the test after this one covers a failure while
// the table is being emptied.
TEST_F(Stampe, AStagingFailureStopsThePrint)
{
    auto& f = apriStampa();
    f.TxtD1->setText(QStringLiteral("01/06/2025"));
    f.TxtD2->setText(QStringLiteral("15/06/2025"));
    // The local staging table cannot take rows: no report is run on what is there.
    execSql(locale, QStringLiteral("DROP TABLE Tab_Report; CREATE TABLE Tab_Report (ID INTEGER PRIMARY KEY)"));
    f.CmdStampa_Click();
    EXPECT_TRUE(messaggi().contains(deadlines::messaggi::ErroreStampa));
    EXPECT_TRUE(scriptedUi().modals().empty());
}

// Runs both prints with the same fault, because each must stop by itself before it stages or
// previews anything.
TEST_F(Stampe, AFailedEmptyingStopsThePrint)
{
    // The rows of an earlier print stay when the staging table cannot be emptied: neither
    // print runs its report over them.
    execSql(locale, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('vecchia')"));
    // Only a statement that begins by deleting from Tab_Report gets an error code; the 0 lets
    // every other statement run, so the searches still find their documents.
    jet::setExecuteFault([](const QString& istruzione) {
        return istruzione.startsWith(QLatin1String("DELETE FROM Tab_Report"), Qt::CaseInsensitive) ? 3027 : 0;
    });
    operatore(7);
    core::gOperatore.Livello = 9;
    struct Caso {
        const char* nome;
        // The print is kept as a function so that each window is opened inside the loop, after the
        // recorded messages and dialogs have been reset.
        std::function<void()> stampa;
    };
    const Caso casi[] = {
        {"documenti non ancora evasi", [this] { cercaScadute().ELABORATBAR(QStringLiteral("STAMPA")); }},
        {"documenti in scadenza",
         [this] {
             auto& f = apriStampa();
             f.TxtD1->setText(QStringLiteral("01/06/2025"));
             f.TxtD2->setText(QStringLiteral("15/06/2025"));
             f.CmdStampa_Click();
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears what the previous case recorded; otherwise its message could satisfy the check
        // below.
        resetScriptedUi();
        c.stampa();
        // Stops here if there is no message, since taking the last item of an empty list is not
        // allowed.
        ASSERT_FALSE(messaggi().isEmpty());
        EXPECT_EQ(messaggi().last(), core::MsgAzzeramentoFallito);
        EXPECT_TRUE(scriptedUi().modals().empty()) << "no report run";
        // One row, unchanged: nothing was deleted and nothing was added beside it.
        EXPECT_EQ(staged(1), QStringList{"vecchia"});
    }
    // An empty function removes the fault, so statements run normally again.
    jet::setExecuteFault({});
}
