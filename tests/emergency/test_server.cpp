// Codes 500 and 501 of the protocol server, with the requests the windows build: the
// numbering of registers (per area, year, type and identifier) and of sessions (per
// register), the refused second electronic register, rewrites and malformed keys.
#include "emergenza_fixture.h"

#include "emergency/regole.h"

using namespace velmo;
using namespace velmo::emergency;

namespace test_server {

// Sends save requests straight to the protocol server, without a window, and checks its answer and
// the rows it leaves. The helpers fill a data structure, turn it into a key filter and a table of
// fields with the functions of regole.h, and pass both to elabora under the code of the operation.
// An answer holds a result code, a message and the number given or kept, in that order. Successful
// calls leave their rows behind, so within a test the numbers expected depend on the order of the
// calls.
class ServerEmergenza : public test::EmergenzaFixture {
protected:
    // For a new register numero stays empty, since the server chooses it; a rewrite must name the
    // number of the row it is after.
    Variant registro(bool nuovo, const QString& anno, const QString& tipo, const QString& id,
                     const QString& numero = {}, const QString& note = QStringLiteral("REGISTRO"))
    {
        // The time is given as "9:5" on purpose, to see it stored as "09:05".
        DatiRegistro d{{QStringLiteral("001"), anno, tipo, id, numero}, note, QStringLiteral("10/06/2025"),
                       QStringLiteral("9:5"), QStringLiteral("OPER9"), vb::Today()};
        return elabora(OP_REGISTRA_REGISTRO_EME,
                       parametriEmergenza(nuovo, condizioneRegistro(d.chiave), campiRegistro(d), d.operatore,
                                          vb::Today()));
    }
    // Year 2025 and type T are fixed, so the register is told by its identifier and number. An
    // empty progr goes with a new session.
    Variant sessione(bool nuova, const QString& id, const QString& numeroRegistro, const QString& progr,
                     const QString& chiusura = {})
    {
        // The closing date and time go together: without chiusura both are empty, with it the time
        // is 18:00.
        DatiSessione d{{QStringLiteral("001"), QStringLiteral("2025"), QStringLiteral("T"), id, numeroRegistro, progr},
                       QStringLiteral("10/06/2025"), QStringLiteral("9:30"), QStringLiteral("01"), QString(),
                       chiusura, chiusura.isEmpty() ? QString() : QStringLiteral("18:00"), QStringLiteral("NO"),
                       QString(), QString(), QStringLiteral("OPER9"), vb::Today()};
        return elabora(OP_REGISTRA_SESSIONE_EME,
                       parametriEmergenza(nuova, condizioneSessione(d.chiave), campiSessione(d), d.operatore,
                                          vb::Today()));
    }
    // Joins the result code and the number, so "0|2" reads as success with number 2. The message
    // is left out.
    static QString esito(const Variant& r) { return r.at(0).text() + QLatin1Char('|') + r.at(2).text(); }
    // Counts the rows of all areas and years, which makes it fit to show that a refused request
    // added nothing at all.
    int registri() { return leggi(QStringLiteral("SELECT count(*) FROM Tab_AnaRegistriEme")).toInt(); }
};

TEST_F(ServerEmergenza, RegistersAreNumberedWithinAreaYearTypeAndIdentifier)
{
    struct Caso {
        const char* anno;
        const char* tipo;
        const char* id;
        const char* atteso;
    };
    // The order matters: CART gets 2 because register 1 is already stored, then 3 because the case
    // before it has just added 2. NUOV starts again from 1, as the count belongs to the
    // identifier.
    const Caso casi[] = {
        {"2025", "T", "PC02", "0|1"}, // the first of a workstation and year
        {"2026", "T", "PC02", "0|1"}, // another year
        {"2025", "C", "CART", "0|2"}, // after the demo's paper register 1
        {"2025", "C", "CART", "0|3"}, // paper registers of one identifier coexist
        {"2025", "C", "NUOV", "0|1"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(esito(registro(true, c.anno, c.tipo, c.id)), QString::fromLatin1(c.atteso)) << c.tipo << c.id;
    // The year is part of this search because the second case also stored a PC02, for 2026;
    // without it two rows would match.
    EXPECT_EQ(leggi("SELECT Tab_NoteRegistro || '|' || substr(Tab_DataIstituzione, 1, 10) || '|' || "
                    "Tab_OraIstituzione || '|' || Tab_Codoper || '|' || substr(Tab_Datoper, 1, 10) "
                    "FROM Tab_AnaRegistriEme WHERE Tab_Ente = '001' AND Tab_IDRegistro = 'PC02' AND Tab_AnnoRegistro = '2025'"),
              QStringLiteral("REGISTRO|2025-06-10|09:05|OPER9|2025-06-10"));
}

TEST_F(ServerEmergenza, ASecondElectronicRegisterOfAWorkstationAndYearIsRefusedAndWritesNothing)
{
    // Taken before the requests, so the check does not depend on how many registers the demo data
    // holds.
    const int prima = registri();
    const Variant r = registro(true, QStringLiteral("2025"), QStringLiteral("T"), QStringLiteral("PC01"));
    EXPECT_EQ(r.at(0).number(), 991);
    EXPECT_EQ(r.at(1).text(), QStringLiteral("Attenzione! Esiste già un registro per la postazione e l'anno specificati."));
    EXPECT_EQ(registri(), prima);
    // A type that is neither C nor T is turned down with the same code, again without a new row.
    EXPECT_EQ(registro(true, QStringLiteral("2025"), QStringLiteral("X"), QStringLiteral("PC01")).at(0).number(), 991);
    EXPECT_EQ(registri(), prima);
}

TEST_F(ServerEmergenza, ARewriteChangesTheStoredRegisterAndKeepsItsKey)
{
    // The filter finds the row and the answer repeats number 1 instead of giving a new one.
    const Variant r = registro(false, QStringLiteral("2025"), QStringLiteral("T"), QStringLiteral("PC01"),
                               QStringLiteral("1"), QStringLiteral("NUOVA DESCRIZIONE"));
    EXPECT_EQ(esito(r), QStringLiteral("0|1"));
    EXPECT_EQ(leggi("SELECT Tab_NoteRegistro FROM Tab_AnaRegistriEme WHERE Tab_IDRegistro = 'PC01'"),
              QStringLiteral("NUOVA DESCRIZIONE"));
    // No register PC09 exists, and a rewrite that finds no row must fail and not add one.
    EXPECT_EQ(registro(false, QStringLiteral("2025"), QStringLiteral("T"), QStringLiteral("PC09"), QStringLiteral("1"))
                  .at(0)
                  .number(),
              991)
        << "missing";

    // A key filter that is not the register's key is turned down, whatever it holds.
    const QStringList filtri = {
        QStringLiteral("Tab_Ente='001' AND Tab_AnnoRegistro='2025' OR 1=1"),
        QStringLiteral("Tab_Ente='001' AND Tab_AnnoRegistro='2025' AND Tab_tipoRegistro='T' AND Tab_idregistro='PC01'"),
        QStringLiteral("Tab_Ente='001' AND Tab_AnnoRegistro='2025' AND Tab_tipoRegistro='T' AND Tab_idregistro='PC01' "
                       "AND tab_numeroRegistro=x"),
    };
    // The data are valid for PC01 and carry the description ALTRO, so the filter is the one thing
    // wrong in the requests below, and a write that got through would show.
    DatiRegistro d{{QStringLiteral("001"), QStringLiteral("2025"), QStringLiteral("T"), QStringLiteral("PC01"),
                    QStringLiteral("1")},
                   QStringLiteral("ALTRO"), QStringLiteral("10/06/2025"), QStringLiteral("9:05"),
                   QStringLiteral("OPER9"), vb::Today()};
    // The first filter would match every row if it were run as it stands, the second leaves out
    // the number and the third has a letter in its place. Any code other than 0 is accepted as a
    // refusal.
    for (const QString& f : filtri) {
        const Variant p = parametriEmergenza(false, f, campiRegistro(d), d.operatore, vb::Today());
        EXPECT_NE(elabora(OP_REGISTRA_REGISTRO_EME, p).at(0).number(), 0) << f.toStdString();
    }
    // Still the description from the first rewrite, so none of the three requests wrote ALTRO.
    EXPECT_EQ(leggi("SELECT Tab_NoteRegistro FROM Tab_AnaRegistriEme WHERE Tab_IDRegistro = 'PC01'"),
              QStringLiteral("NUOVA DESCRIZIONE"));
}

TEST_F(ServerEmergenza, SessionsAreNumberedWithinTheirRegister)
{
    // PC01 already has sessions 1 and 2 and goes on with 3, while PS01 has none and starts from 1:
    // the count is kept for each register.
    EXPECT_EQ(esito(sessione(true, QStringLiteral("PC01"), QStringLiteral("1"), QString())), QStringLiteral("0|3"));
    EXPECT_EQ(esito(sessione(true, QStringLiteral("PS01"), QStringLiteral("1"), QString())), QStringLiteral("0|1"));
    EXPECT_EQ(esito(sessione(true, QStringLiteral("PS01"), QStringLiteral("1"), QString())), QStringLiteral("0|2"));
    // A session needs its register. PC02 is a known workstation elsewhere in these tests, but
    // without a register the request is refused and leaves no row.
    const Variant r = sessione(true, QStringLiteral("PC02"), QStringLiteral("1"), QString());
    EXPECT_EQ(r.at(0).number(), 991) << "no register PC02";
    EXPECT_EQ(leggi("SELECT count(*) FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = 'PC02'"), QStringLiteral("0"));
    // An open session has no closing date at all but an empty closing time, hence "NULL||". The
    // ifnull is needed because in SQL joining a NULL to a text makes the whole result NULL.
    EXPECT_EQ(leggi("SELECT Tab_motivo || '|' || substr(Tab_DataApertura, 1, 10) || '|' || Tab_OraApertura || '|' || "
                    "ifnull(Tab_Datachiusura, 'NULL') || '|' || Tab_Orachiusura || '|' || Tab_allineamento "
                    "FROM Tab_SessioniEmergenza WHERE ses_IDRegistro = 'PS01' AND ses_progr = 2"),
              QStringLiteral("01|2025-06-10|09:30|NULL||NO"));

    // The rewrite closes the session it names and answers its number.
    EXPECT_EQ(esito(sessione(false, QStringLiteral("PS01"), QStringLiteral("1"), QStringLiteral("2"),
                             QStringLiteral("11/06/2025"))),
              QStringLiteral("0|2"));
    EXPECT_EQ(leggi("SELECT substr(Tab_Datachiusura, 1, 10) || '|' || Tab_Orachiusura FROM Tab_SessioniEmergenza "
                    "WHERE ses_IDRegistro = 'PS01' AND ses_progr = 2"),
              QStringLiteral("2025-06-11|18:00"));
    // Session 1 of the same register must stay open. It would be closed too if the rewrite left
    // the session number out of its search.
    EXPECT_EQ(leggi("SELECT ifnull(Tab_Datachiusura, 'NULL') FROM Tab_SessioniEmergenza "
                    "WHERE ses_IDRegistro = 'PS01' AND ses_progr = 1"),
              QStringLiteral("NULL"))
        << "only the named session";
    // Two ways for a rewrite to miss its row, no session number and the number 9 that does not
    // exist; both must be refused.
    EXPECT_EQ(sessione(false, QStringLiteral("PS01"), QStringLiteral("1"), QString()).at(0).number(), 991)
        << "a rewrite without a session number";
    EXPECT_EQ(sessione(false, QStringLiteral("PS01"), QStringLiteral("1"), QStringLiteral("9")).at(0).number(), 991)
        << "missing";
}

} // namespace test_server
