// The type-change window: who finds what, a change in both directions through every
// table that repeats the type, and a change failing at each of its writes, which leaves
// the database as it was.
#include "manutenzione_fixture.h"

#include "maintenance/frmmodifproto.h"
#include "platform/jet/jet.h"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::maintenance;

namespace test_frmmodifproto {

// Drives the type-change window against the demo data: SetUp adds rows under 20250020879 for both
// types, cercato() types a number and runs the search, and CmdCanc_Click() then makes the change.
// The outcome is read from the messages, from the window's controls and from fotografia(), whose
// text before and after a change is compared whole. The write fault and the recorded messages
// outlive a single window, so tests that go through several rounds reset them in between.
class ModifProto : public test::ManutenzioneFixture {
protected:
    void SetUp() override
    {
        ManutenzioneFixture::SetUp();
        // 20250020879 (incoming) in every table that repeats its type, linked both ways
        // to 20250020881; rows of an outgoing registration with the same number must
        // never be touched.
        esegui(QStringLiteral(
            "INSERT INTO Tab_DocumentiCollegati (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Oggetto) "
            "VALUES ('001', 'E', '20250020879', 'DETERMINA DI LIQUIDAZIONE')"));
        // Only this test's image rows (the demo stores scanned documents too).
        esegui(QStringLiteral("DELETE FROM Tab_Immagini"));
        // Two image rows that differ only in Prot_EU. A change of the incoming registration may
        // rewrite the E row alone; afterwards both read U20250020879, which is why the expected
        // picture lists that key twice.
        esegui(QStringLiteral("INSERT INTO Tab_Immagini (ID_ente, Tipo_protocollo, Prot_EU, Prot_Numero) "
                              "VALUES ('001', 'P', 'E', '20250020879'), ('001', 'P', 'U', '20250020879')"));
        // The dossier codes tell the two rows apart after the change: 1 belongs to the incoming
        // registration, 2 to the outgoing one with the same number.
        esegui(QStringLiteral(
            "INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, "
            "Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) "
            "VALUES ('001', 'E', '20250020879', '01', '01', '01', 1, 'P'), ('001', 'U', '20250020879', '01', '01', '01', 2, 'P')"));
        esegui(QStringLiteral(
            "INSERT INTO Tab_Iter_Trasmissioni (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
            "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) "
            "VALUES ('001', 'E', '20250020879', '20250604101530', 'RAG', 1)"));
        // messaggi() is compared as a complete list, so a test has to start with nothing recorded.
        test::resetScriptedUi();
    }
    void TearDown() override
    {
        // The fault set by a test is a lambda holding references to that test's local counter,
        // which no longer exists here. It must be removed before the base TearDown, where a
        // statement could still call it.
        jet::setExecuteFault({});
        ManutenzioneFixture::TearDown();
    }

    FrmModifProto& apri() { return apriFiglio<FrmModifProto>(NomeFrmModifProto); }

    // Returns the window whether or not the number was found; the caller tells the two apart by
    // Frame2, which is enabled only with a registration shown.
    FrmModifProto& cercato(const QString& numero)
    {
        FrmModifProto& f = apri();
        f.TxtNumero->setText(numero);
        f.Command1_Click();
        return f;
    }

