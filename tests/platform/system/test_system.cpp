/*
 * Checks the platform layer against the machine the tests run on: real shared libraries, real
 * files in a working folder, the real network adapters. Tables of cases carry the path and library
 * checks, with a trace naming the row that fails. Two tests change state shared by the whole
 * process, the program folder and the adapter source. Each puts it back as its last step, because
 * tests that run later in the same process read the same state.
 */
#include "platform/system/codepage.h"
#include "platform/system/libreria.h"
#include "platform/system/network.h"
#include "platform/system/system.h"

#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace velmo;

namespace testsystem {

// One row of the path table: a label for the failure trace, the stored path and the local path
// expected from it, both read as UTF-8.
struct PathCase {
    const char* name;
    const char* in;
    const char* out;
};

// Resolving a function can fail at two points, the library or the symbol in it. In both cases
// pronta() is false, the pointer is null and the error text names the part that was not found.
TEST(Libreria, AMissingLibraryOrFunctionLeavesTheTableUnusableWithItsReason)
{
    using system::Libreria;
    struct Caso {
        const char* nome;
        const char* libreria;
        const char* funzione;
        bool pronta;
        const char* motivo; // a part of the reason, when not ready
    };
    const Caso casi[] = {
        {"library and function", "libc.so.6", "strlen", true, ""},
        {"no such library", "libvelmo-manca.so.0", "strlen", false, "libvelmo-manca.so.0"},
        {"no such function", "libc.so.6", "velmo_funzione_mancante", false, "velmo_funzione_mancante"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Libreria l(c.libreria);
        // Starts null, so a failed risolvi that left the pointer alone and one that cleared it
        // both pass the null check below.
        std::size_t (*f)(const char*) = nullptr;
        l.risolvi(f, c.funzione);
        EXPECT_EQ(l.pronta(), c.pronta);
        if (c.pronta) {
            // ASSERT ends the test here when the pointer is null, since the next line calls
            // through it.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f("abc"), 3u);
        } else {
            EXPECT_EQ(f, nullptr);
            EXPECT_TRUE(l.errore().contains(QLatin1String(c.motivo))) << l.errore().toStdString();
        }
    }
}

// A module that exists comes back with its folder, while one that cannot be found comes back as a
// file name alone, velmo_manca becoming velmo_manca.so.
TEST(Libreria, TheProgramsModulesAreFoundAndAMissingOneKeepsItsBareName)
{
    // the adapters' module is built beside the program, which tests find from their own folder
    const QString rete = system::percorsoModulo(QStringLiteral("velmo_rete"));
    EXPECT_TRUE(rete.endsWith(QLatin1String("/velmo_rete.so"))) << rete.toStdString();
    EXPECT_TRUE(QFileInfo(rete).isFile());
    EXPECT_EQ(system::percorsoModulo(QStringLiteral("velmo_manca")), QStringLiteral("velmo_manca.so"));
}

} // namespace testsystem

// Three rules show in the rows: a drive letter with its colon is dropped, backslashes become
// slashes, and a run of separators of either kind shrinks to one. A share therefore loses one of
// its two leading separators, and a path that is already local comes out unchanged.
TEST(Percorso, TurnsStoredWindowsPathsIntoLocalOnes)
{
    const testsystem::PathCase cases[] = {
        { "drive and trailing separator", "C:\\x\\temp\\", "/x/temp/" },
        { "relative folder value", "\\temp\\", "/temp/" },
        { "lower-case drive, file", "d:\\dati\\protocollo.mdb", "/dati/protocollo.mdb" },
        { "program folder joined with a value", "/opt/velmo\\temp\\", "/opt/velmo/temp/" },
        { "doubled separators", "/opt/velmo/\\tempOle\\\\a.zip", "/opt/velmo/tempOle/a.zip" },
        { "network share", "\\\\server\\share\\x", "/server/share/x" },
        { "bare name", "Menu.txt", "Menu.txt" },
        { "local path unchanged", "/tmp/a/b.txt", "/tmp/a/b.txt" },
        { "empty", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(percorso(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(Workstation, NameProcessAndProgramFolder)
{
    // The name is expected in capitals and without a dot, so a host name with a domain part has to
    // be cut before the dot.
    const QString name = system::computerName();
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.toUpper());
    EXPECT_FALSE(name.contains(QLatin1Char('.')));

    EXPECT_EQ(system::processId(), QCoreApplication::applicationPid());

    EXPECT_EQ(system::programFolder(), QCoreApplication::applicationDirPath());
    // The value ends in a backslash, which has to be removed, so callers can append their own
    // separator.
    system::setProgramFolder(QStringLiteral("/srv/velmo\\"));
    EXPECT_EQ(system::programFolder(), QStringLiteral("/srv/velmo"));
    // An empty value ends the override and brings back the application's own folder, which later
    // tests rely on.
    system::setProgramFolder({});
    EXPECT_EQ(system::programFolder(), QCoreApplication::applicationDirPath());
}

TEST(FileHelpers, AcceptBackslashPathsAndReportMissingFiles)
{
    test::WorkDir dir;
    const QString folder = dir.path() + QStringLiteral("a\\b\\");
    // One call has to create both levels, a and then b inside it, from a path written with
    // backslashes.
    ASSERT_TRUE(system::makePath(folder));
    EXPECT_TRUE(system::folderExists(folder));
    EXPECT_FALSE(system::fileExists(folder));

    const QString file = folder + QStringLiteral("x.txt");
    EXPECT_FALSE(system::fileExists(file));
    // A missing file gives -1, because 0 would look like a file that is there but empty.
    EXPECT_EQ(system::fileSize(file), -1);
    EXPECT_FALSE(system::lastModified(file).isValid());
    EXPECT_FALSE(system::removeFile(file));

    // The file is written through the converted path and then read through the backslash one, so
    // the checks below hold only if the helpers convert paths the same way.
    ASSERT_TRUE(test::writeFile(percorso(file), "12345"));
    EXPECT_TRUE(system::fileExists(file));
    EXPECT_EQ(system::fileSize(file), 5);
    EXPECT_EQ(system::lastModified(file), QFileInfo(percorso(file)).lastModified());
    EXPECT_TRUE(system::removeFile(file));
    EXPECT_FALSE(system::fileExists(file));
}

TEST(CodePage, MapsEveryByteBothWays)
{
    // Going out and back for all 256 values also proves that no two bytes share a character and
    // that no byte falls back to '?', except '?' itself.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const QChar c = system::codePageChar(static_cast<unsigned char>(code));
        EXPECT_EQ(system::codePageByte(c), code);
    }
    EXPECT_EQ(system::codePageByte(QChar(0x20AC)), 0x80); // euro sign
    EXPECT_EQ(system::codePageByte(QChar(0xE8)), 0xE8);   // e grave
    EXPECT_EQ(system::codePageByte(QChar(0x0101)), '?');  // not in the code page
    const QString text = QStringLiteral("Perch\u00e9 \u20ac 10");
    EXPECT_EQ(system::fromCodePage(system::toCodePage(text)), text);
    // The round trip alone would pass with a wrong but consistent table, so the bytes are pinned
    // too. In the literal, the blank after each hex escape ends it; a hex digit there would be
    // taken into the escape.
    EXPECT_EQ(system::toCodePage(text), QByteArray("Perch\xe9 \x80 10"));
}

TEST(Adapters, FakeSourceReplacesTheSystemOne)
{
    // The test keeps its own shared pointer, so it can switch the fake to failing after handing it
    // over.
    auto fake = std::make_shared<system::FakeAdapterSource>();
    // The byte array is given its length, 6, because its first byte is zero and a plain C string
    // would end there.
    fake->list.push_back({ QStringLiteral("eth0"), QStringLiteral("Scheda di rete"),
                           QByteArray("\x00\x0c\x29\x3a\x5b\x7c", 6), { QStringLiteral("10.0.0.5") },
                           system::adaptertype::Ethernet });
    auto previous = system::setAdapterSource(fake);
    auto listed = system::adapterSource().adapters();
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().description, QStringLiteral("Scheda di rete"));

    // A failed query gives no value at all, which callers can tell from a machine with an empty
    // adapter list.
    fake->failing = true;
    EXPECT_FALSE(system::adapterSource().adapters().has_value());

    system::setAdapterSource(previous);
    // Comparing addresses shows that the very same object is back in place, not an equal one.
    EXPECT_EQ(&system::adapterSource(), previous.get());
}

// The adapters depend on the machine, so no number is expected and an empty list passes. The query
// itself must succeed, and the loopback must be absent both by name and by address.
TEST(Adapters, SystemSourceListsNoLoopback)
{
    const auto listed = system::SystemAdapterSource().adapters();
    ASSERT_TRUE(listed.has_value());
    for (const auto& a : *listed) {
        SCOPED_TRACE(a.name.toStdString());
        EXPECT_NE(a.name, QStringLiteral("lo"));
        EXPECT_FALSE(a.ipAddresses.contains(QStringLiteral("127.0.0.1")));
    }
}
