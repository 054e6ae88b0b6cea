#include "riepfascicoli_fixture.h"

using namespace velmo;
using namespace velmo::classification;
using namespace velmo::test;

namespace riepfascicoli_dettaglio {

class Dettaglio : public RiepFascicoliFixture {
protected:
    void SetUp() override
    {
        RiepFascicoliFixture::SetUp();
        popola();
    }
    FrmRiepFascicoli& mostra(const char* numero)
    {
        auto& f = apri();
        clic(f, Classe);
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

} // namespace riepfascicoli_dettaglio

using namespace riepfascicoli_dettaglio;

// An incoming registration: every field of the panel, its correspondent's reference, its
// emergency number and register, its dossiers; the panel's "Esci" returns to the list.
TEST_F(Dettaglio, IncomingRegistrationShown)
{
    auto& f = mostra(R1);
    EXPECT_TRUE(dialoghi.messages().empty()) << dialoghi.messageTexts().join(u'|').toStdString();
    EXPECT_FALSE(f.Picture1->isHidden());
    EXPECT_TRUE(f.OptTipoProtoc(0)->value());
    EXPECT_FALSE(f.OptTipoProtoc(1)->value());
    EXPECT_EQ(f.Label(30)->text(), "Mittente");
    EXPECT_FALSE(f.Frame4->isHidden());
    EXPECT_TRUE(f.CmdAltri->isHidden());
    EXPECT_EQ(f.StatoProto->text(), "A T T I V O");
    EXPECT_EQ(f.txtNumeroProtocollo->text(), R1);
    EXPECT_EQ(f.TxtDataP->text(), "31/03/2025");
    EXPECT_EQ(f.TxtDataR->text(), "30/03/2025");
    EXPECT_EQ(f.OraRicezione->text(), "10:15");
    EXPECT_EQ(f.SoggP->value(), ui::CheckBox::Unchecked);
    EXPECT_EQ(f.TxtNEme->text(), "0000012");
    EXPECT_EQ(f.TxtREme->text(), "2025/E/0001/012");
    EXPECT_EQ(f.DescMitDest->text(), "VERDI GIUSEPPE - VIA DEI MILLE, 7  - VALDORIA");
    EXPECT_EQ(f.Text1->text(), "12/A");
    EXPECT_EQ(f.Text2->text(), "28/03/2025");
    EXPECT_EQ(f.DescTipoDoc->text(), "Lettera");
    EXPECT_EQ(f.OggettoX->text(), "RICHIESTA \"URGENTE\" DI RICOVERO DELL'ASSISTITO");
    EXPECT_EQ(f.DescSedeRic->text(), "Protocollo Generale");
    EXPECT_EQ(f.DescUfficio->text(), "Ufficio Protocollo");
    EXPECT_EQ(f.DescOperatore->text(), "Rossi Mario");
    EXPECT_EQ(f.Annotazioni->text(), "Nota <riservata> & \"breve\"");
    EXPECT_EQ(f.TxtCodInte->text(), "3");
    ASSERT_EQ(f.LWClassifica->listItems().count(), 1);
    EXPECT_EQ(riga(*f.LWClassifica, 1),
              "02 - Assistenza sanitaria|01 - Assistenza ospedaliera|01 - Ricoveri|1 - RICOVERI PROGRAMMATI");

    f.Bottoni_Click();
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(f.lswIter->isHidden());
    EXPECT_EQ(numeri(f).size(), 4);
}

// An outgoing private registration for an operator without the privacy right: subject,
// correspondent and notes masked with 42 asterisks, images and attachments refused;
// a cancelled one with a blank emergency number shows no register.
TEST_F(Dettaglio, OutgoingPrivateAndCancelled)
{
    core::gOperatore.AbilPrivacy = QStringLiteral("N");
    auto& f = mostra(R2);
    const QString stelle(42, u'*');
    EXPECT_TRUE(f.OptTipoProtoc(1)->value());
    EXPECT_EQ(f.Label(30)->text(), "Destinatario");
    EXPECT_TRUE(f.Frame4->isHidden());
    EXPECT_FALSE(f.CmdAltri->isHidden());
    EXPECT_EQ(f.SoggP->value(), ui::CheckBox::Checked);
    EXPECT_EQ(f.OggettoX->text(), stelle);
    EXPECT_EQ(f.DescMitDest->text(), stelle);
    EXPECT_EQ(f.Annotazioni->text(), stelle);
    EXPECT_EQ(f.DescUfficio->text(), "Gestione del Personale");
    f.btnTB_Click(3);
    f.btnTB_Click(4);
    EXPECT_EQ(dialoghi.messageTexts(), (QStringList{riepfascicoli::MsgPrivacy, riepfascicoli::MsgPrivacy}));
    EXPECT_TRUE(dialoghi.modals().empty());

    f.Bottoni_Click();
    dettaglio(f, QString::fromLatin1(R3));
    EXPECT_EQ(f.StatoProto->text(), "C A N C E L L A T O");
    EXPECT_EQ(f.TxtREme->text(), "");
    EXPECT_EQ(f.DescOperatore->text(), "") << "a component that is not there";
    EXPECT_EQ(f.OggettoX->text(), "DIMISSIONI");
    EXPECT_EQ(f.LWClassifica->listItems().count(), 2);
}

// The iter: movements oldest first, the recipients of a transmission below it in the
// order of their assignment dates, none below a movement of another type; the button
// shows and hides the list, and a registration without iter leaves it hidden.
TEST_F(Dettaglio, IterOnAndOff)
{
    auto& f = mostra(R1);
    f.btnTB_Click(2);
    EXPECT_FALSE(f.lswIter->isHidden());
    ASSERT_EQ(f.lswIter->listItems().count(), 5);
    const QString a = QString(19, u' ') + QStringLiteral("a:");
    EXPECT_EQ(riga(*f.lswIter, 1), "31/03/2025 09:30:00|Presa in carico|Protocollo Generale|Ufficio Protocollo|OPER6|prima");
    EXPECT_EQ(riga(*f.lswIter, 2),
              "31/03/2025 14:30:05|Trasmissione|Protocollo Generale|Ufficio Protocollo|OPER6|Per competenza");
    EXPECT_EQ(riga(*f.lswIter, 3), "|" + a + "|Dipartimento di Prevenzione|Igiene Pubblica||");
    EXPECT_EQ(riga(*f.lswIter, 4), "31/03/2025|" + a + "|Dipartimento Amministrativo|Gestione del Personale|Ferri Laura|a Ferri");
    EXPECT_EQ(riga(*f.lswIter, 5), "01/04/2025|" + a + "|Dipartimento Amministrativo|Ragioneria||");
    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden());

