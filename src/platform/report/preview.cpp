#include "preview.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace velmo::report {

// Lies over one of the dialog's pages and paints the report's page on it when the view
// draws it; the view caches what it drew.
class LazyPreview::PageLayer : public QGraphicsItem {
public:
    PageLayer(LazyPreview& owner, int index, const QRectF& paper, const QPointF& origin, QGraphicsItem* page)
        : QGraphicsItem(page), owner_(owner), index_(index), paper_(paper)
    {
        setPos(origin);
        setCacheMode(DeviceCoordinateCache);
    }

    QRectF boundingRect() const override { return paper_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (!owner_.pagination_)
            return;
        painter->save();
        painter->setClipRect(paper_);
        owner_.pagination_->paintPage(*painter, index_);
        painter->restore();
        ++owner_.pagesPainted_;
    }

private:
    LazyPreview& owner_;
    int index_;
    QRectF paper_;
};

LazyPreview::LazyPreview(QPrintPreviewDialog& dialog, const Definition& d, const ReportData& data)
    : QObject(&dialog), widget_(dialog.findChild<QPrintPreviewWidget*>()), definition_(d), data_(data)
{
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &LazyPreview::paintRequested);
    if (widget_)
        connect(widget_, &QPrintPreviewWidget::previewChanged, this, &LazyPreview::previewChanged);
}

LazyPreview::~LazyPreview() = default;

void LazyPreview::paintRequested(QPrinter* printer)
{
    QPainter painter(printer);
    // The dialog records its preview through a picture engine; a print or an export
    // started from it comes through the printer's own engine and gets every page.
    const bool preview = widget_ && !eager_ && painter.paintEngine()
        && painter.paintEngine()->type() == QPaintEngine::Picture;
    if (!preview) {
        pageCount_ = paintReport(definition_, data_, *printer, painter);
        return;
    }
    printer_ = printer;
    pagination_ = std::make_unique<Pagination>(definition_, data_, *printer);
    pageCount_ = pagination_->pageCount();
    for (int i = 1; i < pageCount_; ++i)
        printer->newPage();
    pending_ = true;
}

void LazyPreview::previewChanged()
{
    if (!pending_)
        return;
    pending_ = false;
    // The dialog's pages are the scene's top items, in the order it made them.
    const auto* view = widget_->findChild<QGraphicsView*>();
    QGraphicsScene* scene = view ? view->scene() : nullptr;
    std::vector<QGraphicsItem*> pages;
    if (scene) {
        for (QGraphicsItem* item : scene->items(Qt::AscendingOrder))
            if (!item->parentItem())
                pages.push_back(item);
    }
    if (static_cast<int>(pages.size()) != pageCount_) {
        eager_ = true;
        pagination_.reset();
        widget_->updatePreview();
        return;
    }
    const QPageLayout layout = printer_->pageLayout();
    const QRectF paper(QPointF(0, 0), QSizeF(layout.fullRectPixels(printer_->resolution()).size()));
    const QPointF origin = layout.paintRectPixels(printer_->resolution()).topLeft();
    for (int i = 0; i < pageCount_; ++i)
        new PageLayer(*this, i, paper, origin, pages[static_cast<size_t>(i)]);
}

} // namespace velmo::report
