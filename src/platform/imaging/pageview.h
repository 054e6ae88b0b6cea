#pragma once
// The display of a scanned document in a window: one page of a Document at a zoom in
// per cent, in a scrolling area. Changes of file, page or zoom take effect at display(),
// as the forms expect of their imaging control.

#include "platform/imaging/document.h"

#include <QScrollArea>

class QLabel;

namespace velmo::imaging {

class PageView : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(const QString& name, QWidget* parent = nullptr);

    // The file shown (read again at each call); "" shows nothing.
    void setImage(const QString& path);
    QString image() const { return document_.path(); }
    int pageCount() const { return document_.pageCount(); }
    const Document& document() const { return document_; }

    // Current page, from 1; kept within 1..pageCount at display().
    int page() const { return page_; }
    void setPage(int page) { page_ = page; }
    // Zoom in per cent (at least 1).
    int zoom() const { return zoom_; }
    void setZoom(int percent) { zoom_ = std::max(percent, 1); }

    // Draws the current page at the current zoom; nothing when there is no page.
    void display();
    // Sets the zoom at which the whole current page fits the visible area, and draws it.
    // Asked before the view is shown (a window loading its document), it is done again
    // when the view is shown, the area having no size of its own until then.
    void fit();
    // Drops the file and the picture.
    void clear();

    // The page as drawn by the last display(), null when nothing is shown.
    QSize shownSize() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Document document_;
    QLabel* foglio_;
    int page_ = 1;
    int zoom_ = 100;
    bool fitOnShow_ = false;
};

} // namespace velmo::imaging
