/*
 * Exercises three small dialogs: the counter list FrmStart, the about box and the message list.
 * FrmStart takes its parameters through members, and showModal() makes it ask for its data. A fake
 * general server records each request and answers with a prepared grid, so a test can compare both
 * the exact SQL sent and the rows shown. Refused parameters must give one message, close the form
 * and send no request. The other two forms need no server: their captions are read and their
 * closing handlers called.
 */
#include "shell/frmabout.h"
#include "shell/frmmessaggio.h"
#include "shell/frmstart.h"

#include "platform/ui/service.h"
#include "servergenerale_finto.h"
#include "support/scripted_ui.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::shell;
using velmo::test::ServerGeneraleFinto;

namespace {

// Reads the header item and not the rows, so the headings are returned even for an empty list.
QStringList intestazioni(ui::ListView& lista)
{
    QStringList out;
    for (int i = 0; i < lista.columnCount(); ++i)
        out << lista.headerItem()->text(i);
    return out;
}

// Joins the cells of a row with a bar, as in 2025|20881, so one expectation compares contents,
// columns and order of the whole list.
QStringList righe(ui::ListView& lista)
{
    QStringList out;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        QStringList celle;
        for (int c = 0; c < lista.columnCount(); ++c)
            celle << lista.topLevelItem(i)->text(c);
        out << celle.join('|');
    }
    return out;
}

TEST(FrmStart, AreaCountersAreListedNewestYearFirst)
{
    ServerGeneraleFinto server;
    // Set before showModal(), because the form sends its request while it is being shown. The rows
    // are given newest first already: the sorting is left to the ORDER BY checked below, and the
    // form has to keep the order it receives.
    server.rispondi([](const ServerGeneraleFinto::Chiamata&) {
        return ServerGeneraleFinto::griglia({"Tab_AnnoProtocollo", "Tab_ProtocolloEntrata"},
                                            {{"2025", "20881"}, {"2024", "19517"}});
    });
    auto f = ui::makeForm<FrmStart>();
    f->CodiceEnte = "001";
    f->NomeTabella = "TAB_STARTPROTOCOLLO";
    // The caption belongs to the caller and must still be there after loading.
    f->Label1->setCaption("CONTATORI ENTE Azienda");
    f->showModal();

    ASSERT_EQ(server.chiamate().size(), 1u);
    EXPECT_EQ(server.chiamate()[0].codice, 101);
    EXPECT_EQ(server.chiamate()[0].set, "PROTOCOLLO");
    EXPECT_EQ(server.chiamate()[0].istruzione,
              "SELECT Tab_AnnoProtocollo,Tab_ProtocolloEntrata  FROM TAB_STARTPROTOCOLLO "
              "WHERE Tab_CodiceEnte= '001' ORDER BY Tab_AnnoProtocollo DESC");
    EXPECT_EQ(intestazioni(*f->LwStart), QStringList({"Anno Prot.", "Ultimo Protocollo Assegnato"}));
    EXPECT_EQ(righe(*f->LwStart), QStringList({"2025|20881", "2024|19517"}));
    EXPECT_EQ(f->Label1->caption(), "CONTATORI ENTE Azienda");
    EXPECT_TRUE(test::scriptedUi().messages().empty());
}

TEST(FrmStart, DepartmentCountersNameTheDepartmentAndDoubleQuotes)
{
    ServerGeneraleFinto server;
    server.rispondi([](const ServerGeneraleFinto::Chiamata&) {
        return ServerGeneraleFinto::griglia(
            {"Tab_AnnoProtocollo", "Tab_ProtocolloEntrata", "tab_protocolloUscita"}, {});
    });
    auto f = ui::makeForm<FrmStart>();
    // Parameters go in by member name here; a name that is not accepted stops the test, since the
    // form would run without it. The quote in 0'1 has to reach the server doubled, as '0''1', to
    // stay inside the SQL literal.
    ASSERT_TRUE(f->setMember("CodiceEnte", "0'1"));
    ASSERT_TRUE(f->setMember("CodiceDipartimento", "PROT"));
    ASSERT_TRUE(f->setMember("NomeTabella", "TAB_STARTDIPARTIMENTI"));
    f->showModal();

    ASSERT_EQ(server.chiamate().size(), 1u);
    EXPECT_EQ(server.chiamate()[0].istruzione,
              "SELECT Tab_AnnoProtocollo,Tab_ProtocolloEntrata,tab_protocolloUscita  FROM "
              "TAB_STARTDIPARTIMENTI WHERE Tab_CodiceEnte= '0''1' and Tab_CodDipartimento= 'PROT' "
              "ORDER BY Tab_AnnoProtocollo DESC");
    // No counters: an empty list under its headings.
    EXPECT_EQ(intestazioni(*f->LwStart),
              QStringList({"Anno Prot.", "Ultimo Prot. Entrata", "Ultimo Prot. Uscita"}));
    EXPECT_EQ(f->LwStart->topLevelItemCount(), 0);
}

TEST(FrmStart, WrongParametersAreRefusedAndCloseTheForm)
{
    struct Caso {
        const char* nome;
        const char* ente;
        const char* dipartimento;
        const char* tabella;
    };
    // Blank texts count as missing and the table name is compared with its case. A department is
    // demanded only with the department table: the first test does without one.
    const Caso casi[] = {
        {"no area", "  ", "", "TAB_STARTPROTOCOLLO"},
        {"no table", "001", "", " "},
        {"table in small letters", "001", "", "tab_startprotocollo"},
        {"department table without department", "001", " ", "TAB_STARTDIPARTIMENTI"},
        {"unknown table", "001", "", "TAB_OPERATORI"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        test::resetScriptedUi();
        // A new server in each pass, so an empty call list speaks for this case alone.
        ServerGeneraleFinto server;
        auto f = ui::makeForm<FrmStart>();
        f->CodiceEnte = c.ente;
        f->CodiceDipartimento = c.dipartimento;
        f->NomeTabella = c.tabella;
        f->showModal();
        EXPECT_EQ(test::scriptedUi().messageTexts(), QStringList({MsgParametriFrmStart}));
        EXPECT_TRUE(f->isUnloaded());
        EXPECT_TRUE(server.chiamate().empty());
    }
}

TEST(FrmAbout, ShowsTitleAndThreeNumbersOfTheVersion)
{
    // Set before the form is made, because its caption and title are built from it.
    ui::setProgramTitle("Velmo");
    auto f = ui::makeForm<frmAbout>();
    EXPECT_EQ(f->caption(), "Informazioni su Velmo");
    EXPECT_EQ(f->lblTitle->caption(), "Velmo");
    const auto v = versioneProgramma();
    // The third of the four numbers is skipped: 3, 1, 0, 42 would show as Versione 3.1.42.
    EXPECT_EQ(f->lblVersion->caption(), QString("Versione %1.%2.%3").arg(v[0]).arg(v[1]).arg(v[3]));
    EXPECT_EQ(f->lblDescription->caption(), "Software di gestione Protocollo Informatico");
    f->cmdOK_Click();
    EXPECT_TRUE(f->isUnloaded());
}

TEST(FrmMessaggio, ShowsTheCallersLinesAndClosesOnEsci)
{
    auto f = ui::makeForm<FRMMessaggio>();
    EXPECT_EQ(f->caption(), "Messaggio");
    f->Label1->setCaption("Titolo");
    f->List1->addItem("riga 1");
    EXPECT_EQ(f->List1->listCount(), 1);
    EXPECT_EQ(f->Command1->caption(), "ESCI");
    f->Command1_Click();
    EXPECT_TRUE(f->isUnloaded());
}

} // namespace
