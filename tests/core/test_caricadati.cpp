/*
 * Runs statements against a small database file and against a fake automation server, then
 * compares the answers, log lines and messages. The fixture creates the file, fills it and
 * registers it in TabellaSet, so a test can name it by path or by set name. CaricaDaArchivio
 * answers with a list of status, rows or message, row count and field count, plus a last element.
 * Caricadati and CaricaVettore reduce such a reply to rows, a single record or a value that marks
 * the failure. With ServerFinto, the status, reply or exception must be set before the call that
 * should meet it.
 */
#include "dbcore_fixture.h"

#include "core/caricadaarchivio.h"
#include "core/caricadati.h"
#include "core/serverremoto.h"
#include "platform/system/codepage.h"
#include "platform/zip/ziparchive.h"

using namespace velmo;
using namespace velmo::core;
using velmo::test::DbCoreFixture;
using velmo::test::ServerFinto;

namespace caricadati_test {

// A statement in the "%%" form: length in five digits, two unread characters, the
// compressed bytes one per character.
QString compresso(const QString& istruzione)
{
    // Code page bytes are compressed, and each resulting byte becomes one character, so the binary
    // data can travel inside a QString.
    const QByteArray z = zip::zipInMemory(system::toCodePage(istruzione));
    // The header takes nine characters: two for the mark, five digits and two blanks. A statement
    // of 50 characters starts with "%%00050" and two blanks, and the tests drop this part with
    // mid(9).
    return QStringLiteral("%%") + QStringLiteral("%1").arg(istruzione.size(), 5, 10, QLatin1Char('0'))
        + QStringLiteral("  ") + system::fromCodePage(z);
}

} // namespace caricadati_test

// Gives every test a table Tab_Prova with Id 1 to 12 and Testo t1 to t12, except that Id 2 has
// Null there. Tests rely on these counts and on that Null.
class QueryFixture : public DbCoreFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before the database is created and opened.
        DbCoreFixture::SetUp();
        protocollo = creaProtocollo();
        jet::DatabasePtr db = jet::Engine::instance().defaultWorkspace()->openDatabase(protocollo);
        for (int i = 1; i <= 12; ++i)
            db->execute(QStringLiteral("INSERT INTO Tab_Prova (Id, Testo) VALUES (%1, %2)")
                            .arg(i)
                            .arg(i == 2 ? QStringLiteral("Null") : QStringLiteral("'t%1'").arg(i)));
        // Closed again so that tests start with the file not open and can check who opens and
        // closes it.
        db->close();
        // Column 0 holds the set name, column 1 the path it stands for. The name is in upper case,
        // which matters where lookup is case-sensitive.
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = protocollo;
    }

    // Builds the request by position: database, statement, then optionally a flag that makes the
    // first entry a set name, and a row limit.
    static Variant richiesta(std::initializer_list<Variant> v) { return Variant::list(v); }

    QString protocollo;
};

using LocalQuery = QueryFixture;

TEST_F(LocalQuery, ReadsEveryRowAndClosesWhatItOpened)
{
    const Variant r = CaricaDaArchivio(richiesta({protocollo, "SELECT Id, Testo FROM Tab_Prova ORDER BY Id"}));
    ASSERT_EQ(r.ubound(1), 4);
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(2).number(), 12);
    EXPECT_EQ(r.at(3).number(), 2);
    // Rows are stored field first and counted from 0, so (1, 11) is Testo of the twelfth record.
    EXPECT_EQ(r.at(1).at(1, 11).text(), QStringLiteral("t12"));
    EXPECT_TRUE(r.at(4).isEmpty());
    jet::DatabasePtr aperto;
    // The path is no longer among the open databases, so the call closed what it had opened.
    EXPECT_FALSE(DatabaseAperto(protocollo, aperto));
}

