// A clerk's day on the program as it ships. The steps run in this order over one day:
// each reports its own failures, and the day goes on where it can.
#include "giornata.h"
#include "passi.h"

#include "platform/variant/vb.h"
#include "shell/leggifileini.h"
#include "shell/programma.h"
#include "support/testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace velmo::giornata;

namespace {

// The program folder the fixture made, its settings read for where the register is, and
// the settings copied under the name this program reads (its own file name).
class Demo : public ::testing::Environment {
public:
    void SetUp() override
    {
        Giornata& g = giornata();
        g.programma = QString::fromLocal8Bit(qgetenv("VELMO_GIORNATA_PROGRAMMA"));
        g.server = qgetenv("VELMO_GIORNATA_REGISTRO") == "postgres";
        ASSERT_FALSE(g.programma.isEmpty()) << "VELMO_GIORNATA_PROGRAMMA names no program folder (run through ctest)";
        const QByteArray ini = velmo::test::readFile(g.programma + QStringLiteral("/velmo.ini"));
        ASSERT_FALSE(ini.isEmpty()) << "no velmo.ini in " << g.programma.toStdString();
        QString cartellaDati, protocollo;
        for (const QString& riga : QString::fromUtf8(ini).split(u'\n')) {
            const QString r = riga.trimmed();
            if (r.startsWith(QStringLiteral("PATHDB=")))
                cartellaDati = r.mid(7);
            else if (r.startsWith(QStringLiteral("PROTOCOLLO=")))
                protocollo = r.mid(11);
        }
        g.registro = g.server ? protocollo : cartellaDati + protocollo;
        const QString proprio = g.programma + u'/' + velmo::shell::nomeProgramma() + QStringLiteral(".ini");
        QFile::remove(proprio);
        ASSERT_TRUE(QFile::copy(g.programma + QStringLiteral("/velmo.ini"), proprio));
        ASSERT_TRUE(lavoro_.isValid());
        g.lavoro = lavoro_.path();
        velmo::shell::programma::registraForm();
        velmo::clock::pin(QDateTime(QDate::currentDate(), QTime(8, 0)));
        // SANE's test scanner, enabled in a configuration folder of the day's own.
        velmo::test::writeFile(g.lavoro + QStringLiteral("/sane/dll.conf"), "test\n");
        velmo::test::writeFile(g.lavoro + QStringLiteral("/sane/test.conf"),
                               "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Color pattern\"\n");
        qputenv("SANE_CONFIG_DIR", (g.lavoro + QStringLiteral("/sane")).toLocal8Bit());
    }

private:
    QTemporaryDir lavoro_;
};

const auto* const demo = ::testing::AddGlobalTestEnvironment(new Demo);

} // namespace

TEST(Giornata, Passo1a_StartAndLogInByKeyboard) { passo1Login(); }
TEST(Giornata, Passo1b_RegisterInAndOutPrintTheReceipt) { passo1(); }
TEST(Giornata, Passo2_AssignTakeInChargeTransmitTakeBackClose) { passo2(); }
TEST(Giornata, Passo3_ScanViewAttach) { passo3(); }
TEST(Giornata, Passo4_EmailDeskAndNotice) { passo4(); }
TEST(Giornata, Passo5_DeadlineAndDiary) { passo5(); }
TEST(Giornata, Passo6_EmergencySessionAndTranscription) { passo6(); }
TEST(Giornata, Passo7_PastNumberDefinitivePrintAndCdExport) { passo7(); }
TEST(Giornata, Passo8_NewOfficeAndOperatorWithRights) { passo8(); }
TEST(Giornata, Passo9_FormerBodysArchiveDocument) { passo9(); }
