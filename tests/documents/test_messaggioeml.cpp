// A message file read for showing: headers, text, attached files; nothing run or fetched.

#include "documents/messaggioeml.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::test {
namespace {

using documents::leggiMessaggioEml;

// Hands over the raw bytes of a file in the email fixture folder, undecoded, so charset and
// transfer decoding are left to leggiMessaggioEml.
QByteArray eml(const char* nome)
{
    return readFile(fixture(QStringLiteral("email/") + QString::fromLatin1(nome)));
}

TEST(MessaggioEml, EachDemoMessageIsReadAsAPersonWouldSeeIt)
{
    const auto semplice = leggiMessaggioEml(eml("semplice.eml"));
    EXPECT_TRUE(semplice.leggibile);
    EXPECT_EQ(semplice.da, "Mario Verdi <mario.verdi@example.org>");
    EXPECT_EQ(semplice.a, "protocollo@valdoria.invalid");
    EXPECT_EQ(semplice.oggetto, "Richiesta certificato di servizio");
    EXPECT_EQ(semplice.data, "Tue, 10 Jun 2025 08:41:12 +0200");
    EXPECT_TRUE(semplice.testo.contains("certificato di servizio per gli anni 2019-2024"));
    EXPECT_TRUE(semplice.allegati.isEmpty());

    const auto accentato = leggiMessaggioEml(eml("accentato.eml"));
    EXPECT_EQ(accentato.oggetto, QStringLiteral("Sospensione attività – sede di Forlì"));
    EXPECT_EQ(accentato.da, QStringLiteral("Niccolò Forlì <n.forli@example.org>"));
    EXPECT_TRUE(accentato.testo.contains(QStringLiteral("il servizio è sospeso perché"))) << accentato.testo.toStdString();

    const auto html = leggiMessaggioEml(eml("html_allegati.eml"));
    EXPECT_TRUE(html.testoDaHtml);
    // QStringList compares in order, so the attachments must come out in the order the message
    // holds them.
    EXPECT_EQ(html.allegati, (QStringList{"fattura.pdf", "ddt.txt"}));
    EXPECT_TRUE(html.testo.contains(QStringLiteral("Si trasmette la fattura n. 42/2025 relativa alla fornitura di ausili.")))
        << html.testo.toStdString();
    EXPECT_TRUE(html.testo.contains(QStringLiteral("Importo: 1.250,00 € – IVA inclusa & spese")));
    // Leftovers that must not reach the text: a bare "<" catches a surviving tag, and "&euro;" an
    // entity that was not turned into the € expected above.
    for (const char* assente : {"alert", "color:red", "tracker", "<", "&euro;"})
        EXPECT_FALSE(html.testo.contains(QString::fromLatin1(assente))) << assente;

    // Bytes that are no message: shown as such, never a crash.
    for (const QByteArray& rotto : {eml("malformato.eml"), QByteArray(), QByteArray("\r\n\r\n"),
                                    QByteArray("Content-Type: multipart/mixed; boundary=x\r\n\r\n--x\r\n")}) {
        // The four inputs break in different ways: a bad file, no bytes, a blank header block, and
        // a multipart whose one part opens and then ends. Each must still give some text to show;
        // leggibile is pinned afterwards for two of them.
        const auto m = leggiMessaggioEml(rotto);
        EXPECT_TRUE(documents::testoMostrato(m).size() > 0);
    }
    EXPECT_FALSE(leggiMessaggioEml(eml("malformato.eml")).leggibile);
    EXPECT_FALSE(leggiMessaggioEml(QByteArray()).leggibile);
}

TEST(MessaggioEml, HtmlBecomesPlainText)
{
    struct Caso {
        const char* html;
        const char* testo;
    };
    // Paragraphs are parted by one line break, with none left at the end. An unclosed script
    // swallows the rest of the text. Entities are decoded once, so "&amp;lt;" gives "&lt;" and not
    // "<", while "&#0;" and the unknown "&bogus;" stay as written.
    const Caso casi[] = {
        {"<p>uno</p><p>due</p>", "uno\ndue"},
        {"a<br>b<BR/>c", "a\nb\nc"},
        {"<script>document.write('x')</script>ok", "ok"},
        {"<SCRIPT type=x>never closed", ""},
        {"<!-- <b>nascosto</b> -->visibile", "visibile"},
        {"&lt;b&gt; &amp;lt; &#233; &#x20AC; &#0; &bogus;", "<b> &lt; é € &#0; &bogus;"},
        {"<a href=\"javascript:alert(1)\">link</a>", "link"},
        {"x <  y", "x  y"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(documents::testoDaHtml(QString::fromUtf8(c.html)), QString::fromUtf8(c.testo)) << c.html;
}

} // namespace
} // namespace velmo::test
