/*
 * Builds the text of a mail and checks the addresses that go into it. componi writes the headers
 * in order, passes the subject through intestazione and the body through corpoBase64, and gets its
 * date line from dataRfc. Addresses and the message id are written as they come, so
 * indirizzoValido has to be applied before componi. The functions keep no state between calls,
 * apart from a compiled pattern.
 */
#include "servers/posta/messaggio.h"

#include <QLocale>
#include <QRegularExpression>

namespace velmo::servers::posta {

namespace messaggio_impl {

bool asciiStampabile(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Splits UTF-8 bytes into pieces of at most `massimo` bytes without cutting a character.
QList<QByteArray> pezzi(const QByteArray& utf8, int massimo)
{
    // massimo must be at least 4, the longest UTF-8 character; with less, the step back could
    // return to i and the loop would not advance. If a two-byte "à" starts at byte 44, a limit of
    // 45 cuts the first piece at 44.
    QList<QByteArray> out;
    int i = 0;
    while (i < utf8.size()) {
        int fine = std::min<int>(i + massimo, utf8.size());
        // A continuation byte (10xxxxxx) starts no character: step back to one that does.
        while (fine < utf8.size() && fine > i && (static_cast<unsigned char>(utf8[fine]) & 0xC0) == 0x80)
            --fine;
        out << utf8.mid(i, fine - i);
        i = fine;
    }
    return out;
}

// "Tue, 10 Jun 2025 09:30:15 +0200"
QByteArray dataRfc(const QDateTime& data)
{
    // The C locale gives the English day and month names that mail requires, whatever the language
    // of the workstation.
    const QLocale c = QLocale::c();
    const int scarto = data.offsetFromUtc();
    // The sign is written apart, so hours and minutes come from the absolute value: -12600 seconds
    // are 210 minutes and give "-0330".
    const int minuti = std::abs(scarto) / 60;
    const QString zona = QString::asprintf("%c%02d%02d", scarto < 0 ? '-' : '+', minuti / 60, minuti % 60);
    return (c.toString(data, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zona).toLatin1();
}

QByteArray corpoBase64(const QString& corpo)
{
    QString t = corpo;
    // CR LF is reduced first, so that it does not count as two breaks; then every lone CR or LF
    // ends up as CR LF.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray b = t.toUtf8().toBase64();
    QByteArray out;
    for (int i = 0; i < b.size(); i += 76)
        out += b.mid(i, 76) + "\r\n";
    return out;
}

} // namespace messaggio_impl

bool indirizzoValido(const QString& indirizzo)
{
    static const QRegularExpression forma(QStringLiteral("^[!#-'*+\\-./0-9=?A-Z^-~]+@[A-Za-z0-9.\\-\\[\\]:_]+$"));
    // The ASCII test also stops a final line feed, which "$" in the pattern would let through. 254
    // characters plus the two angle brackets fill SMTP's limit of 256 for a path.
    if (indirizzo.size() > 254 || !messaggio_impl::asciiStampabile(indirizzo))
        return false;
    if (!forma.match(indirizzo).hasMatch())
        return false;
    const QString dominio = indirizzo.section(QLatin1Char('@'), 1);
    return !dominio.startsWith(QLatin1Char('.')) && !dominio.endsWith(QLatin1Char('.'));
}

QStringList indirizzi(const QString& elenco)
{
    QStringList out;
    for (const QString& a : elenco.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!a.trimmed().isEmpty())
            out << a.trimmed();
    return out;
}

QByteArray intestazione(const QString& testo)
{
    QString t = testo;
    // A line break left in the value would end the header and start another one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Plain when it is printable ASCII and holds nothing a reader would take for an
    // encoded word.
    if (messaggio_impl::asciiStampabile(t) && !t.contains(QStringLiteral("=?")) && t.size() <= 900)
        return t.toLatin1();
    // 75 characters per word: "=?UTF-8?B?" + base64 + "?=" leaves 63, 45 bytes of text.
    QByteArray out;
    // Each encoded word must decode by itself, hence the cut between whole characters. 45 bytes
    // make 60 base64 characters, 72 with the 12 of the markers.
    for (const QByteArray& p : messaggio_impl::pezzi(t.toUtf8(), 45)) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return out;
}

QByteArray componi(const Messaggio& m, const QDateTime& data, const QByteArray& idMessaggio)
{
    QByteArray out;
    out += "Date: " + messaggio_impl::dataRfc(data) + "\r\n";
    out += "From: <" + m.mittente.toLatin1() + ">\r\n";
    QByteArray a;
    // One recipient per folded line keeps a long list within the length allowed for a line.
    for (const QString& d : m.destinatari) {
        if (!a.isEmpty())
            a += ",\r\n ";
        a += "<" + d.toLatin1() + ">";
    }
    out += "To: " + a + "\r\n";
    out += "Subject: " + intestazione(m.oggetto) + "\r\n";
    out += "Message-ID: <" + idMessaggio + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    // The empty line ends the headers; whatever follows it is body.
    out += "\r\n";
    out += messaggio_impl::corpoBase64(m.corpo);
    return out;
}

} // namespace velmo::servers::posta
