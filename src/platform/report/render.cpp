/*
 * Lays out a report's rows as bands on pages and paints those pages with QPainter.
 * Renderer::layout walks the rows once, measuring each band and assigning it a top and a page;
 * paint then draws one page from that result, adding the page header and footer, which layout only
 * leaves room for. Text is evaluated in both passes, because page numbers are known only when
 * painting. Pagination keeps a Renderer together with its pages, and paintReport runs through them
 * all on one device. The definition, data and device are held by reference and must outlive both.
 */
#include "render.h"

#include "platform/variant/vb.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <map>

namespace velmo::report {

namespace render_impl {

constexpr double MinimumShrink = 4.0; // pt
// Slack in the fit tests, so that rounding in sums of millimetres does not push a band that
// exactly fills the page onto the next one.
constexpr double Epsilon = 0.01;      // mm

// What a band is printed with: its row (-1 for none) and the detail rows it counts.
struct Context {
    int row = -1;
    int count = 0;
    // Page and pages stay 0 while layout measures; paint sets them on its own copies.
    int page = 0;
    int pages = 0;
};

// A band with its position on a page. It points into the definition's bands, so the definition
// must not change while pages exist. Both vectors run parallel to the band's items.
struct Placed {
    const Band* band = nullptr;
    Context context;
    double top = 0;                  // mm from the paper's top
    std::vector<double> shift;       // per item: how far it moves down
    std::vector<double> extraHeight; // per item: how much it grows
};

struct Page {
    std::vector<Placed> bands;
    // First and last row among the bands placed here, -1 if none has a row. They supply the fields
    // of the page header and the page footer respectively.
    int firstRow = -1;
    int lastRow = -1;
};

class Renderer {
public:
    Renderer(const Definition& d, const ReportData& data, const QPaintDevice& device)
        : d_(d), data_(data), device_(device)
    {
    }

    std::vector<Page> layout();
    void paint(QPainter& painter, const std::vector<Page>& pages, int pageIndex) const;

private:
    QString text(const Item& item, const Context& c) const;
    QFont font(const TextStyle& s, double size) const;
    int flags(const TextStyle& s) const;
    // Vertical distances use the vertical resolution and horizontal ones pxX, since a device may
    // differ between the two. At 600 dpi, 25.4 mm is 600 px.
    double px(double mm) const { return mm * device_.logicalDpiY() / 25.4; }
    double pxX(double mm) const { return mm * device_.logicalDpiX() / 25.4; }
    double mm(double px) const { return px * 25.4 / device_.logicalDpiY(); }
    // Height in mm the text of an item needs inside its width.
    double neededHeight(const Item& item, const QString& t) const;
    double fittingSize(const Item& item, const QString& t, double boxHeight) const;
    Placed measure(const Band& b, const Context& c) const;
    QString value(int row, const QString& field) const;
    // The metrics of an item's font at its own size on the layout device.
    const QFontMetricsF& metrics(const Item& item) const;
    // Column of a field named in the definition (found once per name).
    int column(const QString& nameInDefinition) const;

