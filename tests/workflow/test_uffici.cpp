// The workflow of several offices on one small register, on the file and on the server's
// central register: an assignment saved again by a clerk of another office, a closing
// moved to a practice typed by hand, the iter search by receiving office, the passed-on
// view beside another area's closing, the desk's buttons after "Visualizza", the in-tray
// with a delivery to an office and one to its person, a postponed deadline in the
// assignment window.

#include "registration/protocollo_fixture.h"

#include "support/serverdb.h"

#include "workflow/assegna_regole.h"
#include "workflow/frmarchpratica.h"
#include "workflow/frmassegna.h"
#include "workflow/frmgestiter.h"
#include "workflow/frmincarico.h"
#include "workflow/frmriepiloghiiter.h"
#include "workflow/frmspediti.h"
#include "workflow/registrazioni.h"

using namespace velmo;
using namespace velmo::workflow;

namespace test_uffici {

// Area 001 (demo organisation) and area 002, which numbers one practice as 001 does and has
// closed it. In area 001:
//   40001 E registered by the accounts office (AMM/RAG), assigned by it: for competence to
//         itself and for information to the personnel and protocol offices; the protocol
//         office took it in charge, the other two deliveries wait;
//   40002 E transmitted by the protocol office to the accounts office, taken in charge by
//         OPER7; area 002 closed its own 40002;
//   40003 E transmitted in the same second as 40002 to the personnel office (pending);
//         closed with the note 40005;
//   40004 E assigned to the accounts office as a whole (copy) and to its person Conti
//         Marco (OPER7, competence), both waiting; its deadline was postponed;
//   40005 U the closing note of 40003.
constexpr const char* Righe = R"sql(
INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione, Dipa_Chiuso)
VALUES ('002', 'PROT', 'Protocollo di Mirtoni', 'NO');
INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione, Tab_Chiuso)
VALUES ('002', 'PROT', 'UPROT', 'Protocollo di Mirtoni', 'NO');
INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataProtocollo,
    Tab_SedeRicezione, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, Tab_Intestatario,
    Tab_StatoProtocollo, Tab_SoggPrivacy) VALUES
    ('002', 'E', '20250040002', '2025-06-02 00:00:00', 'PROT', 'UPROT', 'PRATICA DI MIRTONI', 'LET', 1, 'A', 'N'),
    ('001', 'E', '20250040001', '2025-06-02 00:00:00', 'AMM', 'RAG', 'RICHIESTA DI CONTRIBUTO', 'LET', 1, 'A', 'N'),
    ('001', 'E', '20250040002', '2025-06-02 00:00:00', 'PROT', 'UPROT', 'FATTURA DI GIUGNO', 'LET', 2, 'A', 'N'),
    ('001', 'E', '20250040003', '2025-06-02 00:00:00', 'PROT', 'UPROT', 'DOMANDA DI MOBILITA', 'LET', 3, 'A', 'N'),
    ('001', 'E', '20250040004', '2025-06-05 00:00:00', 'PROT', 'UPROT', 'VERIFICA DI CASSA', 'LET', 1, 'A', 'N'),
    ('001', 'U', '20250040005', '2025-06-06 00:00:00', 'PROT', 'UPROT', 'ESITO DELLA DOMANDA', 'LET', 3, 'A', 'N');
INSERT INTO Tab_Iter_Documento (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_TipoMovimento, Tab_Ufficio, Tab_CodiceOpe, Tab_Annotazioni, Tab_InCarico, Tab_DataEvasione,
    Tab_ProtoEvasione, Tab_DataChiusuraProcedimento) VALUES
    ('002', 'E', '20250040002', '20250607100000', 5, 'UPROT', 'OPER9', 'Pratica evasa', 'N', NULL, '', '2025-06-07 00:00:00'),
    ('001', 'E', '20250040001', '20250603100000', 4, 'RAG', 'OPER7', 'Istruire', 'N', '2025-06-30 00:00:00', '', NULL),
    ('001', 'E', '20250040001', '20250604090000', 3, 'UPROT', 'OPER9', 'Presa in carico', 'S', NULL, '', NULL),
    ('001', 'E', '20250040002', '20250606110000', 2, 'UPROT', 'OPER9', '', 'N', NULL, '', NULL),
    ('001', 'E', '20250040002', '20250606120000', 3, 'RAG', 'OPER7', 'Presa in carico', 'S', NULL, '', NULL),
    ('001', 'E', '20250040003', '20250606110000', 2, 'UPROT', 'OPER9', '', 'N', NULL, '', NULL),
    ('001', 'E', '20250040003', '20250608100000', 5, 'UPROT', 'OPER9', 'Pratica evasa', 'N', NULL, '20250040005', '2025-06-08 00:00:00'),
    ('001', 'E', '20250040004', '20250607090000', 4, 'UPROT', 'OPER9', 'Controllare', 'N', '2025-07-15 00:00:00', '', NULL);
INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_DataSerialeMov,
    Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, Tab_DataEffettivaAssegnazione, Tab_Annotazioni) VALUES
    ('001', 'E', '20250040001', '20250603100000', 'RAG', 0, 1, '2025-06-03 00:00:00', 'Istruire'),
    ('001', 'E', '20250040001', '20250603100000', 'PERS', 0, 2, '2025-06-03 00:00:00', 'Istruire'),
    ('001', 'E', '20250040001', '20250603100000', 'UPROT', 0, 2, '2025-06-03 00:00:00', 'Istruire'),
    ('001', 'E', '20250040002', '20250606110000', 'RAG', 0, 1, '2025-06-06 00:00:00', ''),
    ('001', 'E', '20250040003', '20250606110000', 'PERS', 0, 1, '2025-06-06 00:00:00', ''),
    ('001', 'E', '20250040004', '20250607090000', 'RAG', 0, 2, '2025-06-07 00:00:00', 'Controllare'),
    ('001', 'E', '20250040004', '20250607090000', 'RAG', 1, 1, '2025-06-07 00:00:00', 'Controllare');
INSERT INTO Tab_Iter_Trasmissioni (Tab_progressivo, Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo,
    Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente) VALUES
    (101, '001', 'E', '20250040001', '20250603100000', 'RAG', 0),
    (102, '001', 'E', '20250040001', '20250603100000', 'PERS', 0),
    (103, '001', 'E', '20250040003', '20250606110000', 'PERS', 0),
    (104, '001', 'E', '20250040004', '20250607090000', 'RAG', 0),
    (105, '001', 'E', '20250040004', '20250607090000', 'RAG', 1);
INSERT INTO Tab_ProScadenza (Tab_Ente, Tab_Protocollo, Tab_flagRinvio, Tab_DataScadenza, Tab_Note_Scadenza,
    Tab_Operatore) VALUES ('001', '20250040004', 1, '2025-07-15 00:00:00', 'Rinvio concesso', 'OPER9');
INSERT INTO Tab_UfficiGruppi (Tab_Ente, Tab_DipartimentoGruppo, Tab_raggruppamento, Tab_Dipartimento, Tab_Ufficio,
    Tab_Componente) VALUES ('001', 'PROT', 'PERSONALE', 'AMM', 'PERS', 0);
)sql";

enum class Registro { File, Server };

class FlussoUffici : public test::ProtocolloFixture, public ::testing::WithParamInterface<Registro> {
protected:
    QString righeDiProva() const override { return QString::fromUtf8(Righe); }
    void SetUp() override
    {
        ProtocolloFixture::SetUp();
        registraFormWorkflow();
        core::gParametri.CodiceDIP = QStringLiteral("PROT");
        gUltimaAssegnazione = Variant();
        if (GetParam() == Registro::Server) {
            server = std::make_unique<test::ServerDatabase>(schema, righeDiProva());
            core::TabellaSet(0, 1) = server->connection();
            core::gConfig.PathProtocollo = server->connection();
        }
    }
    void TearDown() override
    {
        forma.reset();
        gUltimaAssegnazione = Variant();
        ProtocolloFixture::TearDown();
        server.reset();
    }