    f.Bottoni_Click();
    dettaglio(f, QString::fromLatin1(R3));
    f.btnTB_Click(2);
    EXPECT_TRUE(f.lswIter->isHidden());
    EXPECT_EQ(f.lswIter->listItems().count(), 0);
}

// The forms of later subsystems: a form not built yet says so; once there, each gets the
// values of the shown registration, is shown modally at its place and released.
TEST_F(Dettaglio, FormsOfLaterSubsystems)
{
    auto& f = mostra(R1);
    f.btnTB_Click(0);
    EXPECT_EQ(dialoghi.messageTexts(), QStringList{"FrmDetCollegati non ancora disponibile"});

    ui::registerForm("FrmDetCollegati", [] {
        return std::make_unique<FormFinta>("FrmDetCollegati", QStringList{"ProtocolloSelezionato", "OggettoSelezionato"});
    });
    ui::registerForm("FrmProtPreced", [] { return std::make_unique<FormFinta>("FrmProtPreced", QStringList{"SQLPrecedenti"}); });
    ui::registerForm("FrmVisDocu1", [] {
        return std::make_unique<FormFinta>("FrmVisDocu1", QStringList{"txtAnno", "TxtNumero", "TxtEU"});
    });
    ui::registerForm("frmProtAllegati", [] {
        return std::make_unique<FormFinta>("frmProtAllegati", QStringList{"lblnumprot", "TxtForm"});
    });
    QStringList visti;
    auto registra = [&](std::initializer_list<const char*> nomi) {
        dialoghi.queueModal([&visti, nomi](QWidget& w) {
            QStringList v{w.objectName()};
            // The image viewer is not placed by its caller.
            if (w.objectName() != u"FrmVisDocu1")
                v << QString::number(w.x()) + "," + QString::number(w.y());
            for (const char* n : nomi)
                v << testo(w, n);
            visti << v.join(u'|');
            if (w.objectName() == u"FrmVisDocu1")
                visti << w.windowTitle();
        });
    };
    registra({"ProtocolloSelezionato", "OggettoSelezionato"});
    f.btnTB_Click(0);
    registra({"SQLPrecedenti"});
    f.btnTB_Click(1);
    registra({"txtAnno", "TxtNumero", "TxtEU"});
    f.btnTB_Click(3);
    registra({"lblnumprot", "TxtForm"});
    f.btnTB_Click(4);
    const QString p200 = QString::number(ui::twipsToPixels(200)), p100 = QString::number(ui::twipsToPixels(100));
    EXPECT_EQ(visti, (QStringList{
                         "FrmDetCollegati|" + p200 + "," + p200 + "|E-20250030001|RICHIESTA \"URGENTE\" DI RICOVERO DELL'ASSISTITO",
                         "FrmProtPreced|" + p200 + "," + p200
                             + "|SELECT Tab_TipoProtocollo,Tab_NumeroProtocollo,Tab_DataProtocollo,Tab_DataRicezione,"
                               "Tab_Oggetto,tab_soggPrivacy FROM Tab_Protocollo WHERE Tab_Ente='001' and Tab_Intestatario =3"
                               " ORDER BY Tab_DataProtocollo DESC",
                         "FrmVisDocu1|2025|0030001|E",
                         "Visualizza i Documenti Scannerizzati collegati al Protocollo 20250030001",
                         "frmProtAllegati|" + p100 + "," + p100 + "|20250030001|FRMRIEPFASCICOLI",
                     }));
    EXPECT_EQ(dialoghi.pendingModals(), 0u);
    EXPECT_EQ(dialoghi.messages().size(), 1u);
}

// A double click on an empty list, or with nothing selected, shows nothing; a
// registration the detail cannot read (its type of document is not in the table) leaves
// the browser as it was.
TEST_F(Dettaglio, NothingToShow)
{
    auto& f = apri();
    f.LwNomi_DblClick();
    EXPECT_TRUE(f.Picture1->isHidden());
    clic(f, Classe);
    f.LwNomi->setSelectedItem(nullptr);
    f.LwNomi_DblClick();
    EXPECT_TRUE(f.Picture1->isHidden());

    esegui("UPDATE Tab_Protocollo SET Tab_Tipologia = 'ZZZ' WHERE Tab_NumeroProtocollo = '20250030001'");
    dettaglio(f, QString::fromLatin1(R1));
    EXPECT_TRUE(f.Picture1->isHidden());
    EXPECT_TRUE(dialoghi.messages().empty());
}
