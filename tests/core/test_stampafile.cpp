/*
 * Sends label lines to a printer port through StampaFile and StampaFiles and checks the exact
 * bytes that arrive. The fixture points gConfig.PortaCom at a plain file, which a test swaps for a
 * bad path, /dev/full or a named pipe. Failures come back as a number and a text in the answer, so
 * the tests read the answer first and then the port. NomeFile, which cuts a path down to its
 * folder, is checked apart from the printing.
 */
#include "core_fixture.h"

#include "core/stampafile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmo;
using namespace velmo::core;
using velmo::test::CoreFixture;

namespace stampafile_test {

// One row of the table: the array to print and the exact bytes expected on the port, line ends
// included.
struct CasoRighe {
    const char* name;
    Variant righe;
    QByteArray attesi;
};

// Builds an array whose lower bound is 1, to show that the printing follows the array's own bounds
// instead of starting at 0.
Variant dalUno(std::initializer_list<Variant> elementi)
{
    Variant v = Variant::array1(1, static_cast<int>(elementi.size()));
    int i = 1;
    for (const Variant& e : elementi)
        v(i++) = e;
    return v;
}

// Opening of the text answered when a write fails; the error number and its description follow it,
// as in "57 - Errore di I/O sulla periferica".
const QString messaggioLungo = QStringLiteral(
    "Problemi con stampa etichette, controllare che la stampantina termica sia ACCESA !!!\r\nERRORE: ");

} // namespace stampafile_test

class RawPrinting : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        porta = work.file(QStringLiteral("lpt1"));
        gConfig.PortaCom = porta;
    }

    QByteArray inviati() const { return test::readFile(porta); }

    QString porta;
};

TEST_F(RawPrinting, EveryLineReachesTheDeviceWithTwoLineEnds)
{
    using stampafile_test::CasoRighe;
    // Each element is followed by two CR LF pairs, so two blank elements still give eight bytes.
    // The accented letter must arrive as the single byte E0, not as the two bytes of UTF-8.
    const CasoRighe casi[] = {
        {"one element", Variant::list({"P1"}), "P1\r\n\r\n"},
        {"in order", Variant::list({"N", "A50,10,0,3,1,1,N,\"2026-0000123\"", "P1"}),
         "N\r\n\r\nA50,10,0,3,1,1,N,\"2026-0000123\"\r\n\r\nP1\r\n\r\n"},
        {"lower bound 1", stampafile_test::dalUno({"A", "B"}), "A\r\n\r\nB\r\n\r\n"},
        {"Null and empty elements", Variant::list({Variant::null(), ""}), "\r\n\r\n\r\n\r\n"},
        {"accented text in the workstation's code page", Variant::list({QStringLiteral("Città")}), "Citt\xe0\r\n\r\n"},
        {"empty array", Variant::array1(0, -1), ""},
    };
    // The rows share one port file. The last one prints an empty array straight after "Città", so
    // it passes only if the file is emptied even when there is no line to write.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.name);
        const Variant esito = StampaFile(c.righe);
        EXPECT_EQ(esito.at(0).number(), 0);
        EXPECT_EQ(esito.at(1).text(), QString());
        EXPECT_EQ(inviati(), c.attesi) << "a new print replaces what the file held";
    }
}

TEST_F(RawPrinting, DeviceThatCannotBeOpenedAnswers99)
{
    // An empty name, a blank one and a path in a folder that does not exist: ApriPortaStampante
    // answers -1 for each, and StampaFile turns that into its own error number.
    for (const QString& p : {QString(), QStringLiteral("   "), work.file(QStringLiteral("manca/lpt1"))}) {
        SCOPED_TRACE(p.toStdString());
        gConfig.PortaCom = p;
        EXPECT_EQ(ApriPortaStampante(), -1);
        const Variant esito = StampaFile(Variant::list({"P1"}));
        EXPECT_EQ(esito.at(0).number(), ErroreAperturaStampante);
        EXPECT_EQ(esito.at(1).text(), QStringLiteral("Errore nella apertura della Stampante"));
    }
    EXPECT_TRUE(ui.messages().empty()) << "the callers show the message";
}

