/*
 * Keeps the program's end in an exception pointer while the step runs, so core::Procedura sees no
 * error to ask about, and rethrows it once the step is over.
 */
#include "shell/guardia.h"

#include "core/procedura.h"
#include "shell/avvio.h"

#include <exception>

namespace velmo::shell {

bool Guardia(const QString& modulo, const QString& routine, const std::function<void()>& corpo)
{
    core::Procedura p(modulo, routine);
    std::exception_ptr fine;
    const bool fatto = p.passo([&] {
        try {
            corpo();
        } catch (const FineProgramma&) {
            fine = std::current_exception();
        }
    });
    if (fine)
        std::rethrow_exception(fine);
    return fatto;
}

} // namespace velmo::shell
