#include "addressbook/registrazioni.h"

#include "platform/ui/forms/form.h"

namespace velmo::addressbook {

void registraFormRubrica()
{
}

} // namespace velmo::addressbook
