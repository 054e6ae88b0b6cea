/*
 * Holds what the controls share: tags kept as a dynamic property, conversion between twips and
 * pixels, tests on texts, and the translation of Qt key events into the integer codes that
 * handlers work with. The key path meets in routeKey, which takes its codes from keyCode, keyAscii
 * and shiftState, offers them to the enclosing previewer and then to the control's handlers, and
 * hands what is left to the widget.
 */
#include "control.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QObject>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velmo::ui {

namespace control_detail {

constexpr const char* kTagProperty = "Tag";
// Only membership counts, so the order of the letters does not matter.
const QString kCapitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXYWZ");

KeyPreviewer* previewerOf(QWidget& control)
{
    for (QWidget* w = control.parentWidget(); w; w = w->parentWidget()) {
        // The nearest previewer decides: if its preview is off the search ends, and those further
        // out are not asked.
        if (auto* p = dynamic_cast<KeyPreviewer*>(w))
            return p->keyPreviewEnabled() ? p : nullptr;
    }
    return nullptr;
}

} // namespace control_detail

QString tag(const QObject* control)
{
    return control ? control->property(control_detail::kTagProperty).toString() : QString();
}

void setTag(QObject* control, const QString& value)
{
    if (control)
        control->setProperty(control_detail::kTagProperty, value);
}

int twipsToPixels(int twips)
{
    // Divided as doubles and rounded to the nearest pixel; integer division would cut the fraction
    // off.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

double textScale(const QFontMetrics& metrics)
{
    static const QString campione =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    constexpr double originale = 6.0;
    const double media = metrics.horizontalAdvance(campione) / double(campione.size());
    // The mean advance of the 62 sample characters is set against 6 pixels: a total of 465 gives
    // 7.5, hence 1.25. A narrower font gives 1, so texts do not get less room than their stored
    // size.
    return std::max(1.0, media / originale);
}

int textTwipsToPixels(int twips, const QFontMetrics& metrics)
{
    // Rounded once, after scaling, so the error of an earlier rounding is not multiplied.
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel * textScale(metrics)));
}

bool isValueText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 32)
        return false;
    bool cifra = false;
    bool spazio = false;
    bool lettera = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9')
            cifra = true;
        else if (c == u' ')
            spazio = true;
        else if (c >= u'A' && c <= u'Z')
            lettera = true;
        else if (!QStringView(u"/.:,-_").contains(c))
            return false;
    }
    // A digit is required, and spaces and letters may not occur together: "12/05/2024", "AB-123"
    // and "1 250,00" pass, "VIA 12" and "---" do not.
    return cifra && !(spazio && lettera);
}

int typedCapital(int keyAscii)
{
    // A QChar holds 16 bits; codes beyond that, zero and negative ones come back unchanged.
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    const QString upper = QString(QChar(keyAscii)).toUpper();
    // "a" (97) gives 65. "à" stays as typed, since "À" is not in the list, and so does "ß", whose
    // capital form is two letters.
    if (upper.size() == 1 && control_detail::kCapitals.contains(upper.at(0)))
        return upper.at(0).unicode();
    return keyAscii;
}

bool isFocusMove(const QFocusEvent& e)
{
    return e.reason() != Qt::ActiveWindowFocusReason && e.reason() != Qt::PopupFocusReason;
}

int keyAscii(const QKeyEvent& e)
{
    // Settled by key rather than text, so both Return keys give one code whatever text the event
    // carries.
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Return;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Backspace:
        return key::Back;
    case Qt::Key_Tab:
        return key::Tab;
    default:
        break;
    }
    const QString text = e.text();
    if (text.size() != 1)
        return 0;
    const QChar c = text.at(0);
    // Delete and the arrows carry control characters on some platforms: not typed keys.
    if (c.unicode() == 0x7F || (c.unicode() < 32 && !(e.modifiers() & Qt::ControlModifier)))
        return 0;
    // With Ctrl held a control character does count: Ctrl+C, when its text is character 3, gives
    // 3.
    return c.unicode();
}

int keyCode(const QKeyEvent& e)
{
    const int k = e.key();
    // Qt's function keys are consecutive, so the distance from F1 carries over: F3 gives key::F1 +
    // 2.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return key::F1 + (k - Qt::Key_F1);
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // Qt's codes of letters and digits are their ASCII capitals
    switch (k) {
    case Qt::Key_Backspace: return key::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Delete: return key::Delete;
    default: return 0;
    }
}

int shiftState(const QKeyEvent& e)
{
    // Each modifier has a bit of its own: Shift with Ctrl gives 1 + 2 = 3.
    int s = 0;
    if (e.modifiers() & Qt::ShiftModifier)
        s |= 1;
    if (e.modifiers() & Qt::ControlModifier)
        s |= 2;
    if (e.modifiers() & Qt::AltModifier)
        s |= 4;
    return s;
}

// Runs a key in two stages, first its key code and then its character, and in both the form's
// preview comes before the control's handlers. They change the code in place; once it is 0, the
// later steps are skipped, the event is accepted and base is not called.
void routeKey(QWidget& control, QKeyEvent& e, const KeyHandlers& handlers,
              const std::function<void(QKeyEvent&)>& base)
{
    KeyPreviewer* preview = control_detail::previewerOf(control);
    const int shift = shiftState(e);

    int code = keyCode(e);
    if (code != 0) {
        if (preview)
            preview->previewKeyDown(code, shift);
        if (code != 0 && handlers.keyDown)
            handlers.keyDown(code, shift);
        // Swallowing the key code also cancels the character stage. Changing it to another nonzero
        // code does not alter what base receives.
        if (code == 0) {
            e.accept();
            return;
        }
    }

    const int original = keyAscii(e);
    int ascii = original;
    if (ascii != 0) {
        if (preview)
            preview->previewKeyPress(ascii);
        // Capitals come before the filter, so the filter judges the letter that would be typed;
        // keyPress has the last word.
        if (ascii != 0 && handlers.capitals)
            ascii = typedCapital(ascii);
        if (ascii != 0 && handlers.filter)
            ascii = handlers.filter(ascii);
        if (ascii != 0 && handlers.keyPress)
            handlers.keyPress(ascii);
        if (ascii == 0) {
            e.accept();
            return;
        }
    }

    // Keys without a character, such as the arrows, leave here too, with both values 0.
    if (ascii == original) {
        base(e);
        return;
    }
    // A handler replaced the character: the widget types the new one.
    const QString text = QString(QChar(ascii));
    // The key has to agree with the new text, since a widget may act on either: "b" turned into 66
    // is sent as Key_B with the text "B". A character outside these cases keeps the key that was
    // pressed.
    int qtKey = e.key();
    if (ascii == key::Return)
        qtKey = Qt::Key_Return;
    else if (ascii == key::Back)
        qtKey = Qt::Key_Backspace;
    else if (ascii == key::Escape)
        qtKey = Qt::Key_Escape;
    else if (ascii >= 'a' && ascii <= 'z')
        qtKey = Qt::Key_A + (ascii - 'a');
    else if (ascii >= 'A' && ascii <= 'Z')
        qtKey = Qt::Key_A + (ascii - 'A');
    QKeyEvent replaced(e.type(), qtKey, e.modifiers(), text, e.isAutoRepeat(),
                       static_cast<quint16>(e.count()));
    base(replaced);
    // Qt looks at the original event to decide whether the parent gets the key, so the widget's
    // answer is copied back.
    e.setAccepted(replaced.isAccepted());
}

} // namespace velmo::ui
