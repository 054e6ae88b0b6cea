/*
 * Keeps one replaceable callback through which the scanner choice is opened.
 */
#include "sceltascanner.h"

namespace velmo::core {

namespace sceltascannerdetail {

SceltaScanner& scelta()
{
    // Built at the first call, so a registration made during static initialisation finds it ready.
    static SceltaScanner s;
    return s;
}

} // namespace sceltascannerdetail

void registraSceltaScanner(SceltaScanner scelta)
{
    sceltascannerdetail::scelta() = std::move(scelta);
}

bool sceltaScannerDisponibile()
{
    return bool(sceltascannerdetail::scelta());
}

void ApriSceltaScanner(QWidget* parent)
{
    if (const SceltaScanner& s = sceltascannerdetail::scelta())
        s(parent);
}

} // namespace velmo::core
