/*
 * Exercises LeggiFileIni, which reads an ini file and spreads its values over global state: the
 * configuration, the session data, the program IDs of five servers, the table of sets, the cipher
 * keys and the system account. Each test writes a small file into its work folder, reads it and
 * looks at those globals. Because they outlive a test, the fixture resets them before each one.
 * Entries take effect in file order, which matters for PATHDB, for repeated keys and for the rows
 * of the set table. Some tests read several files in a row and so also show what one read leaves
 * to the next.
 */
#include "shell/leggifileini.h"

#include "core/caricadati.h"
#include "core/cifra.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/system/codepage.h"
#include "platform/system/system.h"
#include "support/testsupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::core;
using velmo::shell::LeggiFileIni;

namespace {

class FileIni : public ::testing::Test {
protected:
    // Without this reset a value left by one test could pass for a value read in the next. The
    // program folder is pointed at the work folder because APPLTEMP builds its path from it and
    // creates folders on disk.
    void SetUp() override
    {
        gConfig = Configurazione{};
        gSessione = DatiSessione{};
        for (ServerRemoto* s : {&gSrvGenerale, &gSrvProtocollo, &gSrvImmagini, &gSrvPosta, &gSrvStorico})
            s->ProgID.clear();
        TabellaSet = Variant();
        impostaChiaviCifratura(ChiaviCifratura{});
        shell::gAccountSistema = shell::AccountSistema{};
        system::setProgramFolder(dir.path());
    }
    // The work folder belongs to this test, so the program folder must not go on naming it;
    // changed cipher keys could likewise reach other tests of the same program.
    void TearDown() override
    {
        system::setProgramFolder(QString());
        impostaChiaviCifratura(ChiaviCifratura{});
    }

    // Writes the lines (joined by CR LF) and reads them.
    bool leggi(const QStringList& righe)
    {
        // The name is the same at each call, so a second call replaces the file, while the globals
        // keep what the first read set unless the new file changes it.
        const QString file = dir.file("velmo.ini");
        test::writeFile(file, righe.join("\r\n").toUtf8() + "\r\n");
        return LeggiFileIni(file);
    }

    // The set rows as "NAME=path" texts, empty rows left out.
    static QStringList sets()
    {
        QStringList out;
        // SetUp leaves an empty Variant here, and a missing file does not turn it into a table;
        // there are no rows to walk then.
        if (!TabellaSet.isArray())
            return out;
        // The first dimension is the row; in the second, 0 is the name and 1 the path.
        for (int i = TabellaSet.lbound(1); i <= TabellaSet.ubound(1); ++i)
            if (!TabellaSet.at(i, 0).isEmpty())
                out << TabellaSet.at(i, 0).text() + "=" + TabellaSet.at(i, 1).text();
        return out;
    }

