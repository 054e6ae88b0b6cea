#include "classification/registrazioni.h"

#include "platform/ui/forms/form.h"

namespace velmo::classification {

void registraFormClassificazione()
{
}

} // namespace velmo::classification
