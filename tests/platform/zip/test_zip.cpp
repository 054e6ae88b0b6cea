/*
 * Packs files into zip archives and extracts them in a temporary folder, then checks both the
 * result returned and what is on disk. Much of it concerns extractions that must fail: the archive
 * is damaged, names a path outside the folder, meets a link or grows past a limit, and the folder
 * must then be as it was before. The helpers in ziphostile build an archive byte by byte, with a
 * declared size that can be false, and list a folder so that it can be compared before and after.
 * The in-memory functions are tested apart, since they use no files.
 */
#include "platform/zip/ziparchive.h"

#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <zlib.h>

using namespace velmo;
using velmo::test::readFile;
using velmo::test::WorkDir;
using velmo::test::writeFile;

TEST(ZipArchive, CompressesUnderTheBareNameAndExtractsIntoTheArchiveFolder)
{
    WorkDir dir;
    // A zero byte and 0xff in the content show that it is handled as bytes and not as text; the
    // length 7 keeps the zero from ending the literal.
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
    // The path comes back with "/" although it was given with "\".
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
    // The folder "out" does not exist yet: extraction creates its target, whereas compression
    // fails when the archive's folder is missing.
    ASSERT_TRUE(zip::extractArchive(dir.file("e.zip"), dir.file("out")).ok());
    EXPECT_TRUE(QFile::exists(dir.file("out/empty.txt")));
    EXPECT_EQ(QFileInfo(dir.file("out/empty.txt")).size(), 0);
}

// A source that cannot be read must neither touch an archive already at the target path nor leave
// a new, partial one there.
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
    // The first entry is harmless and comes before the bad one, yet it must not be there either:
    // the archive is refused as a whole.
    EXPECT_FALSE(QFile::exists(dir.file("x/y/fine.txt")));
}

TEST(InMemory, RoundTripDamageAndCapacity)
{
    const QByteArray plain = "SELECT * FROM Tab_Protocollo WHERE Tab_Ente = '001' AND Tab_Ente = '001' \xe8";
    const QByteArray packed = zip::zipInMemory(plain);
    ASSERT_FALSE(packed.isEmpty());

    // The second argument is the most bytes the result may have. The exact size is enough, and one
    // byte less gives no value instead of a shortened text.
    auto back = zip::unzipInMemory(packed, plain.size() + 10);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, plain);

    // The "?" turns a missing result into a failed comparison instead of an exception.
    EXPECT_EQ(zip::unzipInMemory(packed, plain.size()).value_or("?"), plain);
    EXPECT_FALSE(zip::unzipInMemory(packed, plain.size() - 1).has_value());

    QByteArray damaged = packed;
    // One byte changed in the middle, and below three bytes cut from the end, must both be
    // noticed.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x55);
    EXPECT_FALSE(zip::unzipInMemory(damaged, plain.size() + 10).has_value());
    EXPECT_FALSE(zip::unzipInMemory(packed.left(packed.size() - 3), plain.size() + 10).has_value());
    EXPECT_FALSE(zip::unzipInMemory(QByteArray("garbage"), 100).has_value());
    EXPECT_FALSE(zip::unzipInMemory(QByteArray(), 100).has_value());

    // Empty content gives an empty result, which is not the same as no result.
    EXPECT_EQ(zip::unzipInMemory(zip::zipInMemory(QByteArray()), 0).value_or("?"), QByteArray());
}

