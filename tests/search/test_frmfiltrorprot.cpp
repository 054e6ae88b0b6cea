// The search window on a real register: what each level sees, the lists it offers, the
// toolbar keys and states, the masks and the failures.

#include "ricerca_fixture.h"

#include "search/ricerca_regole.h"
#include "support/controlli.h"
#include "support/serverdb.h"

using namespace velmo;
using namespace velmo::search;
using namespace velmo::test;

namespace frmfiltrorprot {

class Ricerca : public RicercaFixture {
protected:
    FrmFiltroRProt& cerca(FrmFiltroRProt& f)
    {
        f.ELABORATBAR(QStringLiteral("CERCA"));
        return f;
    }

    // Every department and office offered, the department (and office) chosen as a click
    // would, then "CERCA": the numbers listed.
    QStringList cercaNelDipartimento(int livello, bool conCoppie, const char* dip, const char* uff)
    {
        operatore(livello);
        core::gSessione.DipUffAbilitati = conCoppie ? coppie({{"AMM", "PERS"}, {"SAN", "IGIEN"}}) : Variant();
        auto& f = apri();
        f.Dip->clear();
        f.Dip->addItem(VoceNessuna);
        for (const char* d : {"AMM", "SAN", "PROT"})
            f.Dip->addItem(voceCodice(QString::fromLatin1(d), QStringLiteral("Dipartimento"), 5));
        scegli(*f.Dip, QString::fromLatin1(dip));
        // The choice of a department lists the offices the level may choose: every office
        // is offered to the test.
        f.Uff->clear();
        f.Uff->addItem(VoceNessuna);
        f.Uff->addItem(voceCodice("PERS", "Gestione del Personale", 5));
        if (*uff)
            scegli(*f.Uff, QString::fromLatin1(uff));
        cerca(f);
        QStringList trovati = numeri(f);
        f.Unload();
        return trovati;
    }

    // A chosen department narrows what the operator's level allows, never widens it.
    void dipartimentoRestringe()
    {
        struct Caso {
            int livello;
            bool coppie;
            const char* dip;
            const char* uff;
            QStringList attesi;
        };
        const Caso casi[] = {
            {6, false, "AMM", "", {R1}},
            {6, true, "SAN", "", {}},
            {7, false, "AMM", "", {R2, R1}},
            {7, false, "SAN", "", {}},
            {7, false, "AMM", "PERS", {}},
            {7, true, "AMM", "", {R4, R3, R2, R1}},
            {7, true, "AMM", "PERS", {R4, R3}},
            {7, true, "SAN", "", {R5, R4}},
            {8, false, "AMM", "", {R4, R3, R2, R1}},
            {8, false, "SAN", "", {R4}},
            {8, true, "SAN", "", {R5, R4}},
            {9, false, "SAN", "", {R5, R4}},
            {9, true, "AMM", "PERS", {R4, R3}},
        };
        for (const Caso& k : casi) {
            EXPECT_EQ(cercaNelDipartimento(k.livello, k.coppie, k.dip, k.uff), k.attesi)
                << "level " << k.livello << (k.coppie ? " with pairs, " : ", ") << k.dip << "/" << k.uff;
            // Whatever the department, nothing beyond what the level shows with none chosen.
            const QStringList senza = cercaNelDipartimento(k.livello, k.coppie, "", "");
            for (const QString& n : k.attesi)
                EXPECT_TRUE(senza.contains(n)) << n.toStdString() << " level " << k.livello;
        }
        EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join('\n').toStdString();
    }

