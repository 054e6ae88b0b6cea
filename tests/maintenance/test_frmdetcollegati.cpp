// The list of a registration's links: what is listed and in which order, the detail with
// its dossiers, privacy by the operator's right, the area of the Tag, the document.

#include "collegamenti_fixture.h"

#include "core/records.h"

namespace velmo::maintenance {
namespace test_frmdetcollegati {

using test::eventiFinti;
using test::scriptedUi;

// Drives the form that lists the registrations linked to a chosen one, on a prepared database and
// with recorded windows and messages. A test adds link rows, opens the list through apriElenco,
// reads it back with elenco and opens a row's detail with doppioClic. The form must have its
// protocol, subject and Tag before it is activated, because activation is what reads the list. The
// operator in core::gOperatore and the log in eventiFinti are shared, so they have to be set or
// emptied before the step that depends on them.
class FrmDetCollegatiTest : public test::CollegamentiFixture {
protected:
    // Builds the form by name through the factory, as a caller would, and hands it over already
    // activated. An empty area leaves the Tag unset.
    std::unique_ptr<FrmDetCollegati> apriElenco(const QString& protocollo, const QString& area = {})
    {
        std::unique_ptr<ui::Form> forma = ui::createForm(NomeFrmDetCollegati);
        std::unique_ptr<FrmDetCollegati> f(dynamic_cast<FrmDetCollegati*>(forma.release()));
        EXPECT_TRUE(f->setMember("ProtocolloSelezionato", protocollo));
        // Two leading blanks and 250 letters test the subject caption, which is expected to be
        // exactly 200 letters. The blanks must therefore go before the cut; cutting first would
        // leave 198 letters.
        EXPECT_TRUE(f->setMember("OggettoSelezionato", QStringLiteral("  ") + QString(250, QLatin1Char('x'))));
        if (!area.isEmpty())
            f->setTag(area);
        f->activate();
        return f;
    }
    static QStringList elenco(const FrmDetCollegati& f)
    {
        QStringList out;
        // List positions count from 1, so the last row is at count() itself.
        for (int i = 1; i <= f.LWCollegati->listItems().count(); ++i)
            out << riga(*f.LWCollegati, i);
        return out;
    }
    static void doppioClic(FrmDetCollegati& f, int i)
    {
        // The handler takes no row argument and works on the selected item, so the selection has
        // to come first.
        f.LWCollegati->setSelectedItem(f.LWCollegati->listItems().item(i));
        f.LWCollegati_DblClick();
    }
};

TEST_F(FrmDetCollegatiTest, ListsLinkedRegistrationsByProtocolDateWithoutCancelledOnes)
{
    // Inserted out of date order: the row of 5 June goes in before those of 1 and 4 June, so the
    // expected sequence can't come from insertion order.
    collega(QStringLiteral("E-20250020878"), QStringLiteral("U-20250020880"));
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020875")); // cancelled
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020877"));
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020879"));
    // A row whose other side names a registration that is not there with that type.
    esegui(QStringLiteral("INSERT INTO Tab_ProtocolliCollegati VALUES ('001', 'E', '20250020878', 'U', '20250020881')"));
    auto f = apriElenco(QStringLiteral("E-20250020878"));
    EXPECT_EQ(f->caption(), QStringLiteral("Elenco protocolli collegati"));
    EXPECT_EQ(f->Label4->caption(), QStringLiteral("Documenti protocollati collegati al prot. N. E-20250020878"));
    EXPECT_EQ(f->Label1->caption(), QString(200, QLatin1Char('x')));
    // Three of the five links remain. The cancelled 20250020875 and the outgoing 20250020881,
    // which has no matching registration, are both left out.
    EXPECT_EQ(elenco(*f), (QStringList{"E|20250020877|01/06/2025|COMUNE DI VALDORIA|N",
                                       "E|20250020879|04/06/2025|FORNITURE SANITARIE EMILIANE SRL|N",
                                       "U|20250020880|05/06/2025|COMUNE DI VALDORIA|N"}));
    EXPECT_EQ(f->LWCollegati->listItems().item(1)->key(), QStringLiteral("K1"));
    // The fifth column holds the N that ends the rows above. Width 0 hides it from the operator
    // while the value stays readable in the item.
    EXPECT_EQ(f->LWCollegati->columnHeaders().item(5)->width(), 0) << "the privacy column is not shown";

    // The type is part of the key: the same number as outgoing has no links.
    auto uscita = apriElenco(QStringLiteral("U-20250020878"));
    EXPECT_EQ(uscita->LWCollegati->listItems().count(), 0);
    // A double click on an empty list does nothing.
    uscita->LWCollegati_DblClick();
    EXPECT_TRUE(uscita->T1->text().isEmpty());
}

TEST_F(FrmDetCollegatiTest, TheDetailShowsTheRegistrationWithItsDossiers)
{
    collega(QStringLiteral("E-20250020878"), QStringLiteral("E-20250020879"));
    // The dossier belongs to the linked registration 20250020879, not to the one the list was
    // opened for, so it can appear only if the detail looks up the clicked row.
    esegui(QStringLiteral("INSERT INTO Tab_ProFascicoli (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, Tab_Titolo, "
                          "Tab_Categoria, Tab_Classe, Tab_CodiceFascicolo, Tab_Provenienza) "
                          "VALUES ('001', 'E', '20250020879', '01', '03', '01', 1, 'P')"));
    auto f = apriElenco(QStringLiteral("E-20250020878"));
    doppioClic(*f, 1);
    EXPECT_EQ(f->T0->text(), QStringLiteral("E"));
    EXPECT_EQ(f->T1->text(), QStringLiteral("20250020879"));
    EXPECT_EQ(f->T2->text(), QStringLiteral("04/06/2025"));
    EXPECT_EQ(f->T3->text(), QStringLiteral("Fattura"));
    // The caption follows the type of the clicked registration: Mittente for this incoming one,
    // Destinatario for the outgoing one in the privacy test.
    EXPECT_EQ(f->Label7->caption(), QStringLiteral("Mittente"));
    EXPECT_EQ(f->T4->text(), QStringLiteral("FORNITURE SANITARIE EMILIANE SRL"));
    EXPECT_EQ(f->T5->text(), QStringLiteral("FATTURA N. 118/2025 PER LA FORNITURA DI MATERIALE DI MEDICAZIONE"));
    EXPECT_EQ(f->T6->text(), QStringLiteral("Protocollo Generale"));
    EXPECT_EQ(f->T7->text(), QStringLiteral("Ufficio Protocollo"));
    // Stops here if the row is missing, since the next check reads it.
    ASSERT_EQ(f->LWClassifica->listItems().count(), 1);
    EXPECT_EQ(riga(*f->LWClassifica, 1), QStringLiteral("01 - Amministrazione|03 - Contabilita'|01 - Fatture passive|"
                                                        "1 - Fornitori 2025"));

    // Activated again (after the viewer, for one): the list is read anew, the detail
    // emptied, the dossiers kept.
    f->deactivate();
    f->activate();
    // Still one row after the second activation: the list must be emptied before it is filled, or
    // the same link would show twice.
    EXPECT_EQ(f->LWCollegati->listItems().count(), 1);
    EXPECT_TRUE(f->T1->text().isEmpty());
    EXPECT_EQ(f->LWClassifica->listItems().count(), 1);
}

// An empty right is a case of its own: the name is readable in the list, but the detail is masked
// and the document refused, as with N.
TEST_F(FrmDetCollegatiTest, PrivacyByTheOperatorsRight)
{
    struct Caso {
        const char* diritto;
        bool nomeInElenco;
        // Also decides the outcome of the document button, which follows the detail and not the
        // list.
        bool dettaglioInChiaro;
    };
    const Caso casi[] = {{"S", true, true}, {"N", false, false}, {"", true, false}};
    collega(QStringLiteral("E-20250020878"), QStringLiteral("U-20250020876"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.diritto);
        // Must precede apriElenco, whose activation reads the list under the current right.
        core::gOperatore.AbilPrivacy = QString::fromLatin1(c.diritto);
        // Messages and window events pile up across rounds. Without both resets, the viewer opened
        // in the S round would still be in the log when the N round expects it empty.
        test::resetScriptedUi();
        eventiFinti().clear();
        auto f = apriElenco(QStringLiteral("E-20250020878"));
        ASSERT_EQ(f->LWCollegati->listItems().count(), 1);
        // Sub-item 3 is the fourth column, the name. The mask has 22 asterisks for a name of 14
        // characters, so its length does not follow the text; the detail uses 44 and 91.
        EXPECT_EQ(f->LWCollegati->listItems().item(1)->subItem(3),
                  c.nomeInElenco ? QStringLiteral("VERDI GIUSEPPE") : QString(22, QLatin1Char('*')));
        doppioClic(*f, 1);
        EXPECT_EQ(f->Label7->caption(), QStringLiteral("Destinatario"));
        EXPECT_EQ(f->T4->text(), c.dettaglioInChiaro ? QStringLiteral("VERDI GIUSEPPE") : QString(44, QLatin1Char('*')));
        EXPECT_EQ(f->T5->text(), c.dettaglioInChiaro ? QStringLiteral("ESITO DELLA VISITA MEDICA DI IDONEITA' AL SERVIZIO")
                                                     : QString(91, QLatin1Char('*')));
        f->CmdDoc_Click();
        if (c.dettaglioInChiaro) {
            EXPECT_TRUE(scriptedUi().messages().empty());
            EXPECT_EQ(test::CollegamentiFixture::eventi(), QStringList{QStringLiteral("FrmVisDocu1: mostrata")});
        } else {
            // The refusal is a single message, and the viewer must not open at all.
            EXPECT_EQ(scriptedUi().messageTexts(), QStringList{MsgDocumentoNonAbilitato});
            EXPECT_TRUE(eventiFinti().empty());
        }
    }
}

TEST_F(FrmDetCollegatiTest, TheTagNamesTheAreaOfEveryReadAndOfTheViewer)
{
    // The same links in another area, read only when the Tag names it.
    esegui(QStringLiteral("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione) "
                          "VALUES (1, '900', 'ENTE FUSO')"));
    // Holder 1 matches the address book row above, which gives the name ENTE FUSO. Only the linked
    // number 20090000002 is registered here; 20090000001 exists just as the other side of the
    // link, and that is enough to list it.
    esegui(QStringLiteral("INSERT INTO Tab_Protocollo (Tab_Ente, Tab_TipoProtocollo, Tab_NumeroProtocollo, "
                          "Tab_DataProtocollo, Tab_SedeRicezione, Tab_UfficioRegistrazione, Tab_Oggetto, Tab_Tipologia, "
                          "Tab_Intestatario, Tab_StatoProtocollo, Tab_SoggPrivacy) VALUES "
                          "('900', 'E', '20090000002', '2009-03-02 00:00:00', 'OLD', 'UOLD', 'ATTO STORICO', 'LET', 1, 'A', 'N')"));
    esegui(QStringLiteral("INSERT INTO Tab_Dipartimenti (Dipa_CodiceEnte, Dipa_CodDipartimento, Dipa_Denominazione) "
                          "VALUES ('900', 'OLD', 'Sede Storica')"));
    esegui(QStringLiteral("INSERT INTO Tab_Uffici (Tab_Ente, Tab_Dipartimento, Tab_Ufficio, Tab_Descrizione) "
                          "VALUES ('900', 'OLD', 'UOLD', 'Archivio')"));
    esegui(QStringLiteral("INSERT INTO Tab_ProtocolliCollegati VALUES ('900', 'E', '20090000001', 'E', '20090000002')"));
    // Without a Tag the area 900 rows must stay out of reach, so the same number lists nothing.
    auto proprio = apriElenco(QStringLiteral("E-20090000001"));
    EXPECT_EQ(proprio->LWCollegati->listItems().count(), 0);

    auto storico = apriElenco(QStringLiteral("E-20090000001"), QStringLiteral("900"));
    ASSERT_EQ(elenco(*storico), QStringList{QStringLiteral("E|20090000002|02/03/2009|ENTE FUSO|N")});
    doppioClic(*storico, 1);
    // The department name too is read from area 900, where code OLD was added above.
    EXPECT_EQ(storico->T6->text(), QStringLiteral("Sede Storica"));
    storico->CmdDoc_Click();
    ASSERT_EQ(eventiFinti().size(), 1u);
    // The area travels on to the viewer through its Tag. The number box gets the digits after the
    // year: 20090000002 becomes 0000002.
    EXPECT_EQ(eventiFinti().front().tag, QStringLiteral("900"));
    EXPECT_EQ(eventiFinti().front().caselle.at(QStringLiteral("TxtNumero")), QStringLiteral("0000002"));
}

TEST_F(FrmDetCollegatiTest, CallersNamesOfTheTwoValuesReachTheSameMembers)
{
    // Built directly and never activated: the aliases are resolved by setMember alone.
    auto f = std::make_unique<FrmDetCollegati>();
    EXPECT_TRUE(f->setMember("ProtocolloScelto", QStringLiteral("U-20250020880")));
    EXPECT_TRUE(f->setMember("OggettoScelto", QStringLiteral("uno")));
    EXPECT_EQ(f->ProtocolloSelezionato, QStringLiteral("U-20250020880"));
    EXPECT_EQ(f->OggettoSelezionato, QStringLiteral("uno"));
    // A second alias of the subject: it overwrites the value uno set through OggettoScelto, which
    // shows that both names lead to one member.
    EXPECT_TRUE(f->setMember("OggettoProtocollo", QStringLiteral("due")));
    EXPECT_EQ(f->OggettoSelezionato, QStringLiteral("due"));
}

} // namespace test_frmdetcollegati
} // namespace velmo::maintenance
