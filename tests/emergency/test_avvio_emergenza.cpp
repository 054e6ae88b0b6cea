// The emergency register in a program started as a clerk starts it: the demo made by
// scripts/demo, the program's own start-up (settings file, local database opened
// read-only), a session opened with its enabling code, an emergency login that registers,
// rewrites and stamps, then a normal start that transcribes the session into the general
// register with a further recipient and a link. On the demo's file and on PostgreSQL.

#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "documents/registrazioni.h"
#include "emergency/frmprotocolloeme.h"
#include "emergency/frmrecuperaemet.h"
#include "emergency/frmsessionieme.h"
#include "emergency/registrazioni.h"
#include "maintenance/frmcollega.h"
#include "maintenance/registrazioni.h"
#include "platform/system/system.h"
#include "platform/variant/vb.h"
#include "registration/frmaltridest.h"
#include "registration/registrazioni.h"
#include "servers/generic/servergenerale.h"
#include "servers/immagini/serverimmagini.h"
#include "servers/letture/letture.h"
#include "servers/protocollo/serverprotocollo.h"
#include "shell/avvio.h"
#include "shell/formaccesso.h"
#include "shell/frmkeygen.h"
#include "core/cifra.h"
#include "shell/leggifileini.h"
#include "shell/mdimenu.h"
#include "shell/pswmask.h"
#include "shell/registrazioni.h"
#include "shell/sfondo.h"
#include "support/controlli.h"
#include "support/dbfixture.h"
#include "support/pseudoterminal.h"
#include "support/scripted_ui.h"
#include "support/serverdb.h"
#include "support/testsupport.h"

#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::emergency;

