/*
 * Fills a grid from an array already in memory, without any query. CaricaGrigliaDaMatrice sizes
 * the grid, then lays down headers and widths in layers: the format string through
 * ImpostaFormatString, the column descriptions, the automatic widths and last the explicit ones,
 * each replacing what came before. Values are formatted by mask or by the type found in the
 * descriptions, so these must be read before the rows.
 */
#include "core/caricagrigliamatrice.h"

#include "platform/variant/vb.h"

#include <algorithm>

namespace velmo::core {

namespace {

bool tipoIntero(int tipo)
{
    // byte, integer, long, big integer
    return tipo == 2 || tipo == 3 || tipo == 4 || tipo == 16 || tipo == 17 || tipo == 20;
}

bool tipoDecimale(int tipo)
{
    // single, double, currency, decimal, numeric
    return tipo == 5 || tipo == 6 || tipo == 7 || tipo == 14 || tipo == 131;
}

} // namespace

void ImpostaFormatString(ui::FlexGrid& griglia, const QString& formato)
{
    if (formato.isEmpty())
        return;
    const QStringList parti = formato.split(u'|');
    // Columns are added when the string has more parts than the grid, but surplus ones are kept
    // with their own header and width.
    if (griglia.cols() < parti.size())
        griglia.setCols(int(parti.size()));
    if (griglia.rows() < 1)
        griglia.setRows(1);
    for (int c = 0; c < parti.size(); ++c) {
        QString testo = parti.at(c);
        if (!testo.isEmpty() && (testo.front() == u'<' || testo.front() == u'^' || testo.front() == u'>')) {
            const QChar a = testo.front();
            griglia.setColAlignment(c, a == u'<' ? 1 : a == u'^' ? 4 : 7);
            testo.remove(0, 1);
        }
        griglia.setTextMatrix(0, c, testo);
        // Measured after the alignment mark is removed: ">Importo" has 7 characters left and gives
        // 840 twips. An empty part still gets the width of one character.
        griglia.setColWidth(c, std::max<int>(1, int(testo.size())) * TwipsCarattereFormato);
    }
}

void CaricaGrigliaDaMatrice(ui::FlexGrid& griglia, const Variant& dati, const Variant& descrizioni,
                            const QString& formato, const Variant& autoLarghezza, const Variant& formati,
                            const Variant& larghezze)
{
    if (!dati.isArray() || dati.dimensions() != 2) {
        griglia.clear();
        return;
    }
    // Lower bounds are taken from the array, so it may start at 0 or elsewhere; the loops below
    // count from 0 and add them back.
    const int f0 = dati.lbound(1);
    const int r0 = dati.lbound(2);
    const int campi = dati.ubound(1) - f0 + 1;
    const int righe = dati.ubound(2) - r0 + 1;
    // "@PROG|Codice|Comune" loses its first five characters and the bar after them, then becomes
    // "N.|Codice|Comune". From there `scarto` moves each field one column to the right.
    const bool progressivo = formato.left(5).compare(QStringLiteral("@PROG"), Qt::CaseInsensitive) == 0;
    QString intestazione = progressivo ? formato.mid(5) : formato;
    if (progressivo && intestazione.startsWith(u'|'))
        intestazione.remove(0, 1);
    const int scarto = progressivo ? 1 : 0;

    // Shrinking to one row first discards the data rows of an earlier load, so their texts do not
    // show up among the new ones.
    griglia.setRows(1);
    griglia.setRows(righe + 1);
    griglia.setCols(std::max(1, campi + scarto));
    if (progressivo)
        intestazione = QStringLiteral("N.|") + intestazione;
    ImpostaFormatString(griglia, intestazione);

    // Takes the field number, not the grid column, so masks keep their places when the progressive
    // number is shown. A field without an entry gets "".
    auto maschera = [&](int c) -> QString {
        if (formati.isArray() && formati.lbound() + c <= formati.ubound())
            return formati.at(formati.lbound() + c).text();
        return {};
    };
    // Type 0 stands for a field without a description. It belongs to neither numeric group, so
    // such a value is shown as plain text unless it has a mask.
    std::vector<int> tipi(size_t(campi), 0);
    const bool conDescrizioni = descrizioni.isArray() && descrizioni.dimensions() == 2;
    if (conDescrizioni) {
        const int d0 = descrizioni.lbound(1);
        const int k0 = descrizioni.lbound(2);
        // Bounded by both arrays: a description array with one row more than the fields, as
        // caricaLocale builds it, has its last row ignored.
        for (int c = 0; c < campi && d0 + c <= descrizioni.ubound(1); ++c) {
            const int col = c + scarto;
            griglia.setTextMatrix(0, col, descrizioni.at(d0 + c, k0).text());
            // Width and type are each read only when the array has that column, so descriptions
            // holding just names are accepted.
            if (k0 + 1 <= descrizioni.ubound(2))
                griglia.setColWidth(col, int(vb::Val(descrizioni.at(d0 + c, k0 + 1))) * TwipsCarattereFormato);
            if (k0 + 2 <= descrizioni.ubound(2))
                tipi[size_t(c)] = int(vb::Val(descrizioni.at(d0 + c, k0 + 2)));
            if (tipoIntero(tipi[size_t(c)]) || tipoDecimale(tipi[size_t(c)]))
                griglia.setColAlignment(col, 7);
        }
    }

    QString precedente;
    for (int r = 0; r < righe; ++r) {
        if (progressivo)
            griglia.setTextMatrix(r + 1, 0, QString::number(r + 1));
        for (int c = 0; c < campi; ++c) {
            const Variant& v = dati.at(f0 + c, r0 + r);
            QString testo;
            const QString m = maschera(c);
            // A mask goes before the format of the type. Null skips formatting altogether, and an
            // empty text skips the numeric formats, so a blank is not passed to them as a number.
            if (!m.isEmpty() && !vb::IsNull(v))
                testo = vb::Format(v, m);
            else if (tipoIntero(tipi[size_t(c)]) && !vb::IsNull(v) && !v.text().isEmpty())
                testo = vb::Format(v, QStringLiteral("###,###,##0"));
            else if (tipoDecimale(tipi[size_t(c)]) && !vb::IsNull(v) && !v.text().isEmpty())
                testo = vb::Format(v, QStringLiteral("###,###,##0.0#"));
            else
                testo = v.text();
            griglia.setTextMatrix(r + 1, c + scarto, testo);
        }
        // With a single field the key is "", equal to the starting value of `precedente`, so the
        // comparison holds for each row.
        const QString chiave = campi > 1 ? dati.at(f0 + 1, r0 + r).text() : QString();
        const bool unisci = chiave == precedente;
        for (int c = 1; c <= 4 && c < griglia.cols(); ++c)
            griglia.setMergeCol(c, unisci);
        precedente = chiave;
    }

    // The header text counts as well as the data: a longest text of 12 characters gives 960 twips.
    if (vb::Val(autoLarghezza) == 1) {
        for (int c = 0; c < griglia.cols(); ++c) {
            qsizetype lung = 0;
            for (int r = 0; r < griglia.rows(); ++r)
                lung = std::max(lung, griglia.textMatrix(r, c).size());
            griglia.setColWidth(c, int(lung) * 80);
        }
    }
    // Applied last, so these widths win over the others. They go by grid column: with "@PROG" the
    // first entry sizes the number column and the second belongs to field 0. Columns beyond the
    // array keep their width.
    if (larghezze.isArray())
        for (int c = 0; c < griglia.cols() && larghezze.lbound() + c <= larghezze.ubound(); ++c)
            griglia.setColWidth(c, int(vb::Val(larghezze.at(larghezze.lbound() + c))));
}

} // namespace velmo::core
