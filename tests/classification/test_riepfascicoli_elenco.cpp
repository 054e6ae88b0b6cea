#include "riepfascicoli_fixture.h"

#include "classification/riepfascicoli_regole.h"

using namespace velmo;
using namespace velmo::classification;
using namespace velmo::test;

namespace riepfascicoli_elenco {

class Elenco : public RiepFascicoliFixture {
protected:
    void SetUp() override
    {
        RiepFascicoliFixture::SetUp();
        popola();
    }
};

Variant coppie(std::initializer_list<std::pair<const char*, const char*>> lista)
{
    if (lista.size() == 0)
        return Variant();
    Variant c = Variant::array2(0, 1, 0, int(lista.size()) - 1);
    int j = 0;
    for (const auto& [d, u] : lista) {
        c(0, j) = QString::fromLatin1(d);
        c(1, j) = QString::fromLatin1(u);
        ++j;
    }
    return c;
}

} // namespace riepfascicoli_elenco

using namespace riepfascicoli_elenco;

// A class lists the registrations of all its dossiers once each, in number order; a
// dossier only its own; the headings say which. A registration whose correspondent is
// missing from the address book is not listed.
TEST_F(Elenco, ClassAndDossier)
{
    auto& f = apri();
    nuoveChiamate();
    clic(f, Classe);
    EXPECT_EQ(f.Label7->text(), "Documenti appartenenti alla classe:");
    EXPECT_EQ(f.Label3->text(), "02.01.01 - RICOVERI");
    EXPECT_EQ(numeri(f), (QStringList{R1, R2, R3, R5}));
    EXPECT_EQ(riga(*f.LwNomi, 1).section(u'|', 0, 4),
              "E|20250030001|31/03/2025|RICHIESTA \"URGENTE\" DI RICOVERO DELL'ASSISTITO|VERDI GIUSEPPE");
    EXPECT_TRUE(riga(*f.LwNomi, 1).section(u'|', 5).startsWith("VIA DEI MILLE, 7")) << riga(*f.LwNomi, 1).toStdString();
    QStringList titoli;
    for (int i = 1; i <= f.LwNomi->columnHeaders().count(); ++i)
        titoli << f.LwNomi->columnHeaders().item(i)->text();
    EXPECT_EQ(titoli, (QStringList{"Tipo", "Protocollo", "Data protocollo", "Oggetto", "Mittente/Destinatario",
                                   "Indirizzo Mittente"}));
    const auto c = nuoveChiamate();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].insieme, "PROTOCOLLO");
    EXPECT_TRUE(c[0].istruzione.contains("WHERE (Tab_ProFascicoli.Tab_Titolo='02') AND (Tab_ProFascicoli.Tab_Categoria='01')"
                                         "       AND (Tab_ProFascicoli.Tab_Classe='01')        AND (Tab_Protocollo.Tab_Ente ='001') "));
    EXPECT_TRUE(c[0].istruzione.endsWith(" ORDER by Tab_Protocollo.Tab_NumeroProtocollo "));
    EXPECT_TRUE(f.risultato().isArray());
    EXPECT_EQ(f.risultato().ubound(1) - f.risultato().lbound(1), 6) << "seven fields";

    clic(f, "02|01|01|2");
    EXPECT_EQ(f.Label7->text(), "Documenti inseriti nel fascicolo:");
    EXPECT_EQ(f.Label3->text(), "02.01.01.2 - (*)  RICOVERI 2024");
    EXPECT_EQ(numeri(f), (QStringList{R3, R5}));
    EXPECT_TRUE(nuoveChiamate().at(0).istruzione.contains(
        "AND (Tab_ProFascicoli.Tab_Classe='01') AND (Tab_ProFascicoli.Tab_CodiceFascicolo=2) "));
    clic(f, "02|01|01|1");
    EXPECT_EQ(numeri(f), (QStringList{R1, R2, R3}));
    EXPECT_TRUE(dialoghi.messages().empty());
}

