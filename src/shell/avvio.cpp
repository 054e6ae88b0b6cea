/*
 * Takes the program from its command-line words to a visible main window, and closes it again.
 * Steps it can do without run inside senzaFermarsi, which drops their errors; a failure in the
 * others ends the program. On a command-line start eseguiLogin keeps the login form aside,
 * LeggiParametri stores the installation's identifier and ControllaAttivazione uses both, so these
 * three must run in that order. The form, the identifier and the termination function live in
 * function-local statics; the rest of the state is in the core globals. A termination function may
 * return, so a call that ends the program is followed by a return.
 */
#include "shell/avvio.h"
#include "shell/accesso.h"

#include "core/abilitamenu.h"
#include "core/caricadati.h"
#include "core/cifra.h"
#include "core/istruzioni.h"
#include "core/cursore.h"
#include "core/errore_corrente.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/scrittori.h"
#include "core/serverremoto.h"
#include "platform/jet/jet.h"
#include "platform/system/system.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/service.h"
#include "platform/variant/vb.h"
#include "shell/leggifileini.h"
#include "shell/login.h"
#include "shell/mdimenu.h"
#include "shell/passwordoperatore.h"
#include "shell/sfondo.h"

#include <QAction>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace velmo::shell {

using namespace core;

namespace avviodetail {

Terminazione& terminazione()
{
    // Built at the first call, so it is usable whatever the order in which other statics are
    // initialised. While empty it stands for the program's own ending.
    static Terminazione t;
    return t;
}

QString& idServer()
{
    static QString s;
    return s;
}

// A step of the start-up that must not stop it: its failure is skipped.
void senzaFermarsi(const std::function<void()>& passo)
{
    // FineProgramma derives from std::runtime_error, so its handler has to come first: the general
    // one below would swallow the ending and the start-up would go on.
    try {
        passo();
    } catch (const FineProgramma&) {
        throw;
    } catch (const std::exception&) {
    }
}

// The login form built for a command-line start: kept until the token check has
// completed the login through it.
std::unique_ptr<ui::Form>& loginDaRigaComando()
{
    static std::unique_ptr<ui::Form> f;
    return f;
}

} // namespace avviodetail

void impostaTerminazione(Terminazione t)
{
    avviodetail::terminazione() = std::move(t);
}

void terminaProgramma(int codiceUscita)
{
    // An installed function that returns hands control back to the caller, without falling through
    // to the process exit below.
    if (const Terminazione& t = avviodetail::terminazione()) {
        t(codiceUscita);
        return;
    }
    // Whatever holds data has been closed by the caller; windows, the engine's caches and
    // the servers' pipes go with the process.
    std::fflush(nullptr);
    // _Exit runs neither static destructors nor atexit handlers and need not write out buffered C
    // streams, hence the flush just before it.
    std::_Exit(codiceUscita);
}

const QString& enteIDServer()
{
    return avviodetail::idServer();
}

void PreparaConfigurazione()
{
    gConfig.NomeComputer = system::computerName();
    gConfig.Log = true;
    gConfig.Trace = false;
    gAttesaBlocco = 10;
    // The closing backslash is needed: PreparaFileLog appends the file name directly to this text.
    gConfig.CartellaLavoro = system::programFolder() + QStringLiteral("\\temp\\");
}

void CaricaImpostazioni()
{
    if (!LeggiFileIni(percorsoFileIni())) {
        ui::msgBox(MsgIniMancante, ui::Buttons::Ok);
        terminaProgramma(1);
        return;
    }
    // Tested only after the file has been read, so "001" stands in for a missing or empty setting
    // and never replaces a given one.
    if (gConfig.AOOStorico.isEmpty())
        gConfig.AOOStorico = QStringLiteral("001");
}

