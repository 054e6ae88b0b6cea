/*
 * Builds a reproducible register of registrations as an SQLite file, copies it into a PostgreSQL
 * schema on request, and runs translated statements bare on either database so the engine's time
 * can be set against the database's own. Generation loads the schema and demo scripts, fills the
 * tables in one transaction and then opens the file once through the engine. The resulting path
 * feeds the rest: the translation helpers read column types from it, the server copy takes its
 * rows from it, and the bare runs open it or use the copy. The engine side goes through the global
 * core::TabellaSet, which serverGeneraleSu replaces whole, so entries of other databases must be
 * added after that call.
 */
#include "registro.h"

#include "core/caricadati.h"
#include "core/gestionedb.h"
#include "core/serverremoto.h"
#include "platform/automation/registry.h"
#include "platform/jet/jet.h"
#include "servers/generic/servergenerale.h"

#include "platform/jet/sql/translator.h"

#include <QDate>
#include <QDir>
#include <QTime>
#include <QFile>
#include <QStringList>
#include <QVariant>

#include <cstdio>
#include <random>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace velmo::bench {

namespace registro_impl {

// Subject words, drawn independently, so one subject can repeat a word. A draw is taken modulo the
// array size: adding or removing a word changes the generated subjects, and with them the hits of
// a subject search, but not the other columns.
const char* const kParole[] = {
    "richiesta", "fornitura", "fattura", "trasmissione", "nota", "parere", "convocazione", "riunione",
    "comunicazione", "autorizzazione", "concorso", "graduatoria", "delibera", "determinazione", "ricorso",
    "sollecito", "pagamento", "contratto", "materiale", "sanitario", "personale", "servizio", "ufficio",
    "accesso", "atti", "relazione", "verbale", "ispezione", "segnalazione", "esposto", "certificato",
    "rimborso", "liquidazione", "ordine", "acquisto", "manutenzione", "impianto", "sede", "progetto",
    "bando", "gara", "offerta", "preventivo", "collaudo", "consegna", "reclamo", "risposta", "invito",
    "corso", "formazione", "ferie", "permesso", "trasferimento", "nomina", "incarico", "dimissioni",
    "pensione", "infortunio", "visita", "vaccinazione", "campionamento", "analisi", "laboratorio",
    "farmaco", "ricetta", "esenzione", "ticket", "prenotazione", "ricovero", "dimissione", "cartella",
    "clinica", "medico", "infermiere", "ambulanza", "emergenza", "urgente", "anno", "mese", "gennaio",
    "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
    "novembre", "dicembre", "comune", "regione", "provincia", "ministero", "prefettura", "tribunale",
    "avvocato", "notifica", "decreto", "sentenza", "udienza", "ditta", "societa", "cooperativa"};
// The names reach the INSERT as bound parameters, so the apostrophe in D'ANGELO needs no doubling.
const char* const kCognomi[] = {
    "ROSSI", "RUSSO", "FERRARI", "ESPOSITO", "BIANCHI", "ROMANO", "COLOMBO", "RICCI", "MARINO", "GRECO",
    "BRUNO", "GALLO", "CONTI", "DE LUCA", "MANCINI", "COSTA", "GIORDANO", "RIZZO", "LOMBARDI", "MORETTI",
    "BARBIERI", "FONTANA", "SANTORO", "MARIANI", "RINALDI", "CARUSO", "FERRARA", "GALLI", "MARTINI",
    "LEONE", "LONGO", "GENTILE", "MARTINELLI", "VITALE", "LOMBARDO", "SERRA", "COPPOLA", "DE SANTIS",
    "D'ANGELO", "MARCHETTI", "PARISI", "VILLA", "CONTE", "FERRARO", "FERRI", "FABBRI", "BIANCO",
    "MARINI", "GRASSO", "VALENTINI", "MESSINA", "SALA", "DE ANGELIS", "GATTI", "PELLEGRINI", "PALUMBO"};
const char* const kNomi[] = {"MARIO", "ANNA", "LUCA", "GIULIA", "PAOLO", "FRANCESCA", "MARCO", "LAURA",
                             "ANDREA", "SARA", "GIUSEPPE", "ELENA", "STEFANO", "CHIARA", "ROBERTO", "MARTA"};
const char* const kForme[] = {"STUDIO", "DITTA", "FARMACIA", "SOCIETA'", "COOPERATIVA", "LABORATORIO"};
const char* const kTipi[] = {"LET", "DEL", "DET", "FAT", "CIR", "RIC"};
// Department and office are drawn as a pair, so a registration never gets an office together with
// another department's code.
struct Struttura {
    const char* dipartimento;
    const char* ufficio;
};
const Struttura kStrutture[] = {{"PROT", "UPROT"}, {"AMM", "RAG"}, {"AMM", "PERS"}, {"SAN", "IGIEN"}};
const char* const kOperatori[] = {"OPER6", "OPER7", "OPER8", "OPER9"};
// Bounds both the address book rows inserted and the later draws of correspondents, so that a
// drawn id has its row in Tab_Rubrica.
constexpr int kCorrispondenti = 20000;

// Accepts several statements in one string and stops at the first that fails; those before it stay
// applied unless a transaction is open. On failure the message goes to errore, which may be null.
bool esegui(sqlite3* db, const QByteArray& sql, QString* errore)
{
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    if (errore)
        *errore = QString::fromUtf8(msg ? msg : "sqlite");
    sqlite3_free(msg);
    return false;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call. Callers pass temporaries that are
// gone before sqlite3_step runs, so a static binding would read freed memory.
void testo(sqlite3_stmt* st, int i, const QByteArray& v)
{
    sqlite3_bind_text(st, i, v.constData(), v.size(), SQLITE_TRANSIENT);
}

} // namespace registro_impl

// Replaces whatever file is at percorso. The same righe and the same scripts give the same rows on
// each run. Returns false with the reason in errore, if given; a righe of zero or less leaves a
// register with correspondents but no registrations.
bool generaRegistro(const QString& percorso, int righe, const QString& sorgenti, QString* errore)
{
    using namespace registro_impl;
    // The write-ahead log and its index go with the main file: left behind, they would sit beside
    // a new database they do not belong to.
    QFile::remove(percorso);
    QFile::remove(percorso + QStringLiteral("-wal"));
    QFile::remove(percorso + QStringLiteral("-shm"));
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(percorso).constData(), &db) != SQLITE_OK) {
        if (errore)
            *errore = QStringLiteral("cannot create ") + percorso;
        return false;
    }
    velmo::jet::sql::registerFunctions(db); // the schema declares the engine's text order
    // WAL mode is stored in the file and holds for later connections, while synchronous=OFF
    // concerns this connection only. It spares the waits for the disk, at the price that a power
    // loss during generation can leave a damaged file.
    bool ok = esegui(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;", errore);
    // The order matters: the first script creates the tables that the demo rows of the second go
    // into. Once a step has failed, ok keeps the remaining ones from running.
    for (const char* file : {"db/protocollo.sql", "db/demo/protocollo.sql"}) {
        QFile f(QDir(sorgenti).filePath(QString::fromLatin1(file)));
        if (ok && !f.open(QIODevice::ReadOnly)) {
            if (errore)
                *errore = QStringLiteral("cannot read ") + f.fileName();
            ok = false;
        }
        ok = ok && esegui(db, f.readAll(), errore);
    }
    // The demo registrations would collide with the generated numbers.
    ok = ok && esegui(db, "DELETE FROM Tab_Protocollo; DELETE FROM Tab_Iter_Documento; "
                          "DELETE FROM Tab_Iter_Destinatari; DELETE FROM Tab_Iter_Trasmissioni; BEGIN;", errore);

    // Generated correspondents are numbered after the demo address book's.
    int primoId = 10;
    if (ok) {
        sqlite3_stmt* massimo = nullptr;
        sqlite3_prepare_v2(db, "SELECT Coalesce(Max(Tab_Identificativo), 9) + 1 FROM Tab_Rubrica", -1, &massimo, nullptr);
        // An empty address book gives 9 + 1 = 10, a highest id of 3 is still raised to 10, and a
        // highest id of 57 gives 58.
        if (sqlite3_step(massimo) == SQLITE_ROW)
            primoId = std::max(10, sqlite3_column_int(massimo, 0));
        sqlite3_finalize(massimo);
    }

    // The fixed seed makes the register repeatable. The rows depend on the order of the draws, so
    // one more scegli call in the middle shifts all the values drawn after it.
    std::mt19937 caso(20260317);
    // Gives 0 to n - 1 and uses one generator step per call; n must be above zero. The plain
    // remainder gives the same result with any standard library, which
    // std::uniform_int_distribution does not promise.
    const auto scegli = [&caso](int n) { return int(caso() % unsigned(n)); };

    sqlite3_stmt* rubrica = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, "
                       "Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo) VALUES (?, '001', ?, "
                       "'VIA ROMA', ?, 'L000', 1)",
                       -1, &rubrica, nullptr);
    // Ids divisible by five become firms, the others persons: 10 could be "FARMACIA DE LUCA SRL
    // 10" and 11 "ROSSI MARIO 11". The id at the end keeps names distinct. With 6 forms and 56
    // surnames, about 12 of the 4,000 firms share a given pair, which sets how selective a search
    // by such a name is.
    for (int id = primoId; ok && id < primoId + kCorrispondenti; ++id) {
        QByteArray nome = kCognomi[scegli(std::size(kCognomi))];
        if (id % 5 == 0)
            nome = QByteArray(kForme[scegli(std::size(kForme))]) + ' ' + nome + " SRL";
        else
            nome += QByteArray(" ") + kNomi[scegli(std::size(kNomi))];
        sqlite3_bind_int(rubrica, 1, id);
        testo(rubrica, 2, nome + ' ' + QByteArray::number(id));
        testo(rubrica, 3, QByteArray::number(1 + scegli(200)));
        ok = sqlite3_step(rubrica) == SQLITE_DONE;
        // A statement that has been stepped must be reset before it takes new values. The reset
        // keeps the old bindings, so each parameter has to be bound again for the next row.
        sqlite3_reset(rubrica);
    }
    sqlite3_finalize(rubrica);

    // Numbered parameters are used more than once: ?3 fills the four date columns and ?5 both
    // operator columns, so eleven bindings serve a longer list of columns.
    sqlite3_stmt* prot = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                       "Tab_DataRegistrazione, Tab_DataProtocollo, Tab_DataRicezione, Tab_SedeRicezione, "
                       "Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, "
                       "Tab_Annotazioni, Tab_StatoProtocollo, Tab_CodOper, Tab_DatOper, Tab_ProtDocArrivo, "
                       "Tab_SoggPrivacy, Tab_ComponenteUfficio, Tab_OraProtocollo, Tab_Stampato, "
                       "Tab_RegistroTemporaneo, Tab_ProtocolloTemporaneo) "
                       "VALUES ('001', ?1, ?2, ?3, ?3, ?3, ?4, ?5, ?6, ?7, ?8, ?9, '', ?10, ?5, ?3, ' ', ?11, 0, "
                       "'10:00:00', 'N', ' ', '')",
                       -1, &prot, nullptr);
    // OR IGNORE covers a further recipient who is drawn twice for one registration: a row that
    // breaks a unique key is dropped, and the step still ends in SQLITE_DONE.
    sqlite3_stmt* dest = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT OR IGNORE INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, "
                       "Tab_NumeroProtocollo, Tab_MittDest, Tab_principale) VALUES ('001', ?, ?, ?, ?)",
                       -1, &dest, nullptr);
    // The iter: most registrations transmitted by the registering office to one or two
    // others, some of those then assigned to a component of a receiving office; drawn
    // from a generator of their own so the registrations stay the same as before.
    std::mt19937 casoIter(20261218);
    const auto scegliIter = [&casoIter](int n) { return int(casoIter() % unsigned(n)); };
    sqlite3_stmt* mov = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                       "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, Tab_InCarico, "
                       "Tab_CodOper, Tab_DatOper) VALUES ('001', ?1, ?2, ?3, ?4, ?5, ?6, '', 'N', ?6, ?7)",
                       -1, &mov, nullptr);
    sqlite3_stmt* ricevente = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT OR IGNORE INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                       "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, "
                       "Tab_DataEffettivaAssegnazione) VALUES ('001', ?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                       -1, &ricevente, nullptr);
    // Writes one movement; genere goes into Tab_TipoMovimento, and operatore fills two columns
    // through ?6. The reset also follows a failed step and keeps its error, so the caller can
    // still read it with sqlite3_errmsg.
    const auto movimento = [&](const QByteArray& tipo, const QByteArray& numero, const QByteArray& seriale, int genere,
                               const QByteArray& ufficio, const QByteArray& operatore, const QByteArray& data) {
        testo(mov, 1, tipo);
        testo(mov, 2, numero);
        testo(mov, 3, seriale);
        sqlite3_bind_int(mov, 4, genere);
        testo(mov, 5, ufficio);
        testo(mov, 6, operatore);
        testo(mov, 7, data);
        const bool fatto = sqlite3_step(mov) == SQLITE_DONE;
        sqlite3_reset(mov);
        return fatto;
    };
    // A componente of 0 addresses the office as a whole and is stored with assignment type 2; a
    // component number above 0 gets type 1. The serial must be that of the movement the row
    // belongs to.
    const auto destinatario = [&](const QByteArray& tipo, const QByteArray& numero, const QByteArray& seriale,
                                  const QByteArray& ufficio, int componente, const QByteArray& data) {
        testo(ricevente, 1, tipo);
        testo(ricevente, 2, numero);
        testo(ricevente, 3, seriale);
        testo(ricevente, 4, ufficio);
        sqlite3_bind_int(ricevente, 5, componente);
        sqlite3_bind_int(ricevente, 6, componente ? 1 : 2);
        testo(ricevente, 7, data);
        const bool fatto = sqlite3_step(ricevente) == SQLITE_DONE;
        sqlite3_reset(ricevente);
        return fatto;
    };

    constexpr int primoAnno = 2020;
    constexpr int anni = 7;
    // Rounded up so that i / perAnno stays below anni: 1,000,000 gives 142,858 a year, and the
    // last index, 999,999, still falls in 2026. The last year is then a little shorter.
    const int perAnno = (righe + anni - 1) / anni;
    for (int i = 0; ok && i < righe; ++i) {
        const int anno = primoAnno + i / perAnno;
        const int sequenza = i % perAnno + 1;
        // Spreads a year's sequence evenly over its days. Dividing by perAnno + 1 keeps the offset
        // at 364 or less, so the date stays within the year. With 142,858 a year, sequence 54321
        // of 2024 gives 54321 * 365 / 142859 = 138 days, that is 18 May. The 64-bit product leaves
        // room for much larger registers.
        const QDate data = QDate(anno, 1, 1).addDays(qint64(sequenza) * 365 / (perAnno + 1));
        // The year followed by the sequence padded to seven digits, as in 20240054321, so that
        // text order within a year is also numeric order.
        const QByteArray numero = QByteArray::number(anno) + QByteArray::number(sequenza).rightJustified(7, '0');
        // Six in ten are of type E, the rest U.
        const QByteArray tipo = scegli(10) < 6 ? "E" : "U";
        const Struttura& s = kStrutture[scegli(std::size(kStrutture))];
        QByteArray oggetto;
        // Four to eight words.
        const int parole = 4 + scegli(5);
        for (int w = 0; w < parole; ++w)
            oggetto += QByteArray(w ? " " : "") + kParole[scegli(std::size(kParole))];
        const int intestatario = primoId + scegli(kCorrispondenti);
        testo(prot, 1, tipo);
        testo(prot, 2, numero);
        testo(prot, 3, data.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1());
        testo(prot, 4, s.dipartimento);
        testo(prot, 5, kOperatori[scegli(std::size(kOperatori))]);
        testo(prot, 6, s.ufficio);
        testo(prot, 7, oggetto.toUpper());
        testo(prot, 8, kTipi[scegli(std::size(kTipi))]);
        sqlite3_bind_int(prot, 9, intestatario);
        // About one registration in fifty gets state C, and one in twenty the privacy mark S.
        testo(prot, 10, scegli(50) == 0 ? "C" : "A");
        testo(prot, 11, scegli(20) == 0 ? "S" : "N");
        ok = sqlite3_step(prot) == SQLITE_DONE;
        sqlite3_reset(prot);
        // The principal correspondent, and for one outgoing registration in five one to
        // three further recipients.
        const int ulteriori = tipo == "U" && scegli(5) == 0 ? 1 + scegli(3) : 0;
        // Runs at least once. Row 0 repeats the correspondent stored in the registration and is
        // marked S without a new draw; with ulteriori = 2, two rows marked N follow.
        for (int r = 0; ok && r <= ulteriori; ++r) {
            testo(dest, 1, tipo);
            testo(dest, 2, numero);
            sqlite3_bind_int(dest, 3, r == 0 ? intestatario : primoId + scegli(kCorrispondenti));
            testo(dest, 4, r == 0 ? "S" : "N");
            ok = sqlite3_step(dest) == SQLITE_DONE;
            sqlite3_reset(dest);
        }
        // About seven registrations in ten get an iter; the others have no movement at all.
        if (ok && scegliIter(10) < 7) {
            // serials of the day's registrations apart: the second of the day is the sequence
            const int secondo = sequenza % 86400;
            const QByteArray giorno = data.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            // Day plus time of day: sequence 54321 is 15:05:21, so on 18 May 2024 the serial is
            // 20240518150521. The remainder by 86400 keeps the time valid for longer sequences.
            const QByteArray seriale = giorno + QTime(0, 0).addSecs(secondo).toString(QStringLiteral("HHmmss")).toLatin1();
            const QByteArray quando = data.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
            const QByteArray operatore = kOperatori[scegliIter(std::size(kOperatori))];
            ok = movimento(tipo, numero, seriale, 2, s.ufficio, operatore, quando);
            const int quanti = 1 + scegliIter(2);
            // Remembers the first receiving office for the assignment below. At least one is
            // drawn, so it is set by then; a second draw of the same office is dropped by OR
            // IGNORE.
            QByteArray primo;
            for (int r = 0; ok && r < quanti; ++r) {
                const Struttura& a = kStrutture[scegliIter(std::size(kStrutture))];
                if (primo.isEmpty())
                    primo = a.ufficio;
                ok = destinatario(tipo, numero, seriale, a.ufficio, 0, quando);
            }
            if (ok && scegliIter(4) == 0) {
                // the receiving office assigns it to one of its components the next day
                const QDate dopo = data.addDays(1);
                // Keeps the time and moves the day: mid(8) drops the yyyyMMdd part, so
                // 20240518150521 becomes 20240519150521.
                const QByteArray seriale4 = dopo.toString(QStringLiteral("yyyyMMdd")).toLatin1() + seriale.mid(8);
                const QByteArray quando4 = dopo.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
                // The && fixes the order of the two draws as well as of the two rows: the operator
                // is drawn before the component, and the recipient is written only after its
                // movement succeeded.
                ok = movimento(tipo, numero, seriale4, 4, primo, kOperatori[scegliIter(std::size(kOperatori))], quando4)
                    && destinatario(tipo, numero, seriale4, primo, 1 + scegliIter(3), quando4);
            }
        }
        if (!ok && errore)
            *errore = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // SQLite refuses to close a connection that still has live statements, so they are finalized
    // first, on failure too.
    sqlite3_finalize(prot);
    sqlite3_finalize(dest);
    sqlite3_finalize(mov);
    sqlite3_finalize(ricevente);
    // Ends the transaction opened by the BEGIN after the deletions; one commit for the whole load
    // avoids a commit per row. After a failure it is skipped, and closing the connection rolls the
    // inserted rows back.
    ok = ok && esegui(db, "COMMIT;", errore);
    sqlite3_close(db);
    if (ok) {
        // the subject's word index, as the program's first writable open makes it
        auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("genera"), {}, {});
        // The engine reports failure by throwing; here it is turned back into the false and errore
        // of the other steps.
        try {
            ws->openDatabase(percorso)->close();
        } catch (const RuntimeError& e) {
            ok = false;
            if (errore)
                *errore = e.description();
        }
        ws->close();
    }
    return ok;
}

