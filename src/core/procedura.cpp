/*
 * Runs form statements under a guard that turns an exception into a question to the operator and
 * repeats, skips or leaves by the answer. Procedura remembers the choice to leave in abbandonata_,
 * which bars its later steps; passoConAvviso keeps no state and hands the choice to its caller.
 */
#include "procedura.h"

#include "errore_corrente.h"
#include "errore_irreversibile.h"
#include "platform/ui/service.h"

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
        // Whatever is neither Retry nor Ignore counts as leaving.
        abbandonata_ = true;
    }
    return false;
}

EsitoPasso passoConAvviso(const std::function<void()>& istruzione)
{
    for (;;) {
        try {
            istruzione();
            return EsitoPasso::Fatto;
        } catch (const std::exception& e) {
            // Only std::exception gets here; anything else thrown passes on to the caller.
            switch (ui::msgBox(MsgErroreImprevisto + erroreDa(e).descrizione, ui::Buttons::AbortRetryIgnore)) {
            case ui::Answer::Retry:
                continue;
            case ui::Answer::Ignore:
                return EsitoPasso::Saltato;
            default:
                return EsitoPasso::Lasciato;
            }
        }
    }
}

} // namespace velmo::core
