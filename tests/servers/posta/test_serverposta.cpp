// The e-mail server sends over SMTP to a real server started by the test, which hands
// back what it received as a standard parser reads it.

#include "platform/automation/registry.h"
#include "platform/variant/vb.h"
#include "servers/posta/messaggio.h"
#include "servers/posta/serverposta.h"
#include "support/smtp_prova.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::test {
namespace {

using servers::posta::ServerPosta;

// Sends requests with codes 9902 and 9901 through the mail server to a live local SMTP server and
// checks both ends, then tests the address check on its own. A test starts the SMTP server in the
// fixture's work directory, builds a positional request list with one of the two builders and
// passes it to the mail server. The reply holds a status at index 0, zero when the message went
// out, and a text at index 1. The received messages are then read back as parsed fields plus the
// raw text.
class ServerPostaTest : public ::testing::Test {
protected:
    // The pin is set before each test body and released after it, even when an ASSERT ends the
    // body early, because GoogleTest still runs TearDown.
    void SetUp() override { clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15))); }
    void TearDown() override { clock::unpin(); }

    // A new server object handles each call, so two requests in one test share nothing held in
    // that object. The code is narrowed to 16 bits and must fit that range, as 9902 does.
    Variant chiama(int codice, Variant richiesta)
    {
        ServerPosta s;
        return s.Elabora(Variant::integer(static_cast<int16_t>(codice)), richiesta);
    }
    // 9902: operator, POP, SMTP, sender, recipient, subject, body, "", port.
    static Variant libera(const QString& smtp, const QString& porta, const QString& a, const QString& oggetto,
                          const QString& corpo, const QString& da = QStringLiteral("protocollo@ente.it"))
    {
        // The server reads these by position, so the order matters: the sender is the last
        // parameter here, to allow its default, but the fourth element of the list.
        return Variant::list({QStringLiteral("OPER9"), QStringLiteral("pop.ente.it"), smtp, da, a, oggetto, corpo,
                              QString(), porta});
    }
    // 9901: area, operator, number, POP, SMTP, sender, recipients, subject, body, port, user, password.
    static Variant notifica(const QString& smtp, const QString& porta, const QString& a, const QString& utente,
                            const QString& password)
    {
        return Variant::list({QStringLiteral("001"), QStringLiteral("OPER9"), QStringLiteral("20250000012"),
                              QStringLiteral("pop.ente.it"), smtp, QStringLiteral("oper9@ente.it"), a,
                              QStringLiteral("Notifica Ricezione documento prot. N. 2025-0000012"),
                              QStringLiteral("PROTOCOLLO N. 2025-0000012\r\nOGGETTO: città di Forlì"), porta, utente,
                              password});
    }

    // As a fixture member it is built before the test body and destroyed after it, so the
    // directory outlives the SMTP server that each body creates as a local.
    WorkDir dir;
};

TEST_F(ServerPostaTest, FreeMessageArrivesWithAccentsAndLineBreaksIntact)
{
    ServerSmtpProva smtp(dir.file(QStringLiteral("smtp")));
    // The accents exist in Latin-1 but the long dash does not, so a subject encoded in Latin-1
    // would not come back equal.
    const QString oggetto = QStringLiteral("Sollecito pratica: perché è già scaduta – città di Forlì");
    const QString corpo = QStringLiteral("Gentile ufficio,\r\nla pratica è ferma.\r\n\r\nCordialità");
    const Variant r = chiama(9902, libera(QStringLiteral("127.0.0.1"), QString::number(smtp.porta()),
                                          QStringLiteral("dirigente@ente.it"), oggetto, corpo));
    ASSERT_EQ(r.at(0).toInt32(), 0) << r.at(1).text().toStdString();
    const auto m = smtp.ricevuti();
    // ASSERT rather than EXPECT, since the lines below index the first message and must not run on
    // an empty list.
    ASSERT_EQ(m.size(), 1);
    // SMTP carries the envelope addresses apart from the From and To headers, so both pairs are
    // checked.
    EXPECT_EQ(m[0]["mail_from"].toString(), "protocollo@ente.it");
    EXPECT_EQ(m[0]["rcpt_tos"].toArray().size(), 1);
    EXPECT_EQ(m[0]["rcpt_tos"].toArray()[0].toString(), "dirigente@ente.it");
    EXPECT_EQ(m[0]["from"].toString(), "protocollo@ente.it");
    EXPECT_EQ(m[0]["to"].toString(), "dirigente@ente.it");
    EXPECT_EQ(m[0]["subject"].toString(), oggetto);
    // Both sides are reduced to bare line feeds, so the text and the number of lines count but not
    // the style of line ending. The copy is needed because replace changes the string in place.
    EXPECT_EQ(m[0]["body"].toString().replace("\r\n", "\n"), QString(corpo).replace("\r\n", "\n"));
    // The parsed subject could match even if raw UTF-8 had been sent; this requires the Base64
    // encoded-word form in the header itself.
    EXPECT_TRUE(m[0]["raw"].toString().contains("Subject: =?UTF-8?B?"));
    EXPECT_TRUE(m[0]["utente"].isNull()); // 9902 never authenticates
}