    // A document type whose code is shorter than its list entry's padding.
    void tipoBreve(const std::function<void(const QString&)>& scrivi)
    {
        scrivi(QStringLiteral("DELETE FROM Tab_TipoDocumento WHERE Tab_Codice = 'A'"));
        scrivi(QStringLiteral("INSERT INTO Tab_TipoDocumento (Tab_Codice, Tab_Descrizione) VALUES ('A', 'Atto')"));
        scrivi(QStringLiteral("UPDATE Tab_Protocollo SET Tab_Tipologia = 'A' WHERE Tab_NumeroProtocollo = '") + R4 + "'");
        auto& f = apri();
        scegli(*f.CodTipoDoc, QStringLiteral("A"));
        ASSERT_EQ(vb::Left(f.CodTipoDoc->text(), 6), QStringLiteral("A   - "));
        cerca(f);
        EXPECT_EQ(numeri(f), QStringList{R4});
        f.Unload();
    }
};

// The central register on the PostgreSQL server: the same rows, the set "PROTOCOLLO" naming
// the server's database.
class RicercaSuServer : public Ricerca {
protected:
    void SetUp() override
    {
        Ricerca::SetUp();
        server = std::make_unique<test::ServerDatabase>(QStringList{"protocollo.sql", "demo/protocollo.sql"}, righe());
        core::TabellaSet(0, 1) = server->connection();
        core::gConfig.PathProtocollo = server->connection();
    }
    void TearDown() override
    {
        Ricerca::TearDown();
        server.reset();
    }
    std::unique_ptr<test::ServerDatabase> server;
};

} // namespace frmfiltrorprot

using namespace frmfiltrorprot;

TEST_F(Ricerca, AChosenDepartmentNarrowsTheLevel)
{
    dipartimentoRestringe();
}

TEST_F(RicercaSuServer, AChosenDepartmentNarrowsTheLevel)
{
    dipartimentoRestringe();
}

// The window opens as wide as its list's columns.
TEST_F(Ricerca, TheWindowAsksTheWidthOfItsList)
{
    test::chiedeLaLarghezzaDegliElenchi(apri());
}

TEST_F(Ricerca, ADocumentTypeWithAShortCodeIsFound)
{
    tipoBreve([this](const QString& sql) { esegui(sql); });
}

TEST_F(RicercaSuServer, ADocumentTypeWithAShortCodeIsFound)
{
    tipoBreve([this](const QString& sql) { server->exec(sql); });
}

// Criteria x levels: the registrations each operator finds, with and without enabled
// pairs. A level the rules do not name sees only its own registrations.
TEST_F(Ricerca, RowsByCriteriaAndLevel)
{
    struct Caso {
        const char* nome;
        int livello;
        bool coppie;
        const char* dip;
        const char* uff;
        QStringList attesi;
    };
    const QStringList tutti{R5, R4, R3, R2, R1};
    const Caso casi[] = {
        {"none", 6, false, "", "", {R1}},
        {"none", 7, false, "", "", {R2, R1}},
        {"none", 7, true, "", "", tutti},
        {"none", 8, false, "", "", {R4, R3, R2, R1}},
        {"none", 8, true, "", "", tutti},
        {"none", 9, false, "", "", tutti},
        {"none", 5, true, "", "", {R1}},
        {"AMM", 9, false, "AMM", "", {R4, R3, R2, R1}},
        {"AMM/PERS", 9, false, "AMM", "PERS", {R4, R3}},
        {"AMM", 6, false, "AMM", "", {R1}},
        {"AMM", 0, false, "AMM", "", {R1}},
    };
    for (const Caso& k : casi) {
        operatore(k.livello);
        if (k.livello == 0 || k.livello == 5)
            core::gOperatore.Codice = QStringLiteral("OPER6");
        core::gSessione.DipUffAbilitati = k.coppie ? coppie({{"AMM", "PERS"}, {"SAN", "IGIEN"}}) : Variant();
        auto& f = apri();
        // Every department is offered to the test: the window's lists narrow what a level
        // may choose, the filter is what is checked here.
        f.Dip->clear();
        f.Dip->addItem(VoceNessuna);
        f.Dip->addItem(voceCodice("AMM", "Dipartimento Amministrativo", 5));
        f.Uff->clear();
        f.Uff->addItem(VoceNessuna);
        f.Uff->addItem(voceCodice("PERS", "Gestione del Personale", 5));
        scegli(*f.Dip, QString::fromLatin1(k.dip));
        if (*k.uff)
            scegli(*f.Uff, QString::fromLatin1(k.uff));
        cerca(f);
        EXPECT_EQ(numeri(f), k.attesi) << k.nome << " level " << k.livello << (k.coppie ? " with pairs" : "");
        EXPECT_EQ(f.Label6->text(), QStringLiteral("Sono stati trovati N. %1 Protocolli").arg(k.attesi.size()));
        EXPECT_TRUE(f.Label6->isVisibleTo(&f));
        f.Unload();
    }
    EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join('\n').toStdString();
}