    const Definition& d_;
    const ReportData& data_;
    const QPaintDevice& device_;
    // Both caches are keyed by address, not by content: entries hold only while the definition's
    // items and strings stay where they are. They are mutable because const methods fill them.
    mutable std::map<const Item*, QFontMetricsF> metrics_;
    mutable std::map<const QString*, int> columns_;
};

// Pass only strings that live in the definition: a temporary's address could be reused later and
// find another name's column. A name that is not found is cached too, as -1.
int Renderer::column(const QString& nameInDefinition) const
{
    auto c = columns_.find(&nameInDefinition);
    if (c == columns_.end())
        c = columns_.emplace(&nameInDefinition, data_.column(nameInDefinition)).first;
    return c->second;
}

const QFontMetricsF& Renderer::metrics(const Item& item) const
{
    auto m = metrics_.find(&item);
    if (m == metrics_.end())
        m = metrics_.emplace(&item, QFontMetricsF(font(item.style, item.style.size), &device_)).first;
    return m->second;
}

// Text of a field on any row, empty for a row out of range, an unknown column or a null. It looks
// the column up by name without the cache because layout passes names held in its own local
// groups.
QString Renderer::value(int row, const QString& field) const
{
    if (row < 0 || row >= static_cast<int>(data_.rows.size()))
        return {};
    const int c = data_.column(field);
    if (c < 0)
        return {};
    const Variant& v = data_.rows.at(row).at(c);
    return v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
}

QString Renderer::text(const Item& item, const Context& c) const
{
    QString out;
    if (!item.style.when.isEmpty()) {
        const int col = column(item.style.when);
        const bool riga = c.row >= 0 && c.row < static_cast<int>(data_.rows.size());
        const Variant* v = riga && col >= 0 ? &data_.rows.at(c.row).at(col) : nullptr;
        // No row, an unknown column, a null and blank text all count as empty. An item with
        // `unless` therefore prints when the report has no rows, and one with `when` does not.
        const bool vuoto = !v || v->isNull() || v->isEmpty() || vb::CStr(*v).trimmed().isEmpty();
        if (vuoto != item.style.unless)
            return out;
    }
    for (const Segment& s : item.segments) {
        switch (s.kind) {
        case Segment::Kind::Literal:
            out += s.text;
            break;
        case Segment::Kind::Field: {
            if (c.row < 0 || c.row >= static_cast<int>(data_.rows.size()))
                break;
            const int col = column(s.text);
            if (col < 0)
                break;
            const Variant& v = data_.rows.at(c.row).at(col);
            if (s.format.isEmpty()) {
                out += v.isNull() || v.isEmpty() ? QString() : vb::CStr(v);
            } else if (s.format.startsWith(QLatin1String("mdy:"))) {
                // A date staged as month-first text, printed with the rest of the mask.
                const QDate d = QDate::fromString(vb::CStr(v).trimmed().left(10), QStringLiteral("MM/dd/yyyy"));
                out += d.isValid() ? vb::Format(Variant(QDateTime(d, QTime(0, 0))), s.format.mid(4))
                                   : (v.isNull() || v.isEmpty() ? QString() : vb::CStr(v));
            } else {
                out += vb::Format(v, s.format);
            }
            break;
        }
        case Segment::Kind::Page:
            out += QString::number(c.page);
            break;
        case Segment::Kind::Pages:
            out += QString::number(c.pages);
            break;
        case Segment::Kind::Count:
            out += QString::number(c.count);
            break;
        case Segment::Kind::Sum: {
            // The rows a footer closes: the `count` rows that end with its own.
            double totale = 0;
            // A group footer on row 7 with count 3 adds rows 5, 6 and 7; the report footer, with
            // the last row and the full count, starts at row 0. With no rows, row is -1 and the
            // loop does not run.
            for (int r = std::max(0, c.row - c.count + 1); r <= c.row; ++r)
                totale += vb::Val(value(r, s.text));
            out += vb::CStr(Variant(totale));
            break;
        }
        case Segment::Kind::Today:
            out += vb::dataGGMMAAAA(clock::now());
            break;
        }
    }
    return out;
}

QFont Renderer::font(const TextStyle& s, double size) const
{
    QFont f(s.family);
    f.setPointSizeF(size);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    // No ligatures: a printed "ffi" must stay three letters for whoever copies or
    // searches the text of a PDF.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// Measuring and drawing both take their flags from here, so text wraps under the same rules in
// each.
int Renderer::flags(const TextStyle& s) const
{
    return static_cast<int>(s.align) | (s.wrap ? Qt::TextWordWrap : 0);
}

double Renderer::neededHeight(const Item& item, const QString& t) const
{
    const QFontMetricsF& fm = metrics(item);
    // The practically unlimited height lets the text run past its box, so the result is the height
    // it really needs.
    const QRectF r = fm.boundingRect(QRectF(0, 0, pxX(item.w), 1e6), flags(item.style), t);
    return mm(r.height());
}

// The largest size from the item's own down to the minimum at which the text fits the box.
double Renderer::fittingSize(const Item& item, const QString& t, double boxHeight) const
{
    double size = item.style.size;
    // Goes down in half points: 10, 9.5, 9 and so on. The minimum is returned without testing
    // whether the text fits, and an item already at or below it keeps its own size.
    while (size > MinimumShrink) {
        const QFontMetricsF fm(font(item.style, size), &device_);
        const QRectF r = fm.boundingRect(QRectF(0, 0, pxX(item.w), 1e6), flags(item.style), t);
        // The width is tested as well because a text without wrap can be low enough and still run
        // out at the side.
        if (mm(r.height()) <= boxHeight + Epsilon && r.width() <= pxX(item.w) + 0.5)
            break;
        size = std::max(MinimumShrink, size - 0.5);
    }
    return size;
}

// Works out how far each item of a band grows and moves, without placing the band. An item of
// height 8 at y 0 that needs 20 grows by 12, and an item at y 10 then moves down by 12. Positions
// are compared as written in the definition, so the order of the items does not matter.
Placed Renderer::measure(const Band& b, const Context& c) const
{
    Placed p;
    p.band = &b;
    p.context = c;
    p.shift.assign(b.items.size(), 0.0);
    p.extraHeight.assign(b.items.size(), 0.0);
    for (size_t i = 0; i < b.items.size(); ++i) {
        const Item& it = b.items[i];
        if (it.kind == Item::Kind::Text && it.style.grow)
            p.extraHeight[i] = std::max(0.0, neededHeight(it, text(it, c)) - it.h);
    }
    // A grown item pushes down whatever starts below its original bottom.
    for (size_t j = 0; j < b.items.size(); ++j) {
        for (size_t i = 0; i < b.items.size(); ++i) {
            if (i != j && p.extraHeight[i] > 0 && b.items[i].y + b.items[i].h <= b.items[j].y + Epsilon)
                p.shift[j] += p.extraHeight[i];
        }
    }
    return p;
}

std::vector<Page> Renderer::layout()
{
    const QSizeF paper = d_.paperSize();
    const Band* pageHeader = d_.band(Band::Kind::PageHeader);
    const Band* pageFooter = d_.band(Band::Kind::PageFooter);
    // The body lies between the page header and footer at their defined heights. On A4 portrait
    // with margins of 12, a header of 30 and a footer of 8, it runs from 42 to 277 mm.
    const double bodyTop = d_.margins.top() + (pageHeader ? pageHeader->height : 0);
    const double bodyBottom = paper.height() - d_.margins.bottom() - (pageFooter ? pageFooter->height : 0);

    std::vector<Page> pages(1);
    double y = bodyTop;
    bool pageHasBody = false;

    const auto newPage = [&] {
        pages.emplace_back();
        y = bodyTop;
        pageHasBody = false;
    };
    // Puts a band at the current height, or does nothing if the definition lacks it. Bands are not
    // split: one that does not fit goes whole to a new page.
    const auto place = [&](const Band* b, const Context& c) {
        if (!b)
            return;
        Placed p = measure(*b, c);
        double grown = 0;
        // The band grows by the furthest any item's bottom has moved, its own growth plus its
        // shift, which keeps the space left below the items.
        for (size_t i = 0; i < b->items.size(); ++i)
            grown = std::max(grown, p.shift[i] + p.extraHeight[i]);
        const double h = b->height + grown;
        // Without the pageHasBody test, a band taller than the body would leave an empty page
        // before it; instead it is placed on the fresh page and runs over.
        if (pageHasBody && y + h > bodyBottom + Epsilon)
            newPage();
        p.top = y;
        y += h;
        pageHasBody = true;
        // Taken after newPage, which adds to the vector and may move the pages already in it.
        Page& page = pages.back();
        if (c.row >= 0) {
            if (page.firstRow < 0)
                page.firstRow = c.row;
            page.lastRow = c.row;
        }
        page.bands.push_back(std::move(p));
    };

    // Groups in the order their bands first appear, each with its header and footer.
    struct Group {
        QString field;
        const Band* header = nullptr;
        const Band* footer = nullptr;
        int count = 0;
    };
    std::vector<Group> groups;
    for (const Band& b : d_.bands) {
        if (b.kind != Band::Kind::GroupHeader && b.kind != Band::Kind::GroupFooter)
            continue;
        // Header and footer of one field share a group whatever the case of the name, and the
        // order of first appearance is the nesting, outermost first.
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.field.compare(b.groupField, Qt::CaseInsensitive) == 0; });
        if (g == groups.end()) {
            groups.push_back({b.groupField});
            g = groups.end() - 1;
        }
        (b.kind == Band::Kind::GroupHeader ? g->header : g->footer) = &b;
    }