// The name carries only the number of rows, for example velmo_registro_iter_1000000.db, and an
// existing file is returned as it is. After a change to the generator or the scripts, delete the
// file or change the name, or the old register stays in use. A failure ends the process.
QString registroInCache(int righe, const QString& sorgenti)
{
    const QString percorso = QDir(QDir::tempPath()).filePath(QStringLiteral("velmo_registro_iter_%1.db").arg(righe));
    if (QFile::exists(percorso))
        return percorso;
    // Generated under another name and renamed only when complete, so an interrupted run leaves
    // nothing that the test above would take for a finished register.
    const QString temporaneo = percorso + QStringLiteral(".tmp");
    QString errore;
    if (!generaRegistro(temporaneo, righe, sorgenti, &errore) || !QFile::rename(temporaneo, percorso)) {
        qFatal("register generation failed: %s", qPrintable(errore));
    }
    return percorso;
}

// With VELMO_REGISTRO set and not empty, its path is returned as given, and righe and sorgenti
// play no part.
QString registroScelto(int righe, const QString& sorgenti)
{
    const QByteArray dato = qgetenv("VELMO_REGISTRO");
    return dato.isEmpty() ? registroInCache(righe, sorgenti) : QString::fromLocal8Bit(dato);
}

// Points the engine at percorso under the set name PROTOCOLLO and makes progId resolve to an
// in-process ServerGenerale. Since the whole of TabellaSet is replaced, call it before adding
// other sets to the table.
void serverGeneraleSu(const QString& percorso, const QString& progId)
{
    core::TabellaSet = Variant::array2(0, 8, 0, 1);
    core::TabellaSet(0, 0) = QStringLiteral("PROTOCOLLO");
    core::TabellaSet(0, 1) = percorso;
    core::gWorkspace = jet::Engine::instance().createWorkspace(QStringLiteral("bench"), {}, {});
    // Being static, the registration lasts until the process ends and is made only on the first
    // call; a later call with another progId would not register that one.
    static automation::ScopedFactory fabbrica(progId, [] { return std::make_shared<servers::ServerGenerale>(); });
    core::gSrvGenerale.ProgID = progId;
}

