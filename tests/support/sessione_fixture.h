#pragma once
// One session and protocol database for the tests of forms: session records of operator
// OPER9 (area 001, level 9), a pinned clock, a protocol database made from db/ (schema and
// demo organisation unless the fixture says otherwise) under the set "PROTOCOLLO", the
// generic data server and the protocol server stand-ins over it behind recorders, the main
// toolbar and status bar, an MDI area whose child windows the forms open as the menu opens
// them. Everything global is put back in TearDown.
//
// A subsystem's fixture derives from it, registers its forms and changes what differs:
//
//     class ScadenzeFixture : public test::SessioneFixture {
//     protected:
//         ScadenzeFixture() { schema = {"protocollo.sql"}; }        // before SetUp
//         QString righeDiProva() const override { return "INSERT INTO ..."; }
//         void SetUp() override
//         {
//             SessioneFixture::SetUp();
//             core::gOperatore.Dipartimento = QStringLiteral("AMM");
//             deadlines::registraFormScadenze();
//         }
//     };
//     TEST_F(ScadenzeFixture, ...)
//     {
//         auto& f = apriForm<FrmScadenze>(QStringLiteral("FrmScadenze"));
//         *sostituta = [](int codice) { return Variant::list({Variant(5), QStringLiteral("no")}); };
//         ...
//         EXPECT_EQ(leggi("SELECT count(*) FROM Tab_Scadenze"), "1");
//         EXPECT_EQ(chiamate->back().codice, 110);
//     }

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "core/updatetabella.h"
#include "platform/automation/registry.h"
#include "platform/system/system.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/controls/statusbar.h"
#include "platform/ui/controls/toolbar.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/variant/vb.h"
#include "servers/generic/servergenerale.h"
#include "servers/protocollo/serverprotocollo.h"
#include "support/controlli.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace velmo::test {

class SessioneFixture : public ::testing::Test {
protected:
    // A request one of the two stand-in servers received.
    struct Chiamata {
        int codice = 0;
        Variant parametri;
        QString insieme;    // element 0: the generic server's set
        QString istruzione; // element 1: a read's statement
    };

    void SetUp() override
    {
        using namespace core;
        gConfig = Configurazione{};
        gParametri = ParametriEnte{};
        gOperatore = DatiOperatore{};
        gSessione = DatiSessione{};
        gLog.FileLog = dir.file(QStringLiteral("LogVelmo.D10"));
        gLog.FileTrace.clear();
        gParametri.CodiceASL = QStringLiteral("100");
        gOperatore.Codice = QStringLiteral("OPER9");
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Dipartimento = QStringLiteral("PROT");
        gOperatore.Ufficio = QStringLiteral("UPROT");
        gOperatore.Livello = 9;
        gOperatore.Abilitazioni = QStringLiteral("0");
        gOperatore.AbilPrivacy = QStringLiteral("S");
        gConfig.CartellaLavoro = dir.path();
        system::setProgramFolder(dir.path());
        clock::pin(adesso);

        db = createDatabase(dir.file(QStringLiteral("protocollo.db")), schema, righeDiProva());
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = db;
        gConfig.PathProtocollo = db;
        gSrvGenerale = {};
        gSrvGenerale.ProgID = progIdGenerale;
        gSrvProtocollo = {};
        gSrvProtocollo.ProgID = progIdProtocollo;
        gWorkspace = jet::Engine::instance().createWorkspace(QStringLiteral("prova"), {}, {});

        for (const QString& k : tasti)
            toolbar.addButton(k, k.toLower());
        status.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status.addPanel(QStringLiteral("stato"));
        gBarra = BarraStrumenti{};
        gBarra.Strumenti = &toolbar;
        gBarra.Stato = &status;
        gBarra.Tasti = tasti;
        ui::setToolbarBridge(&BarraDelleForm());
        area.resize(1260, 760);
    }

