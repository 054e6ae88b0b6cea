#pragma once
// What every control of the forms shares: the Tag text, the units of the stored
// layouts (twips), the key codes the handlers receive and the capitals rule of the
// name, address and code fields.

#include <QString>

#include <functional>

class QFocusEvent;
class QFontMetrics;
class QKeyEvent;
class QObject;
class QWidget;

namespace velmo::ui {

// Tag of any control, menu item or form: a free text kept as the property "Tag".
QString tag(const QObject* control);
void setTag(QObject* control, const QString& value);

// Gives a control class tag() and setTag() on the shared property.
template <class Derived>
class WithTag {
public:
    QString tag() const { return ui::tag(static_cast<const Derived*>(this)); }
    void setTag(const QString& value) { ui::setTag(static_cast<Derived*>(this), value); }
};

// Twips, the unit of the stored layouts and column widths: 15 twips per pixel.
constexpr int kTwipsPerPixel = 15;
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

// Widths that a stored layout gives for text (list and grid columns) were measured in
// the original's 8-point font, about 6 pixels a character: a font of this workstation that
// sets text wider widens them by the ratio of its average width of digits and letters
// (never narrows them), so that the text they were sized for fits.
double textScale(const QFontMetrics& metrics);
int textTwipsToPixels(int twips, const QFontMetrics& metrics);

// A number, a date or time, or a code: digits with their separators ("2025/0020869",
// "18/12/2026 10:49:11", "10,50"), or capitals and digits without blanks ("RAG01").
// These texts are never cut: the boxes, list columns and grid columns showing them widen
// to fit.
bool isValueText(const QString& text);

// The capitals rule of typed characters: a character whose capital is one of
// "ABCDEFGHIJKLMNOPQRSTUVXYWZ" becomes that capital; digits, accented letters,
// punctuation and control characters pass unchanged. Works on character codes.
int typedCapital(int keyAscii);

// Key codes as the handlers receive them: the character code of a typed key (13 Enter,
// 27 Esc, 8 Backspace; 0 when the key types nothing) and the key code of a pressed key
// (112 F1 ... 123 F12, 13 Enter, 27 Esc, 46 Delete, 37-40 arrows, 65-90 letters, ...).
int keyAscii(const QKeyEvent& e);
int keyCode(const QKeyEvent& e);
// Shift state: 1 Shift, 2 Ctrl, 4 Alt, added together.
int shiftState(const QKeyEvent& e);

namespace key {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int F1 = 112;
} // namespace key

// A focus change inside the window (not the window losing the activation to another
// window, nor a popup menu opening): only these raise GotFocus and LostFocus.
bool isFocusMove(const QFocusEvent& e);

// A form that sees typed keys before its controls (the original's KeyPreview).
class KeyPreviewer {
public:
    virtual ~KeyPreviewer() = default;
    virtual bool keyPreviewEnabled() const = 0;
    // Setting the code to 0 swallows the key before the control sees it.
    virtual void previewKeyDown(int& keyCode, int shift) = 0;
    virtual void previewKeyPress(int& keyAscii) = 0;
};

// Runs a key event through the owning form's preview, the control's KeyDown and KeyPress
// handlers (and the capitals rule when asked), then hands what is left to the widget's
// own handling: the event as it came, one carrying the replaced character, or nothing
// when a handler set the code to 0.
struct KeyHandlers {
    std::function<void(int& keyCode, int shift)> keyDown;
    std::function<void(int& keyAscii)> keyPress;
    bool capitals = false;
    // Further filter of the control's own (a date box drops letters): answers the
    // character to keep, 0 to drop it.
    std::function<int(int keyAscii)> filter;
};
void routeKey(QWidget& control, QKeyEvent& e, const KeyHandlers& handlers,
              const std::function<void(QKeyEvent&)>& base);

} // namespace velmo::ui
