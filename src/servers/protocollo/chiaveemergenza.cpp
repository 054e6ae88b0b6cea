/*
 * Turns a client's key filter or field array into checked key terms for an emergency table, then
 * uses such terms to number new rows and rewrite stored ones. Bad input ends in a refusal carrying
 * the caller's message. The column list passed in sets the order of the terms, and its last column
 * is the numeric one, on which the numbering and the reply rely.
 */
#include "servers/protocollo/chiaveemergenza.h"

#include "servers/letture/letture.h"

#include <algorithm>

namespace velmo::servers::protocollo {

std::vector<Termine> chiaveEmergenza(const QString& filtro, const QString& tabella, const QStringList& colonne,
                                     const QString& messaggio)
{
    const auto termini = analizzaCondizione(filtro, tabella);
    // Equal counts here, plus a match for each column below, rule out extra and repeated terms:
    // for columns A, B, C the filter A, A, B passes the count but fails on C.
    if (!termini || termini->size() != static_cast<size_t>(colonne.size()))
        rifiuta(messaggio);
    std::vector<Termine> out;
    for (const QString& colonna : colonne) {
        const auto t = std::find_if(termini->begin(), termini->end(), [&](const Termine& x) {
            return x.colonna.compare(colonna, Qt::CaseInsensitive) == 0;
        });
        if (t == termini->end() || t->operatore != QLatin1String("=") || t->valore.trimmed().isEmpty())
            rifiuta(messaggio);
        out.push_back(*t);
    }
    // The last term is rebuilt from the parsed number, so '0012' and 12 give the same key. The
    // column list must not be empty, since the last element is taken unconditionally.
    bool numero = false;
    const long long n = out.back().valore.trimmed().toLongLong(&numero);
    if (!numero)
        rifiuta(messaggio);
    out.back() = ugualeNumero(colonne.back(), n);
    return out;
}

QString valoreChiave(const std::vector<Termine>& chiave, int i)
{
    return chiave.at(static_cast<size_t>(i)).valore;
}

std::vector<Termine> chiaveDaCampi(const Campi& campi, const QStringList& colonne, const QString& messaggio)
{
    std::vector<Termine> out;
    // Stops before the last column, whose number the caller still has to supply.
    for (int i = 0; i + 1 < colonne.size(); ++i) {
        const QString v = campi.valore(colonne.at(i)).text();
        if (v.trimmed().isEmpty())
            rifiuta(messaggio);
        out.push_back(uguale(colonne.at(i), v));
    }
    return out;
}

long long prossimoNumero(Archivio& a, const QString& tabella, const QString& colonnaNumero,
                         const std::vector<Termine>& gruppo)
{
    const Variant massimo = a.valore(QStringLiteral("SELECT Max(") + colonnaNumero + QStringLiteral(") FROM ") + tabella
                                     + QStringLiteral(" WHERE ") + a.piano(tabella).filtro(gruppo));
    // Max over no rows is Null, which counts as 0 and gives 1; a highest number of 7 gives 8. The
    // number stays free only while the caller's transaction holds the write lock.
    return static_cast<long long>(massimo.isNull() || massimo.isEmpty() ? 0 : massimo.number()) + 1;
}

Variant riscriviEmergenza(Archivio& a, const QString& tabella, const std::vector<Termine>& chiave, const Campi& campi,
                          const QString& mancante)
{
    const QString condizione = a.piano(tabella).filtro(chiave);
    if (a.valore(QStringLiteral("SELECT Count(*) FROM ") + tabella + QStringLiteral(" WHERE ") + condizione).number()
        == 0)
        rifiuta(mancante);
    // With no fields to write the update is skipped, yet the row's existence has been checked and
    // its number is still answered.
    if (!campi.vuoto())
        a.aggiorna(tabella, campi.matrice(), chiave);
    return risposta(0, QString(), Variant(chiave.back().valore.toLongLong()));
}

} // namespace velmo::servers::protocollo