    void TearDown() override
    {
        using namespace core;
        host.closeAll();
        gBarra = BarraStrumenti{};
        gSrvGenerale = {};
        gSrvProtocollo = {};
        gDBProtocollo.reset();
        if (gWorkspace)
            gWorkspace->close();
        gWorkspace.reset();
        gEsitoUpdate = Variant();
        gCondizione.clear();
        gSessione = DatiSessione{};
        gLog.FileLog.clear();
        TabellaSet = Variant::array2(0, 8, 0, 1);
        servers::protocollo::chiudiArchivio();
        clock::unpin();
        system::setProgramFolder(QString());
    }

    // The test's own rows, run after the files of `schema`.
    virtual QString righeDiProva() const { return {}; }

    // A form as its menu item opens it: a child window of the MDI area.
    template <class F>
    F& apriForm(const QString& nome)
    {
        auto* f = dynamic_cast<F*>(host.openChild(nome));
        if (!f)
            throw std::runtime_error(("form not opened: " + nome).toStdString());
        return *f;
    }

    // Keys of the enabled toolbar buttons.
    QStringList abilitati() const
    {
        QStringList out;
        for (ui::ToolbarButton* b : toolbar.buttons())
            if (b->isEnabled())
                out << b->key();
        return out;
    }
    // The demo operator of a level: OPER6 and OPER9 in the protocol office, OPER7 in the
    // accounts office, OPER8 in the personnel office; only levels 8 and 9 see private rows.
    static void operatoreDemo(int livello)
    {
        using core::gOperatore;
        gOperatore.Livello = int16_t(livello);
        gOperatore.Codice = QStringLiteral("OPER%1").arg(livello);
        gOperatore.AbilPrivacy = livello >= 8 ? QStringLiteral("S") : QStringLiteral("N");
        const bool amm = livello == 7 || livello == 8;
        gOperatore.Dipartimento = amm ? QStringLiteral("AMM") : QStringLiteral("PROT");
        gOperatore.Ufficio = livello == 7 ? QStringLiteral("RAG") : livello == 8 ? QStringLiteral("PERS")
                                                                                 : QStringLiteral("UPROT");
    }
    // A local database (set "TABLOCAL") for the staged report rows of the prints, the report
    // folder of the source tree and the area's name the headings print; answers its path.
    QString preparaStampe()
    {
        core::gSessione.DenominazioneEnte = QStringLiteral("Azienda Sanitaria di Valdoria");
        const QString locale = createDatabase(dir.file(QStringLiteral("tablocal.db")), {QStringLiteral("tablocal.sql")});
        core::gConfig.PathTabLocal = locale;
        core::gConfig.Report = sourceDir() + QStringLiteral("/reports/");
        core::TabellaSet(1, 0) = QStringLiteral("TABLOCAL");
        core::TabellaSet(1, 1) = locale;
        return locale;
    }
    // The staged rows of Tab_Report in the local database `locale`, by ID, Rep_Campo01 to
    // Rep_Campo`n` joined with "|" (Null as "").
    static QStringList righeReport(const QString& locale, int n)
    {
        QStringList colonne;
        for (int i = 1; i <= n; ++i)
            colonne << QStringLiteral("IFNULL(Rep_Campo%1,'')").arg(i, 2, 10, QLatin1Char('0'));
        const QString r = querySql(locale, QStringLiteral("SELECT group_concat(") + colonne.join(QStringLiteral("||'|'||"))
                                               + QStringLiteral(", '\n') FROM (SELECT * FROM Tab_Report ORDER BY ID)"));
        return r.isEmpty() || r == u"<null>" ? QStringList() : r.split(u'\n');
    }
    // The control helpers of support/controlli.h, as the tests of this fixture call them.
    static QStringList righe(const ui::ListView& l) { return test::righe(l); }
    template <class F, class G>
    static void doppioClic(F& form, ui::ListView& l, const QString& testo, G gestore)
    {
        test::doppioClic(form, l, testo, gestore);
    }
    static void digita(QWidget* w, const QString& testo) { test::digita(w, testo); }
    QString statoBarra() const { return status.panel(QStringLiteral("messaggio"))->text(); }
    static QStringList messaggi() { return scriptedUi().messageTexts(); }
    void esegui(const QString& sql) const { execSql(db, sql); }
    QString leggi(const QString& sql) const { return querySql(db, sql); }
    int conta(const QString& sql) const { return querySql(db, sql).toInt(); }