void PreparaFileLog()
{
    using avviodetail::senzaFermarsi;
    // One reading of the clock serves the names, the age test and the start line, so a start
    // around midnight cannot mix two days.
    const QDateTime adesso = velmo::clock::now();
    // Padded to two digits: on the 7th the names end in ".D07", on the 15th in ".D15".
    const QString giorno = QStringLiteral("%1").arg(adesso.date().day(), 2, 10, QLatin1Char('0'));
    gLog.FileLog = gConfig.CartellaLavoro + QStringLiteral("Log") + nomeProgramma()
        + QStringLiteral(".D") + giorno;
    gLog.FileTrace = gConfig.CartellaLavoro + QStringLiteral("Trc") + nomeProgramma()
        + QStringLiteral(".D") + giorno;

    // The names come back every month: a file of an earlier month's same day goes, so
    // each day's file holds that day's lines only.
    for (const QString& file : {gLog.FileLog, gLog.FileTrace}) {
        // Each file has its own guard, so a log that cannot be removed does not keep the trace
        // from being rotated. Rotation comes before the start line, which would otherwise be
        // deleted with the old file.
        senzaFermarsi([&] {
            if (system::fileExists(file) && !FileDiOggi(file, adesso))
                system::removeFile(file);
        });
    }
    const QString riga = timbroOrario(adesso) + QStringLiteral("  Partenza applicativo>>");
    gLog.NumeroFileTrace.reset();
    if (gConfig.Trace)
        senzaFermarsi([&] { aggiungiRiga(gLog.FileTrace, riga); });
    if (gConfig.Log)
        senzaFermarsi([&] { aggiungiRiga(gLog.FileLog, riga); });
}

void PreparaMotore()
{
    avviodetail::senzaFermarsi([] {
        jet::Engine& motore = jet::Engine::instance();
        // A name made of blanks counts as missing and leads to the default workspace. If a call
        // throws, gWorkspace keeps its earlier value and the start-up continues.
        if (!vb::Trim(gConfig.SysMDA).isEmpty()) {
            motore.setSystemDB(gConfig.SysMDA);
            gWorkspace = motore.createWorkspace(QStringLiteral("test"), gAccountSistema.utente,
                                                gAccountSistema.password);
        } else {
            TracciaErrore(QStringLiteral("Archivio di Sistema non trovato:") + gConfig.SysMDA);
            gWorkspace = motore.defaultWorkspace();
        }
    });
}

void ApriTabLocal()
{
    gEsitoDB = GestioneDB(1, gConfig.PathTabLocal, false, true);
    if (!gEsitoDB.Esito) {
        ErroreProgramma(gEsitoDB.MsgErrore, QStringLiteral("MAIN"), QString(), true);
        ChiudiApplicazione();
        return;
    }
    // Assigned only after a successful opening, because ChiudiApplicazione uses this handle to
    // decide whether there is a database to close.
    gDBTabLocal = gEsitoDB.Db;
}

namespace avviodetail {

void eseguiLogin(const QStringList& parole)
{
    std::unique_ptr<ui::Form> form = ui::createForm(NomeFormLogin);
    // Null both when no form was created and when the form does not implement LoginAvvio. The
    // pointer does not own anything: form does.
    auto* login = dynamic_cast<LoginAvvio*>(form.get());
    if (!login) {
        ErroreProgramma(QStringLiteral("Maschera di accesso non disponibile"),
                        QStringLiteral("Main"), QStringLiteral("MAIN"), true);
        ChiudiApplicazione();
        return;
    }
    if (parole.isEmpty()) {
        // Mode "0" is the interactive login: showModal blocks until the form is closed, and the
        // form is destroyed on return.
        login->impostaModalitaAvvio(QStringLiteral("0"));
        form->showModal();
        return;
    }
    // Mode "1" never shows the form here, so no focus change occurs and the handler that follows
    // the operator's entry is called by hand. The form must outlive this function because
    // ControllaAttivazione presses its OK.
    login->impostaModalitaAvvio(QStringLiteral("1"));
    login->impostaOperatore(parole.value(0));
    login->txtOperatore_LostFocus();
    loginDaRigaComando() = std::move(form);
}

} // namespace avviodetail

