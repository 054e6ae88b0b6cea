#pragma once
// Common ground of the start-up and main-window tests: fresh session records, the program
// folder and work folder in a temporary folder, a pinned clock, and an end of the program
// that throws FineProgramma instead of ending the test executable.

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"
#include "shell/avvio.h"
#include "shell/mdimenu.h"
#include "shell/sfondo.h"
#include "support/avvio_nuovo.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace velmo::test {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace core;
        recordIniziali();
        system::setProgramFolder(dir.path());
        gConfig.CartellaLavoro = dir.path();
        clock::pin(QDateTime(QDate(2025, 3, 15), QTime(10, 0)));
        shell::impostaTerminazione([](int codice) { throw shell::FineProgramma(codice); });
        ui::setToolbarBridge(&BarraDelleForm());
    }

    void TearDown() override
    {
        delete shell::MDIMenu::corrente();
        shell::chiudiSfondo();
        core::gDBTabLocal.reset();
        shell::impostaTerminazione(nullptr);
        clock::unpin();
        system::setProgramFolder(QString());
    }

    WorkDir dir;
};

} // namespace velmo::test