namespace registro_impl {

// The declared kind of a column, read from the file's own schema.
jet::sql::ColumnKind tipoColonna(sqlite3* db, const QString& tabella, const QString& colonna)
{
    sqlite3_stmt* st = nullptr;
    // The name is compared without regard to case, since a statement may spell a column
    // differently from the schema. A table or column that is not found yields no row, and the kind
    // stays Unknown.
    const QByteArray sql = "SELECT type FROM pragma_table_info('" + tabella.toUtf8() + "') WHERE name = ? COLLATE NOCASE";
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    const QByteArray c = colonna.toUtf8();
    sqlite3_bind_text(st, 1, c.constData(), c.size(), SQLITE_STATIC);
    jet::sql::ColumnKind k = jet::sql::ColumnKind::Unknown;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray t = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toUpper();
        // Only the beginning of the declared type counts: VARCHAR(50) is Text and DATETIME is
        // Date, while another non-empty declaration, such as INTEGER, is taken as Number.
        k = t.startsWith("DATETIME") ? jet::sql::ColumnKind::Date
            : t.startsWith("TEXT") || t.startsWith("VARCHAR") ? jet::sql::ColumnKind::Text
            : t.isEmpty() ? jet::sql::ColumnKind::Unknown : jet::sql::ColumnKind::Number;
    }
    sqlite3_finalize(st);
    return k;
}

} // namespace registro_impl

