/*
 * Checks how CaricaRegistro asks the protocol server for the rows of the register and stages them
 * in Tab_Report of the local database, how the operator's own request is built, and how three
 * register reports space their columns. The fixture puts a fake server and a local table around
 * the load: a test sets `risposta`, calls carica(), then compares the staged rows, the messages
 * and the recorded requests. A row "precedente", inserted before each test, shows whether the old
 * contents were replaced or kept. The check of the reports uses none of this and reads their
 * definitions from the source directory.
 */
#include "dbcore_fixture.h"

#include "core/records.h"
#include "reports/registro.h"
#include "reports/registrolocale.h"
#include "platform/report/definition.h"
#include "support/testsupport.h"

#include <QDate>
#include <QFile>

using namespace velmo;
using namespace velmo::core;
using namespace velmo::reports;
using velmo::test::DbCoreFixture;
using velmo::test::ServerFinto;

namespace {

// A reply row: columns 0 to 11; "~" stands for Null.
using Riga = std::vector<QString>;

// Builds the data part of a reply with the column in the first dimension and the row in the
// second: two rows give bounds 0 to 11 and 0 to 1. Each row must have at least 12 cells, or at()
// throws.
Variant righe(const std::vector<Riga>& rr)
{
    Variant v = Variant::array2(0, 11, 0, static_cast<int>(rr.size()) - 1);
    for (int r = 0; r < static_cast<int>(rr.size()); ++r)
        for (int k = 0; k < 12; ++k) {
            const QString& t = rr[size_t(r)].at(size_t(k));
            // The marker lets a row carry a Null as distinct from an empty text; the first test
            // needs both as protocol numbers.
            v(k, r) = t == QLatin1String("~") ? Variant::null() : Variant(t);
        }
    return v;
}

// Cells 2 to 11 hold the tag and their own column number, so tag "a" gives "a2" to "a11" and a
// staged value tells which row and column it came from.
Riga riga(const QString& tipo, const QString& numero, const QString& tag)
{
    Riga r{tipo, numero};
    for (int k = 2; k < 12; ++k)
        r.push_back(tag + QString::number(k));
    return r;
}

} // namespace

class Registro : public DbCoreFixture {
protected:
    // The load works on globals, so the path, the open database and the server's ProgID are all
    // pointed at the test's own before it runs.
    void SetUp() override
    {
        DbCoreFixture::SetUp();
        gConfig.PathTabLocal = creaLocale();
        gDBTabLocal = apri(gConfig.PathTabLocal);
        esegui(gDBTabLocal, QStringLiteral("INSERT INTO Tab_Report (Rep_Campo01) VALUES ('precedente')"));
        gSrvProtocollo.ProgID = server.progId;
        // `risposta` is read when the call arrives, not when the handler is set, so a test can
        // change the reply between two loads.
        server.risposta = [this](int, Variant& p) {
            richieste.push_back(p);
            return risposta;
        };
    }

    // An empty function removes the database step that a test may have put in place; left there,
    // it would also fail the tests that follow.
    void TearDown() override
    {
        impostaPassoDB({});
        DbCoreFixture::TearDown();
    }

    // The last three arguments end up in Rep_Campo13 to Rep_Campo15 of each staged row. The start
    // is passed as text and the end as a date, yet both are staged as day/month/year.
    bool carica()
    {
        return CaricaRegistro(richiestaDefinitiva(QDate(2026, 1, 1), QDate(2026, 3, 31), QStringLiteral("20250000010")),
                              QStringLiteral("01/01/2026"), Variant::date(2026, 3, 31), QStringLiteral("ASL Prova"));
    }

    // Rep_Campo01 to Rep_Campo15 of every staged row, Null as "~".
    std::vector<QStringList> staged()
    {
        std::vector<QStringList> out;
        // Its own workspace: the pass's database stays as the pass left it.
        auto ws = jet::Engine::instance().createWorkspace(QStringLiteral("lettura"), {}, {});
        // Opened shared and read only, so that looking at the table cannot change it.
        auto db = ws->openDatabase(gConfig.PathTabLocal, false, true);
        const Variant r = leggi(db, "SELECT * FROM Tab_Report ORDER BY ID");
        // A table without rows gives no array, and the result is then an empty vector. The first
        // index is the field and the second the row; field 0 is skipped, so f matches the number
        // in Rep_Campo01 to 15.
        for (int i = 0; r.isArray() && i <= r.ubound(2); ++i) {
            QStringList l;
            for (int f = 1; f <= 15; ++f)
                l << (r.at(f, i).isNull() ? QStringLiteral("~") : r.at(f, i).text());
            out.push_back(l);
        }
        db->close();
        ws->close();
        return out;
    }

