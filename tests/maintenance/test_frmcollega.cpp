// The link window: candidates, detail, the link written from both sides or not at all,
// the call-back of its opener, documents and code lookups.

#include "collegamenti_fixture.h"

#include "core/records.h"
#include "core/updatetabella.h"

namespace velmo::maintenance {
namespace test_frmcollega {

using registration::FrmProtocollo;
using test::eventiFinti;
using test::scriptedUi;

class FrmCollegaTest : public test::CollegamentiFixture {
protected:
    // The window as an opener leaves it: loaded, values set, activated.
    std::unique_ptr<FrmCollega> apriCollega(const QString& tipo, const QString& numero,
                                            const QString& chiamante = QStringLiteral("FRMPROTOCOLLO"))
    {
        auto f = ui::makeForm<FrmCollega>();
        f->ProtocolloPrincipale = numero;
        f->TipoPrincipale = tipo;
        f->FormChiamante = chiamante;
        f->activate();
        return f;
    }
    static QStringList numeri(const FrmCollega& f)
    {
        QStringList out;
        // Each entry is type and number, such as U-20250020880, in the order of the list, so
        // comparing the result checks the sorting too.
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i)
            out << f.LwProtocolli->listItems().item(i)->text() + u'-' + f.LwProtocolli->listItems().item(i)->subItem(1);
        return out;
    }
    static void clicca(FrmCollega& f, const QString& numero)
    {
        for (int i = 1; i <= f.LwProtocolli->listItems().count(); ++i) {
            ui::ListItem* it = f.LwProtocolli->listItems().item(i);
            if (it->subItem(1) == numero) {
                // The handler is called directly and no mouse event selects the row, so the
                // selection has to be made first.
                f.LwProtocolli->setSelectedItem(it);
                f.LwProtocolli_Click();
                return;
            }
        }
        // Marks the test as failed but returns from this helper alone; the caller goes on without
        // a loaded candidate.
        FAIL() << "no candidate " << numero.toStdString();
    }
    static QString pulsanti(const FrmCollega& f)
    {
        QStringList out;
        // Joins the indexes of the enabled buttons, so that 0;1 means exit and search and nothing
        // else.
        for (int i : f.btnTB.indexes())
            if (f.btnTB(i)->isEnabled())
                out << QString::number(i);
        return out.join(u';');
    }
};

TEST_F(FrmCollegaTest, OpensEmptyWithOnlyExitAndSearch)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    EXPECT_EQ(f->caption(), QStringLiteral("Collegamento Protocolli"));
    EXPECT_EQ(pulsanti(*f), QStringLiteral("0;1"));
    EXPECT_TRUE(f->OptTipoProtocollo(0)->value());
    // Index 1 is the operator of the receipt date, as the criteria test below uses it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f->cmbOperatori(i)->text(), QStringLiteral("="));
    EXPECT_EQ(f->LwProtocolli->listItems().count(), 0);
    EXPECT_TRUE(f->lblNumeroProtocollo->caption().isEmpty());
    EXPECT_TRUE(f->ListDecod->isHidden());
}

TEST_F(FrmCollegaTest, CandidatesLeaveOutThePrincipalTheCancelledAndTheAlreadyLinked)
{
    // 20250020879 is linked to 20250020881 in the demo data; 20250020875 is cancelled.
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    f->btnTB_Click(1);
    // The order is by descending number, with incoming and outgoing mixed. Of the demo numbers
    // from 875 to 881, the principal 879, the linked 881 and the cancelled 875 are missing.
    EXPECT_EQ(numeri(*f), (QStringList{"U-20250020880", "E-20250020878", "E-20250020877", "U-20250020876"}));
    ui::ListItem* it = f->LwProtocolli->listItems().item(QStringLiteral("K2"));
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->subItem(2), QStringLiteral("03/06/2025"));
    EXPECT_EQ(it->subItem(3), QStringLiteral("02/06/2025"));
    // An empty cell is written as one blank, not as an empty text.
    EXPECT_EQ(it->subItem(5), QStringLiteral(" "));
    EXPECT_EQ(pulsanti(*f), QStringLiteral("0;1")) << "a search changes no button";
    EXPECT_TRUE(scriptedUi().messages().empty());
}