// Each free criterion on the register; typed quotes and wildcards are found as typed.
TEST_F(Ricerca, FreeCriteriaFoundAsTyped)
{
    struct Caso {
        const char* nome;
        std::function<void(FrmFiltroRProt&)> imposta;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"number", [](FrmFiltroRProt& f) { f.txtAnno->setText("2025"); f.TxtNumero->setText("103"); }, {R3}},
        {"emergency", [](FrmFiltroRProt& f) { f.TxtNumEme->setText("12"); }, {R1}},
        {"date =", [](FrmFiltroRProt& f) { f.DataProtocollo->setText("12/03/2025"); }, {R3}},
        {"date >=", [](FrmFiltroRProt& f) {
             f.cmbOperatori(1)->setText(">=");
             f.DataProtocollo->setText("12/03/2025");
         }, {R5, R4, R3}},
        {"invalid date ignored", [](FrmFiltroRProt& f) { f.DataProtocollo->setText("31/02/2025"); },
         {R5, R4, R3, R2, R1}},
        {"main correspondent", [](FrmFiltroRProt& f) { f.CodiceMitDest->setText("verdi"); }, {R5, R1}},
        {"further recipient with quote and %", [](FrmFiltroRProt& f) { f.CodiceMitDest->setText("D'ANGELO 50%"); },
         {R2}},
        {"underscore as typed", [](FrmFiltroRProt& f) { f.CodiceMitDest->setText("I_M"); }, {R2}},
        {"underscore is no wildcard", [](FrmFiltroRProt& f) { f.CodiceMitDest->setText("I_V"); }, {}},
        {"subject with %", [](FrmFiltroRProt& f) { f.Oggetto->setText("50%"); }, {R5}},
        {"subject with quote", [](FrmFiltroRProt& f) { f.Oggetto->setText("dell'assistito"); }, {R1}},
        {"percent is no wildcard", [](FrmFiltroRProt& f) { f.Oggetto->setText("%IGIENE"); }, {}},
        {"document type", [](FrmFiltroRProt& f) { scegli(*f.CodTipoDoc, "FAT"); }, {R3}},
        {"outgoing only", [](FrmFiltroRProt& f) { f.OptTipoProtocollo(0)->setValue(0); }, {R4, R2}},
        {"neither type", [](FrmFiltroRProt& f) {
             f.OptTipoProtocollo(0)->setValue(0);
             f.OptTipoProtocollo(1)->setValue(0);
         }, {R5, R4, R3, R2, R1}},
    };
    for (const Caso& k : casi) {
        auto& f = apri();
        k.imposta(f);
        cerca(f);
        EXPECT_EQ(numeri(f), k.attesi) << k.nome;
        EXPECT_EQ(f.Label6->text(), QStringLiteral("Sono stati trovati N. %1 Protocolli").arg(k.attesi.size())) << k.nome;
        f.Unload();
    }
    EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join('\n').toStdString();
}

