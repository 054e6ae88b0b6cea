/*
 * Sets the pointer after processEvents returns, so other handlers may run inside either call and
 * callers must tolerate that.
 */
#include "cursore.h"

#include "platform/ui/service.h"

#include <QCoreApplication>

namespace velmo::core {

void CursoreAttesa()
{
    QCoreApplication::processEvents();
    ui::service().setPointer(ui::Pointer::Hourglass);
}

void CursoreNormale()
{
    QCoreApplication::processEvents();
    ui::service().setPointer(ui::Pointer::Default);
}

} // namespace velmo::core
