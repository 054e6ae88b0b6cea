/*
 * Runs database operations chosen by a numeric code and reports how they went in an EsitoDB.
 * GestioneDB() makes one Chiamata per call and sends its engine work through passo(), which
 * retries lock errors until the call's deadline and turns other failures into a number, a message
 * and log lines. A case returns at its first failed step; one that gets through them all reaches
 * the end, where Esito becomes 1. Clock, wait, log and workspace come from Impostazioni, which
 * gestoreDBClient() ties to the program's globals for the free functions.
 */
#include "gestionedb.h"

#include "core/scrittori.h"
#include "platform/variant/vb.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cmath>

namespace velmo::core {

jet::WorkspacePtr gWorkspace;
// Seconds a call may keep retrying on locks. 0 is replaced by 30 at the next call; a negative
// value also counts as 30 but stays as it is.
int16_t gAttesaBlocco = 0;
EsitoDB gEsitoDB;
jet::DatabasePtr gDBTabLocal;
jet::DatabasePtr gDBProtocollo;

namespace gdb_impl {

const QString CR = QStringLiteral("\r");

// Used when the time for retrying is over, so only with numbers that daRiprovare() accepts. 3045
// gets the first wording, 3186 the second.
QString msgTimeout(int numero)
{
    // The first retried group says "usata", the others "Usata": operators have seen both.
    switch (numero) {
    case 3045: case 3189: case 3202: case 3261: case 3262: case 3356:
        return QStringLiteral("Archivio o Informazione usata da Altro Utente, Rileggere e Riprovare");
    default:
        return QStringLiteral("Archivio o Informazione Usata da Altro Utente, Rileggere e Riprovare");
    }
}

// The errors worth waiting for: passo() retries these numbers and gives up at once on the others.
// The first row is the same group that msgTimeout() words differently, so a number added there
// belongs in both lists.
bool daRiprovare(int numero)
{
    switch (numero) {
    case 3045: case 3189: case 3202: case 3261: case 3262: case 3356:
    case 3186: case 3187: case 3218: case 3260:
    case 3006: case 3008: case 3009: case 3046: case 3188: case 3422:
        return true;
    default:
        return false;
    }
}

// Thrown inside a passo() step, this becomes the call's CodErrore and message like an error of the
// engine. 424 is Visual Basic's own number for a missing object.
[[noreturn]] void oggettoRichiesto()
{
    throw RuntimeError(424, QStringLiteral("Necessario oggetto"));
}

void idle(int opzioni = jet::FreeLocks)
{
    jet::Engine::instance().idle(opzioni);
}

} // namespace gdb_impl

// This getter and the three after it answer with an empty value or a null pointer when the
// argument holds another kind. Whether that is an error is left to the caller.
Variant ArgDB::valore() const
{
    if (const auto* v = std::get_if<Variant>(&v_))
        return *v;
    return {};
}

jet::DatabasePtr ArgDB::database() const
{
    if (const auto* p = std::get_if<jet::DatabasePtr>(&v_))
        return *p;
    return {};
}

jet::RecordsetPtr ArgDB::recordset() const
{
    if (const auto* p = std::get_if<jet::RecordsetPtr>(&v_))
        return *p;
    return {};
}

jet::WorkspacePtr ArgDB::workspace() const
{
    if (const auto* p = std::get_if<jet::WorkspacePtr>(&v_))
        return *p;
    return {};
}

// What the steps of one GestioneDB() call share. passo() reads contesto and messaggio when a step
// fails, so a case fills them in before the steps they describe. The deadline belongs to the whole
// call: three locked steps share one waiting time and do not get one each.
struct GestoreDB::Chiamata {
    int codice = 0;
    QString contesto;  // names the step in the log
    QString messaggio; // default MsgErrore of a failure
    QDateTime scadenza;
    EsitoDB esito;
};

GestoreDB::GestoreDB(Impostazioni impostazioni) : imp_(std::move(impostazioni)) {}

QDateTime GestoreDB::adesso() const
{
    return imp_.adesso ? imp_.adesso() : velmo::clock::now();
}

// An argument that is a workspace wins. One that is present but is something else raises 424, and
// only an absent one falls back to the configured workspace and then to the engine's default.
jet::WorkspacePtr GestoreDB::workspace(const ArgDB& p) const
{
    if (auto ws = p.workspace())
        return ws;
    if (!p.assente())
        gdb_impl::oggettoRichiesto();
    jet::WorkspacePtr ws = imp_.workspace ? imp_.workspace() : nullptr;
    return ws ? ws : jet::Engine::instance().defaultWorkspace();
}

void GestoreDB::traccia(const QString& riga) const
{
    // A log that cannot be written must not turn a database answer into an exception.
    if (!imp_.traccia)
        return;
    try {
        imp_.traccia(riga);
    } catch (...) {
    }
}

// Looks among the open databases of the default workspace, ignoring case. db is written only on a
// match, so after false it still holds what the caller had in it.
bool GestoreDB::DatabaseAperto(const QString& nome, jet::DatabasePtr& db) const
{
    // a database on the server keeps its connection text without the password as its name
    const QString cercato = jet::isServerConnection(nome) ? jet::withoutPassword(nome) : nome;
    for (const auto& aperto : workspace({})->databases()) {
        if (aperto && aperto->isOpen() && aperto->name().compare(cercato, Qt::CaseInsensitive) == 0) {
            db = aperto;
            return true;
        }
    }
    return false;
}

void GestoreDB::attendi()
{
    // About one second: up to the whole second nearest to now + 1 s.
    const QDateTime ora = adesso().addSecs(1);
    // Adding 500 before the whole division rounds to the nearest second. Called at 10.300 s, the
    // target 11.300 becomes 11.000 and the wait is 0.7 s; called at 10.600 s, 11.600 becomes
    // 12.000 and the wait is 1.4 s. The wait thus stays between about 0.5 and 1.5 s.
    const qint64 ms = ora.toMSecsSinceEpoch();
    const QDateTime fine = ora.addMSecs((ms + 500) / 1000 * 1000 - ms);
    while (adesso() < fine) {
        // The window stays painted while a lock clears, but clicks and keys wait: a form's
        // handler must not run again inside its own database call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        try {
            gdb_impl::idle(0);
        } catch (const std::exception&) {
            // a failing Idle only delays the release of read locks
        }
        // A hook takes the place of the 20 ms sleep; without either, the loop would keep a
        // processor busy until the second is over.
        if (imp_.passoAttesa)
            imp_.passoAttesa();
        else
            QThread::msleep(20);
    }
    // The clicks and keys held back are delivered as soon as the event loop runs again,
    // not with whatever event next wakes it.
    if (auto* dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
}

// True when the action went through, false when it failed for good and c.esito holds the reason.
// The action may run several times, so it should be one engine call or something that can be
// repeated: work done before a lock error inside it would be done again.
bool GestoreDB::passo(Chiamata& c, const std::function<void()>& azione)
{
    for (;;) {
        int numero = 0;
        QString descrizione;
        try {
            azione();
            return true;
        } catch (const RuntimeError& e) {
            numero = e.number();
            descrizione = e.description();
        } catch (const std::exception& e) {
            const ErroreCorrente err = erroreDa(e);
            numero = err.numero;
            descrizione = err.descrizione;
        }

        EsitoDB& r = c.esito;
        r.Esito = 0;
        r.CodErrore = numero;
        r.MsgErrore = c.messaggio;
        // Closing a database (2) or a recordset (4) gets one try: the error number and the case's
        // default message go back at once, with no retry and no log line.
        if (c.codice == 2 || c.codice == 4)
            return false;

        if (numero == 3022) {
            r.MsgErrore = QStringLiteral("Informazione Già Presente In Archivio (Parte Chiave) ");
        } else if (numero == 3027 || numero == 3326) {
            r.MsgErrore = QStringLiteral("Archivio Non Aggiornabile, Consultare Sistemista");
        } else if (numero == 3197) {
            r.MsgErrore = QStringLiteral("Informazione E' Stata Variata da Altri Utenti.") + gdb_impl::CR
                + QStringLiteral("Ripetere L'Intera operazione");
        } else if (gdb_impl::daRiprovare(numero)) {
            // The deadline is looked at only after a failure, so a step gets at least one try even
            // when earlier steps used up the time, and one more try can follow the wait that
            // crosses the deadline.
            if (adesso() < c.scadenza) {
                attendi();
                continue;
            }
            r.MsgErrore = gdb_impl::msgTimeout(numero);
            // The caller sees a single number for any lock that outlasted the wait; the last log
            // line below still carries the engine's own number.
            r.CodErrore = jet::errnum::UpdateLockedByUser;
            traccia(QStringLiteral("Warning in GestioneDB: Uscita per time out  - ") + c.contesto);
        } else {
            traccia(QStringLiteral("GestioneDB:Errore di accesso dati: ") + QString::number(numero)
                    + QStringLiteral(" - ") + descrizione);
            r.MsgErrore = QStringLiteral("Errore di Sistema in Gestione Archivi") + gdb_impl::CR + gdb_impl::CR + descrizione
                + gdb_impl::CR + gdb_impl::CR + QStringLiteral("       Consultare il Sistemista");
        }
        traccia(QStringLiteral("Errore in GestioneDB: ") + c.contesto + QStringLiteral(" - Errore ")
                + QString::number(numero) + QStringLiteral(" - ") + descrizione);
        return false;
    }
}

EsitoDB GestoreDB::GestioneDB(int codice, const ArgDB& p1, const ArgDB& p2, const ArgDB& p3,
                              const ArgDB& p4)
{
    Chiamata c;
    c.codice = codice;
    const int attesa = imp_.attesa ? imp_.attesa() : 30;
    // Fixed once, before the first step. A setting of zero or less would leave no time to retry,
    // so 30 seconds are used.
    c.scadenza = adesso().addSecs(attesa > 0 ? attesa : 30);
    EsitoDB& r = c.esito;

    // This lambda and the next throw 424 on a missing object, so they are called inside passo()
    // steps, where the exception becomes a result.
    const auto database = [](const ArgDB& p) {
        auto db = p.database();
        if (!db)
            gdb_impl::oggettoRichiesto();
        return db;
    };
    const auto recordset = [](const ArgDB& p) {
        auto rs = p.recordset();
        if (!rs)
            gdb_impl::oggettoRichiesto();
        return rs;
    };
    // The names are read outside passo() to build contesto, so a missing object gives an empty
    // name here and its error comes from the step itself.
    const auto nomeDb = [](const ArgDB& p) { return p.database() ? p.database()->name() : QString(); };
    const auto nomeRs = [](const ArgDB& p) { return p.recordset() ? p.recordset()->name() : QString(); };
    // Lets the engine release read locks. It is a step like the others: it is retried, and its
    // failure ends the call.
    const auto libera = [&] { return passo(c, [] { gdb_impl::idle(); }); };
    const QString nonAggiornabile = QStringLiteral("Informazione Momentaneamente Non Aggiornabile.");

    switch (codice) {
    case 1: {
        if (!libera())
            return r;
        const QString percorso = p1.valore().text();
        // what messages and the log show: a connection text loses its password
        const QString mostrato = jet::isServerConnection(percorso) ? jet::withoutPassword(percorso) : percorso;
        c.contesto = QStringLiteral("Apertura Database ") + mostrato;
        c.messaggio = QStringLiteral("Archivi Bloccati Da Altro Utente,") + gdb_impl::CR + QStringLiteral("Impossibile Accedere.");
        bool esclusivo = false, solaLettura = false;
        QString connect;
        // The optional arguments are converted inside a step, so a value that cannot become a
        // Boolean or a text is reported as a failed call. Left out, they mean shared, writable and
        // no connection text.
        if (!passo(c, [&] {
                esclusivo = p2.assente() ? false : p2.valore().toBool();
                solaLettura = p3.assente() ? false : p3.valore().toBool();
                connect = p4.assente() ? QString() : p4.valore().text();
            }))
            return r;

        jet::DatabasePtr aperto;
        // A database that is already open is handed back with Esito -1, not 1, so the caller can
        // tell it from one opened here. A writable one serves both kinds of request, a read-only
        // one just a read-only request; otherwise the code goes on to open it again.
        if (DatabaseAperto(percorso, aperto)) {
            r.Db = aperto;
            r.Esito = -1;
            if (aperto->updatable() || solaLettura)
                return r;
            r.MsgErrore = QStringLiteral("Archivio ") + mostrato
                + QStringLiteral(" Già Aperto Con altra Modalità Scrittura. Consultare Sistemista");
            if (!libera())
                return r;
        }
        if (!passo(c, [&] { r.Db = workspace({})->openDatabase(percorso, esclusivo, solaLettura, connect); }))
            return r;

        const bool aggiornabile = r.Db->updatable();
        // Equal values mean the mode is the opposite of the one asked: read-only asked (true) but
        // updatable (true), or writing asked (false) but not updatable (false). The database is
        // closed and withheld, and CodErrore tells which of the two happened.
        if (aggiornabile == solaLettura) {
            r.MsgErrore = QStringLiteral("Archivio ") + mostrato
                + QStringLiteral(" Aperto Con Modalità Errata. Consultare Sistemista");
            r.CodErrore = aggiornabile ? ApertoAggiornabile : ApertoSolaLettura;
            traccia(QStringLiteral("Err: ") + QString::number(r.CodErrore) + QStringLiteral(" - ") + r.MsgErrore);
            // The result is already decided, so a failing close changes nothing in it.
            try {
                r.Db->close();
            } catch (const std::exception&) {
            }
            r.Db.reset();
            r.Esito = 0;
            return r;
        }
        break;
    }
    case 2:
        c.contesto = QStringLiteral("Chiusura Database ") + nomeDb(p1);
        c.messaggio = QStringLiteral("Archivi Bloccati,") + gdb_impl::CR + QStringLiteral("Impossibile Accedere.");
        if (!passo(c, [&] { database(p1)->close(); }) || !libera())
            return r;
        break;
    case 3:
        c.contesto = QStringLiteral("GestioneDB - Apertura Tabella ") + p2.valore().text();
        c.messaggio = QStringLiteral("L'Archivio E' Già in Uso.");
        if (!libera())
            return r;
        if (!passo(c, [&] {
                // Without a type the engine chooses one, and the options in p4 are read only when
                // p3 is given.
                std::optional<jet::RecordsetType> tipo;
                int opzioni = 0;
                if (!p3.assente()) {
                    tipo = static_cast<jet::RecordsetType>(p3.valore().toInt32());
                    opzioni = p4.assente() ? 0 : p4.valore().toInt32();
                }
                r.Rs = database(p1)->openRecordset(p2.valore().toString(), tipo, opzioni);
            }))
            return r;
        break;
    case 4:
        c.contesto = QStringLiteral("GestioneDB - Chiusura Tabella ") + nomeRs(p1);
        c.messaggio = QStringLiteral("L'Archivio E' in Uso.");
        if (!passo(c, [&] { recordset(p1)->close(); }) || !libera())
            return r;
        break;
    case 5:
    case 6:
        c.contesto = codice == 5 ? QStringLiteral("GestioneDB - Add Record In ") + nomeRs(p1)
                                 : QStringLiteral("GestioneDB - Edit Record Sulla Tabella ") + nomeRs(p1);
        c.messaggio = nonAggiornabile;
        // Has to come before addNew or edit: with LockEdits on, DAO locks the record when editing
        // begins and not at the update, so a record in use by someone else is noticed here.
        if (!passo(c, [&] { recordset(p1)->setLockEdits(true); }))
            return r;
        if (!passo(c, [&] {
                if (codice == 5)
                    recordset(p1)->addNew();
                else
                    recordset(p1)->edit();
            }))
            return r;
        break;
    case 7:
        c.contesto = QStringLiteral("GestioneDB - Update Record Sulla Tabella ") + nomeRs(p1);
        c.messaggio = nonAggiornabile;
        if (!passo(c, [&] { recordset(p1)->update(); }))
            return r;
        break;
    case 8:
        c.contesto = QStringLiteral("GestioneDB - Delete Record Sulla Tabella ") + nomeRs(p1);
        c.messaggio = nonAggiornabile;
        if (!passo(c, [&] { recordset(p1)->deleteRecord(); }))
            return r;
        break;
    case 9:
        c.contesto = QStringLiteral("GestioneDB - Commit Sul workspace");
        c.messaggio = nonAggiornabile;
        // Locks are released after the commit, and after the rollback below, while the begin in 11
        // releases them first, so that the transaction does not start with old read locks.
        if (!passo(c, [&] { workspace(p1)->commitTrans(); }) || !libera())
            return r;
        break;
    case 10:
        c.contesto = QStringLiteral("GestioneDB - Roll Back sul workspace ");
        c.messaggio = QStringLiteral("Informazione Non Ripristinabile.");
        if (!passo(c, [&] { workspace(p1)->rollback(); }) || !libera())
            return r;
        break;
    case 11:
        c.contesto = QStringLiteral("GestioneDB - Begin Transaction sul workspace ");
        c.messaggio = QStringLiteral("Inizio Aggiornamento Momentaneamente Non Attuabile.");
        if (!libera() || !passo(c, [&] { workspace(p1)->beginTrans(); }))
            return r;
        break;
    case 12:
        c.contesto = QStringLiteral("GestioneDB - Istruzione SQL ") + nomeDb(p1);
        c.messaggio = nonAggiornabile;
        if (!passo(c, [&] {
                const int opzioni = p3.assente() ? 0 : p3.valore().toInt32();
                // Without p4 the statement runs as it is. With it, the array's elements are bound
                // in order from its lower bound: an array indexed 1 to 3 gives three values, at 0
                // to 2 in the vector.
                if (p4.assente()) {
                    database(p1)->execute(p2.valore().toString(), opzioni);
                } else {
                    const Variant valori = p4.valore();
                    std::vector<Variant> legati;
                    for (int i = valori.lbound(); i <= valori.ubound(); ++i)
                        legati.push_back(valori.at(i));
                    database(p1)->execute(p2.valore().toString(), legati, opzioni);
                }
            }) || !libera())
            return r;
        break;
    case 13: {
        c.contesto = QStringLiteral("GestioneDB - Apertura Tabella ") + p2.valore().text();
        c.messaggio = QStringLiteral("L'Archivio E' Già in Uso.");
        if (!libera())
            return r;
        // A snapshot is a fixed copy, so the rows counted below are the ones getRows() then reads.
        if (!passo(c, [&] { r.Rs = database(p1)->openRecordset(p2.valore().toString(), jet::RecordsetType::Snapshot); }))
            return r;
        if (p3.assente()) {
            long long righe = 0;
            // DAO counts only the rows visited so far, so the count is right only after moving to
            // the last one; moving back to the first makes getRows() start from the top. When p3
            // gives the number of rows, none of this is needed.
            if (!passo(c, [&] { r.Rs->moveLast(); }) || !passo(c, [&] { r.Rs->moveFirst(); })
                || !passo(c, [&] { righe = r.Rs->recordCount(); })
                || !passo(c, [&] { r.Dati = r.Rs->getRows(static_cast<int>(righe)); }))
                return r;
        } else {
            if (!passo(c, [&] { r.Dati = r.Rs->getRows(p3.valore().toInt32()); }))
                return r;
        }
        break;
    }
    default:
        // An unknown code touches no database: it is logged and answered with OperazioneErrata.
        r.MsgErrore = QStringLiteral("Accesso Archivi Errato, Consultare Sistemista");
        r.CodErrore = OperazioneErrata;
        traccia(QStringLiteral("Err: ") + QString::number(OperazioneErrata)
                         + QStringLiteral(" - Errore In GestioneDB - Tipo Gestione Errato "));
        r.Esito = 0;
        return r;
    }
    // Reached only by the cases that break, that is, after their last step went through.
    r.Esito = 1;
    return r;
}

GestoreDB& gestoreDBClient()
{
    // Built at the first call and kept until the program ends. The functions read the globals each
    // time they run, so a change to gWorkspace or gAttesaBlocco counts from the next call. The two
    // empty entries select the system clock and the 20 ms sleep.
    static GestoreDB gestore({
        .attesa = [] {
            if (gAttesaBlocco == 0)
                gAttesaBlocco = 30;
            return static_cast<int>(gAttesaBlocco);
        },
        .traccia = [](const QString& riga) { TracciaErrore(riga); },
        .workspace = [] { return gWorkspace; },
        .adesso = {},
        .passoAttesa = {},
    });
    return gestore;
}

EsitoDB GestioneDB(int codice, const ArgDB& p1, const ArgDB& p2, const ArgDB& p3, const ArgDB& p4)
{
    return gestoreDBClient().GestioneDB(codice, p1, p2, p3, p4);
}

bool DatabaseAperto(const QString& nome, jet::DatabasePtr& db)
{
    return gestoreDBClient().DatabaseAperto(nome, db);
}

} // namespace velmo::core