namespace ziphostile {

// Zip numbers are stored low byte first: 0x04034b50 is written as 50 4b 03 04, which reads "PK"
// and then 3 and 4.
void put16(QByteArray& b, uint16_t v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void put32(QByteArray& b, uint32_t v)
{
    put16(b, uint16_t(v & 0xffff));
    put16(b, uint16_t(v >> 16));
}

// An archive of one deflated entry whose headers declare `declared` bytes, whatever the
// data really inflates to.
QByteArray oneEntry(const QByteArray& name, const QByteArray& plain, uint32_t declared)
{
    // compressBound plus a margin leaves room for the whole output, so that a single deflate call
    // with Z_FINISH can complete it.
    QByteArray deflated(static_cast<qsizetype>(compressBound(static_cast<uLong>(plain.size()))) + 64, '\0');
    z_stream z {};
    // Window bits of -15 ask for raw deflate data without the zlib header and check sum, the form
    // a zip entry holds.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(deflated.data());
    z.avail_out = static_cast<uInt>(deflated.size());
    deflate(&z, Z_FINISH);
    deflated.resize(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);
    // The check sum is taken over the real content, so the declared size is the only thing that
    // can be false.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(plain.constData()),
                                                     static_cast<uInt>(plain.size())));
    QByteArray zip;
    // The local header: 30 bytes in a fixed order before the name. Method 8 is deflate, and the
    // two sizes are the packed one and then the declared one.
    put32(zip, 0x04034b50);
    put16(zip, 20);
    put16(zip, 0);
    put16(zip, 8);
    put32(zip, 0);
    put32(zip, crc);
    put32(zip, static_cast<uint32_t>(deflated.size()));
    put32(zip, declared);
    put16(zip, static_cast<uint16_t>(name.size()));
    put16(zip, 0);
    zip += name + deflated;
    // Taken before the central directory is written, since the closing record needs its offset
    // and, by subtraction, its size.
    const uint32_t central = static_cast<uint32_t>(zip.size());
    // The central directory repeats the sizes, so the declared one must be the same in both
    // places. The last number before the name is the offset of the local header, 0 because the
    // only entry opens the archive.
    put32(zip, 0x02014b50);
    put16(zip, 20);
    put16(zip, 20);
    put16(zip, 0);
    put16(zip, 8);
    put32(zip, 0);
    put32(zip, crc);
    put32(zip, static_cast<uint32_t>(deflated.size()));
    put32(zip, declared);
    put16(zip, static_cast<uint16_t>(name.size()));
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 0);
    put32(zip, 0);
    put32(zip, 0);
    zip += name;
    const uint32_t centralSize = static_cast<uint32_t>(zip.size()) - central;
    // The closing record, where the entry count of 1 appears twice: for this disk and for the
    // whole archive.
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, centralSize);
    put32(zip, central);
    put16(zip, 0);
    return zip;
}

// Every file and link below the folder, by relative path.
QStringList everything(const QString& folder)
{
    QStringList out;
    // Links are listed but not followed, and the System filter adds those whose target is missing,
    // so a stray one cannot go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and the lists are compared as they are.
    out.sort();
    return out;
}

} // namespace ziphostile

TEST(ZipArchive, ExtractionNeverWritesThroughALink)
{
    WorkDir dir;
    ASSERT_TRUE(writeFile(dir.file("src/a.txt"), "inside"));
    ASSERT_TRUE(writeFile(dir.file("src/sub/b.txt"), "below"));
    ASSERT_TRUE(zip::compressFiles(dir.file("src/"), dir.file("x.zip"),
                                   { QStringLiteral("a.txt"), QStringLiteral("sub/b.txt") })
                    .ok());
    ASSERT_TRUE(writeFile(dir.file("outside/a.txt"), "precious"));
    struct Case {
        const char* name;
        QString link;   // made in the extraction folder
        QString target; // what it points to
    };
    const Case cases[] = {
        { "a link in the place of the file", QStringLiteral("a.txt"), dir.file("outside/a.txt") },
        { "a link in the place of a folder", QStringLiteral("sub"), dir.file("outside") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder, so the link of one is not in the way of the other.
        const QString folder = dir.file(QStringLiteral("out-") + c.link);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::link(c.target, folder + QLatin1Char('/') + c.link));
        const QStringList before = ziphostile::everything(folder);
        EXPECT_FALSE(zip::extractArchive(dir.file("x.zip"), folder).ok());
        EXPECT_EQ(readFile(dir.file("outside/a.txt")), "precious");
        EXPECT_FALSE(QFile::exists(dir.file("outside/b.txt")));
        // In the second case a.txt comes before the entry that meets the link, and it too must be
        // absent afterwards.
        EXPECT_EQ(ziphostile::everything(folder), before) << "nothing left behind";
    }
}