// A click on the caption, a title or a category only opens or closes it: headings, list
// and filter stay as the last listing left them, and nothing is read. "Aggiorna Elenco"
// does the same on such a node, and nothing without a selected node.
TEST_F(Elenco, UpperNodesOnlyOpenAndClose)
{
    auto& f = apri();
    f.CmdAggiorna_Click();
    EXPECT_EQ(f.cmbOperatori->text(), ">=");
    clic(f, Classe);
    nuoveChiamate();
    for (const char* chiave : {"S_02", "02|01", ""}) {
        SCOPED_TRACE(chiave);
        ui::TreeNode* n = *chiave ? f.TrwAlbero->nodes().item(QString::fromLatin1(chiave)) : f.TrwAlbero->nodes().item(1);
        ASSERT_TRUE(n);
        const bool aperto = n->isExpanded();
        f.TrwAlbero->setSelectedItem(n);
        f.TrwAlbero_NodeClick(n);
        if (n->children() > 0) {
            EXPECT_EQ(n->isExpanded(), !aperto);
        }
        f.CmdAggiorna_Click();
        EXPECT_EQ(n->isExpanded(), aperto);
        EXPECT_EQ(f.Label3->text(), "02.01.01 - RICOVERI");
        EXPECT_EQ(numeri(f).size(), 4);
    }
    EXPECT_TRUE(nuoveChiamate().empty());

    f.cmdEspandi_Click();
    for (int i = 1; i <= f.TrwAlbero->nodes().count(); ++i)
        if (f.TrwAlbero->nodes().item(i)->children() > 0) {
            EXPECT_TRUE(f.TrwAlbero->nodes().item(i)->isExpanded());
        }
    f.cmdComprimi_Click();
    for (int i = 1; i <= f.TrwAlbero->nodes().count(); ++i)
        EXPECT_FALSE(f.TrwAlbero->nodes().item(i)->isExpanded());
}

// What each level sees of the class, with and without enabled pairs.
TEST_F(Elenco, VisibilityPerLevel)
{
    struct Caso {
        const char* name;
        int livello;
        const char* codice;
        const char* dipartimento;
        const char* ufficio;
        Variant coppie;
        QStringList attesi;
    } casi[] = {
        {"level 9: the whole area", 9, "OPER9", "PROT", "UPROT", Variant(), {R1, R2, R3, R5}},
        {"level 6: what the operator registered", 6, "OPER6", "PROT", "UPROT", Variant(), {R1}},
        {"level 7: its office registered or received", 7, "OPER9", "PROT", "UPROT", Variant(), {R1, R2, R3}},
        {"level 7: another office", 7, "OPERX", "SAN", "IGIEN", Variant(), {R1, R3, R5}},
        {"level 7: an office that only received", 7, "OPER7", "AMM", "RAG", Variant(), {R1, R2}},
        {"level 7 with an enabled pair", 7, "OPER7", "AMM", "RAG", coppie({{"SAN", "IGIEN"}}), {R1, R2, R3, R5}},
        {"level 8: its department registered or received", 8, "OPER8", "AMM", "PERS", Variant(), {R1, R2, R3}},
        {"level 8 with two pairs", 8, "OPER8", "AMM", "PERS", coppie({{"SAN", "IGIEN"}, {"XX", "YY"}}), {R1, R2, R3, R5}},
        {"level 8 of a department with nothing", 8, "OPERX", "XX", "YY", Variant(), {}},
    };
    auto& f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        core::gOperatore.Livello = int16_t(c.livello);
        core::gOperatore.Codice = QString::fromLatin1(c.codice);
        core::gOperatore.Dipartimento = QString::fromLatin1(c.dipartimento);
        core::gOperatore.Ufficio = QString::fromLatin1(c.ufficio);
        core::gSessione.DipUffAbilitati = c.coppie;
        clic(f, Classe);
        EXPECT_EQ(numeri(f), c.attesi);
    }
}

TEST(ElencoIstruzione, PairGroupOfTheVisibilityClause)
{
    const NodoElenco nodo{"1", "2", "3", std::nullopt};
    VisibilitaElenco chi{"001", "OPER7", "AMM", "RAG", 7, Variant()};
    EXPECT_TRUE(istruzioneElenco(nodo, ">=", std::nullopt, chi)
                    .endsWith(" and ((Tab_SedeRicezione='AMM' AND Tab_UfficioRegistrazione='RAG') OR "
                              "(Tab_Iter_Destinatari.Tab_UfficioDestinatario = 'RAG') )  ORDER by Tab_Protocollo.Tab_NumeroProtocollo "));
    chi.livello = 8;
    chi.coppie = coppie({{"A", "1"}, {"B", "2"}, {"C", "3"}});
    EXPECT_TRUE(istruzioneElenco(nodo, ">=", std::nullopt, chi)
                    .endsWith(" and (Tab_SedeRicezione='AMM' OR Tab_Uffici.Tab_Dipartimento ='AMM'  OR ("
                              "(Tab_SedeRicezione='A' AND Tab_UfficioRegistrazione='1')  OR (Tab_SedeRicezione='B' AND "
                              "Tab_UfficioRegistrazione='2')  OR (Tab_SedeRicezione='C' AND Tab_UfficioRegistrazione='3') )) "
                              " ORDER by Tab_Protocollo.Tab_NumeroProtocollo "));
    chi.livello = 6;
    EXPECT_TRUE(istruzioneElenco(nodo, ">=", std::nullopt, chi)
                    .endsWith(" and Tab_Protocollo.Tab_CodiceOpeReg='OPER7' ORDER by Tab_Protocollo.Tab_NumeroProtocollo "));

    // Codes and the operator's values are quoted; a dossier code goes in as its number.
    chi.livello = 9;
    const QString sql = istruzioneElenco(NodoElenco{"A'B", "2", "3", QStringLiteral("00012")}, ">=", QDate(2005, 3, 31), chi);
    EXPECT_TRUE(sql.contains("(Tab_ProFascicoli.Tab_Titolo='A''B')"));
    EXPECT_TRUE(sql.contains("(Tab_ProFascicoli.Tab_CodiceFascicolo=12) "));
    EXPECT_TRUE(sql.contains(" AND (Tab_Protocollo.Tab_DataProtocollo>='03/31/2005')"));
    EXPECT_EQ(operatoreData("<= ; DELETE"), ">=");
    EXPECT_EQ(operatoreData("<"), "<");
}

