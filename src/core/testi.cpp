/*
 * Pads or cuts text to a width, and checks a VAT number with the Luhn sum over its digits. The two
 * share no state; the check answers its verdict and message in an array and leaves showing them to
 * the caller.
 */
#include "testi.h"

#include "platform/variant/vb.h"

namespace velmo::core {

QString Allinea(const QString& testo, int larghezza, const QString& riempimento, const QString& lato)
{
    if (larghezza < 0)
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    const qsizetype l = testo.size();
    // Cutting comes before the fill is looked at, so an empty fill passes when no padding is
    // needed. Allinea("7", 3, "0", "L") goes on to give "007".
    if (l >= larghezza)
        return testo.left(larghezza);
    if (riempimento.isEmpty())
        throw RuntimeError(err::InvalidProcedureCall, QStringLiteral("Chiamata di routine o argomento non validi"));
    const QString riga(larghezza - l, riempimento.at(0));
    return lato == QLatin1String("L") ? riga + testo : testo + riga;
}

namespace testidetail {
int valoreCifra(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
}

Variant esito(bool accettato, const QString& messaggio)
{
    Variant r = Variant::array1(0, 2);
    r(0) = accettato;
    r(1) = messaggio;
    return r;
}
} // namespace testidetail

Variant ControllaPartitaIva(const QString& numero)
{
    const QString ridotto = vb::Trim(numero);
    if (ridotto.isEmpty())
        return testidetail::esito(true, QString());
    if (ridotto.size() < 11)
        return testidetail::esito(false, QStringLiteral("Attenzione ... Numero cifre P.Iva non corretto !"));

    // A number with blanks inside its first eleven positions is shifted right and
    // completed with zeros in front.
    QString x = numero;
    int p = 0;
    // Finds the last non-blank among the first eleven positions. "1234567890 12" gives p = 10, so
    // one zero goes in front and the cut leaves "01234567890".
    for (int pos = 11; pos >= 1; --pos) {
        if (pos > x.size() || x.at(pos - 1) != QLatin1Char(' ')) {
            p = pos;
            break;
        }
    }
    if (p < 11)
        x = (QString(11 - p, QLatin1Char('0')) + x).left(11);

    const qsizetype n = x.size();
    const int controllo = testidetail::valoreCifra(x.at(n - 1));
    int somma = 0;
    // Even positions count double, less 9 from 10 up: 7 gives 14 - 9 = 5. For 12345678903 the sum
    // is 25 + 22 = 47 and the check digit 10 - 7 = 3.
    for (qsizetype i = 1; i <= n - 1; ++i) {
        const int d = testidetail::valoreCifra(x.at(i - 1));
        if (i % 2 == 1)
            somma += d;
        else
            somma += 2 * d < 10 ? 2 * d : 2 * d - 9;
    }
    int c = 10 - somma % 10;
    if (c == 10)
        c = 0;
    if (c == controllo)
        return testidetail::esito(true, QStringLiteral("Partita Iva ESATTA"));
    return testidetail::esito(false, QStringLiteral("Partita Iva ERRATA !!!!!!"));
}

} // namespace velmo::core