// Returns istruzione as SQLite text in UTF-8. The translator asks for column kinds through the
// callback while it works, so the read-only connection must stay open until translate has
// returned.
QByteArray traduciPer(const QString& percorso, const QString& istruzione)
{
    sqlite3* schema = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &schema, SQLITE_OPEN_READONLY, nullptr);
    jet::sql::Translator traduttore([schema](const QString& t, const QString& c) {
        return registro_impl::tipoColonna(schema, t, c);
    });
    const QByteArray tradotta = traduttore.translate(istruzione).sql.toUtf8();
    sqlite3_close(schema);
    return tradotta;
}

// The server counterpart of traduciPer. Column kinds still come from the SQLite file, which works
// as long as the server's tables were made from the same schema script.
QByteArray traduciPerServer(const QString& percorso, const QString& istruzione)
{
    sqlite3* file = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &file, SQLITE_OPEN_READONLY, nullptr);
    jet::sql::Schema schema;
    schema.postgres = true;
    schema.columnKind = [file](const QString& t, const QString& c) { return registro_impl::tipoColonna(file, t, c); };
    const QByteArray tradotta =
        jet::sql::Translator::shared(istruzione, qHash(percorso), jet::sql::Dialect::Jet, schema)->sql.toUtf8();
    sqlite3_close(file);
    return tradotta;
}

