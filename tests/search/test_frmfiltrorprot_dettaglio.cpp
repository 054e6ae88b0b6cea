// The detail panel of the search window: the fields of a registration, the masks, the
// dossiers, the cancellation details, the iter and further recipients, the moves to the
// neighbouring rows and the windows opened from the panel.

#include "ricerca_fixture.h"

#include "search/ricerca_regole.h"

using namespace velmo;
using namespace velmo::search;
using namespace velmo::test;

namespace frmfiltrorprot_dettaglio {

class Dettaglio : public RicercaFixture {
protected:
    FrmFiltroRProt& mostra(const char* numero)
    {
        auto& f = apri();
        f.ELABORATBAR(QStringLiteral("CERCA"));
        dettaglio(f, QString::fromLatin1(numero));
        return f;
    }
};

// A form of a later subsystem as a stand-in: the text boxes its callers fill.
class FormFinta : public ui::Form {
public:
    FormFinta(const QString& nome, const QStringList& caselle) : ui::Form(nome)
    {
        for (const QString& c : caselle)
            new ui::TextBox(c, this);
    }
};

QString testo(QWidget& w, const char* nome)
{
    auto* t = w.findChild<ui::TextBox*>(QString::fromLatin1(nome));
    return t ? t->text() : QStringLiteral("<none>");
}

} // namespace frmfiltrorprot_dettaglio

using namespace frmfiltrorprot_dettaglio;

// An incoming registration: every field, the sender's reference, the emergency origin;
// the keys of the detail; "ANNULLA" brings back the criteria with the list as it was.
TEST_F(Dettaglio, IncomingRegistration)
{
    auto& f = mostra(R1);
    EXPECT_FALSE(f.Picture1->isHidden());
    EXPECT_TRUE(f.PicCampi->isHidden());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;ANNULLA;PRECEDENTE;SUCCESSIVO");
    EXPECT_TRUE(f.OptTipoProtoc(0)->value());
    EXPECT_EQ(f.Label(30)->caption(), "Mittente");
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_TRUE(f.CmdAltri->isHidden());
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R1);
    EXPECT_EQ(f.TxtDataP->text(), "10/03/2025");
    EXPECT_EQ(f.StatoProto->caption(), "A T T I V O");
    EXPECT_EQ(f.TxtDataR->text(), "09/03/2025");
    EXPECT_EQ(f.OraRicezione->text(), "10:15");
    EXPECT_EQ(f.SoggP->value(), ui::CheckBox::Unchecked);
    EXPECT_EQ(f.TxtNEme->text(), "0000012");
    EXPECT_EQ(f.TxtREme->text(), "2025/E/0001/012");
    EXPECT_EQ(f.Text1->text(), "12/A");
    EXPECT_EQ(f.Text2->text(), "08/03/2025");
    EXPECT_EQ(f.DescTipoDoc->caption(), "Lettera");
    EXPECT_EQ(f.DescMitDest->caption(), "VERDI GIUSEPPE - VIA DEI MILLE, 7  - VALDORIA");
    EXPECT_EQ(f.OggettoX->text(), "RICHIESTA DELL'ASSISTITO");
    EXPECT_EQ(f.DescSedeRic->caption(), "Protocollo Generale");
    EXPECT_EQ(f.DescUfficio->caption(), "Ufficio Protocollo");
    EXPECT_EQ(f.DescOperatore->caption(), "Rossi Mario");
    EXPECT_EQ(f.Annotazioni->text(), "Nota breve");
    EXPECT_EQ(f.TxtCodInte->text(), "3");
    EXPECT_EQ(f.LWClassifica->listItems().count(), 0);

    f.ELABORATBAR(QStringLiteral("ANNULLA"));
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_FALSE(f.PicCampi->isHidden());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA;STAMPA");
    EXPECT_EQ(numeri(f).size(), 5);
    EXPECT_TRUE(dialoghi.messages().empty());
}

