#pragma once
// The one door to the database engine: GestioneDB runs an operation chosen by a code
// (open and close databases and recordsets, add/edit/update/delete rows, transactions,
// execute, read a whole query), frees the engine's read locks around it, retries lock
// and in-use failures until a deadline while the window events keep running, and turns
// every engine error into a code and a message for the operator. It never throws. Code
// 12 runs an action statement; a 4th argument, an array, binds its values to the "?".
//
//   gEsitoDB = GestioneDB(1, gConfig.PathTabLocal, false, true);
//   if (gEsitoDB.Esito) gDBTabLocal = gEsitoDB.Db;
//
// The history server drives its own GestoreDB, with its deadline and its log writer:
//   GestoreDB gestore({ .attesa = [&] { return lockTimeout > 0 ? lockTimeout : 30; },
//                       .traccia = [&](const QString& m) { scrittore.TracciaErrore(m); },
//                       .workspace = [&] { return workspace; } });
//   EsitoDB e = gestore.GestioneDB(13, db, sql);

#include "platform/jet/jet.h"
#include "platform/variant/variant.h"

#include <QDateTime>
#include <QString>

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <variant>

namespace velmo::core {

// Result of one GestioneDB call.
struct EsitoDB {
    // 0 failed; 1 done (code 1: opened by this call); -1 code 1 handed back a database
    // already open, which the caller shares and must not close.
    int16_t Esito = 0;
    jet::DatabasePtr Db;  // code 1
    jet::RecordsetPtr Rs; // codes 3 and 13, left open for the caller
    Variant Dati;         // code 13: fields first, rows second
    // The engine's number, 3260 after a lock time-out, or 900001, 900002, 900003.
    int32_t CodErrore = 0;
    QString MsgErrore;
};

// Own codes of the dispatcher.
constexpr int32_t ApertoAggiornabile = 900001; // read-only asked, opened updatable
constexpr int32_t ApertoSolaLettura = 900002;  // updating asked, opened read-only
constexpr int32_t OperazioneErrata = 900003;   // code outside 1 to 13

// One optional argument of GestioneDB: absent, a value (path, statement, flag, number)
// or an engine object. Absent is not the same as an Empty value.
class ArgDB {
public:
    ArgDB() = default;
    ArgDB(jet::DatabasePtr db) : v_(std::move(db)) {}
    ArgDB(jet::RecordsetPtr rs) : v_(std::move(rs)) {}
    ArgDB(jet::WorkspacePtr ws) : v_(std::move(ws)) {}
    template <class T>
        requires(std::is_convertible_v<T, Variant> && !std::is_same_v<std::decay_t<T>, ArgDB>)
    ArgDB(T&& valore) : v_(Variant(std::forward<T>(valore)))
    {
    }

    bool assente() const { return std::holds_alternative<std::monostate>(v_); }
    // The value, or Empty for an absent argument or an object. The object getters answer
    // null for anything else.
    Variant valore() const;
    jet::DatabasePtr database() const;
    jet::RecordsetPtr recordset() const;
    jet::WorkspacePtr workspace() const;

private:
    std::variant<std::monostate, Variant, jet::DatabasePtr, jet::RecordsetPtr, jet::WorkspacePtr> v_;
};

// A dispatcher with its own deadline, log writer and workspace.
class GestoreDB {
public:
    struct Impostazioni {
        // Seconds of the lock-retry deadline, read once on entry of every call.
        std::function<int()> attesa;
        // Writes one log line (the dispatcher's failures and time-outs).
        std::function<void(const QString&)> traccia;
        // Workspace of opens, DatabaseAperto and transactions given no workspace.
        std::function<jet::WorkspacePtr()> workspace;
        // The clock of deadlines and waits; velmo::clock::now when not set.
        std::function<QDateTime()> adesso;
        // Runs in every pass of the wait between two tries, after the window events and
        // the engine's Idle. Without it each pass sleeps a few milliseconds.
        std::function<void()> passoAttesa;
    };

    explicit GestoreDB(Impostazioni impostazioni);

    EsitoDB GestioneDB(int codice, const ArgDB& p1 = {}, const ArgDB& p2 = {},
                       const ArgDB& p3 = {}, const ArgDB& p4 = {});

    // The first database open in the workspace whose name equals `nome` without regard
    // to case; `db` is left alone when there is none.
    bool DatabaseAperto(const QString& nome, jet::DatabasePtr& db) const;

    Impostazioni& impostazioni() { return imp_; }

private:
    struct Chiamata;
    bool passo(Chiamata& c, const std::function<void()>& azione);
    void attendi();
    void traccia(const QString& riga) const;
    QDateTime adesso() const;
    jet::WorkspacePtr workspace(const ArgDB& p) const;

    Impostazioni imp_;
};

// State of the client's dispatcher.
extern jet::WorkspacePtr gWorkspace; // null: the engine's default workspace
extern int16_t gAttesaBlocco;        // seconds; 0 is corrected to 30 on the next call
extern EsitoDB gEsitoDB;             // the last result a caller chose to keep
extern jet::DatabasePtr gDBTabLocal; // the local database (set "TABLOCAL")
extern jet::DatabasePtr gDBProtocollo;

// The client's dispatcher: deadline gAttesaBlocco, log through TracciaErrore, gWorkspace.
GestoreDB& gestoreDBClient();

EsitoDB GestioneDB(int codice, const ArgDB& p1 = {}, const ArgDB& p2 = {},
                   const ArgDB& p3 = {}, const ArgDB& p4 = {});
bool DatabaseAperto(const QString& nome, jet::DatabasePtr& db);

// Guard of a transaction begun on the client's workspace (code 11): rolls it back
// (code 10) when it goes out of scope before chiudi(), so an early return or an
// exception never leaves the workspace inside the transaction.
class GuardiaTransazione {
public:
    GuardiaTransazione() = default;
    GuardiaTransazione(const GuardiaTransazione&) = delete;
    GuardiaTransazione& operator=(const GuardiaTransazione&) = delete;
    ~GuardiaTransazione()
    {
        if (aperta_)
            GestioneDB(10);
    }
    // The transaction was committed or rolled back by the caller.
    void chiudi() { aperta_ = false; }

private:
    bool aperta_ = true;
};

} // namespace velmo::core