    ServerFinto server{QStringLiteral("VELMO.PROTOFINTO")};
    Variant risposta;
    std::vector<Variant> richieste;
};

// A row with the number of the row just before it is a continuation: it keeps the number and the
// columns of its own type, the rest is blank. In an outgoing row column 8 goes to Rep_Campo04, and
// columns 3 and 4 are joined in Rep_Campo09 and 10.
TEST_F(Registro, FirstAndContinuationRowsByNumberInTheLayoutOfTheirOwnType)
{
    // Nine rows come in and seven are staged: those with an empty or Null number are dropped.
    // Number 20260000003 comes back after another number, so its second row is written in full and
    // not as a continuation.
    risposta = ServerFinto::rispondi(Variant::lng(0), {},
                                     righe({riga("E", "20260000001", "a"),
                                            riga("U", "20260000002", "b"), riga("U", "20260000002", "c"),
                                            riga("E", "20260000002", "d"), // same number, other type
                                            riga("E", "", "x"), riga("E", "~", "y"),
                                            riga("U", "20260000003", "e"), riga("E", "20260000004", "f"),
                                            riga("U", "20260000003", "g")}));
    ASSERT_TRUE(carica());
    const QStringList coda{"01/01/2026", "31/03/2026", "ASL Prova"};
    const auto con = [&](QStringList l) { return l + coda; };
    const std::vector<QStringList> atteso{
        con({"E", "20260000001", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "~", "a11"}),
        con({"U", "20260000002", "b2", "b8", "b4", "b5", "b6", "b7", "b3,b4", "b3,b4", "b10", "b11"}),
        con({"", "20260000002", "", "", "", "", "", "", "c3,c4", "c3,c4", "", ""}),
        con({"", "20260000002", "", "", "", "", "", "", "", "d9", "~", ""}),
        con({"U", "20260000003", "e2", "e8", "e4", "e5", "e6", "e7", "e3,e4", "e3,e4", "e10", "e11"}),
        con({"E", "20260000004", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "~", "f11"}),
        con({"U", "20260000003", "g2", "g8", "g4", "g5", "g6", "g7", "g3,g4", "g3,g4", "g10", "g11"}),
    };
    const auto s = staged();
    // The sizes must agree before the loop, which indexes both vectors.
    ASSERT_EQ(s.size(), atteso.size());
    for (size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i], atteso[i]) << "row " << i;

    ASSERT_EQ(richieste.size(), 1u);
    // The request writes dates month first, 03/31/2026, while the staged heading has 31/03/2026.
    // Key and subject are empty, and the number given to richiestaDefinitiva is element 8.
    EXPECT_EQ(richieste[0], Variant::list({QString(), "01/01/2026", "03/31/2026", gOperatore.Ente, "9", "", "",
                                           Variant::integer(gParametri.TipoRegistro), "20250000010", "S"}));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Registro, LongTextsAreCutOnlyWhereTheRegisterPrintsThem)
{
    const QString lungo(300, QLatin1Char('x'));
    Riga u = riga("U", "20260000001", "u");
    u[3] = lungo;  // joined with column 4 in Rep_Campo09 and 10
    u[4] = lungo;
    u[6] = lungo;  // Rep_Campo07 whole
    u[8] = lungo;  // Rep_Campo04 of an outgoing row, whole
    u[10] = lungo;
    Riga e = riga("E", "20260000002", "e");
    e[5] = lungo;
    e[8] = lungo;
    e[9] = lungo;
    risposta = ServerFinto::rispondi(Variant::lng(0), {}, righe({u, e}));
    ASSERT_TRUE(carica());
    const auto s = staged();
    ASSERT_EQ(s.size(), 2u);
    // Takes only the 12 columns that come from the reply. A Null is read back as "~" and so counts
    // as length 1, as in the eleventh place of the incoming row.
    const auto lunghezze = [](const QStringList& l) {
        std::vector<qsizetype> n;
        for (const QString& t : l.mid(0, 12))
            n.push_back(t.size());
        return n;
    };
    // The joined text would be 300 + 1 + 300 = 601 characters and is cut to 254 in both places.
    // Column 4 is cut as well when it stands alone in Rep_Campo05, while columns 8 and 6 keep
    // their 300 in Rep_Campo04 and 07.
    EXPECT_EQ(lunghezze(s[0]), (std::vector<qsizetype>{1, 11, 2, 300, 254, 2, 300, 2, 254, 254, 254, 3}));
    // Column 8 goes to Rep_Campo09 in an incoming row and is cut there, though the outgoing row
    // keeps it whole in Rep_Campo04.
    EXPECT_EQ(lunghezze(s[1]), (std::vector<qsizetype>{1, 11, 2, 2, 2, 254, 2, 2, 254, 254, 1, 3}));
}

