/*
 * Drives the register form end to end: search, print with a preview, export to text files, then
 * the move of each registration's mark from N to S (printed) to M (saved). The fixture fills a
 * small register, swaps the program launcher for a recorder and reads the results back from three
 * places: the form's list, the local report table and the exported files. Steps follow the order
 * the form demands, since an export needs a print of the current search. Checks that depend on
 * where the register lives are written once as fixture members and run twice, on a database file
 * and on a PostgreSQL server.
 */
#include "support/sessione_fixture.h"

#include "core/records.h"
#include "core/updatetabella.h"
#include "reports/frmstamparegistro.h"
#include "reports/registrazioni.h"
#include "reports/registro.h"
#include "reports/scaricocd.h"
#include "platform/system/codepage.h"
#include "platform/ui/forms/screenshot.h"
#include "support/serverdb.h"

#include <QDir>
#include <QFile>

using namespace velmo;
using namespace velmo::reports;

namespace {

// A record of the export: each field followed by "|", then CR LF.
QByteArray record(const QStringList& campi)
{
    QByteArray b;
    for (const QString& c : campi)
        b += c.toLatin1() + '|';
    // An empty value still gets its "|", so {"a", ""} gives "a||" and the number of bars equals
    // the number of fields.
    return b + "\r\n";
}

// The values of an export file as a reader gets them back: lines at CR LF, fields at
// "|" (each field ends with one), then the escapes undone.
std::vector<QStringList> rilette(const QByteArray& file)
{
    std::vector<QStringList> out;
    const QString testo = system::fromCodePage(file);
    // Splitting comes before unescaping. Done the other way round, a value holding an escaped bar
    // or line break would turn into extra fields or records.
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty())
        righe.removeLast();
    for (const QString& riga : righe) {
        // The bar that closes the last field leaves one empty piece, and just that piece is
        // dropped. "a||" splits into "a", "", "" and comes back as two fields, so empty values at
        // the end still count.
        QStringList campi = riga.split(u'|');
        if (!campi.isEmpty() && campi.last().isEmpty())
            campi.removeLast();
        for (QString& c : campi) {
            QString v;
            for (qsizetype i = 0; i < c.size(); ++i) {
                // A backslash with nothing after it is kept as it is, which also keeps the read of
                // the next character inside the string.
                if (c[i] != u'\\' || i + 1 == c.size()) {
                    v += c[i];
                    continue;
                }
                // The index moves past the character after the backslash, so an escaped backslash
                // is consumed as a pair: \\p gives a backslash and then a plain p, not a bar.
                const QChar e = c[++i];
                v += e == u'p' ? QChar(u'|') : e == u'r' ? QChar(u'\r') : e == u'n' ? QChar(u'\n') : e;
            }
            c = v;
        }
        out.push_back(campi);
    }
    return out;
}

// Base for an expected record of n fields: a test fills in the few positions that hold a value and
// leaves the rest empty.
QStringList vuoti(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString();
    return l;
}

} // namespace

class StampaRegistro : public test::SessioneFixture {
protected:
    // The schema and the rows below also build the server database in the derived fixture, so both
    // variants start from the same data.
    StampaRegistro() { schema = {QStringLiteral("protocollo.sql")}; }

