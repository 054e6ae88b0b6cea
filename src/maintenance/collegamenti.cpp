/*
 * Composes the SQL text that searches for registrations to link with a principal one, and the pair
 * of mirrored rows that stores a link. istruzioneCandidati grows a WHERE clause piece by piece:
 * condizioneData supplies the date tests and visibilita the operator's restriction, which comes
 * last before the ordering. Nothing here runs a query or writes a table, and no state is kept
 * between calls; the results go back as text or as a Variant.
 */
#include "maintenance/collegamenti.h"

#include "platform/variant/vb.h"
#include "registration/testisql.h"

#include <QStringList>

namespace velmo::maintenance {

namespace collegamenti_impl {

using registration::apici;
using registration::contenuto;

// The comparisons the date combos offer; anything else compares for equality.
QString confronto(const QString& c)
{
    // The comparison enters the statement outside quotes, so only these five texts get through. "
    // >= " is trimmed to ">=", while "<>" or an empty text becomes "=".
    static const QStringList ammessi = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                                        QStringLiteral(">="), QStringLiteral("<=")};
    const QString t = c.trimmed();
    return ammessi.contains(t) ? t : QStringLiteral("=");
}

QString condizioneData(const QString& colonna, const CriterioData& c)
{
    // Without a valid date the fragment is empty, so the caller can append the result without
    // testing it.
    if (!c.data.isValid())
        return {};
    // The literal is month first between # marks whatever the locale: for 5 March and ">" the test
    // reads >#03/05/ and then the year.
    return QStringLiteral(" and ") + colonna + QLatin1Char(' ') + confronto(c.confronto) + QLatin1Char('#')
           + c.data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('#');
}

// The visibility of an operator at the one installation that restricts the candidates.
QString visibilita(const VisibilitaCandidati& chi)
{
    // Operators of any other installation, and those who sit in the registry office itself, get no
    // restriction.
    if (chi.codiceASL != u"KT6" || chi.ufficio == chi.codiceProt)
        return {};
    QString out;
    // Levels 6 and 7 are held to their own office, level 8 to its own department. The bracket
    // opened here stays open until the final return, so that the enabled pairs can join as
    // alternatives.
    if (chi.livello == 6 || chi.livello == 7)
        out = QStringLiteral(" and (Tab_UfficioRegistrazione='") + apici(chi.ufficio) + QLatin1Char('\'');
    else if (chi.livello == 8)
        out = QStringLiteral(" and (Tab_SedeRicezione='") + apici(chi.dipartimento) + QStringLiteral("' ");
    else
        return {};

    // This opening is exactly 5 characters long; the return below relies on that length to tell
    // whether a pair was added.
    QString alternative = QStringLiteral(" OR (");
    const Variant& coppie = chi.dipUffAbilitati;
    if (coppie.isArray() && coppie.dimensions() == 2) {
        const int f = coppie.lbound(1);
        // The second index runs over the pairs; in the first, the lower bound holds the department
        // and the next position the office.
        for (int j = coppie.lbound(2); j <= coppie.ubound(2); ++j) {
            alternative += (j == coppie.lbound(2) ? QStringLiteral("(") : QStringLiteral(" OR ("))
                           + QStringLiteral("Tab_SedeRicezione='") + apici(coppie.at(f, j).text())
                           + QStringLiteral("' AND Tab_UfficioRegistrazione='") + apici(coppie.at(f + 1, j).text())
                           + QStringLiteral("') ");
        }
    }
    // With office U1 and one pair D1/U2 the result is: and (Tab_UfficioRegistrazione='U1' OR
    // ((Tab_SedeRicezione='D1' AND Tab_UfficioRegistrazione='U2') )). With no pair the OR part is
    // dropped and only the first bracket is closed.
    return out + (alternative.size() > 5 ? alternative + QStringLiteral(")) ") : QStringLiteral(")"));
}

} // namespace collegamenti_impl

