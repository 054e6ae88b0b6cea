#include "riepfascicoli_fixture.h"

#include "classification/riepfascicoli_regole.h"
#include "core/caricaalbero.h"

using namespace velmo;
using namespace velmo::classification;
using namespace velmo::test;

namespace riepfascicoli_albero {

class Albero : public RiepFascicoliFixture {};

// Texts of the children of a node, in order.
QStringList figli(const ui::TreeNode* n)
{
    QStringList out;
    for (int i = 0; i < n->children(); ++i)
        out << n->child(i)->key() + u'=' + n->child(i)->text();
    return out;
}

} // namespace riepfascicoli_albero

using namespace riepfascicoli_albero;

// The demo scheme as the form loads it: caption first, every title as a root, numeric
// title keys made "S_..", the deeper keys kept as code paths, inactive levels and closed
// dossiers marked, classes without dossiers left without children.
TEST_F(Albero, DemoSchemeAsATree)
{
    auto& f = apri();
    EXPECT_EQ(f.caption(), "Ricerca protocolli Classificati");
    EXPECT_TRUE(dialoghi.messages().empty());
    const ui::TreeNodes& n = f.TrwAlbero->nodes();
    ASSERT_GT(n.count(), 1);
    EXPECT_EQ(n.item(1)->text(), "ALBERO DELLE CLASSIFICAZIONI");
    EXPECT_EQ(n.item(1)->key(), "");
    EXPECT_EQ(n.item(1)->children(), 0);
    EXPECT_EQ(f.TrwAlbero->lineStyle(), 1);

    QStringList radici;
    for (int i = 0; i < f.TrwAlbero->topLevelItemCount(); ++i) {
        auto* r = static_cast<ui::TreeNode*>(f.TrwAlbero->topLevelItem(i));
        radici << r->key() + u'=' + r->text();
    }
    EXPECT_EQ(radici, (QStringList{"=ALBERO DELLE CLASSIFICAZIONI", "S_01=Amministrazione", "S_02=Assistenza sanitaria",
                                   "S_03=Affari generali", "S_04=(*)  Archivio degli enti soppressi"}));
    EXPECT_EQ(figli(n.item("S_01")), (QStringList{"01|01=Organi e organizzazione", "01|02=Personale",
                                                  "01|03=Contabilita'"}));
    EXPECT_EQ(figli(n.item("01|02")), (QStringList{"01|02|01=Concorsi", "01|02|02=Fascicoli del personale",
                                                   "01|02|03=(*)  Formazione"}));
    const QStringList concorsi = figli(n.item("01|02|01"));
    EXPECT_TRUE(concorsi.contains("01|02|01|7=Concorso collaboratore amministrativo 2025"));
    EXPECT_TRUE(concorsi.contains("01|02|01|6=(*)  CONCORSO INFERMIERI 2024")) << "a closed dossier";
    EXPECT_EQ(n.item("01|01|01")->children(), 0) << "a class without dossiers";
    EXPECT_EQ(n.item("04|01|01|1")->text(), "(*)  CHIUSURA DELLA GESTIONE LIQUIDATORIA");
    for (int i = 1; i <= n.count(); ++i) {
        EXPECT_EQ(n.item(i)->tag(), "");
        EXPECT_EQ(n.item(i)->image(), "");
    }
    EXPECT_EQ(f.LwNomi->listItems().count(), 0);
    EXPECT_EQ(f.Label7->text(), "");
    EXPECT_EQ(f.Label3->text(), "");

    const auto c = nuoveChiamate();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].codice, 110);
    EXPECT_EQ(c[0].insieme, "PROTOCOLLO");
    EXPECT_EQ(c[0].istruzione, istruzioneAlbero("001"));
    EXPECT_TRUE(f.risultato().isArray());
}