    // The values of `espressione` over `resto` ("FROM ... WHERE ..."), sorted and joined
    // with ",", read where the register is.
    QString elenco(const QString& espressione, const QString& resto) const
    {
        const QString r = server ? server->query(QStringLiteral("SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT ")
                                                 + espressione + QStringLiteral(" AS x ") + resto + QStringLiteral(") s"))
                                 : leggi(QStringLiteral("SELECT group_concat(x, ',') FROM (SELECT ") + espressione
                                         + QStringLiteral(" AS x ") + resto + QStringLiteral(" ORDER BY 1)"));
        return r == u"<null>" ? QString() : r;
    }
    QString qui(const QString& sql) const { return server ? server->query(sql) : leggi(sql); }
    // Every office's recipient rows ("office:component:kind") and pending deliveries
    // ("office:component:progressive") of a registration.
    QString destinatari(const QString& numero) const
    {
        return elenco(QStringLiteral("Tab_UfficioDestinatario || ':' || Tab_Componente || ':' || Tab_TipoAssegnazione"),
                      QStringLiteral("FROM Tab_Iter_Destinatari WHERE Tab_Ente = '001' AND Tab_NumeroProtocollo = '")
                          + numero + u'\'');
    }
    QString consegne(const QString& numero) const
    {
        return elenco(QStringLiteral("Tab_UfficioDestinatario || ':' || Tab_Componente || ':' || Tab_progressivo"),
                      QStringLiteral("FROM Tab_Iter_Trasmissioni WHERE Tab_Ente = '001' AND Tab_NumeroProtocollo = '")
                          + numero + u'\'');
    }

    template <class F>
    F& crea(const QString& nome)
    {
        forma = ui::createForm(nome);
        auto* f = dynamic_cast<F*>(forma.get());
        if (!f)
            throw std::runtime_error("form not created");
        return *f;
    }
    // The assignment window of an incoming registration, loaded and activated once.
    FrmAssegna& apriAssegna(const QString& numero, const QString& data, const QString& dip = {}, const QString& uff = {})
    {
        auto& f = crea<FrmAssegna>(NomeFrmAssegna);
        f.TxtEUI->setText(QStringLiteral("E"));
        f.TxtProtI->setText(numero);
        f.TxtDataI->setText(data);
        f.setMember("DipartimentoProt", dip);
        f.setMember("UfficioProt", uff);
        f.load();
        f.activate();
        return f;
    }
    static void scegli(ui::ComboBox* c, const QString& codice) { test::scegliCodice(c, codice); }
    // A fake of a form of another subsystem.
    static void finta(const QString& nome)
    {
        ui::registerForm(nome, [nome] { return std::make_unique<ui::Form>(nome); });
    }

    std::unique_ptr<test::ServerDatabase> server;
    std::unique_ptr<ui::Form> forma;
};

// A clerk of the protocol office saves again the assignment the accounts office made of its
// own registration: the window does not show the accounts office, whose recipient row and
// delivery stay; a listed recipient removed goes with its delivery, one added gets one.
TEST_P(FlussoUffici, ReSavingAnAssignmentKeepsTheRecipientsTheWindowDidNotList)
{
    const QString n = QStringLiteral("20250040001");
    EXPECT_EQ(destinatari(n), QStringLiteral("PERS:0:2,RAG:0:1,UPROT:0:2"));
    EXPECT_EQ(consegne(n), QStringLiteral("PERS:0:102,RAG:0:101"));

    // As the registration form opens it for a registration of another department and office.
    auto& f = apriAssegna(n, QStringLiteral("02/06/2025"), QStringLiteral("AMM"), QStringLiteral("RAG"));
    ASSERT_EQ(f.Lwdestinatari->listItems().count(), 2);
    for (int i = 1; i <= 2; ++i)
        f.Lwdestinatari->listItems().item(i)->setChecked(f.Lwdestinatari->listItems().item(i)->subItem(3) == u"PERS");
    f.Command2_Click();
    scegli(f.CboDip, QStringLiteral("SAN"));
    f.CboDip_Click();
    scegli(f.cboUff, QStringLiteral("IGIEN"));
    f.cboUff_Click();
    f.Command1_Click();
    f.cmdRegistraSped_Click();
    ASSERT_EQ(messaggi(), QStringList{MsgAssegnazioneFatta});

    EXPECT_EQ(destinatari(n), QStringLiteral("IGIEN:0:1,RAG:0:1,UPROT:0:2"));
    const QString dopo = consegne(n);
    EXPECT_TRUE(dopo.startsWith(QStringLiteral("IGIEN:0:"))) << dopo.toStdString();
    EXPECT_TRUE(dopo.endsWith(QStringLiteral(",RAG:0:101"))) << dopo.toStdString();
    // The accounts office keeps the document among the practices it has to close.
    EXPECT_EQ(elenco(QStringLiteral("Tab_Ufficio"),
                     QStringLiteral("FROM ProtocolliAssegnati_Competenza WHERE Tab_NumeroProtocollo = '") + n + u'\''),
              QStringLiteral("IGIEN,RAG"));
}

