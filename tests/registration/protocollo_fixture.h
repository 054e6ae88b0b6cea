#pragma once
// The registration form's tests: a protocol database made from db/ (schema and the demo
// organisation), the generic data server stand-in over it behind a recorder of every
// statement it receives, the main toolbar and status bar, and the form opened as a
// child window of an MDI area as the menu opens it.

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/ui/forms/mdihost.h"
#include "platform/variant/vb.h"
#include "registration/frmprotocollo.h"
#include "registration/registrazioni.h"
#include "servers/generic/servergenerale.h"
#include "support/dbfixture.h"
#include "support/scripted_ui.h"
#include "support/testsupport.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velmo::test {

class ProtocolloFixture : public ::testing::Test {
protected:
    struct Chiamata {
        int codice = 0;
        QString istruzione;
    };

    void SetUp() override
    {
        using namespace core;
        gParametri = ParametriEnte{};
        gParametri.CodiceASL = QStringLiteral("100");
        gOperatore = DatiOperatore{};
        gOperatore.Codice = QStringLiteral("OPER9");
        gOperatore.Ente = QStringLiteral("001");
        gOperatore.Dipartimento = QStringLiteral("PROT");
        gOperatore.Ufficio = QStringLiteral("UPROT");
        gOperatore.Livello = 9;
        gOperatore.Abilitazioni = QStringLiteral("0");
        gOperatore.AbilPrivacy = QStringLiteral("S");
        gConfig.CartellaLavoro = dir.path();
        clock::pin(QDateTime(QDate(2025, 6, 10), QTime(9, 30, 15)));

        db = createDatabase(dir.file("protocollo.db"), {"protocollo.sql", "demo/protocollo.sql"});
        TabellaSet = Variant::array2(0, 8, 0, 1);
        TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
        TabellaSet(0, 1) = db;
        gConfig.PathProtocollo = db;
        gSrvGenerale.ProgID = progId;
        gSrvGenerale.Oggetto.reset();

        for (const QString& k : tasti)
            toolbar.addButton(k, k.toLower());
        status.addPanel(QStringLiteral("messaggio"), ui::StatusBar::Text, 6000, true);
        status.addPanel(QStringLiteral("stato"));
        gBarra.Strumenti = &toolbar;
        gBarra.Stato = &status;
        gBarra.Tasti = tasti;
        gBarra.TastiAttivi.clear();
        ui::setToolbarBridge(&BarraDelleForm());
        registration::registraFormRegistrazione();
        area.resize(1260, 700);
    }

    void TearDown() override
    {
        host.closeAll();
        core::gBarra = core::BarraStrumenti{};
        core::gSrvGenerale.Oggetto.reset();
        core::TabellaSet = Variant();
        clock::unpin();
    }

    // The form as the menu item opens it.
    registration::FrmProtocollo& apri()
    {
        auto* f = dynamic_cast<registration::FrmProtocollo*>(host.openChild(registration::NomeFrmProtocollo));
        if (!f)
            throw std::runtime_error("FrmProtocollo not opened");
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
    static QString pulsanti(const registration::FrmProtocollo& f)
    {
        QStringList out;
        for (int i = 0; i < f.btnTB.count(); ++i)
            if (f.btnTB(i)->isEnabled())
                out << QString::number(i);
        return out.join(u';');
    }
    static QStringList righe(const ui::ListBox& l)
    {
        QStringList out;
        for (int i = 0; i < l.listCount(); ++i)
            out << l.list(i);
        return out;
    }
    // A row of a list view: its text and every sub-item, joined with "|".
    static QString riga(const ui::ListView& l, int i)
    {
        const ui::ListItem* it = l.listItems().item(i);
        QStringList out{it->text()};
        for (int c = 1; c < l.columnHeaders().count(); ++c)
            out << it->subItem(c);
        return out.join(u'|');
    }
    // Puts one registration into the result list and opens it as a double click does.
    void mostra(registration::FrmProtocollo& f, const QString& tipo, const QString& numero)
    {
        f.LwProtocolli->listItems().clear();
        ui::ListItem* it = f.LwProtocolli->listItems().add(QStringLiteral("K1"), tipo);
        it->setSubItem(1, numero);
        f.LwProtocolli->setSelectedItem(it);
        f.LwProtocolli_DblClick();
    }
    void premi(registration::FrmProtocollo& f, const QString& tasto)
    {
        host.activateChild(&f);
        host.toolbarKey(tasto);
    }
    // Enter in a code box: its key handler with the key code 13.
    static void invio(registration::FrmProtocollo& f, void (registration::FrmProtocollo::*gestore)(int&))
    {
        int k = ui::key::Return;
        (f.*gestore)(k);
    }
    void esegui(const QString& sql) { execSql(db, sql); }
    QString leggi(const QString& sql) { return querySql(db, sql); }

    WorkDir dir;
    QString db;
    const QStringList tasti = {"ESCI", "NUOVO", "REGISTRA", "AGGIORNA", "ANNULLA", "CANCELLA",
                               "CERCA", "ORDINAC", "ORDINAD", "PRIMO", "ULTIMO", "FILTRA",
                               "STAMPA", "PRECEDENTE", "SUCCESSIVO", "ETICHETTA"};
    ui::Toolbar toolbar{QStringLiteral("TbarMdi")};
    ui::StatusBar status{QStringLiteral("MdiStatusBar")};
    QMdiArea area;
    ui::MdiHost host{&area};

    // Every request the generic server received; it answers from the real stand-in.
    std::shared_ptr<std::vector<Chiamata>> chiamate = std::make_shared<std::vector<Chiamata>>();
    const QString progId = QStringLiteral("Test.GeneraleRegistrazione");
    automation::ScopedFactory registrazione{progId, [c = chiamate] {
        auto reale = std::make_shared<servers::ServerGenerale>();
        return std::make_shared<automation::FunctionObject>([c, reale](const Variant& codice, Variant& parametri) {
            c->push_back({codice.toInt32(), parametri.at(parametri.lbound() + 1).text()});
            return reale->Elabora(codice, parametri);
        });
    }};
};

} // namespace velmo::test
