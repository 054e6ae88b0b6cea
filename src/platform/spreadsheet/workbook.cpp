/*
 * Keeps a sheet in memory as rows of cells and writes it out through libxlsxwriter. Setters given
 * an address translate it to a zero-based position and pass it to the positional ones, which reach
 * their cell through one function that checks the limits and grows the rows. saveAs then walks the
 * rows, has the library write a temporary file in the destination's folder, and renames it over
 * the destination. The library is needed only for saving, and the stored cells are not changed by
 * it.
 */
#include "platform/spreadsheet/workbook.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include "platform/system/libreria.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace velmo::spreadsheet {

// Reads the letters as a base-26 number whose digits run from 1 to 26, then the digits as the row,
// and takes 1 from each. "AB12": A gives 1, B gives 1 * 26 + 2 = 28, the row is 12, so the answer
// is (11, 27).
std::optional<std::pair<int, int>> parseAddress(const QString& address)
{
    int i = 0;
    long long column = 0;
    // isLetter() also accepts accented and non-Latin letters, for which the sum below would be
    // meaningless; hence the ASCII limit.
    while (i < address.size() && address.at(i).isLetter() && address.at(i).unicode() < 128) {
        column = column * 26 + (address.at(i).toUpper().unicode() - 'A' + 1);
        // Testing the limit at each letter, and at each digit below, stops a very long text before
        // the number can overflow.
        if (column > MaxColumns)
            return std::nullopt;
        ++i;
    }
    // Only letters ("AB") or no letters at all ("12") is not an address.
    if (i == 0 || i == address.size())
        return std::nullopt;
    long long row = 0;
    for (int j = i; j < address.size(); ++j) {
        const QChar c = address.at(j);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        row = row * 10 + (c.unicode() - '0');
        if (row > MaxRows)
            return std::nullopt;
    }
    // Rows are written from 1, so "A0" names no cell.
    if (row < 1)
        return std::nullopt;
    return std::make_pair(int(row - 1), int(column - 1));
}

QString cellAddress(int row, int column)
{
    QString letters;
    // Finds the last letter first, hence the prepend. Taking 1 before dividing is what makes 26
    // come out as Z: column 27 starts at c = 28, gives B, goes on with c = 1, gives A, and the
    // result is "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// Answers the cell, creating it if needed, or nullptr outside the limits. Rows grow separately and
// may differ in length. The pointer holds only until the next call that grows `rows_` or that row,
// so setters use it at once.
Workbook::Cell* Workbook::cell(int row, int column)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        return nullptr;
    if (row >= rowCount())
        rows_.resize(size_t(row) + 1);
    auto& r = rows_[size_t(row)];
    if (column >= int(r.size()))
        r.resize(size_t(column) + 1);
    return &r[size_t(column)];
}

void Workbook::setText(int row, int column, const QString& text)
{
    // Emptying a cell below the last row must not create rows, which would raise rowCount().
    if (text.isEmpty() && row >= rowCount())
        return;
    if (Cell* c = cell(row, column)) {
        c->kind = text.isEmpty() ? Cell::Empty : Cell::Text;
        c->text = text.left(MaxCellText);
        // The cell may have held a date before; each setter clears what the other one stores.
        c->date = {};
    }
}

void Workbook::setText(const QString& address, const QString& text)
{
    if (const auto a = parseAddress(address))
        setText(a->first, a->second, text);
}

void Workbook::setDate(int row, int column, const QDate& date)
{
    if (Cell* c = cell(row, column)) {
        c->kind = date.isValid() ? Cell::Date : Cell::Empty;
        c->text.clear();
        c->date = date;
    }
}

void Workbook::setDate(const QString& address, const QDate& date)
{
    if (const auto a = parseAddress(address))
        setDate(a->first, a->second, date);
}

namespace workbookdetail {

// libxlsxwriter, opened on the first workbook saved rather than at start-up.
#define VELMO_XLSX_FUNZIONI(X)                                                                   \
    X(workbook_new_opt) X(workbook_add_worksheet) X(workbook_add_format) X(workbook_close)        \
    X(format_set_num_format) X(worksheet_write_string) X(worksheet_write_datetime) X(lxw_strerror)

VELMO_LIBRERIA(LibXlsx, VELMO_XLSX_FUNZIONI)

const LibXlsx* xlsx()
{
    return system::tabellaLibreria<LibXlsx>(VELMO_XLSXWRITER_SONAME);
}

struct ChiudiWorkbook {
    void operator()(lxw_workbook* wb) const
    {
        // Only reached when writing stopped half way: closing frees the workbook; the
        // temporary file it writes is removed by the caller.
        if (wb)
            xlsx()->workbook_close(wb);
    }
};

QString testoErrore(lxw_error e)
{
    return QString::fromUtf8(xlsx()->lxw_strerror(e));
}

} // namespace workbookdetail