// Opened on its note, a closing is corrected onto a practice typed by hand: the closing
// moves, the practice it closed before is open again, area 002's closing is untouched.
TEST_P(FlussoUffici, ACorrectedClosingTypedByHandMovesTheClosing)
{
    auto& f = crea<FrmArchPratica>(NomeFrmArchPratica);
    f.TxtDChiusura->setText(QStringLiteral("06/06/2025"));
    f.TxtAPChiusura->setText(QStringLiteral("2025"));
    f.TxtNPChiusura->setText(QStringLiteral("0040005"));
    f.activate();
    ASSERT_EQ(f.TxtTArch->text() + f.TxtAArch->text() + f.TxtNArch->text(), QStringLiteral("E20250040003"));
    f.TxtNArch->setText(QStringLiteral("0040001"));
    f.cbok_Click();
    ASSERT_EQ(messaggi(), QStringList{QStringLiteral("Archiviazione effettuata con successo")});
    EXPECT_EQ(elenco(QStringLiteral("Tab_Ente || Tab_TipoProtocollo || Tab_NumeroProtocollo || ' ' || Tab_DataSerialeMov"),
                     QStringLiteral("FROM Tab_Iter_Documento WHERE Tab_TipoMovimento = 5")),
              QStringLiteral("001E20250040001 20250608100000,002E20250040002 20250607100000"));
}

// The iter search by receiving office lists what that office received, not the
// registrations moved in the same second to another office.
TEST_P(FlussoUffici, IterSearchByReceivingOfficeJoinsTheRecipientsOfThatMovement)
{
    auto& f = crea<FrmRiepiloghiIter>(NomeFrmRiepiloghiIter);
    f.load();
    const auto cerca = [&f](const QString& ufficio) {
        f.InviatoADipCmb->setListIndex(f.InviatoADipCmb->findText(QStringLiteral("AMM - Dipartimento Amministrativo")));
        f.InviatoADipCmb_Click();
        f.InviatoAUfficioCmb->setListIndex(f.InviatoAUfficioCmb->findText(ufficio));
        f.InviatoAUfficioCmb_Click();
        f.ELABORATBAR(QStringLiteral("CERCA"));
        QStringList out;
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            if (f.LwProtocolli->listItems().item(i)->subItem(1).startsWith(QStringLiteral("2025004")))
                out << f.LwProtocolli->listItems().item(i)->subItem(1).right(5);
        return out;
    };
    EXPECT_EQ(cerca(QStringLiteral("RAG - Ragioneria")), (QStringList{"40004", "40002", "40001"}));
    EXPECT_EQ(cerca(QStringLiteral("PERS - Gestione del Personale")), (QStringList{"40003", "40001"}));
}

// The passed-on view of OPER7 keeps a document whose number another area has closed.
TEST_P(FlussoUffici, AnotherAreasClosingDoesNotHideAPassedOnDocument)
{
    operatoreDemo(7);
    auto& f = crea<FrmSpediti>(NomeFrmSpediti);
    f.load();
    f.activate();
    f.OptDocumentiTransitati->setValue(true);
    f.OptDocumentiTransitati_Click();
    f.CmdVisualizza_Click();
    QStringList numeri;
    for (int i = 1; i <= f.lswUscita->listItems().count(); ++i)
        numeri << f.lswUscita->listItems().item(i)->subItem(1);
    EXPECT_EQ(numeri, (QStringList{"20250040002", "20250020881"}));
}

