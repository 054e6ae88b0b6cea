#pragma once
// Lays a report definition out over its rows, page by page, and paints the pages on a
// printer (a real one, the preview's, or a PDF file).

#include "definition.h"

#include "platform/variant/variant.h"

#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace velmo::report {

// The rows a report shows, in order, with the names of their columns.
struct ReportData {
    QStringList columns;
    std::vector<std::vector<Variant>> rows;

    // Index of a column by name without regard to case, or -1.
    int column(const QString& name) const;
};

// The first field of the definition that the data do not have, or nullptr.
const FieldUse* unknownField(const Definition& d, const ReportData& data);

// Paints every page on `device`, whose painter `painter` is already active on it; the
// caller has set the device's page layout (see pageLayout). Answers the number of pages.
int paintReport(const Definition& d, const ReportData& data, QPagedPaintDevice& device, QPainter& painter);

// The page layout a definition prints on: its paper and orientation, no margins of the
// device (the definition's own margins are applied by the layout).
QPageLayout pageLayout(const Definition& d);

} // namespace velmo::report
