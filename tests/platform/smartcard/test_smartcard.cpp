/*
 * Covers reading card-holder data from three sides: decoding a personal-data file, a fake reader
 * with scripted answers, and the real PC/SC reader. The decoder turns length-prefixed fields into
 * one text separated by slashes, from which fiscalCodeOf takes the third part. Readers come from
 * createReader, whose factory a test replaces through ScopedReaderFactory. A reader that cannot be
 * created is reported as RuntimeError 429, a failed read as a non-zero status.
 */
#include "platform/smartcard/smartcard.h"
#include "platform/variant/variant.h"

#include <gtest/gtest.h>

namespace velmo::smartcard {
namespace {

// A personal-data file: six-hex-digit total length, then each field led by its length.
QByteArray fileDati(const QList<QByteArray>& campi)
{
    // Each length is two hex digits, so a field must not exceed 255 bytes. The total counts those
    // digits too: kCampi has 60 bytes in 10 fields, 60 + 20 = 80, written 000050.
    QByteArray corpo;
    for (const QByteArray& c : campi)
        corpo += QByteArray::number(c.size(), 16).rightJustified(2, '0').toUpper() + c;
    return QByteArray::number(corpo.size(), 16).rightJustified(6, '0').toUpper() + corpo;
}

const QList<QByteArray> kCampi = {"080000", "01012020", "31122026", "ROSSI", "MARIO", "15031970",
                                  "M", "", "RSSMRA70C15H501X", "ITA"};

TEST(SmartCardFile, HolderDataPutsTheFiscalCodeThird)
{
    const auto dati = holderDataFromFile(fileDati(kCampi));
    ASSERT_TRUE(dati.has_value());
    // The result takes fields 4, 5, 9, 6 and 7 of the file in that order; the others are left out.
    EXPECT_EQ(*dati, QStringLiteral("ROSSI/MARIO/RSSMRA70C15H501X/15031970/M"));
    EXPECT_EQ(fiscalCodeOf(*dati), QStringLiteral("RSSMRA70C15H501X"));
}

TEST(SmartCardFile, BytesAfterTheDeclaredLengthAreIgnored)
{
    const auto dati = holderDataFromFile(fileDati(kCampi) + QByteArray(40, '\xFF'));
    ASSERT_TRUE(dati.has_value());
    EXPECT_EQ(fiscalCodeOf(*dati), QStringLiteral("RSSMRA70C15H501X"));
}

TEST(SmartCardFile, MalformedFilesAreRefused)
{
    struct Caso {
        const char* name;
        QByteArray file;
    };
    QByteArray troncato = fileDati(kCampi);
    // The cut removes the last field and 15 bytes of the fiscal code, whose length still announces
    // 16 while one byte remains.
    troncato.chop(20);
    const Caso casi[] = {
        {"empty", {}},
        {"length not hexadecimal", "ZZZZZZ05ROSSI"},
        {"field past the end", troncato},
        {"fewer than nine fields", fileDati(kCampi.mid(0, 8))},
        {"fiscal code empty", fileDati({"1", "2", "3", "ROSSI", "MARIO", "4", "M", "", ""})},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(holderDataFromFile(c.file).has_value());
    }
}

TEST(SmartCardFile, FiscalCodeOfShortDataIsEmpty)
{
    EXPECT_EQ(fiscalCodeOf(QStringLiteral("ROSSI/MARIO")), QString());
    EXPECT_EQ(fiscalCodeOf(QString()), QString());
    EXPECT_EQ(fiscalCodeOf(QStringLiteral("a/b//d")), QString());
}

TEST(SmartCardFake, FactoryAnswersFromTheQueueAndCounts)
{
    auto card = std::make_shared<FakeCard>();
    card->answers = {{0x8010000C, QStringLiteral("nessuna carta")}, {0, QStringLiteral("A/B/CF1")}};
    ScopedReaderFactory f(fakeReaderFactory(card));
    EXPECT_EQ(createReader()->read().status, 0x8010000C);
    // The answers belong to the shared card, not to a reader, so this new reader goes on from the
    // second one.
    auto r = createReader();
    EXPECT_EQ(r->read().data, QStringLiteral("A/B/CF1"));
    EXPECT_EQ(r->read().data, QStringLiteral("A/B/CF1")); // the last answer repeats
    EXPECT_EQ(card->created, 2);
    EXPECT_EQ(card->reads, 3);

    card->unavailable = true;
    try {
        createReader();
        FAIL() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 429);
    }
}

// The real PC/SC reader on this machine: without a service or a reader it must report,
// never crash nor hang.
TEST(SmartCardPcsc, WithoutServiceOrCardTheReaderReports)
{
    try {
        PcscReader reader;
        const ReadResult r = reader.read();
        // With a non-zero status, data carries the explanation instead of the holder's details.
        // Every branch is acceptable, so the test does not depend on the machine's hardware.
        if (r.status != 0)
            EXPECT_FALSE(r.data.isEmpty());
        else
            EXPECT_FALSE(fiscalCodeOf(r.data).isEmpty());
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_FALSE(e.description().isEmpty());
    }
}

} // namespace
} // namespace velmo::smartcard
