#include "platform/zip/ziparchive.h"

#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::readFile;
using velmo::test::WorkDir;
using velmo::test::writeFile;

TEST(ZipArchive, CompressesUnderTheBareNameAndExtractsIntoTheArchiveFolder)
{
    WorkDir dir;
    const QByteArray image = QByteArray(5000, 'x') + QByteArray("\x00\xff tail", 7);
    ASSERT_TRUE(writeFile(dir.file("img/a.tif"), image));

    // Paths as the program builds them, with "\" separators.
    const zip::ZipResult made = zip::compressFiles(dir.path() + "img\\", dir.path() + "T\\a.tif.zip",
                                                   { QStringLiteral("a.tif") });
    // The target folder does not exist: the archive cannot be written.
    EXPECT_FALSE(made.ok());
    EXPECT_FALSE(made.error.isEmpty());

    ASSERT_TRUE(QDir().mkpath(dir.file("T")));
    const zip::ZipResult written = zip::compressFiles(dir.path() + "img\\", dir.path() + "T\\a.tif.zip",
                                                      { QStringLiteral("a.tif") });
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_EQ(written.archive, dir.file("T/a.tif.zip"));
    EXPECT_TRUE(QFile::exists(dir.file("T/a.tif.zip")));

    const zip::ZipResult out = zip::extractArchive(dir.path() + "T\\a.tif.zip", dir.path() + "T");
    ASSERT_TRUE(out.ok()) << out.error.toStdString();
    EXPECT_EQ(readFile(dir.file("T/a.tif")), image);

    // Extraction replaces a file left from an earlier read.
    ASSERT_TRUE(writeFile(dir.file("T/a.tif"), "old"));
    ASSERT_TRUE(zip::extractArchive(dir.file("T/a.tif.zip"), dir.file("T/")).ok());
    EXPECT_EQ(readFile(dir.file("T/a.tif")), image);
}

TEST(ZipArchive, EmptyFileRoundTrips)
{
    WorkDir dir;
    ASSERT_TRUE(writeFile(dir.file("src/empty.txt"), QByteArray()));
    ASSERT_TRUE(zip::compressFiles(dir.file("src"), dir.file("e.zip"), { QStringLiteral("empty.txt") }).ok());
    ASSERT_TRUE(zip::extractArchive(dir.file("e.zip"), dir.file("out")).ok());
    EXPECT_TRUE(QFile::exists(dir.file("out/empty.txt")));
    EXPECT_EQ(QFileInfo(dir.file("out/empty.txt")).size(), 0);
}

TEST(ZipArchive, MissingSourceFailsAndLeavesAnEarlierArchiveAlone)
{
    WorkDir dir;
    ASSERT_TRUE(writeFile(dir.file("keep.zip"), "earlier archive"));
    const zip::ZipResult r = zip::compressFiles(dir.path(), dir.file("keep.zip"), { QStringLiteral("none.tif") });
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readFile(dir.file("keep.zip")), QByteArray("earlier archive"));

    const zip::ZipResult fresh = zip::compressFiles(dir.path(), dir.file("new.zip"), { QStringLiteral("none.tif") });
    EXPECT_FALSE(fresh.ok());
    EXPECT_FALSE(QFile::exists(dir.file("new.zip")));
}

TEST(ZipArchive, ExtractionFailures)
{
    WorkDir dir;
    SCOPED_TRACE("missing archive");
    zip::ZipResult r = zip::extractArchive(dir.file("none.zip"), dir.path());
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());

    SCOPED_TRACE("not an archive");
    ASSERT_TRUE(writeFile(dir.file("bad.zip"), "this is not a zip archive at all"));
    r = zip::extractArchive(dir.file("bad.zip"), dir.path());
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(ZipArchive, EntriesThatLeaveTheFolderAreRefused)
{
    WorkDir dir;
    ASSERT_TRUE(writeFile(dir.file("a/evil.txt"), "outside"));
    ASSERT_TRUE(writeFile(dir.file("a/b/fine.txt"), "inside"));
    // An archive whose second entry climbs out of the extraction folder.
    ASSERT_TRUE(zip::compressFiles(dir.file("a/b/"), dir.file("slip.zip"),
                                   { QStringLiteral("fine.txt"), QStringLiteral("../evil.txt") })
                    .ok());
    const zip::ZipResult r = zip::extractArchive(dir.file("slip.zip"), dir.file("x/y"));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(QFile::exists(dir.file("x/evil.txt")));
    EXPECT_FALSE(QFile::exists(dir.file("x/y/fine.txt")));
}

TEST(InMemory, RoundTripDamageAndCapacity)
{
    const QByteArray plain = "SELECT * FROM Tab_Protocollo WHERE Tab_Ente = '001' AND Tab_Ente = '001' \xe8";
    const QByteArray packed = zip::zipInMemory(plain);
    ASSERT_FALSE(packed.isEmpty());

    auto back = zip::unzipInMemory(packed, plain.size() + 10);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);

    EXPECT_EQ(zip::unzipInMemory(packed, plain.size()).value_or("?"), plain);
    EXPECT_FALSE(zip::unzipInMemory(packed, plain.size() - 1).has_value());

    QByteArray damaged = packed;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    EXPECT_FALSE(zip::unzipInMemory(damaged, plain.size() + 10).has_value());
    EXPECT_FALSE(zip::unzipInMemory(packed.left(packed.size() - 3), plain.size() + 10).has_value());
    EXPECT_FALSE(zip::unzipInMemory(QByteArray("garbage"), 100).has_value());
    EXPECT_FALSE(zip::unzipInMemory(QByteArray(), 100).has_value());

    EXPECT_EQ(zip::unzipInMemory(zip::zipInMemory(QByteArray()), 0).value_or("?"), QByteArray());
}
