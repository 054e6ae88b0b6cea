// The consultation search run as the form sends it, through the generic data server on a
// small register: criteria, refusals, visibility by level, pairs and privacy, typed
// quotes and statement fragments, the row limit.
#include "registro_fixture.h"

#include "registration/ricercaprotocolli.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::registration;

namespace test_ricerca {

// Five registrations of March 2026 in area 001 (the demo ones are of 2025) and one of area
// 002 with the same number as the first:
//   P1 E PROT/UPROT by OPER6, to VERDI GIUSEPPE (3)
//   P2 U AMM/PERS by OPER8, to COMUNE DI VALDORIA (1), further recipient FORNITURE (2)
//   P3 E AMM/RAG by OPER7, from FORNITURE (2), cancelled, sender's ref 7/2026 of 1 March
//   P4 E PROT/UPROT by OPER9, from D'ANGELO LUCIA (4), private
//   P5 U AMM/RAG by OPER6, to COMUNE DI VALDORIA (1), private, transcribed from emergency
const char* kRegistro = R"sql(
INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Domicilio, Tab_NumeroCivico, Tab_ComuneUbicazione, Tab_Attivo)
VALUES (4, '001', 'D''ANGELO LUCIA', 'VIA ROMA', '2', 'L000', 1), (1, '002', 'ALTRO ENTE', 'VIA', '1', 'L000', 1);
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo, Tab_SedeRicezione,
    Tab_CodiceOpeReg, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario, Tab_StatoProtocollo,
    Tab_SoggPrivacy, Tab_ProtDocArrivo, Tab_DataProtDocArrivo, Tab_ProtocolloTemporaneo, Tab_RegistroTemporaneo)
VALUES
 ('001', 'E', '20260000001', '2026-03-02 00:00:00', 'PROT', 'OPER6', 'UPROT', 'RICHIESTA DI ACCESSO AGLI ATTI', 'LET', 3, 'A', 'N', ' ', NULL, '', ' '),
 ('001', 'U', '20260000002', '2026-03-03 00:00:00', 'AMM', 'OPER8', 'PERS', 'TRASMISSIONE GRADUATORIA', 'CIR', 1, 'A', 'N', ' ', NULL, '', ' '),
 ('001', 'E', '20260000003', '2026-03-05 00:00:00', 'AMM', 'OPER7', 'RAG', 'FATTURA N. 7/2026', 'FAT', 2, 'C', 'N', '7/2026 ', '2026-03-01 00:00:00', '', ' '),
 ('001', 'E', '20260000004', '2026-03-06 00:00:00', 'PROT', 'OPER9', 'UPROT', 'PARERE DELL''UFFICIO LEGALE', 'LET', 4, 'A', 'S', ' ', NULL, '', ' '),
 ('001', 'U', '20260000005', '2026-03-09 00:00:00', 'AMM', 'OPER6', 'RAG', 'RICHIESTA [URGENTE] #5 AL 100%', 'LET', 1, 'A', 'S', ' ', NULL, '0000012', '2026E0001003'),
 ('002', 'E', '20260000001', '2026-03-02 00:00:00', 'PROT', 'OPER9', 'UPROT', 'RICHIESTA DI ACCESSO AGLI ATTI', 'LET', 1, 'A', 'N', ' ', NULL, '', ' ');
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest, Tab_principale)
VALUES ('001', 'U', '20260000002', 1, 'S'), ('001', 'U', '20260000002', 2, 'N'), ('001', 'U', '20260000002', 3, 'N');
)sql";

// Four digits of year followed by a sequence of seven. A number is unique only within its area: P1
// exists in 001 and in 002.
const QString P1 = QStringLiteral("20260000001"), P2 = QStringLiteral("20260000002"),
              P3 = QStringLiteral("20260000003"), P4 = QStringLiteral("20260000004"),
              P5 = QStringLiteral("20260000005");

// Puts the register above into the test database and offers a wide starting point, marzo() and
// area(), that the tests narrow. cerca() then builds the statement, runs it and gives back the
// numbers, so the expectations can be written as lists of P1 to P5.
class Ricerca : public test::RegistroFixture {
protected:
    QString righeAggiunte() const override { return QString::fromUtf8(kRegistro); }

