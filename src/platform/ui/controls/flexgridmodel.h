#pragma once
// The cells of a FlexGrid: one flat row-major array of small records (text, alignment
// code, index of the rarely used extras), so a grid of a hundred thousand rows costs one
// allocation for its cells instead of an object per cell. Cells are addressed in grid
// rows, the heading row included; the table the view shows starts below the heading row
// while the grid has one, and that row answers as the view's column header.
//
// While quiet (the grid's Redraw off) cell changes notify no view; leaving quiet mode
// tells the views that every cell may have changed. Changes of shape always notify.

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QIcon>

#include <optional>
#include <vector>

namespace velmo::ui {

// A copy of one cell as the view draws it.
class FlexGridCell {
public:
    QString text() const { return text_; }
    Qt::Alignment textAlignment() const { return alignment_; }
    QBrush foreground() const { return foreground_; }
    QBrush background() const { return background_; }
    QFont font() const { return font_; }
    QIcon icon() const { return icon_; }

private:
    friend class FlexGridModel;
    QString text_;
    Qt::Alignment alignment_;
    QBrush foreground_;
    QBrush background_;
    QFont font_;
    QIcon icon_;
};

class FlexGridModel final : public QAbstractTableModel {
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    int gridRows() const { return rows_; }
    int gridCols() const { return cols_; }
    int headerRows() const { return header_ ? 1 : 0; }

    // New cells are empty with no alignment of their own.
    void setShape(int rows, int cols);
    // Inserts an empty row before grid row r (r == gridRows() appends).
    void insertRow(int r);
    void removeRow(int r);
    // Whether grid row 0 is the view's column header rather than a table row.
    void setHeader(bool on);
    // Fixed cells are drawn with the given colours unless they have their own, and the
    // operator cannot select them.
    void setFixed(int rows, int cols);
    void setFixedColors(const QBrush& background, const QBrush& foreground);

    const QString& text(int r, int c) const { return at(r, c).text; }
    void setText(int r, int c, const QString& text);
    // Empties every text and drops the pictures below the heading row.
    void clearTexts();

    // The alignment code of the cell: its own, else the fixed cells' LeftCenter, else
    // the column's.
    int alignment(int r, int c) const;
    void setAlignment(int r, int c, int code);
    int colAlignment(int c) const { return colAlign_[static_cast<size_t>(c)]; }
    // Sets the column's alignment and gives it to every cell of the rows from `fromRow`.
    void setColAlignment(int c, int code, int fromRow);

    void setForeColor(int r, int c, const QColor& color);
    void setBackColor(int r, int c, const QColor& color);
    void setBold(int r, int c, bool bold);
    // A null picture on a cell without one creates nothing.
    void setPicture(int r, int c, const QIcon& picture);

    // Puts grid rows first.. in the order given (order[i] is the old row that becomes
    // row first + i); cells move whole, with their alignment, colours and picture.
    void reorderRows(int first, const std::vector<int>& order);

    FlexGridCell cell(int r, int c) const;

    bool quiet() const { return quiet_; }
    void setQuiet(bool on);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static constexpr qint8 kNoAlignment = -1;
    struct Extras {
        std::optional<QBrush> foreground;
        std::optional<QBrush> background;
        std::optional<QFont> font;
        QIcon picture;
    };
    struct Cell {
        QString text;
        qint8 alignment = kNoAlignment;
        qint32 extras = -1; // index into extras_
    };

    Cell& at(int r, int c) { return cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)]; }
    const Cell& at(int r, int c) const
    {
        return cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
    }
    const Extras* extrasOf(int r, int c) const;
    Extras& ensureExtras(int r, int c);
    static qint8 storedAlignment(int code);
    bool fixed(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }
    // What the view draws of a cell; the heading row is drawn by the header, which
    // has its own colours.
    QVariant cellData(int r, int c, int role, bool asHeader) const;
    void resizeRows(int rows);
    void resizeCols(int cols);
    // Frees the extras of the cells in [from, to) of the array.
    void dropExtras(size_t from, size_t to);
    // Tells the views about a changed cell, or remembers it while quiet.
    void changed(int r, int c);
    void changedAll();

    int rows_ = 0;
    int cols_ = 0;
    bool header_ = false;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool quiet_ = false;
    bool stale_ = false;
    QBrush fixedBackground_;
    QBrush fixedForeground_;
    std::vector<Cell> cells_;
    std::vector<int> colAlign_;
    // Extras are few (coloured or pictured cells); the slots of dropped cells are reused.
    std::vector<Extras> extras_;
    std::vector<qint32> freeExtras_;
};

namespace flexgrid_detail {
// Whether a cell text reads as a number (a comma also serves as the decimal point).
bool readsAsNumber(const QString& s, double* value);
// The drawing alignment of an alignment code; General follows the text.
Qt::Alignment qtAlignment(int code, const QString& text);
} // namespace flexgrid_detail

} // namespace velmo::ui
