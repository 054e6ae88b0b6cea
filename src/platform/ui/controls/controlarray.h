#pragma once
// A control array: controls that share a name and are told apart by an index. Each
// item's objectName is "Name(i)"; handlers receive the index.
//
//   ControlArray<OptionButton> OptTipoProtocollo{"OptTipoProtocollo"};
//   OptTipoProtocollo.add(0, new OptionButton({}, "Entrata", FrP1));
//   OptTipoProtocollo.add(1, new OptionButton({}, "Uscita", FrP1));
//   OptTipoProtocollo.connect(&OptionButton::Click, this, &FrmX::OptTipoProtocollo_Click);
//   OptTipoProtocollo(1)->setValue(true);
//
// Connect after every item is added: items added later are not connected.

#include "platform/variant/variant.h"

#include <QObject>
#include <QString>

#include <map>
#include <vector>

namespace velmo::ui {

template <class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    static QString itemName(const QString& name, int index)
    {
        return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    }

    // Takes an item (owned by its Qt parent) under an index and names it "Name(i)".
    T* add(int index, T* control)
    {
        control->setObjectName(itemName(name_, index));
        items_[index] = control;
        return control;
    }

    // The item at an index; error 340 when the array has no such element.
    T* operator()(int index) const
    {
        const auto it = items_.find(index);
        if (it == items_.end())
            throw RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist")
                                        .arg(index));
        return it->second;
    }
    bool contains(int index) const { return items_.count(index) != 0; }
    int count() const { return static_cast<int>(items_.size()); }
    int lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
    int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
    std::vector<int> indexes() const
    {
        std::vector<int> out;
        for (const auto& [i, c] : items_)
            out.push_back(i);
        return out;
    }
    template <class F>
    void forEach(F&& f) const
    {
        for (const auto& [i, c] : items_)
            f(i, c);
    }

    // Connects a signal of every item to a handler that receives the item's index.
    template <class Signal, class R>
    void connect(Signal signal, R* receiver, void (R::*handler)(int)) const
    {
        for (const auto& [i, c] : items_) {
            const int index = i;
            QObject::connect(c, signal, receiver, [receiver, handler, index] {
                (receiver->*handler)(index);
            });
        }
    }

    // The same for handlers that also take the signal's arguments:
    //   Campo.connectArgs(&TEditBox::KeyPress, this, &FrmX::Campo_KeyPress);
    //   void Campo_KeyPress(int index, int& keyAscii);
    template <class C, class... SA, class R>
    void connectArgs(void (C::*signal)(SA...), R* receiver, void (R::*handler)(int, SA...)) const
    {
        for (const auto& [i, c] : items_) {
            const int index = i;
            QObject::connect(c, signal, receiver, [receiver, handler, index](SA... args) {
                (receiver->*handler)(index, args...);
            });
        }
    }

private:
    QString name_;
    std::map<int, T*> items_;
};

} // namespace velmo::ui
