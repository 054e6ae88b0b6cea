// The iter vocabulary without windows: the movement key and its display, the closed
// practice across types, the level conditions, the privacy rule and the delivery rows.

#include "incarico_fixture.h"

#include "core/letture.h"
#include "workflow/incarico_regole.h"
#include "workflow/iter.h"

using namespace velmo;
using namespace velmo::workflow;

namespace test_iter {

// Compares the iter functions with literal results: most cases build their values in place and
// need no register, so a changed blank, quote or bracket in the generated SQL makes them fail. The
// cases move from the movement key to the privacy mask, then to the conditions by level and the
// rows of a taking in charge. The last case runs its statement on the fixture's register instead
// and changes one row between readings.
TEST(Iter, ChiaveDiMovimentoESuaVisualizzazione)
{
    const QDateTime quando(QDate(2004, 3, 25), QTime(14, 30, 5));
    EXPECT_EQ(chiaveMovimento(quando), QStringLiteral("20040325143005"));
    EXPECT_EQ(dataMovimento(QStringLiteral("20040325143005")), QStringLiteral("25/03/2004 14:30:05"));
    // The second argument is the text put between date and time: two blanks here replace the
    // single one of the default.
    EXPECT_EQ(dataMovimento(QStringLiteral("20040325143005"), QStringLiteral("  ")), QStringLiteral("25/03/2004  14:30:05"));
    EXPECT_EQ(inizioGiorno(QStringLiteral("20250611")), QStringLiteral("20250611000000"));
    EXPECT_EQ(fineGiorno(QStringLiteral("20250611")), QStringLiteral("20250611235959"));
    // Among kinds 1 to 7 these three have recipients; the next loop covers the other four, so no
    // kind is left undecided.
    for (int t : {2, 4, 7})
        EXPECT_TRUE(conDestinatari(t)) << t;
    for (int t : {1, 3, 5, 6})
        EXPECT_FALSE(conDestinatari(t)) << t;
}

TEST(Iter, RiservatezzaPerDiritto)
{
    struct Caso {
        const char* nome;
        Variant flag;
        const char* diritto;
        bool mascherato;
    };
    // A missing flag masks exactly as "S" does, and an empty right counts as "N". Without the
    // right, only an explicit "N" flag leaves the text readable.
    const Caso casi[] = {
        {"privato, diritto S", QStringLiteral("S"), "S", false}, {"privato, diritto N", QStringLiteral("S"), "N", true},
        {"privato, diritto vuoto", QStringLiteral("S"), "", true}, {"pubblico, diritto N", QStringLiteral("N"), "N", false},
        {"flag mancante, diritto N", Variant::null(), "N", true},  {"flag mancante, diritto S", Variant::null(), "S", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The mask has the 41 characters asked for, not the 7 of OGGETTO, so it does not give away
        // the length of the hidden text.
        const QString t = testoRiservato(QStringLiteral("OGGETTO"), c.flag, QString::fromLatin1(c.diritto), 41);
        EXPECT_EQ(t, c.mascherato ? QString(41, QLatin1Char('*')) : QStringLiteral("OGGETTO"));
        EXPECT_EQ(mascherato(t), c.mascherato);
    }
    // Nine asterisks are ordinary text: a short run of them must not be taken for a mask.
    EXPECT_FALSE(mascherato(QStringLiteral("*********")));
}

TEST(Iter, CondizioniPerLivello)
{
    core::DatiOperatore o;
    // The quote in the code must come out doubled in the SQL ('OP''1'), or it would end the
    // literal early.
    o.Codice = QStringLiteral("OP'1");
    o.Ufficio = QStringLiteral("UFF");
    o.Dipartimento = QStringLiteral("DIP");
    o.Ente = QStringLiteral("001");
    const ColonneVisibilita c{QStringLiteral("i.Tab_CodiceOpe"), QStringLiteral("i.Tab_Ufficio"), QStringLiteral("u.Tab_Dipartimento")};
    struct Caso {
        int livello;
        bool conOperatore;
        const char* attesa;
    };
    // Level 6 sees the operator's own rows, 7 adds the office, 8 the department instead, and 9
    // gets no condition. With conOperatore false the operator's alternative goes but the brackets
    // stay.
    const Caso casi[] = {
        {6, true, " AND i.Tab_CodiceOpe='OP''1'"},
        {7, true, " AND (i.Tab_Ufficio='UFF' OR i.Tab_CodiceOpe='OP''1') "},
        {7, false, " AND (i.Tab_Ufficio='UFF') "},
        {8, true, " AND (u.Tab_Dipartimento='DIP' OR i.Tab_CodiceOpe='OP''1') "},
        {9, true, ""},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.livello);
        o.Livello = static_cast<int16_t>(k.livello);
        EXPECT_EQ(condizioneLivello(o, c, k.conOperatore), QString::fromLatin1(k.attesa));
    }
    // Level 9 has no condition above, yet the in-tray still narrows it: deliveries to a whole
    // office (component 0) of the department, or those naming the operator.
    o.Livello = 9;
    o.Codice = QStringLiteral("OPER9");
    o.Dipartimento = QStringLiteral("PROT");
    EXPECT_EQ(condizioneInCarico(o), QStringLiteral("WHERE ((Tab_Iter_Trasmissioni.Tab_Componente=0 AND "
                                                    "Tab_Uffici.Tab_Dipartimento='PROT' AND Tab_Iter_Trasmissioni.Tab_Ente='001') OR "
                                                    "(Tab_Iter_Trasmissioni.Tab_Ente='001' AND Tab_UfficiComponenti.Tab_IdUser='OPER9'))"));
    // At level 6 the office branch disappears and only deliveries naming the operator remain.
    o.Livello = 6;
    EXPECT_EQ(condizioneInCarico(o), QStringLiteral("WHERE (Tab_Iter_Trasmissioni.Tab_Ente='001' AND "
                                                    "Tab_UfficiComponenti.Tab_IdUser='OPER9')"));
}

TEST(Iter, RigheDellaPresaInCarico)
{
    core::DatiOperatore o;
    o.Ente = QStringLiteral("001");
    o.Ufficio = QStringLiteral("UPROT");
    o.Codice = QStringLiteral("OPER9");
    std::vector<LineaArrivo> linee = {{false, "E", "20250000001", "1"},
                                      {true, "E", "20250000002", "2"},
                                      {false, "U", "20250000003", "3"},
                                      {true, "U", "20250000004", "4"}};
    QString doppione;
    int spuntate = -1;
    auto r = righePresaInCarico(linee, o, QStringLiteral("  nota  "), &doppione, &spuntate);
    ASSERT_TRUE(r);
    EXPECT_EQ(spuntate, 2);
    // Four lines give rows 0 to 4: each line keeps its own index and an empty row closes the
    // array.
    EXPECT_EQ(r->ubound(1), 4);
    // Rows 0 and 2 are the lines left unticked, row 4 the closing one. Row 0 being blank, a reader
    // of the array must skip blank rows, not stop at the first.
    for (int i : {0, 2, 4})
        for (int k = 0; k <= 7; ++k)
            EXPECT_TRUE(r->at(i, k).isBlank()) << i << ' ' << k;
    EXPECT_EQ(r->at(3, 2).text(), QStringLiteral("20250000004"));
    EXPECT_EQ(r->at(3, 5).text(), QStringLiteral("nota"));
    EXPECT_EQ(r->at(3, 6).text(), QStringLiteral("4"));
    EXPECT_TRUE(r->at(3, 7).isBlank());

    // The same number ticked twice, even of another type.
    linee[2] = {true, "U", "20250000002", "3"};
    EXPECT_FALSE(righePresaInCarico(linee, o, {}, &doppione, &spuntate));
    // The repeated number is handed back so that the caller can name it in its message.
    EXPECT_EQ(doppione, QStringLiteral("20250000002"));
    // A progressive that is not a number never reaches the detail statement.
    EXPECT_TRUE(istruzioneDettaglioConsegna(QStringLiteral("1 OR 1=1")).endsWith(QStringLiteral("Tab_progressivo=-1")));
}

class PraticaEvasa : public test::IncaricoFixture {};

TEST_F(PraticaEvasa, UnMovimentoCinqueChiudeAncheLAltroTipo)
{
    // A practice counts as closed when the statement finds a row, which leggiRiga returns as an
    // array.
    const auto evasa = [](const QString& numero) {
        return core::leggiRiga(istruzionePraticaEvasa(QStringLiteral("001"), numero)).isArray();
    };
    EXPECT_FALSE(evasa(QStringLiteral("20250020879")));
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_TipoMovimento, Tab_Ufficio) VALUES "
                          "('001', 'U', '20250020879', '20250609100000', 5, 'RAG')"));
    // The closing was recorded under the other type: the practice is closed all the same.
    EXPECT_TRUE(evasa(QStringLiteral("20250020879")));
    EXPECT_FALSE(evasa(QStringLiteral("20250020880")));
    // Moving the closing to area 002 reopens the practice in 001: the area takes part in the
    // match, the type does not.
    esegui(QStringLiteral("UPDATE Tab_Iter_Documento SET Tab_Ente = '002' WHERE Tab_TipoMovimento = 5"));
    EXPECT_FALSE(evasa(QStringLiteral("20250020879")));
}

} // namespace test_iter