    // Every row of the tables a change writes, in a fixed order, as text.
    QString fotografia()
    {
        // Only the columns named here are compared, so a change to another column, such as the
        // operator's stamp, needs a check of its own. Joining with || gives NULL if one part is
        // NULL, and group_concat skips such a row, so a column added here must be filled in every
        // row.
        QStringList out;
        // The second text is the expression that turns a row into its key: type E, number
        // 20250020875, correspondent 2 and principal S give E202500208752S. Links carry the type
        // and number of both ends, because a change has to rewrite either side. For images the
        // type is Prot_EU, not Tipo_protocollo.
        const char* tabelle[][2] = {
            {"Tab_Protocollo", "Tab_TipoProtocollo || Tab_NumeroProtocollo"},
            {"Tab_ProtocolloDestinatari", "Tab_TipoProtocollo || Tab_NumeroProtocollo || Tab_MittDest || Tab_principale"},
            {"Tab_DocumentiCollegati", "Tab_TipoProtocollo || Tab_NumeroProtocollo"},
            {"Tab_Immagini", "Prot_EU || Prot_Numero"},
            {"Tab_Iter_Destinatari", "Tab_TipoProtocollo || Tab_NumeroProtocollo || Tab_UfficioDestinatario"},
            {"Tab_Iter_Documento", "Tab_TipoProtocollo || Tab_NumeroProtocollo || Tab_DataSerialeMov"},
            {"Tab_Iter_Trasmissioni", "Tab_TipoProtocollo || Tab_NumeroProtocollo || Tab_UfficioDestinatario"},
            {"Tab_ProFascicoli", "Tab_TipoProtocollo || Tab_NumeroProtocollo || Tab_CodiceFascicolo"},
            {"Tab_ProtocolliCollegati", "Tab_TipoProtocollo || Tab_NumeroProtocollo || Tab_TipoProtocolloC || Tab_NumeroProtocolloC"},
        };
        // Within this loop righe is the column expression and hides the method of the same name
        // below.
        for (const auto& [tabella, righe] : tabelle)
            out << QString::fromLatin1(tabella) + QStringLiteral(": ")
                    + leggi(QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT %1 AS r FROM %2 ORDER BY 1)")
                                .arg(QString::fromLatin1(righe), QString::fromLatin1(tabella)));
        return out.join(u'\n');
    }
    // Meant for COUNT statements: a text that is not a number reads as 0.
    int righe(const QString& sql) { return leggi(sql).toInt(); }
};

