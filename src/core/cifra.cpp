/*
 * Converts a text to code-page bytes, combines them with a repeating key and converts the result
 * back. Exclusive or undoes itself, so both directions share passaggioXor and differ in whether
 * the hexadecimal form is written at the end or read at the start. The keys live in one static
 * object that impostaChiaviCifratura changes in place, so a reference obtained earlier from
 * chiaviCifratura shows the new values.
 */
#include "cifra.h"

#include "platform/system/codepage.h"
#include "platform/variant/variant.h"

namespace velmo::core {

namespace cifradetail {

ChiaviCifratura& chiavi()
{
    static ChiaviCifratura c;
    return c;
}

// Answers -1 for a character that is no digit. Lower case is accepted too, although inEsadecimale
// writes upper case.
int cifraEsadecimale(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

// Codes of the hexadecimal form, two digits each; an odd last digit stands alone.
QByteArray daEsadecimale(const QString& testo)
{
    QByteArray out;
    out.reserve(testo.size() / 2 + 1);
    for (qsizetype i = 0; i < testo.size(); i += 2) {
        int valore = 0;
        // The inner bound stops at the end of the text: "1A2" gives the codes 26 and 2.
        for (qsizetype j = i; j < qMin(i + 2, testo.size()); ++j) {
            const int cifra = cifraEsadecimale(testo.at(j));
            if (cifra < 0)
                throw RuntimeError(err::TypeMismatch, QStringLiteral("Tipo non corrispondente"));
            valore = valore * 16 + cifra;
        }
        out.append(static_cast<char>(valore));
    }
    return out;
}

QString inEsadecimale(const QByteArray& codici)
{
    return QString::fromLatin1(codici.toHex().toUpper());
}

// Works in place. The empty text returns before the key is looked at, so it passes even with an
// empty key.
void passaggioXor(QByteArray& w, const QString& chiave)
{
    if (w.isEmpty())
        return;
    // An empty key would leave no byte to read and make the modulo below divide by zero.
    if (chiave.isEmpty())
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    const QByteArray k = system::toCodePage(chiave);
    qsizetype pos = 0;
    for (qsizetype i = 0; i < w.size(); ++i) {
        // Code 65 under key code 66 gives 3, and 3 under 66 gives 65 again.
        w[i] = static_cast<char>(w.at(i) ^ k.at(pos));
        pos = (pos + 1) % k.size();
    }
}

} // namespace cifradetail

QString Cifra(int16_t cifra, const QString& chiave, const QString& testo, bool esadecimale)
{
    if (cifra != 0) {
        QByteArray w = system::toCodePage(testo);
        cifradetail::passaggioXor(w, chiave);
        return esadecimale ? cifradetail::inEsadecimale(w) : system::fromCodePage(w);
    }
    // When deciphering, `esadecimale` describes the input; the result is plain text either way.
    QByteArray w = esadecimale ? cifradetail::daEsadecimale(testo) : system::toCodePage(testo);
    cifradetail::passaggioXor(w, chiave);
    return system::fromCodePage(w);
}

const ChiaviCifratura& chiaviCifratura()
{
    return cifradetail::chiavi();
}

void impostaChiaviCifratura(const ChiaviCifratura& chiavi)
{
    // An empty key would make every cipher call fail: keep the default instead.
    const ChiaviCifratura predefinite;
    ChiaviCifratura& c = cifradetail::chiavi();
    c.Password = chiavi.Password.isEmpty() ? predefinite.Password : chiavi.Password;
    c.Parametri = chiavi.Parametri.isEmpty() ? predefinite.Parametri : chiavi.Parametri;
    c.Ricevuta = chiavi.Ricevuta.isEmpty() ? predefinite.Ricevuta : chiavi.Ricevuta;
    c.Attivazione = chiavi.Attivazione;
}

} // namespace velmo::core
