#pragma once
// The print preview dialog of a report, painting a page only when the dialog shows it.
//
// The report is laid out when the dialog asks for its pages, so their number ("Pagina
// N di M") and every total are known at once; the dialog gets that many blank pages and
// each is painted over the first time it comes into view. A print or an export to PDF
// started from the dialog paints every page, as a print to a printer does.

#include "render.h"

#include <QObject>

#include <memory>
#include <vector>

class QGraphicsItem;
class QPrinter;
class QPrintPreviewDialog;
class QPrintPreviewWidget;

namespace velmo::report {

class LazyPreview : public QObject {
    Q_OBJECT
public:
    // Serves `dialog` (whose printer stays alive as long as it) with the report; the
    // definition and the data must outlive this object.
    LazyPreview(QPrintPreviewDialog& dialog, const Definition& d, const ReportData& data);
    ~LazyPreview() override;

    // Pages of the last preview or print the dialog asked for.
    int pageCount() const { return pageCount_; }
    // How many times a page was painted for the screen.
    int pagesPainted() const { return pagesPainted_; }

private:
    class PageLayer;

    void paintRequested(QPrinter* printer);
    void previewChanged();

    QPrintPreviewWidget* widget_ = nullptr;
    const Definition& definition_;
    const ReportData& data_;
    QPrinter* printer_ = nullptr;
    std::unique_ptr<Pagination> pagination_;
    bool pending_ = false; // a preview was asked for and its pages are not yet covered
    bool eager_ = false;   // the dialog's pages could not be reached: paint them all
    int pageCount_ = 0;
    int pagesPainted_ = 0;
};

} // namespace velmo::report
