/*
 * Turns query rows into the "|"-separated files of an export and starts command lines.
 * scriviFileScarico writes one record at a time from recordScarico, which passes each value
 * through valoreScarico before adding the separators. Two hooks kept for the life of the process
 * can replace the program start or make a write fail; an empty hook leaves the normal path.
 */
#include "reports/scaricocd.h"

#include "platform/system/codepage.h"
#include "platform/system/system.h"

#include <QFile>
#include <QProcess>

namespace velmo::reports {

namespace scaricocd_impl {

AvvioProgramma& avvio()
{
    static AvvioProgramma a;
    return a;
}

std::function<bool(const QString&)>& guasto()
{
    static std::function<bool(const QString&)> g;
    return g;
}

} // namespace scaricocd_impl

QString cartellaScarico(const QString& ente, const QDate& oggi)
{
    return system::programFolder() + QStringLiteral("\\documenti\\appoggio\\") + ente + QStringLiteral("_Proto_")
        + oggi.toString(QStringLiteral("yyyy_MM_dd"));
}

QString fileScarico(const QString& cartella, const QString& ente, const QString& parte, const QDate& oggi)
{
    return cartella + QLatin1Char('\\') + ente + parte + oggi.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");
}

QString valoreScarico(const QString& testo)
{
    QString out;
    out.reserve(testo.size());
    for (const QChar c : testo) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'|':
            out += QStringLiteral("\\p");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QByteArray recordScarico(const Variant& righe, int r)
{
    QString riga;
    for (int f = righe.lbound(1); f <= righe.ubound(1); ++f) {
        const Variant& v = righe.at(f, r);
        // Null and Empty add no text, but the "|" below still follows, which keeps the later
        // fields in their positions.
        if (!v.isNull() && !v.isEmpty())
            riga += valoreScarico(v.text());
        riga += QLatin1Char('|');
    }
    riga += QStringLiteral("\r\n");
    return system::toCodePage(riga);
}

bool scriviFileScarico(const QString& percorso, const Variant& righe, const std::function<void(int, int)>& avanzamento)
{
    QFile f(velmo::percorso(percorso));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Asked after the open, so a simulated failure has already emptied the file.
    if (scaricocd_impl::guasto() && scaricocd_impl::guasto()(percorso))
        return false;
    // Both bounds count: rows 0 to 4 make 5.
    const int tutte = righe.ubound(2) - righe.lbound(2) + 1;
    int fatte = 0;
    for (int r = righe.lbound(2); r <= righe.ubound(2); ++r) {
        const QByteArray record = recordScarico(righe, r);
        if (f.write(record) != record.size())
            return false;
        ++fatte;
        if (avanzamento)
            avanzamento(fatte, tutte);
    }
    // QFile buffers its writes; without the flush a full disk could go unnoticed until the
    // destructor, which reports nothing.
    return f.flush() && f.error() == QFileDevice::NoError;
}

bool avviaProgramma(const QString& riga)
{
    if (scaricocd_impl::avvio())
        return scaricocd_impl::avvio()(riga);
    // splitCommand cuts at spaces, so a path containing them must stand in double quotes.
    QStringList parti = QProcess::splitCommand(riga);
    if (parti.isEmpty())
        return false;
    const QString programma = parti.takeFirst();
    return QProcess::startDetached(programma, parti);
}

void impostaGuastoScrittura(std::function<bool(const QString&)> guasto)
{
    scaricocd_impl::guasto() = std::move(guasto);
}

void impostaAvvioProgramma(AvvioProgramma avvio)
{
    scaricocd_impl::avvio() = std::move(avvio);
}

} // namespace velmo::reports
