#include "screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

namespace velmo::ui {

bool saveScreenshot(QWidget& widget, const QString& pngPath)
{
    if (!widget.isVisible()) {
        if (widget.layout())
            widget.layout()->activate();
        // A window never shown has the toolkit's default size: take the one it asks for.
        if (widget.isWindow() && !widget.testAttribute(Qt::WA_Resized))
            widget.adjustSize();
        else
            widget.resize(widget.size().expandedTo(widget.sizeHint()));
        widget.show();
    }
    // Twice: the first round lays out and queues the merges and repaints it causes.
    QApplication::processEvents();
    QApplication::processEvents();
    QDir().mkpath(QFileInfo(pngPath).absolutePath());
    return widget.grab().save(pngPath, "PNG");
}

} // namespace velmo::ui