TEST_F(Registro, RepliesWithoutRowsLeaveTheTableAsItWas)
{
    struct Caso {
        const char* nome;
        Variant risposta;
        QString messaggio;
    };
    // State "1111" and state 0 without rows give the same message. Any other state is reported by
    // its number, without the server's own text. Bounds 0 to 10 make eleven columns, and such a
    // reply is refused before the table is emptied.
    const std::vector<Caso> casi{
        {"periodo vuoto", ServerFinto::rispondi(QStringLiteral("1111")), MsgPeriodoVuoto},
        {"altro stato", ServerFinto::rispondi(Variant::lng(5), QStringLiteral("guasto")),
         QStringLiteral("Server Ole, Errore in stampa registro 5")},
        {"stato 0 senza righe", ServerFinto::rispondi(Variant::lng(0)), MsgPeriodoVuoto},
        {"righe di undici colonne",
         ServerFinto::rispondi(Variant::lng(0), {}, Variant::array2(0, 10, 0, 0)),
         QStringLiteral("Server Ole, Errore in stampa registro: la risposta ha 11 colonne invece di 12. Nessun dato stampato.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui.reset();
        risposta = c.risposta;
        EXPECT_FALSE(carica());
        EXPECT_EQ(ui.messageTexts(), QStringList{c.messaggio});
        EXPECT_EQ(staged().size(), 1u);
        EXPECT_EQ(staged()[0][0], QStringLiteral("precedente"));
    }
}

TEST_F(Registro, AFailureWhileStagingRollsBackAndAnswersFalse)
{
    // `prepara` arranges the failure and `log` is only the beginning of the first message, since
    // the text of the error may follow.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString log;
    };
    // The database step `guasto` fails with `messaggio`; every other runs.
    const auto fallisce = [](int guasto, const char* messaggio) {
        // Both values are captured by copy because this function runs after fallisce() has
        // returned; the message pointer stays good as it points to a string literal.
        return [guasto, messaggio] {
            impostaPassoDB([guasto, messaggio](int codice, const ArgDB& a, const ArgDB& b, const ArgDB& c) {
                // The other codes go on to the real GestioneDB, so the load does its actual work
                // up to the step that fails.
                if (codice != guasto)
                    return GestioneDB(codice, a, b, c);
                EsitoDB e;
                e.MsgErrore = QString::fromUtf8(messaggio);
                return e;
            });
        };
    };
    const std::vector<Caso> casi{
        {"commit", fallisce(9, "disco pieno"), QStringLiteral("Errore Commit TABLOCAL - Stampa Registro Generale")},
        {"svuotamento", fallisce(12, "tabella bloccata"),
         QStringLiteral("Contattare esperto della Procedura! Errore In Azzeramento TAB_REPORT")},
        {"valore rifiutato", [this] {
             // The bad value sits in the second row, column 4, so the first row has been accepted
             // when the failure comes and the rollback has something to undo.
             Variant r = righe({riga("E", "20260000001", "a"), riga("E", "20260000002", "b")});
             r(4, 1) = Variant::list({"un", "elenco"}); // no column holds an array
             risposta = ServerFinto::rispondi(Variant::lng(0), {}, r);
         },
         QStringLiteral("Errore UPD_1 Recordset - Stampa Registro Generale")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui.reset();
        // The normal step and a good reply are restored before prepara(), which replaces one or
        // the other; in the opposite order the failure would be wiped out.
        impostaPassoDB({});
        risposta = ServerFinto::rispondi(Variant::lng(0), {}, righe({riga("E", "20260000001", "a")}));
        c.prepara();
        EXPECT_FALSE(carica());
        ASSERT_FALSE(ui.messageTexts().isEmpty());
        EXPECT_TRUE(ui.messageTexts().first().startsWith(c.log)) << ui.messageTexts().first().toStdString();
        const auto s = staged();
        // The old row alone must be there: the emptying of the table is undone together with the
        // new rows.
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0][0], QStringLiteral("precedente"));
        // A transaction left open would still count here and would enclose the work of the next
        // turn.
        EXPECT_EQ(gWorkspace->transactionLevel(), 0);
    }
}

