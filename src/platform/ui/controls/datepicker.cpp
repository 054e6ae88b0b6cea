/*
 * Wraps a Qt date editor so that the forms read and write its date as a Variant. "No date" is held
 * as the minimum date, which value() turns into Null and setValue() writes when the check box
 * option is on. Keys pass through routeKey before the editor sees them.
 */
#include "datepicker.h"

#include "platform/variant/vb.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace velmo::ui {

namespace datepicker_detail {

// The lowest date stands for "no date" and is shown as an empty box.
const QDate kNoDate(1601, 1, 1);

} // namespace datepicker_detail

DatePicker::DatePicker(const QString& name, QWidget* parent) : QDateEdit(parent)
{
    setObjectName(name);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(datepicker_detail::kNoDate);
    setDate(clock::now().date());
    // Connected last, so that setting today's date above raises no Change.
    connect(this, &QDateEdit::dateChanged, this, [this] { emit Change(); });
}

bool DatePicker::hasDate() const
{
    return !(nullable_ && date() == datepicker_detail::kNoDate);
}

Variant DatePicker::value() const
{
    if (!hasDate())
        return Variant::null();
    return Variant(date());
}

void DatePicker::setValue(const Variant& v)
{
    std::optional<QDateTime> when;
    if (v.isDateType())
        when = v.toDateTime();
    else if (!v.isNull() && !v.isEmpty())
        when = vb::parseDate(v.text());
    if (when) {
        setDate(when->date());
        return;
    }
    // Without the option, an unreadable value leaves the present date standing.
    if (nullable_)
        setDate(datepicker_detail::kNoDate);
}

void DatePicker::setCheckBox(bool on)
{
    nullable_ = on;
    // Qt shows this text in place of the minimum date; it must be a blank, since an empty string
    // turns the feature off.
    setSpecialValueText(on ? QStringLiteral(" ") : QString());
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    KeyHandlers h;
    h.keyPress = [this](int& ascii) { emit KeyPress(ascii); };
    routeKey(*this, *e, h, [this](QKeyEvent& ev) { QDateEdit::keyPressEvent(&ev); });
}

void DatePicker::focusInEvent(QFocusEvent* e)
{
    QDateEdit::focusInEvent(e);
    if (isFocusMove(*e))
        emit GotFocus();
}

void DatePicker::focusOutEvent(QFocusEvent* e)
{
    QDateEdit::focusOutEvent(e);
    if (isFocusMove(*e))
        emit LostFocus();
}

} // namespace velmo::ui
