/*
 * Runs database work in transactions and gives the operations short ways to read and write rows.
 * inTransazione wraps a piece of work, repeats it when another writer holds the lock, and turns
 * refusals and errors into replies. Inside it, operations gather fields in a Campi, whose matrice
 * goes to inserisci or aggiorna; these build the statement from a cached PianoTabella and run it
 * through esegui. Work reports a refusal by throwing Rifiuto, usually through rifiuta, and leaves
 * the rollback to inTransazione.
 */
#include "servers/protocollo/archivio.h"

#include "platform/automation/object.h"
#include "platform/variant/vb.h"
#include "servers/letture/letture.h"

#include <QThread>

#include <climits>
#include <random>

namespace velmo::servers::protocollo {

namespace archivio_impl {

// A short pause between two tries, different in each process, so that writers that met
// on the lock do not meet again at once.
void pausa()
{
    // One generator per thread, seeded from the system, so threads need no lock and do not share a
    // sequence.
    thread_local std::minstd_rand caso(std::random_device{}());
    // Between 50 and 449 microseconds.
    QThread::usleep(50 + caso() % 400);
}

void annulla(jet::Workspace& ws)
{
    // Transactions can nest, so this rolls back until no level is open. An error here is
    // swallowed, so that the failure which led here is the one reported.
    try {
        while (ws.transactionLevel() > 0)
            ws.rollback();
    } catch (const RuntimeError&) {
        // the connection rolls back by itself when it closes
    }
}

} // namespace archivio_impl

void rifiuta(const QString& messaggio)
{
    throw Rifiuto{Rifiutata, messaggio};
}

Archivio::Archivio(jet::WorkspacePtr ws, jet::DatabasePtr db, std::chrono::milliseconds attesa)
    : ws_(std::move(ws)), db_(std::move(db))
{
    // Any failure rolls the whole operation back: no statement needs undoing alone.
    ws_->setFailureEndsTransaction(true);
    impostaAttesa(attesa);
}

void Archivio::impostaAttesa(std::chrono::milliseconds attesa)
{
    // inTransazione works out its deadline when it starts, so a new wait counts from the next
    // call.
    attesa_ = attesa;
    // Writers queue on the lock inside SQLite instead of rolling back and trying again.
    db_->setBusyTimeout(static_cast<int>(std::min<std::chrono::milliseconds::rep>(attesa.count(), INT_MAX)));
}

// The work may run several times, so it must start afresh on each run and leave no effects outside
// the database. Beginning and committing stand inside the try as well, so a lock met there is
// treated like one met in the work.
Variant Archivio::inTransazione(const std::function<Variant()>& lavoro)
{
    // One deadline for all the tries, on a clock that changes of the system time do not move. It
    // is looked at only after a lock error, so it does not interrupt running work; a wait of zero
    // means a single try.
    const auto scadenza = std::chrono::steady_clock::now() + attesa_;
    for (;;) {
        try {
            ws_->beginTrans();
            Variant r = lavoro();
            ws_->commitTrans();
            return r;
        } catch (const Rifiuto& r) {
            archivio_impl::annulla(*ws_);
            return risposta(r.stato, r.messaggio);
        } catch (const RuntimeError& e) {
            archivio_impl::annulla(*ws_);
            if (jet::isLockError(e.number()) && std::chrono::steady_clock::now() < scadenza) {
                archivio_impl::pausa();
                continue;
            }
            return risposta(e.number(), e.description());
        } catch (const std::exception& e) {
            archivio_impl::annulla(*ws_);
            return risposta(automation::errors::AutomationError, QString::fromLocal8Bit(e.what()));
        }
    }
}

void Archivio::esegui(const QString& istruzione)
{
    db_->execute(istruzione, jet::option::FailOnError);
}

void Archivio::esegui(const core::Istruzione& istruzione)
{
    db_->execute(istruzione.testo, istruzione.valori, jet::option::FailOnError);
}

long long Archivio::righeToccate() const
{
    return db_->recordsAffected();
}

Variant Archivio::righe(const QString& select)
{
    auto rs = db_->openRecordset(select, jet::RecordsetType::Snapshot);
    Variant r;
    if (!rs->eof()) {
        // Going to the last row makes the record count complete, and going back lets getRows start
        // from the first. With no rows the answer is an empty Variant and not an array.
        rs->moveLast();
        rs->moveFirst();
        // Read once: the rows move into the answer instead of being copied.
        rs->releaseRowsHandedOver();
        r = rs->getRows(static_cast<int>(rs->recordCount()));
    }
    rs->close();
    return r;
}

bool Archivio::perBlocchi(const QString& select, const std::function<void(const Variant& righe)>& blocco)
{
    constexpr int Righe = 4096;
    auto rs = db_->openRecordset(select, jet::RecordsetType::Snapshot);
    if (rs->eof()) {
        rs->close();
        return false;
    }
    rs->releaseRowsHandedOver();
    // getRows moves the cursor on, which is what ends the loop: 10000 rows arrive as blocks of
    // 4096, 4096 and 1808.
    while (!rs->eof())
        blocco(rs->getRows(Righe));
    rs->close();
    return true;
}

Variant Archivio::primaRiga(const QString& select)
{
    auto rs = db_->openRecordset(select, jet::RecordsetType::Snapshot);
    Variant r;
    if (!rs->eof()) {
        r = Variant::array1(0, rs->fieldCount() - 1);
        for (int i = 0; i < rs->fieldCount(); ++i)
            r(i) = rs->fields(i).value();
    }
    rs->close();
    return r;
}

Variant Archivio::valore(const QString& select)
{
    // A query without rows gives an empty Variant, so callers that must tell this from an empty
    // column need primaRiga.
    const Variant r = primaRiga(select);
    return r.isArray() ? r.at(0) : Variant();
}

const PianoTabella& Archivio::piano(const QString& tabella)
{
    // Upper case makes one entry serve every spelling of a table name. The plan is read from the
    // database on first use and taken from the cache afterwards.
    const QString chiave = tabella.toUpper();
    auto it = piani_.find(chiave);
    if (it == piani_.end())
        it = piani_.emplace(chiave, PianoTabella::leggi(*db_, tabella)).first;
    return it->second;
}

void Archivio::inserisci(const QString& tabella, const Variant& campi)
{
    esegui(piano(tabella).insert(campi));
}

void Archivio::aggiorna(const QString& tabella, const Variant& campi, std::vector<Termine> chiave)
{
    esegui(piano(tabella).update(campi, std::move(chiave)));
}

Campi& Campi::operator()(const QString& nome, const Variant& valore)
{
    // A name already present, in any case, keeps its place and takes the new value, so the last
    // setting wins and no column appears twice in a statement.
    for (auto& [n, v] : righe_) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0) {
            v = valore;
            return *this;
        }
    }
    righe_.emplace_back(nome, valore);
    return *this;
}