    QString righeDiProva() const override
    {
        // Body 001 has four registrations marked M, N, S, N in number order. The last is dated 10
        // June, the day the tests run on, so it falls outside a period that ends the day before.
        // Number 2 has two recipients, and one name holds the export's separator. Body 002 repeats
        // number 20250000001, so a query that forgets the body shows up in the results.
        return QStringLiteral(
            "INSERT INTO Tab_Comuni (com_Codcom, com_Comune) VALUES ('F205', 'MILANO');"
            "INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('LET', 'Lettera');"
            "INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES ('001', 'PROT', 'Protocollo');"
            "INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione) VALUES ('001', 'PROT', 'UPROT', 'Ufficio protocollo');"
            "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione) VALUES "
            "(1, '001', 'Rossi Mario', 'Via Roma', '1', 'F205'), (2, '001', 'Bianchi|Srl', 'Corso Italia', '2', 'F205'),"
            "(3, '002', 'Altro ente', NULL, NULL, NULL);"
            "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_DataRicezione, "
            "Tab_SedeRicezione, Tab_UfficioRegistrazione, Tab_CodiceOpeReg, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, "
            "Tab_StatoProtocollo, Tab_SoggPrivacy, Tab_Stampato, Tab_DatOper) VALUES "
            "('001', 'E', '20250000001', '2025-05-30 00:00:00', '2025-05-29 00:00:00', 'PROT', 'UPROT', 'OPER9', 'Salvato', 'LET', 1, 'A', 'N', 'M', NULL),"
            "('001', 'U', '20250000002', '2025-06-02 00:00:00', NULL, 'PROT', 'UPROT', 'OPER9', 'Risposta già data', 'LET', 1, 'A', 'N', 'N', '2025-06-02 10:15:00'),"
            "('001', 'E', '20250000003', '2025-06-03 00:00:00', '2025-06-03 00:00:00', 'PROT', 'UPROT', 'OPER9', 'Annullata', 'LET', 2, 'C', 'S', 'S', NULL),"
            "('001', 'E', '20250000004', '2025-06-10 00:00:00', NULL, 'PROT', 'UPROT', 'OPER9', 'Di oggi', 'LET', 2, 'A', 'N', 'N', NULL),"
            "('002', 'E', '20250000001', '2025-06-01 00:00:00', NULL, 'X', 'X', 'X', 'Altro ente', 'LET', 3, 'A', 'N', 'N', NULL);"
            "INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale) VALUES "
            "('001', 'U', '20250000002', 1, 'S'), ('001', 'U', '20250000002', 2, 'N');"
            "INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, Tab_Categoria, Tab_Classe, "
            "Tab_CodiceFascicolo, Tab_Provenienza) VALUES ('001', 'E', '20250000003', '1', '2', '3', 7, 'P');");
    }

    void SetUp() override
    {
        // The base goes first: the lines below use its directory and replace settings for this
        // test.
        SessioneFixture::SetUp();
        core::gSessione.DenominazioneEnte = QStringLiteral("ASL di Prova");
        core::gConfig.PathTabLocal = test::createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        core::gConfig.Report = test::sourceDir() + QStringLiteral("/reports/");
        QDir().mkpath(dir.path() + QStringLiteral("documenti/appoggio"));
        // No program is started: the command line is kept for the test to check, and true reports
        // a successful start.
        impostaAvvioProgramma([this](const QString& riga) {
            avviati << riga;
            return true;
        });
        registraFormStampe();
    }

    void TearDown() override
    {
        // The launcher hook captures this fixture, so it must be removed before the fixture dies.
        // The write failure hook is cleared too, or one test's simulated failure would carry over
        // into the next.
        impostaAvvioProgramma({});
        impostaGuastoScrittura({});
        SessioneFixture::TearDown();
    }

    FrmStampaRegistro& apri() { return apriForm<FrmStampaRegistro>(NomeFrmStampaRegistro); }

    // Search and print with the preview answered.
    void stampa(FrmStampaRegistro& f)
    {
        f.AvviaRicerca_Click();
        // The answer is queued before the click because the preview opens inside the print
        // handler, which does not return until it is closed.
        test::scriptedUi().queueModal([](QWidget&) {});
        f.btnStampa_Click();
    }

    // One letter for each registration of body 001 in number order, "-" for a null mark; the
    // starting rows give "MNSN". The inner query fixes the order in which group_concat meets the
    // rows. It reads the database file, so tests that also run on the server use marca instead.
    QString marche() const
    {
        return leggi(QStringLiteral("SELECT group_concat(coalesce(Tab_Stampato, '-'), '') FROM (SELECT Tab_Stampato FROM "
                                    "Tab_Protocollo WHERE Tab_Ente = '001' ORDER BY Tab_NumeroProtocollo)"));
    }

    // The name carries the body and the day of the export. The final slash lets callers append a
    // file name directly.
    QString cartella() const { return dir.path() + QStringLiteral("documenti/appoggio/001_Proto_2025_06_10/"); }

