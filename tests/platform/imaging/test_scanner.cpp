// Scanning through SANE against its own `test` backend, a virtual scanner enabled in a
// SANE configuration folder of the test's own (SANE_CONFIG_DIR), and the pages written and
// appended as one multi-page TIFF file.

#include "platform/imaging/document.h"
#include "platform/imaging/scanner.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::imaging;

namespace scanner_test {

// Drives Scanner through SANE with a virtual device, so no hardware is needed. SetUp saves
// SANE_CONFIG_DIR, writes both configuration files and points the variable at them; a test creates
// its Scanner afterwards, and TearDown puts the old value back. The scanned pages then go through
// writeMultiPageTiff and appendPages and are compared with what Document reads back.
class ScannerDiProva : public ::testing::Test {
protected:
    void SetUp() override
    {
        precedente_ = qgetenv("SANE_CONFIG_DIR");
        test::writeFile(cartella.file(QStringLiteral("sane/dll.conf")), "test\n");
        test::writeFile(cartella.file(QStringLiteral("sane/test.conf")),
                        "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Color pattern\"\n");
        qputenv("SANE_CONFIG_DIR", cartella.file(QStringLiteral("sane")).toLocal8Bit());
    }
    void TearDown() override
    {
        // qgetenv answers a null array for an unset variable and an empty one for a variable set
        // to nothing, so isNull() restores either state.
        if (precedente_.isNull())
            qunsetenv("SANE_CONFIG_DIR");
        else
            qputenv("SANE_CONFIG_DIR", precedente_);
    }
    test::WorkDir cartella;

private:
    QByteArray precedente_;
};

} // namespace scanner_test

using namespace scanner_test;

TEST_F(ScannerDiProva, PagesFromTheFeederBecomeOneMultiPageFileAndMoreAreAppended)
{
    Scanner s;
    const QList<ScannerDevice> d = s.devices();
    ASSERT_EQ(d.size(), 1) << s.error().toStdString();
    EXPECT_EQ(d.at(0).name, QStringLiteral("test:0"));
    ASSERT_TRUE(s.open()) << s.error().toStdString();
    QList<int> eventi;
    const QList<QImage> pagine = s.scan([&](int n) { eventi << n; }, 3);
    ASSERT_EQ(pagine.size(), 3) << s.error().toStdString();
    EXPECT_EQ(eventi, (QList<int>{1, 2, 3}));
    EXPECT_EQ(pagine.at(0).format(), QImage::Format_Grayscale8);

    const QString file = cartella.file(QStringLiteral("lavoro.tif"));
    ASSERT_TRUE(writeMultiPageTiff(file, pagine));
    ASSERT_EQ(Document(file).pageCount(), 3);
    // Document counts pages from 1 and the list from 0, so page 2 is pagine.at(1). Both sides need
    // the same pixel format for QImage's comparison.
    EXPECT_EQ(Document(file).page(2).convertToFormat(QImage::Format_Grayscale8), pagine.at(1));

    // Scans again on the scanner already open, without a callback; the two pages become 4 and 5 of
    // the file.
    const QList<QImage> altre = s.scan({}, 2);
    ASSERT_EQ(altre.size(), 2);
    ASSERT_TRUE(appendPages(file, altre));
    const Document tutto(file);
    ASSERT_EQ(tutto.pageCount(), 5);
    EXPECT_EQ(tutto.page(1).convertToFormat(QImage::Format_Grayscale8), pagine.at(0));
    EXPECT_EQ(tutto.page(5).convertToFormat(QImage::Format_Grayscale8), altre.at(1));
}

TEST_F(ScannerDiProva, NoScannerOrAnUnknownOneIsAnErrorNotACrash)
{
    // Replaces the list SetUp wrote, leaving no backend enabled, before the Scanner exists.
    test::writeFile(cartella.file(QStringLiteral("sane/dll.conf")), "\n");
    Scanner s;
    EXPECT_TRUE(s.devices().isEmpty());
    EXPECT_FALSE(s.open());
    EXPECT_FALSE(s.error().isEmpty());
    EXPECT_FALSE(s.open(QStringLiteral("test:9")));
    EXPECT_TRUE(s.scan().isEmpty());
    EXPECT_FALSE(s.error().isEmpty());
}
