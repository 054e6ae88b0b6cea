#include "documents/registrazioni.h"

#include "documents/frmprotallegati.h"
#include "documents/frmprotvisallegati.h"
#include "documents/frmvisdocu1.h"
#include "platform/ui/forms/form.h"

namespace velmo::documents {

void registraFormDocumenti()
{
    ui::registerForm(NomeFrmVisDocu1, [] { return std::make_unique<FrmVisDocu1>(); });
    ui::registerForm(NomeFrmProtAllegati, [] { return std::make_unique<FrmProtAllegati>(); });
    ui::registerForm(NomeFrmProtVisAllegati, [] { return std::make_unique<FrmProtVisAllegati>(); });
}

} // namespace velmo::documents
