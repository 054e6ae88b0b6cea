/*
 * Gives the form registry one factory for each window of the documents subsystem, keyed by the
 * window's name constant. The factories build nothing here: a window comes into being when its
 * factory is called. The same function also hands core the callback that opens the scanner choice,
 * so it has to run before either is asked for.
 */
#include "documents/registrazioni.h"

#include "documents/frmcambiaemail.h"
#include "documents/frmemail.h"
#include "documents/frmemailgen.h"
#include "documents/frmprotallegati.h"
#include "documents/frmprotemail.h"
#include "documents/frmprotemailcanc.h"
#include "documents/frmprotvisallegati.h"
#include "documents/frmscan.h"
#include "documents/frmvisdocu1.h"
#include "core/sceltascanner.h"
#include "platform/imaging/scanner.h"
#include "platform/ui/forms/form.h"

namespace velmo::documents {

void registraFormDocumenti()
{
    ui::registerForm(NomeFrmVisDocu1, [] { return std::make_unique<FrmVisDocu1>(); });
    ui::registerForm(NomeFrmProtAllegati, [] { return std::make_unique<FrmProtAllegati>(); });
    ui::registerForm(NomeFrmProtVisAllegati, [] { return std::make_unique<FrmProtVisAllegati>(); });
    ui::registerForm(NomeFrmEmail, [] { return std::make_unique<FrmEmail>(); });
    ui::registerForm(NomeFrmEmailGen, [] { return std::make_unique<FrmEmailGen>(); });
    ui::registerForm(NomeFrmCambiaEmail, [] { return std::make_unique<FrmCambiaEmail>(); });
    ui::registerForm(NomeFrmProtEmail, [] { return std::make_unique<FrmProtEmail>(); });
    ui::registerForm(NomeFrmProtEmailCanc, [] { return std::make_unique<FrmProtEmailCanc>(); });
    ui::registerForm(NomeFrmSCAN, [] { return std::make_unique<FrmSCAN>(); });
    // Each call makes its own Scanner on the stack; SceltaScanner receives it as an argument and
    // it is destroyed when the callback returns.
    core::registraSceltaScanner([](QWidget* parent) {
        imaging::Scanner scanner;
        SceltaScanner(parent, scanner);
    });
}

} // namespace velmo::documents
