/*
 * Exercises packing one file into a zip archive and extracting it again through calls that answer
 * with an array: a code, a message and, on success, the resulting path or name. Success gives a
 * numeric 0, refusals and component failures give a code as text, and a missing file gives the
 * run-time error number. Failures are also checked in the log, under the routine that recorded
 * them.
 */
#include "core/compressione.h"

#include "core_fixture.h"

#include <QFile>

using namespace velmo;
using velmo::core::ComprimiFile;
using velmo::core::EsplodiZip;

namespace testcompressione {

class Compressione : public test::CoreFixture {
protected:
    // Folders as callers build them, with "\" separators.
    QString folder(const QString& name) const { return work.path() + name; }
    // Appends straight to the work path, so that path has to end with a separator. The name is
    // copied first because replace changes the string in place.
    QString stored(const QString& name) const { return work.path() + QString(name).replace('/', '\\'); }

    // Looks for ".routine.message" in the newest log line, so it must be called before another
    // operation logs. An empty log counts as not found.
    bool lastLogLineHas(const QString& routine, const QString& message) const
    {
        const QStringList l = logLines();
        return !l.isEmpty() && l.last().contains(QLatin1Char('.') + routine + QLatin1Char('.') + message);
    }
};

} // namespace testcompressione

using testcompressione::Compressione;

TEST_F(Compressione, CompressesAndExtractsOneFile)
{
    // The length of 4 is explicit because the literal contains a NUL that must stay in the data.
    const QByteArray image = QByteArray("II*\0", 4) + QByteArray(3000, '\x7f');
    ASSERT_TRUE(test::writeFile(work.file("dati/img/a.tif"), image));
    // The target folder is created first; packing into one that does not exist is a failure case
    // further down.
    ASSERT_TRUE(QDir().mkpath(work.file("T")));

    const Variant r = ComprimiFile(stored("dati/img/a.tif"), stored("T"), QStringLiteral("a.tif.zip"));
    ASSERT_TRUE(r.isArray());
    EXPECT_EQ(r.ubound(), 3);
    EXPECT_EQ(r(0).toInt32(), 0);
    // Tells success apart from the refusals, whose codes are texts such as "1".
    EXPECT_TRUE(r(0).isNumberType());
    EXPECT_EQ(r(1).toString(), QStringLiteral("Operazione OK"));
    EXPECT_EQ(r(2).toString(), work.file("T/a.tif.zip"));
    EXPECT_TRUE(r(3).isEmpty());

    // The archive holds the file under its bare name: extracted elsewhere it is a.tif.
    ASSERT_TRUE(QDir().mkpath(work.file("U")));
    // Extracting in another folder leaves the source file out of it: a.tif can appear in U only
    // from the archive.
    ASSERT_TRUE(QFile::copy(work.file("T/a.tif.zip"), work.file("U/a.tif.zip")));
    const Variant x = EsplodiZip(stored("U"), QStringLiteral("a.tif.zip"));
    ASSERT_TRUE(x.isArray());
    EXPECT_EQ(x.ubound(), 2);
    EXPECT_EQ(x(0).toInt32(), 0);
    EXPECT_EQ(x(1).toString(), QStringLiteral("Operazione OK"));
    EXPECT_EQ(x(2).toString(), QStringLiteral("a.tif")) << "the name the file was extracted under";
    EXPECT_EQ(test::readFile(work.file("U/a.tif")), image);
}

TEST_F(Compressione, EmptyFilesAreRefusedWithoutWriting)
{
    ASSERT_TRUE(test::writeFile(work.file("vuoto.tif"), QByteArray()));
    const Variant r = ComprimiFile(stored("vuoto.tif"), folder(""), QStringLiteral("v.zip"));
    // The two directions answer an empty file with different codes, "1" for packing and "-1" for
    // extracting, both as text and with the same message.
    EXPECT_EQ(r(0), Variant(QStringLiteral("1")));
    EXPECT_EQ(r(1).toString(), QStringLiteral("Il file selezionato è vuoto"));
    EXPECT_FALSE(QFile::exists(work.file("v.zip")));

    ASSERT_TRUE(test::writeFile(work.file("vuoto.zip"), QByteArray()));
    const Variant x = EsplodiZip(folder(""), QStringLiteral("vuoto.zip"));
    EXPECT_EQ(x(0), Variant(QStringLiteral("-1")));
    EXPECT_EQ(x(1).toString(), QStringLiteral("Il file selezionato è vuoto"));
}

