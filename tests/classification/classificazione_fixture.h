#pragma once
// The classification forms' tests: a protocol database made from db/ (schema and the demo
// organisation with its scheme), the generic data server and the protocol server
// stand-ins over it behind recorders, the main toolbar and status bar, an MDI area for
// the child windows.

#include "classification/registrazioni.h"
#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/ui/controls/listview.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/variant/vb.h"
#include "servers/generic/servergenerale.h"
#include "servers/protocollo/serverprotocollo.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::test {

class ClassificazioneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace core;
        gOperatore = DatiOperatore{};
        gOperatore.Codice = QStringLiteral("OPER9");
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Dipartimento = QStringLiteral("PROT");
        gOperatore.Ufficio = QStringLiteral("UPROT");
        gOperatore.Livello = 9;
        gConfig.CartellaLavoro = dir.path();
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

        for (const QString& k : tasti)
            toolbar.addButton(k, k.toLower());
        status.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status.addPanel(QStringLiteral("stato"));
        gBarra.Strumenti = &toolbar;
        gBarra.Stato = &status;
        gBarra.Tasti = tasti;
        gBarra.TastiAttivi.clear();
        ui::setToolbarBridge(&BarraDelleForm());
        classification::registraFormClassificazione();
        area.resize(1260, 760);
    }

    void TearDown() override
    {
        host.closeAll();
        core::gBarra = core::BarraStrumenti{};
        core::gSrvGenerale = {};
        core::gSrvProtocollo = {};
        core::TabellaSet = Variant();
        servers::protocollo::chiudiArchivio();
        clock::unpin();
    }

    QStringList abilitati() const
    {
        QStringList out;
        for (ui::ToolbarButton* b : toolbar.buttons())
            if (b->isEnabled())
                out << b->key();
        return out;
    }
    QString statoBarra() const { return status.panel(QStringLiteral("messaggio"))->text(); }
    static QStringList messaggi() { return scriptedUi().messageTexts(); }
    void esegui(const QString& sql) { execSql(db, sql); }
    QString leggi(const QString& sql) { return querySql(db, sql); }

    // The rows of a list view: text and sub-items joined with "|".
    static QStringList righe(const ui::ListView& l)
    {
        QStringList out;
        for (int i = 1; i <= l.listItems().count(); ++i) {
            const ui::ListItem* it = l.listItems().item(i);
            QStringList r{it->text()};
            for (int c = 1; c < l.columnHeaders().count(); ++c)
                r << it->subItem(c);
            out << r.join(u'|');
        }
        return out;
    }
    // Selects the row with that text and double-clicks it through the handler.
    template <class F, class G>
    static void doppioClic(F& form, ui::ListView& l, const QString& testo, G gestore)
    {
        for (int i = 1; i <= l.listItems().count(); ++i)
            if (l.listItems().item(i)->text() == testo) {
                l.setSelectedItem(l.listItems().item(i));
                (form.*gestore)();
                return;
            }
        ADD_FAILURE() << "no row " << testo.toStdString();
    }
    // Typed into a control key by key, as the operator types (the key handlers run).
    static void digita(QWidget* w, const QString& testo)
    {
        for (const QChar c : testo) {
            const int tasto = c == QLatin1Char('\r') ? static_cast<int>(Qt::Key_Return) : c.toUpper().unicode();
            QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &e);
        }
    }
    // Statements the generic server received since the last call.
    QStringList istruzioni()
    {
        QStringList out;
        for (const auto& c : *chiamate)
            out << c.second;
        chiamate->clear();
        return out;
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

    // Every request of the generic server (code, text of element 1), answered by the real
    // stand-in.
    std::shared_ptr<std::vector<std::pair<int, QString>>> chiamate =
        std::make_shared<std::vector<std::pair<int, QString>>>();
    const QString progIdGenerale = QStringLiteral("Test.GeneraleClassificazione");
    automation::ScopedFactory generale{progIdGenerale, [c = chiamate] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([c, reale](const Variant& codice, Variant& parametri) {
            c->push_back({codice.toInt32(), parametri.at(parametri.lbound() + 1).text()});
            return reale->Elabora(codice, parametri);
        });
    }};

    // Every request of the protocol server; a reply that replaces the stand-in's when set.
    std::shared_ptr<std::vector<Variant>> richieste = std::make_shared<std::vector<Variant>>();
    std::shared_ptr<std::function<Variant()>> sostituta = std::make_shared<std::function<Variant()>>();
    const QString progIdProtocollo = QStringLiteral("Test.ProtocolloClassificazione");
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