TEST_F(FrmCollegaTest, CriteriaNarrowTheCandidatesAndAValidNumberOverridesThem)
{
    struct Caso {
        const char* name;
        std::function<void(FrmCollega&)> riempi;
        QStringList attesi;
        QStringList messaggi;
    };
    // Without criteria the principal 20250020879 has four candidates, 880, 878, 877 and 876, so
    // each case shows which of them a criterion removes. The lower case concorso finding upper
    // case subjects shows that letter case does not count.
    const Caso casi[] = {
        {"subject", [](FrmCollega& f) { f.Oggetto->setText(QStringLiteral("concorso")); },
         {"U-20250020880", "E-20250020878"}, {}},
        {"receipt date up to", [](FrmCollega& f) {
             // An outgoing registration such as 20250020880 has no receipt date, so a limit on
             // that date removes it whatever the operator.
             f.DataRicezione->setText(QStringLiteral("02/06/2025"));
             f.cmbOperatori(1)->setText(QStringLiteral("<="));
         }, {"E-20250020878", "E-20250020877"}, {}},
        {"department and office", [](FrmCollega& f) {
             f.CodSedeRic->setText(QStringLiteral("AMM"));
             f.CodUfficio->setText(QStringLiteral("PERS"));
         }, {"U-20250020880", "U-20250020876"}, {}},
        {"correspondent", [](FrmCollega& f) { f.CodiceMitDest->setText(QStringLiteral("3")); },
         {"E-20250020878", "U-20250020876"}, {}},
        {"a number ignores the rest", [](FrmCollega& f) {
             // 2025 and 20877 make 20250020877. The subject typed below matches nothing, so the
             // list would be empty if it were still applied.
             f.TxtA->setText(QStringLiteral("2025"));
             f.TxtN->setText(QStringLiteral("20877"));
             f.Oggetto->setText(QStringLiteral("nulla di simile"));
         }, {"E-20250020877"}, {}},
        {"a year alone is told and left out", [](FrmCollega& f) {
             // Half a number gives a message, yet the search goes on with the other criteria: the
             // document type CIR still finds 20250020880.
             f.TxtA->setText(QStringLiteral("2025"));
             f.CodTipoDoc->setText(QStringLiteral("CIR"));
         }, {"U-20250020880"}, {"Inserire un numero di protocollo corretto"}},
        {"a quote in the subject is a quote", [](FrmCollega& f) { f.Oggetto->setText(QStringLiteral("IDONEITA'")); },
         {"U-20250020876"}, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        // Cleared before the window opens, so an unexpected message while opening would also fail
        // the comparison.
        test::resetScriptedUi();
        auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
        c.riempi(*f);
        f->AvviaRicerca();
        EXPECT_EQ(numeri(*f), c.attesi);
        EXPECT_EQ(scriptedUi().messageTexts(), c.messaggi);
    }
}

TEST_F(FrmCollegaTest, PrivateSubjectsAreMaskedByTheOperatorsRight)
{
    struct Caso {
        const char* diritto;
        bool inChiaro;
    };
    // The texts are readable with S alone; an empty right masks them just as N does.
    for (const Caso& c : {Caso{"S", true}, Caso{"N", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.diritto);
        core::gOperatore.AbilPrivacy = QString::fromLatin1(c.diritto);
        auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
        f->AvviaRicerca();
        // The fourth row of the unfiltered list is 20250020876, the private registration.
        ui::ListItem* privato = f->LwProtocolli->listItems().item(4);
        ASSERT_NE(privato, nullptr);
        // The mask replaces the whole text and its length depends on the place: 32 asterisks in
        // the list, 18 for the correspondent, 26 for the subject in the panel. None of them
        // follows the length of the real text.
        EXPECT_EQ(privato->subItem(4), c.inChiaro ? QStringLiteral("ESITO DELLA VISITA MEDICA DI IDONEITA' AL SERVIZIO")
                                                  : QString(32, QLatin1Char('*')));
        clicca(*f, QStringLiteral("20250020876"));
        EXPECT_EQ(f->DescMitDest->caption(), c.inChiaro ? QStringLiteral("VERDI GIUSEPPE") : QString(18, QLatin1Char('*')));
        EXPECT_EQ(f->Oggetto->text(), c.inChiaro ? QStringLiteral("ESITO DELLA VISITA MEDICA DI IDONEITA' AL SERVIZIO")
                                                 : QString(26, QLatin1Char('*')));
        // The mark of a private registration is kept in the label's tag whatever the operator's
        // right, including when the texts are shown in clear.
        EXPECT_EQ(f->lblNumeroProtocollo->tag(), QStringLiteral("S"));
        // A public registration is never masked.
        EXPECT_EQ(f->LwProtocolli->listItems().item(1)->subItem(4),
                  QStringLiteral("TRASMISSIONE DELLA GRADUATORIA DEL CONCORSO PER COLLABORATORE AMMINISTRATIVO"));
    }
}

// A typed text no column can hold is refused by its field before any read; the list stays.
TEST_F(FrmCollegaTest, ATextNoColumnCanHoldIsRefusedByItsField)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    f->AvviaRicerca();
    // The list must have rows before the refused search, or an emptied list could not be told from
    // an untouched one.
    const QStringList prima = numeri(*f);
    test::resetScriptedUi();
    f->Oggetto->setText(QStringLiteral("GRADUATORIA") + QChar(0));
    f->AvviaRicerca();
    EXPECT_EQ(test::scriptedUi().messageTexts(),
              QStringList{QStringLiteral("Il campo Oggetto contiene un carattere nullo (NUL), che non si può cercare")});
    EXPECT_EQ(numeri(*f), prima);
}

TEST_F(FrmCollegaTest, AClickLoadsTheCandidateIntoThePanel)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    f->AvviaRicerca();
    // A leftover criterion: finding this box empty after the click shows that loading a candidate
    // replaces the old contents, even where the candidate has no value.
    f->DataRegistrazione->setText(QStringLiteral("01/01/2025"));
    clicca(*f, QStringLiteral("20250020880"));
    // Linking and documents become available once a candidate is loaded.
    EXPECT_EQ(pulsanti(*f), QStringLiteral("0;1;2;3"));
    EXPECT_TRUE(f->LwProtocolli->selectedItem()->checked());
    // The option follows the candidate's type, and the label of the correspondent with it:
    // Destinatario for an outgoing registration.
    EXPECT_TRUE(f->OptTipoProtocollo(1)->value());
    EXPECT_EQ(f->Label(6)->caption(), QStringLiteral("Destinatario"));
    EXPECT_EQ(f->StatoProto->caption(), QStringLiteral("A T T I V O"));
    EXPECT_EQ(f->lblNumeroProtocollo->caption(), QStringLiteral("20250020880"));
    EXPECT_FALSE(f->Label(1)->isHidden());
    // The number is split after the year: 20250020880 gives 2025 and 0020880, with the zeros of
    // the sequence kept.
    EXPECT_EQ(f->TxtA->text(), QStringLiteral("2025"));
    EXPECT_EQ(f->TxtN->text(), QStringLiteral("0020880"));
    EXPECT_TRUE(f->DataRegistrazione->text().isEmpty());
    EXPECT_EQ(f->DataProtocollo->text(), QStringLiteral("05/06/2025"));
    EXPECT_TRUE(f->DataRicezione->text().isEmpty());
    EXPECT_EQ(f->CodiceMitDest->text(), QStringLiteral("1"));
    EXPECT_EQ(f->DescMitDest->caption(), QStringLiteral("COMUNE DI VALDORIA"));
    EXPECT_EQ(f->CodTipoDoc->text(), QStringLiteral("CIR"));
    EXPECT_EQ(f->CodSedeRic->text(), QStringLiteral("AMM"));
    EXPECT_EQ(f->DescUfficio->caption(), QStringLiteral("Gestione del Personale"));

    // The same boxes are the criteria: a new search finds the loaded candidate by its number.
    f->AvviaRicerca();
    EXPECT_EQ(numeri(*f), QStringList{QStringLiteral("U-20250020880")});
    EXPECT_EQ(f->lblNumeroProtocollo->caption(), QStringLiteral("20250020880")) << "a search keeps the loaded candidate";

    // The operator cannot take a check mark off; the item checked becomes the selected one.
    clicca(*f, QStringLiteral("20250020880"));
    ui::ListItem* it = f->LwProtocolli->listItems().item(1);
    ASSERT_TRUE(it->checked());
    // With no selection to start from, the last check can succeed just because unchecking the item
    // made the window select it.
    f->LwProtocolli->setSelectedItem(nullptr);
    // The window answers the change at once, so the mark is already back when this call returns.
    it->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(it->checked());
    EXPECT_EQ(f->LwProtocolli->selectedItem(), it);
}

