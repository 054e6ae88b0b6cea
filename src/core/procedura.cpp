#include "procedura.h"

#include "errore_irreversibile.h"

namespace velmo::core {

Procedura::Procedura(QString modulo, QString routine)
    : modulo_(std::move(modulo))
    , routine_(std::move(routine))
{
}

bool Procedura::passo(const std::function<void()>& istruzione)
{
    while (!abbandonata_) {
        ui::Answer scelta = ui::Answer::Abort;
        try {
            istruzione();
            return true;
        } catch (...) {
            try {
                scelta = ErroreIrreversibile(modulo_, routine_);
            } catch (...) {
                // The dialog itself failed: leaving is the only safe choice.
                scelta = ui::Answer::Abort;
            }
        }
        if (scelta == ui::Answer::Retry)
            continue;
        if (scelta == ui::Answer::Ignore)
            return false;
        abbandonata_ = true;
    }
    return false;
}

} // namespace velmo::core
