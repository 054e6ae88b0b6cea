// Step 6: the central server is down. The administrator opens an emergency session of the
// first-aid workstation's register and reads its enabling code; the program is started
// again in emergency with that code, two documents are registered, the session is closed,
// and once back in normal mode the session is transcribed into the general register.
#include "giornata.h"
#include "passi.h"

#include "core/records.h"
#include "emergency/frmprotocolloeme.h"
#include "emergency/frmrecuperaemet.h"
#include "platform/ui/controls/listview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmo::giornata {

namespace {

// Follows one session through three logins: normal, emergency, then normal again. The session
// number and enabling code read from the windows during the first login open the emergency one,
// and both are typed again for the transcription. The numbers returned by registraEmergenza pick
// the rows to transcribe. Results are checked in two places: leggiLocale asks the local register,
// leggi the general one, and the key built from year, register and session ties the two together.
constexpr const char* Passo = "step 6 (emergency session and transcription)";
// This one code goes into the tree row's text, the emergency login, the registration key and the
// transcription window, so all of them must keep meaning the same register.
const QString Registro = QStringLiteral("PS01");

// "Gestione Sessioni di Emergenza" played: the register chosen, then `azione` on it.
void sessioni(const std::function<void(QWidget&)>& azione)
{
    // The handler is queued before the menu item is chosen because the window is modal: it has to
    // be played while the menu call is still running. The flag shows afterwards whether that
    // happened.
    bool visto = false;
    dialoghi().queueModal([&](QWidget& w) {
        visto = true;
        // Activation reaches a window through the event queue, so the queue is run once before
        // anything is typed.
        w.activateWindow();
        QApplication::processEvents();
        // The demo's registers are of 2025.
        scrivi(controllo<QWidget>(&w, QStringLiteral("txtanno")), QStringLiteral("2025"));
        premi(controllo<QAbstractButton>(&w, QStringLiteral("BtnAvvia")), Passo);
        // The row looked for reads "2025/T/PS01". If it is not found, `azione` is skipped, but
        // "Esci" is still pressed so that the modal window does not stay open.
        if (doppioClicRiga(controllo<QTreeWidget>(&w, QStringLiteral("LWAperture1")), QStringLiteral("2025/T/") + Registro,
                           Passo))
            azione(w);
        premi(pulsante(&w, QStringLiteral("Esci")), Passo);
    });
    menu(QStringLiteral("MnuSessioni"), Passo);
    EXPECT_TRUE(visto) << Passo << ": \"Gestione Sessioni di Emergenza\" did not open";
}

// A document registered in the emergency window; answers its emergency number.
QString registraEmergenza(emergency::frmProtocolloEme& f, bool entrata, const QString& oggetto)
{
    // Messages left by earlier actions would otherwise count against this registration in the
    // check below.
    dialoghi().reset();
    if (!barra(QStringLiteral("NUOVO"), Passo))
        return {};
    // An incoming document keeps the choice that "NUOVO" leaves; only an outgoing one selects the
    // second option.
    if (!entrata)
        premi(f.OptTipoProtocollo(1), Passo);
    scrivi(f.CodTipoDoc, QStringLiteral("LETTERA"));
    scrivi(f.CodiceMitDest, QStringLiteral("ROSSI MARIO"));
    scrivi(f.Oggetto, oggetto);
    scrivi(f.DestMultipli, QStringLiteral("UFFICIO PROTOCOLLO"));
    barra(QStringLiteral("REGISTRA"), Passo);
    const QStringList m = messaggi();
    // A good save is silent, so any message counts as a failure. EXPECT is used because gtest's
    // ASSERT macros cannot return from a function that has a value to give back.
    EXPECT_TRUE(m.isEmpty()) << Passo << ": saving the emergency registration \"" << oggetto.toStdString()
                             << "\" showed " << visti(m).toStdString();
    if (m.isEmpty())
        return f.txtNumeroProtocollo->text();
    // The clerk gives the registration up, so the next one can be typed.
    barra(QStringLiteral("ANNULLA"), Passo);
    return {};
}

} // namespace