namespace test_avvio_emergenza {

// Runs the whole program three times in one process over a freshly made demo folder, with the
// parameter choosing whether the central register is a file or a PostgreSQL database. Each run is
// a call of avvia, work on the windows through their own handlers, then chiudi. Global state is
// rebuilt at each start, so a session passes from one run to the next through the databases on
// disk or on the server, and through the enabling code the test keeps. Results are read back with
// centrale and locale, outside the windows.
class AvvioEmergenza : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        test::scriptedUi().reset();
        // The demo's sessions are of June 2025.
        clock::pin(QDateTime(QDate(2025, 6, 10), QTime(10, 0, 0)));
        // The script takes the build folder and the destination; for PostgreSQL it also gets the
        // connection, and the settings to use are then those of the "postgres" subfolder, not of
        // the destination itself.
        QStringList argomenti{test::sourceDir() + QStringLiteral("/scripts/demo"), QStringLiteral(VELMO_BUILD_DIR),
                              dir.path()};
        cartella = dir.path();
        if (GetParam()) {
            server = std::make_unique<test::ServerDatabase>();
            argomenti << QStringLiteral("--postgres") << server->connection();
            cartella = dir.path() + QStringLiteral("/postgres");
        }
        QProcess demo;
        demo.start(QStringLiteral("sh"), argomenti);
        ASSERT_TRUE(demo.waitForFinished(120000));
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
        // The program reads the settings named after itself: here, the test's.
        ASSERT_TRUE(QFile::copy(cartella + QStringLiteral("/velmo.ini"),
                                cartella + QLatin1Char('/') + shell::nomeProgramma() + QStringLiteral(".ini")));
        // The demo ships the command-line start off: these starts turn it on with the key the
        // demo's token is enciphered under.
        QFile ini(cartella + QLatin1Char('/') + shell::nomeProgramma() + QStringLiteral(".ini"));
        // Append mode keeps the settings the demo wrote and adds the key after them.
        ASSERT_TRUE(ini.open(QIODevice::Append));
        ini.write("    CHIAVE-ATTIVAZIONE=" + core::chiaviCifratura().Password.toUtf8() + "\r\n");
        ini.close();
        // The program's end becomes an exception, so that it unwinds to avvia or chiudi instead of
        // ending the test process; both catch it.
        shell::impostaTerminazione([](int codice) { throw shell::FineProgramma(codice); });
        shell::registraFormShell();
        shell::registraFormAccesso();
        registration::registraFormRegistrazione();
        maintenance::registraFormManutenzione();
        documents::registraFormDocumenti();
        registraFormEmergenza();
    }

    void TearDown() override
    {
        // Closing comes before the handler is taken away, because chiudi counts on the end
        // arriving as an exception. It also covers a test that stopped at a failed assertion with
        // the program still open.
        chiudi();
        shell::impostaTerminazione(nullptr);
        system::setProgramFolder(QString());
        clock::unpin();
        test::scriptedUi().reset();
    }

    // The program started in its folder, as main() starts it: the servers of the settings
    // registered once the settings are read.
    void avvia(const QStringList& parole = {})
    {
        using namespace core;
        // The process is the same for all the starts, so what a new process would find empty is
        // emptied by hand; otherwise the operator or the emergency session of the previous run
        // would still be set.
        gConfig = Configurazione{};
        gParametri = ParametriEnte{};
        gOperatore = DatiOperatore{};
        gSessione = core::DatiSessione{};
        gLog = {};
        gBarra.TastiAttivi.clear();
        for (ServerRemoto* s : {&gSrvGenerale, &gSrvProtocollo, &gSrvImmagini, &gSrvPosta, &gSrvStorico})
            *s = ServerRemoto{};
        TabellaSet = Variant();
        // Set before Avvio, which looks for the settings in the program folder.
        system::setProgramFolder(cartella);
        try {
            shell::Avvio(parole, [] {
                servers::registraServerGenerale(gSrvGenerale.ProgID);
                servers::registraServerProtocollo(gSrvProtocollo.ProgID);
                servers::registraServerImmagini(gSrvImmagini.ProgID);
            });
        } catch (const shell::FineProgramma& f) {
            // FAIL leaves this function but not the test, hence the ASSERT_NO_FATAL_FAILURE around
            // each call of avvia.
            FAIL() << "the program ended (" << f.codice << "): " << messaggi().join(u'|').toStdString();
        }
        ASSERT_TRUE(shell::MDIMenu::corrente());
        // The main window's first activation tells of the in-tray: another story.
        shell::MDIMenu::corrente()->MDIForm_Activate();
        QCoreApplication::processEvents();
        // Drops the messages of the start-up, so that the later checks on messaggi() see those of
        // the steps under test.
        test::scriptedUi().reset();
    }
    // The program's end: the closing procedure, the windows and the servers' files.
    void chiudi()
    {
        // The forms opened from the menu are children of this window and go with it: a reference
        // got from apriDalMenu must not be used after chiudi.
        delete shell::MDIMenu::corrente();
        shell::chiudiSfondo();
        // The end thrown by the handler of SetUp is the expected outcome here, so it is caught and
        // ignored, and the servers' files are still closed below.
        try {
            shell::ChiudiApplicazione(0);
        } catch (const shell::FineProgramma&) {
        }
        servers::protocollo::chiudiArchivio();
        servers::chiudiLettureTenute();
    }
    // The form a menu item opened as a child of the main window.
    template <class F>
    F& apriDalMenu(const char* voce)
    {
        shell::MDIMenu* m = shell::MDIMenu::corrente();
        QAction* a = m->voce(QString::fromLatin1(voce));
        EXPECT_TRUE(a && a->isEnabled()) << voce;
        a->trigger();
        // Takes the first child window whose content is of type F, so a form of the same type left
        // open earlier could be returned in place of the new one.
        for (QMdiSubWindow* w : m->area()->subWindowList())
            if (auto* f = qobject_cast<F*>(w->widget()))
                return *f;
        // The function returns a reference and has nothing to give when no window is found; the
        // exception ends the test there.
        throw std::runtime_error(std::string("no window from ") + voce);
    }
    QStringList messaggi() const { return test::scriptedUi().messageTexts(); }
    // A value of the central register, wherever it is.
    QString centrale(const QString& sql) const
    {
        // The server pointer is set in the PostgreSQL run alone, so it also tells where the
        // central register is; the local database is a file in both runs.
        return server ? server->query(sql) : test::querySql(cartella + QStringLiteral("/dati/protocollo.db"), sql);
    }
    QString locale(const QString& sql) const { return test::querySql(cartella + QStringLiteral("/dati/tablocal.db"), sql); }

    test::WorkDir dir;
    QString cartella;
    std::unique_ptr<test::ServerDatabase> server;
};

