/*
 * Checks the text that lists the machine's network adapters, together with the functions that
 * format a hardware address and cut a text at its first NUL. The listing tests swap the system's
 * adapter source for a fake one, fill it and compare the whole text, line ends included. The two
 * functions need no source and are tested with plain values.
 */
#include "core/schederete.h"

#include "platform/system/network.h"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::core::ElencoSchedeRete;
using velmo::core::FormattaMAC;
using velmo::core::TroncaNul;

namespace testschede {

class SchedeFinte : public ::testing::Test {
protected:
    // The source is shared by the whole process, so the one replaced here is kept and put back in
    // TearDown; otherwise later tests would still see the fake.
    void SetUp() override { previous_ = system::setAdapterSource(fake); }
    void TearDown() override { system::setAdapterSource(previous_); }

    void add(const QString& description, const QByteArray& address, int type)
    {
        // The name is built from the size before the insertion, so adapters become if0, if1 and so
        // on, matching the index shown in the listing.
        fake->list.push_back({ QStringLiteral("if%1").arg(fake->list.size()), description, address, {}, type });
    }

    std::shared_ptr<system::FakeAdapterSource> fake = std::make_shared<system::FakeAdapterSource>();

private:
    std::shared_ptr<system::AdapterSource> previous_;
};

// The length is given because the first byte is zero: read as a C string, the address would be
// empty.
const QByteArray mac("\x00\x0c\x29\x3a\x5b\x7c", 6);

} // namespace testschede

using testschede::SchedeFinte;

TEST_F(SchedeFinte, OneEthernetAdapter)
{
    add(QStringLiteral("Scheda Ethernet"), testschede::mac, system::adaptertype::Ethernet);
    EXPECT_EQ(ElencoSchedeRete(),
              QStringLiteral("1 Adapter(s):\r\n\r\n[0] Scheda Ethernet\r\n\t00-0C-29-3A-5B-7C\r\n"));
}

TEST_F(SchedeFinte, OtherTypesCountButGetNoLines)
{
    add(QStringLiteral("Wireless"), QByteArray("\x01\x02\x03\x04\x05\x06", 6), system::adaptertype::Wireless);
    // The explicit length of 19 keeps the NUL and the text after it in the description, so the
    // listing itself has to cut it down to "LAN".
    add(QString::fromLatin1("LAN\0resto del campo", 19), testschede::mac, system::adaptertype::Ethernet);
    add(QStringLiteral("Modem"), QByteArray(), system::adaptertype::Ppp);
    add(QStringLiteral("Virtuale"), QByteArray("\xff\xee", 2), system::adaptertype::Ethernet);
    // The bracketed number is the position in the full list, not among the printed entries, hence
    // [1] and [3]. The two-byte address is filled up with zeros.
    EXPECT_EQ(ElencoSchedeRete(), QStringLiteral("4 Adapter(s):\r\n"
                                                 "\r\n[1] LAN\r\n\t00-0C-29-3A-5B-7C\r\n"
                                                 "\r\n[3] Virtuale\r\n\tFF-EE-00-00-00-00\r\n"));
}

TEST_F(SchedeFinte, NoAdapterOrFailedListingGiveEmptyText)
{
    EXPECT_EQ(ElencoSchedeRete(), QString());
    // With an adapter present, the empty text can only come from the failing source.
    add(QStringLiteral("Scheda"), testschede::mac, system::adaptertype::Ethernet);
    fake->failing = true;
    EXPECT_EQ(ElencoSchedeRete(), QString());
}

TEST_F(SchedeFinte, OnlyOtherTypesGiveTheCountLineAlone)
{
    add(QStringLiteral("Wireless"), testschede::mac, system::adaptertype::Wireless);
    EXPECT_EQ(ElencoSchedeRete(), QStringLiteral("1 Adapter(s):\r\n"));
}

TEST(FormattaMAC, SixPairsWithMissingBytesAsZero)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // Bytes beyond the sixth are dropped, and missing ones are added as 00 on the right: 01 02 03
    // becomes 01-02-03-00-00-00.
    const Case cases[] = {
        { "six bytes", testschede::mac, "00-0C-29-3A-5B-7C" },
        { "eight bytes, first six shown", QByteArray("\xaa\xbb\xcc\xdd\xee\xff\x11\x22", 8), "AA-BB-CC-DD-EE-FF" },
        { "three bytes", QByteArray("\x01\x02\x03", 3), "01-02-03-00-00-00" },
        { "no bytes", QByteArray(), "00-00-00-00-00-00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormattaMAC(c.bytes), c.text);
    }
}

TEST(TroncaNul, CutsAtTheFirstNul)
{
    EXPECT_EQ(TroncaNul(QString::fromLatin1("abc\0def\0", 8)), QStringLiteral("abc"));
    EXPECT_EQ(TroncaNul(QStringLiteral("abc")), QStringLiteral("abc"));
    // A NUL in first place leaves nothing, even though a character follows it.
    EXPECT_EQ(TroncaNul(QString::fromLatin1("\0x", 2)), QString());
    EXPECT_EQ(TroncaNul(QString()), QString());
}
