// Translation of a statement of the program: parsed and printed (cold), and found in the
// cache (every later read of the same statement).

#include "platform/jet/sql/translator.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QRandomGenerator>
#include <QStringList>

namespace velmo::jet::sql::bench {

// Both translation benchmarks use this one text, so changing it moves the cold and the cached
// figures together. It strains the parser on purpose-independent grounds too: joins nest with
// their ON conditions after the inner join, a table appears again under an alias, names change
// case between uses, and a date column is compared with a quoted month-first date.
const QString kStatement = QStringLiteral(
    "SELECT distinct top 100  Tab_Protocollo.Tab_TipoProtocollo, Tab_Protocollo.Tab_NumeroProtocollo, "
    "Tab_Protocollo.Tab_DataProtocollo, Tab_Protocollo.Tab_Oggetto,Tab_Rubrica.Tab_Denominazione, "
    "Tab_Protocollo.Tab_StatoProtocollo, Tab_Protocollo.Tab_SoggPrivacy, Tab_Protocollo.Tab_CodiceOpeReg  "
    "FROM   Tab_ProtocolloDestinatari INNER JOIN Tab_Rubrica Tab_Rubrica_1 ON Tab_ProtocolloDestinatari.Tab_Ente = "
    "Tab_Rubrica_1.Tab_EnteRubrica AND Tab_ProtocolloDestinatari.Tab_MittDest = Tab_Rubrica_1.Tab_Identificativo "
    "RIGHT OUTER JOIN Tab_Uffici INNER JOIN Tab_Iter_Destinatari ON Tab_Uffici.Tab_Ufficio = "
    "Tab_Iter_Destinatari.Tab_UfficioDestinatario AND Tab_Uffici.Tab_Ente = Tab_Iter_Destinatari.Tab_Ente "
    "RIGHT OUTER JOIN Tab_Protocollo INNER JOIN Tab_Rubrica ON Tab_Protocollo.Tab_Intestatario = "
    "Tab_Rubrica.Tab_Identificativo AND Tab_Protocollo.Tab_Ente = Tab_Rubrica.Tab_EnteRubrica ON "
    "Tab_Iter_Destinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo AND Tab_Iter_Destinatari.Tab_Ente = "
    "Tab_Protocollo.Tab_Ente ON Tab_ProtocolloDestinatari.Tab_Ente = Tab_Protocollo.Tab_Ente AND "
    "Tab_ProtocolloDestinatari.Tab_NumeroProtocollo = Tab_Protocollo.Tab_NumeroProtocollo WHERE "
    "Tab_Protocollo.Tab_Ente='999'   and Tab_Protocollo.Tab_DataProtocollo >='01/15/2026' AND "
    "(Tab_Rubrica.Tab_denominazione like '%rossi%' OR Tab_Rubrica_1.Tab_denominazione like '%rossi%') and "
    "tab_protocollo.Tab_TipoProtocollo='E' ORDER BY tab_protocollo.Tab_NumeroProtocollo DESC");

// Answers column kinds from the name alone, ignoring the table, so translation needs no database:
// Tab_DataProtocollo contains "Data" and is a Date, while Tab_Oggetto falls through to Text, as
// does every other name.
velmo::jet::sql::ColumnKind kindOf(const QString&, const QString& column)
{
    using velmo::jet::sql::ColumnKind;
    return column.contains(QLatin1String("Data"), Qt::CaseInsensitive) ? ColumnKind::Date : ColumnKind::Text;
}

// The translator is built inside the loop so that no iteration finds a statement left by the one
// before; its construction and destruction are therefore part of the time.
void coldTranslation(benchmark::State& state)
{
    for (auto _ : state) {
        velmo::jet::sql::Translator t(kindOf);
        benchmark::DoNotOptimize(t.translate(kStatement).sql.size());
    }
}
BENCHMARK(coldTranslation);

void cachedTranslation(benchmark::State& state)
{
    velmo::jet::sql::Translator t(kindOf);
    // Fills the cache before timing starts, so that the loop measures lookups and not a first
    // translation.
    t.translate(kStatement);
    const QString copy = kStatement; // a caller's own text, not the cached key's
    for (auto _ : state)
        benchmark::DoNotOptimize(&t.translate(copy));
}
BENCHMARK(cachedTranslation);

// ORDER BY on a text column of 100,000 rows (no index: the sort itself), the column
// declared with the engine's text order vs SQLite's NOCASE, on the same texts: names and
// places, one in eight with an accented or capital accented letter.
sqlite3* sortDatabase()
{
    // Built on the first call and shared by both sort benchmarks; the connection stays open for
    // the rest of the process, so repeated calls do not refill the tables.
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        // ITALIANO is not a built-in SQLite collation: it has to be registered on this connection
        // before a table can name it.
        velmo::jet::sql::registerFunctions(d);
        sqlite3_exec(d, "CREATE TABLE Ita (Nome TEXT COLLATE ITALIANO); CREATE TABLE Noc (Nome TEXT COLLATE NOCASE);",
                     nullptr, nullptr, nullptr);
        const QStringList words = {
            QStringLiteral("Rossi"), QStringLiteral("bianchi"), QStringLiteral("FORLÌ"), QStringLiteral("Forlì"),
            QStringLiteral("Èlite"), QStringLiteral("esposito"), QStringLiteral("Comune di"), QStringLiteral("Azienda"),
            QStringLiteral("Sanità"), QStringLiteral("VERDI"), QStringLiteral("Ufficio"), QStringLiteral("Regione"),
            QStringLiteral("Città"), QStringLiteral("De Luca"), QStringLiteral("Società"), QStringLiteral("Romano"),
        };
        // The fixed seed keeps the generated texts the same from run to run, so timings stay
        // comparable.
        QRandomGenerator random(42);
        // One transaction spans all 200,000 inserts, sparing a commit for each.
        sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(d, "INSERT INTO Ita VALUES (?1)", -1, &ins, nullptr);
        sqlite3_stmt* ins2 = nullptr;
        sqlite3_prepare_v2(d, "INSERT INTO Noc VALUES (?1)", -1, &ins2, nullptr);
        for (int i = 0; i < 100000; ++i) {
            const QByteArray text = (words[random.bounded(words.size())] + u' ' + words[random.bounded(words.size())]
                                     + u' ' + QString::number(random.bounded(100000)))
                                        .toUtf8();
            // Each text goes into both tables in the same order, leaving the collation as the
            // difference between the two sorts.
            for (sqlite3_stmt* st : {ins, ins2}) {
                // The length is in UTF-8 bytes, not characters: "FORLÌ" alone takes 6.
                sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                sqlite3_step(st);
                // A stepped statement must be reset before the next round can bind a new text to
                // it.
                sqlite3_reset(st);
            }
        }
        sqlite3_finalize(ins);
        sqlite3_finalize(ins2);
        sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

void orderBy(benchmark::State& state, const char* sql)
{
    // Fetched ahead of the loop, so filling the tables is never timed.
    sqlite3* db = sortDatabase();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        long rows = 0;
        // Stepping to the end takes in the sort and the delivery of all the rows; the text itself
        // is not fetched. Preparing and finalizing the statement are timed too.
        while (sqlite3_step(st) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(rows);
    }
}
// Read this figure against the next one: the gap between them is what the engine's text order
// costs over NOCASE.
BENCHMARK_CAPTURE(orderBy, nocase100k, "SELECT Nome FROM Noc ORDER BY Nome")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(orderBy, italiano100k, "SELECT Nome FROM Ita ORDER BY Nome")->Unit(benchmark::kMillisecond);

} // namespace velmo::jet::sql::bench