namespace registro_impl {

// Takes commands as well as queries, and several statements in one string; PQexec then returns the
// result of the last one run. A null result counts as a failure, and the message is read from the
// connection, not from the result.
bool pg(PGconn* c, const QByteArray& sql, QString* errore)
{
    PGresult* r = PQexec(c, sql.constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok && errore)
        *errore = QString::fromUtf8(PQerrorMessage(c));
    PQclear(r);
    return ok;
}

// One table of the file copied into the server's table of the same name (COPY text
// format; the file's dates are already the server's timestamp text).
bool copiaTabella(sqlite3* file, PGconn* c, const char* tabella, QString* errore)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(file, QByteArray("SELECT * FROM ").append(tabella).constData(), -1, &st, nullptr) != SQLITE_OK)
        return false;
    const QByteArray nome = QByteArray(tabella).toLower();
    // The demo rows loaded by the script are removed first, since COPY adds to what is there. COPY
    // names no columns, so the order of SELECT * must match that of the server's table.
    bool ok = pg(c, "TRUNCATE " + nome, errore);
    PGresult* r = PQexec(c, ("COPY " + nome + " FROM STDIN").constData());
    ok = ok && PQresultStatus(r) == PGRES_COPY_IN;
    PQclear(r);
    const int colonne = sqlite3_column_count(st);
    QByteArray riga;
    while (ok && sqlite3_step(st) == SQLITE_ROW) {
        riga.clear();
        for (int i = 0; i < colonne; ++i) {
            if (i)
                riga += '\t';
            // In COPY text \N is a null, while an empty field is an empty string; the two must
            // stay apart.
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                riga += "\\N";
                continue;
            }
            const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            // A raw tab would start a new column, a raw line break a new row and a lone backslash
            // an escape, so each is written as a two-character sequence.
            for (const char* p = v; *p; ++p) {
                switch (*p) {
                case '\\': riga += "\\\\"; break;
                case '\t': riga += "\\t"; break;
                case '\n': riga += "\\n"; break;
                case '\r': riga += "\\r"; break;
                default: riga += *p;
                }
            }
        }
        riga += '\n';
        ok = PQputCopyData(c, riga.constData(), int(riga.size())) == 1;
    }
    sqlite3_finalize(st);
    // PQputCopyEnd stands before the && so that it runs even after a failure. In that case the
    // text passed makes the server abandon the COPY and discard the rows already sent.
    ok = PQputCopyEnd(c, ok ? nullptr : "interrotta") == 1 && ok;
    // The outcome of the COPY, such as a value the column type rejects, arrives only here. The
    // results must be read until null before the connection accepts another command.
    while (PGresult* fine = PQgetResult(c)) {
        if (PQresultStatus(fine) != PGRES_COMMAND_OK) {
            ok = false;
            if (errore)
                *errore = QString::fromUtf8(PQresultErrorMessage(fine));
        }
        PQclear(fine);
    }
    return ok;
}

} // namespace registro_impl

