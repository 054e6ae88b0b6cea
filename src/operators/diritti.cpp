/*
 * Converts between the ticks of the rights list and the stored string of denied codes; both
 * directions pair code and tick by index, so the two must keep the same order.
 */
#include "operators/diritti.h"

#include "core/abilitamenu.h"

namespace velmo::operators {

QString Livello(const QString& codice)
{
    // "1.2.3" has two dots and gives two tabs.
    return QString(codice.count(QLatin1Char('.')), QLatin1Char('\t'));
}

QString stringaDiritti(const QStringList& codici, const std::vector<bool>& selezionate, const QString& memorizzata)
{
    QString s;
    // A code past the end of the selection counts as denied. Codes A and B with only A ticked give
    // "-B--".
    for (int i = 0; i < codici.size(); ++i)
        if (i >= static_cast<int>(selezionate.size()) || !selezionate[i])
            s += QLatin1Char('-') + codici.at(i);
    // Retired codes: the list cannot show them, so nothing on screen may allow them.
    for (const QString& codice : memorizzata.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        if (!codici.contains(codice) && core::FunzioneNegata(memorizzata, codice)
            && !core::FunzioneNegata(s + QLatin1Char('-'), codice))
            s += QLatin1Char('-') + codice;
    return s + QStringLiteral("--");
}

std::vector<bool> selezioneDaDiritti(const QStringList& codici, const QString& funzioni)
{
    std::vector<bool> sel(codici.size(), true);
    for (int i = 0; i < codici.size(); ++i)
        if (core::FunzioneNegata(funzioni, codici.at(i)))
            sel[i] = false;
    return sel;
}

} // namespace velmo::operators
