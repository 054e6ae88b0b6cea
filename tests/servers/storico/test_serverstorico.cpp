// The former bodies' archive server stand-in: its settings, the read of code 4 and the
// image read of code 30002 on an archive file, and what it refuses.

#include "servers/storico/serverstorico.h"

#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "support/dbfixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::test;

namespace serverstorico_test {

class ServerStorico : public ::testing::Test {
protected:
    void SetUp() override
    {
        system::setProgramFolder(work.path() + QStringLiteral("programma"));
        QDir().mkpath(work.path() + QStringLiteral("programma/dati"));
        archivio = work.path() + QStringLiteral("programma/dati/archivio.db");
        createDatabase(archivio, {QStringLiteral("protocollo.sql")}, QStringLiteral(R"sql(
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto, Tab_SoggPrivacy)
VALUES ('001', 'E', '20030000001', 'Primo', 'N'), ('001', 'U', '20030000002', 'Secondo', 'S');
INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, Immagine, Compresso)
VALUES ('001', 'D', 'E', '20030000001', X'49492A00', 1), ('001', 'D', 'U', '20030000002', X'4D4D', 0);
)sql"));
        writeFile(work.path() + QStringLiteral("programma/SvrVEL30Sto.ini"),
                  "' archives\r\n    PROTONM=dati\\archivio.db\r\n    ALTRO=x\r\n");
        servers::registraServerStorico();
    }
    void TearDown() override
    {
        automation::unregisterFactory(servers::ProgIdServerStorico);
        system::setProgramFolder(QString());
    }

    Variant elabora(int codice, const QString& a, const QString& b)
    {
        Variant p = Variant::array1(0, 3);
        p(0) = a;
        p(1) = b;
        p(2) = Variant::integer(1);
        return automation::createObject(servers::ProgIdServerStorico)->Elabora(Variant::integer(static_cast<int16_t>(codice)), p);
    }

    WorkDir work;
    QString archivio;
};

} // namespace serverstorico_test

using namespace serverstorico_test;

TEST_F(ServerStorico, TheSettingsMapEachProtoSetToAnArchiveBesideTheProgram)
{
    const auto set = servers::storico::leggiSet(work.path() + QStringLiteral("programma/SvrVEL30Sto.ini"),
                                                work.path() + QStringLiteral("programma"));
    ASSERT_EQ(set.size(), 1u) << "only sets named PROTO...";
    EXPECT_EQ(QFileInfo(set.at(QStringLiteral("PROTONM"))), QFileInfo(archivio));
}

TEST_F(ServerStorico, Code4AnswersTheRowsInElementOneAndNoArrayWhenNothingMatches)
{
    const Variant r = elabora(4, QStringLiteral("SELECT Tab_Oggetto, Tab_SoggPrivacy FROM Tab_Protocollo ORDER BY 1"),
                              QStringLiteral("protonm"));
    ASSERT_EQ(r.at(0).number(), 0);
    const Variant& righe = r.at(1);
    ASSERT_EQ(righe.dimensions(), 2);
    EXPECT_EQ(righe.at(0, 0).text(), QStringLiteral("Primo"));
    EXPECT_EQ(righe.at(1, 1).text(), QStringLiteral("S"));

    const Variant nessuna = elabora(4, QStringLiteral("SELECT Tab_Oggetto FROM Tab_Protocollo WHERE Tab_NumeroProtocollo='x'"),
                                    QStringLiteral("PROTONM"));
    EXPECT_EQ(nessuna.at(0).number(), 0);
    EXPECT_FALSE(nessuna.at(1).isArray());
}

TEST_F(ServerStorico, Code30002AnswersTheImageAndItsZipFlag)
{
    Variant r = elabora(30002, QStringLiteral("PROTONM"),
                        QStringLiteral("select immagine,compresso,Criptato from Tab_immagini where ID_ente='001' AND "
                                       "Tipo_protocollo='D' AND Prot_Numero='20030000001'"));
    ASSERT_EQ(r.at(0).number(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(r.at(2).toBytes(), QByteArray::fromHex("49492A00"));
    EXPECT_EQ(r.at(3).text(), QStringLiteral("1"));
    r = elabora(30002, QStringLiteral("PROTONM"),
                QStringLiteral("select immagine,compresso from Tab_immagini where Prot_Numero='20030000002'"));
    EXPECT_EQ(r.at(2).toBytes(), QByteArray::fromHex("4D4D"));
    EXPECT_EQ(r.at(3).text(), QStringLiteral("0"));
    r = elabora(30002, QStringLiteral("PROTONM"),
                QStringLiteral("select immagine from Tab_immagini where Prot_Numero='2003000''001'"));
    EXPECT_EQ(r.at(0).number(), 1) << "no such image";
}

TEST_F(ServerStorico, ItAnswersReadsOnlyOnTheSetsItKnows)
{
    struct Caso {
        const char* nome;
        int codice;
        QString a, b;
        int stato;
    } casi[] = {
        {"a set the settings do not map", 4, "SELECT * FROM Tab_Protocollo", "PROTO", 3024},
        {"the central register's name", 4, "SELECT * FROM Tab_Protocollo", "PROTOCOLLO", 3024},
        {"a write", 4, "DELETE FROM Tab_Protocollo", "PROTONM", -1},
        {"an image read of another table", 30002, "PROTONM", "select Tab_Oggetto from Tab_Protocollo where Tab_Ente='001'", 3075},
        {"an image read joined by OR", 30002, "PROTONM",
         "select immagine from Tab_immagini where Prot_Numero='1' OR 1=1", 3075},
        {"another code", 120, "PROTONM", "", 438},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const Variant r = elabora(c.codice, c.a, c.b);
        if (c.stato < 0)
            EXPECT_GT(r.at(0).number(), 1);
        else
            EXPECT_EQ(r.at(0).number(), c.stato);
    }
    EXPECT_EQ(querySql(archivio, QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo")), QStringLiteral("2"));
}
