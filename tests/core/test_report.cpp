/*
 * Checks how CaricaTabReport copies the rows of a list of queries into Tab_Report of the local
 * database and then runs follow-up statements on them. The fixture builds a source and a local
 * database and publishes both through globals, because the call names its source only by a label.
 * A test stages rows, compares the returned pair of code and text, then reads the table back to
 * see what was kept or undone. A transaction level of zero afterwards shows that the call left no
 * transaction open.
 */
#include "dbcore_fixture.h"

#include "core/records.h"
#include "core/report.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::DbCoreFixture;
using velmo::test::ServerFinto;

class ReportStaging : public DbCoreFixture {
protected:
    void SetUp() override
    {
        DbCoreFixture::SetUp();
        protocollo = creaProtocollo();
        // Row 1 has a date and rows 2 and 3 have none. The text of row 3 looks like a date but has
        // nine characters, one short of the length treated as a date.
        velmo::test::execSql(protocollo, QStringLiteral(
            "INSERT INTO Tab_Prova (Id, Testo, Data, Importo) VALUES "
            "(1, 'uno', '2026-02-01 00:00:00', 1.5), (2, 'due', NULL, 2), (3, '1/12/2026', NULL, 3);"));
        locale = creaLocale();
        gConfig.PathTabLocal = locale;
        // Column 0 holds the label that stage passes and column 1 the path it stands for, so the
        // pair must be in place before a query is staged.
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = protocollo;
        gDBTabLocal = apri(locale, true);
    }

    // By default there are no follow-ups and no maps, and the table is cleared first; azzera 0
    // appends instead.
    Variant stage(const Variant& query, const Variant& successive = {}, const Variant& mappe = {}, int16_t azzera = 1)
    {
        // The call takes the mode by reference and may rewrite it, so each staging starts from a
        // fresh 1.
        int16_t modo = 1;
        return CaricaTabReport(query, QStringLiteral("PROTOCOLLO"), successive, mappe, azzera, modo);
    }

    // The staged rows, Rep_Campo01 to Rep_Campo05 of each, in ID order.
    QList<QStringList> righe()
    {
        QList<QStringList> out;
        const Variant r = leggi(gDBTabLocal, "SELECT Rep_Campo01, Rep_Campo02, Rep_Campo03, Rep_Campo04, Rep_Campo05 "
                                             "FROM Tab_Report ORDER BY ID");
        // The array is indexed field first and row second, with inclusive upper bounds. A result
        // that is no array skips the loop and gives an empty list.
        for (int i = 0; r.isArray() && i <= r.ubound(2); ++i) {
            QStringList riga;
            for (int f = 0; f <= r.ubound(1); ++f)
                riga << r.at(f, i).text();
            out << riga;
        }
        return out;
    }

    QString protocollo;
    QString locale;
};