TEST_F(LocalQuery, RowLimitNoRowAndFailures)
{
    // Flag 0 keeps the first entry a path, and the limit of 5 cuts the twelve rows down to five.
    // The status remains 0: a cut result is not an error.
    const Variant cinque = CaricaDaArchivio(richiesta({protocollo, "SELECT Id FROM Tab_Prova", Variant::integer(0), 5}));
    EXPECT_EQ(cinque.at(0).number(), 0);
    EXPECT_EQ(cinque.at(2).number(), 5);

    // No row has its own status, 1, with a text in place of the rows. The two counts are then
    // empty values, not zeros.
    const Variant nessuna = CaricaDaArchivio(richiesta({protocollo, "SELECT Id FROM Tab_Prova WHERE Id = 99"}));
    EXPECT_EQ(nessuna.at(0).number(), 1);
    EXPECT_EQ(nessuna.at(1).text(), QStringLiteral("Nessun Record Trovato"));
    EXPECT_TRUE(nessuna.at(2).isEmpty());
    EXPECT_TRUE(nessuna.at(3).isEmpty());

    const Variant errata = CaricaDaArchivio(richiesta({protocollo, "SELECT Nulla FROM Tab_Manca"}));
    // Failures use numbers above 1, which keeps them apart from the status for no row.
    EXPECT_GT(errata.at(0).number(), 1);
    EXPECT_TRUE(errata.at(1).text().startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi")));
    jet::DatabasePtr aperto;
    EXPECT_FALSE(DatabaseAperto(protocollo, aperto)) << "closed after a failed query too";
}

TEST_F(LocalQuery, SetNamesArePathsUnlessFlagged)
{
    // With the flag set, the name is looked up in TabellaSet and replaced by the path.
    const Variant daSet = CaricaDaArchivio(richiesta({"PROTOCOLLO", "SELECT Id FROM Tab_Prova", Variant::integer(1)}));
    EXPECT_EQ(daSet.at(2).number(), 12);

    const Variant minuscolo = CaricaDaArchivio(richiesta({"protocollo", "SELECT Id FROM Tab_Prova", Variant::integer(1)}));
    EXPECT_EQ(minuscolo.at(0).number(), jet::errnum::FileNotFound) << "case counts: tried as a path";

    // Without the flag even an exact set name is taken as a file path, which does not exist. The
    // failure is also logged.
    const Variant senzaFlag = CaricaDaArchivio(richiesta({"PROTOCOLLO", "SELECT Id FROM Tab_Prova"}));
    EXPECT_EQ(senzaFlag.at(0).number(), jet::errnum::FileNotFound);
    EXPECT_TRUE(senzaFlag.at(1).text().startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi")));
    EXPECT_FALSE(logLines().isEmpty());
}

TEST_F(LocalQuery, ADatabaseAlreadyOpenIsSharedAndLeftOpen)
{
    // Opens the database beforehand, as a caller holding its own connection would.
    const EsitoDB proprio = GestioneDB(1, protocollo);
    ASSERT_EQ(proprio.Esito, 1);
    const Variant r = CaricaDaArchivio(richiesta({protocollo, "SELECT Id FROM Tab_Prova"}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_TRUE(proprio.Db->isOpen());
    // Still one open database: the read neither opened a second one nor closed the caller's.
    EXPECT_EQ(gWorkspace->databases().size(), 1u);
}

TEST_F(LocalQuery, CompressedStatements)
{
    const QString istruzione = QStringLiteral("SELECT Id, Testo FROM Tab_Prova WHERE Testo = 't3'");
    const Variant r = CaricaDaArchivio(richiesta({protocollo, caricadati_test::compresso(istruzione)}));
    EXPECT_EQ(r.at(0).number(), 0);
    EXPECT_EQ(r.at(1).at(0, 0).number(), 3);

    QString danneggiato = caricadati_test::compresso(istruzione);
    // Changes one character near the end of the compressed data. The header stays intact, so the
    // failure comes from decompression and not from a malformed length.
    danneggiato[danneggiato.size() - 3] = QChar(danneggiato.at(danneggiato.size() - 3).unicode() ^ 0x55);
    const Variant d = CaricaDaArchivio(richiesta({protocollo, danneggiato}));
    EXPECT_EQ(d.at(0).number(), 999103);
    EXPECT_EQ(d.at(1).text(), QStringLiteral("Errore di decompressione stringa impegni"));
    EXPECT_TRUE(gWorkspace->databases().empty()) << "nothing opened";

    // The length is passed by reference and works both ways: it goes in as the declared size and,
    // on success, comes out as the size of the statement.
    int lunghezza = static_cast<int>(istruzione.size());
    EXPECT_EQ(Decomprimi(caricadati_test::compresso(istruzione).mid(9), lunghezza), istruzione);
    EXPECT_EQ(lunghezza, istruzione.size());
    // Ten is less than the 50 characters of the statement. The answer is then empty text, and the
    // length comes back negative as the sign of failure.
    int corta = 10;
    EXPECT_EQ(Decomprimi(caricadati_test::compresso(istruzione).mid(9), corta), QString())
        << "a declared length too small for the statement";
    EXPECT_LT(corta, 0);
}

using SetQuery = QueryFixture;

TEST_F(SetQuery, CaricadatiLocal)
{
    automation::ObjectPtr nessuno;
    // Unlike CaricaDaArchivio, Caricadati finds the set name in lower case too. With no mode given
    // it reads locally, and it returns just the rows.
    const Variant righe = Caricadati("protocollo", "SELECT Id FROM Tab_Prova ORDER BY Id", {}, nessuno);
    ASSERT_TRUE(righe.isArray()) << "the set name is compared in upper case";
    EXPECT_EQ(righe.ubound(2), 11);
    EXPECT_TRUE(Caricadati("PROTOCOLLO", "SELECT Id FROM Tab_Prova", {}, nessuno, 1).isArray());

    const Variant vuoto = Caricadati("PROTOCOLLO", "SELECT Id FROM Tab_Prova WHERE Id = 99", {}, nessuno);
    // This marker means no row, so callers should test isArray() before indexing the answer.
    EXPECT_EQ(vuoto, Variant(QStringLiteral("§§§")));
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral(">>>> "))) << "ScriviLog line";
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral(" Caricadati da.--> -->1-Nessun Record Trovato")))
        << logLines().last().toStdString();

    const Variant errore = Caricadati("PROTOCOLLO", "SELECT X FROM Tab_Manca", {}, nessuno);
    // A failed read returns the error text itself, a string like the no-row marker but with
    // different content.
    ASSERT_TRUE(errore.isString());
    EXPECT_TRUE(errore.text().startsWith(QStringLiteral("Errore di Sistema in Gestione Archivi")));
    EXPECT_TRUE(ui.messages().empty()) << "local read failures are logged, not shown";
}