TEST(ZipArchive, ExtractionStopsAtItsSizeLimits)
{
    WorkDir dir;
    const QByteArray eightMegabytes(8 << 20, '\0');
    struct Case {
        const char* name;
        QByteArray archive;
        zip::ExtractLimits limits;
    };
    // The limits are for one entry and then for the total. The second archive declares only 100
    // bytes, so its header passes and the excess shows while inflating. In the third, 8 MB fits
    // the 16 MB allowed to an entry but not the total of 4 MB.
    const Case cases[] = {
        // Refused from its header alone: nothing is inflated.
        { "an entry that declares 1 GB", ziphostile::oneEntry("big.bin", "tiny", 1u << 30), {} },
        { "an entry that declares 100 bytes and inflates to 8 MB", ziphostile::oneEntry("liar.bin", eightMegabytes, 100),
          { 1 << 20, 4 << 20 } },
        { "an entry beyond the total", ziphostile::oneEntry("big.bin", eightMegabytes, 8 << 20), { 16 << 20, 4 << 20 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.file(QStringLiteral("out"));
        ASSERT_TRUE(writeFile(dir.file("hostile.zip"), c.archive));
        const zip::ZipResult r = zip::extractArchive(dir.file("hostile.zip"), folder, c.limits);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.error.contains(QStringLiteral("too large"))) << r.error.toStdString();
        // All cases share this folder, so a file left by one would also fail those after it. A
        // folder that does not exist lists as empty.
        EXPECT_EQ(ziphostile::everything(folder), QStringList()) << "nothing left behind";
    }
    // Within the limits the same entry is extracted.
    ASSERT_TRUE(writeFile(dir.file("fine.zip"), ziphostile::oneEntry("big.bin", eightMegabytes, 8 << 20)));
    // Both limits equal the size of the content, which shows that a limit may be reached but not
    // passed.
    ASSERT_TRUE(zip::extractArchive(dir.file("fine.zip"), dir.file("out"), { 8 << 20, 8 << 20 }).ok());
    EXPECT_EQ(readFile(dir.file("out/big.bin")), eightMegabytes);
}

TEST(ZipArchive, AFailureHalfWayTakesBackWhatWasWritten)
{
    WorkDir dir;
    ASSERT_TRUE(writeFile(dir.file("src/a.txt"), "first"));
    ASSERT_TRUE(writeFile(dir.file("src/new/b.txt"), "second"));
    ASSERT_TRUE(writeFile(dir.file("src/c.txt"), "third, damaged"));
    ASSERT_TRUE(zip::compressFiles(dir.file("src/"), dir.file("x.zip"),
                                   { QStringLiteral("a.txt"), QStringLiteral("new/b.txt"), QStringLiteral("c.txt") })
                    .ok());
    // The last entry's data damaged: its check sum fails once it has been read.
    QByteArray archive = readFile(dir.file("x.zip"));
    // Searches backwards from the central directory: the last "c.txt" before it is the name in the
    // local header, and the last "PK\x03\x04" before that name starts the header.
    const qsizetype header = archive.lastIndexOf("PK\x03\x04", archive.lastIndexOf("c.txt", archive.indexOf("PK\x01\x02")));
    // Reads a 16-bit number, low byte first, at an offset in that header: 26 holds the length of
    // the name and 28 that of the extra field.
    const auto field = [&](int offset) { return uint8_t(archive.at(header + offset)) | uint8_t(archive.at(header + offset + 1)) << 8; };
    // The data follows the 30 fixed bytes, the name and the extra field: with the 5 letters of
    // "c.txt" and no extra field that is header + 35.
    const qsizetype data = header + 30 + field(26) + field(28);
    archive[data + 1] = char(archive.at(data + 1) ^ 0x55);
    ASSERT_TRUE(writeFile(dir.file("x.zip"), archive));

    const QString folder = dir.file("out");
    // The first entry meets a file that is already there and the second needs a new folder, so
    // going back means both restoring the old content and removing the folder. The list compares
    // names only, so the content is checked apart.
    ASSERT_TRUE(writeFile(folder + "/a.txt", "kept as it was"));
    const QStringList before = ziphostile::everything(folder);
    EXPECT_FALSE(zip::extractArchive(dir.file("x.zip"), folder).ok());
    EXPECT_EQ(ziphostile::everything(folder), before);
    EXPECT_EQ(readFile(folder + "/a.txt"), "kept as it was");
}
