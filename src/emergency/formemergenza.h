#pragma once
// The emergency list-and-detail windows: registry windows with a button bar of their own.

#include "core/formbottoni.h"

namespace velmo::emergency {

class FormEmergenza : public core::FormBottoni {
protected:
    explicit FormEmergenza(const QString& nome) : core::FormBottoni(nome) {}

    // A search year is empty or a number; otherwise the operator reads why and the box
    // takes the focus.
    static bool annoAccettato(ui::TextBox& anno);
    // A code box's key: a letter becomes a capital; true on Enter, which the box then
    // does not see.
    static bool invio(int& keyAscii);
    // Deletes the rows of the table that gCondizione names; true when the table writer
    // reported success.
    static bool cancellaRighe(const QString& tabella);
};

} // namespace velmo::emergency
