#include "shell_fixture.h"

#include "core/cifra.h"
#include "core/testi.h"
#include "platform/automation/registry.h"
#include "servers/generic/servergenerale.h"
#include "shell/menudescrizione.h"
#include "shell/passwordoperatore.h"
#include "support/dbfixture.h"
#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class Demo : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = test::createDatabase(dir.file("protocollo.db"), {"protocollo.sql", "demo/protocollo.sql"});
    }
    test::WorkDir dir;
    QString db;
};

TEST_F(Demo, FunctionListHoldsTheMenuPositions)
{
    int elencate = 0;
    for (const shell::VoceMenu& v : shell::descrizioneMenu().voci) {
        SCOPED_TRACE(v.nome.toStdString());
        const QString codice = test::querySql(
            db, QString("SELECT Tf_Codice FROM Tab_Funzioni WHERE Tf_Nome = '%1'").arg(v.nome));
        // The items hidden when the window is created stay hidden, not listed; but for the
        // former body's archive, which the demo shows so that a newcomer reaches it.
        if (!v.visibile && v.nome != "MnuStoricoASL") {
            EXPECT_EQ(codice, "");
            continue;
        }
        EXPECT_EQ(codice, v.posizione);
        EXPECT_EQ(test::querySql(db, QString("SELECT Tf_Caption FROM Tab_Funzioni WHERE Tf_Nome = '%1'")
                                         .arg(v.nome)),
                  v.caption.left(50));
        ++elencate;
    }
    EXPECT_EQ(test::querySql(db, "SELECT count(*) FROM Tab_Funzioni"), QString::number(elencate));
}

TEST_F(Demo, OperatorsLogInWithTheDocumentedPasswords)
{
    for (int livello = 6; livello <= 9; ++livello) {
        SCOPED_TRACE(livello);
        const QString codice = QString("OPER%1").arg(livello);
        const QString memorizzata = test::querySql(
            db, "SELECT Op_Password FROM Tab_Operatori WHERE Op_Codice_Operatore = '" + codice + "'");
        EXPECT_TRUE(shell::PasswordInFormaHash(memorizzata)) << "shipped as a hash";
        EXPECT_EQ(shell::VerificaPassword(QString("demo%1").arg(livello), memorizzata), shell::EsitoPassword::Corretta);
        EXPECT_EQ(test::querySql(db, "SELECT Op_Livello FROM Tab_Operatori WHERE Op_Codice_Operatore = '"
                                         + codice + "'"),
                  QString::number(livello));
    }
    EXPECT_EQ(test::querySql(db, "SELECT Op_Attivo FROM Tab_Operatori WHERE Op_Codice_Operatore = 'OPERX'"),
              "N");
    // The command-line activation token of the installation.
    EXPECT_EQ(test::querySql(db, "SELECT EnteIDServer FROM Tab_Parm_Gen WHERE Ente_Cod_Struttura = '001'"),
              core::Cifra(1, core::chiaviCifratura().Password, "ATTIVAZIONE", true));
}

// The demo area's record can be saved as it is (its VAT number passes the area's check)
// and sends its mail to this machine, where scripts/run starts a server.
TEST_F(Demo, TheAreaPassesItsChecksAndMailsToThisMachine)
{
    const QString iva = test::querySql(db, "SELECT Ente_Partita_Iva FROM Tab_Enti WHERE Ente_Codice = '001'");
    EXPECT_TRUE(core::ControllaPartitaIva(iva).at(0).toBool()) << iva.toStdString();
    EXPECT_EQ(test::querySql(db, "SELECT Ente_Posta_SMTP FROM Tab_Enti WHERE Ente_Codice = '001'"), "127.0.0.1");
}

// The main window's first activation on the demo databases, through the generic data
// server: the demo operators find documents in their in-tray and a practice falling due.
class DemoNotifiche : public test::ShellFixture {
protected:
    void SetUp() override
    {
        using namespace core;
        ShellFixture::SetUp();
        // The demo computes its deadline from the day the file is made: the clock is today.
        clock::pin(QDateTime::currentDateTime());
        protocollo = test::createDatabase(dir.file("protocollo.db"), {"protocollo.sql", "demo/protocollo.sql"});
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = protocollo;
        gSrvGenerale.ProgID = progId;
        gLog.FileLog = dir.file("log.txt");
    }

    // The session of a demo operator, as the login fills it from his row.
    void accedi(const QString& codice)
    {
        auto campo = [&](const char* colonna) {
            return test::querySql(protocollo, QString("SELECT %1 FROM Tab_Operatori WHERE Op_Codice_Operatore = '%2'")
                                                  .arg(colonna, codice));
        };
        core::gOperatore.Codice = codice;
        core::gOperatore.Ente = campo("Op_Ente");
        core::gOperatore.Dipartimento = campo("Op_Dipartimento");
        core::gOperatore.Ufficio = campo("Op_CodiceUfficio");
        core::gOperatore.Livello = int16_t(campo("Op_Livello").toInt());
    }

    void attiva()
    {
        shell::MDIMenu& m = shell::MDIMenu::istanza();
        m.avvioCompletato();
        m.MDIForm_Activate();
    }

    QString protocollo;
    const QString progId = QStringLiteral("Test.GeneraleDemo");
    automation::ScopedFactory registrazione{progId, [] { return std::make_shared<servers::ServerGenerale>(); }};
};

TEST_F(DemoNotifiche, FirstActivationShowsInTrayAndDeadlines)
{
    const QString attenzione = "ATTENZIONE!\r\n\r\n";
    const QString entrambe = attenzione + shell::MsgDocumentiAssegnati + "\r\n\r\n" + shell::MsgPraticheInScadenza;
    const struct {
        const char* operatore;
        int giorniDopo; // days after the demo was made
        QString avviso;
    } casi[] = {
        {"OPER9", 0, entrambe}, // the whole area
        {"OPER8", 0, entrambe}, // the personnel office, the administrative department
        {"OPER7", 0, entrambe}, // delivered to his component, his office's practice
        {"OPER6", 0, attenzione + "\r\n\r\n" + shell::MsgPraticheInScadenza}, // he assigned it
        {"OPER9", 4, attenzione + shell::MsgDocumentiAssegnati}, // the deadline has passed
    };
    const QDateTime oggi = clock::now();
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.operatore) + " +" + std::to_string(c.giorniDopo));
        delete shell::MDIMenu::corrente();
        test::resetScriptedUi();
        clock::pin(oggi.addDays(c.giorniDopo));
        accedi(c.operatore);
        attiva();
        EXPECT_EQ(test::scriptedUi().messageTexts(), QStringList({c.avviso}));
        // Both statements ran on the demo schema: nothing went to the log.
        EXPECT_FALSE(QFile::exists(core::gLog.FileLog)) << test::readFile(core::gLog.FileLog).toStdString();
    }
}

TEST_F(DemoNotifiche, APracticeClosedBySomebodyElseIsNotAnnounced)
{
    // The competent office closes the practice falling due (movement 5, by OPER7).
    test::execSql(protocollo,
                  "INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                  "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe) "
                  "VALUES ('001', 'E', '20250020879', '20250610120000', 5, 'UPROT', 'OPER7')");
    for (const char* operatore : {"OPER9", "OPER6"}) {
        SCOPED_TRACE(operatore);
        delete shell::MDIMenu::corrente();
        test::resetScriptedUi();
        accedi(operatore);
        attiva();
        for (const QString& testo : test::scriptedUi().messageTexts())
            EXPECT_FALSE(testo.contains(shell::MsgPraticheInScadenza)) << testo.toStdString();
    }
}

} // namespace
