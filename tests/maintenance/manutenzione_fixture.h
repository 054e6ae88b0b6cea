#pragma once
// The maintenance windows' tests: the registration tests' database, generic data server
// and toolbar, the maintenance forms registered, and the protocol server stand-in behind
// a recorder of every request, whose reply a test may replace.

#include "registration/protocollo_fixture.h"

#include "maintenance/registrazioni.h"
#include "servers/protocollo/serverprotocollo.h"

#include <functional>

namespace velmo::test {

class ManutenzioneFixture : public ProtocolloFixture {
protected:
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        maintenance::registraFormManutenzione();
        core::gSrvProtocollo.ProgID = progIdProtocollo;
        core::gSrvProtocollo.Oggetto.reset();
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
        // Failed writes are logged.
        core::gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
    }
    void TearDown() override
    {
        core::gSrvProtocollo = {};
        core::gLog.FileLog.clear();
        servers::protocollo::chiudiArchivio();
        ProtocolloFixture::TearDown();
    }

    template <class F>
    F& apriFiglio(const QString& nome)
    {
        auto* f = dynamic_cast<F*>(host.openChild(nome));
        if (!f)
            throw std::runtime_error("form not opened");
        return *f;
    }

    QStringList messaggi() const { return scriptedUi().messageTexts(); }

    const QString progIdProtocollo = QStringLiteral("Test.ProtocolloManutenzione");
    struct Richiesta {
        int codice = 0;
        Variant parametri;
    };
    std::shared_ptr<std::vector<Richiesta>> richieste = std::make_shared<std::vector<Richiesta>>();
    std::shared_ptr<std::function<Variant()>> sostituta = std::make_shared<std::function<Variant()>>();
    automation::ScopedFactory serverProtocollo{progIdProtocollo, [r = richieste, s = sostituta] {
        auto reale = std::make_shared<servers::protocollo::ServerProtocollo>();
        return std::make_shared<automation::FunctionObject>([r, s, reale](const Variant& codice, Variant& parametri) {
            r->push_back({codice.toInt32(), parametri});
            if (*s)
                return (*s)();
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test