TEST_F(ServerPostaTest, LongSubjectIsFoldedAndLineBreaksInHeadersCannotAddHeaders)
{
    ServerSmtpProva smtp(dir.file(QStringLiteral("smtp")));
    // Six characters thirty times, less the last blank, make 179 characters, or 329 bytes in
    // UTF-8. One encoded word may hold at most 75 characters, so the subject has to be split and
    // joined again without loss.
    const QString lungo = QString(QStringLiteral("àèìòù ")).repeated(30).trimmed();
    Variant r = chiama(9902, libera(QStringLiteral("127.0.0.1"), QString::number(smtp.porta()),
                                    QStringLiteral("a@ente.it"), lungo, QStringLiteral("x")));
    ASSERT_EQ(r.at(0).toInt32(), 0) << r.at(1).text().toStdString();
    r = chiama(9902, libera(QStringLiteral("127.0.0.1"), QString::number(smtp.porta()), QStringLiteral("a@ente.it"),
                            QStringLiteral("Oggetto\r\nBcc: spia@altrove.it"), QStringLiteral("x")));
    ASSERT_EQ(r.at(0).toInt32(), 0) << r.at(1).text().toStdString();
    const auto m = smtp.ricevuti();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0]["subject"].toString(), lungo);
    // The carriage return and line feed together become one blank, which keeps the rest of the
    // text inside the subject.
    EXPECT_EQ(m[1]["subject"].toString(), "Oggetto Bcc: spia@altrove.it");
    EXPECT_FALSE(m[1]["raw"].toString().contains("\r\nBcc:"));
    // The address written in the subject must not reach the envelope either.
    EXPECT_EQ(m[1]["rcpt_tos"].toArray().size(), 1);
}

TEST_F(ServerPostaTest, NoticeAuthenticatesAndReachesEveryRecipient)
{
    ServerSmtpProva smtp(dir.file(QStringLiteral("smtp")), QStringLiteral("oper9"), QStringLiteral("Segreta!1"));
    const Variant r = chiama(9901, notifica(QStringLiteral("127.0.0.1"), QString::number(smtp.porta()),
                                            QStringLiteral("uff@ente.it;rossi@ente.it"), QStringLiteral("oper9"),
                                            QStringLiteral("Segreta!1")));
    ASSERT_EQ(r.at(0).toInt32(), 0) << r.at(1).text().toStdString();
    const auto m = smtp.ricevuti();
    // Two recipients separated by a semicolon give one message with two envelope recipients, in
    // the order written, not two messages.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0]["utente"].toString(), "oper9");
    const QJsonArray a = m[0]["rcpt_tos"].toArray();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].toString(), "uff@ente.it");
    EXPECT_EQ(a[1].toString(), "rossi@ente.it");
    EXPECT_EQ(m[0]["from"].toString(), "oper9@ente.it");
    EXPECT_TRUE(m[0]["body"].toString().contains(QStringLiteral("città di Forlì")));
    EXPECT_FALSE(m[0]["raw"].toString().contains("Segreta"));
}

TEST_F(ServerPostaTest, RefusedConnectionAndRefusedLoginGiveTheirStatus)
{
    ServerSmtpProva smtp(dir.file(QStringLiteral("smtp")), QStringLiteral("oper9"), QStringLiteral("Segreta!1"));
    Variant r = chiama(9901, notifica(QStringLiteral("127.0.0.1"), QString::number(smtp.porta()),
                                      QStringLiteral("uff@ente.it"), QStringLiteral("oper9"),
                                      QStringLiteral("sbagliata")));
    EXPECT_EQ(r.at(0).toInt32(), 67); // libcurl: login denied
    EXPECT_TRUE(r.at(1).text().contains(QStringLiteral("autenticazione rifiutata"))) << r.at(1).text().toStdString();
    // The reply is shown to the operator, so it must not repeat the password that was tried.
    EXPECT_FALSE(r.at(1).text().contains(QStringLiteral("sbagliata")));

    r = chiama(9902, libera(QStringLiteral("127.0.0.1"), QString::number(ServerSmtpProva::portaChiusa()),
                            QStringLiteral("a@ente.it"), QStringLiteral("o"), QStringLiteral("c")));
    EXPECT_EQ(r.at(0).toInt32(), 7); // libcurl: could not connect
    // The operator's words only: nothing of the library's English text nor of its set-up.
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Invio non riuscito: server di posta non raggiungibile "
                                             "(controllare il server SMTP e la porta)"));
    EXPECT_TRUE(smtp.ricevuti().isEmpty());
}

