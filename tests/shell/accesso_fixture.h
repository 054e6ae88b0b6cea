#pragma once
// The login's tests: a protocol database made from db/protocollo.sql with a few operators,
// the generic data server stand-in over it (set "PROTOCOLLO"), the login's forms
// registered and a cheap password hash.

#include "shell_fixture.h"

#include "core/abilitamenu.h"
#include "core/cifra.h"
#include "platform/automation/registry.h"
#include "servers/generic/servergenerale.h"
#include "shell/formaccesso.h"
#include "shell/passwordoperatore.h"
#include "shell/pswmask.h"
#include "support/dbfixture.h"

#include <QAction>

namespace velmo::test {

class AccessoFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        shell::impostaCostoHash(shell::CostoHash::Minimo);
        protocollo = createDatabase(dir.file("protocollo.db"), {"protocollo.sql"}, righeDiProva());
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        core::TabellaSet(0, 1) = protocollo;
        core::gConfig.PathProtocollo = protocollo;
        core::gConfig.ScadenzaPassword = 60;
        core::gSrvGenerale.ProgID = progId;
        shell::registraFormAccesso();
        // As the start-up does: rights that cannot be applied end the program.
        core::impostaChiusuraFatale([] { shell::ChiudiApplicazione(); });
    }

    void TearDown() override
    {
        shell::impostaCostoHash(shell::CostoHash::Interattivo);
        ShellFixture::TearDown();
    }

    // The login as the start-up opens it: built through the registry and loaded.
    std::unique_ptr<shell::PSWMask> apriLogin()
    {
        std::unique_ptr<ui::Form> f = ui::createForm(shell::NomeFormLogin);
        auto* login = dynamic_cast<shell::PSWMask*>(f.get());
        if (login)
            f.release();
        return std::unique_ptr<shell::PSWMask>(login);
    }

    // Operator code typed and looked up, then a password typed and checked.
    static void digitaOperatore(shell::PSWMask& l, const QString& codice)
    {
        l.txtOperatore->setText(codice);
        l.txtOperatore_LostFocus();
    }
    static void digitaPassword(shell::PSWMask& l, const QString& password)
    {
        l.txtPassword->setText(password);
        l.txtPassword_LostFocus();
    }

    // The enciphered form operator passwords had before hashes.
    static QString formaVecchia(const QString& password)
    {
        return core::Cifra(1, core::chiaviCifratura().Password, password, true);
    }

    QString password(const QString& codice)
    {
        return querySql(protocollo, "SELECT Op_Password FROM Tab_Operatori WHERE Op_Codice_Operatore = '" + codice + "'");
    }
    void esegui(const QString& sql) { execSql(protocollo, sql); }

    // An end of the program that only records its code, for the exits that run inside a
    // window's close (an exception must not cross Qt's event delivery).
    void terminazioneRegistrata()
    {
        shell::impostaTerminazione([this](int codice) { uscite.push_back(codice); });
    }

    QString protocollo;
    std::vector<int> uscite;
    const QString progId = QStringLiteral("Test.GeneraleAccesso");
    automation::ScopedFactory registrazione{progId, [] { return std::make_shared<servers::ServerGenerale>(); }};

private:
    // OPER9: hashed "SEGRETA9", may change it, password 14 days old, denied 2.1.
    // OPER6: older enciphered "VECCHIA6", may not change it. OPERX: not active.
    // ABCDEFGH: a code of eight characters. Clock: 15/03/2025.
    QString righeDiProva() const
    {
        const QString h9 = shell::HashPassword(QStringLiteral("segreta9"));
        const QString posta = formaVecchia(QStringLiteral("postasegreta"));
        return QStringLiteral(R"sql(
INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione, Ente_Posta_POP, Ente_Posta_SMTP, Ente_Posta_PortaServer)
VALUES ('001', 'Azienda di Prova', 'pop.prova.invalid', 'smtp.prova.invalid', '25');
INSERT INTO Tab_Parm_Gen (Ente_Cod_Struttura, Ente_codice_ASL, ente_tipo_utente, Ente_Tipo_Registro,
    Ente_CodiceDIP, EnteCodiceProt, EnteIDServer, Ente_UserFTP, Ente_PWDFTP)
VALUES ('001', '100', 9, 1, 'PROT', 'UPROT', '%3', '', '');
INSERT INTO Tab_Operatori (Op_Codice_Operatore, Op_Cognome, Op_Nome, Op_Data, Op_Password,
    Op_Fl_Password, Op_CodiceUfficio, Op_Dipartimento, Op_Ente, Op_Livello, Op_Abilitazioni,
    Op_Funzioni, Op_Email, Op_UserNameEmail, Op_PwdEmail, Op_AbilPrivacy, Op_Attivo, OP_CF, Op_Sup)
VALUES
 ('OPER9', 'Bruni', 'Anna', '2025-03-01 00:00:00', '%1', 'S', 'UPROT', 'PROT', '001', 9, 0,
  '-2.1-', 'a.bruni@prova.invalid', 'a.bruni', '%2', 'S', 'S', 'BRNNNA68D44L000D', 'X'),
 ('OPER6', 'Rossi', 'Mario', '2025-03-01 00:00:00', '%4', 'N', 'UPROT', 'PROT', '001', 6, 1,
  '', '', '', '', 'N', NULL, 'RSSMRA70A01L000A', ''),
 ('OPERX', 'Neri', 'Carlo', '2025-03-01 00:00:00', '%4', 'S', 'RAG', 'AMM', '001', 6, 0,
  '', '', '', '', 'N', 'N', 'NRECRL60E05L000E', ''),
 ('ABCDEFGH', 'Otto', 'Lettere', '2025-03-01 00:00:00', '%1', 'S', 'RAG', 'AMM', '001', 7, 2,
  '', '', '', '', 'N', 'S', NULL, '');
INSERT INTO Tab_Operatori_DIP (Op_Codice, Op_Ente, Op_DIP, Op_Uff)
VALUES ('OPER9', '001', 'AMM', 'PERS'), ('OPER9', '001', 'SAN', 'IGIEN'), ('OPER6', '002', 'X', 'Y');
INSERT INTO Tab_Funzioni (Tf_Nome, Tf_Caption, Tf_Codice)
VALUES ('mnurubrica', 'RUBRICA', '1'), ('mnuProtDoc', 'Protocollo Documenti', '2.1'),
    ('mnuProtEml', 'Protocollo E-Mail', '2.3'), ('MnuUscita', 'USCITA', '7'),
    ('mnuRG', 'Crea Elenco funzioni', '6.9.5');
)sql")
            .arg(h9, posta, formaVecchia(QStringLiteral("ATTIVAZIONE")), formaVecchia(QStringLiteral("VECCHIA6")));
    }
};

} // namespace velmo::test