    const int rows = static_cast<int>(data_.rows.size());
    place(d_.band(Band::Kind::ReportHeader), {rows > 0 ? 0 : -1, rows});
    const Band* detail = d_.band(Band::Kind::Detail);
    for (int r = 0; r < rows; ++r) {
        // Index of the outermost group whose value differs from the previous row. That group and
        // those inside it close and reopen, even where an inner value is unchanged. If nothing
        // changed, it equals groups.size() and the loops below do nothing.
        size_t changed = groups.size();
        for (size_t g = 0; g < groups.size(); ++g) {
            if (r == 0 || value(r, groups[g].field) != value(r - 1, groups[g].field)) {
                changed = g;
                break;
            }
        }
        if (r > 0) {
            // Innermost footer first, each with the last row of the group it closes. This must
            // come before the headers, which reset the counts the footers print.
            for (size_t g = groups.size(); g-- > changed;)
                place(groups[g].footer, {r - 1, groups[g].count});
        }
        for (size_t g = changed; g < groups.size(); ++g) {
            // A group that asks for a new page gets none if the page is still empty, so a report
            // opening with such a group does not start with a blank page.
            if (groups[g].header && groups[g].header->newPage && pageHasBody)
                newPage();
            groups[g].count = 0;
            place(groups[g].header, {r, 0});
        }
        for (Group& g : groups)
            ++g.count;
        place(detail, {r, rows});
    }
    // Closes the groups still open after the last row; with no rows, none was opened.
    if (rows > 0) {
        for (size_t g = groups.size(); g-- > 0;)
            place(groups[g].footer, {rows - 1, groups[g].count});
    }
    place(d_.band(Band::Kind::ReportFooter), {rows > 0 ? rows - 1 : -1, rows});
    return pages;
}

void Renderer::paint(QPainter& painter, const std::vector<Page>& pages, int pageIndex) const
{
    // On another device (a preview's view) a size in points would follow that device's
    // resolution: the size in the layout device's pixels keeps the page as printed.
    const bool foreign = painter.device() != &device_;
    const Page& page = pages.at(pageIndex);
    const int total = static_cast<int>(pages.size());
    const int rows = static_cast<int>(data_.rows.size());
    const QSizeF paper = d_.paperSize();

    // Works on copies, so the stored pages stay unchanged and a page can be painted again.
    std::vector<Placed> all;
    if (const Band* h = d_.band(Band::Kind::PageHeader)) {
        Placed p = measure(*h, {page.firstRow >= 0 ? page.firstRow : std::min(rows - 1, page.lastRow), rows});
        // Growth is dropped because layout reserved only the defined height: a taller header would
        // run into the body. The footer below is treated the same way.
        p.shift.assign(h->items.size(), 0.0);
        p.extraHeight.assign(h->items.size(), 0.0);
        p.top = d_.margins.top();
        all.push_back(std::move(p));
    }
    for (const Placed& p : page.bands)
        all.push_back(p);
    if (const Band* f = d_.band(Band::Kind::PageFooter)) {
        Placed p = measure(*f, {page.lastRow, rows});
        p.shift.assign(f->items.size(), 0.0);
        p.extraHeight.assign(f->items.size(), 0.0);
        p.top = paper.height() - d_.margins.bottom() - f->height;
        all.push_back(std::move(p));
    }

    const double left = d_.margins.left();
    for (Placed& p : all) {
        p.context.page = pageIndex + 1;
        p.context.pages = total;
        for (size_t i = 0; i < p.band->items.size(); ++i) {
            const Item& it = p.band->items[i];
            const double top = p.top + it.y + p.shift[i];
            QPen pen(Qt::black);
            // At least one pixel wide: at 96 dpi the default 0.25 mm would come to just under one.
            pen.setWidthF(std::max(1.0, px(it.penWidth)));
            switch (it.kind) {
            case Item::Kind::Line:
                painter.setPen(pen);
                painter.drawLine(QPointF(pxX(left + it.x), px(top)),
                                 QPointF(pxX(left + it.w), px(p.top + it.h + p.shift[i])));
                break;
            case Item::Kind::Box:
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(QRectF(pxX(left + it.x), px(top), pxX(it.w), px(it.h)));
                break;
            case Item::Kind::Text: {
                const QString t = text(it, p.context);
                if (t.isEmpty())
                    break;
                const double h = it.h + p.extraHeight[i];
                const double size = it.style.shrink ? fittingSize(it, t, h) : it.style.size;
                QFont f = font(it.style, size);
                // At 600 dpi, 10 pt becomes 83 px.
                if (foreign)
                    f.setPixelSize(std::max(1, qRound(size * device_.logicalDpiY() / 72.0)));
                painter.setFont(f);
                painter.setPen(Qt::black);
                painter.drawText(QRectF(pxX(left + it.x), px(top), pxX(it.w), px(h)), flags(it.style), t);
                break;
            }
            }
        }
    }
}

} // namespace render_impl

