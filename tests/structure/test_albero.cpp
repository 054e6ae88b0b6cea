// The structure tree: the node list built from the one structure read, the keys as the
// tree loader stores them, the menu of each level, the rebuild and the closing of the
// editors.
#include "struttura_fixture.h"

#include "core/caricadati.h"
#include "structure/frmgdipartimenti.h"
#include "structure/frmgenti.h"
#include "structure/frmtreestruttura.h"
#include "structure/regole.h"

#include <QMenu>

using namespace velmo;
using namespace velmo::structure;

namespace test_albero {

// Replaces the shared rows with a small structure of its own, in which each level has a branch
// that stops early, and lists the resulting tree as strings.
class Albero : public test::StrutturaFixture {
protected:
    Albero()
    {
        // One schema file only, so that the exact node lists and counts below depend on nothing
        // but the rows written here.
        schema = {QStringLiteral("protocollo.sql")};
        // B02 has no department, 02 no office and 002 no component, yet each must appear. The ZZZ
        // rows have no area above them and must not. Components 7 ALBERTI and 2 ZANELLA are
        // numbered against their alphabetical order, so the sorting shows.
        righe = QStringLiteral(
            "INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione) VALUES ('001', 'AZIENDA UNO'), ('A01', 'AZIENDA DUE'), "
            "('B02', 'SENZA DIPARTIMENTI');"
            "INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) VALUES "
            "('001', '01', 'PRIMO'), ('001', '02', 'SENZA UFFICI'), ('A01', 'D1', 'DIP A'), ('ZZZ', 'ORF', 'ORFANO');"
            "INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione) VALUES "
            "('001', '01', '001', 'UFFICIO UNO'), ('001', '01', '002', 'SENZA COMPONENTI'), ('A01', 'D1', 'U1', 'UFF A'), "
            "('ZZZ', 'ORF', 'UO', 'UFFICIO ORFANO');"
            "INSERT INTO Tab_UfficiComponenti (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Progressivo, Tab_Componente) VALUES "
            "('001', '01', '001', 1, 'ROSSI'), ('A01', 'D1', 'U1', 7, 'ALBERTI'), ('A01', 'D1', 'U1', 2, 'ZANELLA'), "
            "('ZZZ', 'ORF', 'UO', 1, 'NESSUNO');");
    }

    FrmTreeStruttura& apri() { return apriForm<FrmTreeStruttura>(NomeFrmTreeStruttura); }