    // Being a member, it exists before SetUp and until after TearDown, so its path is valid for as
    // long as the program folder uses it.
    test::WorkDir dir;
};

TEST_F(FileIni, MissingFileAnswersFalseAndSetsNothing)
{
    EXPECT_FALSE(LeggiFileIni(dir.file("manca.ini")));
    // 60 is the starting value of a new Configurazione, not something read.
    EXPECT_EQ(gConfig.ScadenzaPassword, 60);
    EXPECT_TRUE(gConfig.PathDB.isEmpty());
    EXPECT_TRUE(sets().isEmpty());
}

TEST_F(FileIni, OnlyCommentsAndBlankLinesChangeNothing)
{
    ASSERT_TRUE(leggi({"' impostazioni", "", "     ", "   ' PATHDB=c:\\dati\\"}));
    EXPECT_TRUE(gConfig.PathDB.isEmpty());
    EXPECT_TRUE(gConfig.Log);
    EXPECT_FALSE(gConfig.Trace);
    EXPECT_TRUE(sets().isEmpty());
    ASSERT_TRUE(TabellaSet.isArray());
    // A file without entries still creates the table. The upper row index 8 goes with the nine
    // rows that repeated PROTOCOLLO lines can fill.
    EXPECT_EQ(TabellaSet.ubound(1), 8);
    EXPECT_EQ(TabellaSet.ubound(2), 1);
}

TEST_F(FileIni, TheKeyStartsAtTheFifthCharacter)
{
    struct Caso {
        const char* nome;
        const char* riga;
        const char* pathDB; // expected gConfig.PathDB
    };
    // The first four characters are skipped whatever they are, and the key runs from the fifth to
    // the first equals sign, in either case of letters. PATHDB at the start of the line is thus
    // left with DB, five blanks leave a blank in front of the key, and a= has its equals sign
    // before the key begins.
    const Caso casi[] = {
        {"four blanks", "    PATHDB=c:\\dati\\", "c:\\dati\\"},
        {"four letters", "ab12PATHDB=c:\\dati\\", "c:\\dati\\"},
        {"lower-case key", "    pathdb=c:\\dati\\", "c:\\dati\\"},
        {"key at the start", "PATHDB=c:\\dati\\", ""},
        {"five blanks", "     PATHDB=c:\\dati\\", ""},
        {"blank before =", "    PATHDB =c:\\dati\\", ""},
        {"= among the lead", "a=  PATHDB=c:\\dati\\", ""},
        {"no =", "    PATHDB c:\\dati\\", ""},
        {"empty key", "    =c:\\dati\\", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A line that is not recognised leaves the old value standing, so the result of the
        // previous case has to go first.
        gConfig.PathDB.clear();
        ASSERT_TRUE(leggi({c.riga}));
        EXPECT_EQ(gConfig.PathDB, c.pathDB);
    }
}

TEST_F(FileIni, ValuesAreTakenAsTheTableSays)
{
    // Values are not treated alike: REPORT and PORTA-COM are trimmed, DOC and IMAGE keep their
    // blanks, SERVERIMG and STAMPANTE-ETICHETTE are turned to capitals. UTENTE fills NomeComputer,
    // and AUSL goes to the session data, not to the configuration.
    ASSERT_TRUE(leggi({
        "    REPORT=  c:\\report\\  ",
        "    PORTA-COM= 2 ",
        "    DOC= doc ",
        "    IMAGE= img",
        "    UTENTE=POSTAZIONE7",
        "    SERVERIMG=server",
        "    STAMPANTE-ETICHETTE=zebra 1",
        "    AUSL=Azienda Sanitaria Demo",
        "    AOOSTORICO=002",
        "    VANTORO=Vantoro.Generale",
        "    TARVEN=Tarven.Protocollo",
        "    PELDRA=Peldra.Immagini",
        "    FENVOL=Fenvol.Posta",
        "    CRONARO=Cronaro.CronaroP",
        "    ISTITUTO=ist",
        "    STORICOEMAIL=se",
        "    SCANNER=sc",
        "    CDWRITER=cd.exe",
        "    POSTAZIONE=P1",
        "    SYSMDA=sys.mdw",
    }));
    EXPECT_EQ(gConfig.Report, "c:\\report\\");
    EXPECT_EQ(gConfig.PortaCom, "2");
    EXPECT_EQ(gConfig.Doc, " doc ");
    EXPECT_EQ(gConfig.Image, " img");
    EXPECT_EQ(gConfig.NomeComputer, "POSTAZIONE7");
    EXPECT_EQ(gConfig.ServerImg, "SERVER");
    EXPECT_EQ(gConfig.StampanteEtichette, "ZEBRA 1");
    EXPECT_EQ(gSessione.DenominazioneEnte, "Azienda Sanitaria Demo");
    EXPECT_EQ(gConfig.AOOStorico, "002");
    EXPECT_EQ(gSrvGenerale.ProgID, "Vantoro.Generale");
    EXPECT_EQ(gSrvProtocollo.ProgID, "Tarven.Protocollo");
    EXPECT_EQ(gSrvImmagini.ProgID, "Peldra.Immagini");
    EXPECT_EQ(gSrvPosta.ProgID, "Fenvol.Posta");
    EXPECT_EQ(gSrvStorico.ProgID, "Cronaro.CronaroP");
    EXPECT_EQ(gConfig.Istituto, "ist");
    EXPECT_EQ(gConfig.StoricoEmail, "se");
    EXPECT_EQ(gConfig.Scanner, "sc");
    EXPECT_EQ(gConfig.CDWriter, "cd.exe");
    EXPECT_EQ(gConfig.Postazione, "P1");
    EXPECT_EQ(gConfig.SysMDA, "sys.mdw"); // no PATHDB given
}

TEST_F(FileIni, SwitchesAreOnOnlyForOn)
{
    struct Caso {
        const char* valore;
        bool acceso;
    };
    // Case is ignored but blanks are not: a blank before ON makes the switch off.
    const Caso casi[] = {{"ON", true}, {"on", true}, {"oN", true}, {"1", false},
                         {" ON", false}, {"OFF", false}, {"", false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        // Both switches start at the opposite of the expected value, so a line that is passed over
        // makes the check fail.
        gConfig.Log = !c.acceso;
        gConfig.Trace = !c.acceso;
        ASSERT_TRUE(leggi({QString("    LOG=") + c.valore, QString("    APPLTRACE=") + c.valore}));
        EXPECT_EQ(gConfig.Log, c.acceso);
        EXPECT_EQ(gConfig.Trace, c.acceso);
    }
}

TEST_F(FileIni, PathDbPrefixesOnlyTheEntriesAfterIt)
{
    // TABLOCAL comes before PATHDB and keeps its bare name; the two later entries get the trimmed
    // folder in front. SYSMDA takes the prefix too but adds no row to the set table.
    ASSERT_TRUE(leggi({
        "    TABLOCAL=tablocal.mdb",
        "    PATHDB= c:\\dati\\ ",
        "    PROTOCOLLO=protocollo.mdb",
        "    SYSMDA=sistema.mdw",
    }));
    EXPECT_EQ(gConfig.PathTabLocal, "tablocal.mdb");
    EXPECT_EQ(gConfig.PathProtocollo, "c:\\dati\\protocollo.mdb");
    EXPECT_EQ(gConfig.SysMDA, "c:\\dati\\sistema.mdw");
    EXPECT_EQ(sets(), QStringList({"TABLOCAL=tablocal.mdb", "PROTOCOLLO=c:\\dati\\protocollo.mdb"}));
}

TEST_F(FileIni, RepeatedProtocolloAddsRowsUpToNine)
{
    // Ten entries meet nine rows: the tenth finds no place, so the last row holds p9.db. The key
    // is written in small letters, yet the row name is stored in capitals.
    QStringList righe{"    PATHDB=/d/"};
    for (int i = 1; i <= 10; ++i)
        righe << QString("    protocollo=p%1.db").arg(i);
    ASSERT_TRUE(leggi(righe));
    EXPECT_EQ(gConfig.PathProtocollo, "/d/p10.db"); // the tenth still sets the path
    const QStringList s = sets();
    ASSERT_EQ(s.size(), 9);
    EXPECT_EQ(s.first(), "PROTOCOLLO=/d/p1.db");
    EXPECT_EQ(s.last(), "PROTOCOLLO=/d/p9.db");
}

TEST_F(FileIni, NumericKeysKeepTheirValueWhenTheTextIsNoNumber)
{
    struct Caso {
        const char* valore;
        int atteso;
    };
    // The field is set to 60 before each read, so an expected 60 means the text was ignored: abc,
    // an empty text and 70000, which is a number but too large to be taken. In 7,5 the comma is
    // the decimal sign and the value is rounded to 8.
    const Caso casi[] = {{"90", 90}, {" 30 ", 30}, {"abc", 60}, {"", 60}, {"70000", 60}, {"7,5", 8}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        gConfig.ScadenzaPassword = 60;
        // Put back to 0 so that the 1 expected below must come from this pass.
        gConfig.Compresso = 0;
        ASSERT_TRUE(leggi({QString("    SCADENZA-PASSWORD=") + c.valore, "    COMPRESSO=1",
                           "    SHOW_SETUP_BEFORE_SCAN=2"}));
        EXPECT_EQ(gConfig.ScadenzaPassword, c.atteso);
        EXPECT_EQ(gConfig.Compresso, 1); // the entry after a bad one is still read
        EXPECT_EQ(gConfig.ShowSetupBeforeScan, 2);
    }
}

TEST_F(FileIni, ApplTempIsUnderTheProgramFolderAndIsCreated)
{
    ASSERT_TRUE(leggi({"    APPLTEMP=\\lavoro\\oggi\\"}));
    // The value brings its own leading backslash, so the closing separator of the program folder
    // is cut off before joining. The stored path has backslashes, while QDir is asked with forward
    // slashes.
    EXPECT_EQ(gConfig.CartellaLavoro, dir.path().chopped(1) + "\\lavoro\\oggi\\");
    EXPECT_TRUE(QDir(dir.path() + "lavoro/oggi").exists());

    // A folder that cannot be made (a file stands in its way) keeps the path all the same.
    test::writeFile(dir.file("bloccata"), "un file");
    ASSERT_TRUE(leggi({"    APPLTEMP=\\bloccata\\lavoro\\", "    REPORT=dopo"}));
    EXPECT_EQ(gConfig.CartellaLavoro, dir.path().chopped(1) + "\\bloccata\\lavoro\\");
    EXPECT_FALSE(QDir(dir.path() + "bloccata/lavoro").exists());
    // REPORT follows the failed folder in the file, so the failure did not end the reading.
    EXPECT_EQ(gConfig.Report, "dopo");
}

TEST_F(FileIni, LastOccurrenceOfAPlainKeyWins)
{
    // A plain key has one place for its value and the later line overwrites it, whereas a repeated
    // PROTOCOLLO also collects rows.
    ASSERT_TRUE(leggi({"    REPORT=a", "    REPORT=b"}));
    EXPECT_EQ(gConfig.Report, "b");
}

TEST_F(FileIni, CodePageAndUtf8TextsAreBothRead)
{
    // The accented letter takes two bytes in UTF-8 and is written differently in the code page, so
    // the two files differ in bytes but must give the same text. The second one also ends its line
    // with LF alone.
    const QString nome = QString::fromUtf8("Università di Prova");
    const QString file = dir.file("velmo.ini");
    test::writeFile(file, "    AUSL=" + system::toCodePage(nome) + "\r\n");
    ASSERT_TRUE(LeggiFileIni(file));
    EXPECT_EQ(gSessione.DenominazioneEnte, nome);
    test::writeFile(file, "    AUSL=" + nome.toUtf8() + "\n");
    ASSERT_TRUE(LeggiFileIni(file));
    EXPECT_EQ(gSessione.DenominazioneEnte, nome);
}

TEST_F(FileIni, CipherKeysAndSystemAccountComeFromTheFile)
{
    ASSERT_TRUE(leggi({"    CHIAVE-PASSWORD=ALTRA", "    UTENTE-SISTEMA=abcdef",
                       "    PASSWORD-SISTEMA=12345678"}));
    EXPECT_EQ(chiaviCifratura().Password, "ALTRA");
    EXPECT_EQ(chiaviCifratura().Parametri, ChiaviCifratura{}.Parametri);
    EXPECT_EQ(shell::gAccountSistema.utente, "abcdef");
    EXPECT_EQ(shell::gAccountSistema.password, "12345678");
    EXPECT_EQ(chiaviCifratura().Attivazione, "") << "the activation key has no default";

    // CHIAVE-PASSWORD is not repeated here and ALTRA from the first file stays. The activation key
    // behaves otherwise: the third file does not mention it, and Mia Chiave does not outlast that
    // read.
    ASSERT_TRUE(leggi({"    CHIAVE-ATTIVAZIONE=Mia Chiave"}));
    EXPECT_EQ(chiaviCifratura().Attivazione, "Mia Chiave");
    EXPECT_EQ(chiaviCifratura().Password, "ALTRA");
    ASSERT_TRUE(leggi({"    AUSL=Altra"}));
    EXPECT_EQ(chiaviCifratura().Attivazione, "") << "only the file read gives it";
}

TEST_F(FileIni, ReportLogonKeepsItsDefaultsUnlessTheFileGivesOthers)
{
    gConfig = Configurazione{};
    ASSERT_TRUE(leggi({"    REPORT=c:\\report\\"}));
    EXPECT_EQ(gConfig.ReportUtente, "Corvat");
    EXPECT_EQ(gConfig.ReportPassword, "lorb2961");
    // Only the length of the result is compared; the text itself is not written here.
    EXPECT_EQ(Cifra(0, chiaviCifratura().Ricevuta, gConfig.ReportPasswordRicevuta, true).size(), 8)
        << "the receipt password is kept enciphered";

    ASSERT_TRUE(leggi({"    REPORT-UTENTE=stampe", "    REPORT-PASSWORD=altra", "    REPORT-PASSWORD-RICEVUTA= 0A0B "}));
    EXPECT_EQ(gConfig.ReportUtente, "stampe");
    EXPECT_EQ(gConfig.ReportPassword, "altra");
    // Trimmed but otherwise stored as written: reading the file does not decipher it.
    EXPECT_EQ(gConfig.ReportPasswordRicevuta, "0A0B");
}

TEST_F(FileIni, TheEnablingCodeAlphabetsComeFromTheFileWhenWhole)
{
    gConfig = Configurazione{};
    const Configurazione difetto;
    // These 38 characters are accepted, while the five of CORTO are not. Each alphabet is judged
    // by itself, so a refused one keeps its default without holding back the other.
    const QString sostituzione = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpq");
    ASSERT_TRUE(leggi({"    ABILITAZIONE-SOSTITUZIONE=" + sostituzione, "    ABILITAZIONE-SORGENTE=CORTO"}));
    EXPECT_EQ(gConfig.AbilitazioneSostituzione, sostituzione);
    EXPECT_EQ(gConfig.AbilitazioneSorgente, difetto.AbilitazioneSorgente) << "a value of another length is ignored";
}

} // namespace
