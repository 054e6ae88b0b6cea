/*
 * Builds pairs of SELECT statements for the code lookups, an exact match and a prefix search to
 * fall back on. Both statements of a pair select the same two columns in the same order, so a
 * caller can read either result alike. Typed text goes through apici before it is placed between
 * quotes, except where a component number is compared bare. The functions only compose text and
 * keep no state.
 */
#include "registration/istruzionicodici.h"

#include "registration/testisql.h"

#include "platform/variant/vb.h"

namespace velmo::registration {

namespace istruzionicodici_impl {

// The number a text begins with, written as a plain whole number (0 when none).
QString numeroIniziale(const QString& testo)
{
    // Val reads the leading number and the cast drops its decimals, so "12.7b" gives 12 and "abc"
    // gives 0. The result is always a number, which is why it can stand unquoted in a statement.
    return QString::number(static_cast<qint64>(vb::Val(testo)));
}

} // namespace istruzionicodici_impl

IstruzioniCodice istruzioniTipoDocumento(const QString& testo)
{
    const QString t = apici(testo);
    // The trailing asterisk makes the second search match beginnings: "fat" becomes LIKE 'fat*'.
    return {QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_codice='") + t
                + QStringLiteral("' ORDER BY Tab_Descrizione"),
            QStringLiteral("SELECT tab_codice,Tab_descrizione FROM Tab_TipoDocumento WHERE tab_descrizione LIKE '") + t
                + QStringLiteral("*' ORDER BY Tab_Descrizione")};
}

IstruzioniCodice istruzioniDipartimento(const QString& ente, const QString& testo, bool soloAperti)
{
    const QString t = apici(testo);
    // Both branches begin with the quote that closes the ente literal and end with an open AND, so
    // a condition must follow.
    const QString testa =
        QStringLiteral("SELECT Dipa_CodDipartimento,Dipa_Denominazione FROM Tab_Dipartimenti WHERE Dipa_CodiceEnte='")
        + apici(ente) + (soloAperti ? QStringLiteral("' AND Dipa_Chiuso<>'SI' and") : QStringLiteral("' AND"));
    return {testa + QStringLiteral(" Dipa_CodDipartimento='") + t + QStringLiteral("' order by Dipa_CodDipartimento"),
            testa + QStringLiteral(" Dipa_Denominazione LIKE '") + t + QStringLiteral("*' order by Dipa_Denominazione")};
}

IstruzioniCodice istruzioniUfficio(const QString& ente, const QString& dipartimento, const QString& testo,
                                   bool soloAperti)
{
    const QString t = apici(testo);
    // Here the optional condition comes first and brings its own "and", so the WHERE reads
    // correctly with or without it.
    const QString testa = QStringLiteral("SELECT tab_Ufficio,Tab_descrizione FROM Tab_Uffici WHERE  ")
                          + (soloAperti ? QStringLiteral("Tab_Chiuso<>'SI' and") : QString());
    return {testa + QStringLiteral(" tab_ente='") + apici(ente) + QStringLiteral("' and tab_dipartimento='")
                + apici(dipartimento) + QStringLiteral("' and tab_ufficio='") + t
                + QStringLiteral("' ORDER BY Tab_Descrizione"),
            testa + QStringLiteral(" tab_ente='") + apici(ente) + QStringLiteral("'  and tab_dipartimento='")
                + apici(dipartimento) + QStringLiteral("' and tab_descrizione LIKE '") + t
                + QStringLiteral("*' ORDER BY Tab_Descrizione")};
}

IstruzioniCodice istruzioniComponente(const QString& ente, const QString& ufficio, const QString& testo)
{
    // The text stops inside the Tab_Ufficio literal; both continuations below must start with its
    // closing quote.
    const QString testa = QStringLiteral("SELECT Tab_Progressivo, Tab_Componente FROM Tab_UfficiComponenti ")
                          + QStringLiteral("WHERE Tab_Ente='") + apici(ente) + QStringLiteral("' and Tab_Ufficio ='")
                          + apici(ufficio.trimmed());
    // Typing "1" asks first for number 1 alone, then for numbers beginning with 1, such as 10 or
    // 12.
    return {testa + QStringLiteral("' and Tab_Progressivo =") + istruzionicodici_impl::numeroIniziale(testo)
                + QStringLiteral(" ORDER BY Tab_Componente"),
            testa + QStringLiteral("' and Tab_Progressivo like '") + apici(testo.trimmed()) + QStringLiteral("*' ")
                + QStringLiteral("ORDER BY Tab_Componente")};
}

} // namespace velmo::registration
