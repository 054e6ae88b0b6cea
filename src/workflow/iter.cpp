/*
 * Supplies the small rules the workflow lists share: movement keys and their day bounds, typed
 * dates, reach by operator level and the masking of private registrations. portata turns a level
 * into a reach, and condizioneLivello turns that reach into SQL; testoRiservato combines the
 * privacy flag with the operator's right. The functions work from their arguments alone, so they
 * can be called in any order.
 */
#include "workflow/iter.h"

#include "core/istruzioni.h"
#include "platform/variant/vb.h"
#include "registration/iterdocumento.h"

namespace velmo::workflow {

bool conDestinatari(int tipoMovimento)
{
    return tipoMovimento == movimento::Trasmissione || tipoMovimento == movimento::Assegnazione
        || tipoMovimento == movimento::Inoltro;
}

QString chiaveMovimento(const QDateTime& quando)
{
    return vb::chiaveMovimento(quando);
}

QString dataMovimento(const QString& chiave, const QString& separatore)
{
    return registration::dataMovimento(chiave, separatore);
}

QString inizioGiorno(const QString& aaaammgg)
{
    return aaaammgg + QStringLiteral("000000");
}

// The day is not checked, only extended: "20240105" gives "20240105235959". The caller must pass
// eight digits, or the text comparison of keys loses its meaning.
QString fineGiorno(const QString& aaaammgg)
{
    return aaaammgg + QStringLiteral("235959");
}

// The IsDate test comes first so that CDate is reached only with text it can convert; blank text
// is treated as no date.
std::optional<QDateTime> dataDigitata(const QString& testo)
{
    if (vb::Trim(testo).isEmpty() || !vb::IsDate(Variant(testo)))
        return std::nullopt;
    return vb::CDate(Variant(testo));
}

QString istruzionePraticaEvasa(const QString& ente, const QString& numero)
{
    return QStringLiteral("SELECT Tab_Iter_Documento.Tab_TipoMovimento From Tab_Iter_Documento "
                          "WHERE Tab_Iter_Documento.Tab_Ente='")
        + core::TestoLetterale(ente) + QStringLiteral("' AND Tab_Iter_Documento.Tab_TipoMovimento=5 ")
        + QStringLiteral("AND Tab_Iter_Documento.Tab_NumeroProtocollo='") + core::TestoLetterale(numero)
        + QStringLiteral("' ");
}

Portata portata(int livello)
{
    switch (livello) {
    case 7:
        return Portata::Ufficio;
    case 8:
        return Portata::Dipartimento;
    case 9:
        return Portata::Area;
    // Unknown levels fall to the narrowest reach, so a new level shows little until it is given a
    // case here.
    default:
        return Portata::Operatore;
    }
}

// At operator level the condition is the operator's own column and `conOperatore` has no effect.
// For office "12" and code "AB" at level 7 with `conOperatore`, the result is AND (office='12' OR
// operator='AB'), with the given column names.
QString condizioneLivello(const core::DatiOperatore& o, const ColonneVisibilita& colonne, bool conOperatore)
{
    const auto uguale = [](const QString& colonna, const QString& valore) {
        return colonna + QStringLiteral("='") + core::TestoLetterale(valore) + u'\'';
    };
    const QString operatore = uguale(colonne.operatore, o.Codice);
    QString propria;
    switch (portata(o.Livello)) {
    case Portata::Area:
        return {};
    case Portata::Operatore:
        return QStringLiteral(" AND ") + operatore;
    case Portata::Ufficio:
        propria = uguale(colonne.ufficio, o.Ufficio);
        break;
    case Portata::Dipartimento:
        propria = uguale(colonne.dipartimento, o.Dipartimento);
        break;
    }
    // The parentheses keep the OR from escaping the conditions that precede it in the caller's
    // WHERE.
    return QStringLiteral(" AND (") + propria + (conOperatore ? QStringLiteral(" OR ") + operatore : QString())
        + QStringLiteral(") ");
}

// The comparison is exact: "n", "" and "S" all count as private.
bool riservato(const Variant& soggPrivacy)
{
    return soggPrivacy.isNull() || soggPrivacy.isEmpty() || soggPrivacy.text() != u"N";
}

bool vedeRiservati(const QString& abilPrivacy)
{
    return abilPrivacy == u"S";
}

QString testoRiservato(const QString& testo, const Variant& soggPrivacy, const QString& abilPrivacy, int asterischi)
{
    if (riservato(soggPrivacy) && !vedeRiservati(abilPrivacy))
        return QString(asterischi, QLatin1Char('*'));
    return testo;
}

// Recognises only masks of ten or more asterisks, so testoRiservato must be asked for at least
// that many where this test is used later.
bool mascherato(const QString& testoMostrato)
{
    return testoMostrato.startsWith(QString(10, QLatin1Char('*')));
}

} // namespace velmo::workflow
