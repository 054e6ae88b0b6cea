#include "maintenance/registrazioni.h"

#include "platform/ui/forms/form.h"

namespace velmo::maintenance {

void registraFormManutenzione()
{
}

} // namespace velmo::maintenance
