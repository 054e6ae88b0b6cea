#pragma once
// Lays a report definition out over its rows, page by page, and paints the pages on a
// printer (a real one, the preview's, or a PDF file).

#include "definition.h"

#include "platform/variant/variant.h"

#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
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

namespace render_impl {
class Renderer;
struct Page;
} // namespace render_impl

// A report laid out with the metrics of the device it prints on: the pages, what each
// holds and so their number are known at once; a page is painted only when asked. The
// definition and the data must outlive it.
class Pagination {
public:
    Pagination(const Definition& d, const ReportData& data, const QPaintDevice& device);
    ~Pagination();
    Pagination(const Pagination&) = delete;
    Pagination& operator=(const Pagination&) = delete;

    int pageCount() const;
    // Paints page `index` (from 0). The painter works on the layout device or on any
    // other device whose coordinates are the layout device's pixels (a preview's page);
    // fonts keep the size they have on the layout device.
    void paintPage(QPainter& painter, int index) const;

private:
    std::unique_ptr<render_impl::Renderer> renderer_;
    std::vector<render_impl::Page> pages_;
};

// Paints every page on `device`, whose painter `painter` is already active on it; the
// caller has set the device's page layout (see pageLayout). Answers the number of pages.
int paintReport(const Definition& d, const ReportData& data, QPagedPaintDevice& device, QPainter& painter);

// The page layout a definition prints on: its paper and orientation, no margins of the
// device (the definition's own margins are applied by the layout).
QPageLayout pageLayout(const Definition& d);

} // namespace velmo::report