TEST_F(ReportStaging, ColumnsGoToTheirPositionsWithOrWithoutAMap)
{
    Variant r = stage(Variant::list({"SELECT Id, Testo, Importo FROM Tab_Prova WHERE Id = 2"}));
    EXPECT_EQ(r, Variant::list({Variant::integer(0), QString()}));
    EXPECT_EQ(righe(), (QList<QStringList>{{"2", "due", "2", "", ""}}));

    // The map "5-1" lists target positions in column order: Id goes to Rep_Campo05 and Testo to
    // Rep_Campo01, which gives "due" first and "2" last.
    r = stage(Variant::list({"SELECT Id, Testo FROM Tab_Prova WHERE Id = 2"}), {}, Variant::list({"5-1"}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(righe(), (QList<QStringList>{{"due", "", "", "", "2"}})) << "cleared first, then mapped";

    // The row left by the mapped staging plus the one for Id 1 make two; the blank first query is
    // neither an error nor a row.
    r = stage(Variant::list({"  ", "SELECT Id FROM Tab_Prova WHERE Id = 1"}), {}, Variant(), 0);
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(righe().size(), 2) << "without clearing, rows are appended; blank queries skipped";
    EXPECT_TRUE(gDBTabLocal->updatable()) << "the local database stays open for writing";
    EXPECT_EQ(gWorkspace->transactionLevel(), 0);
}

TEST_F(ReportStaging, DatesOfTenCharactersAreStagedMonthFirst)
{
    // ORDER BY fixes the places checked below: row 1 supplies the date in the first column, row 3
    // the nine-character text in the second.
    const Variant r = stage(Variant::list({"SELECT Data, Testo FROM Tab_Prova WHERE Id IN (1, 3) ORDER BY Id"}));
    EXPECT_EQ(r.at(0).number(), 0);
    const QList<QStringList> staged = righe();
    ASSERT_EQ(staged.size(), 2);
    // 1 February goes in as a Date value, which the text column keeps day first; read
    // back it is 1 February again.
    EXPECT_EQ(vb::CDate(staged[0][0]).date(), QDate(2026, 2, 1)) << staged[0][0].toStdString();
    EXPECT_EQ(staged[1][1], QStringLiteral("1/12/2026")) << "nine characters: staged unchanged";
}

TEST_F(ReportStaging, AQueryWithoutRowsKeepsWhatWasStaged)
{
    // The empty second query ends the run with code 1. The row of the first query stays, the third
    // query adds no "2", and Rep_Campo02 stays blank because the update is not reached.
    const Variant r = stage(Variant::list({"SELECT Id FROM Tab_Prova WHERE Id = 1", "SELECT Id FROM Tab_Prova WHERE Id = 99",
                                           "SELECT Id FROM Tab_Prova WHERE Id = 2"}),
                            Variant::list({"UPDATE Tab_Report SET Rep_Campo02 = 'dopo'"}));
    EXPECT_EQ(r, Variant::list({Variant::integer(1), QStringLiteral("Nessun dato trovato")}));
    EXPECT_EQ(righe(), (QList<QStringList>{{"1", "", "", "", ""}})) << "committed; the follow-ups did not run";

    // A query that cannot be read gives its own code and a text naming the source, unlike the code
    // 1 of a query without rows.
    const Variant errore = stage(Variant::list({"SELECT Id FROM Tab_Prova WHERE Id = 1", "SELECT X FROM Tab_Manca"}));
    EXPECT_EQ(errore, Variant::list({Variant::lng(12345), QStringLiteral("Errore in Lettura da PROTOCOLLO")}));
    EXPECT_EQ(righe().size(), 1);
}

TEST_F(ReportStaging, FollowUpsRunAndTheirFailureUndoesTheStaging)
{
    Variant r = stage(Variant::list({"SELECT Id FROM Tab_Prova WHERE Id = 1"}),
                      Variant::list({"", "UPDATE Tab_Report SET Rep_Campo02 = 'dopo'"}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(righe(), (QList<QStringList>{{"1", "dopo", "", "", ""}}));

    // This staging clears the table and reads three rows before its follow-up fails on a missing
    // table. Getting the old row back, "dopo" included, shows that clearing, inserts and
    // follow-ups share one transaction.
    r = stage(Variant::list({"SELECT Id FROM Tab_Prova"}), Variant::list({"UPDATE Tab_Manca SET X = 1"}));
    EXPECT_NE(r.at(0).number(), 0);
    EXPECT_TRUE(r.at(1).text().startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi")));
    EXPECT_EQ(righe(), (QList<QStringList>{{"1", "dopo", "", "", ""}})) << "the clearing is undone too";
    EXPECT_EQ(gWorkspace->transactionLevel(), 0);
}

TEST_F(ReportStaging, AFailedClearingIsShownAndRolledBack)
{
    // Leaves a known row, so that the final comparison can tell a kept table from a cleared or
    // refilled one.
    stage(Variant::list({"SELECT Id FROM Tab_Prova WHERE Id = 1"}));
    Blocco blocco(locale, QStringLiteral("Tab_Report"));
    gAttesaBlocco = 1;
    orologioSimulato();
    const Variant r = stage(Variant::list({"SELECT Id FROM Tab_Prova WHERE Id = 2"}));
    // The failure is reported twice with different texts: the caller gets the code and the sharing
    // message, while the box names the clearing step.
    EXPECT_EQ(r.at(0).number(), 3260);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Archivio o Informazione Usata da Altro Utente, Rileggere e Riprovare"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Attenzione ! Errore In Azzeramento TAB_REPORT"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Critical);
    // The lock goes before the read-back, so that righe does not depend on reading a locked table.
    blocco.rilascia();
    EXPECT_EQ(righe(), (QList<QStringList>{{"1", "", "", "", ""}}));
}

TEST_F(ReportStaging, ModeZeroIsLocalAndWrittenBackRemoteGoesThroughTheServer)
{
    // Mode 0 is passed in a variable because the call replaces it with 1, the mode it then works
    // in.
    int16_t modo = 0;
    Variant r = CaricaTabReport(Variant::list({"SELECT Id FROM Tab_Prova WHERE Id = 1"}), QStringLiteral("PROTOCOLLO"),
                                Variant(), Variant(), 1, modo);
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(modo, 1);

    ServerFinto server;
    gSrvGenerale.ProgID = server.progId;
    // Two fields by one row, in the same field-first layout that righe walks.
    Variant dati = Variant::array2(0, 1, 0, 0);
    dati(0, 0) = QStringLiteral("remoto");
    dati(1, 0) = Variant::lng(9);
    // The lambda holds dati by reference, so dati has to stay alive and filled until the staging
    // below has called the server.
    server.risposta = [&](int, Variant&) { return ServerFinto::rispondi(Variant::lng(0), {}, dati); };
    modo = 2;
    // The query text could not run on the source database; the staged row comes wholly from the
    // server's answer.
    r = CaricaTabReport(Variant::list({"SELECT qualcosa"}), QStringLiteral("PROTOCOLLO"), Variant(), Variant(), 1, modo);
    EXPECT_EQ(r.at(0).number(), 0);
    ASSERT_EQ(server.chiamate.size(), 1u);
    EXPECT_EQ(server.chiamate[0].codice, 110);
    EXPECT_EQ(righe(), (QList<QStringList>{{"remoto", "9", "", "", ""}}));
}

TEST_F(ReportStaging, ALocalDatabaseThatCannotBeOpened)
{
    // The handle opened in SetUp is still there, yet the call fails: it opens the database from
    // the configured path, so changing the path is enough.
    gConfig.PathTabLocal = work.file(QStringLiteral("manca.db"));
    const Variant r = stage(Variant::list({"SELECT Id FROM Tab_Prova"}));
    EXPECT_EQ(r.at(0).number(), jet::errnum::FileNotFound);
    EXPECT_EQ(ui.messageTexts(), QStringList{QStringLiteral("Errore Apertura TABLOCAL Update_Tabella_")});
    EXPECT_EQ(gWorkspace->transactionLevel(), 0);
}

TEST_F(ReportStaging, EachValueIsStagedAsTheTextTheReportShows)
{
    velmo::test::execSql(protocollo, QStringLiteral(
        "INSERT INTO Tab_Prova (Id, Testo, Data) VALUES (10, '01/02/2026', '2026-02-01 10:30:00'), "
        "(11, 'l''acqua', '2026-12-31 00:00:00');"));
    // The second query needs no table and follows the first in ID order. A date literal between #
    // signs is month first, so #02/03/2026# is 3 February and shows as 03/02/2026; True becomes -1
    // and False 0.
    const Variant r = stage(Variant::list({"SELECT Testo, Data, Id, Null FROM Tab_Prova WHERE Id >= 10 ORDER BY Id",
                                           "SELECT True, False, #02/03/2026#, CInt(3), ''"}));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    // Day-first workstation: a ten-character date, typed or stored, reads back as it was
    // shown; a date with its time keeps it; Null stages nothing.
    EXPECT_EQ(righe(), (QList<QStringList>{
                           {"01/02/2026", "01/02/2026 10:30:00", "10", "", ""},
                           {"l'acqua", "31/12/2026", "11", "", ""},
                           {"-1", "0", "03/02/2026", "3", ""},
                       }));
}