// After "Visualizza" has cleared the detail, "Invia E-Mail" and "Acquisisci" refuse like
// the buttons that check the selection, and open nothing.
TEST_P(FlussoUffici, MailAndScanButtonsRefuseWithoutASelectedRegistration)
{
    core::gSessione.ServerSMTP = QStringLiteral("smtp.valdoria.invalid");
    finta(QStringLiteral("FrmEmail"));
    finta(QStringLiteral("FrmSCAN"));
    QStringList aperte;
    for (int i = 0; i < 2; ++i)
        test::scriptedUi().queueModal([&aperte](QWidget& w) { aperte << w.objectName(); });
    auto* f = dynamic_cast<FrmGestIter*>(host.openChild(NomeFrmGestIter));
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->lswinCarico->listItems().count(), 1);
    f->lswinCarico->setSelectedItem(f->lswinCarico->listItems().item(1));
    f->lswinCarico_ItemClick();
    ASSERT_TRUE(f->btnTB(5)->isEnabled());
    ASSERT_TRUE(f->btnTB(6)->isEnabled());
    f->CmdVisualizza_Click();
    EXPECT_TRUE(f->txtProt->text().isEmpty());
    f->btnTB_Click(5);
    f->btnTB_Click(6);
    EXPECT_EQ(messaggi(), (QStringList{MsgSelezionare, MsgSelezionare}));
    EXPECT_TRUE(aperte.isEmpty()) << aperte.join(u',').toStdString();
}

// A movement to the accounts office and to its person Conti Marco: OPER7 sees each delivery
// once with its own kind, and taking one in charge leaves the other waiting.
TEST_P(FlussoUffici, InTrayListsEachDeliveryOnceWithItsKind)
{
    operatoreDemo(7);
    auto* f = dynamic_cast<FrmInCarico*>(host.openChild(NomeFrmInCarico));
    ASSERT_NE(f, nullptr);
    const auto righe = [f] {
        QStringList out;
        for (int i = 1; i <= f->lswArrivo->listItems().count(); ++i) {
            const ui::ListItem* it = f->lswArrivo->listItems().item(i);
            if (it->subItem(1) == u"20250040004")
                out << it->subItem(9) + u'|' + it->subItem(8);
        }
        out.sort();
        return out;
    };
    EXPECT_EQ(righe(), (QStringList{"104|Trasmesso per Copia Conoscenza", "105|Trasmesso per Competenza"}));
    for (int i = 1; i <= f->lswArrivo->listItems().count(); ++i)
        f->lswArrivo->listItems().item(i)->setChecked(f->lswArrivo->listItems().item(i)->subItem(9) == u"105");
    f->cmdInCarico_Click();
    ASSERT_EQ(messaggi(), QStringList{QStringLiteral("Operazione effettuata.")});
    EXPECT_EQ(consegne(QStringLiteral("20250040004")), QStringLiteral("RAG:0:104"));
    EXPECT_EQ(righe(), QStringList{"104|Trasmesso per Copia Conoscenza"});
}

// A postponed deadline stays locked in the assignment window, also after the group panel
// closes, and a save leaves it as the postponement set it.
TEST_P(FlussoUffici, APostponedDeadlineStaysLockedInTheAssignmentWindow)
{
    auto& f = apriAssegna(QStringLiteral("20250040004"), QStringLiteral("05/06/2025"));
    EXPECT_EQ(f.TxtDataProc->text(), QStringLiteral("15/07/2025"));
    EXPECT_FALSE(f.Frame1->isEnabled());
    f.Command3_Click();
    f.CmdAnnulla_Click();
    EXPECT_FALSE(f.Frame1->isEnabled());
    f.Command3_Click();
    f.LWGruppi->listItems().item(1)->setChecked(true);
    f.CmdAggiungi_Click();
    EXPECT_FALSE(f.Frame1->isEnabled());
    // The clerk types a date where the window lets him.
    if (f.TxtDataProc->isEnabled())
        f.TxtDataProc->setText(QStringLiteral("20/06/2025"));
    f.cmdRegistraSped_Click();
    ASSERT_EQ(messaggi(), QStringList{MsgAssegnazioneFatta});
    EXPECT_EQ(qui(QStringLiteral("SELECT Tab_DataEvasione FROM Tab_Iter_Documento WHERE Tab_NumeroProtocollo = "
                                 "'20250040004' AND Tab_TipoMovimento = 4")),
              QStringLiteral("2025-07-15 00:00:00"));
    EXPECT_EQ(destinatari(QStringLiteral("20250040004")), QStringLiteral("PERS:0:1,RAG:0:2,RAG:1:1"));
}

INSTANTIATE_TEST_SUITE_P(Registri, FlussoUffici, ::testing::Values(Registro::File, Registro::Server),
                         [](const ::testing::TestParamInfo<Registro>& i) {
                             return i.param == Registro::File ? std::string("File") : std::string("Server");
                         });

} // namespace test_uffici