TEST_F(ModifProto, WhoFindsWhat)
{
    struct Caso {
        const char* nome;
        QString operatore;
        int livello;
        QString numero;
        QString messaggio; // empty: found
    };
    // Prepares the "saved to CD" case: with this mark the registration is not found, even by an
    // operator of level 9.
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Stampato='M' WHERE Tab_NumeroProtocollo='20250020881'"));
    // 20250020878 appears twice on purpose: the same number is refused to OPER8 at level 8 and
    // found by OPER9 at level 9. Being cancelled, unlike being saved to CD, does not hide a
    // registration.
    const std::vector<Caso> casi = {
        {"not a number", "OPER9", 9, "ABC", modifproto::MsgNumeroErrato},
        {"empty", "OPER9", 9, "", modifproto::MsgNumeroErrato},
        {"a colleague's, level 8", "OPER8", 8, "20250020878", modifproto::MsgNonTrovato},
        {"own, level 8", "OPER8", 8, "20250020880", {}},
        {"a colleague's, level 9", "OPER9", 9, "20250020878", {}},
        {"saved to CD", "OPER9", 9, "20250020881", modifproto::MsgNonTrovato},
        {"cancelled", "OPER9", 9, "20250020875", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The operator is global state, so it is set before the window opens and searches.
        core::gOperatore.Codice = c.operatore;
        core::gOperatore.Livello = static_cast<int16_t>(c.livello);
        // Counted before the window opens, so the equality below covers opening as well as
        // searching: a malformed or empty number must be refused without a single recorded call.
        const size_t letture = chiamate->size();
        FrmModifProto& f = cercato(c.numero);
        EXPECT_EQ(messaggi(), c.messaggio.isEmpty() ? QStringList{} : QStringList{c.messaggio});
        EXPECT_EQ(f.Frame2->isEnabled(), c.messaggio.isEmpty());
        if (c.messaggio == modifproto::MsgNumeroErrato) {
            EXPECT_EQ(chiamate->size(), letture) << "no query";
        }
        if (c.messaggio.isEmpty()) {
            EXPECT_EQ(f.txtNumeroProtocollo->text(), c.numero);
        }
        // The next case opens the window afresh and expects only its own message, so both the
        // window and the recorded messages have to go.
        f.Unload();
        test::resetScriptedUi();
    }
}

TEST_F(ModifProto, IncomingToOutgoingAndBackThroughEveryTable)
{
    FrmModifProto& f = cercato(QStringLiteral("20250020879"));
    EXPECT_EQ(f.TxtEU->text(), QStringLiteral("E"));
    EXPECT_EQ(f.Label(6)->caption(), QStringLiteral("Mittente"));
    EXPECT_EQ(f.CodMittDest->text(), QStringLiteral("2"));
    // This button makes the change. On success the detail is emptied and disabled, while the
    // number typed for the search stays in TxtNumero.
    f.CmdCanc_Click();
    EXPECT_EQ(messaggi(), QStringList{modifproto::MsgFatto});
    EXPECT_FALSE(f.Frame2->isEnabled());
    EXPECT_TRUE(f.txtNumeroProtocollo->text().isEmpty());
    EXPECT_EQ(f.TxtNumero->text(), QStringLiteral("20250020879"));
    // Only keys of 20250020879 move from E to U, and the sorting then places them among the U
    // rows: U20250020879 falls between U20250020876 and U20250020880. The link to 20250020881 is
    // stored once from each end, so the type changes in the first pair of columns of one row and
    // in the second pair of the other.
    EXPECT_EQ(fotografia().split(u'\n'),
              (QStringList{
                  "Tab_Protocollo: E20250020875,E20250020877,E20250020878,E20250020881,U20250020876,U20250020879,"
                  "U20250020880",
                  "Tab_ProtocolloDestinatari: E202500208752S,E202500208771S,E202500208783S,E202500208812S,"
                  "U202500208763S,U202500208792S,U202500208801S,U202500208803N",
                  "Tab_DocumentiCollegati: U20250020879",
                  "Tab_Immagini: U20250020879,U20250020879",
                  "Tab_Iter_Destinatari: E20250020878PERS,E20250020881RAG,U20250020879PERS,U20250020879RAG,"
                  "U20250020880UPROT",
                  "Tab_Iter_Documento: E2025002087820250603093015,E2025002088120250605153000,"
                  "E2025002088120250606090000,U2025002087920250604101530,U2025002088020250605114500",
                  "Tab_Iter_Trasmissioni: E20250020878PERS,U20250020879PERS,U20250020879RAG,U20250020879RAG,"
                  "U20250020880UPROT",
                  "Tab_ProFascicoli: E202500208771,E202500208811,E202500208812,U202500208761,U202500208791,"
                  "U202500208792,U202500208807",
                  "Tab_ProtocolliCollegati: E20250020881U20250020879,U20250020879E20250020881",
              }));
    // The recipient row carries the operator and the day of the change, two columns that
    // fotografia() leaves out.
    EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM Tab_ProtocolloDestinatari WHERE Tab_NumeroProtocollo='20250020879' "
                                   "AND Tab_CodOper='OPER9' AND Tab_DatOper='2025-06-10 00:00:00'")),
              1);

    // Back to incoming: every recipient row goes, further recipients included; a row
    // of the other type under the same number is not this registration's.
    esegui(QStringLiteral("INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_MittDest, Tab_principale) VALUES ('001', 'U', '20250020879', 1, 'N'), "
                          "('001', 'U', '20250020879', 3, 'N'), ('001', 'E', '20250020879', 3, 'S')"));
    test::resetScriptedUi();
    FrmModifProto& g = cercato(QStringLiteral("20250020879"));
    EXPECT_EQ(g.Label(6)->caption(), QStringLiteral("Destinatario"));
    // Before this click there are four recipient rows: U2, U1, U3 and E3. The three U rows are
    // deleted, E3 stays, and no new row is written for the incoming type.
    g.CmdCanc_Click();
    EXPECT_EQ(messaggi(), QStringList{modifproto::MsgFatto});
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_TipoProtocollo || Tab_MittDest) FROM Tab_ProtocolloDestinatari "
                                   "WHERE Tab_NumeroProtocollo='20250020879'")),
              QStringLiteral("E3"));
    // Both ends read E again in both rows: 20250020879 has been switched back and 20250020881 was
    // incoming all along.
    EXPECT_EQ(leggi(QStringLiteral("SELECT group_concat(Tab_TipoProtocollo || Tab_TipoProtocolloC) FROM Tab_ProtocolliCollegati")),
              QStringLiteral("EE,EE"));
    // With no recipient rows left, the count of 1 below can only come from a row that the change
    // to outgoing writes itself.
    esegui(QStringLiteral("DELETE FROM Tab_ProtocolloDestinatari WHERE Tab_NumeroProtocollo='20250020879'"));

    // And outgoing again: one principal recipient row.
    test::resetScriptedUi();
    cercato(QStringLiteral("20250020879")).CmdCanc_Click();
    EXPECT_EQ(righe(QStringLiteral("SELECT COUNT(*) FROM Tab_ProtocolloDestinatari WHERE Tab_NumeroProtocollo='20250020879'")), 1);
}

