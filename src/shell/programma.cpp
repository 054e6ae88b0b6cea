/*
 * Fills the registries the program starts from: the forms, through one call per subsystem, and the
 * in-process servers, under the identifiers held in the core settings globals. Those globals must
 * be filled before registraServer runs, because it reads them once and decides there which servers
 * to register. It also arranges for the servers' kept connections to be closed at process exit.
 */
#include "shell/programma.h"

#include "addressbook/registrazioni.h"
#include "classification/registrazioni.h"
#include "core/serverremoto.h"
#include "deadlines/registrazioni.h"
#include "documents/registrazioni.h"
#include "emergency/registrazioni.h"
#include "history/frmstorico.h"
#include "legacy/registrazioni.h"
#include "maintenance/registrazioni.h"
#include "operators/registrazioni.h"
#include "platform/jet/jet.h"
#include "recovery/registrazioni.h"
#include "registration/registrazioni.h"
#include "reports/registrazioni.h"
#include "search/registrazioni.h"
#include "servers/generic/servergenerale.h"
#include "servers/immagini/serverimmagini.h"
#include "servers/posta/serverposta.h"
#include "servers/protocollo/serverprotocollo.h"
#include "servers/storico/serverstorico.h"
#include "shell/formaccesso.h"
#include "shell/registrazioni.h"
#include "structure/registrazioni.h"
#include "workflow/registrazioni.h"

#include <cstdlib>

namespace velmo::shell::programma {

namespace {

// The servers' kept connections close when the program ends: the last connection to a
// database folds its log back into the file and removes it.
void chiudiServer()
{
    servers::chiudiLettureTenute();
    servers::protocollo::chiudiArchivio();
}

} // namespace

void registraForm()
{
    registraFormShell();
    registraFormAccesso();
    registration::registraFormRegistrazione();
    maintenance::registraFormManutenzione();
    addressbook::registraFormRubrica();
    classification::registraFormClassificazione();
    documents::registraFormDocumenti();
    workflow::registraFormWorkflow();
    search::registraFormRicerca();
    emergency::registraFormEmergenza();
    recovery::registraFormRecupero();
    structure::registraFormStruttura();
    legacy::registraFormLegacy();
    operators::registraFormOperatori();
    deadlines::registraFormScadenze();
    history::registraFormStorico();
    reports::registraFormStampe();
}

// The static is there for its initialiser, which runs once however often the function is called,
// so chiudiServer is registered a single time. Exit handlers run in reverse order of registration,
// and the comma expression fixes that order: engine first, handler second.
void registraServer()
{
    // The engine is made first, so that it outlives this closing at exit.
    static const bool chiusuraRegistrata = (jet::Engine::instance(), std::atexit(chiudiServer) == 0);
    Q_UNUSED(chiusuraRegistrata);
    // An empty identifier means the server is not configured: it is skipped and nothing is
    // registered for it. The next three follow the same rule.
    if (!core::gSrvGenerale.ProgID.isEmpty())
        servers::registraServerGenerale(core::gSrvGenerale.ProgID);
    if (!core::gSrvProtocollo.ProgID.isEmpty())
        servers::registraServerProtocollo(core::gSrvProtocollo.ProgID);
    if (!core::gSrvImmagini.ProgID.isEmpty())
        servers::registraServerImmagini(core::gSrvImmagini.ProgID);
    if (!core::gSrvPosta.ProgID.isEmpty())
        servers::registraServerPosta(core::gSrvPosta.ProgID);
    // The history server takes no identifier from the settings, so it is registered
    // unconditionally.
    servers::registraServerStorico();
}

} // namespace velmo::shell::programma