// A private outgoing registration: masked for an operator whose right is "N" (41, 61 and
// 42 asterisks), its dossier listed; the document, the attachments and the further
// recipients refused. With the right the texts are in clear and the recipients listed.
TEST_F(Dettaglio, PrivateOutgoing)
{
    operatore(7);
    auto& f = mostra(R2);
    EXPECT_EQ(f.Label(30)->caption(), "Destinatario");
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_FALSE(f.CmdAltri->isHidden());
    EXPECT_EQ(f.SoggP->value(), ui::CheckBox::Checked);
    EXPECT_EQ(f.DescMitDest->caption(), QString(41, u'*'));
    EXPECT_EQ(f.OggettoX->text(), QString(61, u'*'));
    EXPECT_EQ(f.Annotazioni->text(), QString(42, u'*'));
    EXPECT_EQ(f.TxtNEme->text(), "");
    EXPECT_EQ(f.TxtREme->text(), "");
    ASSERT_EQ(f.LWClassifica->listItems().count(), 1);
    EXPECT_EQ(riga(*f.LWClassifica, 1),
              "02 - Assistenza sanitaria|01 - Assistenza ospedaliera|01 - Ricoveri|1 - RICOVERI PROGRAMMATI");
    f.btnTB_Click(3);
    f.btnTB_Click(4);
    EXPECT_EQ(dialoghi.messageTexts(), (QStringList{filtrorprot::MsgRiservati, filtrorprot::MsgRiservati}));
    nuoveChiamate();
    f.CmdAltri_Click();
    EXPECT_TRUE(f.ListDEST->isHidden());
    EXPECT_TRUE(nuoveChiamate().empty());

    core::gOperatore.AbilPrivacy = QStringLiteral("S");
    f.LwProtocolli_DblClick();
    EXPECT_EQ(f.OggettoX->text(), "ESITO DEL RICOVERO");
    EXPECT_EQ(f.Annotazioni->text(), "Da consegnare");
    f.CmdAltri_Click();
    ASSERT_FALSE(f.ListDEST->isHidden());
    ASSERT_EQ(f.ListDEST->listCount(), 2);
    EXPECT_EQ(f.ListDEST->list(0), "D'ANGELO 50% SRL - VIA ROMA, 3 - VALDORIA");
    EXPECT_EQ(f.ListDEST->list(1), "ROSSI_MARIO - VIA VERDI,  - CASTEL SERRONE");
    f.CmdAltri_Click();
    EXPECT_TRUE(f.ListDEST->isHidden());
}

// A cancelled registration shows why on a click of its state; "Chiudi" hides it; an active
// one shows nothing.
TEST_F(Dettaglio, CancellationDetails)
{
    auto& f = mostra(R3);
    EXPECT_EQ(f.StatoProto->caption(), "C A N C E L L A T O");
    EXPECT_TRUE(f.FraCancellazione->isHidden());
    f.StatoProto_Click();
    ASSERT_FALSE(f.FraCancellazione->isHidden());
    EXPECT_EQ(f.Text3->text(), "20/03/2025");
    EXPECT_EQ(f.TxtOpeCanc->text(), "OPER9");
    EXPECT_EQ(f.DescMotivoCanc->caption(), "Errata registrazione");
    EXPECT_EQ(f.TxtNoteCanc->text(), "registrata due volte");
    f.Command1_Click();
    EXPECT_TRUE(f.FraCancellazione->isHidden());

    dettaglio(f, QString::fromLatin1(R4));
    nuoveChiamate();
    f.StatoProto_Click();
    EXPECT_TRUE(f.FraCancellazione->isHidden());
    EXPECT_TRUE(nuoveChiamate().empty());
}

// "PRECEDENTE" and "SUCCESSIVO" move along the list (newest first) and stop at its ends
// with their messages; the iter list, while shown, follows the registration.
TEST_F(Dettaglio, MovesAndIter)
{
    auto& f = mostra(R2);
    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden()) << "R2 has no movement";
    f.ELABORATBAR(QStringLiteral("PRECEDENTE"));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R1);
    f.btnTB_Click(2);
    ASSERT_FALSE(f.lswIter->isHidden());
    ASSERT_EQ(f.lswIter->listItems().count(), 3);
    EXPECT_EQ(riga(*f.lswIter, 1), "10/03/2025 09:30:00|Trasmissione|Protocollo Generale|Ufficio Protocollo|OPER6|Per competenza");
    EXPECT_EQ(riga(*f.lswIter, 2), "10/03/2025|                   a:|Dipartimento Amministrativo|Ragioneria|Conti Marco|a Conti");
    EXPECT_EQ(riga(*f.lswIter, 3), "11/03/2025 10:00:00|Presa in carico|Dipartimento Amministrativo|Ragioneria|OPER7|");
    f.ELABORATBAR(QStringLiteral("PRECEDENTE"));
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{filtrorprot::MsgPrimo});
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R1);

    // Up the list to R4, whose assignment the iter list now shows.
    f.ELABORATBAR(QStringLiteral("SUCCESSIVO"));
    f.ELABORATBAR(QStringLiteral("SUCCESSIVO"));
    f.ELABORATBAR(QStringLiteral("SUCCESSIVO"));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R4);
    ASSERT_FALSE(f.lswIter->isHidden());
    EXPECT_EQ(f.lswIter->listItems().count(), 2);
    EXPECT_EQ(f.lswIter->listItems().item(2)->subItem(3), "Gestione del Personale");
    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden());
    f.ELABORATBAR(QStringLiteral("SUCCESSIVO"));
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R5);
    f.ELABORATBAR(QStringLiteral("SUCCESSIVO"));
    EXPECT_EQ(dialoghi.messageTexts().last(), filtrorprot::MsgUltimo);
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R5);
}