// The list's rows as shown: every column, the state in words, private rows masked for an
// operator whose privacy right is "N" only; keys after the search.
TEST_F(Ricerca, ListRowsAndMask)
{
    operatore(7);
    core::gSessione.DipUffAbilitati = coppie({{"AMM", "PERS"}});
    auto& f = apri();
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA");
    EXPECT_TRUE(f.Label6->isHidden());
    cerca(f);
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA;STAMPA");
    EXPECT_EQ(core::gBarra.TastiAttivi, "ESCI;CERCA;STAMPA");
    const QString asterischi(41, u'*');
    EXPECT_EQ(riga(*f.LwProtocolli, 1), "E|20250000103|12/03/2025|FATTURA ACQUA|FORNITURE SANITARIE EMILIANE SRL|Cancellato|OPER8");
    EXPECT_EQ(riga(*f.LwProtocolli, 2), "U|20250000102|11/03/2025|" + asterischi + "|" + asterischi + "|Attivo|OPER7");
    EXPECT_EQ(f.LwProtocolli->listItems().item(1)->key(), "K1");
    EXPECT_EQ(f.LwProtocolli->listItems().item(3)->key(), "K3");
    QStringList titoli;
    for (int i = 1; i <= f.LwProtocolli->columnHeaders().count(); ++i)
        titoli << f.LwProtocolli->columnHeaders().item(i)->text();
    EXPECT_EQ(titoli, (QStringList{"Tipo", "N° Protocollo", "Data Protocollo", "Oggetto", "Mittente/Destinatario",
                                   "Stato", "Operatore"}));
    for (const char* privacy : {"S", ""}) {
        core::gOperatore.AbilPrivacy = QString::fromLatin1(privacy);
        cerca(f);
        EXPECT_EQ(riga(*f.LwProtocolli, 2), "U|20250000102|11/03/2025|ESITO DEL RICOVERO|COMUNE DI VALDORIA|Attivo|OPER7");
    }
    // A click on a heading sorts by it, ascending first; a ticked row becomes the selection.
    f.LwProtocolli_ColumnClick(f.LwProtocolli->columnHeaders().item(2));
    EXPECT_EQ(numeri(f), (QStringList{R1, R2, R3}));
    ui::ListItem* seconda = f.LwProtocolli->listItems().item(2);
    f.LwProtocolli_ItemCheck(seconda);
    EXPECT_TRUE(seconda->checked());
    EXPECT_EQ(f.LwProtocolli->selectedItem(), seconda);
}

// The criteria messages stop the search before any read; the statement the server
// refuses is told, never shown as nothing found; no row is a count of 0.
TEST_F(Ricerca, RefusalsAndFailures)
{
    auto& f = apri();
    nuoveChiamate();
    f.txtAnno->setText("2025");
    cerca(f);
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{messaggi::EntrambiAnnoNumero});
    EXPECT_TRUE(f.Label6->isHidden());
    f.txtAnno->clear();
    f.TxtNumEme->setText("1-2-3");
    cerca(f);
    EXPECT_EQ(dialoghi.messageTexts().last(), messaggi::Numerico);
    EXPECT_TRUE(nuoveChiamate().empty());

    f.TxtNumEme->clear();
    f.Oggetto->setText("NESSUNO HA QUESTO OGGETTO");
    cerca(f);
    EXPECT_EQ(f.Label6->text(), "Sono stati trovati N. 0 Protocolli");
    EXPECT_FALSE(f.Label6->isHidden());
    EXPECT_EQ(nuoveChiamate().size(), 1u);
    EXPECT_TRUE(f.testoSQL().startsWith("SELECT distinct top 150 "));

    *guasto = QStringLiteral("distinct top");
    const size_t prima = dialoghi.messages().size();
    cerca(f);
    ASSERT_EQ(dialoghi.messages().size(), prima + 1);
    EXPECT_EQ(dialoghi.messages().back().text, "guasto simulato");
    EXPECT_TRUE(f.Label6->isHidden());
    EXPECT_EQ(f.LwProtocolli->listItems().count(), 0);
}