    // A statement run, or a value read, where the register is: the file or the server.
    void scrivi(const QString& sql) const { server ? server->exec(sql) : esegui(sql); }
    QString qui(const QString& sql) const { return server ? server->query(sql) : leggi(sql); }
    // Reads through qui, so the answer comes from whichever register the form is working on.
    QString marca(const QString& numero) const
    {
        return qui(QStringLiteral("SELECT coalesce(Tab_Stampato, '-') FROM Tab_Protocollo WHERE Tab_Ente = '001' AND "
                                  "Tab_NumeroProtocollo = '")
                   + numero + QStringLiteral("'"));
    }
    // An incoming registration of the area, not yet printed.
    void registra(const QString& numero, const QString& data, const QString& oggetto) const
    {
        // The values go into the SQL text as they are, so a caller must double any single quote in
        // the subject. The three-argument arg fills all places in one pass, so a "%1" inside a
        // value is not expanded again.
        scrivi(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                              "Tab_DataProtocollo, Tab_SedeRicezione, Tab_UfficioRegistrazione, Tab_CodiceOpeReg, Tab_Oggetto, "
                              "Tab_Tipologia, Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy, Tab_Stampato) VALUES "
                              "('001', 'E', '%1', '%2 00:00:00', 'PROT', 'UPROT', 'OPER9', '%3', 'LET', 1, 'A', 'N', 'N')")
                   .arg(numero, data, oggetto));
    }
    // The numbers of the registrations on the printed register (their first rows).
    QString stampati() const
    {
        // A registration with several recipients takes several report rows, and the filter on the
        // first column keeps one of them. Number 2, with two recipients, is therefore named once
        // and the result can be compared with the form's list. The report table is in the local
        // file in both variants.
        return test::querySql(core::gConfig.PathTabLocal,
                              QStringLiteral("SELECT group_concat(Rep_Campo02, ',') FROM (SELECT Rep_Campo02 FROM Tab_Report "
                                             "WHERE Rep_Campo01 <> '' ORDER BY ID)"));
    }

    // A TEST_F belongs to one fixture class, so the shared bodies are members here and two short
    // tests call each. They return void because the ASSERT macros leave the function with a bare
    // return.
    void stampaComeLaLista();
    void marcaSoloIStampati();
    void salvaSoloIScaricati();
    void scaricoRiletto();

    QStringList avviati;
    // Null when the register is the database file; scrivi and qui choose their target by this.
    std::unique_ptr<test::ServerDatabase> server;
};

// The central register on the PostgreSQL server instead of the file.
class StampaRegistroSuServer : public StampaRegistro {
protected:
    void SetUp() override
    {
        // The base builds the file register first, then the two settings below point the program
        // at the server. They must be set before a form is opened, as the tests do that right
        // after the setup.
        StampaRegistro::SetUp();
        server = std::make_unique<test::ServerDatabase>(schema, righeDiProva());
        core::TabellaSet(0, 1) = server->connection();
        core::gConfig.PathProtocollo = server->connection();
    }
    void TearDown() override
    {
        // The server database is released last, so it still exists while the base teardown runs.
        StampaRegistro::TearDown();
        server.reset();
    }
};

// A registration with a number after the last saved one and a date before the period's
// start (a past number, a transcription) is listed, so it is printed and marked with the rest.
void StampaRegistro::stampaComeLaLista()
{
    // Number 5 follows the last saved number, 1, but its date of 20 May is before the period's
    // start of 30 May, so a filter on the start date would lose it.
    registra(QStringLiteral("20250000005"), QStringLiteral("2025-05-20"), QStringLiteral("Trascritta dal registro di emergenza"));
    auto& f = apri();
    EXPECT_EQ(f.LblDataInizio->text(), QStringLiteral("30/05/2025"));
    stampa(f);
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    QStringList listati;
    for (const QString& r : righe(*f.LwProtocolli))
        listati << r.section(u'|', 1, 1);
    // The list is in number order, not date order: number 5 comes last although it has the
    // earliest date.
    EXPECT_EQ(listati, (QStringList{"20250000002", "20250000003", "20250000005"}));
    EXPECT_EQ(stampati(), listati.join(u','));
    for (const QString& n : listati)
        EXPECT_EQ(marca(n), QStringLiteral("S")) << n.toStdString();
    EXPECT_EQ(marca(QStringLiteral("20250000004")), QStringLiteral("N")) << "after the end date";
}

