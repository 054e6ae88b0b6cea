// The search of the address book window over 200,000 correspondents of one area: the
// window's "Avvia Ricerca" (its statement to the generic data server, the list filled,
// the first row loaded into the detail) against the same list statement, translated,
// prepared and stepped bare on SQLite with each cell read into a Qt value.
//
// The address book is generated once per run into a temporary folder: names made of
// surnames, first names and firm words, municipalities of a table of 8,000, four types.
#include "../registro/registro.h"

#include "addressbook/frmrubrica.h"
#include "core/barra.h"
#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/records.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "platform/jet/sql/translator.h"
#include "platform/system/system.h"
#include "servers/generic/servergenerale.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

using namespace velmo;

namespace bench_rubrica {

// The ids run from 1 to this value, so the fixed id 123456 read by BM_DettaglioNudo needs it to
// stay at or above that number.
constexpr int kCorrispondenti = 200000;
const QString kProgId = QStringLiteral("Bench.Generale");

// Surnames serve as the first word of each name, as the second word of a firm's name and as the
// street. MARIANI contains MARIA, so a contains search for MARIA can match surnames as well as
// first names.
const char* const kCognomi[] = {"ROSSI", "RUSSO", "FERRARI", "ESPOSITO", "BIANCHI", "ROMANO", "COLOMBO", "RICCI",
                                "MARINO", "GRECO", "BRUNO", "GALLO", "CONTI", "DE LUCA", "MANCINI", "COSTA",
                                "GIORDANO", "RIZZO", "LOMBARDI", "MORETTI", "BARBIERI", "FONTANA", "SANTORO",
                                "MARIANI", "RINALDI", "CARUSO", "FERRARA", "GALLI", "MARTINI", "LEONE", "LONGO",
                                "GENTILE", "MARTINELLI", "VITALE", "LOMBARDO", "SERRA", "COPPOLA", "DE SANTIS",
                                "D'ANGELO", "MARCHETTI", "PARISI", "VILLA", "CONTE", "FERRARO", "FERRI", "FABBRI",
                                "BIANCO", "MARINI", "GRASSO", "VALENTINI", "MESSINA", "SALA", "DE ANGELIS"};
const char* const kNomi[] = {"MARIA", "ANNA", "GIUSEPPE", "LUIGI", "FRANCESCO", "ANTONIO", "GIOVANNI", "PAOLA",
                             "LUCIA", "MARCO", "ANDREA", "ELENA", "GIULIA", "ROBERTO", "STEFANO", "LAURA",
                             "ALESSANDRO", "CHIARA", "FEDERICA", "MATTEO", "SARA", "DAVIDE", "SILVIA", "NICOLA"};
const char* const kDitte[] = {"SRL", "SPA", "SNC", "SAS", "& C. SNC", "STUDIO ASSOCIATO", "COOPERATIVA"};

// Builds the SQLite file on the first call and returns the same path afterwards. The folder is
// static too, because the file has to last until the final benchmark is done; its destructor
// removes it at exit.
QString database()
{
    static QTemporaryDir cartella;
    static const QString percorso = [] {
        const QString p = cartella.filePath(QStringLiteral("protocollo.db"));
        sqlite3* db = bench::nuovoDatabase(p, QStringLiteral(VELMO_SOURCE_DIR), {"protocollo.sql"});
        // One transaction covers all the inserts; without it SQLite would commit each of the
        // 208,000 generated rows on its own and the preparation would take far longer.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "INSERT INTO Tab_TipoUtenza (Tab_Codice, Tab_Descrizione) VALUES ('001', 'Privato'), ('002', 'Ditta'), "
                         "('003', 'Ente pubblico'), ('999', 'Riservato')", nullptr, nullptr, nullptr);
        sqlite3_stmt* comune = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Tab_Comuni (com_Codcom, com_Comune) VALUES (?, ?)", -1, &comune, nullptr);
        // A code is one letter for the thousands and three zero-padded digits for the rest: i =
        // 1234 gives B234, and the 8,000 codes run from A000 to H999.
        for (int i = 0; i < 8000; ++i) {
            const QByteArray codice = QStringLiteral("%1%2").arg(QChar('A' + i / 1000)).arg(i % 1000, 3, 10, QChar('0')).toUtf8();
            const QByteArray nome = QStringLiteral("COMUNE %1").arg(i).toUtf8();
            // SQLite takes its own copy of the bytes, because the binding outlives both the reset
            // and the byte arrays, which die at the end of this pass.
            sqlite3_bind_text(comune, 1, codice.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(comune, 2, nome.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(comune);
            sqlite3_reset(comune);
        }
        sqlite3_finalize(comune);
        sqlite3_stmt* riga = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, "
                           "Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Telefono, Tab_TipoUtenza, "
                           "Tab_Velmo, Tab_CodOper, Tab_DatOper, Tab_Attivo) "
                           "VALUES (?, '001', ?, ?, ?, ?, '0510000000', ?, 'S', 'OPER9', '2025-01-02 00:00:00', 1)",
                           -1, &riga, nullptr);
        // The fixed seed repeats the same draws in each run, so timings are taken over the same
        // book. Adding, removing or moving a call of a() changes the rows that follow.
        std::mt19937 caso(21);
        const auto a = [&](int n) { return int(caso() % unsigned(n)); };
        for (int id = 1; id <= kCorrispondenti; ++id) {
            // About one correspondent in four is a firm, such as ROSSI RUSSO SRL; the others are
            // named like ROSSI MARIA.
            const bool ditta = a(4) == 0;
            QString nome = QString::fromLatin1(kCognomi[a(std::size(kCognomi))]) + u' ';
            nome += ditta ? QString::fromLatin1(kCognomi[a(std::size(kCognomi))]) + u' '
                    + QString::fromLatin1(kDitte[a(std::size(kDitte))])
                          : QString::fromLatin1(kNomi[a(std::size(kNomi))]);
            const QByteArray n = nome.toUtf8();
            const QByteArray via = QStringLiteral("VIA %1").arg(QString::fromLatin1(kCognomi[a(std::size(kCognomi))])).toUtf8();
            const QByteArray civico = QStringLiteral("%1 ").arg(a(200) + 1).toUtf8();
            const int c = a(8000);
            // The same formula as for Tab_Comuni, with c below 8,000, so the code drawn here has
            // its row in that table.
            const QByteArray codice = QStringLiteral("%1%2").arg(QChar('A' + c / 1000)).arg(c % 1000, 3, 10, QChar('0')).toUtf8();
            // One in twenty of those that are not firms gets 003, about 200,000 * 3/4 * 1/20 =
            // 7,500 rows. Type 999 is in Tab_TipoUtenza, but no correspondent is given it.
            const char* tipo = ditta ? "002" : (a(20) == 0 ? "003" : "001");
            sqlite3_bind_int(riga, 1, id);
            sqlite3_bind_text(riga, 2, n.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(riga, 3, via.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(riga, 4, civico.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(riga, 5, codice.constData(), -1, SQLITE_TRANSIENT);
            // The code points to a string literal, which lives as long as the program, so SQLite
            // needs no copy of it.
            sqlite3_bind_text(riga, 6, tipo, -1, SQLITE_STATIC);
            sqlite3_step(riga);
            sqlite3_reset(riga);
        }
        sqlite3_finalize(riga);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    }();
    return percorso;
}

// Has to run before a form is made or a statement translated. The first call also pays for
// generating the database, which is why the benchmarks call it ahead of their timed loops.
void sessione()
{
    core::gOperatore.Codice = QStringLiteral("OPER9");
    core::gOperatore.Ente = QStringLiteral("001");
    core::gOperatore.Dipartimento = QStringLiteral("PROT");
    bench::serverGeneraleSu(database(), kProgId);
}

// The searches a clerk makes: (text, 0 begins with / 1 contains, index of the type combo).
struct Ricerca {
    const char* nome;
    const char* testo;
    int filtro;
    // A position in CboTipo, not a type code; BM_IstruzioneNuda reads the text at that position to
    // build the same condition.
    int tipo;
};
// No surname, first name or firm word starts with ZZ, so the last entry measures a search that
// finds nothing. Both DenseRange(0, 3) registrations index this table: a new entry is measured
// only if they are widened.
const Ricerca kRicerche[] = {
    {"inizia ROSSI", "ROSSI", 0, 0},
    {"contiene MARIA", "MARIA", 1, 0},
    {"tipo 003", "", 0, 3},
    {"inizia rara", "VALENTINI ZZ", 0, 0},
};

// The combo counts its filters from 0 and the statement from 1: index 0 (begins with) becomes 1,
// index 1 (contains) becomes 2.
QString istruzione(const Ricerca& r, const QString& tipo)
{
    return addressbook::istruzioneNominativi(200, tipo, r.filtro == 0 ? 1 : 2, QString::fromLatin1(r.testo));
}

} // namespace bench_rubrica

// The window's search as the clerk starts it: list and first detail through the generic
// data server (codes 101 and 100), translations cached after the first run.
static void BM_RicercaRubrica(benchmark::State& state)
{
    bench_rubrica::sessione();
    const bench_rubrica::Ricerca& r = bench_rubrica::kRicerche[state.range(0)];
    auto f = ui::makeForm<addressbook::FrmRubrica>();
    // The criteria are set once, outside the loop, so each pass repeats the same search on the
    // same window and refills its list.
    f->TxtRic->setText(QString::fromLatin1(r.testo));
    f->CboFiltro->setListIndex(r.filtro);
    f->CboTipo->setListIndex(r.tipo);
    for (auto _ : state)
        f->CmdRicerca_Click();
    state.SetLabel(std::string(r.nome) + ", rows " + std::to_string(f->LwNomi->listItems().count()));
}
BENCHMARK(BM_RicercaRubrica)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Bare SQLite: the list statement, translated once, prepared and stepped on a read-only
// connection opened for each search (as the data server opens the set for each call).
static void BM_IstruzioneNuda(benchmark::State& state)
{
    bench_rubrica::sessione();
    const bench_rubrica::Ricerca& r = bench_rubrica::kRicerche[state.range(0)];
    QString tipo;
    {
        // The window is made only to read the text of the type entry; the block destroys it before
        // the measurement starts.
        auto f = ui::makeForm<addressbook::FrmRubrica>();
        tipo = f->CboTipo->list(r.tipo);
    }
    const QByteArray tradotta = bench::traduciPer(bench_rubrica::database(), bench_rubrica::istruzione(r, tipo));
    if (qEnvironmentVariableIsSet("VELMO_STAMPA_SQL"))
        std::fprintf(stderr, "%s;\n", tradotta.constData());
    const int righe = bench::misuraNuda(state, bench_rubrica::database(), tradotta);
    state.SetLabel(std::string(r.nome) + ", rows " + std::to_string(righe));
}
BENCHMARK(BM_IstruzioneNuda)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The detail read of one correspondent as the window loads it, bare on SQLite.
static void BM_DettaglioNudo(benchmark::State& state)
{
    bench_rubrica::sessione();
    const QByteArray percorso = QFile::encodeName(bench_rubrica::database());
    // Any id from 1 to kCorrispondenti would do; this one lies well inside the table.
    const QByteArray tradotta = bench::traduciPer(bench_rubrica::database(), addressbook::istruzioneDettaglio(123456));
    if (qEnvironmentVariableIsSet("VELMO_STAMPA_SQL"))
        std::fprintf(stderr, "%s;\n", tradotta.constData());
    sqlite3* db = nullptr;
    sqlite3_open_v2(percorso.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite keeps added functions per connection, so they must be registered on this one before
    // the translated statement is prepared.
    jet::sql::registerFunctions(db);
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, tradotta.constData(), -1, &st, nullptr);
        // Stepping to the end runs the whole statement, but only the second column is fetched, as
        // column indexes start at 0.
        while (sqlite3_step(st) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(st, 1));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_DettaglioNudo)->Unit(benchmark::kMillisecond);
