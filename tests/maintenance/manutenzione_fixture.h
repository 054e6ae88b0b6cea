#pragma once
// The maintenance windows' tests: the registration tests' session, database and servers
// with the maintenance forms registered.

#include "registration/protocollo_fixture.h"

#include "maintenance/registrazioni.h"

namespace velmo::test {

class ManutenzioneFixture : public ProtocolloFixture {
protected:
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        maintenance::registraFormManutenzione();
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
        // Failed writes are logged.
        core::gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
    }

    template <class F>
    F& apriFiglio(const QString& nome)
    {
        return apriForm<F>(nome);
    }
};

} // namespace velmo::test
