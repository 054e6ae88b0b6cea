#pragma once
// Renders a window to a PNG file so a person can look at a form without a display
// (run under the offscreen platform or Xvfb).

#include <QString>

class QWidget;

namespace velmo::ui {

// Shows the widget if it is not shown yet (as a window of its own when it has no
// parent), lets pending layout and painting run, and writes its picture. Answers false
// when the file cannot be written.
bool saveScreenshot(QWidget& widget, const QString& pngPath);

} // namespace velmo::ui
