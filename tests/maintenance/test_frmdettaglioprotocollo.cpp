// The detail of one registration: a number not found, a cancelled one, the iter with
// the recipients of transmissions and assignments, privacy by the operator's right.

#include "collegamenti_fixture.h"

#include "core/records.h"

namespace velmo::maintenance {
namespace test_frmdettaglioprotocollo {

using test::eventiFinti;
using test::scriptedUi;

// Checks the window that shows one registration, from loading it by number to the windows its
// buttons open. A test takes an unloaded form from nuovo, calls VisualizzaDocumento, then reads
// the text boxes or, through iter, the movement rows. The buttons work on the number kept by a
// successful load, so loading has to come first. MostraDettaglioProtocollo is tested as the
// complete path, which loads and then either shows the form modally or reports the failure.
// Operator rights and area come from the shared core::gOperatore and must be set before loading.
class DettaglioTest : public test::CollegamentiFixture {
protected:
    std::unique_ptr<frmDettaglioProtocollo> nuovo()
    {
        std::unique_ptr<ui::Form> forma = ui::createForm(NomeFrmDettaglioProtocollo);
        return std::unique_ptr<frmDettaglioProtocollo>(dynamic_cast<frmDettaglioProtocollo*>(forma.release()));
    }
    static QStringList iter(const frmDettaglioProtocollo& f)
    {
        QStringList out;
        for (int i = 1; i <= f.lswIter->listItems().count(); ++i)
            out << riga(*f.lswIter, i);
        return out;
    }
};

TEST_F(DettaglioTest, AMissingNumberIsAClearFailureAndNothingIsShown)
{
    auto f = nuovo();
    core::ErroreCorrente errore;
    // The form reports failure by its return value and the optional error record; it is the caller
    // that turns this into a message.
    EXPECT_FALSE(f->VisualizzaDocumento(QStringLiteral("20259999999"), &errore));
    EXPECT_EQ(errore.numero, 1001);
    EXPECT_EQ(errore.descrizione, QStringLiteral("Impossibile visualizzare il documento richiesto"));
    // The number is kept only after a successful load, so a failed one leaves nothing for the
    // buttons to act on.
    EXPECT_TRUE(f->NumeroProtocollo.isEmpty());
    EXPECT_EQ(f->lswIter->listItems().count(), 0);

    // Another area's number is not found either.
    core::gOperatore.Ente = QStringLiteral("002");
    EXPECT_FALSE(nuovo()->VisualizzaDocumento(QStringLiteral("20250020878")));
    // The operator is shared state: with the area back at 001, the next failure is due to the
    // number alone.
    core::gOperatore.Ente = QStringLiteral("001");

    // The complete path puts the same text in a message and opens no modal window.
    EXPECT_FALSE(MostraDettaglioProtocollo(QStringLiteral("20259999999")));
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{QStringLiteral("Impossibile visualizzare il documento richiesto")});
    EXPECT_TRUE(scriptedUi().modals().empty());
}

TEST_F(DettaglioTest, ACancelledRegistrationOpensLikeAnyOther)
{
    auto f = nuovo();
    // The list of links leaves this cancelled registration out, but asking for it by number must
    // still show it.
    ASSERT_TRUE(f->VisualizzaDocumento(QStringLiteral("20250020875")));
    EXPECT_EQ(f->caption(), QStringLiteral("Dettaglio del documento"));
    EXPECT_EQ(f->txtNumeroProto->text(), QStringLiteral("20250020875"));
    EXPECT_EQ(f->TxtTipoProto->text(), QStringLiteral("E"));
    EXPECT_EQ(f->TxtDataProtocollo->text(), QStringLiteral("02/06/2025"));
    EXPECT_EQ(f->TxtOggetto->text(), QStringLiteral("FATTURA N. 117/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE"));
    EXPECT_EQ(f->TxtMittenteDestinatario->text(), QStringLiteral("FORNITURE SANITARIE EMILIANE SRL"));
    EXPECT_EQ(f->lswIter->listItems().count(), 0) << "no movements";
    EXPECT_EQ(f->NumeroProtocollo, QStringLiteral("20250020875"));

    // On success the form is shown modally, once, and the scripted interface records it by object
    // name.
    EXPECT_TRUE(MostraDettaglioProtocollo(QStringLiteral("20250020875")));
    ASSERT_EQ(scriptedUi().modals().size(), 1u);
    EXPECT_EQ(scriptedUi().modals().front().objectName, QStringLiteral("frmDettaglioProtocollo"));
}

// The added recipient carries the movement serial 20250604101530, which ties it to the assignment
// shown as 04/06/2025 10:15:30. Each movement row is followed by its recipients, and the undated
// one is expected first.
TEST_F(DettaglioTest, IterRowsWithTheRecipientsOfTransmissionsAndAssignments)
{
    // A third recipient of the assignment, without an effective date and without a component.
    esegui(QStringLiteral("INSERT INTO Tab_Iter_Destinatari (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataSerialeMov, Tab_UfficioDestinatario, Tab_Componente, Tab_TipoAssegnazione, "
                          "Tab_DataEffettivaAssegnazione, Tab_Annotazioni) "
                          "VALUES ('001', 'E', '20250020879', '20250604101530', 'IGIEN', 5, 2, NULL, '')"));
    // The leading blanks are part of the cell text and indent the recipients under their movement,
    // so they must match exactly.
    const QString a = QStringLiteral("                   a:");
    struct Caso {
        const char* numero;
        // A movement row starts with date and time, a recipient row with the date alone, or with
        // an empty cell when there is no effective date. A recipient without a component name ends
        // in an empty cell.
        QStringList righe;
    };
    // The two recipients of the same day come in either order.
    const Caso casi[] = {
        {"20250020879",
         {"04/06/2025 10:15:30|Assegnazione|Protocollo Generale|Ufficio Protocollo|OPER6|Verificare la congruità con "
          "l'ordine",
          "|" + a + "|Dipartimento di Prevenzione|Igiene Pubblica||",
          "04/06/2025|" + a + "|Dipartimento Amministrativo|Gestione del Personale||",
          "04/06/2025|" + a + "|Dipartimento Amministrativo|Ragioneria|Conti Marco|"}},
        {"20250020881",
         {"05/06/2025 15:30:00|Trasmissione|Protocollo Generale|Ufficio Protocollo|OPER9|",
          "05/06/2025|" + a + "|Dipartimento Amministrativo|Ragioneria||",
          "06/06/2025 09:00:00|Presa in carico|Dipartimento Amministrativo|Ragioneria|OPER7|Presa in carico"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.numero);
        auto f = nuovo();
        ASSERT_TRUE(f->VisualizzaDocumento(QString::fromLatin1(c.numero)));
        QStringList righe = iter(*f);
        // Only the first case has four rows. Its movement and undated recipient have fixed places,
        // so sorting starts at the third row and puts Gestione del Personale before Ragioneria, as
        // in the table. The three rows of the other case are compared in the order they come.
        if (righe.size() == 4)
            std::sort(righe.begin() + 2, righe.end());
        EXPECT_EQ(righe, c.righe);
    }
}

TEST_F(DettaglioTest, PrivateSubjectAndCorrespondentOnlyWithTheRight)
{
    struct Caso {
        const char* diritto;
        bool inChiaro;
    };
    // Here an empty right masks just as N does, in line with the detail of the linked
    // registrations, though their list shows the name in that case.
    for (const Caso& c : {Caso{"S", true}, Caso{"N", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.diritto);
        // Set before VisualizzaDocumento, which fills the boxes with either the text or the mask.
        core::gOperatore.AbilPrivacy = QString::fromLatin1(c.diritto);
        auto f = nuovo();
        ASSERT_TRUE(f->VisualizzaDocumento(QStringLiteral("20250020876")));
        EXPECT_EQ(f->TxtOggetto->text(), c.inChiaro ? QStringLiteral("ESITO DELLA VISITA MEDICA DI IDONEITA' AL SERVIZIO")
                                                    : QString(91, QLatin1Char('*')));
        // The mask is 44 asterisks for a name of 14 characters, so it does not give away the
        // length.
        EXPECT_EQ(f->TxtMittenteDestinatario->text(),
                  c.inChiaro ? QStringLiteral("VERDI GIUSEPPE") : QString(44, QLatin1Char('*')));
        // The number is not covered by privacy and stays readable under each of the three rights.
        EXPECT_EQ(f->txtNumeroProto->text(), QStringLiteral("20250020876"));
        // A registration that is not private is shown in full to everyone.
        auto pubblico = nuovo();
        // Loaded under the same right as the private one, so masking must depend on the
        // registration as well as on the operator.
        ASSERT_TRUE(pubblico->VisualizzaDocumento(QStringLiteral("20250020880")));
        EXPECT_EQ(pubblico->TxtMittenteDestinatario->text(), QStringLiteral("COMUNE DI VALDORIA"));
    }
}

TEST_F(DettaglioTest, DocumentAndAttachmentButtonsOpenTheirWindowsOnTheKeptNumber)
{
    auto f = nuovo();
    ASSERT_TRUE(f->VisualizzaDocumento(QStringLiteral("20250020880")));
    // The clicks pass no number: both windows get the one kept by the load. Their order fixes the
    // positions in the log, viewer first and attachments second.
    f->btnDocumento_Click();
    f->btnAllegati_Click();
    // Guards the two at() calls below, which need both events in the log.
    ASSERT_EQ(eventiFinti().size(), 2u);
    const test::EventoFinto& visore = eventiFinti().at(0);
    EXPECT_EQ(visore.caption, QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo 20250020880"));
    // The viewer receives the number in two parts: 20250020880 splits into the year 2025 and the
    // seven digits 0020880.
    EXPECT_EQ(visore.caselle.at(QStringLiteral("txtAnno")), QStringLiteral("2025"));
    EXPECT_EQ(visore.caselle.at(QStringLiteral("TxtNumero")), QStringLiteral("0020880"));
    // The load was given a number without a type, so this U has to come from the registration that
    // was read.
    EXPECT_EQ(visore.caselle.at(QStringLiteral("TxtEU")), QStringLiteral("U"));
    EXPECT_EQ(visore.caselle.at(QStringLiteral("RegistrazioneEmergenza")), QStringLiteral("False"));
    const test::EventoFinto& allegati = eventiFinti().at(1);
    EXPECT_EQ(allegati.nome, QStringLiteral("frmProtAllegati"));
    // Unlike the viewer, the attachments window takes the number whole, with the year still in
    // front.
    EXPECT_EQ(allegati.caselle.at(QStringLiteral("lblnumprot")), QStringLiteral("20250020880"));
    EXPECT_EQ(allegati.caselle.at(QStringLiteral("TxtForm")), QStringLiteral("FRMINCARICO"));
}

} // namespace test_frmdettaglioprotocollo
} // namespace velmo::maintenance