TEST_F(SetQuery, CaricadatiUnknownSet)
{
    automation::ObjectPtr nessuno;
    // An unknown set name answers False and shows a message before any database is opened.
    EXPECT_EQ(Caricadati("ARCHIVIO", "SELECT 1", {}, nessuno), Variant(false));
    EXPECT_EQ(ui.messageTexts(),
              QStringList{QStringLiteral("ATTENZIONE ! ARCHIVIO Inesistente tra i SET di dichiarazione Database in file ini")});
    EXPECT_TRUE(gWorkspace->databases().empty());
}

TEST_F(SetQuery, CaricadatiRemote)
{
    ServerFinto server;
    const Variant righe = Variant::array2(0, 0, 0, 1);
    // The fake records a call before asking for its reply, so the size is already 1 during the
    // first call. That one gets rows, and later ones get status 1.
    server.risposta = [&](int codice, Variant&) {
        return server.chiamate.size() == 1 ? ServerFinto::rispondi(Variant::lng(0), {}, righe)
                                           : ServerFinto::rispondi(Variant::lng(1), QStringLiteral("Nessun Record Trovato"));
    };
    automation::ObjectPtr oggetto;
    EXPECT_EQ(Caricadati("PROTOCOLLO", "SELECT 1", server.progId, oggetto, 2), righe);
    EXPECT_FALSE(oggetto) << "released after the call";
    EXPECT_EQ(Caricadati("PROTOCOLLO", "SELECT 2", server.progId, oggetto, 3), Variant(QStringLiteral("§§§")))
        << "any mode but 0 and 1 is remote";
    EXPECT_EQ(server.creati, 2) << "created anew for every call";
    ASSERT_EQ(server.chiamate.size(), 2u);
    // Caricadati sends code 110, while CaricaVettore sends 100 further down. The parameters are
    // the set name and the statement.
    EXPECT_EQ(server.chiamate[0].codice, 110);
    EXPECT_EQ(server.chiamate[1].parametri, Variant::list({"PROTOCOLLO", "SELECT 2"}));
    EXPECT_TRUE(logLines().isEmpty()) << "no row is not logged remotely";

    // Any other status makes its message the answer; it is logged but not shown.
    server.risposta = [](int, Variant&) { return ServerFinto::rispondi(Variant::lng(5), QStringLiteral("Tabella inesistente")); };
    EXPECT_EQ(Caricadati("PROTOCOLLO", "SELECT 3", server.progId, oggetto, 2), Variant(QStringLiteral("Tabella inesistente")));
    EXPECT_TRUE(logLines().last().endsWith(QStringLiteral(" Caricadati da .--> -->5-Tabella inesistente"))) << logLines().last().toStdString();
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SetQuery, RemoteFailuresAreShownAndAnswerFalse)
{
    ServerFinto server;
    automation::ObjectPtr oggetto;

    // A nonzero value makes the new object count as badly created: it is released, three messages
    // are shown and no call reaches the server.
    server.errore = Variant::lng(5);
    EXPECT_EQ(Caricadati("PROTOCOLLO", "SELECT 1", server.progId, oggetto, 2), Variant(false));
    EXPECT_FALSE(oggetto);
    EXPECT_EQ(ui.messageTexts(), (QStringList{"Errore Nella Creazione dell'Oggetto VELMO.DATIFINTO",
                                              "Errore In Creazione OLE VELMO.DATIFINTO",
                                              "Server Ole VELMO.DATIFINTO, Errore in Creazione"}));
    EXPECT_TRUE(server.chiamate.empty());

    velmo::test::resetScriptedUi();
    server.errore = Variant::lng(0);
    // Here creation succeeds and the call itself throws. The error number ends up in the message,
    // which is shown twice and also written to messaggi.dat.
    server.risposta = [](int, Variant&) -> Variant { throw RuntimeError(3078, QStringLiteral("Tabella non trovata")); };
    EXPECT_EQ(Caricadati("PROTOCOLLO", "SELECT 1", server.progId, oggetto, 2), Variant(false));
    EXPECT_FALSE(oggetto);
    EXPECT_EQ(ui.messageTexts(), (QStringList{"Server Ole VELMO.DATIFINTO, Errore :3078",
                                              "Server Ole VELMO.DATIFINTO, Errore :3078"}));
    const QStringList messaggi = lines(QStringLiteral("messaggi.dat"));
    ASSERT_FALSE(messaggi.isEmpty());
    EXPECT_TRUE(messaggi.last().endsWith(QStringLiteral("Server Ole VELMO.DATIFINTO, Errore :3078")));

    // Empties the recorded messages, so the count of three below concerns this call alone.
    velmo::test::resetScriptedUi();
    automation::ObjectPtr mancante;
    EXPECT_EQ(Caricadati("PROTOCOLLO", "SELECT 1", QStringLiteral("VELMO.NONREGISTRATO"), mancante, 2), Variant(false));
    ASSERT_EQ(ui.messages().size(), 3u);
    // Just the beginning is compared; the text after the carriage return is left open.
    EXPECT_TRUE(ui.messages()[0].text.startsWith(QStringLiteral("Errore Creazione Oggetto VELMO.NONREGISTRATO\r")));
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Errore In Creazione OLE VELMO.NONREGISTRATO"));
    EXPECT_EQ(ui.messages()[2].text, QStringLiteral("Server Ole VELMO.NONREGISTRATO, Errore in Creazione"));
    EXPECT_EQ(ui.messages()[2].title, QStringLiteral("Messaggio di Errore"));
}