TEST_F(StampaRegistro, PrintsEveryListedRegistrationAlsoOneDatedBeforeThePeriod)
{
    stampaComeLaLista();
}

TEST_F(StampaRegistroSuServer, PrintsEveryListedRegistrationAlsoOneDatedBeforeThePeriod)
{
    stampaComeLaLista();
}

// A registration with a date of the period written while the register is in its preview
// is not on it: it stays unmarked, the export refuses a period that holds it, and the next
// search lists it and the next print takes it.
void StampaRegistro::marcaSoloIStampati()
{
    auto& f = apri();
    f.AvviaRicerca_Click();
    // The row is written while the print handler waits on the preview, after the register's rows
    // are staged and before the marks are set. Its date is inside the period, so marking by period
    // instead of by printed number would catch it.
    test::scriptedUi().queueModal([this](QWidget&) {
        registra(QStringLiteral("20250000005"), QStringLiteral("2025-06-05"), QStringLiteral("Registrata durante la stampa"));
    });
    f.btnStampa_Click();
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    EXPECT_EQ(stampati(), QStringLiteral("20250000002,20250000003"));
    EXPECT_EQ(marca(QStringLiteral("20250000002")), QStringLiteral("S"));
    EXPECT_EQ(marca(QStringLiteral("20250000003")), QStringLiteral("S"));
    EXPECT_EQ(marca(QStringLiteral("20250000005")), QStringLiteral("N")) << "not on the printed register";
    EXPECT_EQ(f.Label4->text(), ListaStampata);

    // The files of an earlier export of the day, saved already and maybe not on a CD yet.
    const QString precedente = cartella() + QStringLiteral("001_Tab_protocollo_2025_06_10.txt");
    ASSERT_TRUE(QDir().mkpath(cartella()));
    test::writeFile(precedente, QByteArrayLiteral("esportazione precedente\r\n"));
    // The count of server requests is taken just before the export; an unchanged count afterwards
    // shows that the refusal came before any request to mark.
    const size_t prima = richieste->size();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi(), QStringList{"Operazione di salvataggio non permessa. Il protocollo 20250000005 non è nel registro "
                                      "stampato: effettuare di nuovo la ricerca e la stampa dell'elenco dei protocolli da "
                                      "salvare"});
    EXPECT_EQ(richieste->size(), prima) << "nothing marked saved";
    EXPECT_EQ(test::readFile(precedente), QByteArrayLiteral("esportazione precedente\r\n"))
        << "nothing written, the earlier export kept";
    EXPECT_EQ(marca(QStringLiteral("20250000002")), QStringLiteral("S"));
    EXPECT_EQ(marca(QStringLiteral("20250000005")), QStringLiteral("N"));
    // The refusal also withdraws the printed state, so the user has to search and print again
    // before exporting.
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);

    // Drops the messages collected so far, so later checks see just the new ones.
    test::scriptedUi().reset();
    f.AvviaRicerca_Click();
    // The row's fields are type, number, date, date received, subject, mark and privacy flag; the
    // mark is at position 5.
    EXPECT_EQ(righe(*f.LwProtocolli).last(), QStringLiteral("E|20250000005|05/06/2025||Registrata durante la stampa|N| "));
    test::scriptedUi().queueModal([](QWidget&) {});
    f.btnStampa_Click();
    EXPECT_EQ(stampati(), QStringLiteral("20250000002,20250000003,20250000005"));
    // The list was not searched again, so the print itself must refresh the mark shown in the row.
    EXPECT_EQ(righe(*f.LwProtocolli).last().section(u'|', 5, 5), QStringLiteral("S"));
    f.btnMasterizz_Click();
    ASSERT_EQ(messaggi().size(), 1u) << messaggi().join(u'\n').toStdString();
    for (const char* n : {"20250000002", "20250000003", "20250000005"})
        EXPECT_EQ(marca(QLatin1String(n)), QStringLiteral("M")) << n;
}

TEST_F(StampaRegistro, MarksPrintedOnlyTheRegistrationsOnTheRegister)
{
    marcaSoloIStampati();
}

TEST_F(StampaRegistroSuServer, MarksPrintedOnlyTheRegistrationsOnTheRegister)
{
    marcaSoloIStampati();
}

