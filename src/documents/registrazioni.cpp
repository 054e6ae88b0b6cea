#include "documents/registrazioni.h"

#include "documents/frmvisdocu1.h"
#include "platform/ui/forms/form.h"

namespace velmo::documents {

void registraFormDocumenti()
{
    ui::registerForm(NomeFrmVisDocu1, [] { return std::make_unique<FrmVisDocu1>(); });
}

} // namespace velmo::documents