// The lists of the criteria panel by level: departments, the offices at load and after a
// department choice.
TEST_F(Ricerca, ListsByLevel)
{
    const QString nessuna = VoceNessuna;
    struct Caso {
        int livello;
        bool coppie;
        QStringList dipartimenti;
        QStringList ufficiAlCarico;
        const char* scelto;
        QStringList ufficiScelti;
    };
    const QString amm = voceCodice("AMM", "Dipartimento Amministrativo", 5);
    const QString prot = voceCodice("PROT", "Protocollo Generale", 5);
    const QString san = voceCodice("SAN", "Dipartimento di Prevenzione", 5);
    const QString pers = voceCodice("PERS", "Gestione del Personale", 5);
    const QString rag = voceCodice("RAG", "Ragioneria", 5);
    const QString uprot = voceCodice("UPROT", "Ufficio Protocollo", 5);
    const QString igien = voceCodice("IGIEN", "Igiene Pubblica", 5);
    const QString veter = voceCodice("VETER", "Servizio Veterinario", 5);
    const Caso casi[] = {
        {6, true, {nessuna, amm, prot}, {nessuna, uprot}, "PROT", {nessuna, uprot}},
        {6, true, {nessuna, amm, prot}, {nessuna, uprot}, "AMM", {nessuna}},
        {7, true, {nessuna, amm, san}, {nessuna, rag}, "SAN", {nessuna, igien}},
        {7, true, {nessuna, amm, san}, {nessuna, rag}, "AMM", {nessuna, pers, rag}},
        {7, false, {nessuna, amm}, {nessuna, rag}, "AMM", {nessuna, rag}},
        {8, true, {nessuna, amm, san}, {nessuna, pers, rag}, "AMM", {nessuna, pers, rag}},
        {8, true, {nessuna, amm, san}, {nessuna, pers, rag}, "SAN", {nessuna, igien}},
        {9, false, {nessuna, amm, san, prot}, {}, "SAN", {nessuna, igien, veter}},
        {9, false, {nessuna, amm, san, prot}, {}, "", {}},
        {4, false, {nessuna, prot}, {nessuna, uprot}, "PROT", {nessuna, uprot}},
    };
    for (const Caso& k : casi) {
        operatore(k.livello);
        core::gSessione.DipUffAbilitati = k.coppie ? (k.livello == 6 ? coppie({{"AMM", "PERS"}})
                                                                     : coppie({{"SAN", "IGIEN"}, {"AMM", "PERS"}}))
                                                   : Variant();
        auto& f = apri();
        EXPECT_EQ(voci(*f.Dip), k.dipartimenti) << k.livello;
        EXPECT_EQ(voci(*f.Uff), k.ufficiAlCarico) << k.livello;
        EXPECT_EQ(f.Dip->listIndex(), 0);
        cerca(f);
        scegli(*f.Dip, QString::fromLatin1(k.scelto));
        EXPECT_EQ(voci(*f.Uff), k.ufficiScelti) << k.livello << " " << k.scelto;
        // A department choice clears the result list and the count.
        EXPECT_EQ(f.LwProtocolli->listItems().count(), 0);
        EXPECT_TRUE(f.Label6->isHidden());
        f.Unload();
    }
    EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join('\n').toStdString();
}

// Opening: "150" rows, both types ticked, "=" offered for the date, fields empty, the
// document types by description; two windows at once keep their own criteria.
TEST_F(Ricerca, OpeningAndSeveralWindows)
{
    auto& a = apri();
    EXPECT_EQ(a.caption(), "Ricerca Protocolli");
    EXPECT_EQ(a.Combo1->text(), "150");
    EXPECT_EQ(a.OptTipoProtocollo(0)->value(), ui::CheckBox::Checked);
    EXPECT_EQ(a.OptTipoProtocollo(1)->value(), ui::CheckBox::Checked);
    EXPECT_EQ(a.cmbOperatori(1)->text(), "=");
    EXPECT_EQ(voci(*a.CodTipoDoc).mid(0, 3), (QStringList{VoceNessuna, "CIR - Circolare", "DEL - Delibera"}));
    EXPECT_TRUE(a.Picture1->isHidden());
    a.Oggetto->setText("FATTURA");
    cerca(a);
    auto* b = dynamic_cast<FrmFiltroRProt*>(host.showChild(ui::createForm(NomeFrmFiltroRProt)));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b, &a);
    EXPECT_EQ(b->Oggetto->text(), "");
    cerca(*b);
    EXPECT_EQ(numeri(a), QStringList{R3});
    EXPECT_EQ(numeri(*b).size(), 5);
}

// Installation 391 names the office "Unità Operativa" in the criteria from the load and
// in the detail from the activation.
TEST_F(Ricerca, Installation391)
{
    core::gParametri.CodiceASL = QStringLiteral("391");
    auto& f = apri();
    EXPECT_EQ(f.Label(9)->caption(), "Unità Operativa");
    EXPECT_EQ(f.Label(20)->caption(), "Unità Operativa");
    EXPECT_EQ(f.Label(19)->caption(), "Ufficio");
}
