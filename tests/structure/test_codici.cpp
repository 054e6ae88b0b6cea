// The structure editors' codes on the file register and on the server's: a new code is
// looked for as it will be stored (trimmed), a uniqueness read that fails refuses the
// save, and a component is neither deleted while a row names it nor given a number that
// stored rows still name.
#include "struttura_fixture.h"

#include "core/usocodice.h"
#include "structure/frmgcomponenti.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmguffici.h"
#include "support/serverdb.h"

using namespace velmo;
using namespace velmo::structure;

namespace test_codici {

class Codici : public test::StrutturaFixture {
protected:
    void TearDown() override
    {
        StrutturaFixture::TearDown();
        server.reset();
    }

    // The register's rows, where the register is.
    void esegui(const QString& sql) const { server ? server->exec(sql) : StrutturaFixture::esegui(sql); }
    int conta(const QString& sql) const { return (server ? server->query(sql) : leggi(sql)).toInt(); }
    QString valore(const QString& sql) const { return server ? server->query(sql) : leggi(sql); }

    // A failure of the generic server for every read whose statement holds `testo`.
    void rifiutaLettura(const char* testo)
    {
        *rifiuta = [t = QString::fromUtf8(testo)](int, const Variant& p) {
            return p.isArray() && p.ubound() > p.lbound() && !p.at(p.lbound() + 1).isArray()
                   && p.at(p.lbound() + 1).text().contains(t, Qt::CaseInsensitive);
        };
    }

    void codiciNuovi();
    void componentiNominati();

    std::unique_ptr<test::ServerDatabase> server;
};

// The same editors with the central register on the PostgreSQL server.
class CodiciSuServer : public Codici {
protected:
    void SetUp() override
    {
        Codici::SetUp();
        server = std::make_unique<test::ServerDatabase>(schema, righeDiProva());
        core::TabellaSet(0, 1) = server->connection();
        core::gConfig.PathProtocollo = server->connection();
    }
};

void Codici::codiciNuovi()
{
    // An office code of the area (another department's) typed with a trailing blank.
    auto& u = editore<FrmGUffici>(NomeFrmGUffici);
    u.ELABORABOTT(QStringLiteral("NUOVO"));
    u.TxtCodice->setText(QStringLiteral("RAG "));
    u.txtNome->setText(QStringLiteral("RAGIONERIA BIS"));
    u.txtDom->setText(QStringLiteral("PIAZZA ROMA"));
    u.TxtCCom->setText(QStringLiteral("L000"));
    u.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{"Il Codice Ufficio è già presente nella tabella Uffici"});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ente='001' AND Tab_Ufficio='RAG'"), 1);

    // A uniqueness read that fails lets nothing through; read again, the code is saved.
    test::resetScriptedUi();
    u.TxtCodice->setText(QStringLiteral("LIB "));
    rifiutaLettura("from Tab_uffici WHERE Tab_Ufficio");
    u.ELABORABOTT(QStringLiteral("REGISTRA"));
    *rifiuta = nullptr;
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ufficio='LIB'"), 0);
    test::resetScriptedUi();
    u.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Uffici WHERE Tab_Ente='001' AND Tab_Ufficio='LIB'"), 1);
    u.Unload();

    // The department's and the area's checks by the same rule.
    test::resetScriptedUi();
    auto& d = apriForm<frmGDipartimenti>(NomeFrmGDipartimenti);
    d.TxtCodice->setTag(QStringLiteral("001"));
    d.ELABORABOTT(QStringLiteral("NUOVO"));
    d.TxtCodiceDip->setText(QStringLiteral("NEW"));
    rifiutaLettura("from Tab_Dipartimenti WHERE Dipa_CodDipartimento");
    d.ELABORABOTT(QStringLiteral("REGISTRA"));
    *rifiuta = nullptr;
    EXPECT_EQ(messaggi(), QStringList{core::MsgErroreLetturaUso});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_Dipartimenti WHERE Dipa_CodDipartimento='NEW'"), 0);
    d.Unload();

    const int aree = conta("SELECT count(*) FROM Tab_Enti");
    auto& a = apriForm<frmGEnti>(NomeFrmGEnti);
    for (const bool illeggibile : {false, true}) {
        SCOPED_TRACE(illeggibile);
        test::resetScriptedUi();
        a.ELABORABOTT(QStringLiteral("NUOVO"));
        a.TxtCodice->setText(illeggibile ? QStringLiteral("002") : QStringLiteral("001 "));
        if (illeggibile)
            rifiutaLettura("FROM Tab_Enti WHERE ente_codice");
        a.ELABORABOTT(QStringLiteral("REGISTRA"));
        *rifiuta = nullptr;
        EXPECT_EQ(messaggi(), QStringList{illeggibile ? core::MsgErroreLetturaUso
                                                      : QStringLiteral("Il codice specificato esiste già in archivio. "
                                                                       "Modificarlo e rieffettuare la registrazione.")});
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_Enti"), aree);
    }
}

