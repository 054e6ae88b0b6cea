// The copy of an emergency registration's scanned images to the image server under its
// general number, against the image server stand-in and a local database.

#include "emergency/emergenza_fixture.h"

#include "emergency/copiaimmagine.h"
#include "platform/zip/ziparchive.h"
#include "servers/immagini/serverimmagini.h"

#include <QDir>

using namespace velmo;
using namespace velmo::test;

namespace copiaimmagine_test {

// Runs Scrivi_immagine_su_Server() between two databases: the workstation's, at locale, where
// immagineLocale() stores images, and the central one, at db, which centrale() reads. The call
// finds an image in the first and hands it to the server named in core::gSrvImmagini, here an
// in-process ServerImmagini made by a factory. The tests swap that global record, or the local
// path in gConfig, to bring on failures, then check the answer, the messages shown and the central
// rows.
class CopiaImmagine : public EmergenzaFixture {
protected:
    void SetUp() override
    {
        EmergenzaFixture::SetUp();
        scriptedUi().reset();
        locale = createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        core::gConfig.PathTabLocal = locale;
        // The record starts with a null object and only a name, so the server has to be created
        // through the factory registered under that name.
        core::gSrvImmagini = {nullptr, progIdImmagini};
    }
    void TearDown() override
    {
        // The global record is emptied while the factory member still exists, so no server made by
        // it is carried into the next test.
        core::gSrvImmagini = {};
        scriptedUi().reset();
        EmergenzaFixture::TearDown();
    }
    void immagineLocale(const QString& ente, const QString& numero, const QByteArray& dati)
    {
        // The bytes travel as a hexadecimal literal, so a zero byte cannot cut the statement
        // short: the four bytes "II*\0" become X'49492A00'.
        execSql(locale, QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero, Immagine) "
                                       "VALUES ('%1', 'E', 'E', '%2', X'%3')")
                            .arg(ente, numero, QString::fromLatin1(dati.toHex())));
    }
    QString centrale(const QString& sql) const { return querySql(db, sql); }

    QString locale;
    const QString progIdImmagini = QStringLiteral("Test.ImmaginiEmergenza");
    // Declared after progIdImmagini because members are initialised in order of declaration and
    // this one reads that name.
    automation::ScopedFactory immagini{progIdImmagini,
                                       [] { return std::make_shared<servers::immagini::ServerImmagini>(); }};
};

} // namespace copiaimmagine_test

using namespace copiaimmagine_test;

// Calls the copy first with an empty local table, then once for an archive and once for a plain
// TIFF, and reads the central rows back by general number.
TEST_F(CopiaImmagine, TheLocalImageIsFiledUnderTheGeneralNumberWithItsCompressedFlag)
{
    // The central table may hold rows already, so the checks compare against this count and not
    // against zero.
    const int prima = centrale("SELECT count(*) FROM Tab_Immagini").toInt();
    // Nothing stored locally: true, silent, nothing sent.
    EXPECT_TRUE(emergency::Scrivi_immagine_su_Server(QStringLiteral("20250000001"), QStringLiteral("20250020900"),
                                                     QStringLiteral("E")));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(centrale("SELECT count(*) FROM Tab_Immagini").toInt(), prima);

    // A zip archive and a TIFF file, each copied byte for byte with the flag that says which.
    QDir().mkpath(dir.file(QStringLiteral("z")));
    // The length is given because the text contains a zero byte, where the constructor would
    // otherwise stop. It counts that byte: 3 + 1 + 7 = 11, and 9 for the TIFF below.
    writeFile(dir.file(QStringLiteral("z/99920250000001.tif")), QByteArray("II*\0 pagine", 11));
    ASSERT_TRUE(zip::compressFiles(dir.file(QStringLiteral("z")), dir.file(QStringLiteral("a.zip")),
                                   {QStringLiteral("99920250000001.tif")})
                    .ok());
    const QByteArray archivio = readFile(dir.file(QStringLiteral("a.zip")));
    const QByteArray tiff("II*\0 tiff", 9);
    immagineLocale(QStringLiteral("999"), QStringLiteral("20250000001"), archivio);
    immagineLocale(QStringLiteral("999"), QStringLiteral("20250000002"), tiff);
    // The same number under another entity. The second case expects the TIFF bytes, so a local
    // read that ignored the entity could pick up this row and fail.
    immagineLocale(QStringLiteral("001"), QStringLiteral("20250000002"), QByteArray("altro"));

    struct Caso {
        const char* emergenza;
        const char* generale;
        const char* tipo;
        QByteArray dati;
        const char* compresso;
    };
    // Both local rows were stored with type E, yet the first case passes U and still finds its
    // image: the type goes into the central row and does not select the local one.
    for (const Caso& c : {Caso{"20250000001", "20250020900", "U", archivio, "1"},
                          Caso{"20250000002", "20250020901", "E", tiff, "0"}}) {
        SCOPED_TRACE(c.emergenza);
        EXPECT_TRUE(emergency::Scrivi_immagine_su_Server(QString::fromLatin1(c.emergenza),
                                                         QString::fromLatin1(c.generale), QString::fromLatin1(c.tipo)));
        const QString filtro = QStringLiteral(" FROM Tab_Immagini WHERE Prot_Numero = '%1'").arg(QString::fromLatin1(c.generale));
        // The columns are joined into one text. The first case gives 001, D, U, 1 and the date,
        // with nothing between the flag and the date: Migrato_su_Server must be an empty string,
        // since a null would show as a dash.
        EXPECT_EQ(centrale(QStringLiteral("SELECT ID_ente || Tipo_protocollo || Prot_EU || Compresso || "
                                          "coalesce(Migrato_su_Server, '-') || Data_Ins_Var")
                           + filtro),
                  QStringLiteral("001D") + QString::fromLatin1(c.tipo) + QString::fromLatin1(c.compresso)
                      + QStringLiteral("2025-06-10 09:30:15"));
        // querySql() answers text, so the image is read as hexadecimal and decoded before the
        // bytes are compared.
        EXPECT_EQ(QByteArray::fromHex(centrale(QStringLiteral("SELECT hex(Immagine)") + filtro).toLatin1()), c.dati);
    }
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(centrale("SELECT count(*) FROM Tab_Immagini").toInt(), prima + 2);
}