TEST_F(RawPrinting, WriteFailureAnswersItsNumberAndClosesTheDevice)
{
    // On Linux /dev/full opens normally and refuses each write for lack of space, so this failure
    // comes after the open has succeeded.
    gConfig.PortaCom = QStringLiteral("/dev/full");
    const Variant esito = StampaFile(Variant::list({"P1"}));
    EXPECT_EQ(esito.at(0).number(), 57);
    EXPECT_EQ(esito.at(1).text(), stampafile_test::messaggioLungo + QStringLiteral("57 - Errore di I/O sulla periferica"));

    // A plain string in place of an array is answered as an error number too; nothing is thrown to
    // the caller.
    const Variant nonVettore = StampaFile(Variant(QStringLiteral("P1")));
    EXPECT_EQ(nonVettore.at(0).number(), err::SubscriptOutOfRange);

    // The failed prints left no device open: the first number is free again.
    gConfig.PortaCom = porta;
    const int numero = ApriPortaStampante();
    EXPECT_EQ(numero, 1);
    // Closing frees the number, so a direct write to it raises, unlike StampaFile, which answers.
    // Closing the same number a second time must do no harm.
    ChiudiPortaStampante(numero);
    EXPECT_THROW(ScriviSuPorta(Variant::list({"P1"}), numero), RuntimeError);
    ChiudiPortaStampante(numero);
}

TEST_F(RawPrinting, StampaFilesChoosesTheArrays)
{
    const Variant uno = Variant::list({"L1"});
    const Variant due = Variant::list({"L2"});
    // 0 prints the first array and 1 the second; 3 and -1 print nothing and still answer 0.
    const struct {
        int quale;
        QByteArray attesi;
    } casi[] = {{0, "L1\r\n\r\n"}, {1, "L2\r\n\r\n"}, {3, ""}, {-1, ""}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.quale);
        // Without this, the rows that print nothing could find the L2 left by the row before.
        QFile::remove(porta);
        const Variant esito = StampaFiles(c.quale, uno, due);
        EXPECT_EQ(esito.at(0).number(), 0);
        EXPECT_EQ(inviati(), c.attesi);
    }

    // Which 2 prints both, one after the other: on a port (here a pipe whose reader
    // stays open) the label arrives twice.
    const QString fifo = work.file(QStringLiteral("porta"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // A non-blocking open for reading returns at once although nobody writes yet, and with a
    // reader in place the print can open its end without waiting. A plain file would not do, as
    // the second print replaces the first.
    const int lettore = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(lettore, 0);
    gConfig.PortaCom = fifo;
    EXPECT_EQ(StampaFiles(2, uno, uno).at(0).number(), 0);
    char buffer[256];
    // Both prints have finished by now, so their 12 bytes are waiting and one read collects them.
    const ssize_t letti = ::read(lettore, buffer, sizeof buffer);
    ::close(lettore);
    EXPECT_EQ(QByteArray(buffer, letti > 0 ? static_cast<int>(letti) : 0), QByteArray("L1\r\n\r\nL1\r\n\r\n"));
}

// Each half fails for a different reason, and the halves are then exchanged: 57 wins when the
// device error is second, SubscriptOutOfRange when the wrong argument is.
TEST_F(RawPrinting, BothFailingAnswersTheSecondFailure)
{
    gConfig.PortaCom = QStringLiteral("/dev/full");
    const Variant nonVettore(QStringLiteral("P1"));
    const Variant esito = StampaFiles(2, nonVettore, Variant::list({"P1"}));
    EXPECT_EQ(esito.at(0).number(), 57);

    const Variant soloPrima = StampaFiles(2, Variant::list({"P1"}), nonVettore);
    EXPECT_EQ(soloPrima.at(0).number(), err::SubscriptOutOfRange);
}

// The cut falls just after the last backslash: a bare file name gives an empty text, and a path
// that already ends in a backslash stays whole.
TEST(NomeFile, FolderWithItsBackslash)
{
    EXPECT_EQ(NomeFile(QStringLiteral("C:\\dati\\arch.zip")), QStringLiteral("C:\\dati\\"));
    EXPECT_EQ(NomeFile(QStringLiteral("arch.zip")), QString());
    EXPECT_EQ(NomeFile(QStringLiteral("\\\\srv\\share\\")), QStringLiteral("\\\\srv\\share\\"));
    EXPECT_EQ(NomeFile(QString()), QString());
}