    // The whole area, every registration visible; March 2026 only.
    static CriteriRicerca marzo()
    {
        CriteriRicerca c;
        // Both types are ticked, and the state is left at its default, which keeps cancelled and
        // private registrations in.
        c.entrata = c.uscita = true;
        c.dataInizio = QDate(2026, 3, 1);
        c.dataFine = QDate(2026, 3, 31);
        return c;
    }
    static VisibilitaRicerca area()
    {
        // At level 9 the department and office do not narrow the result: P2 of AMM/PERS is found
        // although the operator sits in PROT/UPROT. They matter once a test lowers the level.
        VisibilitaRicerca v;
        v.codice = QStringLiteral("OPER9");
        v.livello = 9;
        v.ente = QStringLiteral("001");
        v.dipartimento = QStringLiteral("PROT");
        v.ufficio = QStringLiteral("UPROT");
        v.abilPrivacy = QStringLiteral("S");
        return v;
    }
    static Variant coppie(std::initializer_list<std::pair<const char*, const char*>> righe)
    {
        // The first dimension tells department (0) from office (1) and the second counts the
        // pairs, so each pair is a column. Cases without pairs pass an unset Variant instead of an
        // empty array.
        Variant r = Variant::array2(0, 1, 0, int(righe.size()) - 1);
        int j = 0;
        for (const auto& [d, u] : righe) {
            r(0, j) = QString::fromUtf8(d);
            r(1, j) = QString::fromUtf8(u);
            ++j;
        }
        return r;
    }

    // The numbers found, in the order read.
    QStringList cerca(const CriteriRicerca& c, const VisibilitaRicerca& v = area(), int limite = LimiteRicerca)
    {
        const IstruzioneRicerca i = costruisciRicerca(c, v, limite);
        // A fatal assertion cannot be used in a function that returns a value, so a refused search
        // is reported here and the call goes on.
        EXPECT_TRUE(i.valida()) << i.messaggio.toStdString();
        // Column 1 holds the protocol number. The order of the rows is kept, which lets the tests
        // check the sorting too.
        return colonna(dati(i.istruzione), 1);
    }
};

// The type list pads a short code to three characters ("A   - Atto"): the code is sought
// without its padding.
TEST_F(Ricerca, ADocumentTypeWithAShortCode)
{
    // Turns P4 from type LET to the one-letter type A. The area is part of the condition because
    // numbers repeat across areas.
    test::execSql(protocollo, QStringLiteral("UPDATE Tab_Protocollo SET Tab_Tipologia = 'A' "
                                             "WHERE Tab_Ente = '001' AND Tab_NumeroProtocollo = '") + P4 + "'");
    CriteriRicerca c = marzo();
    // The letter, two blanks of padding and then the " - " separator: cutting at the separator
    // leaves "A" with its padding, which must be trimmed before the comparison.
    c.tipoDocumento = QStringLiteral("A   - Atto");
    EXPECT_EQ(cerca(c), QStringList{P4});
}