// A registration of the period written after the files are made (here while the CD
// program starts) is not in them: it stays to be printed and saved next time.
void StampaRegistro::salvaSoloIScaricati()
{
    core::gConfig.CDWriter = QStringLiteral("masterizza");
    // Replaces the recorder set up by the fixture, so avviati stays empty in this test.
    impostaAvvioProgramma([this](const QString&) {
        // Number and date both fall within the next range to save, so the row stays N just if the
        // marking follows the numbers written to the files.
        registra(QStringLiteral("20250000006"), QStringLiteral("2025-06-05"), QStringLiteral("Registrata durante lo scarico"));
        return true;
    });
    auto& f = apri();
    stampa(f);
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    ASSERT_EQ(messaggi().size(), 1u) << messaggi().join(u'\n').toStdString();
    const auto scaricati = rilette(test::readFile(cartella() + QStringLiteral("001_Tab_protocollo_2025_06_10.txt")));
    QStringList numeri;
    for (const QStringList& r : scaricati)
        numeri << r.value(2);
    EXPECT_EQ(numeri, (QStringList{"20250000002", "20250000003"}));
    EXPECT_EQ(marca(QStringLiteral("20250000002")), QStringLiteral("M"));
    EXPECT_EQ(marca(QStringLiteral("20250000003")), QStringLiteral("M"));
    EXPECT_EQ(marca(QStringLiteral("20250000006")), QStringLiteral("N")) << "not in the files, not saved";

    f.AvviaRicerca_Click();
    // The new period starts after 3, the highest number saved. Number 6 is then the one row
    // listed, as number 4 is dated today.
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000003"));
    ASSERT_EQ(righe(*f.LwProtocolli).size(), 1);
    EXPECT_EQ(righe(*f.LwProtocolli).at(0).section(u'|', 1, 1), QStringLiteral("20250000006"));
}

TEST_F(StampaRegistro, MarksSavedOnlyTheRegistrationsInTheFiles)
{
    salvaSoloIScaricati();
}

TEST_F(StampaRegistroSuServer, MarksSavedOnlyTheRegistrationsInTheFiles)
{
    salvaSoloIScaricati();
}

// A subject holding the separator, line breaks and the escape character itself: every
// record keeps its field count and each value reads back as it was registered.
void StampaRegistro::scaricoRiletto()
{
    // The subject mixes a bar, a CR LF pair, a lone LF, a backslash followed by a real p, a lone
    // backslash and a final CR. If backslashes were not escaped themselves, the literal \p would
    // be read back as a bar.
    const QString oggetto = QStringLiteral("Fattura 12|bis\r\nseconda riga\nterza \\p \\ fine\r");
    // replace changes the string in place, so the quotes are doubled on a copy and oggetto stays
    // the value to compare with.
    registra(QStringLiteral("20250000007"), QStringLiteral("2025-06-04"), QString(oggetto).replace(u'\'', QStringLiteral("''")));
    auto& f = apri();
    stampa(f);
    f.btnMasterizz_Click();
    const auto registrazioni = rilette(test::readFile(cartella() + QStringLiteral("001_Tab_protocollo_2025_06_10.txt")));
    // Stops here on a wrong count, because the checks below index the third record.
    ASSERT_EQ(registrazioni.size(), 3u);
    for (const QStringList& r : registrazioni)
        EXPECT_EQ(r.size(), 35) << r.join(u'|').toStdString();
    EXPECT_EQ(registrazioni[2].value(2), QStringLiteral("20250000007"));
    EXPECT_EQ(registrazioni[2].value(9), oggetto);
    EXPECT_EQ(registrazioni[0].value(9), QStringLiteral("Risposta già data"));
    const auto rubrica = rilette(test::readFile(cartella() + QStringLiteral("001_Tab_Rubrica_2025_06_10.txt")));
    QStringList nomi;
    for (const QStringList& r : rubrica)
        nomi << r.value(2);
    // The order of the names is not part of this check. Each person appears once although several
    // registrations refer to them, and the entry of body 002 is absent.
    nomi.sort();
    EXPECT_EQ(nomi, (QStringList{"Bianchi|Srl", "Rossi Mario"}));
}

TEST_F(StampaRegistro, ExportedValuesReadBackAsRegistered)
{
    scaricoRiletto();
}

