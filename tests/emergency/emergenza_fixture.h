#pragma once
// The emergency windows' tests: a protocol database made from db/ (schema and demo rows:
// workstations, registers and sessions of area 001), the generic data server and the
// protocol server stand-ins over it behind recorders, the main status bar, the shell's
// FrmKeyGen in the form registry and a pinned clock.

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "emergency/registrazioni.h"
#include "platform/automation/registry.h"
#include "platform/ui/controls/listview.h"
#include "platform/variant/vb.h"
#include "servers/generic/servergenerale.h"
#include "servers/protocollo/serverprotocollo.h"
#include "shell/formaccesso.h"
#include "support/controlli.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

class EmergenzaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace core;
        gOperatore = DatiOperatore{};
        gOperatore.Codice = QStringLiteral("OPER9");
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Livello = 9;
        gConfig = Configurazione{};
        gConfig.CartellaLavoro = dir.path();
        gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
        clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));

        db = createDatabase(dir.file("protocollo.db"), {"protocollo.sql", "demo/protocollo.sql"});
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = db;
        gConfig.PathProtocollo = db;
        gSrvGenerale.ProgID = progIdGenerale;
        gSrvGenerale.Oggetto.reset();
        gSrvProtocollo.ProgID = progIdProtocollo;
        gSrvProtocollo.Oggetto.reset();

        status.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status.addPanel(QStringLiteral("stato"));
        gBarra.Stato = &status;
        gBarra.TastiAttivi.clear();
        emergency::registraFormEmergenza();
        shell::registraFormAccesso();
    }

    void TearDown() override
    {
        core::gBarra = core::BarraStrumenti{};
        core::gSrvGenerale = {};
        core::gSrvProtocollo = {};
        core::TabellaSet = Variant();
        core::gConfig = core::Configurazione{};
        core::gLog.FileLog.clear();
        servers::protocollo::chiudiArchivio();
        clock::unpin();
    }

    QString statoBarra() const { return status.panel(QStringLiteral("messaggio"))->text(); }
    static QStringList messaggi() { return scriptedUi().messageTexts(); }
    void esegui(const QString& sql) { execSql(db, sql); }
    QString leggi(const QString& sql) { return querySql(db, sql); }

    // The enabled buttons of a button bar, by caption.
    template <class F>
    static QString bottoni(const F& f)
    {
        QStringList out;
        for (int i : f.Bottoni.indexes())
            if (f.Bottoni(i)->isEnabled())
                out << f.Bottoni(i)->caption();
        return out.join(u';');
    }
    // The control helpers of support/controlli.h, as the tests of this fixture call them.
    static QStringList righe(const ui::ListView& l) { return test::righe(l); }
    template <class F, class G>
    static void doppioClic(F& form, ui::ListView& l, const QString& testo, G gestore)
    {
        test::doppioClic(form, l, testo, gestore);
    }
    static void digita(QWidget* w, const QString& testo) { test::digita(w, testo); }
    // Statements the generic server received since the last call.
    QStringList istruzioni()
    {
        QStringList out;
        for (const auto& c : *chiamate)
            out << c.second;
        chiamate->clear();
        return out;
    }
    // A call of the protocol server as a client makes it.
    Variant elabora(int codice, const Variant& parametri)
    {
        Variant p = parametri;
        return automation::createObject(progIdProtocollo)->Elabora(Variant::integer(static_cast<int16_t>(codice)), p);
    }

    WorkDir dir;
    QString db;
    ui::StatusBar status{QStringLiteral("MdiStatusBar")};

    // Every request of the generic server (code, text of element 1); a failure of the
    // reads whose statement contains `guasto` when set.
    std::shared_ptr<std::vector<std::pair<int, QString>>> chiamate =
        std::make_shared<std::vector<std::pair<int, QString>>>();
    std::shared_ptr<QString> guasto = std::make_shared<QString>();
    const QString progIdGenerale = QStringLiteral("Test.GeneraleEmergenza");
    automation::ScopedFactory generale{progIdGenerale, [c = chiamate, g = guasto] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([c, g, reale](const Variant& codice, Variant& parametri) {
            const QString testo = parametri.at(parametri.lbound() + 1).text();
            c->push_back({codice.toInt32(), testo});
            if (!g->isEmpty() && testo.contains(*g))
                return Variant::list({3049, QStringLiteral("Impossibile leggere l'archivio"), Variant()});
            return reale->Elabora(codice, parametri);
        });
    }};

    // Every request of the protocol server; a reply that replaces the stand-in's when set.
    std::shared_ptr<std::vector<Variant>> richieste = std::make_shared<std::vector<Variant>>();
    std::shared_ptr<std::function<Variant()>> sostituta = std::make_shared<std::function<Variant()>>();
    const QString progIdProtocollo = QStringLiteral("Test.ProtocolloEmergenza");
    automation::ScopedFactory protocollo{progIdProtocollo, [r = richieste, s = sostituta] {
        auto reale = std::make_shared<servers::protocollo::ServerProtocollo>();
        return std::make_shared<automation::FunctionObject>([r, s, reale](const Variant& codice, Variant& parametri) {
            r->push_back(parametri);
            if (*s)
                return (*s)();
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test