TEST_F(SetQuery, CreaOggettoOleReusesAnExistingObject)
{
    ServerFinto server;
    server.errore = Variant::lng(5);
    automation::ObjectPtr esistente = std::make_shared<automation::FunctionObject>(
        [](const Variant&, Variant&) { return Variant(); });
    // A nonzero Errore would make a new object fail, so success below shows that an existing one
    // is accepted without that check, and that no second one is created.
    esistente->setProperty(QStringLiteral("Errore"), Variant::lng(7));
    EXPECT_TRUE(CreaOggettoOle(server.progId, esistente)) << "no property test on an existing object";
    EXPECT_EQ(server.creati, 0);

    automation::ObjectPtr nuovo;
    server.errore = Variant::lng(0);
    // A null pointer takes the creation path and is filled in through the reference.
    EXPECT_TRUE(CreaOggettoOle(server.progId, nuovo));
    EXPECT_TRUE(nuovo);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SetQuery, CaricaVettoreLocal)
{
    automation::ObjectPtr nessuno;
    // Id 2 is chosen for its Null, and five columns allow a limit of three to be told apart from
    // the full record.
    const QString sql = QStringLiteral("SELECT Id, Testo, 'a', 'b', 'c' FROM Tab_Prova WHERE Id = 2");
    // Three fields give bounds 0 to 2. The values come back as text, so the number 2 becomes "2".
    const Variant tre = CaricaVettore(protocollo, sql, 3, 1, {}, {}, nessuno);
    ASSERT_TRUE(tre.isArray());
    EXPECT_EQ(tre.lbound(1), 0);
    EXPECT_EQ(tre.ubound(1), 2);
    EXPECT_EQ(tre.at(0), Variant(QStringLiteral("2")));
    EXPECT_EQ(tre.at(1), Variant(QString())) << "Null becomes empty text";
    EXPECT_TRUE(gRisultatoRemoto.isArray());

    // Zero fields means the whole record: five columns, upper bound 4.
    const Variant tutti = CaricaVettore("PROTOCOLLO", sql, 0, 3, {}, {}, nessuno);
    ASSERT_TRUE(tutti.isArray()) << "mode 3 is local and set names are looked up";
    EXPECT_EQ(tutti.ubound(1), 4);

    // No row answers False, and the reason stays readable in gRisultatoRemoto.
    EXPECT_EQ(CaricaVettore(protocollo, "SELECT Id FROM Tab_Prova WHERE Id = 99", 0, 1, {}, {}, nessuno), Variant(false));
    EXPECT_EQ(gRisultatoRemoto, Variant(QStringLiteral("Nessun Record Trovato")));

    const Variant errore = CaricaVettore(protocollo, "SELECT X FROM Tab_Manca", 0, 0, {}, {}, nessuno);
    // A failed local read answers Empty rather than False, so the caller can tell it from no row.
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_TRUE(logLines().last().contains(QStringLiteral(" Caricadati da") + protocollo + QStringLiteral(".--> -->")))
        << logLines().last().toStdString();
}