TEST_F(StampaRegistroSuServer, ExportedValuesReadBackAsRegistered)
{
    scaricoRiletto();
}

TEST_F(StampaRegistro, OpensAfterTheLastSavedRegistrationUpToYesterday)
{
    auto& f = apri();
    // Number 1 is the one registration marked M, so it and its date open the period; the end is
    // the day before the tests' 10 June.
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000001"));
    EXPECT_EQ(f.LblDataInizio->text(), QStringLiteral("30/05/2025"));
    EXPECT_EQ(f.DataFine->date(), QDate(2025, 6, 9));
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);
    EXPECT_TRUE(f.btnStampa->isHidden() && f.btnMasterizz->isHidden());
    EXPECT_TRUE(f.AvviaRicerca->isEnabled());
    EXPECT_TRUE(messaggi().isEmpty());

    f.btnUscita_Click();
    // With no saved registration left, the form has no number to start from and falls back to a
    // fixed first date. The search then builds a number from that year and seven zeros,
    // 20040000000, which is below every number in the register.
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Stampato = 'N'"));
    auto& g = apri();
    EXPECT_EQ(g.lblNumInizio->text(), QString());
    EXPECT_EQ(g.LblDataInizio->text(), QStringLiteral("01/01/2004"));
    g.AvviaRicerca_Click();
    EXPECT_EQ(g.lblNumInizio->text(), QStringLiteral("20040000000"));
    EXPECT_EQ(righe(*g.LwProtocolli).size(), 3) << "every open registration of the area up to yesterday";
}

TEST_F(StampaRegistro, ListsTheOpenRegistrationsAndChecksTheDates)
{
    auto& f = apri();
    f.AvviaRicerca_Click();
    // The second row is already marked S and is still listed: a registration stays open until it
    // is saved. Its privacy flag S shows as "SI", while N shows as a blank.
    EXPECT_EQ(righe(*f.LwProtocolli),
              (QStringList{"U|20250000002|02/06/2025||Risposta già data|N| ", "E|20250000003|03/06/2025|03/06/2025|Annullata|S|SI"}));
    EXPECT_FALSE(f.btnStampa->isHidden() || f.btnMasterizz->isHidden());

    struct Caso {
        const char* nome;
        QDate fine;
        QStringList cambio;  // messages of the change itself
        QString ricerca;     // message of the search, "" for none
    };
    // The period starts on 30 May and today is 10 June. Today is refused and so is 29 May, while
    // 30 May itself is accepted, so the end may equal the start but must be before today.
    const std::vector<Caso> casi{
        {"oggi", QDate(2025, 6, 10), {"ATTENZIONE ! Data Finale deve essere < data odierna !"},
         "ATTENZIONE! la data di fine periodo deve essere minore della data corrente!"},
        {"prima dell'inizio", QDate(2025, 5, 29), {"ATTENZIONE ! Data Finale Errata !"},
         "ATTENZIONE! la data di fine periodo non può essere minore della data di inizio periodo!"},
        {"uguale all'inizio", QDate(2025, 5, 30), {}, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::scriptedUi().reset();
        // Setting the value runs the form's change handler. Even a valid date empties the list and
        // hides the print button, since the old list no longer matches the period.
        f.DataFine->setValue(Variant::date(c.fine.year(), c.fine.month(), c.fine.day()));
        EXPECT_EQ(messaggi(), c.cambio);
        EXPECT_TRUE(righe(*f.LwProtocolli).isEmpty());
        EXPECT_TRUE(f.btnStampa->isHidden());
        test::scriptedUi().reset();
        // The search checks the dates again with its own wording, so a wrong date left in place
        // after the first warning still does not pass.
        f.AvviaRicerca_Click();
        EXPECT_EQ(messaggi(), c.ricerca.isEmpty() ? QStringList{} : QStringList{c.ricerca});
    }
}

TEST_F(StampaRegistro, MarksPrintedOnlyAfterACleanEngineRun)
{
    auto& f = apri();
    // A folder that does not exist makes the report engine fail, and the marks must then stay at
    // their starting "MNSN".
    core::gConfig.Report = dir.path() + QStringLiteral("mancante/");
    stampa(f);
    EXPECT_EQ(messaggi().size(), 1u) << "the engine's error";
    EXPECT_EQ(marche(), QStringLiteral("MNSN")) << "nothing marked";
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi(), QStringList{"Operazione di salvataggio non permessa. Effettuare prima la stampa dell'elenco dei "
                                      "protocolli da salvare"});

    core::gConfig.Report = test::sourceDir() + QStringLiteral("/reports/");
    test::scriptedUi().reset();
    stampa(f);
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'\n').toStdString();
    ASSERT_EQ(test::scriptedUi().modals().size(), 1u);
    EXPECT_EQ(f.CrReport.pageCount(), 1);
    // Number 2 goes from N to S, number 3 was S already, and number 4 is outside the period.
    EXPECT_EQ(marche(), QStringLiteral("MSSN"));
    EXPECT_EQ(f.Label4->text(), ListaStampata);
    EXPECT_EQ(righe(*f.LwProtocolli).at(0).section(u'|', 5, 5), QStringLiteral("S"));
    // Three staged rows: the outgoing registration once per recipient.
    EXPECT_EQ(richieste->back().codice, OP_LEGGI_REGISTRO);

    // A new search asks for a new print before an export.
    f.AvviaRicerca_Click();
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi().size(), 1u);
    // The setup creates just the parent folder, so this shows that the refusal came before the
    // export made its own.
    EXPECT_FALSE(QDir(cartella()).exists());
}

