#pragma once
// The e-mail windows' tests: the session fixture (demo organisation, generic data and
// protocol servers in process behind recorders) with the e-mail server in process,
// behind a recorder too, and a real SMTP server on 127.0.0.1 when a test starts one.

#include "support/sessione_fixture.h"
#include "support/smtp_prova.h"

#include "core/cifra.h"
#include "documents/registrazioni.h"
#include "platform/ui/forms/screenshot.h"
#include "servers/posta/serverposta.h"

namespace velmo::test {

class PostaFixture : public SessioneFixture {
protected:
    void SetUp() override
    {
        SessioneFixture::SetUp();
        documents::registraFormDocumenti();
        core::gSrvPosta = {nullptr, progIdPosta};
        core::gOperatore.Email = QStringLiteral("a.bruni@valdoria.invalid");
        core::gOperatore.UserEmail = QStringLiteral("a.bruni");
        core::gOperatore.PwdEmail = QStringLiteral("Segreta!1");
        core::gSessione.ServerPOP = QStringLiteral("pop.valdoria.invalid");
        core::gSessione.ServerSMTP = QStringLiteral("127.0.0.1");
    }
    void TearDown() override
    {
        core::gSrvPosta = {};
        SessioneFixture::TearDown();
    }

    // A SMTP server for this test; the session's port is its port.
    ServerSmtpProva& smtp(const QString& utente = {}, const QString& password = {})
    {
        smtp_ = std::make_unique<ServerSmtpProva>(dir.file(QStringLiteral("smtp")), utente, password);
        core::gSessione.PortaServerPosta = QString::number(smtp_->porta());
        return *smtp_;
    }

    // A picture for a person to look at: kept in VELMO_SCREENSHOT_DIR when set.
    void salva(QWidget& w, const QString& nome)
    {
        const QByteArray env = qgetenv("VELMO_SCREENSHOT_DIR");
        const QString f = (env.isEmpty() ? dir.path() : QString::fromLocal8Bit(env) + u'/') + nome;
        ASSERT_TRUE(ui::saveScreenshot(w, f));
    }

    // Every request of the e-mail server, answered by the real one.
    std::shared_ptr<std::vector<Chiamata>> invii = std::make_shared<std::vector<Chiamata>>();
    const QString progIdPosta = QStringLiteral("Test.Posta");
    automation::ScopedFactory serverPosta{progIdPosta, [r = invii] {
        auto reale = std::make_shared<servers::posta::ServerPosta>();
        return std::make_shared<automation::FunctionObject>([r, reale](const Variant& codice, Variant& parametri) {
            r->push_back(registra(codice.toInt32(), parametri));
            return reale->Elabora(codice, parametri);
        });
    }};

private:
    std::unique_ptr<ServerSmtpProva> smtp_;
};

} // namespace velmo::test
