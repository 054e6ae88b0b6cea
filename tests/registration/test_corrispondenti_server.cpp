// The correspondents' forms against the protocol server stand-in the program runs with.

#include "corrispondenti_fixture.h"

#include "registration/frmaltridest.h"
#include "registration/frmmittlight.h"
#include "servers/protocollo/serverprotocollo.h"

namespace velmo::registration {
namespace test_corrispondenti_server {

using test::scriptedUi;

// Runs the forms against the registered protocol server in place of the recording `server` of the
// base fixture. That one stays registered under its own name but is no longer the one
// gSrvProtocollo points to.
class CorrispondentiServerTest : public test::CorrispondentiFixture {
protected:
    void SetUp() override
    {
        CorrispondentiFixture::SetUp();
        // Has to follow the base SetUp, which sets ProgID to the recording server's name and would
        // overwrite this one.
        core::gSrvProtocollo.ProgID = QStringLiteral("Prova.ProtocolloReale");
        servers::registraServerProtocollo(core::gSrvProtocollo.ProgID);
    }

    void TearDown() override
    {
        // This factory was registered by hand, with no ScopedFactory to remove it, so it would
        // otherwise outlive the test.
        automation::unregisterFactory(QStringLiteral("Prova.ProtocolloReale"));
        CorrispondentiFixture::TearDown();
    }

    QString righeDiProva() const override
    {
        // The area's counter starts at 0 although the base rows already use identifiers 1 to 6.
        // Registration 20250000100 has 1 as main recipient and 3 as a further one, and the group
        // COMUNI holds 1 and 6.
        return CorrispondentiFixture::righeDiProva() + QStringLiteral(R"sql(
INSERT INTO Tab_Enti (Ente_Codice, Ente_Denominazione, Ente_ProgressivoRubrica) VALUES ('001', 'AREA', 0);
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo,
    Tab_Intestatario, Tab_Oggetto, Tab_StatoProtocollo)
    VALUES ('001', 'U', '20250000100', '2025-03-01 00:00:00', 1, 'FORNITURA', 'A');
INSERT INTO Tab_ProtocolloDestinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_MittDest,
    Tab_principale) VALUES ('001', 'U', '20250000100', 1, 'S'), ('001', 'U', '20250000100', 3, 'N');
INSERT INTO Tab_RubricaGruppi (Tab_Ente, Tab_Raggruppamento, Tab_Identificativo, Tab_Dipartimento,
    Tab_Condiviso) VALUES ('001', 'COMUNI', 1, 'AMM', 0), ('001', 'COMUNI', 6, 'AMM', 0);
)sql");
    }

    QString destinatari(const QString& principale) const
    {
        // The inner query sorts first so that the joined text has a stable order, such as "3,6".
        // With no rows group_concat gives NULL, which querySql returns as "<null>".
        return test::querySql(db, QStringLiteral("SELECT group_concat(Tab_MittDest, ',') FROM (SELECT Tab_MittDest "
                                                         "FROM Tab_ProtocolloDestinatari WHERE Tab_NumeroProtocollo = "
                                                         "'20250000100' AND Tab_principale = '%1' ORDER BY Tab_MittDest)")
                                              .arg(principale));
    }
};

TEST_F(CorrispondentiServerTest, NewCorrespondentTakesTheServersIdentifier)
{
    test::FormChiamanteProva chiamante(QStringLiteral("FrmProtocollo"), {QStringLiteral("CodiceMitDest")},
                                       {QStringLiteral("DescMitDest")});
    // The quick entry receives only the caller's name, so the caller is loaded first, with
    // controls named as the entry will look for them.
    chiamante.load();
    auto f = ui::makeForm<frmMittLight>();
    f->FormChiamante = QStringLiteral("FrmProtocollo");
    f->txtNome->setText(QStringLiteral("NERI ADA"));
    f->txtDom->setText(QStringLiteral("VIA PO"));
    f->TxtCivico->setText(QStringLiteral("5"));
    f->TxtCCom->setText(QStringLiteral("L000"));
    f->Bottoni_Click(3);
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty()) << scriptedUi().messageTexts().join(u'|').toStdString();
    // Area 001 ends at 6, so 7 is next; the 7 already in the address book belongs to area 002 and
    // does not clash.
    EXPECT_EQ(chiamante.testo(QStringLiteral("CodiceMitDest")), QStringLiteral("7"));
    EXPECT_EQ(rubrica(7, QStringLiteral("Tab_Attivo")), QStringLiteral("1"));
    // The counter moves from 0 to 7, not to 1: it catches up with the identifiers in use.
    EXPECT_EQ(test::querySql(db, QStringLiteral("SELECT Ente_ProgressivoRubrica FROM Tab_Enti")), QStringLiteral("7"));
}

TEST_F(CorrispondentiServerTest, FurtherRecipientsStoredAndEmptiedThroughTheServer)
{
    auto f = ui::makeForm<FrmAltriDest>();
    f->TxtTipoProtocollo->setText(QStringLiteral("U"));
    f->txtNumProtocollo->setText(QStringLiteral("20250000100"));
    f->TxtCodDestP->setText(QStringLiteral("1"));
    f->activate();
    // Only recipient 3 is listed, because the main recipient 1 is not a further one.
    ASSERT_EQ(f->LwAltri->listItems().count(), 1);
    f->CmdAggiungi_Click();
    // List items are numbered from 1, so the loop includes count() itself.
    for (int i = 1; i <= f->LwSele->listItems().count(); ++i)
        f->LwSele->listItems().item(i)->setChecked(true);
    f->CmdConcatena_Click();
    f->CmdRegistra_Click();
    EXPECT_TRUE(scriptedUi().messageTexts().isEmpty()) << scriptedUi().messageTexts().join(u'|').toStdString();
    EXPECT_TRUE(f->isUnloaded());
    // Of the group's 1 and 6 only 6 joins the 3 already there; 1 stays the main recipient and is
    // not stored twice.
    EXPECT_EQ(destinatari(QStringLiteral("N")), QStringLiteral("3,6"));

    // A second form reads the registration again, so what it lists comes from the database and not
    // from the first form.
    auto g = ui::makeForm<FrmAltriDest>();
    g->TxtTipoProtocollo->setText(QStringLiteral("U"));
    g->txtNumProtocollo->setText(QStringLiteral("20250000100"));
    g->activate();
    for (int i = 1; i <= g->LwAltri->listItems().count(); ++i)
        g->LwAltri->listItems().item(i)->setChecked(true);
    g->CmdCancella_Click();
    // Saves with nothing left in the list: an empty list must still replace the stored recipients,
    // not count as nothing to do.
    g->CmdRegistra_Click();
    EXPECT_TRUE(g->isUnloaded());
    EXPECT_EQ(destinatari(QStringLiteral("N")), QStringLiteral("<null>")) << "no further recipient left";
    // The replacement touches only the further recipients, so the main one has to survive it.
    EXPECT_EQ(destinatari(QStringLiteral("S")), QStringLiteral("1"));
}

} // namespace test_corrispondenti_server
} // namespace velmo::registration