TEST_F(StampaRegistro, ExportsTheFourFilesThenTheServerMarksThemSaved)
{
    // Quotes, spaces and a backslash check that the command line reaches the launcher whole and
    // unchanged.
    core::gConfig.CDWriter = QStringLiteral("masterizza --cartella \"C:\\cd\"");
    auto& f = apri();
    stampa(f);
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("I file da salvare su CD sono stati crati nella directory ")
                                      + system::programFolder() + QStringLiteral("\\documenti\\appoggio\\001_Proto_2025_06_10\r")
                                      + QStringLiteral("Effettuare il salvataggio utilizzando il programma di Masterizzazione presente sulla Macchina.")});
    EXPECT_EQ(avviati, QStringList{core::gConfig.CDWriter});

    const auto file = [&](const char* parte) { return test::readFile(cartella() + QStringLiteral("001") + QLatin1String(parte) + QStringLiteral("2025_06_10.txt")); };
    QStringList p2 = vuoti(35), p3 = vuoti(35);
    const QStringList v2{"001", "U", "20250000002", "", "02/06/2025", "", "PROT", "OPER9", "UPROT", "Risposta già data", "LET", "1"};
    const QStringList v3{"001", "E", "20250000003", "", "03/06/2025", "03/06/2025", "PROT", "OPER9", "UPROT", "Annullata", "LET", "2"};
    // Both lists cover the first twelve fields, so one loop fills both. The date received is empty
    // for number 2 because its column is null.
    for (int i = 0; i < v2.size(); ++i) {
        p2[i] = v2[i];
        p3[i] = v3[i];
    }
    p2[19] = "A", p3[19] = "C";
    p2[21] = "02/06/2025 10:15:00";
    p2[24] = "N", p3[24] = "S";
    // The files hold S, not M: they are written before the server is asked to mark the
    // registrations as saved.
    p2[28] = "S", p3[28] = "S";
    QByteArray atteso = record(p2) + record(p3);
    atteso.replace("gi\xC3\xA0", "gi\xE0"); // the 8-bit code page
    EXPECT_EQ(file("_Tab_protocollo_"), atteso);
    QStringList r1 = vuoti(19), r2 = vuoti(19);
    r1[0] = "1", r1[1] = "001", r1[2] = "Rossi Mario", r1[3] = "Via Roma", r1[4] = "1", r1[5] = "F205", r1[17] = "1";
    r2[0] = "2", r2[1] = "001", r2[2] = "Bianchi|Srl", r2[3] = "Corso Italia", r2[4] = "2", r2[5] = "F205", r2[17] = "1";
    // This compares the raw bytes of the file, not values read back, so the bar must appear in its
    // escaped form.
    r2[2] = "Bianchi\\pSrl";
    EXPECT_EQ(file("_Tab_Rubrica_"), record(r1) + record(r2)) << "a | inside a value is escaped";
    EXPECT_EQ(file("_Tab_ProtocolloDestinatari_"),
              record({"001", "U", "20250000002", "1", "S", "", ""}) + record({"001", "U", "20250000002", "2", "N", "", ""}));
    EXPECT_EQ(file("_Tab_ProFacicoli_"), record({"001", "E", "20250000003", "1", "2", "3", "7", "P", "", ""}));

    EXPECT_EQ(marche(), QStringLiteral("MMMN"));
    // The concatenation is null if either column is, so this also proves that marking as saved
    // fills in both the operator and the date. Number 3 exists in body 001 alone, so the query
    // needs no filter on the body.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Tab_CodOper || ' ' || Tab_DatOper FROM Tab_Protocollo WHERE Tab_NumeroProtocollo = '20250000003'")),
              QStringLiteral("OPER9 2025-06-10 00:00:00"));
    EXPECT_EQ(righe(*f.LwProtocolli).at(1).section(u'|', 5, 5), QStringLiteral("M"));
    EXPECT_EQ(f.lblStato->text(), QStringLiteral("Operazione Conclusa"));
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000003")) << "the next period";
    EXPECT_EQ(f.Label4->text(), ListaNonStampata);
}