// Subject and correspondent of a private registration are 35 asterisks for an operator
// without the privacy right (an empty flag counts as private), and so is the address,
// which would name the correspondent as well; type, number and date stay in clear.
TEST_F(Elenco, PrivateRegistrationsMasked)
{
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    auto& f = apri();
    clic(f, Classe);
    ASSERT_EQ(numeri(f), (QStringList{R1, R2, R3, R5}));
    const QString stelle(35, u'*');
    EXPECT_EQ(f.LwNomi->listItems().item(2)->subItem(3), stelle);
    EXPECT_EQ(f.LwNomi->listItems().item(2)->subItem(4), stelle);
    EXPECT_EQ(f.LwNomi->listItems().item(2)->subItem(2), "01/04/2025");
    EXPECT_EQ(f.LwNomi->listItems().item(2)->subItem(5), stelle);
    EXPECT_TRUE(f.LwNomi->listItems().item(3)->subItem(5).startsWith("VIA")) << "not private";
    EXPECT_EQ(f.LwNomi->listItems().item(4)->subItem(3), stelle) << "empty flag";
    EXPECT_EQ(f.LwNomi->listItems().item(3)->subItem(3), "DIMISSIONI");

    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    clic(f, Classe);
    EXPECT_EQ(f.LwNomi->listItems().item(2)->subItem(3), "ESITO DEL RICOVERO");
    EXPECT_EQ(f.LwNomi->listItems().item(4)->subItem(4), "COMUNE DI VALDORIA");
    EXPECT_TRUE(f.LwNomi->listItems().item(2)->subItem(5).startsWith("PIAZZA DEL MUNICIPIO"));
}

// The date filter: blank means none, whatever the operator; an empty operator compares
// with ">="; a date that does not exist is refused before any read, with the headings
// already showing the new node and the list untouched.
TEST_F(Elenco, DateFilter)
{
    struct Caso {
        const char* name;
        QString operatore;
        QString data;
        QStringList attesi;
    } casi[] = {
        {"blank date", "=", "", {R1, R2, R3, R5}},
        {"equal", "=", "31/03/2025", {R1}},
        {"after", ">", "31/03/2025", {R2, R3, R5}},
        {"up to", "<=", "01/04/2025", {R1, R2}},
        {"no operator", "", "02/04/2025", {R3, R5}},
    };
    auto& f = apri();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        f.cmbOperatori->setText(c.operatore);
        f.DataProtocollo->setText(c.data);
        clic(f, Classe);
        EXPECT_EQ(numeri(f), c.attesi);
    }
    EXPECT_EQ(f.cmbOperatori->text(), "") << "a click leaves the empty box as it is";
    EXPECT_TRUE(dialoghi.messages().empty());

    clic(f, "02|01|01|1");
    nuoveChiamate();
    f.DataProtocollo->setText(QStringLiteral("31/02/2025"));
    clic(f, "02|01|01|2");
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{riepfascicoli::MsgData});
    EXPECT_TRUE(nuoveChiamate().empty());
    EXPECT_EQ(f.Label3->text(), "02.01.01.2 - (*)  RICOVERI 2024");
    EXPECT_EQ(numeri(f), QStringList{R3}) << "the list of dossier 1 from 02/04/2025";
}

// Headings sort by their column, the order flipping at every click on any heading; the
// next listing comes in number order again.
TEST_F(Elenco, SortByHeading)
{
    auto& f = apri();
    clic(f, Classe);
    auto intestazione = [&](int i) {
        f.LwNomi_ColumnClick(f.LwNomi->columnHeaders().item(i));
        return numeri(f);
    };
    EXPECT_EQ(intestazione(4), (QStringList{R3, R2, R1, R5})) << "by subject, ascending";
    EXPECT_EQ(intestazione(4), (QStringList{R5, R1, R2, R3})) << "descending";
    intestazione(1);
    EXPECT_EQ(f.LwNomi->listItems().item(1)->text() + f.LwNomi->listItems().item(4)->text(), "EU")
        << "by type, ascending again";
    EXPECT_FALSE(f.LwNomi->sorted());
    f.CmdAggiorna_Click();
    EXPECT_EQ(numeri(f), (QStringList{R1, R2, R3, R5}));
}
