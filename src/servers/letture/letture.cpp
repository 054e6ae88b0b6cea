/*
 * Runs one statement on a read-only database and packs its rows into reply arrays. The read
 * methods of Lettore differ only in the function they hand to conQuery, which opens, queries,
 * calls it and cleans up. When a LettureTenute is given, conQuery first asks it to drop a kept
 * database whose file has changed, and afterwards offers it the database just opened. There is one
 * keeper for each dialect, shared by the whole process.
 */
#include "servers/letture/letture.h"

#include "platform/jet/jet.h"

#include <QFile>

#include <sys/stat.h>

namespace velmo::servers {

namespace letture_impl {

// Every row of the recordset, from the first: fields first, rows second. The recordset
// lets go of its rows once they are in the answer.
Variant tutteLeRighe(jet::Recordset& rs)
{
    // Going to the last row makes recordCount the full number of rows; getRows then has to start
    // again from the first. Callers test eof beforehand, since these moves need a row.
    rs.moveLast();
    rs.moveFirst();
    rs.releaseRowsHandedOver();
    return rs.getRows(static_cast<int>(rs.recordCount()));
}

Variant rispostaNessunaRiga()
{
    return risposta(NessunaRiga, MessaggioNessunaRiga);
}

} // namespace letture_impl

Variant risposta(int stato, const Variant& messaggio, const Variant& dato2, const Variant& dato3)
{
    Variant r = Variant::array1(0, 3);
    r(0) = Variant::lng(stato);
    r(1) = messaggio;
    r(2) = dato2;
    r(3) = dato3;
    return r;
}

QString parametro(const Variant& params, int i)
{
    // The bounds are those of the array itself, so an index below a lower bound of 1 also gives
    // "".
    if (!params.isArray() || params.dimensions() != 1 || i < params.lbound() || i > params.ubound())
        return {};
    return params.at(i).text();
}

Variant rispostaNonGestita(const Variant& codice)
{
    return risposta(CodiceNonGestito,
                    QStringLiteral("Operazione ") + codice.text() + QStringLiteral(" non gestita dal server"));
}

LettureTenute::LettureTenute(jet::sql::Dialect dialect)
    : workspace_(jet::Engine::instance().createWorkspace(QStringLiteral("LettureTenute"), QString(), QString()))
{
    workspace_->setDialect(dialect);
}

namespace letture_impl {

std::map<jet::sql::Dialect, LettureTenute*>& custodi()
{
    // Allocated and never freed, so no destructor runs at program exit, when the engine may
    // already be gone.
    static auto* c = new std::map<jet::sql::Dialect, LettureTenute*>;
    return *c;
}

} // namespace letture_impl

LettureTenute& LettureTenute::di(jet::sql::Dialect dialect)
{
    // A reference into the map: the first request for a dialect finds a null entry, and the
    // assignment below fills it in place.
    LettureTenute*& t = letture_impl::custodi()[dialect];
    if (!t)
        t = new LettureTenute(dialect);
    return *t;
}

// Every server connection gets the same default value, so comparing two of them finds no change
// and only a closed connection is reopened.
std::optional<ImprontaFile> improntaFile(const QString& percorso)
{
    // A database on the server has no file: its connection is kept as it is.
    if (jet::isServerConnection(percorso))
        return ImprontaFile{};
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return std::nullopt;
    ImprontaFile i;
    i.dispositivo = static_cast<quint64>(st.st_dev);
    i.nodo = static_cast<quint64>(st.st_ino);
    i.dimensione = static_cast<qint64>(st.st_size);
    // Seconds and nanoseconds are joined into one number: 2 s and 5 ns give 2000000005. A rewrite
    // that keeps the size can still show up here.
    i.modificaNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return i;
}

void LettureTenute::verifica(core::GestoreDB& gestore, const QString& percorso)
{
    const auto it = tenute_.find(percorso);
    if (it == tenute_.end())
        return;
    // A file that can no longer be read yields nullopt, which differs from any stored identity, so
    // its database is dropped too.
    if (it->second.db->isOpen() && improntaFile(percorso) == it->second.impronta)
        return;
    if (it->second.db->isOpen())
        gestore.GestioneDB(2, it->second.db);
    // The entry goes even when the database was already closed; the next open then starts afresh.
    tenute_.erase(it);
}

bool LettureTenute::tieni(const QString& percorso, const jet::DatabasePtr& db)
{
    // Without an identity there would be nothing to compare at the next use, so the caller is told
    // to close the database itself.
    const std::optional<Impronta> impronta = improntaFile(percorso);
    if (!impronta)
        return false;
    tenute_[percorso] = Tenuta{db, *impronta};
    return true;
}

void LettureTenute::chiudiTutte()
{
    for (auto& [percorso, tenuta] : tenute_) {
        try {
            // Each close has its own handler, so one failure does not keep the remaining databases
            // open.
            tenuta.db->close();
        } catch (const RuntimeError&) {
            // a read-only connection has nothing to lose
        }
    }
    tenute_.clear();
}

// The keepers themselves stay and are only emptied; a later read opens its database again and
// keeps it.
void chiudiLettureTenute()
{
    for (auto& [dialetto, tenute] : letture_impl::custodi())
        tenute->chiudiTutte();
}

Variant Lettore::conQuery(const QString& percorso, const QString& istruzione,
                          const std::function<Variant(jet::Recordset&)>& lettura)
{
    // Must come before the open, so that the read does not go on with a database whose file has
    // been replaced.
    if (tenute_)
        tenute_->verifica(gestore_, percorso);
    const core::EsitoDB apertura = gestore_.GestioneDB(1, percorso, false, true);
    if (!apertura.Esito)
        return risposta(apertura.CodErrore, apertura.MsgErrore);

    Variant r;
    // A snapshot, because the rows are only copied into the reply.
    const core::EsitoDB query = gestore_.GestioneDB(3, apertura.Db, istruzione,
                                                    static_cast<int>(jet::RecordsetType::Snapshot));
    if (!query.Esito) {
        r = risposta(query.CodErrore, query.MsgErrore);
    } else {
        try {
            // An engine error while reading becomes the reply instead of leaving the function, so
            // the recordset and the database are still dealt with below.
            r = lettura(*query.Rs);
        } catch (const RuntimeError& e) {
            r = risposta(e.number(), e.description());
        }
        gestore_.GestioneDB(4, query.Rs);
    }
    // A database this call did not open belongs to someone else and stays open.
    if (apertura.Esito == 1 && !(tenute_ && tenute_->tieni(percorso, apertura.Db)))
        gestore_.GestioneDB(2, apertura.Db);
    return r;
}

Variant Lettore::CercaChiaveUnica(const QString& percorso, const QString& istruzione)
{
    return conQuery(percorso, istruzione, [](jet::Recordset& rs) {
        if (rs.eof())
            return letture_impl::rispostaNessunaRiga();
        // getRows puts fields first, so the upper bound of dimension 1 is the last field, and the
        // single row is index 0 of dimension 2.
        const Variant riga = rs.getRows(1);
        Variant valori = Variant::array1(0, riga.ubound(1));
        for (int i = 0; i <= riga.ubound(1); ++i)
            valori(i) = riga.at(i, 0).text();
        return risposta(0, QString(), valori);
    });
}

Variant Lettore::CaricaGriglia(const QString& percorso, const QString& istruzione)
{
    return conQuery(percorso, istruzione, [](jet::Recordset& rs) {
        // Descriptions are filled before the eof test, so a grid without rows still receives its
        // column names and types.
        const int campi = rs.fieldCount();
        Variant descrizioni = Variant::array2(0, campi, 0, 3);
        for (int i = 0; i < campi; ++i) {
            const jet::Field f = rs.fields(i);
            descrizioni(i, 0) = f.name();
            descrizioni(i, 2) = Variant::lng(static_cast<int32_t>(f.type()));
        }
        if (rs.eof())
            return risposta(0, QStringLiteral("EOF"), descrizioni);
        const Variant righe = letture_impl::tutteLeRighe(rs);
        // The last row index plus one is the row count: for three rows ubound(2) is 2 and ultima
        // is 3, and rows 0 to 2 are written to 1 to 3.
        const int ultima = righe.ubound(2) + 1;
        Variant testi = Variant::array2(0, ultima, 0, campi);
        for (int n = 1; n <= ultima; ++n)
            for (int i = 0; i < campi; ++i)
                testi(n, i) = righe.at(i, n - 1).text();
        return risposta(0, Variant::lng(0), descrizioni, testi);
    });
}

Variant Lettore::DescrizioneCampi(const QString& percorso, const QString& istruzione)
{
    return conQuery(percorso, istruzione, [](jet::Recordset& rs) {
        // There is no eof test, because the field list is known from the statement even when no
        // row matches.
        const int campi = rs.fieldCount();
        Variant descrizioni = Variant::array2(0, campi - 1, 0, 3);
        for (int i = 0; i < campi; ++i) {
            const jet::Field f = rs.fields(i);
            descrizioni(i, 0) = f.name();
            descrizioni(i, 1) = Variant::lng(f.size());
            descrizioni(i, 2) = Variant::lng(static_cast<int32_t>(f.type()));
            // A field without a source table, such as a computed one, gets ""; a direct one gets
            // its source names, which an alias in the statement does not change.
            descrizioni(i, 3) = f.sourceTable().isEmpty()
                ? QString()
                : f.sourceTable() + QLatin1Char('.') + f.sourceField();
        }
        return risposta(0, QString(), descrizioni);
    });
}

Variant Lettore::CaricaDati(const QString& percorso, const QString& istruzione)
{
    return conQuery(percorso, istruzione, [](jet::Recordset& rs) {
        if (rs.eof())
            return letture_impl::rispostaNessunaRiga();
        // Values keep the engine's types here, unlike codes 100 and 101, which turn them into
        // text.
        return risposta(0, QString(), letture_impl::tutteLeRighe(rs));
    });
}

} // namespace velmo::servers