    // Set in a fixture's constructor, before SetUp.
    QStringList schema = {QStringLiteral("protocollo.sql"), QStringLiteral("demo/protocollo.sql")};
    QDateTime adesso{QDate(2025, 6, 10), QTime(9, 30, 15)};

    WorkDir dir;
    QString db;
    const QStringList tasti = {"ESCI", "NUOVO", "REGISTRA", "AGGIORNA", "ANNULLA", "CANCELLA",
                               "CERCA", "ORDINAC", "ORDINAD", "PRIMO", "ULTIMO", "FILTRA",
                               "STAMPA", "PRECEDENTE", "SUCCESSIVO", "ETICHETTA"};
    ui::Toolbar toolbar{QStringLiteral("TbarMdi")};
    ui::StatusBar status{QStringLiteral("MdiStatusBar")};
    QMdiArea area;
    ui::MdiHost host{&area};

    static Chiamata registra(int codice, const Variant& p)
    {
        const int lb = p.isArray() ? p.lbound() : 0;
        // An element that is itself an array (a field array) has no text.
        auto testo = [&](int i) {
            return p.isArray() && i <= p.ubound() && !p.at(i).isArray() ? p.at(i).text() : QString();
        };
        return {codice, p, testo(lb), testo(lb + 1)};
    }

    // Every request of the generic data server, answered by the real stand-in; `rifiuta`
    // answers one itself (status 3000, a failure of the data server) when it returns true.
    std::shared_ptr<std::vector<Chiamata>> chiamate = std::make_shared<std::vector<Chiamata>>();
    std::shared_ptr<std::function<bool(int, const Variant&)>> rifiuta =
        std::make_shared<std::function<bool(int, const Variant&)>>();
    const QString progIdGenerale = QStringLiteral("Test.Generale");
    automation::ScopedFactory serverGenerale{progIdGenerale, [c = chiamate, r = rifiuta] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([c, r, reale](const Variant& codice, Variant& parametri) {
            const int n = codice.toInt32();
            c->push_back(registra(n, parametri));
            if (*r && (*r)(n, parametri))
                return Variant::list({Variant::lng(3000), QStringLiteral("Errore del server di prova")});
            return reale->Elabora(codice, parametri);
        });
    }};

    // A reply in place of the protocol server's: a function of the request's code, or of
    // nothing; nullptr gives the stand-in back.
    class Sostituta {
    public:
        Sostituta& operator=(std::nullptr_t)
        {
            f_ = nullptr;
            return *this;
        }
        template <class F>
        Sostituta& operator=(F f)
        {
            if constexpr (std::is_invocable_v<F, int>)
                f_ = std::move(f);
            else
                f_ = [f = std::move(f)](int) -> Variant { return f(); };
            return *this;
        }
        explicit operator bool() const { return bool(f_); }
        Variant operator()(int codice) const { return f_(codice); }

    private:
        std::function<Variant(int)> f_;
    };

    // Every request of the protocol server; `sostituta`, when set, answers in its place.
    std::shared_ptr<std::vector<Chiamata>> richieste = std::make_shared<std::vector<Chiamata>>();
    std::shared_ptr<Sostituta> sostituta = std::make_shared<Sostituta>();
    const QString progIdProtocollo = QStringLiteral("Test.Protocollo");
    automation::ScopedFactory serverProtocollo{progIdProtocollo, [r = richieste, s = sostituta] {
        auto reale = std::make_shared<servers::protocollo::ServerProtocollo>();
        return std::make_shared<automation::FunctionObject>([r, s, reale](const Variant& codice, Variant& parametri) {
            r->push_back(registra(codice.toInt32(), parametri));
            if (*s)
                return (*s)(codice.toInt32());
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test