// Returns the connection text for the copied register, or an empty string on failure. Any schema
// of that name on the server is dropped with all its contents. The name goes unquoted into the SQL
// and the connection options, so it must be a plain lower-case identifier.
QString registroSuServer(const QString& percorso, const QString& base, const QString& schema, const QString& sorgenti,
                         QString* errore)
{
    using namespace registro_impl;
    PGconn* admin = PQconnectdb(base.toUtf8().constData());
    bool ok = PQstatus(admin) == CONNECTION_OK;
    if (!ok && errore)
        *errore = QString::fromUtf8(PQerrorMessage(admin));
    ok = ok && pg(admin, "DROP SCHEMA IF EXISTS " + schema.toUtf8() + " CASCADE; CREATE SCHEMA " + schema.toUtf8(), errore);
    PQfinish(admin);
    if (!ok)
        return {};
    // Connections opened with this text find the unqualified table names in the new schema. As the
    // option is appended, base must have the keyword=value form, not that of a URI.
    const QString connessione = base + QStringLiteral(" options='-c search_path=%1'").arg(schema);
    QString script;
    for (const char* nome : {"db/protocollo.sql", "db/demo/protocollo.sql"}) {
        QFile f(QDir(sorgenti).filePath(QString::fromLatin1(nome)));
        f.open(QIODevice::ReadOnly);
        script += QString::fromUtf8(f.readAll()) + u'\n';
    }
    try {
        jet::loadServerScript(connessione, script);
    } catch (const RuntimeError& e) {
        if (errore)
            *errore = e.description();
        return {};
    }
    sqlite3* file = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &file, SQLITE_OPEN_READONLY, nullptr);
    PGconn* c = PQconnectdb(connessione.toUtf8().constData());
    ok = PQstatus(c) == CONNECTION_OK;
    // The tables the generator fills, plus the transmissions it empties. Others keep the rows
    // loaded by the scripts, so a further table filled in generaRegistro has to be added here, or
    // the two registers will differ.
    for (const char* tabella : {"Tab_Rubrica", "Tab_Protocollo", "Tab_ProtocolloDestinatari", "Tab_Iter_Documento",
                                "Tab_Iter_Destinatari", "Tab_Iter_Trasmissioni"})
        ok = ok && copiaTabella(file, c, tabella, errore);
    // Gives the planner statistics on the rows just loaded; without them the plans, and so the
    // times, could depend on whether the server had analysed the tables by itself.
    ok = ok && pg(c, "ANALYZE", errore);
    PQfinish(c);
    sqlite3_close(file);
    return ok ? connessione : QString();
}

