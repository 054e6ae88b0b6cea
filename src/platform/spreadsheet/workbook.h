#pragma once
// A spreadsheet written as an .xlsx workbook (libxlsxwriter): one sheet, cells set by
// address or by position, written to a file in one step.
//
//   spreadsheet::Workbook wb;
//   wb.setText(QStringLiteral("A1"), QStringLiteral("Documenti inseriti nel fascicolo:"));
//   wb.setText(4, 1, numero);             // row and column from 0: B5
//   wb.setDate(4, 2, QDate(2005, 3, 31)); // a date cell shown as 31/03/2005
//   if (const QString errore = wb.saveAs(percorso); !errore.isEmpty()) ...
//
// Texts stay texts: a protocol number keeps its leading zeros and a text that begins with
// "=" is never read as a formula. The cells live in memory until saveAs, so a workbook
// dropped before saving leaves no file behind.

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmo::spreadsheet {

// Limits of a sheet and of the text of one cell.
constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;
constexpr int MaxCellText = 32767;

// "A1" -> (0, 0), "K12" -> (11, 10); nullopt when the text is not a cell address within
// the sheet's limits. Letters of either case.
std::optional<std::pair<int, int>> parseAddress(const QString& address);
// The address of a cell (row and column from 0): (4, 1) -> "B5".
QString cellAddress(int row, int column);

class Workbook {
public:
    // Setters ignore a cell outside the sheet's limits (see MaxRows, MaxColumns) or an
    // address that names none. An empty text empties the cell; a longer text than a cell
    // holds is cut to MaxCellText characters.
    void setText(int row, int column, const QString& text);
    void setText(const QString& address, const QString& text);
    // A date cell, shown as dd/mm/yyyy; an invalid date empties the cell.
    void setDate(int row, int column, const QDate& date);
    void setDate(const QString& address, const QDate& date);

    // Rows from 0 up to the last one holding a cell; 0 when the sheet is empty.
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // Writes the workbook to `path`. The file is first written beside it under a
    // temporary name and takes the final name only once complete, so a file already there
    // is replaced whole or left as it was. Answers "" on success, otherwise what went
    // wrong (no file is left behind).
    QString saveAs(const QString& path) const;

private:
    struct Cell {
        enum Kind : unsigned char { Empty, Text, Date } kind = Empty;
        QString text;
        QDate date;
    };
    Cell* cell(int row, int column);

    std::vector<std::vector<Cell>> rows_;
};

} // namespace velmo::spreadsheet