TEST_F(Ricerca, CriteriaOfThePanel)
{
    // Each case gets a fresh marzo() and changes it through its function, so no criterion leaks
    // into the next one. The expected lists are in descending number order.
    struct Caso {
        const char* name;
        std::function<void(CriteriRicerca&)> imposta;
        QStringList attesi;
    } casi[] = {
        {"the period alone, newest number first", [](CriteriRicerca&) {}, {P5, P4, P3, P2, P1}},
        {"a number ignores the period and the type", [](CriteriRicerca& c) {
             // The blanks are trimmed and 3 is padded to seven digits, which gives 20260000003
             // after the year.
             c.anno = QStringLiteral("2026"); c.numero = QStringLiteral(" 3 ");
             // Taken alone, either of these would exclude P3, an incoming registration of 5 March;
             // finding it proves that they are dropped once a number is given.
             c.dataInizio = QDate(2026, 4, 1); c.entrata = false; }, {P3}},
        {"a year without a number is ignored", [](CriteriRicerca& c) { c.anno = QStringLiteral("2025"); },
         {P5, P4, P3, P2, P1}},
        {"a period of protocol dates, both ends included", [](CriteriRicerca& c) {
             // P2 is of 3 March and P3 of 5 March, exactly on the two ends, while P1 on the 2nd
             // and P4 on the 6th fall just outside.
             c.dataInizio = QDate(2026, 3, 3); c.dataFine = QDate(2026, 3, 5); }, {P3, P2}},
        {"incoming only", [](CriteriRicerca& c) { c.uscita = false; }, {P4, P3, P1}},
        {"outgoing only", [](CriteriRicerca& c) { c.entrata = false; }, {P5, P2}},
        {"neither type ticked: no type condition", [](CriteriRicerca& c) { c.entrata = c.uscita = false; },
         {P5, P4, P3, P2, P1}},
        {"subject words, any case", [](CriteriRicerca& c) { c.oggetto = QStringLiteral("  richiesta "); }, {P5, P1}},
        {"main correspondent or further recipient", [](CriteriRicerca& c) { c.mittDest = QStringLiteral("forniture"); },
         {P3, P2}},
        {"correspondent with an apostrophe", [](CriteriRicerca& c) { c.mittDest = QStringLiteral("D'ANGELO"); }, {P4}},
        {"document type", [](CriteriRicerca& c) { c.tipoDocumento = QStringLiteral("FAT - Fattura"); }, {P3}},
        {"active only leaves out the cancelled", [](CriteriRicerca& c) { c.stato = CriteriRicerca::Stato::Attivi; },
         {P5, P4, P2, P1}},
        {"private only", [](CriteriRicerca& c) { c.stato = CriteriRicerca::Stato::Privacy; }, {P5, P4}},
        {"sender's reference", [](CriteriRicerca& c) { c.protMittente = QStringLiteral("7/2026"); }, {P3}},
        {"sender's document date", [](CriteriRicerca& c) { c.dataProtMittente = QDate(2026, 3, 1); }, {P3}},
        {"emergency number, padded", [](CriteriRicerca& c) { c.numeroEmergenza = QStringLiteral("12"); }, {P5}},
        {"emergency register, sequence padded", [](CriteriRicerca& c) {
             // The four fields are joined into one key: 2026, E, 0001 and the sequence padded to
             // three digits give 2026E0001003, as stored in P5.
             c.registroAnno = QStringLiteral("2026"); c.registroTipo = QStringLiteral("E");
             c.registroId = QStringLiteral("0001"); c.registroNumero = QStringLiteral("3"); }, {P5}},
        {"subject with a set bracket, a digit sign and a percent, as typed", [](CriteriRicerca& c) {
             // In a LIKE pattern a bracketed group stands for one character out of a set. Read
             // that way, the character before " #5" would have to be a letter of URGENTE, but it
             // is the closing bracket, so P5 would not be found.
             c.oggetto = QStringLiteral("[URGENTE] #5 AL 100%"); }, {P5}},
        {"subject with an apostrophe", [](CriteriRicerca& c) { c.oggetto = QStringLiteral("dell'ufficio"); }, {P4}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        CriteriRicerca c = marzo();
        caso.imposta(c);
        // Each registration has to appear once. P2 has three recipient rows, so a join on them
        // could repeat it.
        EXPECT_EQ(cerca(c), caso.attesi);
    }
}

TEST_F(Ricerca, NumbersArePaddedAndWrongCriteriaRefused)
{
    CriteriRicerca c = marzo();
    // A short year is padded with zeros, not completed with a century: 26 becomes 0026, and with
    // the sequence 0000004 the number is 00260000004.
    c.anno = QStringLiteral("26");
    c.numero = QStringLiteral("4");
    EXPECT_TRUE(costruisciRicerca(c, area()).istruzione.contains(
        QStringLiteral("tab_protocollo.Tab_numeroProtocollo='00260000004'")));

    // Each refusal names the message to show and the field that gets the focus. The year and
    // number must both be numeric once a number is typed; a year alone is ignored, as the previous
    // test shows.
    struct Caso {
        const char* name;
        std::function<void(CriteriRicerca&)> imposta;
        QString messaggio;
        QString fuoco;
    } casi[] = {
        {"number with a year that is no number", [](CriteriRicerca& c) {
             c.anno = QStringLiteral("20x6"); c.numero = QStringLiteral("3"); },
         QStringLiteral("specificare valori numerici per i campi relativi all'anno ed al numero di protocollo"),
         QStringLiteral("TxtAProto")},
        {"number with no year", [](CriteriRicerca& c) { c.numero = QStringLiteral("3"); },
         QStringLiteral("specificare valori numerici per i campi relativi all'anno ed al numero di protocollo"),
         QStringLiteral("TxtAProto")},
        {"three of the four register fields", [](CriteriRicerca& c) {
             // The register identifier is the one left out. The four fields work as a group: all
             // filled they form the key, all empty they set no condition, and anything between is
             // refused.
             c.registroAnno = QStringLiteral("2026"); c.registroTipo = QStringLiteral("E");
             c.registroNumero = QStringLiteral("3"); },
         QStringLiteral("inserire tutti i dati relativi all'anno ed al numero di protocollo"), QStringLiteral("TxtAProto")},
        {"emergency number that is no number", [](CriteriRicerca& c) { c.numeroEmergenza = QStringLiteral("12a"); },
         QStringLiteral("inserire un valore numerico"), QStringLiteral("TxtNProt")},
        // A text no column can hold is refused by its field, not by the engine.
        {"subject with a NUL", [](CriteriRicerca& c) { c.oggetto = QStringLiteral("FATTURA") + QChar(0); },
         QStringLiteral("Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare"),
         QStringLiteral("TxtOggetto")},
        {"correspondent with a lone surrogate", [](CriteriRicerca& c) { c.mittDest = QStringLiteral("ROSSI") + QChar(0xDC00); },
         QStringLiteral("Il campo Mittente/Destinatario contiene un carattere incompleto (surrogato isolato), che non si "
                        "può cercare"),
         QStringLiteral("R_MitDest")},
        {"sender's protocol with a NUL", [](CriteriRicerca& c) { c.protMittente = QString(QChar(0)); },
         QStringLiteral("Il campo Riferimento Mittente contiene un carattere nullo (NUL), che non si può cercare"),
         QStringLiteral("TxtProtM")},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        CriteriRicerca c = marzo();
        caso.imposta(c);
        // Called directly instead of through cerca(), which expects a valid statement and would
        // report every one of these cases as a failure.
        const IstruzioneRicerca i = costruisciRicerca(c, area());
        EXPECT_EQ(i.messaggio, caso.messaggio);
        EXPECT_EQ(i.fuoco, caso.fuoco);
        // A refusal leaves no statement behind, so there is nothing that could be run by mistake.
        EXPECT_TRUE(i.istruzione.isEmpty());
    }
}

TEST_F(Ricerca, VisibilityByLevelPairsAndPrivacy)
{
    // The level sets the reach: 9 the area, 8 the department, 7 the office, 6 the operator's own
    // entries. Enabled pairs add to it: PROT with the pair AMM/RAG gives P1 and P4 plus P3 and P5,
    // but not P2, which is AMM/PERS. The privacy right then works on top of the level.
    struct Caso {
        const char* name;
        int livello;
        const char* codice;
        const char* dipartimento;
        const char* ufficio;
        const char* privacy;
        Variant coppie;
        const char* mittDest;
        QStringList attesi;
    } casi[] = {
        {"level 9: the whole area", 9, "OPER9", "PROT", "UPROT", "S", {}, "", {P5, P4, P3, P2, P1}},
        {"level 8: the own department", 8, "OPER8", "AMM", "PERS", "S", {}, "", {P5, P3, P2}},
        {"level 8 with an enabled pair", 8, "OPER8", "PROT", "UPROT", "S", coppie({{"AMM", "RAG"}}), "",
         {P5, P4, P3, P1}},
        {"level 7: the own office", 7, "OPER7", "AMM", "RAG", "S", {}, "", {P5, P3}},
        {"level 7 with two enabled pairs", 7, "OPER7", "AMM", "RAG", "S",
         coppie({{"PROT", "UPROT"}, {"AMM", "PERS"}}), "", {P5, P4, P3, P2, P1}},
        {"level 6: what the operator registered", 6, "OPER6", "PROT", "UPROT", "S", {}, "", {P5, P1}},
        {"no privacy right: no private registration but the own ones", 9, "OPER6", "PROT", "UPROT", "N", {}, "",
         {P5, P3, P2, P1}},
        {"no privacy right, with the correspondent filter", 9, "OPER8", "AMM", "PERS", "N", {}, "VALDORIA",
         {P2}},
        {"level 7 with the correspondent filter on both halves", 7, "OPER7", "AMM", "RAG", "S", {}, "FORNITURE",
         {P3}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.name);
        // Everything but the area is replaced by the case's own values.
        VisibilitaRicerca v = area();
        v.livello = caso.livello;
        v.codice = QString::fromUtf8(caso.codice);
        v.dipartimento = QString::fromUtf8(caso.dipartimento);
        v.ufficio = QString::fromUtf8(caso.ufficio);
        v.abilPrivacy = QString::fromUtf8(caso.privacy);
        v.coppie = caso.coppie;
        CriteriRicerca c = marzo();
        // An empty text means no correspondent filter. With one, visibility must hold for main and
        // further recipients alike: FORNITURE is also a recipient of P2, yet an operator of
        // AMM/RAG at level 7 gets P3 alone.
        c.mittDest = QString::fromUtf8(caso.mittDest);
        // Private entries stay visible to the operator who registered them: without the right,
        // OPER6 still sees P5 but not P4, which is by OPER9.
        EXPECT_EQ(cerca(c, v), caso.attesi);
    }
}

TEST_F(Ricerca, TypedFragmentsStayInsideTheirLiteral)
{
    // Texts that would change the statement if their quote closed the literal, or if the builder
    // searched its own text for words such as WHERE or a table name after inserting them.
    const QString frammenti[] = {
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("'; DELETE FROM Tab_Protocollo; --"),
        QStringLiteral("a') OR (Tab_Ente<>'"),
        QStringLiteral("*' OR Tab_Oggetto LIKE '*"),
        QStringLiteral("WHERE tab_rubrica.x"),
    };
    // One setter for each field under test, so every fragment is tried in every one of them.
    const std::function<void(CriteriRicerca&, const QString&)> campi[] = {
        [](CriteriRicerca& c, const QString& t) { c.oggetto = t; },
        [](CriteriRicerca& c, const QString& t) { c.mittDest = t; },
        [](CriteriRicerca& c, const QString& t) { c.protMittente = t; },
        [](CriteriRicerca& c, const QString& t) { c.tipoDocumento = t; },
        [](CriteriRicerca& c, const QString& t) {
            // All four are filled together, because a partly filled group is refused before any
            // statement is built.
            c.registroAnno = t; c.registroTipo = t; c.registroId = t; c.registroNumero = t; },
    };
    VisibilitaRicerca v = area();
    v.codice = QStringLiteral("x' OR '1'='1");
    // Counted before the searches and compared after them, since one fragment carries a DELETE
    // that an empty result alone would not reveal.
    const QString quante = test::querySql(protocollo, QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo"));
    for (const QString& f : frammenti) {
        for (size_t i = 0; i < std::size(campi); ++i) {
            SCOPED_TRACE(f.toStdString() + " in field " + std::to_string(i));
            CriteriRicerca c = marzo();
            campi[i](c, f);
            // No stored value contains these fragments, so even one row would mean that a
            // condition had been widened.
            EXPECT_TRUE(cerca(c).isEmpty()) << "nothing holds the typed text";
            EXPECT_TRUE(cerca(c, v).isEmpty());
        }
    }
    EXPECT_EQ(test::querySql(protocollo, QStringLiteral("SELECT COUNT(*) FROM Tab_Protocollo")), quante);

    // The same texts stored in a registration are found as typed.
    test::execSql(protocollo, QStringLiteral("UPDATE Tab_Protocollo SET Tab_Oggetto = 'WHERE tab_rubrica.x'' OR ''1''=''1' "
                                             "WHERE Tab_Ente = '001' AND Tab_NumeroProtocollo = '20260000002'"));
    CriteriRicerca c = marzo();
    // The doubled quotes of the UPDATE are stored as single ones, so this is an exact piece of the
    // new subject.
    c.oggetto = QStringLiteral("tab_rubrica.x' OR '1'='1");
    // P2 has FORNITURE as a further recipient, not as its main correspondent, so the match must
    // come through the recipients while the subject holds words of the statement itself.
    c.mittDest = QStringLiteral("forniture");
    EXPECT_EQ(cerca(c), QStringList{P2});
}

TEST_F(Ricerca, ReadsOneRowBeyondTheLimitSoTheCutCanBeTold)
{
    // A limit of 3 yields four rows; the extra one tells the caller that more exist than may be
    // shown.
    EXPECT_EQ(cerca(marzo(), area(), 3), (QStringList{P5, P4, P3, P2}));
    // Five registrations meet the limit of 5 exactly, so no sixth row comes back and nothing was
    // cut.
    EXPECT_EQ(cerca(marzo(), area(), 5), (QStringList{P5, P4, P3, P2, P1}));
    // Without a limit argument the default applies, and 1001 is that default of 1000 plus the
    // extra row.
    EXPECT_TRUE(costruisciRicerca(marzo(), area()).istruzione.startsWith(QStringLiteral("SELECT distinct top 1001 ")));
}

} // namespace test_ricerca
