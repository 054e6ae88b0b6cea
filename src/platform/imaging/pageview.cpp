/*
 * Shows one page of a document as a scaled pixmap on a label inside a scroll area. Setters only
 * record the file, page and zoom; display() clamps the page, decodes it again and resizes the
 * label, and fit() works out a zoom before calling display(). Without a readable page the label is
 * emptied and shrunk to nothing.
 */
#include "platform/imaging/pageview.h"

#include <QLabel>
#include <QPixmap>

namespace velmo::imaging {

PageView::PageView(const QString& name, QWidget* parent) : QScrollArea(parent), foglio_(new QLabel)
{
    setObjectName(name);
    foglio_->setObjectName(name + QStringLiteral("_pagina"));
    foglio_->setAlignment(Qt::AlignCenter);
    setWidget(foglio_);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

void PageView::setImage(const QString& path)
{
    document_ = path.isEmpty() ? Document() : Document(path);
    page_ = 1;
    fitOnShow_ = false;
}

void PageView::clear()
{
    document_ = Document();
    page_ = 1;
    fitOnShow_ = false;
    foglio_->clear();
    foglio_->resize(0, 0);
}

void PageView::display()
{
    if (document_.pageCount() == 0) {
        foglio_->clear();
        foglio_->resize(0, 0);
        return;
    }
    page_ = std::clamp(page_, 1, document_.pageCount());
    const QImage img = document_.page(page_);
    if (img.isNull()) {
        foglio_->clear();
        foglio_->resize(0, 0);
        return;
    }
    const QSize misura(std::max(1, img.width() * zoom_ / 100), std::max(1, img.height() * zoom_ / 100));
    foglio_->setPixmap(QPixmap::fromImage(img.scaled(misura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    foglio_->resize(misura);
}

void PageView::fit()
{
    // A hidden view leaves the request pending for showEvent(); once visible, the same line clears
    // it, so later shows keep the user's zoom.
    fitOnShow_ = !isVisible();
    if (document_.pageCount() > 0) {
        page_ = std::clamp(page_, 1, document_.pageCount());
        const QImage img = document_.page(page_);
        const QSize area = viewport()->size();
        // An 800x600 viewport and a 1600x2400 page give min(50, 25), so the zoom is 25 per cent.
        if (!img.isNull() && area.width() > 0 && area.height() > 0)
            zoom_ = std::max(1, std::min(area.width() * 100 / img.width(), area.height() * 100 / img.height()));
    }
    display();
}

void PageView::showEvent(QShowEvent* e)
{
    QScrollArea::showEvent(e);
    if (fitOnShow_)
        fit();
}

QSize PageView::shownSize() const
{
    return foglio_->pixmap().isNull() ? QSize() : foglio_->pixmap().size();
}

} // namespace velmo::imaging