void Codici::componentiNominati()
{
    // Rows that name component 1 of IGIEN, each on its own, keep it; the same number of
    // another office or area does not.
    const QStringList usi = {
        "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_UfficioRegistrazione, "
        "Tab_ComponenteUfficio) VALUES ('%1', 'E', '20259990001', '%2', 1)",
        "INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, Tab_Ufficio, "
        "Tab_Componente) VALUES ('%1', 'SAN', 'PROVA', 'SAN', '%2', 1)",
        "INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
        "Tab_UfficioDestinatario, Tab_Componente) VALUES ('%1', 'E', '20259990001', '20250101000000', '%2', 1)",
    };
    auto& f = componenti();
    for (const QString& uso : usi) {
        SCOPED_TRACE(uso.section(u' ', 2, 2).toStdString());
        esegui(uso.arg(QStringLiteral("001"), QStringLiteral("IGIEN")));
        test::resetScriptedUi();
        f.Carica_Componente(QStringLiteral("1"));
        f.ELABORABOTT(QStringLiteral("CANCELLA"));
        EXPECT_EQ(messaggi(), QStringList{MsgComponenteUsato});
        EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Ente='001' AND Tab_Ufficio='IGIEN'"), 1);
        esegui(QStringLiteral("DELETE FROM ") + uso.section(u' ', 2, 2));
        esegui(uso.arg(QStringLiteral("001"), QStringLiteral("VETER")));
        esegui(uso.arg(QStringLiteral("A01"), QStringLiteral("IGIEN")));
    }

    // Numbers that rows of IGIEN name, beyond its components: the new one takes the next
    // free number above them all (the rows of other offices and areas above are left out).
    esegui("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_UfficioRegistrazione, "
           "Tab_ComponenteUfficio) VALUES ('001', 'U', '20259990002', 'IGIEN', 5), ('001', 'U', '20259990003', 'VETER', 30)");
    esegui("INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov, "
           "Tab_UfficioDestinatario, Tab_Componente) VALUES ('001', 'U', '20259990002', '20250101000000', 'IGIEN', 6)");
    esegui("INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, "
           "Tab_Ufficio, Tab_Componente) VALUES ('001', 'SAN', 'ALTRO', 'SAN', 'IGIEN', 7), ('A01', 'SAN', 'ALTRO', 'SAN', "
           "'IGIEN', 40)");
    test::resetScriptedUi();
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    f.txtNome->setText(QStringLiteral("NUOVO MEDICO"));
    f.CmbSN->setText(QStringLiteral("SI"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    EXPECT_EQ(messaggi(), QStringList{MsgSalvataggioOk});
    EXPECT_EQ(valore("SELECT Tab_Progressivo FROM Tab_UfficiComponenti WHERE Tab_Componente='NUOVO MEDICO'"),
              QStringLiteral("8"));

    // One of those reads failing: the numbering's message, nothing written.
    test::resetScriptedUi();
    rifiutaLettura("max(Tab_Componente) FROM Tab_UfficiGruppi");
    f.ELABORABOTT(QStringLiteral("NUOVO"));
    f.txtNome->setText(QStringLiteral("ALTRO MEDICO"));
    f.CmbSN->setText(QStringLiteral("SI"));
    f.ELABORABOTT(QStringLiteral("REGISTRA"));
    *rifiuta = nullptr;
    EXPECT_EQ(messaggi(), QStringList{"ATTENZIONE ! Errore in assegnazione nuovo progressivo !"});
    EXPECT_EQ(conta("SELECT count(*) FROM Tab_UfficiComponenti WHERE Tab_Componente='ALTRO MEDICO'"), 0);
}

TEST_F(Codici, NewCodesAreLookedForAsStoredAndAnUnreadableCheckRefusesTheSave)
{
    codiciNuovi();
}

TEST_F(CodiciSuServer, NewCodesAreLookedForAsStoredOnTheServersRegister)
{
    codiciNuovi();
}

TEST_F(Codici, AComponentNamedByAnyRowIsKeptAndItsNumberNeverGivenAgain)
{
    componentiNominati();
}

TEST_F(CodiciSuServer, AComponentNamedByAnyRowIsKeptOnTheServersRegister)
{
    componentiNominati();
}

} // namespace test_codici