void LeggiParametri()
{
    // The order of the columns is a contract with the campo(0) to campo(7) calls below; a new
    // column belongs at the end, or the indexes must move with it.
    const QString istruzione =
        QStringLiteral("SELECT Ente_codice_ASL, ente_tipo_utente,Ente_Tipo_Registro, "
                       "Ente_CodiceDIP,EnteCodiceProt,EnteIDServer,Ente_UserFTP,Ente_PWDFTP "
                       "FROM Tab_Parm_Gen "
                       "WHERE Ente_Cod_Struttura='")
        + RaddoppiaApici(gOperatore.Ente) + u'\'';
    const Variant riga = CaricaVettore(gConfig.PathProtocollo, istruzione, 0, 2,
                                       QStringLiteral("PROTOCOLLO"), gSrvGenerale.ProgID,
                                       gSrvGenerale.Oggetto);
    ParametriEnte& p = gParametri;
    QString& idServer = avviodetail::idServer();
    // Anything but an array means no row to read. Clearing the identifier too makes
    // ControllaAttivazione refuse a command-line start.
    if (!riga.isArray()) {
        p = ParametriEnte{};
        idServer.clear();
        return;
    }
    // Counts from the array's own lower bound, so campo(0) is the first column whatever that bound
    // is.
    auto campo = [&](int i) { return riga.at(riga.lbound() + i).text(); };
    p.CodiceASL = campo(0);
    p.UtenteTipo9 = !campo(1).isEmpty() && vb::Val(campo(1)) == 9;
    // Set before the conversion, so a text that is not a number leaves 0 and not the value of an
    // earlier reading.
    p.TipoRegistro = 0;
    avviodetail::senzaFermarsi([&] {
        if (!campo(2).isEmpty())
            p.TipoRegistro = vb::CInt(Variant(campo(2)));
    });
    p.CodiceDIP = campo(3);
    p.CodiceProt = campo(4);
    idServer = campo(5);
    p.UserFTP = campo(6);
    // Emptied first for the same reason: if Cifra throws, no earlier password remains.
    p.PwdFTP.clear();
    avviodetail::senzaFermarsi(
        [&] { p.PwdFTP = Cifra(0, chiaviCifratura().Parametri, campo(7), true); });
}

void ControllaAttivazione(const QStringList& parole)
{
    // Moving the form out empties the static holder, so the form dies at the end of this function
    // and a second call would find none and refuse.
    std::unique_ptr<ui::Form> form = std::move(avviodetail::loginDaRigaComando());
    auto* login = dynamic_cast<LoginAvvio*>(form.get());
    // Fewer than three words, an operator the lookup did not find, an installation without
    // a token or without its own activation key are refused like a wrong token: a key
    // shipped with the program would let anyone in.
    const QString& chiave = chiaviCifratura().Attivazione;
    // The count of words is tested here because parole.at(2) below requires a third word.
    bool valida = login && parole.size() >= 3 && !gOperatore.Codice.isEmpty()
        && !enteIDServer().isEmpty() && !chiave.isEmpty();
    if (valida) {
        try {
            valida = UgualiATempoCostante(Cifra(1, chiave, parole.at(2), true), enteIDServer());
        } catch (const RuntimeError&) {
            // A token that Cifra cannot process counts as a wrong one and takes the same refusal
            // path, instead of reaching the general handler in Avvio.
            valida = false;
        }
    }
    // Who started, from where; never the token.
    const QString chi = QStringLiteral("operatore ") + TestoEsterno(parole.value(0)) + QStringLiteral(", postazione ")
        + gConfig.NomeComputer;
    if (!valida) {
        // Trace and message are guarded separately, so that neither can prevent the other or the
        // ending that follows.
        avviodetail::senzaFermarsi(
            [&] { TracciaErrore(QStringLiteral("Avvio da riga di comando rifiutato: ") + chi, QStringLiteral("Avvio")); });
        avviodetail::senzaFermarsi([] { MostraMessaggio(MsgAttivazioneErrata); });
        terminaProgramma(1);
        return;
    }
    avviodetail::senzaFermarsi(
        [&] { TracciaErrore(QStringLiteral("Accesso da riga di comando: ") + chi, QStringLiteral("Avvio")); });
    login->cbuOk_Click();
}