TEST_P(AvvioEmergenza, ASessionRegisteredInEmergencyIsTranscribedOnce)
{
    // 1. A normal start: the session 3 of register PC01 opened, its enabling code shown.
    ASSERT_NO_FATAL_FAILURE(avvia({QStringLiteral("OPER9"), QStringLiteral("x"), QStringLiteral("ATTIVAZIONE")}));
    QString codice, numeroSessione;
    // The sessions window is modal, so its whole script is queued before the menu item is
    // triggered and runs inside trigger(). The two strings are captured by reference and are
    // filled when trigger() returns.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& sessioni = dynamic_cast<frmSessioniEme&>(w);
        test::doppioClic(sessioni, *sessioni.LWAperture1, QStringLiteral("2025/T/PC01"),
                         &frmSessioniEme::LWAperture1_DblClick);
        sessioni.Bottoni_Click(frmSessioniEme::Apertura);
        // The carriage return ends the entry as the Enter key would.
        test::digita(sessioni.MotivoA, QStringLiteral("02\r"));
        // Queued from inside the outer script, just before "Registra", because the key window
        // opens on top of the sessions window while that click is being handled.
        test::scriptedUi().queueModal([&](QWidget& k) {
            auto& generatore = dynamic_cast<shell::FrmKeyGen&>(k);
            generatore.cmdOkAbil_Click();
            // Read between the two clicks: the first produces the code, the second leaves the
            // window.
            codice = generatore.Abilitaz->text();
            generatore.cmdEsciAbil_Click();
        });
        sessioni.Bottoni_Click(frmSessioniEme::Registra);
        numeroSessione = sessioni.NumeroS->text();
    });
    shell::MDIMenu::corrente()->voce(QStringLiteral("MnuSessioni"))->trigger();
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    ASSERT_EQ(numeroSessione, QStringLiteral("3"));
    ASSERT_FALSE(codice.isEmpty());
    chiudi();

    // 2. The emergency workstation: the login with that code, the emergency form.
    test::scriptedUi().queueModal([&](QWidget& w) {
        auto& l = dynamic_cast<shell::PSWMask&>(w);
        // Without words on the command line the start asks for a login, so this script too is
        // queued before avvia. The register, session and code typed here must be those of the
        // first run.
        l.cmdEmergenza_Click();
        l.IdR->setText(QStringLiteral("PC01"));
        l.IDS->setText(QStringLiteral("3"));
        l.Abilitaz->setText(codice);
        l.cmdOkAbil_Click();
    });
    ASSERT_NO_FATAL_FAILURE(avvia());
    ASSERT_TRUE(core::gSessione.Emergenza);
    ASSERT_TRUE(core::gDBTabLocal && !core::gDBTabLocal->updatable()) << "the start-up opens it read-only";
    auto& eme = apriDalMenu<frmProtocolloEme>("mnuProtDocEmerg");
    // Registers one document from a blank form and returns its number. Option 0 is the incoming
    // type and option 1 the outgoing one; the click handler is called by hand after the value is
    // set.
    const auto registra = [&](bool entrata, const QString& oggetto) {
        eme.ELABORATBAR(QStringLiteral("NUOVO"));
        eme.OptTipoProtocollo(entrata ? 0 : 1)->setValue(true);
        eme.OptTipoProtocollo_Click(entrata ? 0 : 1);
        eme.CodTipoDoc->setText(QStringLiteral("LETTERA"));
        eme.CodiceMitDest->setText(QStringLiteral("ROSSI MARIO"));
        eme.Oggetto->setText(oggetto);
        eme.DestMultipli->setText(QStringLiteral("UFFICIO PROTOCOLLO"));
        eme.ELABORATBAR(QStringLiteral("REGISTRA"));
        EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
        return eme.txtNumeroProtocollo->text();
    };
    // The demo's session 2 holds the first three numbers of 2025.
    EXPECT_EQ(registra(true, QStringLiteral("DOMANDA DI ACCESSO AGLI ATTI")), QStringLiteral("20250000004"));
    // Incoming and outgoing documents share one sequence: 4 is incoming, 5 outgoing, 6 incoming.
    EXPECT_EQ(registra(false, QStringLiteral("RISPOSTA PROVVISORIA")), QStringLiteral("20250000005"));
    eme.Oggetto->setText(QStringLiteral("RISPOSTA ALLA DOMANDA DI ACCESSO"));
    // "REGISTRA" without a "NUOVO" before it rewrites the registration on the form. It uses up no
    // number: the next document gets 20250000006, not 7.
    eme.ELABORATBAR(QStringLiteral("REGISTRA"));
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join(u'|').toStdString();
    EXPECT_EQ(registra(true, QStringLiteral("ESPOSTO")), QStringLiteral("20250000006"));
    // The rows are sorted by the table's first three columns, not by number alone, which is why
    // the outgoing 5 is expected after the incoming 6.
    EXPECT_EQ(locale("SELECT group_concat(Tab_NumeroProtocollo || ' ' || Tab_Oggetto, '|') FROM (SELECT * FROM "
                     "Tab_ProtocolloEmergenza WHERE Tab_ChiaveRegistrazione = '2025TPC01003' ORDER BY 1, 2, 3)"),
              QStringLiteral("20250000004 DOMANDA DI ACCESSO AGLI ATTI|20250000006 ESPOSTO|20250000005 RISPOSTA ALLA "
                             "DOMANDA DI ACCESSO"));
    EXPECT_FALSE(core::gDBTabLocal->updatable()) << "left read-only after the writes";

    // A registration of the earlier session, loaded from the list, stamped with its own key.
    test::PseudoTerminal pty;
    // The stamp's port is pointed at the pseudo terminal, so that the test reads what would go to
    // the printer.
    core::gConfig.PortaCom = pty.slavePath();
    eme.ELABORATBAR(QStringLiteral("ANNULLA"));
    eme.ELABORATBAR(QStringLiteral("CERCA"));
    eme.btnAvviaRic_Click();
    // The list counts from 1 and the number is in the first sub-item; the matching row stays
    // selected for the double click.
    for (int i = 1; i <= eme.LwProtocolli->listItems().count(); ++i)
        if (eme.LwProtocolli->listItems().item(i)->subItem(1) == u"20250000002")
            eme.LwProtocolli->setSelectedItem(eme.LwProtocolli->listItems().item(i));
    eme.LwProtocolli_DblClick();
    ASSERT_EQ(eme.txtNumeroProtocollo->text(), QStringLiteral("20250000002"));
    eme.btnTB_Click(2);
    // The running session is 003, yet the stamp must carry 002 and the date of the loaded
    // registration. From 20250000002 the year is dropped and the last seven digits are printed.
    EXPECT_EQ(pty.readUntil("\r"), QByteArray("PROT. Emergenza N. 2025/T/PC01/002/0000002 DEL 09/06/2025\r"));
    chiudi();

    // 3. The central server back: a normal start transcribes session 3, closing it.
    ASSERT_NO_FATAL_FAILURE(avvia({QStringLiteral("OPER9"), QStringLiteral("x"), QStringLiteral("ATTIVAZIONE")}));
    auto& trascrizione = apriDalMenu<FrmRecuperaEmeT>("mnuassdefprot");
    trascrizione.txtAnno->setText(QStringLiteral("2025"));
    trascrizione.TxtCodice->setText(QStringLiteral("PC01"));
    trascrizione.NSessione->setText(QStringLiteral("3"));
    // The code shown when the session was opened is also asked for here, before its rows can be
    // read.
    trascrizione.Abilitaz->setText(codice);
    // The answer has to be waiting before the click, since the question is put while
    // BtnAvvia_Click runs.
    test::scriptedUi().queueAnswer(ui::Answer::Yes);
    trascrizione.BtnAvvia_Click();
    ASSERT_EQ(test::righe(*trascrizione.LwProtEmerg).size(), 3) << messaggi().join(u'|').toStdString();
    QStringList generali;
    // Selects a row by its emergency number and then calls the click handler, which loads it into
    // the form. With a number not in the list the earlier selection would stay, so callers pass
    // numbers known to be there.
    const auto scegli = [&](const QString& emergenza) {
        for (int i = 1; i <= trascrizione.LwProtEmerg->listItems().count(); ++i)
            if (trascrizione.LwProtEmerg->listItems().item(i)->text() == emergenza)
                trascrizione.LwProtEmerg->setSelectedItem(trascrizione.LwProtEmerg->listItems().item(i));
        trascrizione.LwProtEmerg_Click();
    };
    // The transcriptions follow the emergency numbers, so the general numbers must come out
    // consecutive and in the same order: 4, 5 and 6 become 20882, 20883 and 20884.
    for (const QString& emergenza : {QStringLiteral("20250000004"), QStringLiteral("20250000005"),
                                     QStringLiteral("20250000006")}) {
        SCOPED_TRACE(emergenza.toStdString());
        scegli(emergenza);
        trascrizione.txtMDNuovo->setText(QStringLiteral("3"));
        trascrizione.CodTipoDoc->setText(QStringLiteral("LET"));
        trascrizione.ELABORATBAR(QStringLiteral("REGISTRA"));
        generali << trascrizione.ProtoGenerale->text();
    }
    ASSERT_EQ(generali, QStringList({"20250020882", "20250020883", "20250020884"}))
        << messaggi().join(u'|').toStdString();

    // The outgoing one gets a further recipient and a link to a registration of the demo.
    scegli(QStringLiteral("20250000005"));
    // The script searches the recipients with an empty text, checks the row whose text is "2",
    // then adds it and registers. The same 2 is looked for in Tab_MittDest at the end.
    test::scriptedUi().queueModal([](QWidget& w) {
        auto& altri = dynamic_cast<registration::FrmAltriDest&>(w);
        altri.CmdAggiungi_Click();
        altri.Optdestinatari->setValue(true);
        altri.TxtRicerca->setText(QString());
        altri.CmdRicerca_Click();
        for (int i = 1; i <= altri.LwSele->listItems().count(); ++i)
            if (altri.LwSele->listItems().item(i)->text() == u"2")
                altri.LwSele->listItems().item(i)->setChecked(true);
        altri.CmdConcatena_Click();
        altri.CmdRegistra_Click();
    });
    trascrizione.btnTB_Click(2);
    trascrizione.btnTB_Click(0);
    test::scriptedUi().queueModal([](QWidget& w) {
        auto& collega = dynamic_cast<maintenance::FrmCollega&>(w);
        collega.CodTipoDoc->setText(QStringLiteral("CIR"));
        collega.btnTB_Click(1);
        // Looks for the demo's registration by its number in the first sub-item and calls the
        // click handler after selecting it, before the button that completes the link.
        for (int i = 1; i <= collega.LwProtocolli->listItems().count(); ++i)
            if (collega.LwProtocolli->listItems().item(i)->subItem(1) == u"20250020880") {
                collega.LwProtocolli->setSelectedItem(collega.LwProtocolli->listItems().item(i));
                collega.LwProtocolli_Click();
            }
        collega.btnTB_Click(2);
    });
    trascrizione.CmdNCollega_Click();
    // Both scripts must have been used: one left over would mean that the recipients window or the
    // link window never opened.
    EXPECT_EQ(test::scriptedUi().pendingModals(), 0u);
    EXPECT_EQ(trascrizione.LWCollegati->listItems().count(), 1);

    // The session read again: every row has its number, "REGISTRA" sends nothing more.
    trascrizione.ELABORATBAR(QStringLiteral("ANNULLA"));
    trascrizione.BtnAvvia_Click();
    // Each row reads emergency number, general number, type. The numbers come from a new reading
    // of the session, so they were stored and not just shown.
    EXPECT_EQ(test::righe(*trascrizione.LwProtEmerg),
              QStringList({"20250000004|20250020882|E", "20250000005|20250020883|U", "20250000006|20250020884|E"}));
    // Pressed once more on a session already transcribed; the counts below must still be three.
    trascrizione.ELABORATBAR(QStringLiteral("REGISTRA"));

    EXPECT_EQ(centrale("SELECT count(*) FROM Tab_Protocollo WHERE Tab_RegistroTemporaneo = '2025TPC01003'"),
              QStringLiteral("3"));
    // Together with the count above this excludes doubles: three rows with three different
    // emergency references mean one general registration for each.
    EXPECT_EQ(centrale("SELECT count(DISTINCT Tab_ProtocolloTemporaneo) FROM Tab_Protocollo WHERE "
                       "Tab_RegistroTemporaneo = '2025TPC01003'"),
              QStringLiteral("3"));
    // The reference kept in the general register is the seven-digit emergency number, a bar and
    // the date; the leading U is the type column put before it.
    EXPECT_EQ(centrale("SELECT Tab_TipoProtocollo || Tab_ProtocolloTemporaneo FROM Tab_Protocollo WHERE "
                       "Tab_NumeroProtocollo = '20250020883'"),
              QStringLiteral("U0000005|10/06/2025"));
    EXPECT_EQ(centrale("SELECT count(*) FROM Tab_ProtocolloDestinatari WHERE Tab_NumeroProtocollo = '20250020883' "
                       "AND Tab_MittDest = 2"),
              QStringLiteral("1"));
    // The number is looked for in both columns, and the one link listed in the window accounts for
    // two rows here.
    EXPECT_EQ(centrale("SELECT count(*) FROM Tab_ProtocolliCollegati WHERE Tab_NumeroProtocollo = '20250020883' OR "
                       "Tab_NumeroProtocolloC = '20250020883'"),
              QStringLiteral("2"));
    // The local database must hold the way back too, with the general number written beside each
    // emergency one.
    EXPECT_EQ(locale("SELECT group_concat(Tab_NumeroProtocollo || '>' || Tab_ProtocolloGenerale, '|') FROM (SELECT * "
                     "FROM Tab_ProtocolloEmergenza WHERE Tab_ChiaveRegistrazione = '2025TPC01003' ORDER BY "
                     "Tab_NumeroProtocollo)"),
              QStringLiteral("20250000004>20250020882|20250000005>20250020883|20250000006>20250020884"));
    // A null is read back as the text "<null>", so any other text means that the transcription
    // filled the closing date.
    EXPECT_NE(centrale("SELECT Tab_Datachiusura FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = 'PC01' AND "
                       "ses_progr = 3"),
              QStringLiteral("<null>"));
}

INSTANTIATE_TEST_SUITE_P(Registri, AvvioEmergenza, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             // Names the two runs in the test's output, in place of a bare index.
                             return i.param ? std::string("PostgreSQL") : std::string("File");
                         });

} // namespace test_avvio_emergenza