// Another area's scheme is never shown; an area without a scheme gets the message and an
// empty tree, and the buttons then do nothing.
TEST_F(Albero, AreaWithoutSchemeGetsTheMessage)
{
    esegui("INSERT INTO Tab_Titolo (Tab_Ente, Tab_Codice, Tab_Descrizione, Tab_Attivo) VALUES ('002', '01', 'ALTRO ENTE', 1);"
           "INSERT INTO Tab_Categoria (Tab_Ente, Tab_CodiceTitolo, Tab_Codice, Tab_Descrizione, Tab_Attivo) VALUES ('002', '01', '01', 'X', 1);"
           "INSERT INTO Tab_Classe (Tab_Ente, Tab_CodiceTitolo, Tab_CodiceCategoria, Tab_Codice, Tab_Descrizione, Tab_Attivo) VALUES ('002', '01', '01', '01', 'Y', 1);");
    core::gOperatore.Ente = QStringLiteral("003");
    auto& f = apri();
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{riepfascicoli::MsgAlbero});
    EXPECT_EQ(dialoghi.messages().at(0).title, ui::programTitle());
    EXPECT_EQ(f.TrwAlbero->nodes().count(), 0);
    nuoveChiamate();
    f.CmdAggiorna_Click();
    f.cmdEspandi_Click();
    EXPECT_TRUE(nuoveChiamate().empty());

    host.closeAll();
    resetScriptedUi();
    core::gOperatore.Ente = QStringLiteral("002");
    auto& g = apri();
    EXPECT_TRUE(dialoghi.messages().empty());
    EXPECT_TRUE(g.TrwAlbero->nodes().item("S_01"));
    EXPECT_EQ(g.TrwAlbero->nodes().item("S_01")->text(), "ALTRO ENTE");
    EXPECT_FALSE(g.TrwAlbero->nodes().item("01|02"));
}

// Rows of one title that the server returns apart from each other join the nodes made the
// first time; a description that is missing adds no node, while its code is still
// remembered.
TEST(AlberoRighe, RepeatedAndMissingNodes)
{
    // title, descr, category, descr, class, descr, dossier, descr, closing, active x3
    const QList<QStringList> dati = {
        {"1", "UNO", "1", "CAT", "1", "CLA", "5", "F5", "", "1", "1", "1"},
        {"2", "DUE", "1", "CAT2", "1", "CLA2", "", "", "", "1", "0", "1"},
        {"1", "UNO", "1", "CAT", "1", "CLA", "6", "F6", "2025-01-01", "1", "1", "1"},
        {"1", "UNO", "2", "", "1", "SENZA PADRE", "", "", "", "1", "1", "1"},
    };
    Variant righe = Variant::array2(0, 11, 0, int(dati.size()) - 1);
    for (int j = 0; j < dati.size(); ++j)
        for (int i = 0; i < 12; ++i)
            righe(i, j) = dati[j][i];
    const std::vector<NodoAlbero> nodi = nodiAlbero(righe);
    const std::vector<NodoAlbero> attesi = {
        {"", "", "ALBERO DELLE CLASSIFICAZIONI"},
        {"", "1", "UNO"}, {"1", "1|1", "CAT"}, {"1|1", "1|1|1", "CLA"}, {"1|1|1", "1|1|1|5", "F5"},
        {"", "2", "DUE"}, {"2", "2|1", "(*)  CAT2"}, {"2|1", "2|1|1", "CLA2"},
        {"", "1", "UNO"}, {"1", "1|1", "CAT"}, {"1|1", "1|1|1", "CLA"}, {"1|1|1", "1|1|1|6", "(*)  F6"},
        {"1|2", "1|2|1", "SENZA PADRE"},
    };
    EXPECT_EQ(nodi, attesi);

    ui::TreeView albero(QStringLiteral("TrwAlbero"));
    Variant r = righeCaricaAlbero(nodi);
    core::CaricaAlbero(albero, r, 1, Variant(), QStringLiteral(";"));
    EXPECT_EQ(albero.nodes().count(), 9) << "repeated keys and the orphan class are skipped";
    EXPECT_EQ(figli(albero.nodes().item("1|1|1")), (QStringList{"1|1|1|5=F5", "1|1|1|6=(*)  F6"}));
    EXPECT_EQ(albero.nodes().item("2|1")->parentNode()->key(), "S_2");
}
