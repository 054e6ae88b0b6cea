#pragma once
// The date picker: a date shown "dd/mm/yyyy" with a drop-down calendar. With the check
// box option it can also hold no date, and its value is then Null.

#include "control.h"

#include "platform/variant/variant.h"

#include <QDateEdit>

namespace velmo::ui {

class DatePicker : public QDateEdit, public WithTag<DatePicker> {
    Q_OBJECT
public:
    explicit DatePicker(const QString& name, QWidget* parent = nullptr);

    // A Date, or Null when the picker holds no date.
    Variant value() const;
    // A date (its time is dropped); Null, Empty or a text that is not a date clears the
    // picker when it may hold no date, and is ignored otherwise.
    void setValue(const Variant& v);
    bool hasDate() const;
    // Lets the picker hold no date (shown empty).
    void setCheckBox(bool on);
    bool checkBox() const { return nullable_; }

    int day() const { return date().day(); }
    int month() const { return date().month(); }
    int year() const { return date().year(); }

signals:
    void Change();
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool nullable_ = false;
};

} // namespace velmo::ui