TEST_F(ServerPostaTest, RequestsThatCannotBeSentAreRefusedAndNothingLeaves)
{
    // The server is running and its port is good, so a refusal in the table comes from the
    // request's own content and not from a failed connection.
    ServerSmtpProva smtp(dir.file(QStringLiteral("smtp")));
    const QString porta = QString::number(smtp.porta());
    struct Caso {
        const char* nome;
        QString smtp, porta, da, a;
        const char* inizio;
    };
    // Each row spoils one field of an otherwise good request. A list of blanks and separators
    // counts as no recipient, while one bad address among good ones refuses the whole message.
    const Caso casi[] = {
        {"no recipient", "127.0.0.1", porta, "p@ente.it", " ; ", "Nessun destinatario valido"},
        {"recipient with a blank", "127.0.0.1", porta, "p@ente.it", "a b@ente.it", "Indirizzo e-mail del destinatario"},
        {"one bad among good ones", "127.0.0.1", porta, "p@ente.it", "a@ente.it;@", "Indirizzo e-mail del destinatario"},
        {"recipient with a line break", "127.0.0.1", porta, "p@ente.it", "a@ente.it\r\nRCPT", "Indirizzo e-mail del destinatario"},
        {"no sender", "127.0.0.1", porta, "", "a@ente.it", "Indirizzo e-mail del mittente"},
        {"no SMTP server", "", porta, "p@ente.it", "a@ente.it", "Server di posta in uscita (SMTP) non configurato"},
        {"server with a path", "127.0.0.1/x?y", porta, "p@ente.it", "a@ente.it", "Server di posta in uscita (SMTP) non valido"},
        {"port not a number", "127.0.0.1", "posta", "p@ente.it", "a@ente.it", "Porta del server di posta non valida"},
    };
    for (const Caso& c : casi) {
        // The sender is passed explicitly, because the row without one needs an empty string in
        // place of the builder's default.
        const Variant r = chiama(9902, libera(c.smtp, c.porta, c.a, QStringLiteral("o"), QStringLiteral("c"), c.da));
        EXPECT_EQ(r.at(0).toInt32(), servers::posta::Rifiutato) << c.nome;
        EXPECT_TRUE(r.at(1).text().startsWith(QString::fromUtf8(c.inizio))) << c.nome << ": "
                                                                             << r.at(1).text().toStdString();
    }
    EXPECT_TRUE(smtp.ricevuti().isEmpty());

    // An unknown code is answered with a status in the reply; an exception would fail the test, as
    // nothing here catches it.
    EXPECT_EQ(chiama(9903, libera("h", "25", "a@b", "o", "c")).at(0).toInt32(), 438);
    EXPECT_EQ(chiama(9901, libera("h", "25", "a@b", "o", "c")).at(0).toInt32(), 5); // nine elements, not twelve
}

TEST_F(ServerPostaTest, PortMayComeWithTheServer)
{
    ServerSmtpProva smtp(dir.file(QStringLiteral("smtp")));
    // The port element is left empty and the number follows the host after a colon.
    const Variant r = chiama(9902, libera(QStringLiteral("127.0.0.1:") + QString::number(smtp.porta()), QString(),
                                          QStringLiteral("a@ente.it"), QStringLiteral("o"), QStringLiteral("c")));
    ASSERT_EQ(r.at(0).toInt32(), 0) << r.at(1).text().toStdString();
    EXPECT_EQ(smtp.ricevuti().size(), 1);
}

TEST(IndirizzoPosta, FormOfAnAddress)
{
    using servers::posta::indirizzoValido;
    // The first address shows that a domain needs no dot.
    for (const char* buono : {"a@bc", "mario.rossi@asl.valdoria.it", "o'neil+x@ente.it"})
        EXPECT_TRUE(indirizzoValido(QString::fromUtf8(buono))) << buono;
    // A list joined by a semicolon is not one address, so recipients have to be split before this
    // check. Accented letters are refused too.
    for (const char* cattivo : {"@", "a@", "@b", "a@@b", "a b@c", "<a@b>", "a@b.", "a@b;c@d", "città@ente.it", ""})
        EXPECT_FALSE(indirizzoValido(QString::fromUtf8(cattivo))) << cattivo;
}

} // namespace
} // namespace velmo::test