// The windows of the button bar, opened by name with their values; those of subsystems
// not built answer that they are not available. Back from one, the panel stays on its
// registration; any other activation brings back the criteria.
TEST_F(Dettaglio, WindowsOfTheButtonBar)
{
    auto& f = mostra(R1);
    QStringList visti;
    dialoghi.queueModal([&](QWidget& w) {
        auto& form = static_cast<ui::Form&>(w);
        visti << w.objectName() + "|" + form.member("ProtocolloScelto").toString() + "|"
                     + form.member("OggettoScelto").toString();
    });
    f.btnTB_Click(0);
    dialoghi.queueModal([&](QWidget& w) {
        visti << w.objectName() + "|" + static_cast<ui::Form&>(w).member("QueryElenco").toString();
    });
    f.btnTB_Click(1);
    EXPECT_EQ(visti, (QStringList{
                         "FrmDetCollegati|E-20250000101|RICHIESTA DELL'ASSISTITO",
                         "FrmProtPreced|SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,"
                         "Tab_DataRicezione,Tab_Oggetto,tab_soggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='001' and "
                         "Tab_Intestatario = 3 ORDER BY Tab_DataProtocollo DESC",
                     }));
    EXPECT_FALSE(f.Picture1->isHidden());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;ANNULLA;PRECEDENTE;SUCCESSIVO");

    f.btnTB_Click(3);
    f.btnTB_Click(4);
    f.btnTB_Click(5);
    EXPECT_EQ(dialoghi.messageTexts(),
              (QStringList{"FrmVisDocu1 non ancora disponibile", "frmProtAllegati non ancora disponibile",
                           "FrmStoricoScadenze non ancora disponibile"}));

    ui::registerForm("FrmVisDocu1", [] {
        return std::make_unique<FormFinta>("FrmVisDocu1", QStringList{"txtAnno", "TxtNumero", "TxtEU"});
    });
    ui::registerForm("frmProtAllegati", [] {
        return std::make_unique<FormFinta>("frmProtAllegati", QStringList{"lblnumprot", "TxtForm"});
    });
    ui::registerForm("FrmStoricoScadenze", [] {
        return std::make_unique<FormFinta>("FrmStoricoScadenze", QStringList{"lblnumprot"});
    });
    visti.clear();
    auto registra = [&](std::initializer_list<const char*> nomi) {
        dialoghi.queueModal([&visti, nomi](QWidget& w) {
            QStringList v{w.objectName()};
            if (w.objectName() == u"FrmVisDocu1")
                v << w.windowTitle();
            else
                v << QString::number(w.x()) + "," + QString::number(w.y());
            for (const char* n : nomi)
                v << testo(w, n);
            visti << v.join(u'|');
        });
    };
    registra({"txtAnno", "TxtNumero", "TxtEU"});
    f.btnTB_Click(3);
    registra({"lblnumprot", "TxtForm"});
    f.btnTB_Click(4);
    registra({"lblnumprot"});
    f.btnTB_Click(5);
    const QString p100 = QString::number(ui::twipsToPixels(100));
    EXPECT_EQ(visti, (QStringList{
                         "FrmVisDocu1|Visualizza i Documenti Scannerizzati collegati al Protocollo 20250000101|2025|0000101|E",
                         "frmProtAllegati|" + p100 + "," + p100 + "|20250000101|FRMFILTRORPROT",
                         "FrmStoricoScadenze|" + p100 + "," + p100 + "|20250000101",
                     }));
    EXPECT_FALSE(f.Picture1->isHidden());
    EXPECT_EQ(dialoghi.pendingModals(), 0u);

    // Another window in front and back: the criteria panel.
    f.deactivate();
    f.activate();
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_FALSE(f.PicCampi->isHidden());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA;STAMPA");
}

// A double click on an empty list shows nothing; "STAMPA" with an empty list prints nothing.
TEST_F(Dettaglio, EmptyList)
{
    auto& f = apri();
    f.Oggetto->setText("NESSUNO");
    f.ELABORATBAR(QStringLiteral("CERCA"));
    nuoveChiamate();
    f.LwProtocolli_DblClick();
    f.ELABORATBAR(QStringLiteral("STAMPA"));
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(nuoveChiamate().empty());
    EXPECT_TRUE(dialoghi.messages().empty());
    EXPECT_EQ(f.toolbarKeysText(), "ESCI;CERCA;STAMPA");
}
