/*
 * Checks a reversible cipher that XORs each character's code, taken in the workstation's code
 * page, with the key's characters in turn, starting the key again when it runs out. A first
 * argument of 0 deciphers, while values such as 1 or -1 encipher; the last argument selects a
 * hexadecimal form. The cases cover round trips, fixed results, malformed input and the shared key
 * settings.
 */
#include "core/cifra.h"

#include "platform/variant/variant.h"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::core::Cifra;

namespace testcifra {

struct RoundTrip {
    const char* name;
    QString key;
    QString text;
};

// Accepts capital digits only, which pins the case of the written form; an empty text passes.
bool soloEsadecimale(const QString& s)
{
    for (QChar c : s) {
        if (!QStringLiteral("0123456789ABCDEF").contains(c))
            return false;
    }
    return true;
}

} // namespace testcifra

TEST(Cifra, RoundTripsInBothForms)
{
    // Text equal to its key enciphers to NUL characters alone, so lengths must come from size()
    // and not from a terminator. The last text gives its length of 5 explicitly because it
    // contains a NUL.
    const testcifra::RoundTrip cases[] = {
        { "password under the password key", QStringLiteral("WULBOK"), QStringLiteral("PIPPO123") },
        { "key longer than the text", QStringLiteral("WULBOK"), QStringLiteral("ab") },
        { "key shorter than the text", QStringLiteral("K"), QStringLiteral("una password lunga") },
        { "characters above 127", QStringLiteral("WULBOK"), QStringLiteral("città perché € ÿ") },
        { "key above 127", QStringLiteral("chiavè€"), QStringLiteral("testo qualsiasi") },
        { "text equal to the key", QStringLiteral("WULBOK"), QStringLiteral("WULBOK") },
        { "control characters", QStringLiteral("x"), QString::fromLatin1("a\x01\x7f\x00z", 5) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool hex : { false, true }) {
            SCOPED_TRACE(hex ? "hexadecimal" : "plain");
            const QString enc = Cifra(1, c.key, c.text, hex);
            EXPECT_EQ(Cifra(0, c.key, enc, hex), c.text);
            if (hex) {
                // Two digits per character, accented letters and the euro sign included, since
                // each has a one-byte code.
                EXPECT_EQ(enc.size(), 2 * c.text.size());
                EXPECT_TRUE(testcifra::soloEsadecimale(enc)) << enc.toStdString();
            } else {
                EXPECT_EQ(enc.size(), c.text.size());
            }
        }
    }
}

TEST(Cifra, KnownEncipheredForms)
{
    // 'A' ^ 'K' = 0x0A, 'B' ^ 'K' = 0x09, 'K' ^ 'K' = 0.
    EXPECT_EQ(Cifra(1, QStringLiteral("K"), QStringLiteral("ABK"), true), QStringLiteral("0A0900"));
    // One NUL character, not an empty string.
    EXPECT_EQ(Cifra(1, QStringLiteral("K"), QStringLiteral("K")), QString(QChar(0)));
    // P^W I^U P^L P^B O^O K^K, then the key starts again: W^W.
    EXPECT_EQ(Cifra(1, QStringLiteral("WULBOK"), QStringLiteral("PIPPOKW"), true),
              QStringLiteral("071C1C12000000"));
    // Codes of the workstation's code page: e grave 0xE8, euro 0x80.
    EXPECT_EQ(Cifra(1, QStringLiteral("K"), QStringLiteral("è€"), true), QStringLiteral("A3CB"));
    // True (-1) enciphers as any value other than 0 does.
    EXPECT_EQ(Cifra(-1, QStringLiteral("K"), QStringLiteral("A"), true), QStringLiteral("0A"));
    // The key position starts again at every call.
    EXPECT_EQ(Cifra(1, QStringLiteral("AB"), QStringLiteral("x")), Cifra(1, QStringLiteral("AB"), QStringLiteral("x")));
}

TEST(Cifra, ReadsTheHexadecimalFormLeniently)
{
    // Lower-case digits are accepted on reading although capitals are written: 0x0A ^ 'K' = 'A',
    // 0x09 ^ 'K' = 'B'.
    EXPECT_EQ(Cifra(0, QStringLiteral("K"), QStringLiteral("0a09"), true), QStringLiteral("AB"));
    // An odd last digit stands alone: 0x0 ^ 'K' = 'K'.
    EXPECT_EQ(Cifra(0, QStringLiteral("K"), QStringLiteral("0A0"), true), QStringLiteral("AK"));
}

TEST(Cifra, EmptyTextAndFailures)
{
    for (int16_t dir : { 0, 1 }) {
        for (bool hex : { false, true }) {
            // With no text there is nothing to combine, so even an empty key passes; the same key
            // raises below once there is a character.
            EXPECT_EQ(Cifra(dir, QStringLiteral("WULBOK"), QString(), hex), QString());
            EXPECT_EQ(Cifra(dir, QString(), QString(), hex), QString());
        }
    }
    // Caught by hand because the error number matters too, and EXPECT_THROW checks just the type.
    try {
        Cifra(1, QString(), QStringLiteral("a"));
        ADD_FAILURE() << "an empty key must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::InvalidProcedureCall);
    }
    try {
        Cifra(0, QStringLiteral("K"), QStringLiteral("0G"), true);
        ADD_FAILURE() << "a non-hexadecimal digit must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), err::TypeMismatch);
    }
}

TEST(Cifra, KeysHaveDefaultsThatSettingsReplace)
{
    // The keys are shared by the whole process, so they are put back at the end. The checks
    // between are EXPECTs, which do not leave the test early and skip that step.
    const core::ChiaviCifratura saved = core::chiaviCifratura();
    EXPECT_EQ(core::ChiaviCifratura().Password, QStringLiteral("WULBOK"));
    EXPECT_EQ(core::ChiaviCifratura().Parametri.size(), 9);
    EXPECT_EQ(core::ChiaviCifratura().Ricevuta, QStringLiteral("dorvimalenquistabe"));

    core::ChiaviCifratura altre;
    altre.Password = QStringLiteral("ALTRAK");
    altre.Parametri.clear();
    core::impostaChiaviCifratura(altre);
    EXPECT_EQ(core::chiaviCifratura().Password, QStringLiteral("ALTRAK"));
    // An empty key would make every call fail: the default stays.
    EXPECT_EQ(core::chiaviCifratura().Parametri, core::ChiaviCifratura().Parametri);
    core::impostaChiaviCifratura(saved);
}