// ASSERT guards what the rest of the step cannot do without, such as the logins, the code and the
// windows; EXPECT records a wrong result and lets the step go on.
void passo6()
{
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    dialoghi().reset();

    // The session opened: a reason typed with Return, "Registra", the code generated.
    QString sessione, codice;
    sessioni([&](QWidget& w) {
        premi(pulsante(&w, QStringLiteral("Apertura")), Passo);
        scrivi(controllo<QWidget>(&w, QStringLiteral("MotivoA")), QStringLiteral("01\r"));
        // The code's window opens from inside the press of "Registra" below, so its handler must
        // be queued first. The code is read before "cmdEsciAbil" closes that window.
        dialoghi().queueModal([&](QWidget& k) {
            premi(controllo<QAbstractButton>(&k, QStringLiteral("cmdOkAbil")), Passo);
            if (auto* a = controllo<QLineEdit>(&k, QStringLiteral("Abilitaz")))
                codice = a->text();
            premi(controllo<QAbstractButton>(&k, QStringLiteral("cmdEsciAbil")), Passo);
        });
        premi(pulsante(&w, QStringLiteral("Registra")), Passo);
        // The number is read after "Registra" and while the sessions window is still open; the
        // captured string outlives it.
        if (auto* n = controllo<QLineEdit>(&w, QStringLiteral("NumeroS")))
            sessione = n->text();
    });
    ASSERT_FALSE(codice.isEmpty()) << Passo << ": no enabling code was shown for the new session; messages: "
                                   << visti(messaggi()).toStdString();
    ASSERT_FALSE(sessione.isEmpty());
    // The session number is padded to three digits: session "1" of PS01 gives "2025TPS01001". Both
    // databases are searched by this exact text.
    const QString chiave = QStringLiteral("2025T%1%2").arg(Registro).arg(sessione.toInt(), 3, 10, QLatin1Char('0'));

    // Started again in emergency with the code.
    esci();
    dialoghi().reset();
    avvia([&](QWidget& login) {
        premi(controllo<QAbstractButton>(&login, QStringLiteral("cmdEmergenza")), Passo);
        scrivi(controllo<QWidget>(&login, QStringLiteral("AnnoR")), QStringLiteral("2025"));
        scrivi(controllo<QWidget>(&login, QStringLiteral("IdR")), Registro);
        scrivi(controllo<QWidget>(&login, QStringLiteral("IDS")), sessione);
        scrivi(controllo<QWidget>(&login, QStringLiteral("Abilitaz")), codice);
        premi(controllo<QAbstractButton>(&login, QStringLiteral("cmdOkAbil")), Passo);
    });
    ASSERT_TRUE(giornata().avviato) << Passo << ": the emergency login with the session's code did not start the "
                                    << "program; messages: " << visti(messaggi()).toStdString();
    EXPECT_TRUE(core::gSessione.Emergenza);
    ASSERT_TRUE(menu(QStringLiteral("mnuProtDocEmerg"), Passo));
    auto* f = finestra<emergency::frmProtocolloEme>(emergency::NomeFrmProtocolloEme);
    ASSERT_TRUE(f) << Passo << ": \"Protocollo Emergenza\" opened no window";
    const QString primo = registraEmergenza(*f, true, QStringLiteral("DENUNCIA DI INFORTUNIO IN EMERGENZA"));
    const QString secondo = registraEmergenza(*f, false, QStringLiteral("TRASFERIMENTO DEL PAZIENTE IN EMERGENZA"));
    EXPECT_EQ(leggiLocale(QStringLiteral("SELECT count(*) FROM Tab_ProtocolloEmergenza WHERE Tab_ChiaveRegistrazione = '%1'")
                              .arg(chiave)),
              QStringLiteral("2"))
        << Passo << ": the local register does not hold the session's two registrations";
    // Two failed saves would both have returned an empty number, so they fail here as well.
    EXPECT_NE(primo, secondo);
    f->close();

    // Back in normal mode: the session closed, then transcribed.
    esci();
    dialoghi().reset();
    ASSERT_TRUE(accedi(QStringLiteral("OPER9"), QStringLiteral("demo9"), Passo));
    sessioni([&](QWidget& w) {
        // This list holds the sessions of the register chosen in LWAperture1, so the row is looked
        // for by session number.
        doppioClicRiga(controllo<QTreeWidget>(&w, QStringLiteral("LwAperture")), sessione, Passo);
        premi(pulsante(&w, QStringLiteral("Chiusura")), Passo);
        premi(pulsante(&w, QStringLiteral("Registra")), Passo);
    });
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_SessioniEmergenza WHERE Tab_Datachiusura IS NULL AND "
                                   "ses_IDRegistro = '%1' AND ses_progr = %2")
                        .arg(Registro, sessione)),
              QStringLiteral("0"))
        << Passo << ": the session is still open after \"Chiusura\" and \"Registra\"; messages: "
        << visti(messaggi()).toStdString();

    dialoghi().reset();
    ASSERT_TRUE(menu(QStringLiteral("mnuassdefprot"), Passo));
    auto* r = finestra<emergency::FrmRecuperaEmeT>(emergency::NomeFrmRecuperaEmeT);
    ASSERT_TRUE(r) << Passo << ": \"Recupero da Registro Telematico\" opened no window";
    scrivi(r->txtAnno, QStringLiteral("2025"));
    scrivi(r->TxtCodice, Registro);
    scrivi(r->NSessione, sessione);
    scrivi(r->Abilitaz, codice);
    premi(r->BtnAvvia, Passo);
    EXPECT_EQ(r->LwProtEmerg->topLevelItemCount(), 2)
        << Passo << ": the transcription lists " << visti(righe(r->LwProtEmerg)).toStdString()
        << "; messages: " << visti(messaggi()).toStdString();
    // An empty number means that the registration was not saved. It is skipped, as is a number
    // missing from the list, so that the other one is still tried.
    for (const QString& numero : {primo, secondo}) {
        if (numero.isEmpty() || !clicRiga(r->LwProtEmerg, numero, Passo))
            continue;
        dialoghi().reset();
        scrivi(r->txtMDNuovo, QStringLiteral("3\r"));
        scrivi(r->CodTipoDoc, QStringLiteral("LET\r"));
        barra(QStringLiteral("REGISTRA"), Passo);
        // A general number has eleven characters, the year and seven digits, as in 20250000100.
        EXPECT_EQ(r->ProtoGenerale->text().size(), 11)
            << Passo << ": emergency registration " << numero.toStdString()
            << " got no general number; messages: " << visti(messaggi()).toStdString();
        // The row is found by session key and emergency number together. A general number still
        // NULL is read as empty text, which cannot equal an eleven-character number.
        EXPECT_EQ(leggiLocale(QStringLiteral("SELECT ifnull(Tab_ProtocolloGenerale, '') FROM Tab_ProtocolloEmergenza "
                                             "WHERE Tab_ChiaveRegistrazione = '%1' AND Tab_NumeroProtocollo = '%2'")
                                  .arg(chiave, numero)),
                  r->ProtoGenerale->text())
            << Passo << ": the local row of " << numero.toStdString() << " does not carry its general number";
    }
    // The exact count catches a registration transcribed twice as well as one left out.
    EXPECT_EQ(leggi(QStringLiteral("SELECT count(*) FROM Tab_Protocollo WHERE Tab_RegistroTemporaneo = '%1'").arg(chiave)),
              QStringLiteral("2"))
        << Passo << ": the general register does not hold the session's two registrations once each";
    barra(QStringLiteral("ESCI"), Passo);
}

} // namespace velmo::giornata