TEST_F(StampaRegistro, ARefusalOrAWriteFailureLeavesThePrintedMarks)
{
    auto& f = apri();
    stampa(f);
    *sostituta = [](int codice) {
        // Code 9 is the request that marks registrations as saved. The answer carries a non-zero
        // code and a text, and that text reappears in the form's message.
        return codice == 9 ? Variant::list({Variant::lng(5), QStringLiteral("rifiutato")}) : Variant();
    };
    test::scriptedUi().reset();
    f.btnMasterizz_Click();
    // The first message is skipped: the files are made before the server is asked, so the export
    // has already announced them.
    EXPECT_EQ(messaggi().mid(1), (QStringList{"Server Ole, Errore in Aggiornamento Protocollo rifiutato",
                                              "errore in aggiornamento stato protocolli - 2"}));
    EXPECT_EQ(marche(), QStringLiteral("MSSN"));
    EXPECT_EQ(f.lblNumInizio->text(), QStringLiteral("20250000001"));

    *sostituta = nullptr;
    // The form needs a new search and print before it accepts another export.
    stampa(f);
    // Just the address book file fails, which shows that one failed file is enough to stop the
    // export before any mark is requested.
    impostaGuastoScrittura([](const QString& p) { return p.contains(QLatin1String("_Tab_Rubrica_")); });
    test::scriptedUi().reset();
    const size_t prima = richieste->size();
    f.btnMasterizz_Click();
    ASSERT_EQ(messaggi().size(), 1u);
    EXPECT_TRUE(messaggi().at(0).startsWith(QLatin1String("Errore in scrittura del file "))) << messaggi().at(0).toStdString();
    EXPECT_EQ(richieste->size(), prima) << "the server was not asked to mark";
    EXPECT_EQ(marche(), QStringLiteral("MSSN"));
    EXPECT_TRUE(avviati.isEmpty());
}

// Pictures for a person to look at: the window listed and printed, and the register's
// preview. Set VELMO_SCREENSHOT_DIR to keep them.
TEST_F(StampaRegistro, Pictures)
{
    const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
    const auto file = [&](const char* nome) {
        return (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env)) + QLatin1Char('/') + QLatin1String(nome);
    };
    auto& f = apri();
    // The container is enlarged first, with a margin around the form, so that it does not clip the
    // form at its full size.
    if (f.parentWidget())
        f.parentWidget()->resize(f.sizeHint() + QSize(16, 40));
    f.resize(f.sizeHint());
    f.AvviaRicerca_Click();
    EXPECT_TRUE(ui::saveScreenshot(f, file("frmstamparegistro_lista.png")));
    // Set just inside the preview's callback, so the check after the print also fails if the
    // preview never opened.
    bool anteprima = false;
    test::scriptedUi().queueModal([&](QWidget& w) {
        w.resize(1100, 800);
        anteprima = ui::saveScreenshot(w, file("registrogenerale_anteprima.png"));
    });
    f.btnStampa_Click();
    EXPECT_TRUE(anteprima);
    EXPECT_TRUE(ui::saveScreenshot(f, file("frmstamparegistro_stampata.png")));
}