// Returns the number of rows, or -1 with the message in errore. The connection must be an open
// PGconn and stays the caller's, so the time to connect is not part of the measure.
int eseguiNudoServer(void* connessione, const QByteArray& sql, QString* errore)
{
    auto* c = static_cast<PGconn*>(connessione);
    // The final 0 asks for results as text, which the conversion below relies on. The whole result
    // is in client memory when the call returns.
    PGresult* r = PQexecParams(c, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        if (errore)
            *errore = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        return -1;
    }
    // Cells are converted and kept so that the time includes building the Qt values; they are
    // dropped on return.
    std::vector<QVariant> celle;
    const int righe = PQntuples(r);
    const int colonne = PQnfields(r);
    celle.reserve(size_t(righe) * size_t(colonne));
    for (int i = 0; i < righe; ++i) {
        for (int k = 0; k < colonne; ++k) {
            // A null comes back from PQgetvalue as an empty text, so it turns into 0 in an integer
            // column and an empty string elsewhere.
            if (PQftype(r, k) == 23 || PQftype(r, k) == 21 || PQftype(r, k) == 20) // int4, int2, int8
                celle.emplace_back(qlonglong(std::atoll(PQgetvalue(r, i, k))));
            else
                celle.emplace_back(QString::fromUtf8(PQgetvalue(r, i, k), PQgetlength(r, i, k)));
        }
    }
    PQclear(r);
    return righe;
}