TEST_F(Compressione, MissingFilesAnswerTheRunTimeError)
{
    const Variant r = ComprimiFile(stored("manca.tif"), folder(""), QStringLiteral("m.zip"));
    // The answer carries the number in element 0 and leaves it out of the message, while the log
    // line has it in front of the text as 53.
    EXPECT_EQ(r(0).toInt32(), err::FileNotFound);
    EXPECT_EQ(r(1).toString(), QStringLiteral("Errore in CreaZip: Impossibile trovare il file"));
    EXPECT_TRUE(lastLogLineHas(QStringLiteral("CreaZip"), QStringLiteral("Errore in CreaZip: 53:Impossibile trovare il file")));

    const Variant x = EsplodiZip(folder(""), QStringLiteral("manca.zip"));
    EXPECT_EQ(x(0).toInt32(), err::FileNotFound);
    EXPECT_EQ(x(1).toString(), QStringLiteral("Errore in EstraiZip: Impossibile trovare il file"));
    EXPECT_TRUE(lastLogLineHas(QStringLiteral("EstraiZip"), QStringLiteral("Errore in EstraiZip: 53:Impossibile trovare il file")));
}

TEST_F(Compressione, ComponentFailuresAnswerOneAndAreLogged)
{
    ASSERT_TRUE(test::writeFile(work.file("a.tif"), "data"));
    const QString file = stored("a.tif");
    // The source exists and the folder does not, so the failure comes from writing the archive and
    // not from the missing-file path.
    const Variant r = ComprimiFile(file, stored("non/esiste"), QStringLiteral("a.zip"));
    EXPECT_EQ(r(0), Variant(QStringLiteral("1")));
    const QString prefix = QStringLiteral("Errore nella compressione del file ") + file + QStringLiteral(" - ");
    EXPECT_TRUE(r(1).toString().startsWith(prefix)) << r(1).toString().toStdString();
    // Something must follow the prefix: the reason given by the component.
    EXPECT_GT(r(1).toString().size(), prefix.size());
    EXPECT_TRUE(lastLogLineHas(QStringLiteral("CreaZip"), r(1).toString()));

    ASSERT_TRUE(test::writeFile(work.file("rotto.zip"), "not an archive"));
    const Variant x = EsplodiZip(folder(""), QStringLiteral("rotto.zip"));
    EXPECT_EQ(x(0), Variant(QStringLiteral("1")));
    // The message names the folder, not the archive, and the log entry stands under EsplodiZip,
    // where a missing file is logged under EstraiZip.
    EXPECT_TRUE(x(1).toString().startsWith(QStringLiteral("Errore nell'estrazione del file ") + folder("") + QStringLiteral(" - ")));
    EXPECT_TRUE(lastLogLineHas(QStringLiteral("EsplodiZip"), x(1).toString()));
}

TEST_F(Compressione, ExtractionKeepsToTheSizeOfItsSettings)
{
    // 2 << 20 is 2097152 bytes. A ZipMaxFile of 1 must refuse that size and 256 must let it
    // through.
    ASSERT_TRUE(test::writeFile(work.file("grande.tif"), QByteArray(2 << 20, 'x')));
    ASSERT_EQ(ComprimiFile(stored("grande.tif"), folder(""), QStringLiteral("grande.zip"))(0), Variant::integer(0));
    // The source has to go, or the existence check after the refused extraction would find it
    // instead of a leftover.
    QFile::remove(work.file("grande.tif"));
    gConfig.ZipMaxFile = 1;
    const Variant x = EsplodiZip(folder(""), QStringLiteral("grande.zip"));
    EXPECT_EQ(x(0), Variant(QStringLiteral("1")));
    EXPECT_FALSE(QFile::exists(work.file("grande.tif")));
    gConfig.ZipMaxFile = 256;
    EXPECT_EQ(EsplodiZip(folder(""), QStringLiteral("grande.zip"))(0), Variant::integer(0));
    EXPECT_EQ(QFileInfo(work.file("grande.tif")).size(), 2 << 20);
}
