#include "core/cifra.h"
#include "shell/menudescrizione.h"
#include "support/dbfixture.h"
#include "support/testsupport.h"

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
        // The items hidden when the window is created stay hidden: they are not listed.
        if (!v.visibile) {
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
        const QString cifrata = core::Cifra(1, core::chiaviCifratura().Password,
                                            QString("DEMO%1").arg(livello), true);
        EXPECT_EQ(test::querySql(db, "SELECT Op_Password FROM Tab_Operatori WHERE Op_Codice_Operatore = '"
                                         + codice + "'"),
                  cifrata);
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

} // namespace