// If two columns share a name, the first one is used.
int ReportData::column(const QString& name) const
{
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// Answers the first field the data has no column for, or null if all are found. The pointer is
// into the definition. Rendering itself does not report such a field: it prints as nothing.
const FieldUse* unknownField(const Definition& d, const ReportData& data)
{
    for (const FieldUse& f : d.fields)
        if (data.column(f.name) < 0)
            return &f;
    return nullptr;
}

QPageLayout pageLayout(const Definition& d)
{
    // Margins are zero because the renderer adds the definition's margins to its coordinates,
    // measured from the paper's corner; set here too, they would count twice.
    return QPageLayout(d.pageSize, d.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

Pagination::Pagination(const Definition& d, const ReportData& data, const QPaintDevice& device)
    : renderer_(std::make_unique<render_impl::Renderer>(d, data, device))
    , pages_(renderer_->layout())
{
}

Pagination::~Pagination() = default;

int Pagination::pageCount() const
{
    return static_cast<int>(pages_.size());
}

void Pagination::paintPage(QPainter& painter, int index) const
{
    renderer_->paint(painter, pages_, index);
}

// The painter must already be active on this same device. Its first page is then open, so newPage
// is called only between pages. Answers the page count, at least 1 even without rows.
int paintReport(const Definition& d, const ReportData& data, QPagedPaintDevice& device, QPainter& painter)
{
    const Pagination pages(d, data, device);
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        pages.paintPage(painter, i);
    }
    return pages.pageCount();
}

} // namespace velmo::report
