#pragma once
// A maintenance window opened from the menu as a child window, whose toolbar offers the
// single key "ESCI": the key list is taken on the first activation, "ESCI" unloads the
// window, a deactivation leaves the status bar "Pronto" with no message.

#include "platform/ui/forms/form.h"

namespace velmo::maintenance {

class FinestraEsci : public ui::Form {
public:
    using ui::Form::Form;

    void ELABORATBAR(const QString& key) override;

protected:
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    bool giaAttivata_ = false;
};

} // namespace velmo::maintenance