TEST_F(FrmCollegaTest, LinkingWithoutACandidateWritesNothing)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    const QStringList prima = righeCollegamenti();
    // The button is disabled at this point. Calling its handler directly tests the handler's own
    // check for a loaded candidate.
    f->btnTB_Click(2);
    EXPECT_EQ(scriptedUi().messageTexts(), QStringList{MsgSelezionaCandidato});
    EXPECT_EQ(righeCollegamenti(), prima);
    EXPECT_FALSE(f->isUnloaded());
}

TEST_F(FrmCollegaTest, ALinkIsSeenFromBothSides)
{
    FrmProtocollo& principale = apri();
    mostra(principale, QStringLiteral("E"), QStringLiteral("20250020878"));
    // Button 0 fills LWCollegati with the links of the registration shown. The link window presses
    // the same index when it calls its opener back.
    principale.btnTB_Click(0);
    ASSERT_EQ(principale.LWCollegati->listItems().count(), 0);

    // The links panel's button opens the window; the operator searches, picks, links.
    scriptedUi().queueModal([](QWidget& w) {
        // The window is modal inside CmdNCollega_Click, so what the operator does in it must be
        // queued beforehand and runs while that call is waiting. The cast to a reference throws if
        // another form is opened.
        auto& c = dynamic_cast<FrmCollega&>(w);
        EXPECT_EQ(c.ProtocolloPrincipale, QStringLiteral("20250020878"));
        c.CodTipoDoc->setText(QStringLiteral("CIR"));
        c.btnTB_Click(1);
        clicca(c, QStringLiteral("20250020880"));
        c.btnTB_Click(2);
        // A successful link unloads the window, which lets the modal call return to the
        // registration form.
        EXPECT_TRUE(c.isUnloaded());
    });
    principale.CmdNCollega_Click();
    // Without this check a window that never opened would pass unnoticed, because the expectations
    // queued for it would not run.
    EXPECT_EQ(scriptedUi().pendingModals(), 0u);
    EXPECT_TRUE(scriptedUi().messages().empty());

    const QStringList attese = {QStringLiteral("E-20250020878>U-20250020880"),
                                QStringLiteral("U-20250020880>E-20250020878")};
    // The demo data has links of its own, so the rows are reduced to those naming the principal.
    EXPECT_EQ(righeCollegamenti().filter(QStringLiteral("20250020878")), attese);
    // Refreshed by the call-back while the window was still open.
    ASSERT_EQ(principale.LWCollegati->listItems().count(), 1);
    // The first two fields of the row are the type and the number of the other registration.
    EXPECT_EQ(riga(*principale.LWCollegati, 1).section(u'|', 0, 1), QStringLiteral("U|20250020880"));

    // From the other side.
    mostra(principale, QStringLiteral("U"), QStringLiteral("20250020880"));
    principale.btnTB_Click(0);
    // For this side the link is the mirror row U-20250020880>E-20250020878; with the first row
    // alone it would not be recorded under this registration.
    ASSERT_EQ(principale.LWCollegati->listItems().count(), 1);
    EXPECT_EQ(riga(*principale.LWCollegati, 1).section(u'|', 0, 1), QStringLiteral("E|20250020878"));

    // Neither is offered as a candidate to the other any more.
    auto altro = apriCollega(QStringLiteral("U"), QStringLiteral("20250020880"));
    altro->AvviaRicerca();
    EXPECT_FALSE(numeri(*altro).contains(QStringLiteral("E-20250020878")));
    auto primo = apriCollega(QStringLiteral("E"), QStringLiteral("20250020878"));
    primo->AvviaRicerca();
    EXPECT_FALSE(numeri(*primo).contains(QStringLiteral("U-20250020880")));
}