TEST_F(Registro, WithoutTheServerNothingLocalIsTouched)
{
    // No object can be created under this name, so the load has to stop before it reaches the
    // table; the old row is still counted below.
    gSrvProtocollo.ProgID = QStringLiteral("VELMO.NESSUNO");
    EXPECT_FALSE(carica());
    ASSERT_FALSE(ui.messageTexts().isEmpty());
    EXPECT_EQ(ui.messageTexts().last(), QStringLiteral("Errore In Creazione OLE e/o linea non disponibile!"));
    EXPECT_EQ(staged().size(), 1u);
    EXPECT_TRUE(gDBTabLocal->updatable()) << "the local database was left open";
}

TEST_F(Registro, TheOperatorsRequestCarriesLevelKeySubjectAndPrivacy)
{
    gOperatore.Ente = QStringLiteral("001");
    gOperatore.Dipartimento = QStringLiteral("D1");
    gOperatore.Ufficio = QStringLiteral("U1");
    gOperatore.Codice = QStringLiteral("OPER6");
    gOperatore.AbilPrivacy = QStringLiteral("N");
    // The key that narrows the request depends on the level: none at 9, the department at 8, the
    // office at 7 and the operator's code at 6.
    const std::vector<std::pair<int16_t, QString>> casi{{9, ""}, {8, "D1"}, {7, "U1"}, {6, "OPER6"}};
    for (const auto& [livello, chiave] : casi) {
        gOperatore.Livello = livello;
        // The spaces around the subject are trimmed and its apostrophe doubled, as in an SQL
        // literal: "  l'ente  " becomes "l''ente".
        const Variant p = richiestaOperatore(QDate(2026, 2, 1), QDate(2026, 2, 28), QStringLiteral("  l'ente  ")).parametri();
        EXPECT_EQ(p.at(4), Variant::integer(livello));
        EXPECT_EQ(p.at(5).text(), chiave);
        EXPECT_EQ(p.at(6).text(), QStringLiteral("l''ente"));
        EXPECT_EQ(p.at(8).text(), QString());
        EXPECT_EQ(p.at(9).text(), QStringLiteral("N"));
        // 1 February is written month first; read the other way it would be 2 January.
        EXPECT_EQ(p.at(1).text(), QStringLiteral("02/01/2026"));
    }
}

// A column whose text wraps fills its whole width: the next column to its right must
// start past it, or the two texts print as one line ("Destinatario" into "Oggetto").
TEST(RegistriStampati, WrappedColumnsKeepAGapFromTheNextColumn)
{
    for (const char* nome : {"RegistroGenerale.rpt", "RegistroAnnuale.rpt", "RegistroMensile.rpt"}) {
        SCOPED_TRACE(nome);
        QFile f(velmo::test::sourceDir() + QStringLiteral("/reports/") + QLatin1String(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        report::DefinitionError errore;
        const auto d = report::parseDefinition(QString::fromUtf8(f.readAll()), &errore);
        // Stops here with the parser's message, since the checks below dereference the definition.
        ASSERT_TRUE(d) << errore.message.toStdString();
        const report::Band* dettaglio = d->band(report::Band::Kind::Detail);
        ASSERT_TRUE(dettaglio);
        for (const report::Item& a : dettaglio->items) {
            if (a.kind != report::Item::Kind::Text || !a.style.wrap)
                continue;
            for (const report::Item& b : dettaglio->items) {
                // Each text item that starts further right is compared, so items with the same x
                // are left out. A column at 20 mm, 30 mm wide, ends at 50, and the next may start
                // at 51 at the earliest.
                if (b.kind == report::Item::Kind::Text && b.x > a.x)
                    EXPECT_GE(b.x - (a.x + a.w), 1.0) << "column at " << a.x << " mm against the one at " << b.x;
            }
        }
    }
}