void ImpostaMenuSessione(QWidget& finestraPrincipale, bool emergenza)
{
    // findChild searches the whole tree under the window by object name and gives null for an
    // absent item, which the callers skip.
    auto voce = [&](const char* nome) {
        return finestraPrincipale.findChild<QAction*>(QLatin1String(nome));
    };
    if (QAction* emerg = voce("mnuProtDocEmerg"))
        emerg->setEnabled(emergenza);
    // A normal session leaves the items listed below as they are; they are only switched off here,
    // never on.
    if (!emergenza)
        return;
    for (const char* nome : {"mnurubrica", "mnuProtDoc", "mnuProtEml", "mnuiter", "mnucollegprovv",
                             "MnuRecupera", "mnuassdefprot", "mnuricercaprot", "mnuricprotope",
                             "mnustampe", "fff", "MnuServizi"})
        if (QAction* a = voce(nome))
            a->setEnabled(false);
}

void ChiudiApplicazione(int modo)
{
    using avviodetail::senzaFermarsi;
    if (modo == 1) {
        senzaFermarsi([] { MostraMessaggio(MsgInstabile); });
        const ErroreCorrente e = erroreCorrente();
        const int sistema = e.numero != 0 ? errno : 0;
        senzaFermarsi([&] {
            TracciaErrore(QStringLiteral("------> Stato di Chiusura ") + QStringLiteral(" EN=")
                          + QString::number(e.numero) + QStringLiteral(" ED=") + e.descrizione
                          + QStringLiteral(" EL=") + QString::number(sistema)
                          + QStringLiteral(" ES=") + e.sorgente);
        });
    }
    gLog.NumeroFileTrace.reset();
    // Operation 2 closes what ApriTabLocal opened with operation 1. A failed close is skipped, and
    // the handle is released all the same.
    senzaFermarsi([] {
        if (gDBTabLocal)
            GestioneDB(2, gDBTabLocal);
    });
    gDBTabLocal.reset();
    // Released explicitly because the program's own ending runs no destructors.
    gSrvProtocollo.Oggetto.reset();
    gSrvGenerale.Oggetto.reset();
    // The default modo is 1, so a bare ChiudiApplicazione() exits with code 1; any other modo
    // gives 0.
    terminaProgramma(modo == 1 ? 1 : 0);
}

void Avvio(const QStringList& parole, const std::function<void()>& dopoImpostazioni)
{
    try {
        impostaChiusuraFatale([] { ChiudiApplicazione(); });
        gConfig.ScadenzaPassword = 60;
        CursoreAttesa();
        mostraSfondo();
        PreparaConfigurazione();
        CaricaImpostazioni();
        if (dopoImpostazioni)
            dopoImpostazioni();
        PreparaFileLog();
        PreparaMotore();
        ApriTabLocal();
        CursoreNormale();
        avviodetail::eseguiLogin(parole);
        // An emergency session skips the steps that need the data server, and with them the token
        // check that depends on the parameters.
        if (!gSessione.Emergenza) {
            LeggiParametri();
            // The data server has just answered the login: the operators' table is reachable.
            MigraPasswordOperatori();
            if (!parole.isEmpty())
                ControllaAttivazione(parole);
        }
    } catch (const FineProgramma&) {
        // Passed on untouched, or an ending already under way would be reported as a program error
        // and started again.
        throw;
    } catch (const std::exception& e) {
        ErroreProgramma(e, QStringLiteral("Main"), QStringLiteral("MAIN"), true);
        ChiudiApplicazione();
        return;
    }
    // The login form closed without logging anybody in: nothing to run.
    MDIMenu* finestra = MDIMenu::corrente();
    if (!finestra || !finestra->isVisible()) {
        ChiudiApplicazione(0);
        return;
    }
    ImpostaMenuSessione(*finestra, gSessione.Emergenza);
    finestra->DisabilitaVociNonDisponibili();
    finestra->avvioCompletato();
}

} // namespace velmo::shell
