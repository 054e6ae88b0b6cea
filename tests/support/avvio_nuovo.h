#pragma once
// The session records as a fresh process has them before its start-up: what the tests
// that start the program (or its main window) begin from, and what a start after an end
// of the program in the same test process must go back to.

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/variant/vb.h"

namespace velmo::test {

inline void recordIniziali()
{
    using namespace core;
    gConfig = Configurazione{};
    gParametri = ParametriEnte{};
    gOperatore = DatiOperatore{};
    gSessione = DatiSessione{};
    gLog.FileLog.clear();
    gLog.FileTrace.clear();
    gLog.NumeroFileTrace.reset();
    gDBTabLocal.reset();
    gBarra.TastiAttivi.clear();
    for (ServerRemoto* s : {&gSrvGenerale, &gSrvProtocollo, &gSrvImmagini, &gSrvPosta, &gSrvStorico}) {
        s->ProgID.clear();
        s->Oggetto.reset();
    }
    TabellaSet = Variant();
}

} // namespace velmo::test