    // Every node of the tree in the order added: parent key, key, text.
    static QStringList nodi(FrmTreeStruttura& f)
    {
        QStringList out;
        for (int i = 1; i <= f.TrwAlbero->nodes().count(); ++i) {
            ui::TreeNode* n = f.TrwAlbero->nodes().item(i);
            // A node without a parent leaves the first part empty. The title has no key either, so
            // its line starts with ">>".
            out << (n->parentNode() ? n->parentNode()->key() : QString()) + u'>' + n->key() + u'>' + n->text();
        }
        return out;
    }
};

// A numeric area code gets the prefix S_ in its own key only: area 001 is S_001, but its
// department is keyed 001|01. A01 is not numeric and stays as it is.
TEST_F(Albero, ReadsEveryPathIntoOneNodePerLevelWithNumericAreasPrefixed)
{
    auto& f = apri();
    EXPECT_EQ(nodi(f), (QStringList{
                           ">>Albero delle Aree Organizzative Omogenee",
                           ">S_001>001 - AZIENDA UNO",
                           "S_001>001|01>01 - PRIMO",
                           "001|01>001|01|001>001 - UFFICIO UNO",
                           "001|01|001>001|01|001|1>1 - ROSSI",
                           "001|01>001|01|002>002 - SENZA COMPONENTI",
                           "S_001>001|02>02 - SENZA UFFICI",
                           ">A01>A01 - AZIENDA DUE",
                           "A01>A01|D1>D1 - DIP A",
                           "A01|D1>A01|D1|U1>U1 - UFF A",
                           // Components by name, not by number.
                           "A01|D1|U1>A01|D1|U1|7>7 - ALBERTI",
                           "A01|D1|U1>A01|D1|U1|2>2 - ZANELLA",
                           ">B02>B02 - SENZA DIPARTIMENTI",
                       }));
    // The areas stand beside the title node, and a rebuilt tree is all collapsed.
    EXPECT_EQ(f.TrwAlbero->topLevelItemCount(), 4);
    // Everything is expanded first; otherwise the check after the rebuild would pass even if the
    // rebuild kept the old state.
    f.cmdEspandi_Click();
    EXPECT_TRUE(f.TrwAlbero->nodes().item(QStringLiteral("001|01"))->expanded());
    f.CaricaAlberoStruttura();
    for (int i = 1; i <= f.TrwAlbero->nodes().count(); ++i)
        EXPECT_FALSE(f.TrwAlbero->nodes().item(i)->expanded());
    // The statement is left in the shared gSQL, and the last call to the server is the read, code
    // 110.
    EXPECT_EQ(core::gSQL, istruzioneAlbero());
    EXPECT_EQ(chiamate->back().codice, 110);
}

TEST_F(Albero, DuplicateKeyIsSkippedAndTheRowsAfterItStillLoad)
{
    // Area 1 is keyed S_1, as is the area whose code is S_1.
    esegui("INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione) VALUES ('1', 'NUMERICA'), ('S_1', 'DOPPIONE'), "
           "('Z01', 'DOPO')");
    auto& f = apri();
    // Area 1 comes first and takes the key S_1. The area whose code is S_1 gets the same key and
    // is dropped without a message, while Z01 after it is still added.
    ui::TreeNode* n = f.TrwAlbero->nodes().item(QStringLiteral("S_1"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->text(), QStringLiteral("1 - NUMERICA"));
    EXPECT_NE(f.TrwAlbero->nodes().item(QStringLiteral("Z01")), nullptr);
    EXPECT_TRUE(messaggi().isEmpty());
}

TEST_F(Albero, NoAreaOrAFailedReadShowsTheMessageAndKeepsTheNodes)
{
    esegui("DELETE FROM Tab_Enti");
    auto& f = apri();
    EXPECT_EQ(messaggi(), QStringList{MsgErroreAlbero});
    EXPECT_EQ(f.TrwAlbero->nodes().count(), 0);

    // Only this area comes back, so A01 and its branch stay out. The seven nodes are the title,
    // the area, departments 01 and 02, offices 001 and 002, and ROSSI.
    esegui("INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione) VALUES ('001', 'AZIENDA UNO')");
    f.CaricaAlberoStruttura();
    EXPECT_EQ(f.TrwAlbero->nodes().count(), 7);
    // Clears the message of the first failure, so the one expected below can only come from the
    // refused read.
    test::resetScriptedUi();
    *rifiuta = [](int, const Variant&) { return true; };
    f.CaricaAlberoStruttura();
    EXPECT_EQ(messaggi(), QStringList{MsgErroreAlbero});
    // The old nodes are still there, so the tree is not emptied before the read has succeeded.
    EXPECT_EQ(f.TrwAlbero->nodes().count(), 7);
}

// The level is the number of parts between the bars, and 0 for the empty key of the title. S_ is
// removed only before a numeric code: S_001 gives 001, while S_X is itself a code and stays whole.
TEST_F(Albero, NodeCodesAndLevels)
{
    struct Caso {
        const char* chiave;
        int livello;
        QStringList codici;
    } casi[] = {
        {"", 0, {}},
        {"S_001", 1, {"001"}},
        {"A01", 1, {"A01"}},
        {"S_X", 1, {"S_X"}},
        {"001|01", 2, {"001", "01"}},
        {"001|01|001|5", 4, {"001", "01", "001", "5"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        EXPECT_EQ(livelloNodo(QString::fromUtf8(c.chiave)), c.livello);
        EXPECT_EQ(codiciNodo(QString::fromUtf8(c.chiave)), c.codici);
    }
}

TEST_F(Albero, AClickOpensTheMenuOfTheNodesLevelAndNoneOnTheTitle)
{
    auto& f = apri();
    struct Caso {
        const char* chiave;
        QMenu* menu;
        QStringList voci;
    } casi[] = {
        {"S_001", f.MnuAOO, {"Dettaglio A.O.O.", "Aggiungi A.O.O.", "Aggiungi Dipartimento"}},
        {"001|01", f.MnuDIP, {"Dettaglio Dipartimento", "Aggiungi Dipartimento", "Aggiungi Unità Operativa"}},
        {"001|01|001", f.MnuUO, {"Dettaglio Unità Operativa", "Aggiungi Unità Operativa", "Aggiungi Componente"}},
        {"001|01|001|1", f.MnuCOMP, {"Dettaglio Componente", "Aggiungi Componente"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.chiave);
        ui::TreeNode* n = f.TrwAlbero->nodes().item(QString::fromUtf8(c.chiave));
        ASSERT_NE(n, nullptr);
        f.TrwAlbero_NodeClick(n);
        EXPECT_EQ(f.menuAperto(), c.menu);
        QStringList voci;
        for (QAction* a : c.menu->actions()) {
            voci << a->text();
            EXPECT_TRUE(a->isEnabled());
        }
        EXPECT_EQ(voci, c.voci);
        // Closed before the next node is clicked, so that one menu at a time is open.
        c.menu->hide();
    }
    // Node 1 is the title. The null expected here also shows that the component menu from the last
    // case is no longer remembered.
    f.TrwAlbero_NodeClick(f.TrwAlbero->nodes().item(1));
    EXPECT_EQ(f.menuAperto(), nullptr);
}

TEST_F(Albero, ExitClosesTheEditorsAndTheTree)
{
    auto& f = apri();
    auto& enti = apriForm<frmGEnti>(NomeFrmGEnti);
    auto& dip = apriForm<frmGDipartimenti>(NomeFrmGDipartimenti);
    // Closing may delete the forms. QPointer turns null when its object is destroyed, so the
    // checks below hold whether a form was deleted or only unloaded.
    QPointer<ui::Form> e(&enti), d(&dip);
    f.CmdEsci_Click();
    EXPECT_TRUE(e.isNull() || e->isUnloaded());
    EXPECT_TRUE(d.isNull() || d->isUnloaded());
    EXPECT_EQ(ui::findForm(NomeFrmTreeStruttura), nullptr);
}

TEST_F(Albero, NodeListOfAHandMadeReadFollowsTheRememberedCodes)
{
    // Rows as the read orders them; a Null department after a new area adds no node,
    // and the same department again adds only its new office.
    Variant r = Variant::array2(0, 7, 0, 3);
    // The column is the first index and the row the second, as in the array made above with
    // columns 0 to 7 and rows 0 to 3.
    auto riga = [&](int i, std::initializer_list<Variant> v) {
        int c = 0;
        for (const Variant& x : v)
            r(c++, i) = x;
    };
    riga(0, {"X", "AREA X", Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null(), Variant::null()});
    riga(1, {"Y", "AREA Y", "D", "DIP", "U1", "UFF 1", Variant::null(), Variant::null()});
    // Area, department and office code repeat or change one at a time: here only U2 is new, along
    // with component 3. Its Null name must give "3 - " and not drop the node.
    riga(2, {"Y", "AREA Y", "D", "DIP", "U2", "UFF 2", Variant::lng(3), Variant::null()});
    riga(3, {"Y", "AREA Y", "D", "DIP", "U2", "UFF 2", Variant::lng(4), "BIANCHI"});
    const Variant n = nodiAlbero(r);
    QStringList chiavi;
    // The second bound is the last node's index, so it is included. Columns 0, 1 and 2 hold parent
    // key, key and text.
    for (int i = 0; i <= n.ubound(2); ++i)
        chiavi << n.at(0, i).text() + u'>' + n.at(1, i).text() + u'>' + n.at(2, i).text();
    EXPECT_EQ(chiavi, (QStringList{">>Albero delle Aree Organizzative Omogenee", ">X>X - AREA X", ">Y>Y - AREA Y",
                                   "Y>Y|D>D - DIP", "Y|D>Y|D|U1>U1 - UFF 1", "Y|D>Y|D|U2>U2 - UFF 2",
                                   "Y|D|U2>Y|D|U2|3>3 - ", "Y|D|U2>Y|D|U2|4>4 - BIANCHI"}));
}

} // namespace test_albero