QString Workbook::saveAs(const QString& path) const
{
    using namespace workbookdetail;
    const QFileInfo destinazione(path);
    if (destinazione.fileName().isEmpty())
        return QStringLiteral("nome del file mancante");
    if (destinazione.isDir())
        return QStringLiteral("%1 è una cartella").arg(path);

    QString temporaneo;
    {
        // Made in the destination's own folder so that the rename at the end stays within one file
        // system, where it can replace the file in one step.
        QTemporaryFile t(destinazione.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(destinazione.fileName())));
        // The object goes out of scope before the library opens the file by name; with automatic
        // removal the reserved name would be given up there.
        t.setAutoRemove(false);
        if (!t.open())
            return QStringLiteral("impossibile scrivere nella cartella %1: %2")
                .arg(QDir::toNativeSeparators(destinazione.absolutePath()), t.errorString());
        temporaneo = t.fileName();
    }
    const QByteArray nomeTemporaneo = QFile::encodeName(temporaneo);
    auto fallito = [&](const QString& perche) {
        QFile::remove(temporaneo);
        return perche;
    };

    // Must come before the workbook is made, since its deleter and testoErrore use the library
    // without checking for null.
    const LibXlsx* x = xlsx();
    if (!x)
        return fallito(QStringLiteral("impossibile creare la cartella di lavoro"));
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_FALSE;
    opzioni.tmpdir = nullptr;
    opzioni.use_zip64 = LXW_FALSE;
    std::unique_ptr<lxw_workbook, ChiudiWorkbook> wb(x->workbook_new_opt(nomeTemporaneo.constData(), &opzioni));
    if (!wb)
        return fallito(QStringLiteral("impossibile creare la cartella di lavoro"));
    lxw_worksheet* foglio = x->workbook_add_worksheet(wb.get(), "Foglio1");
    lxw_format* formatoData = x->workbook_add_format(wb.get());
    if (!foglio || !formatoData)
        return fallito(QStringLiteral("impossibile creare il foglio"));
    // A date is stored in the sheet as a day number; without this format the cell would show that
    // number.
    x->format_set_num_format(formatoData, "dd/mm/yyyy");

    // Indexes in `rows_` are the sheet's own positions. Empty cells match neither branch and are
    // not written.
    for (size_t r = 0; r < rows_.size(); ++r) {
        const auto& riga = rows_[r];
        for (size_t c = 0; c < riga.size(); ++c) {
            const Cell& cella = riga[c];
            lxw_error e = LXW_NO_ERROR;
            if (cella.kind == Cell::Text) {
                e = x->worksheet_write_string(foglio, lxw_row_t(r), lxw_col_t(c), cella.text.toUtf8().constData(),
                                           nullptr);
            } else if (cella.kind == Cell::Date) {
                // The zeroed hour, minutes and seconds make the value a plain day with no time
                // part.
                lxw_datetime d{};
                d.year = cella.date.year();
                d.month = cella.date.month();
                d.day = cella.date.day();
                e = x->worksheet_write_datetime(foglio, lxw_row_t(r), lxw_col_t(c), &d, formatoData);
            }
            // The message names the cell as the user sees it: r = 4, c = 1 gives "cella B5".
            if (e != LXW_NO_ERROR)
                return fallito(QStringLiteral("cella %1: %2").arg(cellAddress(int(r), int(c)), testoErrore(e)));
        }
    }

    // Closing is what writes the file, so errors of the disk show up here. It also frees the
    // workbook, even on failure; release() keeps the deleter from closing it a second time.
    const lxw_error chiusura = x->workbook_close(wb.release());
    if (chiusura != LXW_NO_ERROR)
        return fallito(testoErrore(chiusura));
    // The temporary file was made readable by its owner only; the workbook is an ordinary file.
    QFile::setPermissions(temporaneo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther);
    // std::rename replaces an existing file, which QFile::rename refuses to do. The permissions
    // are set beforehand, so the file never appears under its final name with the temporary ones.
    if (std::rename(nomeTemporaneo.constData(), QFile::encodeName(destinazione.absoluteFilePath()).constData()) != 0) {
        // Read at once, because removing the temporary file could change errno.
        const QString perche = QString::fromLocal8Bit(std::strerror(errno));
        return fallito(QStringLiteral("impossibile scrivere %1: %2").arg(QDir::toNativeSeparators(path), perche));
    }
    return {};
}

} // namespace velmo::spreadsheet