TEST_F(SetQuery, CaricaVettoreRemote)
{
    ServerFinto server;
    // The reply depends on the statement, found at position 1 of the parameters: one containing 99
    // gets status 1, others a two-value record.
    server.risposta = [](int, Variant& p) {
        return p.at(1).text().contains(QStringLiteral("99")) ? ServerFinto::rispondi(Variant::lng(1))
                                                             : ServerFinto::rispondi(Variant::lng(0), {}, Variant::list({"x", "y"}));
    };
    automation::ObjectPtr oggetto;
    EXPECT_EQ(CaricaVettore({}, "SELECT 1", 1, 2, "PROTOCOLLO", server.progId, oggetto), Variant::list({"x", "y"}))
        << "the number of fields is not used remotely";
    EXPECT_EQ(CaricaVettore({}, "SELECT 99", 1, 2, "PROTOCOLLO", server.progId, oggetto), Variant(false));
    ASSERT_EQ(server.chiamate.size(), 2u);
    EXPECT_EQ(server.chiamate[0].codice, 100);
    EXPECT_FALSE(oggetto);

    server.risposta = [](int, Variant&) -> Variant { throw RuntimeError(13, QStringLiteral("Tipo non corrispondente")); };
    EXPECT_EQ(CaricaVettore({}, "SELECT 1", 1, 2, "PROTOCOLLO", server.progId, oggetto), Variant(false));
    // The texts say "Server", where Caricadati says "Server Ole"; the exact wording is part of the
    // check.
    EXPECT_EQ(ui.messageTexts(), (QStringList{"Server VELMO.DATIFINTO, Errore :13", "Server VELMO.DATIFINTO, Errore :13"}));

    velmo::test::resetScriptedUi();
    automation::ObjectPtr mancante;
    EXPECT_EQ(CaricaVettore({}, "SELECT 1", 1, 2, "PROTOCOLLO", QStringLiteral("VELMO.NONREGISTRATO"), mancante), Variant(false));
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Errore In Creazione VELMO.NONREGISTRATO"));
    EXPECT_EQ(ui.messages()[2].text, QStringLiteral("Server VELMO.NONREGISTRATO, Errore in Creazione"));
}

TEST_F(SetQuery, CaricaVettoreTellsADatabaseOutOfReachInsteadOfNoRow)
{
    // The data server's status for a read that never reached the database, against one
    // that reached it and failed: only the first is told, and answers nothing.
    const struct {
        // detto tells whether the user must see the server's text. True also means the answer is
        // Empty, false that it is False without a message.
        int stato;
        bool detto;
    } casi[] = {{3051, true}, {3043, true}, {3024, true}, {3078, false}, {5, false}};
    const QString motivo = QStringLiteral("Il server del registro (host=db) non è raggiungibile: nessuna operazione è stata registrata.");
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.stato);
        velmo::test::resetScriptedUi();
        ServerFinto server;
        // The failure arrives as a status in a normal reply, not as an exception, so the message
        // shown must be the server's own text unchanged.
        server.risposta = [&](int, Variant&) { return ServerFinto::rispondi(Variant::lng(caso.stato), motivo); };
        automation::ObjectPtr oggetto;
        const Variant r = CaricaVettore({}, "SELECT 1", 0, 2, "PROTOCOLLO", server.progId, oggetto);
        EXPECT_FALSE(oggetto);
        if (caso.detto) {
            EXPECT_TRUE(r.isEmpty()) << "nothing, as after a local read that failed";
            EXPECT_EQ(ui.messageTexts(), QStringList{motivo});
        } else {
            // The same answer as for no row: from the return value alone the caller cannot tell
            // the two apart.
            EXPECT_EQ(r, Variant(false));
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}
