/*
 * Takes a SELECT apart into table, columns and filter terms, and lets through only names found in
 * a fixed list. A regular expression cuts the text into three pieces. The table is looked up
 * first, because the permitted columns depend on it; then the columns are compared one by one, and
 * the filter goes to analizzaCondizione. The first piece that does not fit ends the analysis with
 * nullopt and a reason.
 */
#include "servers/immagini/istruzioneblob.h"

#include <QRegularExpression>

namespace velmo::servers::immagini {

namespace istruzioneblob_impl {

struct Tabella {
    QString nome;
    QStringList colonne; // in the order a read may ask for them
};

const std::vector<Tabella>& tabelle()
{
    // A single static list, so that the begin() and end() taken from separate calls in
    // analizzaLettura belong to the same vector.
    static const std::vector<Tabella> t = {
        {QStringLiteral("Tab_Immagini"),
         {QStringLiteral("Immagine"), QStringLiteral("Compresso"), QStringLiteral("Criptato")}},
        {QStringLiteral("Tab_Allegati"),
         {QStringLiteral("allegato"), QStringLiteral("Compresso"), QStringLiteral("Criptato")}},
        {QStringLiteral("Tab_ProtocEmailProvvis"), {QStringLiteral("Tab_email")}},
    };
    return t;
}

QString senzaParentesi(QString nome)
{
    nome = nome.trimmed();
    if (nome.startsWith(u'[') && nome.endsWith(u']'))
        nome = nome.mid(1, nome.size() - 2).trimmed();
    return nome;
}

std::optional<LetturaBlob> rifiuta(QString* errore, const QString& motivo)
{
    if (errore)
        *errore = motivo;
    return std::nullopt;
}

} // namespace istruzioneblob_impl

std::optional<LetturaBlob> analizzaLettura(const QString& istruzione, QString* errore)
{
    using namespace istruzioneblob_impl;
    // The table must be one run of non-blank characters right before WHERE. A closing semicolon
    // stays out of the filter text, and the statement may span several lines.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*SELECT\s+(.+?)\s+FROM\s+(\S+)\s+WHERE\s+(.+?)\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(istruzione);
    if (!m.hasMatch())
        return rifiuta(errore, QStringLiteral("non e' una lettura di un solo contenuto"));

    const QString nomeTabella = senzaParentesi(m.captured(2));
    const auto t = std::find_if(tabelle().begin(), tabelle().end(), [&](const Tabella& x) {
        return x.nome.compare(nomeTabella, Qt::CaseInsensitive) == 0;
    });
    if (t == tabelle().end())
        return rifiuta(errore, QStringLiteral("tabella non ammessa ") + nomeTabella);

    LetturaBlob l;
    // The result takes the list's spelling of table and columns, not the sender's.
    l.tabella = t->nome;
    const QStringList chieste = m.captured(1).split(u',');
    // Checked before the loop, which indexes the permitted columns with the same i.
    if (chieste.size() > t->colonne.size())
        return rifiuta(errore, QStringLiteral("troppe colonne"));
    // Columns are matched by position: "Immagine, Compresso" passes, while "Immagine, Criptato" is
    // refused because position 1 must be Compresso.
    for (int i = 0; i < chieste.size(); ++i) {
        QString c = senzaParentesi(chieste.at(i));
        const qsizetype punto = c.indexOf(u'.');
        if (punto >= 0) {
            if (senzaParentesi(c.left(punto)).compare(t->nome, Qt::CaseInsensitive) != 0)
                return rifiuta(errore, QStringLiteral("colonna di un'altra tabella ") + c);
            c = senzaParentesi(c.mid(punto + 1));
        }
        if (c.compare(t->colonne.at(i), Qt::CaseInsensitive) != 0)
            return rifiuta(errore, QStringLiteral("colonna non ammessa ") + c);
        l.colonne << t->colonne.at(i);
    }

    QString motivo;
    auto termini = analizzaCondizione(m.captured(3), t->nome, &motivo);
    if (!termini)
        return rifiuta(errore, QStringLiteral("condizione non valida (") + motivo + u')');
    l.filtro = std::move(*termini);
    return l;
}

} // namespace velmo::servers::immagini
