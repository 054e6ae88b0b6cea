#pragma once
// Reads back the first sheet of an .xlsx workbook for the tests: the archive is unpacked
// with the zip layer and the sheet's XML read cell by cell, so a test checks what a
// spreadsheet program would find in the file, not what the writer meant to write.
// Link velmo_zip.

#include "platform/zip/ziparchive.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <utility>

namespace velmo::test {

struct CellaXlsx {
    QString tipo;    // the t attribute: "s" shared text, "inlineStr", "str", "" number
    QString testo;   // the text (shared or inline), or the number as written
    QString formato; // number format code of the cell's style ("" for the general one)
    // The date of a number shown with a date format (day, month and year in it).
    std::optional<QDate> data() const
    {
        if (!tipo.isEmpty() || !formato.contains(QLatin1Char('d')) || !formato.contains(QLatin1Char('y')))
            return std::nullopt;
        bool ok = false;
        const double seriale = testo.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QDate(1899, 12, 30).addDays(qint64(seriale));
    }
};

struct FoglioXlsx {
    bool letto = false;
    QString errore;
    QString nomeFoglio;
    std::map<std::pair<int, int>, CellaXlsx> celle; // (row, column) from 0

    // The text of a cell by address; "" when the cell is empty or absent.
    QString testo(const QString& indirizzo) const
    {
        const auto c = cella(indirizzo);
        return c ? c->testo : QString();
    }
    std::optional<CellaXlsx> cella(const QString& indirizzo) const
    {
        const auto p = posizione(indirizzo);
        const auto it = celle.find(p);
        if (it == celle.end())
            return std::nullopt;
        return it->second;
    }
    // Highest row holding a cell, from 1 (0 when none).
    int ultimaRiga() const { return celle.empty() ? 0 : celle.rbegin()->first.first + 1; }
    // The texts of one row (from 1), columns A to `colonne`.
    QStringList riga(int numero, int colonne) const
    {
        QStringList out;
        for (int c = 0; c < colonne; ++c) {
            const auto it = celle.find({numero - 1, c});
            out << (it == celle.end() ? QString() : it->second.testo);
        }
        return out;
    }

    static std::pair<int, int> posizione(const QString& indirizzo)
    {
        int i = 0, colonna = 0;
        while (i < indirizzo.size() && indirizzo.at(i).isLetter()) {
            colonna = colonna * 26 + (indirizzo.at(i).toUpper().unicode() - 'A' + 1);
            ++i;
        }
        return {indirizzo.mid(i).toInt() - 1, colonna - 1};
    }
};

namespace xlsxdetail {

inline QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text of the <t> elements under the current element (rich runs joined).
inline QString testoSotto(QXmlStreamReader& x, const QString& fine)
{
    QString t;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            t += x.readElementText();
        else if (x.isEndElement() && x.name() == fine)
            break;
    }
    return t;
}

} // namespace xlsxdetail

inline FoglioXlsx leggiXlsx(const QString& percorso)
{
    using namespace xlsxdetail;
    FoglioXlsx foglio;
    QTemporaryDir dir;
    const zip::ZipResult r = zip::extractArchive(percorso, dir.path());
    if (!r.ok()) {
        foglio.errore = r.error;
        return foglio;
    }

    QStringList condivisi;
    {
        QXmlStreamReader x(leggi(dir.filePath(QStringLiteral("xl/sharedStrings.xml"))));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                condivisi << testoSotto(x, QStringLiteral("si"));
    }

    QHash<int, QString> formatiNumero{{14, QStringLiteral("mm-dd-yy")}};
    QList<int> stili;
    {
        QXmlStreamReader x(leggi(dir.filePath(QStringLiteral("xl/styles.xml"))));
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt")
                formatiNumero.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                     x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.isStartElement() && x.name() == u"cellXfs")
                inCellXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs")
                inCellXfs = false;
            else if (inCellXfs && x.isStartElement() && x.name() == u"xf")
                stili << x.attributes().value(QLatin1String("numFmtId")).toInt();
        }
    }

    {
        QXmlStreamReader x(leggi(dir.filePath(QStringLiteral("xl/workbook.xml"))));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") {
                foglio.nomeFoglio = x.attributes().value(QLatin1String("name")).toString();
                break;
            }
    }

    QXmlStreamReader x(leggi(dir.filePath(QStringLiteral("xl/worksheets/sheet1.xml"))));
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        const auto a = x.attributes();
        CellaXlsx c;
        c.tipo = a.value(QLatin1String("t")).toString();
        const int stile = a.value(QLatin1String("s")).toInt();
        if (stile >= 0 && stile < stili.size())
            c.formato = formatiNumero.value(stili.at(stile));
        const auto pos = FoglioXlsx::posizione(a.value(QLatin1String("r")).toString());
        QString valore;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"v")
                valore = x.readElementText();
            else if (x.isStartElement() && x.name() == u"is")
                valore = testoSotto(x, QStringLiteral("is"));
            else if (x.isEndElement() && x.name() == u"c")
                break;
        }
        if (c.tipo == u"s") {
            const int i = valore.toInt();
            valore = i >= 0 && i < condivisi.size() ? condivisi.at(i) : QString();
        }
        c.testo = valore;
        foglio.celle[pos] = c;
    }
    if (x.hasError())
        foglio.errore = x.errorString();
    foglio.letto = foglio.errore.isEmpty();
    return foglio;
}

} // namespace velmo::test
