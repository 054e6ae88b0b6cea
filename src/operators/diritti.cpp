#include "operators/diritti.h"

namespace velmo::operators {

QString Livello(const QString& codice)
{
    return QString(codice.count(QLatin1Char('.')), QLatin1Char('\t'));
}

QString stringaDiritti(const QStringList& codici, const std::vector<bool>& selezionate)
{
    QString s;
    for (int i = 0; i < codici.size(); ++i)
        if (i >= static_cast<int>(selezionate.size()) || !selezionate[i])
            s += QLatin1Char('-') + codici.at(i);
    return s + QStringLiteral("--");
}

std::vector<bool> selezioneDaDiritti(const QStringList& codici, const QString& funzioni)
{
    std::vector<bool> sel(codici.size(), true);
    QString f = funzioni;
    if (f.isEmpty())
        return sel;
    f = f.mid(1, f.size() - 2);
    const QStringList parti = f.split(QLatin1Char('-'));
    // A part looks from its own position on: the stored order is the list's order.
    for (int k = 0; k < parti.size(); ++k) {
        if (parti.at(k).isEmpty())
            continue;
        for (int i = k; i < codici.size(); ++i)
            if (codici.at(i) == parti.at(k)) {
                sel[i] = false;
                break;
            }
    }
    return sel;
}

} // namespace velmo::operators