TEST_F(ModifProto, AFailureAtAnyWriteLeavesTheDatabaseAsItWas)
{
    // Taken once for all rounds: each failed change must restore this state, so anything left
    // behind by one round would also show in the rounds after it.
    const QString prima = fotografia();
    // One entry for each write, in the order the change makes them and with the names as the
    // messages spell them. A table written twice is listed twice: recipients are writes 2 and 3,
    // links 10 and 11. A new or moved write in the change needs the same move here.
    const QStringList tabelle = {"Tab_protocollo",         "Tab_ProtocolloDestinatari", "Tab_ProtocolloDestinatari",
                                 "Tab_documentiCollegati", "Tab_Immagini",              "Tab_Iter_Destinatari",
                                 "Tab_Iter_Documento",     "Tab_Iter_Trasmissioni",     "Tab_ProFascicoli",
                                 "Tab_ProtocolliCollegati", "Tab_ProtocolliCollegati"};
    for (int n = 1; n <= tabelle.size(); ++n) {
        SCOPED_TRACE(n);
        int scritture = 0;
        // Returns 0 to let a statement through and an error for the n-th one. It is set before the
        // search, so the numbering holds only as long as opening and searching execute nothing
        // that is counted. With n = 4 three writes succeed and the message must name entry 3,
        // Tab_documentiCollegati.
        jet::setExecuteFault([&](const QString&) { return ++scritture == n ? jet::errnum::DiskError : 0; });
        FrmModifProto& f = cercato(QStringLiteral("20250020879"));
        f.CmdCanc_Click();
        jet::setExecuteFault({});
        EXPECT_EQ(messaggi(), QStringList{modifproto::msgFallito(tabelle.at(n - 1))});
        // The n - 1 writes that had already succeeded must be undone too; in the last round that
        // is ten of them.
        EXPECT_EQ(fotografia(), prima);
        // The detail stays for the expert.
        EXPECT_TRUE(f.Frame2->isEnabled());
        EXPECT_EQ(f.txtNumeroProtocollo->text(), QStringLiteral("20250020879"));
        f.Unload();
        test::resetScriptedUi();
    }
    // One write more than a change makes: nothing fails.
    int scritture = 0;
    // Proves the list above complete: if the change made a twelfth write, it would fail here and
    // the success message would not appear. TearDown removes this fault.
    jet::setExecuteFault([&](const QString&) { return ++scritture == tabelle.size() + 1 ? jet::errnum::DiskError : 0; });
    cercato(QStringLiteral("20250020879")).CmdCanc_Click();
    EXPECT_EQ(messaggi(), QStringList{modifproto::MsgFatto});
}

TEST_F(ModifProto, ARegistrationSwitchedMeanwhileIsNotWrittenAgain)
{
    FrmModifProto& f = cercato(QStringLiteral("20250020879"));
    // Plays another operator switching the type after the search. The window still holds E, so its
    // first write finds no row to change and is reported as failed.
    esegui(QStringLiteral("UPDATE Tab_Protocollo SET Tab_TipoProtocollo='U' WHERE Tab_NumeroProtocollo='20250020879'"));
    // Taken after the switch, which touches the main table alone. The other tables still hold E
    // rows, so a change that went on regardless would show in the comparison.
    const QString prima = fotografia();
    f.CmdCanc_Click();
    EXPECT_EQ(messaggi(), QStringList{modifproto::msgFallito(QStringLiteral("Tab_protocollo"))});
    EXPECT_EQ(fotografia(), prima);
}

TEST_F(ModifProto, SwitchWithoutARegistrationShown)
{
    // Opened over another window: the toolbar is shown again, with "ESCI" only.
    host.openChild(QStringLiteral("FrmCancProto"));
    FrmModifProto& f = apri();
    EXPECT_FALSE(toolbar.isHidden());
    EXPECT_EQ(abilitati(), QStringList{QStringLiteral("ESCI")});
    EXPECT_FALSE(f.Frame2->isEnabled());
    // Without a search there is no registration to change: the click must ask for one and do
    // nothing else visible.
    f.CmdCanc_Click();
    EXPECT_EQ(messaggi(), QStringList{modifproto::MsgSeleziona});
}

} // namespace test_frmmodifproto
