#pragma once
// What the list view and the grid share about their columns: the width they ask for, and
// the widening of the columns whose texts are all numbers, dates or codes (isValueText),
// so that these are never cut. View is a QTreeView or a QTableView.

#include "control.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QSize>
#include <QString>

#include <algorithm>

namespace velmo::ui::columns {

// The view's own hint, wide enough for its shown columns as they are set.
template <class View>
QSize sizeHint(const View& view, QSize hint, int columns)
{
    int width = 0;
    for (int c = 0; c < columns; ++c)
        if (!view.isColumnHidden(c))
            width += view.columnWidth(c);
    width += 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width();
    hint.setWidth(std::max(hint.width(), width));
    return hint;
}

// Widens each shown column whose non-empty texts among the first rows (the ones the view
// measures) are all values to the width the view measures for it. textAt(row, column).
template <class View, class TextAt>
void fitValueColumns(View& view, int columns, int firstRow, int endRow, TextAt textAt)
{
    endRow = std::min(endRow, firstRow + 1000);
    for (int c = 0; c < columns; ++c) {
        if (view.isColumnHidden(c))
            continue;
        bool values = false;
        for (int r = firstRow; r < endRow; ++r) {
            const QString t = textAt(r, c);
            if (t.trimmed().isEmpty())
                continue;
            values = isValueText(t);
            if (!values)
                break;
        }
        if (values)
            // Through the base class, where the measure is public for both views.
            if (const int needed = static_cast<QAbstractItemView&>(view).sizeHintForColumn(c);
                needed > view.columnWidth(c))
                view.setColumnWidth(c, needed);
    }
}

} // namespace velmo::ui::columns
