#pragma once
// Databases for the tests of the dispatcher and of the services built on it: a fresh
// workspace as gWorkspace, fresh database files, a lock held by another connection and
// a clock that runs only while the dispatcher waits for a lock.

#include "core_fixture.h"
#include "support/dbfixture.h"
#include "support/serverfinto.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

// A CampiTabella: rows of (field name, value), plus the spare empty row callers add.
inline Variant campiTabella(std::initializer_list<std::pair<Variant, Variant>> righe, bool rigaDiScorta = true)
{
    const int n = static_cast<int>(righe.size()) + (rigaDiScorta ? 1 : 0);
    Variant c = Variant::array2(0, n - 1, 0, 1);
    int i = 0;
    for (const auto& [nome, valore] : righe) {
        c(i, 0) = nome;
        c(i, 1) = valore;
        ++i;
    }
    return c;
}

class DbCoreFixture : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        impostazioni_ = core::gestoreDBClient().impostazioni();
        busy_ = jet::Engine::instance().busyTimeout();
        jet::Engine::instance().setBusyTimeout(5);
        core::gWorkspace = jet::Engine::instance().createWorkspace(QStringLiteral("dbcore"), {}, {});
        core::gAttesaBlocco = 10;
    }

    void TearDown() override
    {
        core::gWorkspace->close();
        core::gWorkspace.reset();
        core::gDBTabLocal.reset();
        core::gDBProtocollo.reset();
        core::gEsitoDB = {};
        core::TabellaSet = Variant::array2(0, 8, 0, 1);
        core::gRisultatoRemoto = {};
        core::gSrvGenerale = {};
        core::gestoreDBClient().impostazioni() = impostazioni_;
        jet::Engine::instance().setBusyTimeout(busy_);
        core::gAttesaBlocco = 0;
        CoreFixture::TearDown();
    }

    // A fresh protocol database with the test table Tab_Prova.
    QString creaProtocollo(const QString& nome = QStringLiteral("protocollo.db"))
    {
        const QString path = work.file(nome);
        createDatabase(path, {QStringLiteral("protocollo.sql")},
                       QStringLiteral("CREATE TABLE Tab_Prova (Id INTEGER PRIMARY KEY, Testo TEXT COLLATE ITALIANO, "
                                      "Data DATETIME, Importo DOUBLE);"));
        return path;
    }

    // A fresh local database (Tab_Report ...).
    QString creaLocale(const QString& nome = QStringLiteral("tablocal.db"))
    {
        const QString path = work.file(nome);
        createDatabase(path, {QStringLiteral("tablocal.sql")});
        return path;
    }

    // Opens a database through the dispatcher.
    jet::DatabasePtr apri(const QString& path, bool solaLettura = false)
    {
        const core::EsitoDB e = core::GestioneDB(1, path, false, solaLettura);
        EXPECT_EQ(e.Esito, 1) << e.MsgErrore.toStdString();
        return e.Db;
    }

    // Rows of a query (fields first), or Empty when there is none.
    static Variant leggi(const jet::DatabasePtr& db, const QString& sql)
    {
        jet::RecordsetPtr rs = db->openRecordset(sql, jet::RecordsetType::Snapshot);
        if (rs->eof())
            return {};
        rs->moveLast();
        rs->moveFirst();
        return rs->getRows(static_cast<int>(rs->recordCount()));
    }
    static Variant leggi(const jet::DatabasePtr& db, const char* sql) { return leggi(db, QString::fromUtf8(sql)); }

    static void esegui(const jet::DatabasePtr& db, const QString& sql) { db->execute(sql); }

    // The clock runs only inside the dispatcher's lock wait: each pass moves it on by
    // 250 ms and then runs `ogniPasso`.
    void orologioSimulato(std::function<void()> ogniPasso = {})
    {
        core::gestoreDBClient().impostazioni().passoAttesa = [ogniPasso] {
            velmo::clock::pin(velmo::clock::now().addMSecs(250));
            if (ogniPasso)
                ogniPasso();
        };
    }

    // Another connection (another workspace, as another workstation would be) holding
    // the write lock of a file until rilascia() or the end of the test.
    class Blocco {
    public:
        explicit Blocco(const QString& path, const QString& tabella = QStringLiteral("Tab_Prova"))
            : ws_(jet::Engine::instance().createWorkspace(QStringLiteral("altro"), {}, {}))
        {
            db_ = ws_->openDatabase(path);
            ws_->beginTrans();
            // A write that changes nothing still takes the file's write lock.
            db_->execute(QStringLiteral("DELETE FROM ") + tabella + QStringLiteral(" WHERE 1 = 0"));
        }
        ~Blocco() { rilascia(); }
        void rilascia()
        {
            if (ws_) {
                ws_->close();
                ws_.reset();
            }
        }

    private:
        jet::WorkspacePtr ws_;
        jet::DatabasePtr db_;
    };

private:
    core::GestoreDB::Impostazioni impostazioni_;
    int busy_ = 250;
};

} // namespace velmo::test