// Opens, prepares, reads and closes on each call, so a measured iteration includes the opening of
// the file, unlike eseguiNudoServer. Returns the number of rows, or -1 if the statement cannot be
// prepared.
int eseguiNudo(const QString& percorso, const QByteArray& sql, QString* errore)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Needed on each new connection: functions and text orders belong to the connection, not to
    // the file.
    jet::sql::registerFunctions(db);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        if (errore)
            *errore = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return -1;
    }
    std::vector<QVariant> celle;
    int righe = 0;
    const int colonne = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++righe;
        for (int c = 0; c < colonne; ++c) {
            // The type is asked for each cell, because SQLite stores it with the value and not
            // with the column. Reals are read as text, and a null becomes a null string.
            if (sqlite3_column_type(st, c) == SQLITE_INTEGER)
                celle.emplace_back(qlonglong(sqlite3_column_int64(st, c)));
            else
                celle.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                     sqlite3_column_bytes(st, c)));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return righe;
}

// Unlike the three-argument version, it prints the message to stderr, for callers that have no
// errore to fill.
bool esegui(sqlite3* db, const QByteArray& sql)
{
    char* errore = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &errore) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", errore ? errore : "?");
        sqlite3_free(errore);
        return false;
    }
    return true;
}

QByteArray fileDb(const QString& sorgenti, const char* nome)
{
    QFile f(QDir(sorgenti).filePath(QStringLiteral("db/") + QString::fromLatin1(nome)));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The caller owns the returned connection and must close it. The scripts run in the order given,
// so the schema goes before its data. A file already at percorso is not removed: the scripts are
// applied on top of it.
sqlite3* nuovoDatabase(const QString& percorso, const QString& sorgenti, std::initializer_list<const char*> files)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(percorso).constData(), &db);
    esegui(db, "PRAGMA journal_mode=WAL");
    velmo::jet::sql::registerFunctions(db);
    for (const char* nome : files)
        esegui(db, fileDb(sorgenti, nome));
    return db;
}

// Returns the row count of the last iteration, for use in a label, or -1 after a failure, when the
// benchmark has been marked as skipped with the message.
int misuraNuda(benchmark::State& state, const QString& percorso, const QByteArray& tradotta)
{
    int righe = 0;
    for (auto _ : state) {
        QString errore;
        righe = eseguiNudo(percorso, tradotta, &errore);
        if (righe < 0) {
            state.SkipWithError(errore.toStdString().c_str());
            break;
        }
    }
    return righe;
}

} // namespace velmo::bench