TEST_F(FrmCollegaTest, TheLinkedTypeIsTheCandidatesNotTheOptionChangedAfterwards)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020878"));
    f->AvviaRicerca();
    clicca(*f, QStringLiteral("20250020880"));
    // The option is also a search criterion and stays editable after a candidate is loaded. If the
    // link took its type from here, the rows would name E-20250020880, a registration other than
    // the one clicked.
    f->OptTipoProtocollo(0)->setValue(true);
    f->btnTB_Click(2);
    EXPECT_EQ(righeCollegamenti().filter(QStringLiteral("20250020878")),
              (QStringList{"E-20250020878>U-20250020880", "U-20250020880>E-20250020878"}));
}

TEST_F(FrmCollegaTest, AFailureBetweenTheTwoRowsLeavesNoHalfLink)
{
    // The engine refuses the mirror row, after the first row went in.
    esegui(QStringLiteral("CREATE TRIGGER blocca BEFORE INSERT ON Tab_ProtocolliCollegati "
                          "WHEN new.Tab_NumeroProtocollo = '20250020880' "
                          "BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    // The opener must exist for the last check to mean something: a call-back would find it and
    // leave an event.
    auto manuale = ui::createForm(QStringLiteral("FrmProtoManuale"));
    const QStringList prima = righeCollegamenti();
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020878"), QStringLiteral("FRMPROTOMANUALE"));
    f->AvviaRicerca();
    clicca(*f, QStringLiteral("20250020880"));
    // Removes earlier messages, so that the first one below is the first caused by the write.
    test::resetScriptedUi();
    f->btnTB_Click(2);

    // Compared with the rows from before and not with an empty list, since the demo data already
    // has links. A first row kept after the mirror row's refusal would show up as an extra entry.
    EXPECT_EQ(righeCollegamenti(), prima);
    ASSERT_FALSE(scriptedUi().messages().empty());
    EXPECT_TRUE(scriptedUi().messages().front().text.startsWith(QStringLiteral("Errore Server ")))
        << "the table writer reports the server's error first";
    // Two reports are expected in this order: the technical one of the table writer, then the
    // window's own.
    EXPECT_EQ(scriptedUi().messages().back().text, MsgErroreCollegamento);
    EXPECT_FALSE(f->isUnloaded()) << "the window stays open with its contents";
    EXPECT_EQ(f->lblNumeroProtocollo->caption(), QStringLiteral("20250020880"));
    EXPECT_TRUE(eventi().isEmpty()) << "the opener is not called back";
    // The generic data server received one write carrying both rows.
    int scritture = 0;
    for (const auto& c : *chiamate)
        scritture += c.codice == 120;
    EXPECT_EQ(scritture, 1);
}

TEST_F(FrmCollegaTest, TheOpenerIsCalledBackByItsTag)
{
    struct Caso {
        const char* name;
        QString tag;
        QString apertoDa; // the active form when the window is loaded
        QString chiamato;
    };
    // In these four cases the form called back is the one that was active when the window was
    // made. The second shows that this counts more than the tag: the tag names the transcription
    // form, but FrmRecuperaProto opened the window and gets the call.
    const Caso casi[] = {
        {"paper register transcription", "FrmProtoManuale", "FrmProtoManuale", "FrmProtoManuale"},
        {"past number registration: itself, not the transcription", "FRMPROTOMANUALE", "FrmRecuperaProto",
         "FrmRecuperaProto"},
        {"electronic register transcription", "FRMASSEDEFPROT", "FrmRecuperaEmeT", "FrmRecuperaEmeT"},
        {"no tag", "", "FrmRecuperaEmeT", "FrmRecuperaEmeT"},
    };
    // Each case needs a number of its own: once linked to 20250020878, a registration is no longer
    // offered as its candidate.
    const QString numeri[] = {QStringLiteral("20250020880"), QStringLiteral("20250020877"),
                              QStringLiteral("20250020876"), QStringLiteral("20250020881")};
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        eventiFinti().clear();
        std::vector<std::unique_ptr<ui::Form>> aperte;
        for (const char* nome : {"FrmProtoManuale", "FrmRecuperaProto", "FrmRecuperaEmeT"})
            aperte.push_back(ui::createForm(QString::fromLatin1(nome)));
        // Must come before the link window is made, because the form active at that moment counts
        // as its opener.
        ui::findForm(c.apertoDa)->activate();
        eventiFinti().clear();
        auto f = ui::makeForm<FrmCollega>();
        f->ProtocolloPrincipale = QStringLiteral("20250020878");
        f->TipoPrincipale = QStringLiteral("E");
        f->FormChiamante = c.tag;
        f->activate();
        f->TxtA->setText(QStringLiteral("2025"));
        // Drops the four digits of the year: 20250020880 leaves 0020880 for the sequence box.
        f->TxtN->setText(numeri[n].mid(4));
        f->AvviaRicerca();
        // The index moves on here, after its last use in this case.
        clicca(*f, numeri[n++]);
        f->btnTB_Click(2);
        // Exactly one event is expected, so a second call or another form's call fails as well.
        EXPECT_EQ(eventi(), QStringList{c.chiamato + QStringLiteral(": btnTB_Click(0)")});
        EXPECT_TRUE(f->isUnloaded());
    }
}

TEST_F(FrmCollegaTest, DocumentsOfThePrivateCandidateOnlyWithTheRight)
{
    struct Caso {
        const char* diritto;
        bool aperto;
    };
    // Here an empty right opens the documents, unlike the masking of texts, where it counts as N.
    // The refusal is tied to N.
    for (const Caso& c : {Caso{"S", true}, Caso{"N", false}, Caso{"", true}}) {
        SCOPED_TRACE(c.diritto);
        core::gOperatore.AbilPrivacy = QString::fromLatin1(c.diritto);
        eventiFinti().clear();
        test::resetScriptedUi();
        auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
        f->AvviaRicerca();
        // This is the private registration; the check of the right concerns a candidate like this
        // one.
        clicca(*f, QStringLiteral("20250020876"));
        f->btnTB_Click(3);
        if (!c.aperto) {
            EXPECT_EQ(scriptedUi().messageTexts(), QStringList{MsgDocumentoRiservato});
            // After the refusal the viewer must not have been shown at all, not even empty.
            EXPECT_TRUE(eventiFinti().empty());
            continue;
        }
        ASSERT_EQ(eventiFinti().size(), 1u);
        const test::EventoFinto& e = eventiFinti().front();
        EXPECT_EQ(e.nome, QStringLiteral("FrmVisDocu1"));
        EXPECT_EQ(e.caption, QStringLiteral("Visualizza i Documenti Scannerizzati collegati al Protocollo 20250020876"));
        // The viewer receives the number in parts, split after the year as in the panel, with the
        // type in a box of its own.
        EXPECT_EQ(e.caselle.at(QStringLiteral("txtAnno")), QStringLiteral("2025"));
        EXPECT_EQ(e.caselle.at(QStringLiteral("TxtNumero")), QStringLiteral("0020876"));
        EXPECT_EQ(e.caselle.at(QStringLiteral("TxtEU")), QStringLiteral("U"));
        EXPECT_EQ(e.caselle.at(QStringLiteral("RegistrazioneEmergenza")), QStringLiteral("False"));
    }
}

TEST_F(FrmCollegaTest, InstallationKT6ShowsALevel7OperatorOnlyHisOffice)
{
    core::gParametri.CodiceASL = QStringLiteral("KT6");
    core::gParametri.CodiceProt = QStringLiteral("UPROT");
    core::gOperatore.Livello = 7;
    core::gOperatore.Dipartimento = QStringLiteral("AMM");
    core::gOperatore.Ufficio = QStringLiteral("PERS");
    // Without enabled pairs the restriction comes down to the operator's own office, PERS, to
    // which 20250020880 and 20250020876 belong.
    core::gSessione.DipUffAbilitati = Variant();
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    f->AvviaRicerca();
    EXPECT_EQ(numeri(*f), (QStringList{"U-20250020880", "U-20250020876"}));

    // Now equal to CodiceProt, which lifts the restriction. The window is the same one, so the
    // operator's data must be read at each search and not kept from the opening.
    core::gOperatore.Ufficio = QStringLiteral("UPROT");
    f->AvviaRicerca();
    EXPECT_EQ(numeri(*f).size(), 4) << "the registry office sees the whole area";
}

TEST_F(FrmCollegaTest, ColumnClicksSortOnceAndToggleTheOrder)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    f->AvviaRicerca();
    // Headers count from 1 and the sort key from 0, so header 2, the number, gives key 1.
    f->LwProtocolli_ColumnClick(f->LwProtocolli->columnHeaders().item(2));
    EXPECT_EQ(f->LwProtocolli->sortKey(), 1);
    EXPECT_EQ(f->LwProtocolli->sortOrder(), ui::ListView::Descending);
    // Sorting is switched off again after the click, so the list does not keep reordering itself
    // when rows are added later.
    EXPECT_FALSE(f->LwProtocolli->sorted());
    f->LwProtocolli_ColumnClick(f->LwProtocolli->columnHeaders().item(2));
    EXPECT_EQ(f->LwProtocolli->sortOrder(), ui::ListView::Ascending);
    // By number alone, whatever the type: 876, 877, 878, 880.
    EXPECT_EQ(numeri(*f), (QStringList{"U-20250020876", "E-20250020877", "E-20250020878", "U-20250020880"}));
}