Campi& Campi::daRichiesta(const Variant& campi, const QStringList& esclusi)
{
    // The number of dimensions is tested first because the bounds of the second exist only in a
    // matrix. Column 0 holds the name and column 1 the value.
    if (campi.dimensions() != 2 || campi.lbound(2) > 0 || campi.ubound(2) < 1)
        throw Rifiuto{ParametriErrati, QStringLiteral("Elenco dei campi non valido")};
    for (int i = campi.lbound(1); i <= campi.ubound(1); ++i) {
        const Variant& nome = campi.at(i, 0);
        if (nomeVuoto(nome) || esclusi.contains(nome.text().trimmed(), Qt::CaseInsensitive))
            continue;
        (*this)(nome.text().trimmed(), campi.at(i, 1));
    }
    return *this;
}

Variant Campi::valore(const QString& nome) const
{
    for (const auto& [n, v] : righe_) {
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

Variant Campi::matrice() const
{
    const int n = static_cast<int>(righe_.size());
    // The upper bound is n, so there is one row more than the fields and it stays blank: two
    // fields fill rows 0 and 1 of 0 to 2. Even an empty Campi thus gives a valid matrix.
    Variant m = Variant::array2(0, n, 0, 1);
    for (int i = 0; i < n; ++i) {
        m(i, 0) = righe_[static_cast<size_t>(i)].first;
        m(i, 1) = righe_[static_cast<size_t>(i)].second;
    }
    return m;
}

Termine uguale(const QString& colonna, const QString& testo)
{
    return {colonna, QStringLiteral("="), Termine::Tipo::Testo, testo};
}

Termine ugualeNumero(const QString& colonna, long long numero)
{
    // The value travels as decimal digits, and the type Numero tells it from a text.
    return {colonna, QStringLiteral("="), Termine::Tipo::Numero, QString::number(numero)};
}

} // namespace velmo::servers::protocollo