TEST_F(CopiaImmagine, EveryFailureIsToldAndAnswersFalse)
{
    // With an image stored, the copy cannot end in the silent success of an empty local table and
    // has to go on to the server.
    immagineLocale(QStringLiteral("999"), QStringLiteral("20250000001"), QByteArray("II*\0 tiff", 9));

    // The server refuses: its code in the message.
    automation::ScopedFactory rifiuta{QStringLiteral("Test.RifiutaImmagini"), [] {
        return std::make_shared<automation::FunctionObject>([](const Variant&, Variant&) {
            Variant r = Variant::array1(0, 1);
            r(0) = Variant::lng(5);
            r(1) = QStringLiteral("rifiutata");
            return r;
        });
    }};
    core::gSrvImmagini = {nullptr, QStringLiteral("Test.RifiutaImmagini")};
    EXPECT_FALSE(emergency::Scrivi_immagine_su_Server(QStringLiteral("20250000001"), QStringLiteral("20250020900"),
                                                      QStringLiteral("E")));
    EXPECT_EQ(messaggi(), QStringList{emergency::MsgRifiutoImmagine + QStringLiteral("5")});
    // A refusal must not leave a server object behind in the global record.
    EXPECT_EQ(core::gSrvImmagini.Oggetto, nullptr);

    // No server.
    scriptedUi().reset();
    core::gSrvImmagini = {nullptr, QStringLiteral("Nessuno.Server")};
    EXPECT_FALSE(emergency::Scrivi_immagine_su_Server(QStringLiteral("20250000001"), QStringLiteral("20250020900"),
                                                      QStringLiteral("E")));
    ASSERT_FALSE(scriptedUi().messages().empty());
    EXPECT_EQ(scriptedUi().messages().back().text, emergency::MsgCreazioneImmagini);
    EXPECT_EQ(scriptedUi().messages().back().icon, ui::Icon::Critical);

    // No local database: the final report with the dispatcher's code.
    scriptedUi().reset();
    // The folder "manca" is not created, so the database cannot be opened. The unknown server name
    // is still set, and the single message expected below shows that the local read fails before a
    // server is asked for.
    core::gConfig.PathTabLocal = dir.file(QStringLiteral("manca/tablocal.db"));
    EXPECT_FALSE(emergency::Scrivi_immagine_su_Server(QStringLiteral("20250000001"), QStringLiteral("20250020900"),
                                                      QStringLiteral("E")));
    ASSERT_EQ(messaggi().size(), 1);
    // Only the beginning is compared, because the code and what follows it depend on the database
    // error.
    EXPECT_TRUE(messaggi().at(0).startsWith(emergency::MsgCopiaImmagine + QStringLiteral("\rCODICE DI ERRORE: ")))
        << messaggi().at(0).toStdString();
}