TEST_F(FrmCollegaTest, CodeLookupsByCodeByNameAndFromThePickList)
{
    auto f = apriCollega(QStringLiteral("E"), QStringLiteral("20250020879"));
    int invio = ui::key::Return;

    f->CodiceMitDest->setText(QStringLiteral("2"));
    f->CodiceMitDest_KeyPress(invio);
    EXPECT_EQ(f->DescMitDest->caption(), QStringLiteral("FORNITURE SANITARIE EMILIANE SRL"));

    // Leaving a box with a code in it looks it up; several names open the pick list.
    esegui(QStringLiteral("INSERT INTO Tab_Rubrica (Tab_Identificativo, Tab_EnteRubrica, Tab_Denominazione, Tab_Attivo) "
                          "VALUES (14, '001', 'VERDI ANNA', 0)"));
    f->CodiceMitDest->setText(QStringLiteral("VERDI"));
    bool annulla = false;
    f->CodiceMitDest_Validate(annulla);
    // Several matches do not hold the operator in the box; the pick list opens and the focus may
    // move on.
    EXPECT_FALSE(annulla);
    ASSERT_FALSE(f->ListDecod->isHidden());
    // The same list serves the correspondent and the department; its tag is 1 while it works for
    // the correspondent.
    EXPECT_EQ(f->ListDecod->tag(), QStringLiteral("1"));
    // VERDI ANNA was inserted as not active and is offered all the same. The rows are sorted by
    // name, with the code padded to five digits and the name to twenty characters.
    EXPECT_EQ(righe(*f->ListDecod), (QStringList{QStringLiteral("00014 - VERDI ANNA          "),
                                                 QStringLiteral("00003 - VERDI GIUSEPPE      ")}))
        << "no filter on active entries";
    EXPECT_EQ(f->ListDecod->listIndex(), -1) << "no row chosen beforehand";
    f->ListDecod->setListIndex(1);
    f->ListDecod_DblClick();
    EXPECT_TRUE(f->ListDecod->isHidden());
    EXPECT_EQ(f->CodiceMitDest->text(), QStringLiteral("00003"));
    // Taken from the row with its padding, so the blanks are part of the expected caption.
    EXPECT_EQ(f->DescMitDest->caption(), QStringLiteral("VERDI GIUSEPPE      "));

    // Two departments begin with "Dip": the list, three characters of code and twenty of name.
    f->CodSedeRic->setText(QStringLiteral("Dip"));
    f->CodSedeRic_DblClick();
    ASSERT_FALSE(f->ListDecod->isHidden());
    // The name is cut at twenty characters: "Dipartimento Amminis" is all that the row keeps.
    EXPECT_EQ(righe(*f->ListDecod), (QStringList{QStringLiteral("AMM - Dipartimento Amminis"),
                                                 QStringLiteral("SAN - Dipartimento di Prev")}));
    f->ListDecod->setListIndex(1);
    int invioLista = ui::key::Return;
    // Return on a row chooses it just as a double click does.
    f->ListDecod_KeyPress(invioLista);
    EXPECT_EQ(f->CodSedeRic->text(), QStringLiteral("SAN"));
    // The label shows the shortened name, because it comes from the row chosen and not from a new
    // lookup.
    EXPECT_EQ(f->DescSedeRic->caption(), QStringLiteral("Dipartimento di Prev"));
    // The previous choice left SAN in the box. The department goes back to AMM, the one RAG is
    // looked up under.
    f->CodSedeRic->setText(QStringLiteral("AMM"));
    f->CodUfficio->setText(QStringLiteral("RAG"));
    f->CodUfficio_KeyPress(invio);
    EXPECT_EQ(f->DescUfficio->caption(), QStringLiteral("Ragioneria"));

    // Nothing found empties the box and its label; Esc hides an open list.
    f->CodTipoDoc->setText(QStringLiteral("ZZZ"));
    f->CodTipoDoc_KeyPress(invio);
    EXPECT_TRUE(f->CodTipoDoc->text().isEmpty());
    f->CodiceMitDest->setText(QStringLiteral("VERDI"));
    f->CodiceMitDest_KeyPress(invio);
    ASSERT_FALSE(f->ListDecod->isHidden());
    int esc = ui::key::Escape;
    // Esc is handled by the form, so it closes the list without being sent to the list itself.
    f->Form_KeyPress(esc);
    EXPECT_TRUE(f->ListDecod->isHidden());
}

} // namespace test_frmcollega
} // namespace velmo::maintenance