IstruzioneCandidati istruzioneCandidati(const CriteriCandidati& k, const VisibilitaCandidati& chi)
{
    using namespace collegamenti_impl;
    IstruzioneCandidati out;

    QString numero;
    const QString anno = vb::Trim(k.anno);
    const QString sequenza = vb::Trim(k.sequenza);
    if (!anno.isEmpty() || !sequenza.isEmpty()) {
        // Year 2001 and sequence 45 make 20010000045: the sequence is padded to seven digits and
        // the year is kept as typed. If one of the two is not numeric, numero stays empty and the
        // other criteria are used.
        if (vb::IsNumeric(Variant(anno)) && vb::IsNumeric(Variant(sequenza)))
            numero = anno + vb::Format(Variant(sequenza), QStringLiteral("0000000"));
        else
            out.numeroErrato = true;
    }

    const QString area = apici(k.area);
    const QString principale = apici(k.principale);
    QString& s = out.testo;
    // The subquery looks only at rows owned by the principal. Since a link is stored in both
    // directions, that side alone is enough to leave out the registrations already linked.
    s = QStringLiteral("SELECT top 500 Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                       "Tab_Oggetto,' ', Tab_soggPrivacy FROM Tab_Protocollo ")
        + QStringLiteral("WHERE Tab_Ente='") + area + QStringLiteral("' and (Tab_Protocollo.Tab_statoprotocollo<>'C') ")
        + QStringLiteral("and (Tab_Protocollo.Tab_NumeroProtocollo <>'") + principale + QStringLiteral("') ")
        + QStringLiteral(" and Tab_numeroprotocollo NOT IN (Select Tab_NumeroProtocolloC FROM tab_protocolliCollegati ")
        + QStringLiteral("WHERE tab_ente='") + area + QStringLiteral("' and Tab_NumeroProtocollo ='") + principale
        + QStringLiteral("') ");

    // The fragments below begin with " and ", which works because the fixed conditions above
    // already opened the WHERE clause.
    if (!numero.isEmpty()) {
        s += QStringLiteral(" and Tab_NumeroProtocollo='") + apici(numero) + QStringLiteral("' ");
    } else {
        s += condizioneData(QStringLiteral("Tab_DataProtocollo"), k.dataProtocollo);
        s += condizioneData(QStringLiteral("Tab_DataRegistrazione"), k.dataRegistrazione);
        s += condizioneData(QStringLiteral("Tab_DataRicezione"), k.dataRicezione);
        // Fifteen digits keep a large identifier whole: 1234567 stays 1234567, where the default
        // precision of six would write 1.23457e+06.
        if (k.corrispondente != 0)
            s += QStringLiteral(" and Tab_Intestatario=") + QString::number(k.corrispondente, 'g', 15);
        if (!k.tipoDocumento.isEmpty())
            s += QStringLiteral(" and Tab_Tipologia='") + apici(k.tipoDocumento) + QLatin1Char('\'');
        // The asterisks are wildcards on both sides, so the text may stand anywhere in the
        // subject.
        if (!k.oggetto.isEmpty())
            s += QStringLiteral(" and Tab_Oggetto Like '*") + contenuto(k.oggetto) + QStringLiteral("*'");
        if (!k.dipartimento.isEmpty())
            s += QStringLiteral(" and Tab_SedeRicezione='") + apici(k.dipartimento) + QLatin1Char('\'');
        if (!k.ufficio.isEmpty())
            s += QStringLiteral(" and Tab_UfficioRegistrazione='") + apici(k.ufficio) + QLatin1Char('\'');
    }
    // Added after both branches, so a search by exact number is held to the operator's visibility
    // as well.
    s += visibilita(chi);
    s += QStringLiteral(" ORDER BY Tab_NumeroProtocollo DESC");
    return out;
}

Variant rigaCollegamento(const QString& area, const QString& tipo, const QString& numero, const QString& tipoC,
                         const QString& numeroC)
{
    const std::pair<const char*, QString> campi[] = {
        {"Tab_Ente", area},
        {"Tab_TipoProtocollo", tipo},
        {"Tab_NumeroProtocollo", numero},
        {"Tab_TipoProtocolloC", tipoC},
        {"Tab_NumeroProtocolloC", numeroC},
    };
    // The upper bound follows the list above: five fields give rows 0 to 4, with the name in
    // column 0 and its value in column 1.
    Variant riga = Variant::array2(0, static_cast<int>(std::size(campi)) - 1, 0, 1);
    int i = 0;
    for (const auto& [nome, valore] : campi) {
        riga(i, 0) = QString::fromLatin1(nome);
        riga(i, 1) = valore;
        ++i;
    }
    return riga;
}

Variant righeCollegamento(const QString& area, const QString& tipo, const QString& numero, const QString& tipoC,
                          const QString& numeroC)
{
    Variant righe = Variant::array1(0, 1);
    righe(0) = rigaCollegamento(area, tipo, numero, tipoC, numeroC);
    // Only the two type and number pairs change places, the area stays: linking E 1 with U 2 gives
    // (E, 1, U, 2) and (U, 2, E, 1).
    righe(1) = rigaCollegamento(area, tipoC, numeroC, tipo, numero);
    Variant scrittura = Variant::array1(0, 1);
    scrittura(1) = righe;
    return scrittura;
}

} // namespace velmo::maintenance
