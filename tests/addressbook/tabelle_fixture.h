#pragma once
// The reference-table editors over a real protocol database made from db/ with a few
// rows of their own: the generic data server stand-in behind a wrapper that records
// every statement and can be told to fail some, the main toolbar and status bar, the
// forms opened as child windows of an MDI area as the menu opens them, a pinned clock.

#include "addressbook/registrazioni.h"
#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/variant/vb.h"
#include "servers/generic/servergenerale.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QMdiArea>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

class TabelleFixture : public ::testing::Test {
protected:
    struct Chiamata {
        int codice = 0;
        QString istruzione; // the statement of a read, the table of a write
    };

    void SetUp() override
    {
        using namespace core;
        gConfig = Configurazione{};
        gOperatore = DatiOperatore{};
        gOperatore.Codice = QStringLiteral("OPER9");
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Dipartimento = QStringLiteral("PROT");
        gOperatore.Livello = 9;
        gConfig.CartellaLavoro = dir.path();
        gLog.FileLog.clear();
        gLog.FileTrace.clear();
        gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
        system::setProgramFolder(dir.path());
        clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));

        db = createDatabase(dir.file(QStringLiteral("protocollo.db")), {QStringLiteral("protocollo.sql")}, righe());
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = db;
        gConfig.PathProtocollo = db;
        gSrvGenerale = {};
        gSrvGenerale.ProgID = progId;
        gWorkspace = jet::Engine::instance().createWorkspace(QStringLiteral("tabelle"), {}, {});

        for (const QString& k : tasti)
            toolbar.addButton(k, k.toLower());
        status.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status.addPanel(QStringLiteral("stato"));
        gBarra.Strumenti = &toolbar;
        gBarra.Stato = &status;
        gBarra.Tasti = tasti;
        gBarra.TastiAttivi.clear();
        ui::setToolbarBridge(&BarraDelleForm());
        addressbook::registraFormRubrica();
        area.resize(1100, 760);
    }

    void TearDown() override
    {
        using namespace core;
        host.closeAll();
        gBarra = BarraStrumenti{};
        gSrvGenerale = {};
        gDBProtocollo.reset();
        gWorkspace->close();
        gWorkspace.reset();
        gEsitoUpdate = Variant();
        gCondizione.clear();
        TabellaSet = Variant();
        clock::unpin();
        system::setProgramFolder(QString());
    }

    // The rows of the test; the schema comes from db/.
    virtual QString righe() const { return {}; }

    // The form as its menu item opens it.
    template <class F>
    F& apri(const QString& nome)
    {
        auto* f = dynamic_cast<F*>(host.openChild(nome));
        if (!f)
            throw std::runtime_error("form not opened");
        return *f;
    }

    QStringList abilitati() const
    {
        QStringList out;
        for (ui::ToolbarButton* b : toolbar.buttons())
            if (b->isEnabled())
                out << b->key();
        return out;
    }
    QString messaggioStato() const { return status.panel(QStringLiteral("messaggio"))->text(); }
    QString leggi(const QString& sql) const { return querySql(db, sql); }
    void esegui(const QString& sql) const { execSql(db, sql); }
    // Writes (code 120) the server received.
    int scritture() const
    {
        int n = 0;
        for (const Chiamata& c : *chiamate)
            n += c.codice == 120;
        return n;
    }
    static QString fuoco()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    WorkDir dir;
    QString db;
    const QStringList tasti = {"ESCI", "NUOVO", "REGISTRA", "AGGIORNA", "ANNULLA", "CANCELLA",
                               "CERCA", "ORDINAC", "ORDINAD", "PRIMO", "ULTIMO", "FILTRA",
                               "STAMPA", "PRECEDENTE", "SUCCESSIVO", "ETICHETTA"};
    ui::Toolbar toolbar{QStringLiteral("TbarMdi")};
    ui::StatusBar status{QStringLiteral("MdiStatusBar")};
    QMdiArea area;
    ui::MdiHost host{&area};

    // Every request the generic server received. `rifiuta` answers a request itself
    // (status 3000, a failure of the data server) when it returns true.
    std::shared_ptr<std::vector<Chiamata>> chiamate = std::make_shared<std::vector<Chiamata>>();
    std::shared_ptr<std::function<bool(int, const Variant&)>> rifiuta =
        std::make_shared<std::function<bool(int, const Variant&)>>();
    const QString progId = QStringLiteral("Test.GeneraleTabelle");
    automation::ScopedFactory registrazione{progId, [c = chiamate, r = rifiuta] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([c, r, reale](const Variant& codice, Variant& parametri) {
            const int n = codice.toInt32();
            const int indice = parametri.lbound() + (n == 120 ? 2 : 1);
            c->push_back({n, parametri.at(indice).text()});
            if (*r && (*r)(n, parametri))
                return Variant::list({Variant::lng(3000), QStringLiteral("Errore del server di prova")});
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test
